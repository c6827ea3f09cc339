#pragma once

#include "CustomizableBar.h"
#include "NSTouchBarDelegate.h"
#include "foundation/NSObject.h"

#include <QStringList>

// A strip of controls along the bottom of a window, made by the nearest responder of the
// window's first responder (UIResponder::makeTouchBar). Its delegate makes each item when the
// strip shows it. A bar with a customisation identifier shows the arrangement the user saved
// under it, in every window, and its customisation-allowed items can be arranged in the
// customisation palette.
class NSTouchBar : public NSObject, public CustomizableBar {
public:
    // Whether the application's menus offer "Customize Touch Bar…".
    static bool isAutomaticCustomizeTouchBarMenuItemEnabled();
    static void setAutomaticCustomizeTouchBarMenuItemEnabled(bool enabled);

    // Whether windows show their strip; saved in the user defaults, shown unless hidden.
    static bool isTouchBarShown();
    static void setTouchBarShown(bool shown);
    static NSString shownKey();
    // The user defaults key of the arrangement saved under a customisation identifier.
    static NSString configurationKey(const NSString& customizationIdentifier);

    NSTouchBarDelegate* delegate() const;
    void setDelegate(NSTouchBarDelegate* delegate);
    const QStringList& defaultItemIdentifiers() const { return m_defaultItemIdentifiers; }
    void setDefaultItemIdentifiers(const QStringList& identifiers);
    // Shown in the middle of the strip.
    const NSString& principalItemIdentifier() const { return m_principalItemIdentifier; }
    void setPrincipalItemIdentifier(const NSString& identifier);
    const NSString& customizationIdentifier() const { return m_customizationIdentifier; }
    void setCustomizationIdentifier(const NSString& identifier);
    const QStringList& customizationAllowedItemIdentifiers() const { return m_allowed; }
    void setCustomizationAllowedItemIdentifiers(const QStringList& identifiers);

    // A new item from the delegate; none without a delegate or from it.
    std::shared_ptr<NSTouchBarItem> itemForIdentifier(const NSString& identifier);
    // Whether the customisation palette can arrange the bar.
    bool isCustomizable() const;

    // The arrangement shown: the saved one, else the defaults.
    QStringList shownIdentifiers() override;
    QStringList allowedIdentifiers() override { return m_allowed; }
    QStringList defaultIdentifiers() override { return m_defaultItemIdentifiers; }
    // Saves the arrangement under the customisation identifier and shows it in every window.
    void setConfiguration(const QStringList& itemIdentifiers) override;
    std::optional<PaletteEntry> paletteEntry(const NSString& identifier) override;
    bool repeats(const NSString& identifier) const override;
    PaletteTexts paletteTexts() const override;

private:
    QStringList allowedOnly(const QStringList& identifiers) const;

    NSTouchBarDelegate* m_delegate = nullptr;
    // The delegate's owner when it is a shared object, so a delegate that went is never asked.
    std::weak_ptr<NSObject> m_delegateOwner;
    bool m_delegateIsOwned = false;
    QStringList m_defaultItemIdentifiers;
    NSString m_principalItemIdentifier;
    NSString m_customizationIdentifier;
    QStringList m_allowed;
};
