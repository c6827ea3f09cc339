#pragma once

#include "UIImage.h"

#include <QIcon>

#include <memory>
#include <variant>
#include <vector>

class QWidget;

// One thing to share: a text or an image.
using UIActivityItem = std::variant<NSString, UIImagePtr>;
using UIActivityItems = std::vector<UIActivityItem>;
// Names an activity, as the completion handler of an activity sheet reports it.
using UIActivityType = NSString;

// The activities a Linux desktop offers for every set of items.
namespace UIActivityTypes {
inline constexpr const char* copyToPasteboard = "copyToPasteboard";
inline constexpr const char* saveToFolder = "saveToFolder";
inline constexpr const char* mail = "mail";
inline constexpr const char* print = "print";
inline constexpr const char* saveAsPDF = "saveAsPDF";
} // namespace UIActivityTypes

// What an activity works on: the texts joined into one, and the images that have pixels (a
// symbol image is a drawing, not a picture to share).
struct UIActivityContent {
    NSString text;
    std::vector<UIImagePtr> images;

    static UIActivityContent fromItems(const UIActivityItems& items);
};

// Something an activity sheet offers. An activity never changes its items: a failure leaves
// them as they were and is told to the person by the activity itself.
class UIActivity : public NSObject {
public:
    virtual UIActivityType activityType() const = 0;
    virtual NSString activityTitle() const = 0;
    virtual QIcon activityImage() const = 0;
    virtual bool canPerformWithActivityItems(const UIActivityItems&) const { return true; }
    // Runs the activity for windows and dialogs over `window` (may be null); true when it was
    // done, false when the person cancelled it or it failed.
    virtual bool performWithActivityItems(const UIActivityItems& items, QWidget* window) = 0;
};

using UIActivityPtr = std::shared_ptr<UIActivity>;
