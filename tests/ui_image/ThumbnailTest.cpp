#include "ImageSamples.h"

#include "ui/UIColor.h"
#include "ui/UIImage.h"
#include "ui/UIImageView.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace ImageSamples;

UIImagePtr jpegImage(const QSize& size)
{
    auto image = UIImage::imageWithData(jpegOf(halves(size)));
    EXPECT_TRUE(image);
    return image;
}

// The thumbnail a request delivers, and on which thread it came.
struct Delivery {
    std::optional<QImage> thumbnail;
    QThread* thread = nullptr;
};

std::shared_ptr<UIImage::ThumbnailRequest> request(
    const UIImage& image, const QSize& box, Delivery& delivery)
{
    return image.requestThumbnail(box, [&delivery](const QImage& thumbnail) {
        delivery.thumbnail = thumbnail;
        delivery.thread = QThread::currentThread();
    });
}

TEST(Thumbnail, IsDeliveredOnTheMainThreadAtTheSizeThatCoversTheBoxAndCached)
{
    const auto image = jpegImage({ 800, 600 });
    const QSize box(90, 90);
    EXPECT_TRUE(image->thumbnailIfReady(box).isNull());

    Delivery delivery;
    const auto pending = request(*image, box, delivery);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivery.thumbnail.has_value(); }));
    EXPECT_EQ(delivery.thread, QCoreApplication::instance()->thread());
    const QImage& thumbnail = *delivery.thumbnail;
    ASSERT_EQ(thumbnail.size(), QSize(120, 90));
    EXPECT_GT(thumbnail.pixelColor(10, 45).red(), 200);
    EXPECT_GT(thumbnail.pixelColor(110, 45).blue(), 200);

    EXPECT_EQ(image->thumbnailIfReady(box).cacheKey(), thumbnail.cacheKey());
    // A larger box needs a decode of its own.
    EXPECT_TRUE(image->thumbnailIfReady({ 200, 200 }).isNull());
}

// A drag's picture or a view made smaller is scaled from the thumbnail at hand, never decoded
// from the photo on the GUI thread.
TEST(Thumbnail, OfASmallerBoxIsScaledFromALargerOneAtHand)
{
    const auto image = jpegImage({ 1200, 600 });
    Delivery delivery;
    const auto pending = request(*image, { 200, 200 }, delivery);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivery.thumbnail.has_value(); }));

    const QImage smaller = image->thumbnailIfReady({ 96, 96 });
    ASSERT_EQ(smaller.size(), QSize(192, 96));
    EXPECT_GT(smaller.pixelColor(10, 48).red(), 200);
    EXPECT_GT(smaller.pixelColor(182, 48).blue(), 200);
    EXPECT_EQ(image->pixmap({ 96, 96 }).size(), QSize(192, 96));
    EXPECT_EQ(image->thumbnailIfReady({ 96, 96 }).cacheKey(), smaller.cacheKey());
}

TEST(Thumbnail, OfABoxLargerThanTheImageIsTheWholeImage)
{
    const auto image = jpegImage({ 64, 48 });
    Delivery delivery;
    const auto pending = request(*image, { 500, 500 }, delivery);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivery.thumbnail.has_value(); }));
    EXPECT_EQ(delivery.thumbnail->size(), QSize(64, 48));
}

// Pixels that cannot be decoded: the request still answers, with nothing.
TEST(Thumbnail, ThatCannotBeDecodedIsDeliveredNull)
{
    const auto image = UIImage::imageWithData(pngDeclaring({ 3000, 2000 }));
    ASSERT_TRUE(image);
    Delivery delivery;
    const auto pending = request(*image, { 60, 40 }, delivery);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivery.thumbnail.has_value(); }));
    EXPECT_TRUE(delivery.thumbnail->isNull());
}

TEST(Thumbnail, OfASmallBitmapInMemoryIsAtHandAtOnce)
{
    const auto image = std::make_shared<UIImage>(halves({ 200, 100 }));
    const QImage thumbnail = image->thumbnailIfReady({ 50, 50 });
    EXPECT_EQ(thumbnail.size(), QSize(100, 50));
}

// The widget that paints: a top-level image view on a green background. What it shows is
// read from the window's backing store, so only what its own paint events drew counts.
class ShownImageView : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = std::make_shared<UIImageView>();
        view->setBackgroundColor(UIColor::colorWithColor(QColor(0, 255, 0)));
        view->widget()->resize(60, 60);
        view->widget()->installEventFilter(&paints);
    }

    void TearDown() override
    {
        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void show()
    {
        view->widget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->widget()));
    }

    QSize box() const { return (QSizeF(60, 60) * view->widget()->devicePixelRatioF()).toSize(); }

    // What the window's backing store holds at a point of the view.
    QColor onScreenAt(int x, int y) const
    {
        QWidget* widget = view->widget();
        const QImage shown = widget->screen()->grabWindow(widget->winId()).toImage();
        // The offscreen platform's grab may come at the window's size in points.
        const qreal ratio = qreal(shown.width()) / widget->width();
        return shown.pixelColor(qRound(x * ratio), qRound(y * ratio));
    }

    struct PaintCounter : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Paint;
            return false;
        }
        int count = 0;
    };

    PaintCounter paints;
    std::shared_ptr<UIImageView> view;
};

// The first paint asks for a thumbnail of the view's size in device pixels; its arrival
// paints the view again, now with the picture.
TEST_F(ShownImageView, RepaintsWithTheThumbnailWhenItArrives)
{
    const auto image = jpegImage({ 1200, 600 });
    view->setImage(image);
    show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreenAt(3, 30).red() > 200; }));
    EXPECT_GT(onScreenAt(56, 30).blue(), 200);
    EXPECT_GE(paints.count, 2);
    EXPECT_EQ(image->thumbnailIfReady(box()).size(), QSize(box().height() * 2, box().height()));
}

TEST_F(ShownImageView, ShowsTheBackgroundForAnImageThatCannotBeDecoded)
{
    view->setImage(UIImage::imageWithData(pngDeclaring({ 3000, 2000 })));
    show();
    // The empty answer paints once more.
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count >= 2; }));
    EXPECT_EQ(onScreenAt(30, 30), QColor(0, 255, 0));
}

// The image changes while the old one's thumbnail is on the way: only the new one shows.
TEST_F(ShownImageView, AThumbnailOfTheImageShownBeforeIsNotShown)
{
    const auto first = jpegImage({ 1600, 800 });
    view->setImage(first);
    show();
    QImage black(40, 40, QImage::Format_RGB32);
    black.fill(Qt::black);
    view->setImage(std::make_shared<UIImage>(black));

    Delivery delivery;
    const auto pending = request(*first, box(), delivery);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivery.thumbnail.has_value(); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return onScreenAt(30, 30) == QColor(Qt::black); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(onScreenAt(3, 30), QColor(Qt::black));
}

// A view that goes while its thumbnail decodes is not touched when the thumbnail is ready.
TEST_F(ShownImageView, GoingBeforeTheThumbnailArrivesIsSafe)
{
    const auto image = jpegImage({ 2000, 1500 });
    view->setImage(image);
    show();
    const QSize shownBox = box();
    const QPointer<QWidget> widget = view->widget();
    view.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget.isNull(); }));

    Delivery delivery;
    const auto pending = request(*image, shownBox, delivery);
    ASSERT_TRUE(QTest::qWaitFor([&] { return delivery.thumbnail.has_value(); }));
    QCoreApplication::processEvents();
}

} // namespace
