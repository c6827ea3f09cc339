#pragma once

#include "foundation/Forward.h"

#include <QIcon>
#include <QStringList>

#include <optional>

// A bar the user arranges in the customisation palette: the window toolbar or the Touch Bar.
class CustomizableBar {
public:
    // How the palette shows one item.
    struct PaletteEntry {
        NSString label;
        NSString toolTip;
        QIcon icon;
        // The palette names and draws spaces itself.
        bool isSpace = false;
    };
    // The palette's texts, in the bar's own words.
    struct PaletteTexts {
        NSString windowTitle;
        NSString arrangementTitle;
        NSString allowedTitle;
        NSString add;
        NSString remove;
    };

    virtual ~CustomizableBar() = default;

    virtual QStringList allowedIdentifiers() = 0;
    virtual QStringList defaultIdentifiers() = 0;
    // The arrangement shown now.
    virtual QStringList shownIdentifiers() = 0;
    // Shows the arrangement in every bar of the kind and saves it.
    virtual void setConfiguration(const QStringList& itemIdentifiers) = 0;
    // None for an identifier the palette cannot show.
    virtual std::optional<PaletteEntry> paletteEntry(const NSString& identifier) = 0;
    // Whether the item may show more than once (spaces).
    virtual bool repeats(const NSString& identifier) const = 0;
    virtual PaletteTexts paletteTexts() const = 0;

    void restoreDefaultConfiguration() { setConfiguration(defaultIdentifiers()); }
};
