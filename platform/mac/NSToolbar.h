#pragma once

#include "CustomizableBar.h"
#include "NSToolbarDelegate.h"
#include "foundation/NSObject.h"

#include <QPointer>
#include <QStringList>

#include <vector>

class NSToolbarItem;
class QAction;
class QDialog;
class ToolbarCustomizationPalette;
class QMainWindow;
class QToolBar;

// A window's toolbar: a bar along the top of the window, known by its identifier. Its delegate
// names the allowed and default items and makes each item when it is shown. Toolbars with the
// same identifier show the same arrangement: a customisation shows at once in every window, and
// with autosavesConfiguration it is saved in the user defaults, which new toolbars read.
class NSToolbar : public NSObject, public CustomizableBar {
public:
    explicit NSToolbar(NSString identifier);
    ~NSToolbar() override;

    static std::shared_ptr<NSToolbar> initWithIdentifier(const NSString& identifier);

    const NSString& identifier() const { return m_identifier; }
    bool allowsUserCustomization() const { return m_allowsUserCustomization; }
    void setAllowsUserCustomization(bool allows) { m_allowsUserCustomization = allows; }
    // The user's arrangement is saved under the identifier.
    bool autosavesConfiguration() const { return m_autosavesConfiguration; }
    void setAutosavesConfiguration(bool autosaves) { m_autosavesConfiguration = autosaves; }
    NSToolbarDelegate* delegate() const;
    void setDelegate(NSToolbarDelegate* delegate);

    // The identifiers shown, in order, and their items (none for a flexible space).
    const QStringList& itemIdentifiers() const { return m_itemIdentifiers; }
    const std::vector<std::shared_ptr<NSToolbarItem>>& items() const { return m_items; }
    // Shows the arrangement in every toolbar with this identifier and, when this one autosaves,
    // saves it; identifiers the delegate does not allow are left out.
    void setConfiguration(const QStringList& itemIdentifiers) override;
    // The user defaults key of the saved arrangement.
    static NSString configurationKey(const NSString& identifier);

    // Opens the customisation palette, modal to the toolbar's window; nothing when the user
    // may not customise the toolbar or it is not installed. A running palette comes to front.
    void runCustomizationPalette();
    QDialog* customizationPalette() const;

    // A new item for the palette to show, not to insert; none for the platform's own items.
    std::shared_ptr<NSToolbarItem> paletteItem(const NSString& identifier);
    QStringList allowedIdentifiers() override;
    QStringList defaultIdentifiers() override;

    // What the customisation palette shows.
    QStringList shownIdentifiers() override { return m_itemIdentifiers; }
    std::optional<PaletteEntry> paletteEntry(const NSString& identifier) override;
    bool repeats(const NSString& identifier) const override;
    PaletteTexts paletteTexts() const override;

    // The bar in its window; none until installed.
    QToolBar* toolBar() const;
    void installInWindow(QMainWindow* window);
    void removeFromWindow();

private:
    QStringList savedOrDefaultIdentifiers();
    QStringList allowedOnly(const QStringList& identifiers);
    void show(const QStringList& identifiers);
    void clearBar();
    QAction* addItem(const std::shared_ptr<NSToolbarItem>& item);
    void showContextMenu(const QPoint& position);

    NSString m_identifier;
    bool m_allowsUserCustomization = false;
    bool m_autosavesConfiguration = false;
    NSToolbarDelegate* m_delegate = nullptr;
    // The delegate's owner when it is a shared object, so a delegate that went is never asked.
    std::weak_ptr<NSObject> m_delegateOwner;
    bool m_delegateIsOwned = false;
    QStringList m_itemIdentifiers;
    std::vector<std::shared_ptr<NSToolbarItem>> m_items;
    QPointer<QToolBar> m_toolBar;
    QPointer<ToolbarCustomizationPalette> m_palette;
};
