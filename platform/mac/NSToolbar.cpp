/*
 * Fills a QToolBar from a list of identifiers and keeps toolbars of the same identifier in step.
 * Installing makes the bar, then shows the saved arrangement or the delegate's default; a
 * customisation is filtered, saved if wanted, and shown in the installed toolbars that match. Both
 * paths end in show(), which empties the bar, asks the delegate for items and adds their actions.
 * The bar and the palette are held by QPointer, because Qt may destroy them first. A toolbar must
 * be owned by a shared_ptr before it is installed or opens its palette.
 */
#include "NSToolbar.h"

#include "NSToolbarItem.h"
#include "ToolbarCustomizationPalette.h"

#include "foundation/NSUserDefaults.h"
#include "ui/BarButtonAction.h"
#include "ui/UIBarButtonItem.h"
#include "ui/UIImage.h"
#include "ui/WindowCommands.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

namespace {

// Every installed toolbar, so that an arrangement shows in all toolbars of its identifier.
std::vector<std::weak_ptr<NSToolbar>>& installedToolbars()
{
    // Weak entries, so the list keeps no toolbar alive; setConfiguration() drops the expired ones.
    static std::vector<std::weak_ptr<NSToolbar>> toolbars;
    return toolbars;
}

// Takes up the free width, which pushes the items after it towards the far end. The widget has no
// parent yet: QToolBar::addWidget() takes ownership.
QWidget* flexibleSpace()
{
    auto* space = new QWidget;
    space->setObjectName(NSToolbarFlexibleSpaceItemIdentifier());
    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return space;
}

} // namespace

NSToolbar::NSToolbar(NSString identifier)
    : m_identifier(std::move(identifier))
{ }

NSToolbar::~NSToolbar()
{
    delete m_palette.data();
}

std::shared_ptr<NSToolbar> NSToolbar::initWithIdentifier(const NSString& identifier)
{
    return std::make_shared<NSToolbar>(identifier);
}

NSToolbarDelegate* NSToolbar::delegate() const
{
    // An owned delegate whose owner has gone reads as none. One that is not owned comes back as
    // the bare pointer, so it must outlive its use here or be reset with setDelegate(nullptr).
    return m_delegateIsOwned && m_delegateOwner.expired() ? nullptr : m_delegate;
}

void NSToolbar::setDelegate(NSToolbarDelegate* delegate)
{
    m_delegate = delegate;
    auto* object = dynamic_cast<NSObject*>(delegate);
    m_delegateOwner = object ? object->weak_from_this() : std::weak_ptr<NSObject>();
    // Expired at this point means the delegate is null, is no NSObject or is not held by a
    // shared_ptr. A delegate that sets itself from its own constructor is therefore treated as not
    // owned.
    m_delegateIsOwned = !m_delegateOwner.expired();
}

NSString NSToolbar::configurationKey(const NSString& identifier)
{
    // For the identifier "main" the key is "NSToolbar Configuration main".
    return QStringLiteral("NSToolbar Configuration ") + identifier;
}

QStringList NSToolbar::allowedIdentifiers()
{
    NSToolbarDelegate* shown = delegate();
    return shown ? shown->toolbarAllowedItemIdentifiers(this) : QStringList();
}

QStringList NSToolbar::defaultIdentifiers()
{
    NSToolbarDelegate* shown = delegate();
    return shown ? shown->toolbarDefaultItemIdentifiers(this) : QStringList();
}

// Keeps the order given. With A and the flexible space allowed, the list A, space, X, A, space
// becomes A, space, space: X is not allowed and the second A is a repeat.
QStringList NSToolbar::allowedOnly(const QStringList& identifiers)
{
    const QStringList allowed = allowedIdentifiers();
    QStringList kept;
    for (const NSString& identifier : identifiers) {
        // An item shows once; only spaces repeat.
        if (allowed.contains(identifier) && (repeats(identifier) || !kept.contains(identifier)))
            kept.append(identifier);
    }
    return kept;
}

QStringList NSToolbar::savedOrDefaultIdentifiers()
{
    if (m_autosavesConfiguration) {
        // A saved empty list is still an arrangement, so a bar the user emptied stays empty
        // instead of going back to the defaults. Saved identifiers are filtered because the
        // delegate may allow fewer items now than when they were saved.
        if (auto saved = NSUserDefaults::standardUserDefaults()->stringArrayForKey(
                configurationKey(m_identifier)))
            return allowedOnly(*saved);
    }
    return defaultIdentifiers();
}

std::shared_ptr<NSToolbarItem> NSToolbar::paletteItem(const NSString& identifier)
{
    NSToolbarDelegate* shown = delegate();
    if (!shown || identifier == NSToolbarFlexibleSpaceItemIdentifier())
        return nullptr;
    // The last argument tells the delegate that the item is not going into the bar; show() passes
    // true.
    return shown->itemForItemIdentifier(this, identifier, false);
}

