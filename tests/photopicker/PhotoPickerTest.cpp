/*
 * Drives a PhotoPicker through its widgets, from the source sheet to the file dialog, and checks
 * what reaches the completion and what stays on screen. The fixture shows a presenter window;
 * pick() opens the sheet, chooseLibrary() clicks on to the file dialog, and a test then chooses a
 * file, presses Escape or calls the delegate method itself. Completions append to a log of
 * deliveries, so a missing, repeated or misdirected call shows as a wrong count. Those steps must
 * run in that order, since each needs the window the one before it opened.
 */
#include "support/FileDialogDriver.h"
#include "support/SheetDriver.h"
#include "ui_image/ImageSamples.h"

#include "editor/PhotoPicker.h"

#include "ui/UIAlertController.h"
#include "ui/UIImagePickerController.h"
#include "ui/UIPopoverPresentationController.h"
#include "ui/UIView.h"
#include "ui/UIViewController.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// One call of a completion.
struct Delivery {
    UIImagePtr image;
    // Compared with null and no more: the log does not keep the error object alive.
    const NSError* error;
    // Whether the picker was still on screen when the completion ran.
    bool pickerPresented;
};

// A presenter in a shown window with a view to anchor at, a pictures folder holding a JPEG,
// and a photo picker whose completions log what they get.
class PhotoPickerTest : public ::testing::Test {
protected:
    // A failed ASSERT here makes GoogleTest skip the test's body.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // The encoded bytes are kept so that a test can compare the delivered image with the file
        // byte for byte, not merely by its pixels.
        jpeg = ImageSamples::jpegOf(ImageSamples::halves({ 80, 60 }));
        ASSERT_TRUE(ImageSamples::writeFile(jpegPath(), jpeg));
        presenter = std::make_shared<UIViewController>();
        QWidget* window = presenter->view()->widget();
        window->setGeometry(400, 200, 600, 420);
        sourceView = std::make_shared<UIView>();
        presenter->view()->addSubview(sourceView);
        // The middle of this view is (280, 172), while that of the 600 by 420 window is (300,
        // 210). The two differ, so a sheet anchored at the view can be told from one placed on the
        // window's middle.
        sourceView->setFrame(QRectF(220, 150, 120, 44));
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    void TearDown() override
    {
        // Dismissed first, while presenter and picker still exist, because a failed test may leave
        // a sheet or a dialog up. The queued events run before the objects are released.
        presenter->dismissViewControllerAnimated(false);
        QCoreApplication::processEvents();
        photoPicker.reset();
        sourceView.reset();
        presenter.reset();
    }

    QString jpegPath() const { return home.picture(QStringLiteral("hill.jpg")); }

    // The completion holds a reference to the log and the fixture's this, so both must outlive any
    // call of it. The photo picker keeps the completion after calling it.
    PhotoPicker::Completion logInto(std::vector<Delivery>& log)
    {
        return [this, &log](const UIImagePtr& image, const NSError* error) {
            log.push_back({ image, error, presenter->presentedViewController() != nullptr });
        };
    }

