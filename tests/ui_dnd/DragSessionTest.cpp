#include "DropTargetSupport.h"

#include "ui/DragMimeData.h"
#include "ui/UIDropInteraction.h"
#include "ui/UITextView.h"
#include "ui_image/ImageSamples.h"

#include <QFile>
#include <QPlainTextEdit>

namespace {

// A drag of a JPEG offers the very bytes, a PNG and a file with those bytes, to any program.
TEST(DragMimeDataTest, OffersTheOriginalBytesAPngAndAFileCopy)
{
    const QByteArray jpeg = ImageSamples::jpegOf(ImageSamples::halves({ 40, 30 }));
    DragMimeData data({ UIImage::imageWithData(jpeg) });

    EXPECT_EQ(data.formats(),
        (QStringList { DragMimeData::markerFormat(), QStringLiteral("image/jpeg"),
            QStringLiteral("image/png"), QStringLiteral("text/uri-list") }));
    EXPECT_EQ(data.data(QStringLiteral("image/jpeg")), jpeg);
    const QImage png = QImage::fromData(data.data(QStringLiteral("image/png")), "PNG");
    EXPECT_EQ(png.size(), QSize(40, 30));
    ASSERT_EQ(data.urls().size(), 1);
    const QString copy = data.urls().front().toLocalFile();
    EXPECT_TRUE(copy.endsWith(QLatin1String(".jpg")));
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), jpeg);
    file.close();
    QFile::remove(copy);
    EXPECT_TRUE(DragMimeData::isFromThisProcess(&data));

    // The marker of another process, or none, is not this process's drag.
    QMimeData other;
    other.setData(DragMimeData::markerFormat(), "1");
    EXPECT_FALSE(DragMimeData::isFromThisProcess(&other));
    EXPECT_FALSE(DragMimeData::isFromThisProcess(nullptr));
}

class LocalDragTest : public ::testing::Test {
protected:
    GalleryWindow source;
    GalleryWindow other;
    DragAndDrop::Carrier carrier;
};

// A drag of an item carries that item; dropped on its own collection it names where it came
// from, on another window's collection it is local too but has no source there.
TEST_F(LocalDragTest, IsLocalInEveryWindowAndHasASourceOnlyInItsOwnCollection)
{
    source.delegate->operation = UIDropOperation::Move;
    carrier.target = source.viewport();
    carrier.at = GalleryWindow::gap(3);
    DragAndDrop::pressAndDrag(source.viewport(), GalleryWindow::itemCenter(1));

    ASSERT_EQ(carrier.started, 1);
    EXPECT_TRUE(carrier.formats.contains(DragMimeData::markerFormat()));
    EXPECT_EQ(carrier.last.action, Qt::MoveAction);
    EXPECT_TRUE(source.delegate->local);
    EXPECT_EQ(source.delegate->destination, (NSIndexPath { 0, 3 }));
    ASSERT_EQ(source.delegate->sources.size(), 1u);
    EXPECT_EQ(source.delegate->sources[0], (NSIndexPath { 0, 1 }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return source.delegate->loadsDone; }));
    ASSERT_EQ(source.delegate->loaded.size(), 1u);
    auto image = std::dynamic_pointer_cast<UIImage>(source.delegate->loaded[0]);
    ASSERT_TRUE(image);
    EXPECT_NE(image, source.delegate->images[1]);
    EXPECT_EQ(image->encodedData(), source.delegate->images[1]->encodedData());
    EXPECT_FALSE(UIDragSession::current());

    carrier.target = other.viewport();
    carrier.at = GalleryWindow::gap(0);
    DragAndDrop::pressAndDrag(source.viewport(), GalleryWindow::itemCenter(2));
    EXPECT_TRUE(other.delegate->local);
    ASSERT_EQ(other.delegate->sources.size(), 1u);
    EXPECT_EQ(other.delegate->sources[0], std::nullopt);
}

// The same data outside a running drag comes from no drag of ours.
TEST_F(LocalDragTest, DataWithTheMarkerAfterTheDragEndedIsNotLocal)
{
    DragMimeData data({ source.delegate->images[0] });
    DragAndDrop::deliver(other.viewport(), GalleryWindow::gap(0), &data);
    EXPECT_FALSE(other.delegate->local);
}

