#include "UIGestureRecognizer.h"

#include "UIView.h"

#include <QEnterEvent>
#include <QHoverEvent>

UIGestureRecognizer::UIGestureRecognizer(const NSObjectPtr& target, SEL action)
    : m_target(target)
    , m_action(std::move(action))
{
}

QPointF UIGestureRecognizer::locationInView(const UIView* view) const
{
    if (!m_view || !view || !view->widget() || !m_view->widget())
        return m_location;
    return view->widget()->mapFrom(m_view->widget(), m_location.toPoint());
}

void UIGestureRecognizer::setState(UIGestureRecognizerState state, const QPointF& location)
{
    m_state = state;
    m_location = location;
    if (!m_enabled)
        return;
    auto self = sharedAs<NSObject>();
    if (auto target = m_target.lock())
        target->performSelector(m_action, self);
}

void UIHoverGestureRecognizer::handleEvent(QEvent* event)
{
    using State = UIGestureRecognizerState;
    switch (event->type()) {
    case QEvent::Enter:
        setState(State::Began, static_cast<QEnterEvent*>(event)->position());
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
        if (state() == State::Began || state() == State::Changed)
            setState(State::Cancelled, {});
        break;
    default:
        break;
    }
}
