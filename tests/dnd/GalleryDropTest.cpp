/*
 * Drags images out of, within and into an editor's gallery and text, partly by calling the
 * editor's drag and drop methods directly and partly through simulated drags. A drop hands over
 * item providers whose loads finish later, and only then does an image enter the entry, so the
 * tests wait for the image count before they check the order. The fixture's three originals are
 * the reference by which order() turns the entry's images into letters. The carrier holds the
 * target and point of a simulated drag and records what came of it.
 */
#include "editor/EditorTestSupport.h"
#include "support/DragAndDrop.h"
#include "ui/DragMimeData.h"
#include "ui/UICollectionViewDropCoordinator.h"
#include "ui_image/ImageSamples.h"

#include <QAbstractScrollArea>
#include <QTemporaryDir>
#include "foundation/DispatchQueue.h"

#include <set>
#include <thread>

namespace {

// A provider whose load completes only when the test says, on a thread of its own.
class GatedProvider : public NSItemProvider {
public:
    explicit GatedProvider(NSObjectPtr object, std::optional<NSError> error = std::nullopt)
        : m_object(std::move(object))
        , m_error(std::move(error))
    { }

    // Only keeps the handler, so nothing is delivered until complete() is called. The requested
    // class is ignored, which lets a test deliver an object of the wrong kind.
    void loadObjectOfClass(Class, CompletionHandler handler) const override
    {
        m_handler = std::move(handler);
    }
    void complete() const
    {
        // The join means the handler has returned when complete() does; whatever it passed on to
        // the main thread still has to be processed there. A handler must have been stored before,
        // so complete() comes after the drop.
        std::thread([this] { m_handler(m_object, m_error); }).join();
    }

private:
    NSObjectPtr m_object;
    std::optional<NSError> m_error;
    mutable CompletionHandler m_handler;
};

// The editor with images A, B and C, and drags carried to a target of the test's choosing.
class GalleryDropTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The colours differ so that the encoded data do too; order() tells the images apart by
        // nothing else.
        originals = { makeGradientImage(Qt::red, Qt::yellow),
            makeGradientImage(Qt::green, Qt::cyan), makeGradientImage(Qt::blue, Qt::magenta) };
        open(makeEntry("e", QStringLiteral("Text"), originals));
    }

    QWidget* galleryViewport() const
    {
        return static_cast<QAbstractScrollArea*>(editor->collectionView->widget())->viewport();
    }
    QWidget* textViewport() const { return editor->textView->textEdit()->viewport(); }

    // Takes the scroll offset off a content point, then maps it from the view's widget to the
    // viewport, which receives the mouse and drag events. Scrolled by (100, 0), content point
    // (300, 50) is (200, 50) in the widget.
    QPoint inViewport(const QPointF& content) const
    {
        return galleryViewport()->mapFrom(editor->collectionView->widget(),
            (content - editor->collectionView->contentOffset()).toPoint());
    }
    QPoint itemCenter(long item) const
    {
        return inViewport(editor->collectionView->frameForItemAtIndexPath({ 0, item }).center());
    }
    // Just before the item's leading edge, or after the last item.
    QPoint gap(long item) const
    {
        // An item equal to the count has no frame of its own, so the last item's is used: with
        // three images, gap(3) takes the frame of item 2 and lies 2 pixels past its right edge,
        // while gap(2) lies 2 pixels before its left edge.
        const long count = long(editor->entry()->images.size());
        const QRectF frame
            = editor->collectionView->frameForItemAtIndexPath({ 0, std::min(item, count - 1) });
        const QPoint point
            = inViewport(item < count ? QPointF(frame.left() - 2, frame.center().y())
                                      : QPointF(frame.right() + 2, frame.center().y()));
        // Confirms that the view itself takes the point for this position, so that a change of
        // layout fails here and not as a puzzling order later.
        EXPECT_EQ(editor->collectionView->indexPathForDropAtPoint(
                      galleryViewport()->mapTo(editor->collectionView->widget(), point)),
            (NSIndexPath { 0, item }));
        return point;
    }

    // The entry's images by the original each shows ("A", "B", "C"; a copy counts as its
    // original), and whether any image object stands twice.
    std::string order() const
    {
        std::string names;
        std::set<UIImage*> seen;
        for (const UIImagePtr& image : editor->entry()->images) {
            // An object met a second time puts '!' before its letter: the first original listed
            // again after the three gives "ABC!A", a separate copy of it "ABCA".
            if (!seen.insert(image.get()).second)
                names += '!';
            const auto found
                = std::find_if(originals.begin(), originals.end(), [&](const UIImagePtr& original) {
                      // Compares the bytes and not the pointers, because a moved image comes back
                      // as another object.
                      return original->encodedData() == image->encodedData();
                  });
            names += found == originals.end() ? '?' : char('A' + (found - originals.begin()));
        }
        return names;
    }

    // Runs the loads that are under way and what they schedule on the main queue.
    static void finishLoads()
    {
        // The wait comes first, since events processed before the loads end would miss their
        // results. It serves drops that add nothing, where there is no image count to wait for.
        DispatchQueue::global().waitForWork();
        QCoreApplication::processEvents();
    }

    // Calls the editor's drop method directly, without drag events. The items carry no source
    // position, so they count as coming from outside the gallery.
    void dropOnGallery(const std::vector<NSItemProviderPtr>& providers,
        std::optional<NSIndexPath> destination, std::shared_ptr<UIDropSession> session = nullptr)
    {
        std::vector<UICollectionViewDropItem> items;
        for (const auto& provider : providers)
            items.push_back({ UIDragItem::initWithItemProvider(provider), std::nullopt });
        editor->performDropWithCoordinator(editor->collectionView.get(),
            UICollectionViewDropCoordinator(std::move(items), destination,
                UICollectionViewDropProposal(UIDropOperation::Copy),
                session ? session : std::make_shared<UIDropSession>(nullptr)));
    }

    QList<UIImagePtr> originals;
    DragAndDrop::Carrier carrier;
};

