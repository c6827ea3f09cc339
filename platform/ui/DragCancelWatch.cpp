/*
 * Notes a press of Escape through an event filter on the whole application, and lets the event
 * travel on as if the filter were not there.
 */
#include "DragCancelWatch.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

DragCancelWatch::DragCancelWatch()
{
    // Qt asks the filter installed last first, so installation waits for the event loop. Being
    // bound to this object, the timer does nothing if the watch has gone by then.
    QTimer::singleShot(0, this, [this] {
        if (QCoreApplication* application = QCoreApplication::instance())
            application->installEventFilter(this);
    });
}

bool DragCancelWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        m_cancelled = true;
    return QObject::eventFilter(watched, event);
}
