/*
 * Follows a photo from the gallery's add button through the action sheet and the picker's file
 * dialog into the editor, and finally into the store. A picked image joins the gallery and the
 * editor's working copy at once, while the store receives it only when the editor writes back,
 * here by closing the window. The tests therefore compare three places: the data source's items,
 * the working copy and the stored entry. The other tests leave that path at one of its steps, by
 * cancelling, pressing Escape or choosing a file that can't be read, and check that nothing was
 * added. Sheet, picker and message box are real windows, so much of the code waits for them to
 * appear or go.
 */
#include "EditorTestSupport.h"

#include "editor/ImageCollectionViewCell.h"
#include "support/FileDialogDriver.h"
#include "support/SheetDriver.h"
#include "ui_image/ImageSamples.h"

#include "ui/UIAlertController.h"
#include "ui/UIBarButtonItem.h"
#include "ui/UIImagePickerController.h"
#include "ui/UIPopoverPresentationController.h"

#include <QMessageBox>
#include <QPointer>
#include <QToolButton>

namespace {

// The editor of an entry with one image, a pictures folder of the test's own holding a JPEG,
// and the way to the image picker through the gallery's add button and the Add Photo sheet.
class AddPhotoTest : public EditorTest {
protected:
    // The JPEG is on disk before the editor opens, and its bytes are kept so that tests can
    // compare them with what the picker delivers. The entry starts with one image, which shows
    // whether a new photo is added behind it.
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE(home.isValid());
        jpeg = ImageSamples::jpegOf(ImageSamples::halves({ 120, 90 }));
        ASSERT_TRUE(ImageSamples::writeFile(jpegPath(), jpeg));
        open(makeEntry("A", QStringLiteral("At the lake"), { existing }));
    }

    // A test that stops halfway can leave windows open. Message boxes lie over the picker, so they
    // are closed first, then whatever the editor presents, and the base class cleans up last. This
    // also runs when SetUp failed before an editor was opened, hence the null check.
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget))
                box->close();
        }
        if (editor)
            editor->dismissViewControllerAnimated(false);
        EditorTest::TearDown();
    }

    QString jpegPath() const { return home.picture(QStringLiteral("lake.jpg")); }

    // Looks the button up on each call and gives null while the gallery has no header.
    QToolButton* addButton() const
    {
        return header()
            ? header()->widget()->findChild<QToolButton*>(QStringLiteral("addPhotoButton"))
            : nullptr;
    }

    // Clicks the gallery's add button; the sheet it shows.
    std::shared_ptr<UIAlertController> openSheet()
    {
        // Failures are recorded and null is returned, because a function with a result can't use
        // ASSERT; the callers check for null. The sheet is returned only after the wait for its
        // window, so its buttons can be clicked.
        QToolButton* button = addButton();
        EXPECT_TRUE(button);
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        auto sheet
            = std::dynamic_pointer_cast<UIAlertController>(editor->presentedViewController());
        EXPECT_TRUE(sheet);
        if (sheet) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet->view()->widget()->window()));
        }
        return sheet;
    }

    // Chooses "Choose Photo" in the sheet; the picker's file dialog.
    QFileDialog* openPicker()
    {
        // Goes through the real sheet, so each test that uses the picker also depends on the add
        // button and on the "Choose Photo" action. Null means that one of the steps before the
        // dialog failed.
        auto sheet = openSheet();
        if (!sheet)
            return nullptr;
        QPushButton* choose = alertButton(*sheet, QStringLiteral("Choose Photo"));
        EXPECT_TRUE(choose);
        if (!choose)
            return nullptr;
        clickAsUser(choose);
        return waitForWindow<QFileDialog>();
    }

    // Null when the editor presents nothing or something other than the picker.
    std::shared_ptr<UIImagePickerController> presentedPicker() const
    {
        return std::dynamic_pointer_cast<UIImagePickerController>(
            editor->presentedViewController());
    }

    // What the gallery shows, in order: the data source's items and the cells' images.
    std::vector<UIImagePtr> galleryItems() const
    {
        // Reads the data source's model; galleryCellImages reads the cells on screen instead.
        // Comparing the two shows whether the view has caught up with the model.
        std::vector<UIImagePtr> items;
        const EntryTableViewController::GallerySnapshot snapshot = editor->dataSource->snapshot();
        for (const UIImagePtr& image : snapshot.itemIdentifiers())
            items.push_back(image);
        return items;
    }

    std::vector<UIImagePtr> galleryCellImages() const
    {
        std::vector<UIImagePtr> images;
        const long count = editor->collectionView->numberOfItemsInSection(0);
        for (long item = 0; item < count; ++item) {
            auto cell = std::dynamic_pointer_cast<ImageCollectionViewCell>(
                editor->collectionView->cellForItemAtIndexPath({ 0, item }));
            // An item without a cell of the right type still takes a place, as null. The positions
            // stay in line with galleryItems, and the comparison fails at the missing item.
            images.push_back(cell ? cell->image : nullptr);
        }
        return images;
    }

    PicturesHome home;
    QByteArray jpeg;
    const UIImagePtr existing = makeGradientImage(Qt::red, Qt::yellow);
};

