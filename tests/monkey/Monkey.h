#pragma once

#include <QPoint>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <random>

class EventLog;
class QAction;
class QMenu;
class UIApplication;
class WidgetNames;

// Drives the application's windows with random input: clicks, double clicks and drags anywhere
// in every open window (the Preferences window and open menus included), typing and control
// keys, pastes from every kind of clipboard, the menu bar's commands and their shortcuts, new
// and closed windows, resizes and idle time. Each event is written to the log before it runs,
// so that the log shows what was running when something crashed.
class Monkey {
public:
    // At most this many windows are open at once.
    static constexpr int maximumWindows = 4;

    Monkey(UIApplication& application, std::mt19937& random, EventLog& log, WidgetNames& names);

    // One random event; the event numbered `index` in the log.
    void step(int index);
    // Lets go of a mouse button a drag still holds down.
    void releaseHeldButton();

private:
    // A drag whose button stays down while other events happen.
    struct HeldButton {
        QPointer<QWidget> widget;
        QPoint at;
        int eventsLeft = 0;
    };

    void click();
    void clickRow();
    void doubleClick();
    void drag();
    void dragOutOfEditorText();
    void moveHeldButton();
    void hover();
    void wheel();
    void typeText();
    void controlKey();
    void paste();
    void menuCommand();
    void shortcut();
    void openWindow(const char* why);
    void closeWindow();
    void resize();
    void activate();
    void idle();

    // Lets go of the button over the widget, or over another window once it has gone.
    void letGo(const QPointer<QWidget>& widget, QPoint at, Qt::MouseButton button);
    void record(const QString& line);
    int below(int bound);
    bool chance(double probability);
    int windowCount() const;
    // A random window a person could point at; none when nothing is open.
    QWidget* randomWindow();
    // A point in the widget or just outside it.
    QPoint randomPointIn(const QWidget* widget, int margin = 0);
    // The widget a click at the window's point reaches, and the point in it.
    std::pair<QWidget*, QPoint> widgetAt(QWidget* window, QPoint point);
    // Where a press lands: a random point of a window or of one of its widgets.
    std::pair<QWidget*, QPoint> randomPressTarget(QWidget* window);
    // Where key presses go: mostly the focus widget, at times another window's.
    QWidget* keyboardTarget();
    void makeActive(QWidget* window);
    QString describe(const QWidget* widget);
    static QString pointText(QPoint point);
    // The commands of the window's menu bar, with the menu each is in; New Window is left out
    // while the most windows are open.
    std::vector<std::pair<QMenu*, QAction*>> menuCommandsOf(QWidget* window) const;

    UIApplication& m_application;
    std::mt19937& m_random;
    EventLog& m_log;
    QTimer m_dialogCloser;
    bool m_inStep = false;
    WidgetNames& m_names;
    int m_index = 0;
    std::optional<HeldButton> m_held;
};
