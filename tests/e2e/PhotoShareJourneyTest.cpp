/*
 * Plays one whole visit with mouse clicks: a photo goes into the first of two entries, the list
 * marks that row, and the entry is shared into a folder. The fixture encodes a JPEG once, writes
 * it where the file dialog will pick it, and keeps the bytes for comparison with the gallery and
 * the shared file. The static helpers read rows, the gallery and files afresh at each call, so the
 * eventual assertions can poll them. The numbered steps build on each other and can't be
 * reordered.
 */
#include "app/AppTestSupport.h"
#include "support/FileDialogDriver.h"
#include "support/SheetDriver.h"
#include "ui_image/ImageSamples.h"

#include "editor/ImageCollectionViewCell.h"
#include "list/EntryTableViewCell.h"

#include "foundation/NSUserDefaults.h"
#include "resources/Settings.h"
#include "ui/UIActivityViewController.h"
#include "ui/UIAlertController.h"
#include "ui/UICollectionView.h"
#include "ui/UICollectionViewCell.h"
#include "ui/UIImageView.h"
#include "ui/UINavigationBar.h"
#include "ui/UINavigationController.h"
#include "ui/UITableView.h"
#include "ui/UITableViewCell.h"
#include "ui/UITextView.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// A person adds a photo to an entry in the application's window and shares the entry, with
// the pictures folder and the chosen folder of the test's own.
class PhotoShareJourney : public AppWindowTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the test can count on
        // both folders and the picture file.
        AppWindowTest::SetUp();
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(shared.isValid());
        // Both preferences are cleared because the last step compares Entry.txt byte for byte with
        // the bare log text.
        for (const char* key : { namePreferenceKey, signaturePreferenceKey })
            NSUserDefaults::standardUserDefaults()->removeObjectForKey(QString::fromLatin1(key));
        jpeg = ImageSamples::jpegOf(ImageSamples::halves({ 160, 120 }));
        ASSERT_TRUE(ImageSamples::writeFile(home.picture(QStringLiteral("ridge.jpg")), jpeg));
    }

    // Null when the table has no cell for the row or the cell has another type; callers check for
    // it.
    static std::shared_ptr<EntryTableViewCell> row(const UIWindowScene& scene, long index)
    {
        return std::dynamic_pointer_cast<EntryTableViewCell>(
            listOf(scene)->tableView()->cellForRowAtIndexPath(
                NSIndexPath::indexPathForRow(index, 0)));
    }

    // A failed ASSERT leaves only this helper, not the test, so callers go on to check which entry
    // the editor shows.
    static void clickRow(const UIWindowScene& scene, long index)
    {
        auto cell = row(scene, index);
        ASSERT_TRUE(cell) << "row " << index << " has no cell on screen";
        clickAsUser(cell->widget());
    }

    // A row without a cell reads as unmarked, which lets the check be polled while the list
    // refreshes.
    static bool showsImageMark(const UIWindowScene& scene, long index)
    {
        auto cell = row(scene, index);
        return cell && cell->imagesImageView && cell->imagesImageView->widget()->isVisible();
    }

    // The images of the gallery's cells on screen, in order.
    static std::vector<UIImagePtr> galleryShows(const UIWindowScene& scene)
    {
        auto editor = editorOf(scene);
        std::vector<UIImagePtr> images;
        const long count = editor->collectionView->numberOfItemsInSection(0);
        for (long item = 0; item < count; ++item) {
            // Items without a visible cell are skipped, so the result can be shorter than the item
            // count.
            auto cell = std::dynamic_pointer_cast<ImageCollectionViewCell>(
                editor->collectionView->cellForItemAtIndexPath({ 0, item }));
            if (cell && cell->widget()->isVisible())
                images.push_back(cell->imageView->image());
        }
        return images;
    }

    // A file that can't be opened gives empty bytes, which then fail the comparison with the
    // expected content.
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    PicturesHome home;
    QTemporaryDir shared;
    QByteArray jpeg;
};

