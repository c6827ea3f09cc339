#pragma once

#include "ui/UIDragSession.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

#include <functional>

// Drag and drop through real drag events sent to real widgets, as the desktop delivers them.
namespace DragAndDrop {

// What a target made of a drag: whether it took the entering drag and the move at the
// point, and the action of the drop (IgnoreAction when refused or not dropped).
struct Outcome {
    bool entered = false;
    bool moved = false;
    Qt::DropAction action = Qt::IgnoreAction;
};

// Enters the widget at the point, moves there and drops, or leaves when the target refuses
// (or when `drop` is false).
inline Outcome deliver(QWidget* target, const QPoint& at, const QMimeData* data,
    Qt::DropActions actions = Qt::CopyAction, bool drop = true)
{
    Outcome outcome;
    QDragEnterEvent enter(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    outcome.entered = enter.isAccepted();
    if (outcome.entered) {
        QDragMoveEvent move(at, actions, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        outcome.moved = move.isAccepted();
    }
    if (!outcome.moved || !drop) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        return outcome;
    }
    QDropEvent dropped(at, actions, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    outcome.action = dropped.isAccepted() ? dropped.dropAction() : Qt::IgnoreAction;
    return outcome;
}

// Takes the drags the platform starts (offscreen, QDrag::exec does not run) while it lives
// and carries each to the target point with real drag events, or hands it to `carry`.
class Carrier {
public:
    Carrier()
    {
        UIDragSession::setPerformer([this](QDrag& drag, Qt::DropActions actions) {
            ++started;
            formats = drag.mimeData()->formats();
            if (carry)
                return carry(drag);
            if (!target)
                return Qt::IgnoreAction;
            last = deliver(target, at, drag.mimeData(), actions);
            return last.action;
        });
    }
    ~Carrier() { UIDragSession::setPerformer(nullptr); }
    Carrier(const Carrier&) = delete;
    Carrier& operator=(const Carrier&) = delete;

    QPointer<QWidget> target;
    QPoint at;
    std::function<Qt::DropAction(QDrag&)> carry;
    int started = 0;
    QStringList formats;
    Outcome last;
};

// Presses the left button at the point and moves it beyond the drag distance.
inline void pressAndDrag(QWidget* widget, const QPoint& from)
{
    QMouseEvent press(QEvent::MouseButtonPress, from, widget->mapToGlobal(from), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    const QPoint to = from + QPoint(3 * QApplication::startDragDistance(), 0);
    QMouseEvent move(QEvent::MouseMove, to, widget->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, widget->mapToGlobal(to), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

} // namespace DragAndDrop