void NSToolbar::setConfiguration(const QStringList& itemIdentifiers)
{
    // Filtered once, by this toolbar's delegate. The other toolbars get the same list, and each
    // leaves out what its own delegate makes no item for.
    const QStringList identifiers = allowedOnly(itemIdentifiers);
    if (m_autosavesConfiguration)
        NSUserDefaults::standardUserDefaults()->setStringArray(
            identifiers, configurationKey(m_identifier));
    auto& toolbars = installedToolbars();
    std::erase_if(toolbars, [](const auto& toolbar) { return toolbar.expired(); });
    // A copy: showing items runs the delegates' code.
    const auto shown = toolbars;
    for (const auto& weakToolbar : shown) {
        auto toolbar = weakToolbar.lock();
        if (toolbar && toolbar->m_identifier == m_identifier && toolbar->m_toolBar)
            toolbar->show(identifiers);
    }
    // The loop passes over toolbars without a bar, so one not installed records the arrangement
    // here.
    if (!m_toolBar)
        show(identifiers);
}

std::optional<CustomizableBar::PaletteEntry> NSToolbar::paletteEntry(const NSString& identifier)
{
    PaletteEntry entry;
    // Tested before paletteItem(), which returns null for a space; a space would otherwise count
    // as an item that cannot be shown.
    if (identifier == NSToolbarFlexibleSpaceItemIdentifier()) {
        entry.isSpace = true;
        return entry;
    }
    auto item = paletteItem(identifier);
    if (!item)
        return std::nullopt;
    entry.label = item->paletteLabel().isEmpty() ? item->label() : item->paletteLabel();
    entry.toolTip = item->toolTip();
    const auto& barButtonItem = item->barButtonItem();
    if (barButtonItem && barButtonItem->image())
        entry.icon = barButtonItem->image()->icon();
    return entry;
}

bool NSToolbar::repeats(const NSString& identifier) const
{
    return identifier == NSToolbarFlexibleSpaceItemIdentifier();
}

CustomizableBar::PaletteTexts NSToolbar::paletteTexts() const
{
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("ToolbarCustomizationPalette", text);
    };
    return { .windowTitle = tr("Customize Toolbar"),
        .arrangementTitle = tr("&Toolbar:"),
        .allowedTitle = tr("Drag your favorite &items into the toolbar, or out of it:"),
        .add = tr("Add to Toolbar"),
        .remove = tr("Remove from Toolbar") };
}

void NSToolbar::runCustomizationPalette()
{
    if (!m_allowsUserCustomization || !m_toolBar)
        return;
    if (!m_palette) {
        m_palette = new ToolbarCustomizationPalette(
            std::static_pointer_cast<NSToolbar>(shared_from_this()), m_toolBar->window());
        // Closing the palette deletes it and empties m_palette, so the next run builds a new one.
        m_palette->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_palette->show();
    m_palette->raise();
    m_palette->activateWindow();
}

QDialog* NSToolbar::customizationPalette() const
{
    return m_palette;
}

QToolBar* NSToolbar::toolBar() const
{
    return m_toolBar;
}

void NSToolbar::installInWindow(QMainWindow* window)
{
    // Installing again in the same window changes nothing, and a null window leaves the present
    // bar in place. A different window first takes the toolbar out of its old one.
    if (!window || (m_toolBar && m_toolBar->parentWidget() == window))
        return;
    removeFromWindow();
    m_toolBar = new QToolBar(m_identifier, window);
    m_toolBar->setObjectName(m_identifier);
    m_toolBar->setAccessibleName(QCoreApplication::translate("NSToolbar", "Toolbar"));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // The toolbar belongs to the window; it is not one of the bars the user may hide.
    m_toolBar->toggleViewAction()->setVisible(false);
    m_toolBar->setContextMenuPolicy(Qt::CustomContextMenu);
    // The connection ends with the bar, and the weak pointer keeps the lambda from holding the
    // toolbar alive.
    std::weak_ptr<NSObject> weakSelf = weak_from_this();
    QObject::connect(m_toolBar, &QWidget::customContextMenuRequested, m_toolBar,
        [weakSelf](const QPoint& position) {
            if (auto self = std::static_pointer_cast<NSToolbar>(weakSelf.lock()))
                self->showContextMenu(position);
        });
    window->addToolBar(Qt::TopToolBarArea, m_toolBar);
    installedToolbars().push_back(std::static_pointer_cast<NSToolbar>(shared_from_this()));
    // Comes after m_toolBar is set: without a bar, show() would make the items but place none.
    show(savedOrDefaultIdentifiers());
}

void NSToolbar::removeFromWindow()
{
    if (!m_toolBar)
        return;
    delete m_palette.data();
    // Must run while m_toolBar is still set, since clearBar() finds the item actions through the
    // bar.
    clearBar();
    if (auto* window = qobject_cast<QMainWindow*>(m_toolBar->parentWidget()))
        window->removeToolBar(m_toolBar);
    // The bar is destroyed on a later turn of the event loop; m_toolBar is emptied now, so nothing
    // here uses the bar in the meantime.
    m_toolBar->deleteLater();
    m_toolBar = nullptr;
}

void NSToolbar::show(const QStringList& identifiers)
{
    clearBar();
    m_itemIdentifiers.clear();
    NSToolbarDelegate* shown = delegate();
    for (const NSString& identifier : identifiers) {
        std::shared_ptr<NSToolbarItem> item;
        if (identifier != NSToolbarFlexibleSpaceItemIdentifier()) {
            item = shown ? shown->itemForItemIdentifier(this, identifier, true) : nullptr;
            // An identifier without an item enters neither list. Both lists grow together below,
            // so an index means the same place in each, and a null item marks a space.
            if (!item)
                continue;
        }
        m_itemIdentifiers.append(identifier);
        m_items.push_back(item);
        if (!m_toolBar)
            continue;
        if (!item) {
            m_toolBar->addWidget(flexibleSpace());
            continue;
        }
        QAction* action = addItem(item);
        if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action))) {
            button->setObjectName(identifier);
            // Auto-raise draws the button's frame only under the pointer, so a bordered item turns
            // it off to keep its frame visible.
            button->setAutoRaise(!item->isBordered());
        }
    }
    // An open palette follows the change, even when it was made from another window.
    if (m_palette)
        m_palette->refresh();
}

