#include "LooksTestSupport.h"

#include <QAbstractButton>

namespace {

// The share of a drawing's painted pixels that are only partly covered: its soft edges.
double edgeShare(const QImage& image)
{
    int partial = 0;
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = image.pixelColor(x, y).alpha();
            painted += alpha > 0;
            partial += alpha > 0 && alpha < 255;
        }
    }
    return painted ? double(partial) / painted : 1.0;
}

// Every icon the window's buttons show is drawn for the screen's pixel ratio: as many pixels as
// the ratio asks for and, above 1, with edges as thin as at 1, not a small picture enlarged.
TEST_F(LooksTest, iconsAreDrawnAtTheScreensPixelRatio)
{
    auto scene = openWindowWithSelectedRow(0);
    ASSERT_TRUE(scene);
    int checked = 0;
    for (const QAbstractButton* button : mainWindowOf(*scene)->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->icon().isNull())
            continue;
        SCOPED_TRACE(button->objectName().toStdString());
        ++checked;
        const qreal ratio = button->devicePixelRatioF();
        const QSize size = button->iconSize();
        const QPixmap drawn = button->icon().pixmap(size, ratio);
        EXPECT_EQ(drawn.devicePixelRatio(), ratio);
        EXPECT_EQ(drawn.size(), (QSizeF(size) * ratio).toSize());
        if (ratio == 1)
            continue;
        const QImage enlarged = button->icon().pixmap(size, 1).toImage().scaled(
            drawn.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(edgeShare(drawn.toImage()), edgeShare(enlarged));
    }
    EXPECT_GE(checked, 3);
}

} // namespace