TEST_F(GalleryDropTest, DraggingTheThirdImageOffersThatImage)
{
    // Asks the editor directly first, then checks that a real press and drag offers the same image
    // in formats other programs can read.
    const auto items = editor->itemsForBeginningDragSession(
        editor->collectionView.get(), nullptr, NSIndexPath { 0, 2 });
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->itemProvider()->registeredObject(), originals[2]);
    EXPECT_EQ(items[0]->localObject, nullptr);

    DragAndDrop::pressAndDrag(galleryViewport(), itemCenter(2));
    ASSERT_EQ(carrier.started, 1);
    EXPECT_TRUE(carrier.formats.contains(QStringLiteral("image/png")));
    EXPECT_TRUE(carrier.formats.contains(QStringLiteral("text/uri-list")));
    EXPECT_EQ(order(), "ABC");
}

TEST_F(GalleryDropTest, AnEditorWithoutImagesOrEntryDragsNothing)
{
    editor->setEntry(makeEntry("e", QStringLiteral("Text")));
    // The gallery has to show the new, empty entry before the drag, or it would still hold the
    // three images.
    editor->updateSnapshot(false);
    EXPECT_TRUE(
        editor->itemsForBeginningDragSession(editor->collectionView.get(), nullptr, { 0, 0 })
            .empty());
    DragAndDrop::pressAndDrag(galleryViewport(), QPoint(60, 60));
    EXPECT_EQ(carrier.started, 0);

    // This controller has no entry, and it is given neither a view nor a session, so it must
    // answer without using them.
    auto empty = EntryTableViewController::loadFromStoryboard();
    EXPECT_TRUE(empty->itemsForBeginningDragSession(nullptr, nullptr, { 0, 0 }).empty());
}

// Both go to position 1 as each finishes: the one that finishes last stands first.
TEST_F(GalleryDropTest, TwoImagesDroppedAtOneLandThereLastFinishedFirst)
{
    auto first = std::make_shared<GatedProvider>(makeGradientImage(Qt::white, Qt::black));
    auto second = std::make_shared<GatedProvider>(makeGradientImage(Qt::black, Qt::white));
    dropOnGallery({ first, second }, NSIndexPath { 0, 1 });
    EXPECT_EQ(order(), "ABC");

    second->complete();
    // Waiting between the two completions fixes the order of insertion. The second image goes in
    // at 1 and gives A, second, B, C; then the first goes in at 1 and pushes it on: A, first,
    // second, B, C.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->entry()->images.size() == 4; }));
    first->complete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->entry()->images.size() == 5; }));
    EXPECT_EQ(order(), "A??BC");
    const auto& images = editor->entry()->images;
    EXPECT_EQ(images[1]->pixelSize(), QSize(480, 360));
    // The first provider's image finished last and stands at 1.
    EXPECT_EQ(images[2]->encodedData(), makeGradientImage(Qt::black, Qt::white)->encodedData());
    EXPECT_EQ(images[1]->encodedData(), makeGradientImage(Qt::white, Qt::black)->encodedData());
    EXPECT_EQ(editor->collectionView->numberOfItemsInSection(0), 5);
}