// An item with a bar button item uses the action that the window's commands hold for it,
// relabelled for the toolbar. Otherwise the action is made as a child of the bar, and clearBar()
// goes by that parent to decide what to delete at once.
QAction* NSToolbar::addItem(const std::shared_ptr<NSToolbarItem>& item)
{
    QAction* action = nullptr;
    if (const auto& barButtonItem = item->barButtonItem()) {
        action = WindowCommands::of(m_toolBar)->actionForItem(barButtonItem);
        if (auto* itemAction = dynamic_cast<BarButtonAction*>(action))
            itemAction->setLabel(item->label(), item->toolTip());
    } else {
        // An item of its own: the toolbar owns its action.
        action = new QAction(item->label(), m_toolBar);
        action->setToolTip(item->toolTip().isEmpty() ? item->label() : item->toolTip());
        std::weak_ptr<NSToolbarItem> weakItem = item;
        QObject::connect(action, &QAction::triggered, action, [weakItem] {
            if (auto clicked = weakItem.lock())
                clicked->sendAction();
        });
    }
    m_toolBar->addAction(action);
    return action;
}

void NSToolbar::clearBar()
{
    // Guarded pointers, because releasing the items below may destroy some of these actions.
    std::vector<QPointer<QAction>> itemActions;
    if (m_toolBar) {
        // A copy of the list, as the loop takes actions out of the bar.
        const QList<QAction*> actions = m_toolBar->actions();
        for (QAction* action : actions) {
            m_toolBar->removeAction(action);
            // Spaces and items of their own belong to the bar.
            if (action->parent() == m_toolBar)
                delete action;
            else
                itemActions.emplace_back(action);
        }
    }
    // Released before item() is tested below; otherwise an item held by this toolbar alone would
    // still seem to be in use.
    m_items.clear();
    // An item's action in the window goes with the item, unless someone else still shows it.
    for (const auto& action : itemActions) {
        auto* itemAction = dynamic_cast<BarButtonAction*>(action.data());
        if (itemAction && !itemAction->item())
            delete itemAction;
    }
}

void NSToolbar::showContextMenu(const QPoint& position)
{
    if (!m_allowsUserCustomization || !m_toolBar)
        return;
    auto* menu = new QMenu(m_toolBar);
    // popup() returns at once, so the menu lives on the heap and deletes itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setAccessibleName(m_toolBar->windowTitle());
    QAction* customize
        = menu->addAction(QCoreApplication::translate("NSToolbar", "Customize Toolbar…"));
    customize->setObjectName(QStringLiteral("customizeToolbar"));
    std::weak_ptr<NSObject> weakSelf = weak_from_this();
    QObject::connect(customize, &QAction::triggered, m_toolBar, [weakSelf] {
        if (auto self = std::static_pointer_cast<NSToolbar>(weakSelf.lock()))
            self->runCustomizationPalette();
    });
    menu->popup(m_toolBar->mapToGlobal(position));
}
