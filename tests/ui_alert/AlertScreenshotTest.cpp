#include "AlertTestSupport.h"

#include "support/Pixels.h"

#include "ui/UIColor.h"
#include "ui/UIPopoverPresentationController.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>

namespace {

struct Look {
    const char* name;
    QColor button;
    QColor window;
};

void PrintTo(const Look& row, std::ostream* out)
{
    *out << row.name;
}

// The largest difference of one colour channel.
int distance(const QColor& a, const QColor& b)
{
    return std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
        std::abs(a.blue() - b.blue()) });
}

// Whether the image shows, inside the rectangle, a pixel within a few steps of the colour.
bool showsColourNear(const QImage& image, const QRect& rect, const QColor& colour)
{
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (distance(image.pixelColor(x, y), colour) <= 24)
                return true;
        }
    }
    return false;
}

class AlertScreenshot : public AlertTest, public ::testing::WithParamInterface<Look> {
protected:
    void SetUp() override
    {
        m_style = QApplication::style()->name();
        m_palette = QApplication::palette();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(QPalette(GetParam().button, GetParam().window));
        AlertTest::SetUp();
    }

    void TearDown() override
    {
        AlertTest::TearDown();
        QApplication::setPalette(m_palette);
        QApplication::setStyle(m_style);
    }

private:
    QString m_style;
    QPalette m_palette;
};

// Writes the action sheet over its window into the screenshot folder, for a look by eye.
TEST_P(AlertScreenshot, OfAnActionSheetOverItsWindow)
{
    auto* text = new QLabel(QStringLiteral("Walked up to the ridge. The view over the valley was "
                                           "worth the climb."),
        content->view()->widget());
    text->setWordWrap(true);
    text->setGeometry(20, 90, 560, 60);
    text->show();
    sourceView->setFrame(QRectF(250, 40, 100, 30));
    makeStandardAlert(UIAlertControllerStyle::ActionSheet);
    alert->popoverPresentationController()->setSourceRect(QRectF(50, 15, 0, 0));
    alert->popoverPresentationController()->setSourceView(sourceView);
    present();
    ASSERT_EVENTUALLY(button("Take Photo")->hasFocus());

    // The popup is a window of its own: draw its grab where it shows over the window's.
    QWidget* window = navigation->view()->widget();
    QImage image = window->grab().toImage();
    const QImage popup = shownWindow->grab().toImage();
    ASSERT_FALSE(image.isNull());
    ASSERT_FALSE(popup.isNull());
    const QPoint offset = shownWindow->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint());
    {
        QPainter painter(&image);
        painter.drawImage(offset, popup);
    }
    EXPECT_TRUE(showsMoreThanOneColour(image));

    // A frame in the palette's mid colour around the window colour, over the window's own
    // background.
    const QPalette& palette = sheet()->palette();
    const int middle = popup.height() / 2;
    EXPECT_EQ(pixelAt(image, offset + QPoint(0, middle)), colourName(palette.color(QPalette::Mid)));
    EXPECT_EQ(
        pixelAt(image, offset + QPoint(3, middle)), colourName(palette.color(QPalette::Window)));
    EXPECT_EQ(pixelAt(image, offset + QPoint(-3, middle)),
        colourName(window->palette().color(QPalette::Window)));

    // The destructive title shows in red, the others do not.
    const QColor red = UIColor::systemRedColor()->resolvedColor(palette);
    auto shownRect = [&](const QWidget* widget) {
        return QRect(widget->mapTo(sheet(), QPoint()) + offset, widget->size());
    };
    EXPECT_TRUE(showsColourNear(image, shownRect(button("Delete")), red));
    EXPECT_FALSE(showsColourNear(image, shownRect(button("Choose Photo")), red));

    const QString folder = QStringLiteral(KESTRELPAD_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/action-sheet-%1.png").arg(GetParam().name);
    EXPECT_TRUE(image.save(path)) << path.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Looks, AlertScreenshot,
    ::testing::Values(Look { "light", QColor(0xe8, 0xe8, 0xe8), QColor(0xef, 0xef, 0xef) },
        Look { "dark", QColor(0x35, 0x35, 0x38), QColor(0x2b, 0x2b, 0x2d) }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
