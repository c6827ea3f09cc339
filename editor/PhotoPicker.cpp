/*
 * Offers image sources in a sheet, shows a picker for the chosen one and hands the picked image to
 * a stored completion. Control returns through callbacks: pickImage stores the completion, a sheet
 * action calls showPicker, and the picker then reports to one of the two delegate methods, which
 * dismiss it. The object must be owned by a shared pointer and kept alive by its owner meanwhile,
 * since the sheet's actions hold it weakly.
 */
#include "PhotoPicker.h"

#include "foundation/NSLocalizedString.h"
#include "ui/UIAlertController.h"
#include "ui/UIPopoverPresentationController.h"
#include "ui/UIView.h"
#include "ui/UIViewController.h"

namespace {

// The presented controller dismisses itself through its presenter.
void dismiss(UIImagePickerController* picker)
{
    // A null picker, or one that nothing presents any more, is left alone.
    if (UIViewController* presenter = picker ? picker->presentingViewController() : nullptr)
        presenter->dismissViewControllerAnimated(true);
}

} // namespace

void PhotoPicker::pickImage(UIViewController& presenter, const std::optional<NSString>& title,
    const std::optional<NSString>& message, const std::shared_ptr<UIView>& sourceView,
    Completion completion)
{
    // Kept in a member because the image arrives in a later delegate call. It stays set after use
    // and after a cancel, until the next call replaces it.
    m_completion = std::move(completion);
    auto sheet = UIAlertController::alertControllerWithTitle(
        title, message, UIAlertControllerStyle::ActionSheet);
    // The presenter outlives its sheet's actions only while it is shown; hold it weakly.
    const std::weak_ptr<UIViewController> weakPresenter = presenter.sharedAs<UIViewController>();
    const std::weak_ptr<PhotoPicker> weakSelf = sharedAs<PhotoPicker>();
    // Makes the handler for one source: show(Camera) returns a function that calls showPicker with
    // Camera. If the presenter or this object is gone by then, the tap does nothing.
    const auto show = [weakPresenter, weakSelf](UIImagePickerControllerSourceType source) {
        return [weakPresenter, weakSelf, source](const UIAlertActionPtr&) {
            auto shownFrom = weakPresenter.lock();
            if (auto self = weakSelf.lock(); self && shownFrom)
                self->showPicker(*shownFrom, source);
        };
    };
    if (UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::Camera))
        sheet->addAction(UIAlertAction::actionWithTitle(Localizable::tr("Camera"),
            UIAlertActionStyle::Default, show(UIImagePickerControllerSourceType::Camera)));
    sheet->addAction(UIAlertAction::actionWithTitle(Localizable::tr("Photo Library"),
        UIAlertActionStyle::Default, show(UIImagePickerControllerSourceType::PhotoLibrary)));
    sheet->addAction(
        UIAlertAction::actionWithTitle(Localizable::tr("Cancel"), UIAlertActionStyle::Cancel));
    // The anchor is set before presenting; a sheet not shown as a popover has none to set.
    if (auto* popover = sheet->popoverPresentationController(); popover && sourceView) {
        // The middle of the view, in its own coordinates, where the popover points.
        popover->setSourceRect(QRectF(sourceView->bounds().center(), QSizeF()));
        popover->setSourceView(sourceView);
    }
    presenter.presentViewController(sheet, true);
}

void PhotoPicker::showPicker(
    UIViewController& presenter, UIImagePickerControllerSourceType sourceType)
{
    // The delegate and the editing choice are set once, with the picker; a later call changes only
    // the source before presenting it again.
    if (!m_picker) {
        m_picker = std::make_shared<UIImagePickerController>();
        m_picker->setAllowsEditing(false);
        m_picker->setDelegate(sharedAs<PhotoPicker>());
    }
    m_picker->setSourceType(sourceType);
    presenter.presentViewController(m_picker, true);
}

void PhotoPicker::didFinishPickingMediaWithInfo(
    UIImagePickerController* picker, const NSDictionary& info)
{
    // The pointer is null when the key is missing, and the image it points at may be null too, so
    // both are checked. Without an image the completion is not called, but the picker is still
    // dismissed.
    const UIImagePtr* image = info.objectForKey<UIImagePtr>(UIImagePickerControllerOriginalImage);
    if (image && *image && m_completion)
        m_completion(*image, nullptr);
    dismiss(picker);
}

void PhotoPicker::imagePickerControllerDidCancel(UIImagePickerController* picker)
{
    dismiss(picker);
}