TEST_F(GalleryDropTest, ADropWithoutDestinationGoesToTheFront)
{
    // Only the dropped image measures 20 by 10, so its size is enough to recognize it at the
    // front.
    dropOnGallery(
        { NSItemProvider::withImageData(ImageSamples::pngOf(ImageSamples::halves({ 20, 10 }))) },
        std::nullopt);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->entry()->images.size() == 4; }));
    EXPECT_EQ(editor->entry()->images[0]->pixelSize(), QSize(20, 10));
    EXPECT_EQ(order(), "?ABC");
}

// One move: the item dragged, the gap it is dropped in as gap() counts them, and the order
// expected. The expected orders count the destination after the image is taken out: moving 0 to 2
// leaves B and C, and position 2 is then the end, which gives BCA just as moving 0 to 3 does.
struct MoveCase {
    const char* name;
    long from;
    long to;
    const char* order;
};

// GoogleTest finds this by its argument's namespace and prints the row's name in messages instead
// of the struct's bytes.
void PrintTo(const MoveCase& row, std::ostream* out)
{
    *out << row.name;
}

class GalleryMoveTest : public GalleryDropTest, public ::testing::WithParamInterface<MoveCase> { };

TEST_P(GalleryMoveTest, ADragInsideTheGalleryMovesTheImage)
{
    carrier.target = galleryViewport();
    // Worked out before the drag, while all three images still have their frames.
    carrier.at = gap(GetParam().to);
    DragAndDrop::pressAndDrag(galleryViewport(), itemCenter(GetParam().from));
    EXPECT_EQ(carrier.last.action, Qt::MoveAction);
    // Removed at once, shown again when its copy has loaded.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->entry()->images.size() == 3; }));
    EXPECT_EQ(order(), GetParam().order);
    EXPECT_EQ(editor->collectionView->numberOfItemsInSection(0), 3);
}

// The row names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Moves, GalleryMoveTest,
    ::testing::Values(MoveCase { "FirstToTheEnd", 0, 3, "BCA" },
        MoveCase { "LastToTheFront", 2, 0, "CAB" }, MoveCase { "FirstBeforeTheLast", 0, 2, "BCA" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GalleryDropTest, AGalleryImageDroppedOnTheTextIsAppendedAsACopy)
{
    carrier.target = textViewport();
    carrier.at = QPoint(40, 20);
    DragAndDrop::pressAndDrag(galleryViewport(), itemCenter(0));
    EXPECT_EQ(carrier.last.action, Qt::CopyAction);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->entry()->images.size() == 4; }));
    // The last A without a '!' shows that the appended image is an object of its own.
    EXPECT_EQ(order(), "ABCA");
    EXPECT_EQ(editor->textView->text(), QStringLiteral("Text"));
    EXPECT_EQ(editor->collectionView->numberOfItemsInSection(0), 4);
}

TEST_F(GalleryDropTest, TextAloneIsRefusedByTheGalleryAndTheText)
{
    QMimeData text;
    text.setText(QStringLiteral("dropped words"));
    // A drag that is not accepted on entering gets no drop, so neither the text nor the images may
    // change.
    EXPECT_FALSE(DragAndDrop::deliver(galleryViewport(), gap(1), &text).entered);
    EXPECT_FALSE(DragAndDrop::deliver(textViewport(), QPoint(40, 20), &text).entered);
    EXPECT_EQ(editor->textView->text(), QStringLiteral("Text"));
    EXPECT_EQ(order(), "ABC");
}