TEST_F(PhotoShareJourney, AddsAPhotoSeesItMarkedInTheListAndSavesTheEntryToAFolder)
{
    // The second entry gives step 3 somewhere to go, and the order fixes which row each click
    // means.
    DataService::shared().entries
        = { entryWithText("Up on the ridge"), entryWithText("A quiet evening") };
    auto scene = openWindow();
    ASSERT_TRUE(scene);
    QMainWindow* window = mainWindowOf(*scene);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The starting state: without it, the mark seen in step 3 would prove nothing about the photo.
    EXPECT_FALSE(showsImageMark(*scene, 0));

    // 1. The gallery's add button opens the Add Photo sheet; Choose Photo opens the picker.
    auto editor = editorOf(*scene);
    ASSERT_TRUE(editor);
    auto header = editor->collectionView->supplementaryViewForElementKind(
        UICollectionElementKindSectionHeader, { 0, 0 });
    ASSERT_TRUE(header);
    auto* add = header->widget()->findChild<QToolButton*>(QStringLiteral("addPhotoButton"));
    ASSERT_TRUE(add);
    clickAsUser(add);
    // The sheet has to be presented by the time the click returns; only its window's exposure is
    // waited for.
    auto sheet = std::dynamic_pointer_cast<UIAlertController>(editor->presentedViewController());
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet->view()->widget()->window()));
    QPushButton* choose = alertButton(*sheet, QStringLiteral("Choose Photo"));
    ASSERT_TRUE(choose);
    clickAsUser(choose);
    // QPointer turns null when the dialog is destroyed, which is what step 2 waits for.
    QPointer<QFileDialog> dialog = waitForWindow<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), window);

    // 2. Picking the JPEG puts it into the gallery.
    chooseInFileDialog(dialog, home.picture(QStringLiteral("ridge.jpg")));
    ASSERT_EVENTUALLY(dialog.isNull());
    ASSERT_EVENTUALLY_EQ(galleryShows(*scene).size(), size_t(1));
    // Equal bytes, not just equal pixels: the picked photo must not be encoded again.
    EXPECT_EQ(galleryShows(*scene).front()->encodedData(), jpeg);

    // 3. Another entry: the first row now shows its image mark.
    clickRow(*scene, 1);
    ASSERT_EQ(editorOf(*scene)->entry()->log, QStringLiteral("A quiet evening"));
    EXPECT_TRUE(galleryShows(*scene).empty());
    ASSERT_EVENTUALLY(showsImageMark(*scene, 0));
    EXPECT_FALSE(showsImageMark(*scene, 1));

    // 4. Back to the first entry, which shows its photo, and share it into a folder.
    clickRow(*scene, 0);
    // Fetched again after the row change, since the pointer from step 1 belongs to the earlier
    // visit.
    editor = editorOf(*scene);
    ASSERT_EQ(editor->entry()->log, QStringLiteral("Up on the ridge"));
    ASSERT_EVENTUALLY_EQ(galleryShows(*scene).size(), size_t(1));
    auto* shareButton = editor->navigationController()->navigationBar()->findChild<QToolButton*>(
        QStringLiteral("rightBarButtonItem"));
    ASSERT_TRUE(shareButton);
    ASSERT_TRUE(shareButton->isEnabled());
    clickAsUser(shareButton);
    auto share
        = std::dynamic_pointer_cast<UIActivityViewController>(editor->presentedViewController());
    ASSERT_TRUE(share);
    QWidget* card = share->view()->widget()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card));
    int folderQuestions = 0;
    // Stands in for the folder question, so it must be set before the save button is clicked. It
    // captures the test's locals by reference.
    share->services().chooseFolder = [&](QWidget* parent) {
        EXPECT_EQ(parent, window);
        ++folderQuestions;
        return shared.path();
    };
    auto* save = card->findChild<QToolButton*>(QString::fromLatin1(UIActivityTypes::saveToFolder));
    ASSERT_TRUE(save);
    EXPECT_EQ(save->text(), QStringLiteral("Save to Folder…"));
    clickAsUser(save);

    // 5. The folder holds the text and the photo as its file's own bytes.
    ASSERT_EVENTUALLY_EQ(QDir(shared.path()).entryList(QDir::Files, QDir::Name),
        QStringList({ "Entry.txt", "Image 1.jpg" }));
    // Two files were written, yet the folder may be asked for only once.
    EXPECT_EQ(folderQuestions, 1);
    EXPECT_EQ(
        fileBytes(shared.filePath(QStringLiteral("Entry.txt"))), QByteArray("Up on the ridge"));
    EXPECT_EQ(fileBytes(shared.filePath(QStringLiteral("Image 1.jpg"))), jpeg);
    // Saving also has to dismiss the share sheet.
    EXPECT_EQ(editor->presentedViewController(), nullptr);
}

} // namespace