    // Shows the source sheet; the sheet.
    std::shared_ptr<UIAlertController> pick(
        std::vector<Delivery>& log, const UIViewPtr& anchor = nullptr)
    {
        // The nullopt is the sheet's message. Without an anchor the sheet is presented with no
        // source view.
        photoPicker->pickImage(
            *presenter, QStringLiteral("Add Photo"), std::nullopt, anchor, logInto(log));
        auto sheet
            = std::dynamic_pointer_cast<UIAlertController>(presenter->presentedViewController());
        // ASSERT macros need a function returning void, so this one reports the failure and
        // returns null; each caller asserts on the result.
        EXPECT_TRUE(sheet);
        if (sheet) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet->view()->widget()->window()));
        }
        return sheet;
    }

    // Chooses "Photo Library" in the sheet; the picker's file dialog.
    QFileDialog* chooseLibrary(UIAlertController& sheet)
    {
        // The sheet must already be exposed, as pick() leaves it, for the click to land. Callers
        // keep the returned dialog in a QPointer, which lets them watch for its deletion.
        QPushButton* library = alertButton(sheet, QStringLiteral("Photo Library"));
        EXPECT_TRUE(library);
        if (!library)
            return nullptr;
        clickAsUser(library);
        return waitForWindow<QFileDialog>();
    }

    // The picker object is kept from one pick to the next, so its existence does not mean that it
    // shows; it must also be what the presenter presents. The first check keeps null from matching
    // null.
    bool pickerPresented() const
    {
        return photoPicker->picker()
            && presenter->presentedViewController() == photoPicker->picker();
    }

    // Members are destroyed in reverse order, so the pictures folder outlasts the objects declared
    // below it.
    PicturesHome home;
    QByteArray jpeg;
    std::shared_ptr<UIViewController> presenter;
    UIViewPtr sourceView;
    // GoogleTest builds a new fixture for every test, so each one starts with a photo picker that
    // has not been used.
    std::shared_ptr<PhotoPicker> photoPicker = std::make_shared<PhotoPicker>();
    std::vector<Delivery> deliveries;
};

TEST_F(PhotoPickerTest, SheetWithoutACameraOffersPhotoLibraryThenCancel)
{
    // Set before pick(), which builds the sheet, and reset straight after it, before an ASSERT can
    // leave the test. The setting is static and would otherwise carry over into later tests.
    UIImagePickerController::setCameraAvailability([] { return false; });
    auto sheet = pick(deliveries);
    UIImagePickerController::setCameraAvailability({});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->preferredStyle(), UIAlertControllerStyle::ActionSheet);
    EXPECT_EQ(sheet->title(), QStringLiteral("Add Photo"));
    EXPECT_EQ(sheet->message(), std::nullopt);
    ASSERT_EQ(sheet->actions().size(), 2u);
    EXPECT_EQ(sheet->actions()[0]->title(), QStringLiteral("Photo Library"));
    EXPECT_EQ(sheet->actions()[0]->style(), UIAlertActionStyle::Default);
    EXPECT_EQ(sheet->actions()[1]->title(), QStringLiteral("Cancel"));
    EXPECT_EQ(sheet->actions()[1]->style(), UIAlertActionStyle::Cancel);
    // The actions above are the sheet's model; this checks the buttons made from them and their
    // order.
    EXPECT_EQ(alertButtonTitles(*sheet), QStringList({ "Photo Library", "Cancel" }));
}

TEST_F(PhotoPickerTest, SheetWithACameraOffersCameraFirst)
{
    UIImagePickerController::setCameraAvailability([] { return true; });
    auto sheet = pick(deliveries);
    UIImagePickerController::setCameraAvailability({});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(alertButtonTitles(*sheet), QStringList({ "Camera", "Photo Library", "Cancel" }));
}

