#pragma once

#include "foundation/NSDictionary.h"

class UIImagePickerController;

// What an image picker tells its owner. Picking defaults to nothing; cancelling defaults to
// dismissing the picker.
class UIImagePickerControllerDelegate {
public:
    virtual ~UIImagePickerControllerDelegate() = default;
    // The user picked an image: info holds it (a UIImagePtr) under
    // UIImagePickerControllerOriginalImage. The picker stays presented until the delegate
    // dismisses it.
    virtual void didFinishPickingMediaWithInfo(UIImagePickerController*, const NSDictionary&) { }
    // The user cancelled the picker.
    virtual void imagePickerControllerDidCancel(UIImagePickerController* picker);
};
