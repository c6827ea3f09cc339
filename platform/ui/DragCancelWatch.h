#pragma once

#include <QObject>

// Tells whether Escape cancelled the drag that runs while it lives. Qt ends a drag both by a
// drop nobody took and by Escape with IgnoreAction, and keeps no button state that tells them
// apart (over X11 the buttons read as up after either). The drag's own filter takes Escape,
// so this one is installed once the drag's loop runs, in front of it.
class DragCancelWatch : public QObject {
public:
    DragCancelWatch();
    bool cancelled() const { return m_cancelled; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_cancelled = false;
};
