#pragma once

#include "foundation/NSObject.h"
#include "ui/Forward.h"

// The platform's flexible space: an item that takes the room left in the toolbar. The toolbar
// makes it itself; its delegate never does.
inline const NSString& NSToolbarFlexibleSpaceItemIdentifier()
{
    static const NSString identifier = QStringLiteral("NSToolbarFlexibleSpaceItem");
    return identifier;
}

// One item of a toolbar, known by its identifier. An item made for a bar button item shows
// that item's button, with the toolbar item's label and tool tip; a click sends the bar
// button item's action. Without one, a click sends the toolbar item's own action.
class NSToolbarItem : public NSObject {
public:
    explicit NSToolbarItem(NSString identifier);

    static std::shared_ptr<NSToolbarItem> itemWithItemIdentifier(
        const NSString& identifier, const std::shared_ptr<UIBarButtonItem>& barButtonItem);

    const NSString& itemIdentifier() const { return m_identifier; }
    const std::shared_ptr<UIBarButtonItem>& barButtonItem() const { return m_barButtonItem; }

    // A bordered item's button has a frame at rest, not only under the pointer.
    bool isBordered() const { return m_bordered; }
    void setBordered(bool bordered) { m_bordered = bordered; }
    const NSString& toolTip() const { return m_toolTip; }
    void setToolTip(const NSString& toolTip) { m_toolTip = toolTip; }
    // Shown under the icon in the toolbar.
    const NSString& label() const { return m_label; }
    void setLabel(const NSString& label) { m_label = label; }
    // Shown in the customisation palette; the label when empty.
    const NSString& paletteLabel() const { return m_paletteLabel; }
    void setPaletteLabel(const NSString& paletteLabel) { m_paletteLabel = paletteLabel; }
    NSObjectPtr target() const { return m_target.lock(); }
    void setTarget(const NSObjectPtr& target) { m_target = target; }
    const SEL& action() const { return m_action; }
    void setAction(SEL action) { m_action = std::move(action); }

    // Sends the toolbar item's own action to its target.
    void sendAction();

private:
    NSString m_identifier;
    std::shared_ptr<UIBarButtonItem> m_barButtonItem;
    bool m_bordered = false;
    NSString m_toolTip;
    NSString m_label;
    NSString m_paletteLabel;
    std::weak_ptr<NSObject> m_target;
    SEL m_action;
};