TEST_F(PhotoPickerTest, CancelInTheSheetPresentsNothingAndCallsNothing)
{
    auto sheet = pick(deliveries);
    ASSERT_TRUE(sheet);
    // Closing may hide the card or delete it, so it is tracked by a QPointer and either outcome
    // passes.
    QPointer<QWidget> card = sheet->view()->widget()->window();
    clickAsUser(alertButton(*sheet, QStringLiteral("Cancel")));
    ASSERT_EVENTUALLY(card.isNull() || !card->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_EQ(photoPicker->picker(), nullptr);
    // The wait inside the helper gives a dialog that opens late the chance to show up and fail the
    // test.
    EXPECT_EQ(waitForWindow<QFileDialog>(), nullptr);
    EXPECT_TRUE(deliveries.empty());
}

// The completion gets the image as the file holds it, once, while the picker still shows; then
// the picker goes.
TEST_F(PhotoPickerTest, AFinishedPickDeliversTheImageOnceThenDismisses)
{
    auto sheet = pick(deliveries);
    ASSERT_TRUE(sheet);
    QPointer<QFileDialog> dialog = chooseLibrary(*sheet);
    ASSERT_NE(dialog, nullptr);
    // This reference keeps the picker alive, so that its presenting controller can still be asked
    // for after the dismissal.
    auto picker = photoPicker->picker();
    ASSERT_TRUE(picker);
    EXPECT_TRUE(pickerPresented());
    EXPECT_EQ(picker->sourceType(), UIImagePickerControllerSourceType::PhotoLibrary);
    EXPECT_FALSE(picker->allowsEditing());
    // The cast turns the photo picker into the same interface pointer the picker holds; with
    // several bases the raw addresses could differ.
    EXPECT_EQ(
        picker->delegate().get(), static_cast<UIImagePickerControllerDelegate*>(photoPicker.get()));

    chooseInFileDialog(dialog, jpegPath());
    ASSERT_EQ(deliveries.size(), 1u);
    ASSERT_TRUE(deliveries[0].image);
    // Equal bytes show that the file's own data is passed on, without being encoded a second time.
    EXPECT_EQ(deliveries[0].image->encodedData(), jpeg);
    EXPECT_EQ(deliveries[0].image->pixelSize(), QSize(80, 60));
    EXPECT_EQ(deliveries[0].error, nullptr);
    // True in the log but null on the next line: together they pin the order, completion first and
    // dismissal after it.
    EXPECT_TRUE(deliveries[0].pickerPresented);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_EQ(picker->presentingViewController(), nullptr);
    // The dialog is deleted a little later. The count is checked again after that wait, to catch a
    // second call made meanwhile.
    ASSERT_EVENTUALLY(dialog.isNull());
    EXPECT_EQ(deliveries.size(), 1u);
}

TEST_F(PhotoPickerTest, EscapeInThePickerDismissesAndCallsNothing)
{
    auto sheet = pick(deliveries);
    ASSERT_TRUE(sheet);
    QPointer<QFileDialog> dialog = chooseLibrary(*sheet);
    ASSERT_NE(dialog, nullptr);
    pressEscapeInFileDialog(dialog);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    ASSERT_EVENTUALLY(dialog.isNull());
    EXPECT_TRUE(deliveries.empty());
}

struct ResultCase {
    const char* name;
    NSDictionary info;
};

// GoogleTest finds this by argument lookup and prints the row's name in place of its raw bytes.
void PrintTo(const ResultCase& row, std::ostream* out)
{
    *out << row.name;
}

class ResultWithoutImage : public PhotoPickerTest,
                           public ::testing::WithParamInterface<ResultCase> { };

TEST_P(ResultWithoutImage, CallsNothingAndDismisses)
{
    auto sheet = pick(deliveries);
    ASSERT_TRUE(sheet);
    QPointer<QFileDialog> dialog = chooseLibrary(*sheet);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(pickerPresented());

    // The delegate method is called directly, since choosing a real file would not produce these
    // dictionaries. The picker is opened first so that there is something to dismiss.
    photoPicker->didFinishPickingMediaWithInfo(photoPicker->picker().get(), GetParam().info);
    EXPECT_TRUE(deliveries.empty());
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    ASSERT_EVENTUALLY(dialog.isNull());
}

// Each row fails in its own way: no key, the key with a null image, the key with a value of
// another type, and an image under a different key. The names become test names, so they must be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Results, ResultWithoutImage,
    ::testing::Values(ResultCase { "empty", NSDictionary() },
        ResultCase { "noImageObject",
            NSDictionary { { UIImagePickerControllerOriginalImage, UIImagePtr() } } },
        ResultCase { "textUnderTheKey",
            NSDictionary { { UIImagePickerControllerOriginalImage, QStringLiteral("photo") } } },
        ResultCase { "imageUnderAnotherKey",
            NSDictionary { { QStringLiteral("UIImagePickerControllerEditedImage"),
                std::make_shared<UIImage>(ImageSamples::halves({ 8, 8 })) } } }),
    [](const auto& info) { return std::string(info.param.name); });