TEST_F(AddPhotoTest, SheetWithoutACameraOffersChoosePhotoThenCancel)
{
    UIImagePickerController::setCameraAvailability([] { return false; });
    auto sheet = openSheet();
    // The camera answer is shared by all pickers and is needed only while the sheet is built. It
    // is reset before the first ASSERT, so a failure can't carry it into the next test.
    UIImagePickerController::setCameraAvailability({});
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->actions().size(), 2u);
    EXPECT_EQ(sheet->actions()[0]->title(), QStringLiteral("Choose Photo"));
    EXPECT_EQ(sheet->actions()[0]->style(), UIAlertActionStyle::Default);
    EXPECT_EQ(sheet->actions()[1]->title(), QStringLiteral("Cancel"));
    EXPECT_EQ(sheet->actions()[1]->style(), UIAlertActionStyle::Cancel);
    // The actions are the sheet's model and these are the titles on its buttons, so both have to
    // agree.
    EXPECT_EQ(alertButtonTitles(*sheet), QStringList({ "Choose Photo", "Cancel" }));
}

TEST_F(AddPhotoTest, SheetWithACameraOffersTakePhotoFirst)
{
    UIImagePickerController::setCameraAvailability([] { return true; });
    auto sheet = openSheet();
    UIImagePickerController::setCameraAvailability({});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(alertButtonTitles(*sheet), QStringList({ "Take Photo", "Choose Photo", "Cancel" }));
    ASSERT_EQ(sheet->actions().size(), 3u);
    EXPECT_EQ(sheet->actions()[0]->style(), UIAlertActionStyle::Default);
}

// The popover points at the middle of the button that was clicked, and shows next to it.
TEST_F(AddPhotoTest, SheetPointsAtTheMiddleOfTheAddButton)
{
    // Away from the screen's edges, which would push the card aside.
    window->mainWindow()->move(500, 200);
    // A window system may carry out a move later than the call, so the test waits for the new
    // position before measuring anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->mainWindow()->pos() == QPoint(500, 200); }));
    QToolButton* button = addButton();
    ASSERT_TRUE(button);
    auto sheet = openSheet();
    ASSERT_TRUE(sheet);
    auto* popover = sheet->popoverPresentationController();
    ASSERT_TRUE(popover);
    const std::optional<QRect> anchor = popover->anchorRect(window->mainWindow());
    ASSERT_TRUE(anchor);
    // QRect::center() works with the last pixel inside and rounds down: a button 24 wide gives 11,
    // while QRectF gives the true middle, 12. The comparison below still allows one pixel for
    // rounding.
    const QPoint middle = button->mapToGlobal(QRectF(button->rect()).center().toPoint());
    EXPECT_LE((anchor->topLeft() - middle).manhattanLength(), 1)
        << "anchor " << anchor->x() << "," << anchor->y() << " middle " << middle.x() << ","
        << middle.y();
    EXPECT_TRUE(anchor->size().isEmpty());

    // Just below the point, or just above it, centred on it across.
    const QRect card = sheet->view()->widget()->window()->geometry();
    const QPoint point = anchor->topLeft();
    // QRect::bottom() is the last row inside the card, hence the added 1. A card 100 high that
    // ends at a point with y 300 has its top at 200 and its bottom at 299.
    EXPECT_TRUE(card.top() == point.y() || card.bottom() + 1 == point.y())
        << "card " << card.top() << "-" << card.bottom() << " point " << point.y();
    EXPECT_LE(std::abs(card.center().x() - point.x()), 1)
        << "card " << card.left() << "-" << card.right() << " point " << point.x();
}

