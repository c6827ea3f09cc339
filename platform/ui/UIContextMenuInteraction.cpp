/*
 * Turns a context menu event into an open Qt menu: the event's position is mapped into the view,
 * the delegate is asked for a configuration, and its action provider builds the menu. A step that
 * yields nothing ends the attempt with false, and the event is then reported as not handled.
 */
#include "UIContextMenuInteraction.h"

#include "ContextMenuWidget.h"
#include "UIView.h"

#include <QContextMenuEvent>
#include <QMenu>

UIContextMenuInteraction::UIContextMenuInteraction(
    const std::shared_ptr<UIContextMenuInteractionDelegate>& delegate)
    : m_delegate(delegate)
{ }

QPointF UIContextMenuInteraction::locationInView(const UIView* target) const
{
    const UIView* own = view();
    if (!target || target == own || !own || !own->widget() || !target->widget())
        return m_location;
    return QPointF(target->widget()->mapFromGlobal(own->widget()->mapToGlobal(m_location)));
}

UIContextMenuConfiguration::SuggestedActions UIContextMenuInteraction::suggestedActions()
{
    return {};
}

bool UIContextMenuInteraction::presentMenuAtLocation(
    const QPointF& location, const QPoint& globalPosition)
{
    const auto delegate = m_delegate.lock();
    if (!delegate || !view())
        return false;
    // The delegate may remove this interaction from its view.
    const auto keepAlive = sharedAs<UIContextMenuInteraction>();
    // Stored before the delegate is asked, so locationInView already gives this point during that
    // call.
    m_location = location;
    const auto configuration = delegate->configurationForMenuAtLocation(this, location);
    if (!configuration || !configuration->actionProvider())
        return false;
    const auto menu = configuration->actionProvider()(suggestedActions());
    if (!menu || menu->children().empty())
        return false;
    if (m_menu)
        m_menu->close();
    m_menu = makeContextMenuWidget(*menu, view()->weak_from_this());
    if (UIView* own = view(); own && own->widget())
        m_menu->setPalette(own->widget()->palette());
    m_menu->popup(globalPosition);
    // popup returns at once, so true means the menu was opened, not that something was chosen.
    return true;
}

bool UIContextMenuInteraction::handleEvent(QWidget*, QEvent* event)
{
    if (event->type() != QEvent::ContextMenu || !view() || !view()->widget())
        return false;
    const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
    // The event's own position is relative to the widget that received it, which may not be the
    // view's, so the global one is mapped.
    const QPoint inView = view()->widget()->mapFromGlobal(menuEvent->globalPos());
    if (!presentMenuAtLocation(QPointF(inView), menuEvent->globalPos()))
        return false;
    event->accept();
    return true;
}