// Both picks show the one picker; each pick's image goes to its own pick's completion.
TEST_F(PhotoPickerTest, TwoPicksShareThePickerAndTheSecondCompletionReplacesTheFirst)
{
    // A log of its own shows which completion ran. It must outlive the last showing of the picker
    // below, which still reports to it.
    std::vector<Delivery> second;
    auto sheet = pick(deliveries);
    ASSERT_TRUE(sheet);
    QPointer<QFileDialog> dialog = chooseLibrary(*sheet);
    ASSERT_NE(dialog, nullptr);
    const auto firstPicker = photoPicker->picker();
    chooseInFileDialog(dialog, jpegPath());
    ASSERT_EQ(deliveries.size(), 1u);
    ASSERT_EVENTUALLY(dialog.isNull());

    sheet = pick(second);
    ASSERT_TRUE(sheet);
    dialog = chooseLibrary(*sheet);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(photoPicker->picker(), firstPicker);
    EXPECT_EQ(presenter->presentedViewController(), firstPicker);
    chooseInFileDialog(dialog, jpegPath());
    EXPECT_EQ(deliveries.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    ASSERT_TRUE(second[0].image);
    // The same file is chosen twice, yet the two images are separate objects.
    EXPECT_NE(second[0].image, deliveries[0].image);
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    ASSERT_EVENTUALLY(dialog.isNull());

    // Being called does not clear the completion: the picker shown again reports to it.
    photoPicker->showPicker(*presenter, UIImagePickerControllerSourceType::PhotoLibrary);
    dialog = waitForWindow<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    chooseInFileDialog(dialog, jpegPath());
    EXPECT_EQ(second.size(), 2u);
    EXPECT_EQ(deliveries.size(), 1u);
    ASSERT_EVENTUALLY(dialog.isNull());
}

// The popover points at the middle of the source view, wherever that view sits in its window.
TEST_F(PhotoPickerTest, WithASourceViewThePopoverPointsAtItsMiddle)
{
    auto sheet = pick(deliveries, sourceView);
    ASSERT_TRUE(sheet);
    auto* popover = sheet->popoverPresentationController();
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->sourceView(), sourceView);
    const std::optional<QRect> anchor = popover->anchorRect(presenter->view()->widget()->window());
    ASSERT_TRUE(anchor);
    QWidget* view = sourceView->widget();
    // Both halves are whole numbers, 60 and 22, so the point can be compared exactly, in global
    // coordinates.
    const QPoint middle = view->mapToGlobal(QPoint(view->width() / 2, view->height() / 2));
    EXPECT_EQ(anchor->topLeft(), middle);

    // The card hangs just below that point, centred on it.
    const QRect card = sheet->view()->widget()->window()->geometry();
    EXPECT_EQ(card.top(), middle.y());
    // QRect::center() rounds down: a card 10 wide starting at 0 has its centre at 4, not 5. One
    // pixel of difference is therefore allowed.
    EXPECT_LE(std::abs(card.center().x() - middle.x()), 1);
}

TEST_F(PhotoPickerTest, WithoutASourceViewTheSheetHasNoAnchor)
{
    auto sheet = pick(deliveries);
    ASSERT_TRUE(sheet);
    auto* popover = sheet->popoverPresentationController();
    // The popover object exists even for an unanchored sheet; what is missing is everything it
    // could point at.
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->sourceView(), nullptr);
    EXPECT_EQ(popover->barButtonItem(), nullptr);
    EXPECT_FALSE(popover->sourceRect());
    EXPECT_EQ(popover->anchorRect(presenter->view()->widget()->window()), std::nullopt);
    // Where the platform puts an unanchored sheet: on the middle of the window.
    const QRect card = sheet->view()->widget()->window()->geometry();
    const QRect window = presenter->view()->widget()->window()->geometry();
    // Allows one pixel of rounding in each direction.
    EXPECT_LE((card.center() - window.center()).manhattanLength(), 2);
}

} // namespace