TEST_F(AddPhotoTest, SheetFromABarButtonItemHasNoAnchor)
{
    auto item = UIBarButtonItem::initWithTitle(QStringLiteral("Add"), nullptr, "addImage:");
    // The action is called directly with a bar button item as its sender. In that case view, item
    // and rectangle all stay unset, and the popover has nothing to point at.
    editor->addImage(item);
    auto sheet = std::dynamic_pointer_cast<UIAlertController>(editor->presentedViewController());
    ASSERT_TRUE(sheet);
    auto* popover = sheet->popoverPresentationController();
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->sourceView(), nullptr);
    EXPECT_EQ(popover->barButtonItem(), nullptr);
    EXPECT_FALSE(popover->sourceRect());
}

TEST_F(AddPhotoTest, OpeningTheSheetEndsEditingTheText)
{
    typeAtEnd(QStringLiteral(" and back"));
    // Makes sure the text view was being edited, as otherwise the check after opening the sheet
    // would pass without proving anything.
    ASSERT_TRUE(editor->textView->isFirstResponder());
    auto sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(editor->textView->isFirstResponder());
    // Ending editing keeps the typed text in the working copy.
    EXPECT_EQ(editor->entry()->log, QStringLiteral("At the lake and back"));
}

TEST_F(AddPhotoTest, CancelInTheSheetPresentsNothingAndChangesNothing)
{
    StoreWatcher watcher;
    auto sheet = openSheet();
    ASSERT_TRUE(sheet);
    // The card may be hidden or deleted once the sheet is cancelled. The QPointer turns null on
    // deletion, so the wait below can accept either without touching a dead widget.
    QPointer<QWidget> card = sheet->view()->widget()->window();
    clickAsUser(alertButton(*sheet, QStringLiteral("Cancel")));
    ASSERT_EVENTUALLY(card.isNull() || !card->isVisible());
    // Lets events that are still queued run, so that a picker opened late would be noticed by the
    // checks that follow.
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->presentedViewController(), nullptr);
    EXPECT_EQ(waitForWindow<QFileDialog>(), nullptr);
    EXPECT_EQ(editor->entry()->images, QList<UIImagePtr> { existing });
    EXPECT_EQ(galleryItems(), std::vector<UIImagePtr> { existing });
    EXPECT_TRUE(watcher.posted.empty());
}

TEST_F(AddPhotoTest, ChoosePhotoPresentsTheImagePickerInThePicturesFolder)
{
    QFileDialog* dialog = openPicker();
    ASSERT_NE(dialog, nullptr);
    auto picker = presentedPicker();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->sourceType(), UIImagePickerControllerSourceType::PhotoLibrary);
    EXPECT_FALSE(picker->allowsEditing());
    // The picker holds a pointer to the delegate interface, whose address inside the editor can
    // differ from that of the editor itself. The cast makes both sides the same type and address.
    EXPECT_EQ(
        picker->delegate().get(), static_cast<UIImagePickerControllerDelegate*>(editor.get()));
    EXPECT_EQ(dialog->parentWidget(), window->mainWindow());
    // Canonical paths resolve symbolic links, so the same folder reached by two routes compares
    // equal.
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(home.pictures()).canonicalPath());
    pressEscapeInFileDialog(dialog);
}

