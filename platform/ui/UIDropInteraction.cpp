/*
 * Turns the drag events of a view's widget into questions for a weakly held delegate. Entering,
 * moving and dropping pass through update, which keeps one session per drag and lets the
 * delegate's proposal settle the event; an accepted drop goes on to performDrop. The session ends
 * when the drag leaves or drops.
 */
#include "UIDropInteraction.h"

#include "DropActions.h"
#include "UIView.h"

#include <QAbstractScrollArea>
#include <QDropEvent>

void UIDropInteraction::didMoveToView(UIView* view)
{
    UIInteraction::didMoveToView(view);
    if (!view || !view->widget())
        return;
    view->widget()->setAcceptDrops(true);
    // Qt delivers a scroll area's drag events to its viewport, so accepting on the area alone is
    // not enough.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(view->widget()))
        area->viewport()->setAcceptDrops(true);
}

bool UIDropInteraction::isOwnDrag(const QDropEvent* event) const
{
    const auto* source = qobject_cast<const QWidget*>(event->source());
    return source && view() && view()->widget()
        && (source == view()->widget() || view()->widget()->isAncestorOf(source));
}

bool UIDropInteraction::update(QDropEvent* event)
{
    const auto delegate = m_delegate.lock();
    if (!m_session || !m_session->holds(event->mimeData()))
        m_session = std::make_shared<UIDropSession>(event->mimeData());
    if (!delegate || !delegate->canHandleSession(this, m_session.get())) {
        event->ignore();
        return false;
    }
    return DropActions::propose(*event, delegate->sessionDidUpdate(this, m_session.get()));
}

bool UIDropInteraction::handleEvent(QWidget*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
        // What the last session remembered of its offer must not answer for a drag that enters
        // now.
        m_session.reset();
        [[fallthrough]];
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (isOwnDrag(drag))
            return false;
        update(drag);
        return true;
    }
    case QEvent::DragLeave:
        m_session.reset();
        return false;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (isOwnDrag(drop))
            return false;
        // A drop arrives after a move was accepted; a session is made afresh if none was seen.
        const auto self = sharedAs<UIDropInteraction>();
        // The delegate is asked again at the drop itself. Its calls may release the interaction,
        // so self holds it until m_session is reset below.
        if (update(drop)) {
            if (const auto delegate = m_delegate.lock())
                delegate->performDrop(this, m_session.get());
        }
        m_session.reset();
        return true;
    }
    default:
        return false;
    }
}
