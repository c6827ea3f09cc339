#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

// With KESTRELPAD_REPORT_FIRST_PAINT set in the environment, the program writes "first paint"
// on standard output once its first window has painted and flushed, then quits. Start-up is
// measured from outside up to that line. Qt only, so that a plain Qt program can report alike.
class FirstPaintReport : public QObject {
public:
    static void installIfAsked()
    {
        if (qEnvironmentVariableIsSet("KESTRELPAD_REPORT_FIRST_PAINT"))
            qApp->installEventFilter(new FirstPaintReport(qApp));
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (m_seen || event->type() != QEvent::Paint || !object->isWidgetType()
            || !static_cast<QWidget*>(object)->isWindow())
            return false;
        // The window's children paint and the window flushes within this delivery.
        m_seen = true;
        QTimer::singleShot(0, qApp, [] {
            std::fputs("first paint\n", stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        return false;
    }

private:
    using QObject::QObject;
    bool m_seen = false;
};
