#pragma once

#include "foundation/NSObject.h"
#include "ui/UIImagePickerController.h"

#include <functional>
#include <memory>
#include <optional>

class NSError;
class UIView;
class UIViewController;

// Takes or chooses one image and hands it to a callback: a sheet offers the sources, then the
// one picker of this object, made on first use and reused, shows the chosen source.
class PhotoPicker : public NSObject, public UIImagePickerControllerDelegate {
public:
    // Always called with no error; the image is present whenever it is called.
    using Completion = std::function<void(const UIImagePtr& image, const NSError* error)>;

    PhotoPicker() = default;

    // Stores the completion, replacing the previous one, and shows the source sheet; with a
    // source view, its popover points at the middle of the view.
    void pickImage(UIViewController& presenter, const std::optional<NSString>& title,
        const std::optional<NSString>& message, const std::shared_ptr<UIView>& sourceView,
        Completion completion);
    void showPicker(UIViewController& presenter, UIImagePickerControllerSourceType sourceType);

    void didFinishPickingMediaWithInfo(
        UIImagePickerController* picker, const NSDictionary& info) override;
    void imagePickerControllerDidCancel(UIImagePickerController* picker) override;

    const std::shared_ptr<UIImagePickerController>& picker() const { return m_picker; }

private:
    Completion m_completion;
    std::shared_ptr<UIImagePickerController> m_picker;
};