// A press on an item that the drag delegate gives nothing for starts no drag.
TEST_F(LocalDragTest, AnItemWithoutDragItemsIsNotDragged)
{
    source.delegate->images.resize(1);
    DragAndDrop::pressAndDrag(source.viewport(), GalleryWindow::itemCenter(2));
    EXPECT_EQ(carrier.started, 0);
}

// While a drag is over the collection a bar marks the gap it would land in.
TEST(DropIndicatorTest, MarksTheGapUnderTheDragUntilItLeaves)
{
    GalleryWindow gallery;
    QMimeData data;
    data.setData(QStringLiteral("image/png"), ImageSamples::pngOf(ImageSamples::halves({ 4, 4 })));
    QWidget* viewport = gallery.viewport();
    const auto indicator
        = [&] { return viewport->findChild<QWidget*>(QStringLiteral("dropIndicator")); };

    DragAndDrop::deliver(viewport, GalleryWindow::gap(1), &data, Qt::CopyAction, false);
    // Left without a drop: no bar.
    EXPECT_EQ(gallery.collectionView->dropIndicatorIndexPath(), std::nullopt);

    QDragEnterEvent enter(GalleryWindow::gap(2), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    EXPECT_EQ(gallery.collectionView->dropIndicatorIndexPath(), (NSIndexPath { 0, 2 }));
    ASSERT_TRUE(indicator());
    // Between the second item's trailing edge (210) and the third's leading edge (230).
    EXPECT_TRUE(QRect(210, 10, 20, 100).contains(indicator()->geometry()));
    QDragMoveEvent move(QPoint(500, 60), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    EXPECT_EQ(gallery.collectionView->dropIndicatorIndexPath(), (NSIndexPath { 0, 3 }));
    QDropEvent drop(QPoint(500, 60), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    EXPECT_EQ(gallery.collectionView->dropIndicatorIndexPath(), std::nullopt);

    QMimeData text;
    text.setText(QStringLiteral("words"));
    QDragEnterEvent refused(GalleryWindow::gap(1), Qt::CopyAction, &text, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_EQ(gallery.collectionView->dropIndicatorIndexPath(), std::nullopt);
}

class RefusingDelegate : public UIDropInteractionDelegate {
public:
    bool canHandleSession(UIDropInteraction*, UIDropSession* session) override
    {
        return session->canLoadObjectsOfClass(classOf<UIImage>());
    }
    UIDropProposal sessionDidUpdate(UIDropInteraction*, UIDropSession*) override
    {
        return UIDropProposal(UIDropOperation::Copy);
    }
    void performDrop(UIDropInteraction*, UIDropSession*) override { ++drops; }
    int drops = 0;
};

// A text view whose drop interaction refuses text takes no dropped text either.
TEST(DropInteractionTest, ARefusedDragNeverReachesTheWidget)
{
    auto textView = std::make_shared<UITextView>();
    auto delegate = std::make_shared<RefusingDelegate>();
    textView->addInteraction(UIDropInteraction::initWithDelegate(delegate));
    textView->setText(QStringLiteral("kept"));
    textView->widget()->resize(300, 200);
    textView->widget()->show();
    QWidget* viewport = textView->textEdit()->viewport();

    QMimeData text;
    text.setText(QStringLiteral("dropped"));
    const auto refused = DragAndDrop::deliver(viewport, QPoint(20, 10), &text);
    EXPECT_FALSE(refused.entered);
    EXPECT_EQ(textView->text(), QStringLiteral("kept"));

    QMimeData image;
    image.setData(QStringLiteral("image/png"), ImageSamples::pngOf(ImageSamples::halves({ 4, 4 })));
    image.setText(QStringLiteral("caption"));
    const auto taken = DragAndDrop::deliver(viewport, QPoint(20, 10), &image);
    EXPECT_EQ(taken.action, Qt::CopyAction);
    EXPECT_EQ(delegate->drops, 1);
    EXPECT_EQ(textView->text(), QStringLiteral("kept"));
}

} // namespace