// The photo stands at the end of the gallery as soon as the picker has gone, and reaches the
// store with the editor's write-back, as the file's own bytes.
TEST_F(AddPhotoTest, APickedPhotoJoinsTheGalleryAndThenTheStore)
{
    StoreWatcher watcher;
    QPointer<QFileDialog> dialog = openPicker();
    ASSERT_NE(dialog, nullptr);
    chooseInFileDialog(dialog, jpegPath());

    ASSERT_EQ(editor->presentedViewController(), nullptr);
    const std::vector<UIImagePtr> items = galleryItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], existing);
    const UIImagePtr picked = items[1];
    ASSERT_TRUE(picked);
    // Equal bytes prove that the file was taken over as it is and not encoded again.
    EXPECT_EQ(picked->encodedData(), jpeg);
    EXPECT_EQ(picked->pixelSize(), QSize(120, 90));
    EXPECT_EQ(editor->collectionView->numberOfItemsInSection(0), 2);
    EXPECT_EQ(galleryCellImages(), items);
    EXPECT_EQ(editor->entry()->images, QList<UIImagePtr>({ existing, picked }));
    // The picker has already gone from the editor, but its dialog is deleted a little later, so
    // this has to wait.
    ASSERT_EVENTUALLY(dialog.isNull());

    // Only the write-back stores it.
    EXPECT_TRUE(watcher.posted.empty());
    EXPECT_EQ(stored("A")->images, QList<UIImagePtr> { existing });
    closeWindow();
    // The write-back makes exactly one announcement, and the text, which nobody touched, is stored
    // unchanged.
    ASSERT_EQ(watcher.posted.size(), 1u);
    EXPECT_EQ(stored("A")->images, QList<UIImagePtr>({ existing, picked }));
    EXPECT_EQ(stored("A")->log, QStringLiteral("At the lake"));
}

// Another window storing the shown entry before the write-back (its favourite flag, say) keeps
// the photo picked here, as it keeps the typed text, and the write-back stores both changes.
TEST_F(AddPhotoTest, APickedPhotoStaysWhenTheEntryIsStoredElsewhereFirst)
{
    QPointer<QFileDialog> dialog = openPicker();
    ASSERT_NE(dialog, nullptr);
    chooseInFileDialog(dialog, jpegPath());
    ASSERT_EQ(galleryItems().size(), 2u);
    const UIImagePtr picked = galleryItems()[1];
    ASSERT_EVENTUALLY(dialog.isNull());

    // This copy comes from the store, which doesn't know the picked photo yet. Updating with it
    // brings a new flag and an image list that lacks the photo; the editor has to take the first
    // and keep its own images.
    Entry elsewhere = *stored("A");
    elsewhere.isFavorite = true;
    DataService::shared().update(elsewhere);
    EXPECT_TRUE(editor->entry()->isFavorite);
    EXPECT_EQ(galleryItems(), std::vector<UIImagePtr>({ existing, picked }));
    EXPECT_EQ(editor->entry()->images, QList<UIImagePtr>({ existing, picked }));

    closeWindow();
    EXPECT_EQ(stored("A")->images, QList<UIImagePtr>({ existing, picked }));
    EXPECT_TRUE(stored("A")->isFavorite);

    // Once written back, the store's word on the images is final again.
    Entry without = *stored("A");
    // The photo has been stored by now, so the editor has no unsaved image change to protect, and
    // a shorter list from the store replaces its own.
    without.images = { existing };
    DataService::shared().update(without);
    EXPECT_EQ(editor->entry()->images, QList<UIImagePtr> { existing });
}

TEST_F(AddPhotoTest, EscapeInThePickerAddsNothing)
{
    StoreWatcher watcher;
    QPointer<QFileDialog> dialog = openPicker();
    ASSERT_NE(dialog, nullptr);
    pressEscapeInFileDialog(dialog);
    EXPECT_EQ(editor->presentedViewController(), nullptr);
    ASSERT_EVENTUALLY(dialog.isNull());
    EXPECT_EQ(galleryItems(), std::vector<UIImagePtr> { existing });
    EXPECT_EQ(editor->entry()->images, QList<UIImagePtr> { existing });
    // With nothing changed, closing the window has nothing to write back and posts no update.
    closeWindow();
    EXPECT_TRUE(watcher.posted.empty());
}

