/*
 * Holds a Touch Bar's item identifiers, decides which arrangement applies and stores the user's
 * choice. A bar with a customisation identifier shows the list saved under it, filtered against
 * the allowed identifiers; without either it shows the defaults. Items are made afresh on request,
 * mostly by the delegate, and the bar keeps none of them. Both setters that save write the user
 * defaults first and then tell the strips, which read the value back.
 */
#include "NSTouchBar.h"

#include "NSButtonTouchBarItem.h"
#include "TouchBarStrip.h"

#include "foundation/NSUserDefaults.h"

#include <QCoreApplication>

#include <atomic>

namespace {
// Shared by the whole process, and off until an application turns it on.
std::atomic_bool customizeMenuItemEnabled = false;
}

bool NSTouchBar::isAutomaticCustomizeTouchBarMenuItemEnabled()
{
    return customizeMenuItemEnabled;
}

void NSTouchBar::setAutomaticCustomizeTouchBarMenuItemEnabled(bool enabled)
{
    customizeMenuItemEnabled = enabled;
}

NSString NSTouchBar::shownKey()
{
    return QStringLiteral("NSTouchBar Hidden");
}

bool NSTouchBar::isTouchBarShown()
{
    // The key stores the opposite of the setting, so a missing key, which reads as false, means
    // shown.
    return !NSUserDefaults::standardUserDefaults()->boolForKey(shownKey());
}

void NSTouchBar::setTouchBarShown(bool shown)
{
    NSUserDefaults::standardUserDefaults()->setBool(!shown, shownKey());
    TouchBarStrip::showOrHideInEveryWindow();
}

NSString NSTouchBar::configurationKey(const NSString& customizationIdentifier)
{
    return QStringLiteral("NSTouchBar Configuration ") + customizationIdentifier;
}

NSTouchBarDelegate* NSTouchBar::delegate() const
{
    // Only a delegate held by a shared pointer can be seen to have gone. Any other is returned as
    // it was set, so it must outlive the bar or be cleared first.
    return m_delegateIsOwned && m_delegateOwner.expired() ? nullptr : m_delegate;
}

void NSTouchBar::setDelegate(NSTouchBarDelegate* delegate)
{
    m_delegate = delegate;
    // The cast finds the object behind the delegate interface, if there is one. An object no
    // shared pointer holds gives an empty weak pointer and counts as not owned.
    auto* object = dynamic_cast<NSObject*>(delegate);
    m_delegateOwner = object ? object->weak_from_this() : std::weak_ptr<NSObject>();
    m_delegateIsOwned = !m_delegateOwner.expired();
}

void NSTouchBar::setDefaultItemIdentifiers(const QStringList& identifiers)
{
    m_defaultItemIdentifiers = identifiers;
}

void NSTouchBar::setPrincipalItemIdentifier(const NSString& identifier)
{
    m_principalItemIdentifier = identifier;
}

void NSTouchBar::setCustomizationIdentifier(const NSString& identifier)
{
    m_customizationIdentifier = identifier;
}

void NSTouchBar::setCustomizationAllowedItemIdentifiers(const QStringList& identifiers)
{
    m_allowed = identifiers;
}

std::shared_ptr<NSTouchBarItem> NSTouchBar::itemForIdentifier(const NSString& identifier)
{
    // Made here, so the space works without a delegate and delegates need not know it.
    if (identifier == NSTouchBarItemIdentifierFixedSpaceLarge())
        return NSTouchBarItem::initWithIdentifier(identifier);
    NSTouchBarDelegate* shown = delegate();
    return shown ? shown->makeItemForIdentifier(this, identifier) : nullptr;
}

bool NSTouchBar::isCustomizable() const
{
    return !m_customizationIdentifier.isEmpty() && !m_allowed.isEmpty();
}

bool NSTouchBar::repeats(const NSString& identifier) const
{
    return identifier == NSTouchBarItemIdentifierFixedSpaceLarge();
}

QStringList NSTouchBar::allowedOnly(const QStringList& identifiers) const
{
    QStringList kept;
    for (const NSString& identifier : identifiers) {
        // Order is kept and the first of any duplicates wins. With A and the large space allowed,
        // A, space, A, space, C becomes A, space, space.
        if (m_allowed.contains(identifier) && (repeats(identifier) || !kept.contains(identifier)))
            kept.append(identifier);
    }
    return kept;
}

QStringList NSTouchBar::shownIdentifiers()
{
    if (m_customizationIdentifier.isEmpty())
        return m_defaultItemIdentifiers;
    const auto saved = NSUserDefaults::standardUserDefaults()->stringArrayForKey(
        configurationKey(m_customizationIdentifier));
    // A saved empty list still counts as saved and shows an empty bar, not the defaults.
    return saved ? allowedOnly(*saved) : m_defaultItemIdentifiers;
}

void NSTouchBar::setConfiguration(const QStringList& itemIdentifiers)
{
    if (m_customizationIdentifier.isEmpty())
        return;
    NSUserDefaults::standardUserDefaults()->setStringArray(
        allowedOnly(itemIdentifiers), configurationKey(m_customizationIdentifier));
    TouchBarStrip::rearrangeInEveryWindow(m_customizationIdentifier);
}

std::optional<CustomizableBar::PaletteEntry> NSTouchBar::paletteEntry(const NSString& identifier)
{
    auto item = itemForIdentifier(identifier);
    if (!item)
        return std::nullopt;
    PaletteEntry entry;
    entry.label = item->customizationLabel();
    // A button without a customisation label goes by its title.
    if (auto button = std::dynamic_pointer_cast<NSButtonTouchBarItem>(item);
        button && entry.label.isEmpty())
        entry.label = button->title();
    return entry;
}

CustomizableBar::PaletteTexts NSTouchBar::paletteTexts() const
{
    const auto tr
        = [](const char* text) { return QCoreApplication::translate("NSTouchBar", text); };
    return { .windowTitle = tr("Customize Touch Bar"),
        .arrangementTitle = tr("&Touch Bar:"),
        .allowedTitle = tr("Drag your favorite &items into the Touch Bar, or out of it:"),
        .add = tr("Add to Touch Bar"),
        .remove = tr("Remove from Touch Bar") };
}
