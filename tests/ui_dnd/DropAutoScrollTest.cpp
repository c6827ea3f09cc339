#include "DropTargetSupport.h"

#include "support/Eventually.h"
#include "ui_image/ImageSamples.h"

#include <QScrollBar>
#include <QTimer>

namespace {

// Eight items in a collection 250 points wide: the content scrolls by 640 points.
class DropAutoScrollTest : public ::testing::Test {
protected:
    DropAutoScrollTest()
    {
        gallery.collectionView->widget()->resize(250, 140);
        data.setData(
            QStringLiteral("image/png"), ImageSamples::pngOf(ImageSamples::halves({ 4, 4 })));
    }

    QWidget* viewport() const { return gallery.viewport(); }
    QScrollBar* bar() const
    {
        return static_cast<QAbstractScrollArea*>(gallery.collectionView->widget())
            ->horizontalScrollBar();
    }
    QTimer* autoScroll() const
    {
        return viewport()->findChild<QTimer*>(QStringLiteral("dropAutoScroll"));
    }
    double offset() const { return gallery.collectionView->contentOffset().x(); }

    template <class Event> bool send(const QPoint& at)
    {
        Event event(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport(), &event);
        return event.isAccepted();
    }
    void enter(const QPoint& at) { EXPECT_TRUE(send<QDragEnterEvent>(at)); }
    void move(const QPoint& at) { EXPECT_TRUE(send<QDragMoveEvent>(at)); }
    void drop(const QPoint& at)
    {
        QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport(), &event);
    }

    // The gap a drop at the viewport's point takes as the content shows now.
    std::optional<NSIndexPath> gapAt(const QPoint& at) const
    {
        return gallery.collectionView->indexPathForDropAtPoint(
            viewport()->mapTo(gallery.collectionView->widget(), at));
    }

    // The bar stands where its gap shows now, half a spacing before the item (or after the last).
    void expectBarAtItsGap() const
    {
        const auto path = gallery.collectionView->dropIndicatorIndexPath();
        ASSERT_TRUE(path);
        const long count = gallery.collectionView->numberOfItemsInSection(0);
        const QRectF item = gallery.collectionView->frameForItemAtIndexPath(
            { 0, std::min(path->row, count - 1) });
        const double x = (path->row < count ? item.left() - 5 : item.right() + 5) - offset();
        const auto* indicator = viewport()->findChild<QWidget*>(QStringLiteral("dropIndicator"));
        ASSERT_TRUE(indicator);
        EXPECT_NEAR(indicator->geometry().center().x(), x, 2) << "offset " << offset();
    }

    GalleryWindow gallery { 8 };
    QMimeData data;
};

// A drag that rests in the band along an edge scrolls the collection to that end, with no
// further moves; the bar keeps marking the gap under the pointer. Away from the edges, and
// once the drag leaves, the scrolling stops.
TEST_F(DropAutoScrollTest, ADragRestingNearAnEdgeScrollsToThatEnd)
{
    ASSERT_EQ(bar()->maximum(), 640);
    const QPoint trailing(245, 60);
    enter(trailing);
    move(trailing);
    ASSERT_EVENTUALLY_EQ(offset(), 640.0);
    ASSERT_EVENTUALLY(!autoScroll()->isActive());
    EXPECT_EQ(gallery.collectionView->dropIndicatorIndexPath(), (NSIndexPath { 0, 8 }));
    expectBarAtItsGap();

    const QPoint leading(4, 60);
    move(leading);
    ASSERT_EVENTUALLY_EQ(offset(), 0.0);
    EXPECT_EQ(gallery.collectionView->dropIndicatorIndexPath(), (NSIndexPath { 0, 0 }));
    expectBarAtItsGap();

    move(trailing);
    ASSERT_EVENTUALLY(offset() > 100);
    move(QPoint(125, 60));
    EXPECT_FALSE(autoScroll()->isActive());
    EXPECT_EQ(gallery.collectionView->dropIndicatorIndexPath(), gapAt(QPoint(125, 60)));

    move(trailing);
    EXPECT_TRUE(autoScroll()->isActive());
    QDragLeaveEvent leave;
    QApplication::sendEvent(viewport(), &leave);
    EXPECT_FALSE(autoScroll()->isActive());
    EXPECT_EQ(gallery.collectionView->dropIndicatorIndexPath(), std::nullopt);
}

// The content scrolled under a drag that stands still: the bar moves to the gap now under the
// pointer, and the drop lands there.
TEST_F(DropAutoScrollTest, TheBarFollowsAScrollMadeDuringTheDrag)
{
    const QPoint middle(125, 60);
    enter(middle);
    move(middle);
    const auto before = gallery.collectionView->dropIndicatorIndexPath();
    EXPECT_EQ(before, (NSIndexPath { 0, 1 }));

    gallery.collectionView->setContentOffset({ 330, 0 });
    const auto after = gallery.collectionView->dropIndicatorIndexPath();
    EXPECT_EQ(after, (NSIndexPath { 0, 4 }));
    EXPECT_EQ(after, gapAt(middle));
    expectBarAtItsGap();

    drop(middle);
    EXPECT_EQ(gallery.delegate->destination, after);
    EXPECT_EQ(gallery.collectionView->dropIndicatorIndexPath(), std::nullopt);
}

// A drag the collection refuses shows no bar when the content scrolls under it.
TEST_F(DropAutoScrollTest, ARefusedDragGetsNoBarFromAScroll)
{
    QMimeData text;
    text.setText(QStringLiteral("words"));
    QDragEnterEvent event(QPoint(125, 60), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(viewport(), &event);
    EXPECT_FALSE(event.isAccepted());
    gallery.collectionView->setContentOffset({ 330, 0 });
    EXPECT_EQ(gallery.collectionView->dropIndicatorIndexPath(), std::nullopt);
    QDragLeaveEvent leave;
    QApplication::sendEvent(viewport(), &leave);
}

} // namespace