// Unlike the photo picker of the list, the editor leaves a result without an image on screen.
TEST_F(AddPhotoTest, AResultWithoutAnImageKeepsThePickerAndChangesNothing)
{
    QPointer<QFileDialog> dialog = openPicker();
    ASSERT_NE(dialog, nullptr);
    auto picker = presentedPicker();
    ASSERT_TRUE(picker);
    // The delegate method is called directly to give it two results: one without the image key,
    // and one with the key but a null image. Both have to be ignored alike.
    editor->didFinishPickingMediaWithInfo(picker.get(), NSDictionary());
    editor->didFinishPickingMediaWithInfo(
        picker.get(), NSDictionary { { UIImagePickerControllerOriginalImage, UIImagePtr() } });
    QCoreApplication::processEvents();
    EXPECT_EQ(presentedPicker(), picker);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(galleryItems(), std::vector<UIImagePtr> { existing });
    EXPECT_EQ(editor->entry()->images, QList<UIImagePtr> { existing });
    pressEscapeInFileDialog(dialog);
    ASSERT_EVENTUALLY(dialog.isNull());
}

struct BadFileCase {
    const char* name;
    const char* file;
    // Makes the file's bytes from those of a real JPEG.
    QByteArray (*bytes)(const QByteArray& jpeg);
};

// GoogleTest finds this function by the argument's type and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const BadFileCase& row, std::ostream* out)
{
    *out << row.name;
}

class BadPhotoFile : public AddPhotoTest, public ::testing::WithParamInterface<BadFileCase> { };

// The file is named in a message over the picker; the entry keeps its images and a good file
// can be chosen next.
TEST_P(BadPhotoFile, ShowsTheMessageAndAddsNothing)
{
    const BadFileCase& row = GetParam();
    const QString bad = home.picture(QLatin1String(row.file));
    // The case's bytes are made from the good JPEG and written before the picker opens, so the
    // file is there to be chosen.
    ASSERT_TRUE(ImageSamples::writeFile(bad, row.bytes(jpeg)));
    QPointer<QFileDialog> dialog = openPicker();
    ASSERT_NE(dialog, nullptr);

    chooseInFileDialog(dialog, bad);
    QPointer<QMessageBox> message = waitForWindow<QMessageBox>();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->objectName(), QStringLiteral("unreadableImageMessage"));
    EXPECT_TRUE(message->text().contains(QLatin1String(row.file))) << message->text().toStdString();
    // The picker must survive the bad file, because the second half of the test chooses the good
    // one in the same dialog.
    EXPECT_TRUE(presentedPicker());
    EXPECT_EQ(galleryItems(), std::vector<UIImagePtr> { existing });
    EXPECT_EQ(editor->entry()->images, QList<UIImagePtr> { existing });

    // The message lies over the file dialog, so it is dismissed and gone before the next file is
    // chosen.
    QTest::mouseClick(message->button(QMessageBox::Ok), Qt::LeftButton);
    ASSERT_EVENTUALLY(message.isNull());
    chooseInFileDialog(dialog, jpegPath());
    EXPECT_EQ(editor->presentedViewController(), nullptr);
    ASSERT_EQ(galleryItems().size(), 2u);
    EXPECT_EQ(galleryItems()[1]->encodedData(), jpeg);
    ASSERT_EVENTUALLY(dialog.isNull());
}

// Three ways for a file to fail: content that doesn't match its extension, a JPEG cut to half its
// bytes, and a PNG of enormous size. The names become part of the test names, so they have to be
// unique and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, BadPhotoFile,
    ::testing::Values(
        BadFileCase { "textRenamedPng", "notes.png",
            [](const QByteArray&) { return QByteArray("Dear diary, this is no picture.\n"); } },
        BadFileCase { "truncatedJpeg", "cut.jpg",
            [](const QByteArray& jpeg) { return jpeg.left(jpeg.size() / 2); } },
        BadFileCase { "hugePng", "huge.png",
            [](const QByteArray&) {
                // 65535 by 65535 is about 4.3 billion pixels, or some 17 GB at four bytes each, so
                // an attempt to decode it in full would exhaust the memory of many machines.
                return ImageSamples::pngDeclaring({ 65535, 65535 });
            } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
