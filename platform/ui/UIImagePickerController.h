#pragma once

#include "UIImage.h"
#include "UIImagePickerControllerDelegate.h"
#include "UINavigationController.h"

#include <functional>
#include <memory>

class QDialog;

// Where a picker takes its image from.
enum class UIImagePickerControllerSourceType {
    PhotoLibrary = 0,
    Camera = 1,
    // Shown as the photo library.
    SavedPhotosAlbum = 2,
};

// The key of the picked image (a UIImagePtr) in the info a picker hands its delegate.
inline constexpr const char* UIImagePickerControllerOriginalImage
    = "UIImagePickerControllerOriginalImage";

// The system image picker. Presented, it shows the desktop's file dialog for images (photo
// library) or a camera window, modal to the presenter's window, and tells its delegate what
// the user picked or that they cancelled. The window stays until the picker is dismissed; a
// picker can be presented again after that.
class UIImagePickerController : public UINavigationController {
public:
    // The photo library always; the camera when the system has a video input.
    static bool isSourceTypeAvailable(UIImagePickerControllerSourceType sourceType);
    // Replaces the question whether the system has a camera (none asks the system again): a
    // machine without one can still show what the camera offers.
    static void setCameraAvailability(std::function<bool()> available);

    UIImagePickerControllerSourceType sourceType() const { return m_sourceType; }
    void setSourceType(UIImagePickerControllerSourceType sourceType) { m_sourceType = sourceType; }
    // Kept for the delegate's sake; the picked image is always delivered as it was picked.
    bool allowsEditing() const { return m_allowsEditing; }
    void setAllowsEditing(bool allows) { m_allowsEditing = allows; }
    // Held weakly.
    std::shared_ptr<UIImagePickerControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<UIImagePickerControllerDelegate>& delegate)
    {
        m_delegate = delegate;
    }

protected:
    QDialog* makePresentationWindow(QWidget* presenterWindow) override;

private:
    void didPick(const UIImagePtr& image);
    void didCancel();

    UIImagePickerControllerSourceType m_sourceType = UIImagePickerControllerSourceType::PhotoLibrary;
    bool m_allowsEditing = false;
    std::weak_ptr<UIImagePickerControllerDelegate> m_delegate;
};