// Files and data of other programs, dropped with real drag events.
TEST_F(GalleryDropTest, ImagesFromOtherProgramsAreCopiedInAndBadFilesAddNothing)
{
    QTemporaryDir folder;
    const QString photo = folder.filePath(QStringLiteral("photo.jpg"));
    const QString broken = folder.filePath(QStringLiteral("broken.png"));
    ASSERT_TRUE(
        ImageSamples::writeFile(photo, ImageSamples::jpegOf(ImageSamples::halves({ 40, 30 }))));
    // The name says PNG while the bytes do not, so the drop is accepted and the failure comes only
    // with the load.
    ASSERT_TRUE(ImageSamples::writeFile(broken, "not a picture"));

    testing::internal::CaptureStdout();
    QMimeData file;
    file.setUrls({ QUrl::fromLocalFile(photo) });
    EXPECT_EQ(DragAndDrop::deliver(galleryViewport(), gap(1), &file).action, Qt::CopyAction);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->entry()->images.size() == 4; }));
    EXPECT_EQ(editor->entry()->images[1]->pixelSize(), QSize(40, 30));

    QMimeData bad;
    bad.setUrls({ QUrl::fromLocalFile(broken) });
    EXPECT_EQ(DragAndDrop::deliver(galleryViewport(), gap(0), &bad).action, Qt::CopyAction);
    finishLoads();
    EXPECT_EQ(DragAndDrop::deliver(textViewport(), QPoint(40, 20), &bad).action, Qt::CopyAction);
    // The capture must not end before this load has, or a line it printed would go uncounted.
    finishLoads();
    const std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_EQ(order(), "A?BC");
    // One line for the gallery's failed load, none for the text's.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("broken.png"), std::string::npos) << printed;
}

TEST_F(GalleryDropTest, ALoadThatIsNoImageSaysSoOnStandardOutput)
{
    auto notAnImage = std::make_shared<GatedProvider>(std::make_shared<NSObject>());
    auto failing = std::make_shared<GatedProvider>(
        nullptr, NSError(QStringLiteral("test"), 1, QStringLiteral("The load failed")));
    testing::internal::CaptureStdout();
    dropOnGallery({ notAnImage, failing }, NSIndexPath { 0, 1 });
    notAnImage->complete();
    failing->complete();
    // Lets the main thread run what the handlers left for it before the capture is read. The lines
    // are expected in the order of the two completions.
    QCoreApplication::processEvents();
    EXPECT_EQ(
        testing::internal::GetCapturedStdout(), "Error: object is not UIImage\nThe load failed\n");
    EXPECT_EQ(order(), "ABC");
}

// A moved image is taken out at the drop; when its copy fails to load it returns to its place.
TEST_F(GalleryDropTest, AMoveWhoseLoadFailsPutsTheImageBack)
{
    auto failing = std::make_shared<GatedProvider>(
        nullptr, NSError(QStringLiteral("test"), 1, QStringLiteral("The copy failed")));
    // Performs the drop itself, in the middle of the drag, because only then is there a local drag
    // session for the drop session to find. The item names its source, position 1, and the
    // destination is 3, so an image put back at its source can be told from one that arrived.
    carrier.carry = [&](QDrag& drag) {
        auto session = std::make_shared<UIDropSession>(drag.mimeData());
        EXPECT_TRUE(session->localDragSession());
        editor->performDropWithCoordinator(editor->collectionView.get(),
            UICollectionViewDropCoordinator(
                { { UIDragItem::initWithItemProvider(failing), NSIndexPath { 0, 1 } } },
                NSIndexPath { 0, 3 }, UICollectionViewDropProposal(UIDropOperation::Move),
                session));
        return Qt::MoveAction;
    };
    DragAndDrop::pressAndDrag(galleryViewport(), itemCenter(1));
    EXPECT_EQ(order(), "AC");

    testing::internal::CaptureStdout();
    failing->complete();
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->entry()->images.size() == 3; }));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "The copy failed\n");
    // Compares pointers, so the very image that was taken out must be back, not a copy of it.
    EXPECT_EQ(editor->entry()->images, originals);
}

// A drop's changes stay in the editor until its write-back.
TEST_F(GalleryDropTest, TheStoreSeesADropOnlyAtTheWriteBack)
{
    carrier.target = textViewport();
    carrier.at = QPoint(40, 20);
    DragAndDrop::pressAndDrag(galleryViewport(), itemCenter(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->entry()->images.size() == 4; }));
    // The editor already holds four images here while the store still has three; closing the
    // window brings the write-back.
    EXPECT_EQ(stored("e")->images.size(), 3);
    closeWindow();
    EXPECT_EQ(stored("e")->images.size(), 4);
}

} // namespace
