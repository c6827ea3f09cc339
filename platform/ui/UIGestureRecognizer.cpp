/*
 * Keeps a gesture's state and place and sends the action to the target each time the state is set
 * on an enabled recognizer. The hover recognizer translates the widget's enter, move, leave and
 * hide events into states, and locationInView converts the last place to another view's
 * coordinates.
 */
#include "UIGestureRecognizer.h"

#include "UIView.h"

#include <QDebug>
#include <QEnterEvent>
#include <QHoverEvent>

#include <utility>

UIGestureRecognizer::UIGestureRecognizer(const NSObjectPtr& target, SEL action)
    : m_target(target)
    , m_action(std::move(action))
{ }

QPointF UIGestureRecognizer::locationInView(const UIView* view) const
{
    const QWidget* from = m_view ? m_view->widget() : nullptr;
    if (!from)
        return m_location;
    // No view means the window, as the platform has it.
    const QWidget* to = view ? view->widget() : from->window();
    if (!to)
        return m_location;
    // Inside one window the point goes through that window's coordinates; two windows have only
    // the screen in common.
    if (from->window() == to->window())
        return to->mapFrom(to->window(), from->mapTo(from->window(), m_location));
    return to->mapFromGlobal(from->mapToGlobal(m_location));
}

void UIGestureRecognizer::setState(UIGestureRecognizerState state, const QPointF& location)
{
    // State and place are recorded even when disabled; only the action is held back.
    m_state = state;
    m_location = location;
    if (!m_enabled)
        return;
    // The action may release the recognizer, and m_warned can still be touched after it.
    auto self = sharedAs<NSObject>();
    // Reported once: a hover sends at every move.
    if (auto target = m_target.lock();
        target && !target->performSelector(m_action, self) && !std::exchange(m_warned, true))
        qWarning().noquote().nospace() << "UIGestureRecognizer: target " << target->description()
                                       << " does not respond to " << m_action.c_str();
}

void UIHoverGestureRecognizer::handleEvent(QEvent* event)
{
    using State = UIGestureRecognizerState;
    switch (event->type()) {
    case QEvent::Enter:
        if (auto* enter = dynamic_cast<QEnterEvent*>(event))
            setState(State::Began, enter->position());
        else
            setState(State::Began, {});
        break;
    case QEvent::HoverMove:
        if (state() == State::Began || state() == State::Changed)
            setState(State::Changed, static_cast<QHoverEvent*>(event)->position());
        break;
    case QEvent::Leave:
        if (state() == State::Began || state() == State::Changed)
            setState(State::Ended, {});
        break;
    case QEvent::Hide:
        // Only a running hover is cancelled. A Leave that follows finds the state Cancelled and
        // sends nothing more.
        if (state() == State::Began || state() == State::Changed)
            setState(State::Cancelled, {});
        break;
    default:
        break;
    }
}
