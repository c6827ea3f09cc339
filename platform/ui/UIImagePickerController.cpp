/*
 * Presents a camera window or a file dialog and passes the outcome to a weakly held delegate.
 * makePresentationWindow chooses the window and gives it two callbacks, which lead to didPick and
 * didCancel; both act only while the picker is presented. Whether there is a camera is decided by
 * a replaceable check, or by CameraModule when none is set.
 */
#include "UIImagePickerController.h"

#include "CameraModule.h"
#include "ImageFileDialog.h"

void UIImagePickerControllerDelegate::imagePickerControllerDidCancel(
    UIImagePickerController* picker)
{
    // Serves delegates that do not override this; one that does must dismiss the picker itself, as
    // didCancel leaves that to the delegate.
    picker->dismissViewControllerAnimated(true);
}

namespace {

std::function<bool()>& cameraCheck()
{
    // Made at first use and shared by the setter and the query; an empty function means that
    // CameraModule is asked.
    static std::function<bool()> check;
    return check;
}

} // namespace

void UIImagePickerController::setCameraAvailability(std::function<bool()> available)
{
    cameraCheck() = std::move(available);
}

bool UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType sourceType)
{
    switch (sourceType) {
    case UIImagePickerControllerSourceType::Camera:
        if (cameraCheck())
            return cameraCheck()();
        return CameraModule::isCameraAvailable();
    case UIImagePickerControllerSourceType::PhotoLibrary:
    case UIImagePickerControllerSourceType::SavedPhotosAlbum:
        return true;
    }
    return false;
}

QDialog* UIImagePickerController::makePresentationWindow(QWidget* presenterWindow)
{
    // The window may report after the picker has gone; the picker stays alive while its
    // delegate, which may release it, is called.
    std::weak_ptr<NSObject> weak = weak_from_this();
    auto picked = [weak](const UIImagePtr& image) {
        if (auto self = std::static_pointer_cast<UIImagePickerController>(weak.lock()))
            self->didPick(image);
    };
    auto cancelled = [weak] {
        if (auto self = std::static_pointer_cast<UIImagePickerController>(weak.lock()))
            self->didCancel();
    };
    if (m_sourceType == UIImagePickerControllerSourceType::Camera) {
        // Wraps the frame as a bitmap image, so that both windows report through the same
        // callback.
        const auto pickedFrame = [picked](const QImage& frame) {
            picked(std::make_shared<UIImage>(frame));
        };
        // Without its module the camera is not offered; asked for anyway, the files are.
        if (QDialog* window = CameraModule::makeWindow(presenterWindow, { pickedFrame, cancelled }))
            return window;
    }
    auto* dialog = new ImageFileDialog(presenterWindow);
    dialog->onPicked = picked;
    dialog->onCancelled = cancelled;
    return dialog;
}

void UIImagePickerController::didPick(const UIImagePtr& image)
{
    // Once the picker is dismissed, a late or second report from the window is dropped.
    if (!presentingViewController())
        return;
    // Nothing is dismissed here: the picker stays up until the delegate, or someone else,
    // dismisses it.
    if (auto delegate = m_delegate.lock())
        delegate->didFinishPickingMediaWithInfo(
            this, NSDictionary { { UIImagePickerControllerOriginalImage, image } });
}

void UIImagePickerController::didCancel()
{
    if (!presentingViewController())
        return;
    if (auto delegate = m_delegate.lock())
        delegate->imagePickerControllerDidCancel(this);
    else
        dismissViewControllerAnimated(true);
}
