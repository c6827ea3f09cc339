#pragma once

#include "foundation/Forward.h"
#include "ui/UIImage.h"

#include <QList>

#include <memory>
#include <optional>

class UIBarButtonItem;
class UIView;
class UIViewController;

// The text to share: the given text, signed with the name from the settings when signing is on.
NSString sharedText(const std::optional<NSString>& text);

// Presents the share sheet for a text and images from any controller, its popover pointing at
// the source view, else at the bar button item, else at nothing.
void presentShareSheet(UIViewController& presenter, const std::optional<NSString>& text,
    const std::optional<QList<UIImagePtr>>& images, const std::shared_ptr<UIView>& sourceView,
    const std::shared_ptr<UIBarButtonItem>& barButtonItem);
