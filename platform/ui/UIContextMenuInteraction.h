#pragma once

#include "UIContextMenuConfiguration.h"
#include "UIInteraction.h"

#include <QMenu>
#include <QPointF>
#include <QPointer>

class UIContextMenuInteraction;

class UIContextMenuInteractionDelegate {
public:
    virtual ~UIContextMenuInteractionDelegate() = default;
    // The location is in the interaction's view's coordinates. None shows no menu.
    virtual std::shared_ptr<UIContextMenuConfiguration> configurationForMenuAtLocation(
        UIContextMenuInteraction* interaction, const QPointF& location)
        = 0;
};

// Shows a context menu for its view: a right click over the view, or the Menu key or
// Shift+F10 that a table hands to the selected row's cell. The delegate, held weakly, gives
// the configuration; its action provider gives the menu, shown as a Qt menu.
class UIContextMenuInteraction : public UIInteraction {
public:
    explicit UIContextMenuInteraction(
        const std::shared_ptr<UIContextMenuInteractionDelegate>& delegate);

    std::shared_ptr<UIContextMenuInteractionDelegate> delegate() const { return m_delegate.lock(); }

    // Where the menu was last asked for, in the coordinates of the given view (of the
    // interaction's view when none).
    QPointF locationInView(const UIView* view) const;

    // Asks the delegate for a menu at the location (in the view's coordinates) and opens it at
    // the screen position; false when there is no menu to show.
    bool presentMenuAtLocation(const QPointF& location, const QPoint& globalPosition);
    // The open menu, until it closes.
    QMenu* visibleMenu() const { return m_menu; }

    // The elements the desktop suggests for every menu: none.
    static UIContextMenuConfiguration::SuggestedActions suggestedActions();

    bool handleEvent(QWidget* receiver, QEvent* event) override;

private:
    std::weak_ptr<UIContextMenuInteractionDelegate> m_delegate;
    QPointF m_location;
    QPointer<QMenu> m_menu;
};
