/*
 * Puts the text to share first and the images after it into one list of items, and presents the
 * system's sheet for them. The text item is there even when no text is given.
 */
#include "ShareSheet.h"

#include "foundation/NSUserDefaults.h"
#include "ui/UIActivityViewController.h"
#include "ui/UIPopoverPresentationController.h"
#include "ui/UIViewController.h"

NSString sharedText(const std::optional<NSString>& text)
{
    // A missing text counts as empty and can still be signed. The text "Hi" with the name "Me"
    // becomes "Hi", an empty line, then " -Me".
    NSString shared = text.value_or(NSString());
    const auto defaults = NSUserDefaults::standardUserDefaults();
    const std::optional<NSString> name = defaults->stringForKey(QStringLiteral("name_preference"));
    if (name && defaults->boolForKey(QStringLiteral("signature_preference")))
        shared += QStringLiteral("\n\n -") + *name;
    return shared;
}

void presentShareSheet(UIViewController& presenter, const std::optional<NSString>& text,
    const std::optional<QList<UIImagePtr>>& images, const std::shared_ptr<UIView>& sourceView,
    const std::shared_ptr<UIBarButtonItem>& barButtonItem)
{
    UIActivityItems items { sharedText(text) };
    if (images)
        items.insert(items.end(), images->begin(), images->end());
    auto sheet = std::make_shared<UIActivityViewController>(std::move(items));
    // When both anchors are given, the source view wins.
    if (auto* popover = sheet->popoverPresentationController()) {
        if (sourceView)
            popover->setSourceView(sourceView);
        else if (barButtonItem)
            popover->setBarButtonItem(barButtonItem);
    }
    presenter.presentViewController(sheet, true);
}
