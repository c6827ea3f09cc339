/*
 * Drives the application with random user input, one event for each call of step(). A step opens a
 * window when none is left, releases or moves a button that an earlier drag kept down, or draws a
 * weighted Kind and runs its method. Those methods pick a target and write a log line through
 * record() before they send the input, so after a crash the last line names the event that was
 * running. The random choices draw from the one generator the caller passes in. Handling an event
 * can delete widgets, so pointers needed afterwards are held as QPointer.
 */
#include "Monkey.h"

#include "EventLog.h"
#include "MonkeyInput.h"
#include "RandomStore.h"
#include "WindowTargets.h"

#include "list/MainTableViewController.h"

#include "foundation/NSLocalizedString.h"
#include "ui/UIApplication.h"
#include "ui/UITableView.h"
#include "ui/UITableViewCell.h"
#include "ui/UIWindowScene.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTest>
#include <QTextBoundaryFinder>

#include <array>

namespace {

// The order matters: step() casts the index drawn from kindWeights straight to a Kind, so a new
// enumerator needs its weight at the same position.
enum class Kind {
    Click,
    ClickRow,
    DoubleClick,
    Drag,
    DragOutOfEditorText,
    Hover,
    Wheel,
    TypeText,
    ControlKey,
    Paste,
    MenuCommand,
    Shortcut,
    NewWindow,
    CloseWindow,
    Resize,
    Activate,
    Idle,
};

// How often each kind comes, by weight, in the order of Kind.
constexpr std::array<double, 17> kindWeights {
    16, // Click
    9, // ClickRow
    5, // DoubleClick
    5, // Drag
    3, // DragOutOfEditorText
    4, // Hover
    3, // Wheel
    10, // TypeText
    14, // ControlKey
    6, // Paste
    2, // MenuCommand
    2, // Shortcut
    1, // NewWindow
    1, // CloseWindow
    3, // Resize
    3, // Activate
    6, // Idle
};

// Kinds that cannot run while a drag keeps the button down. Paste is not among them although it
// can middle-click, because paste() checks m_held itself.
bool usesTheMouse(Kind kind)
{
    switch (kind) {
    case Kind::Click:
    case Kind::ClickRow:
    case Kind::DoubleClick:
    case Kind::Drag:
    case Kind::DragOutOfEditorText:
    case Kind::Hover:
    case Kind::Wheel:
        return true;
    default:
        return false;
    }
}

struct ControlKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

// The name goes into the log, so it has to match the key and modifiers beside it for a run to be
// replayed by hand. Shift+Tab is listed as Key_Backtab because that is the key Qt reports for it.
const std::array<ControlKey, 31> controlKeys { {
    { Qt::Key_Backspace, Qt::NoModifier, "Backspace" },
    { Qt::Key_Backspace, Qt::ControlModifier, "Ctrl+Backspace" },
    { Qt::Key_Delete, Qt::NoModifier, "Delete" },
    { Qt::Key_Return, Qt::NoModifier, "Return" },
    { Qt::Key_Enter, Qt::NoModifier, "Enter" },
    { Qt::Key_Tab, Qt::NoModifier, "Tab" },
    { Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab" },
    { Qt::Key_Left, Qt::NoModifier, "Left" },
    { Qt::Key_Right, Qt::NoModifier, "Right" },
    { Qt::Key_Up, Qt::NoModifier, "Up" },
    { Qt::Key_Down, Qt::NoModifier, "Down" },
    { Qt::Key_Left, Qt::ShiftModifier, "Shift+Left" },
    { Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier, "Ctrl+Shift+Right" },
    { Qt::Key_Up, Qt::ShiftModifier, "Shift+Up" },
    { Qt::Key_Down, Qt::ShiftModifier, "Shift+Down" },
    { Qt::Key_Home, Qt::NoModifier, "Home" },
    { Qt::Key_End, Qt::NoModifier, "End" },
    { Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home" },
    { Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+End" },
    { Qt::Key_PageUp, Qt::NoModifier, "PageUp" },
    { Qt::Key_PageDown, Qt::NoModifier, "PageDown" },
    { Qt::Key_PageDown, Qt::ShiftModifier, "Shift+PageDown" },
    { Qt::Key_A, Qt::ControlModifier, "Ctrl+A" },
    { Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z" },
    { Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z" },
    { Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y" },
    { Qt::Key_C, Qt::ControlModifier, "Ctrl+C" },
    { Qt::Key_X, Qt::ControlModifier, "Ctrl+X" },
    { Qt::Key_Escape, Qt::NoModifier, "Escape" },
    { Qt::Key_Space, Qt::NoModifier, "Space" },
    { Qt::Key_F1, Qt::NoModifier, "F1" },
} };

constexpr std::array clipboardContents {
    MonkeyInput::ClipboardContent::Cleared,
    MonkeyInput::ClipboardContent::NoFormats,
    MonkeyInput::ClipboardContent::EmptyText,
    MonkeyInput::ClipboardContent::Text,
    MonkeyInput::ClipboardContent::ImageOnly,
};

bool isNewWindowCommand(const QAction* action)
{
    static const QString title = Localizable::tr("New Window");
    return action->text() == title;
}

// Gathers the commands of a menu and its submenus depth first. Each one is paired with the menu
// that directly holds it, which is the menu that menuCommand() has to open. An action that only
// opens a submenu is not a command itself.
void collectCommands(QMenu* menu, std::vector<std::pair<QMenu*, QAction*>>& commands)
{
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (QMenu* submenu = action->menu())
            collectCommands(submenu, commands);
        else
            commands.emplace_back(menu, action);
    }
}

} // namespace

Monkey::Monkey(UIApplication& application, std::mt19937& random, EventLog& log, WidgetNames& names)
    : m_application(application)
    , m_random(random)
    , m_log(log)
    , m_names(names)
{
    // A dialog that runs its own event loop (print, folder, save) would hold the monkey's
    // step until someone answers it: the monkey answers Cancel.
    m_dialogCloser.setInterval(50);
    // The dialog's own event loop delivers this timeout while step() is still on the stack, so the
    // check runs about every 50 ms. m_inStep limits it to dialogs met during a step; modal widgets
    // that are no QDialog are left alone.
    QObject::connect(&m_dialogCloser, &QTimer::timeout, &m_dialogCloser, [this] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !m_inStep)
            return;
        record(QStringLiteral("cancel %1, which waits for an answer").arg(describe(dialog)));
        dialog->reject();
    });
    m_dialogCloser.start();
}

void Monkey::step(int index)
{
    m_index = index;
    const QScopedValueRollback inStep(m_inStep, true);
    // This comes first because the methods below index into the scene list or ask for a random
    // window, and need at least one.
    if (windowCount() == 0) {
        openWindow("no window is left:");
        return;
    }
    // The count goes down once a step. With eventsLeft at 2, two more steps run and the third
    // releases the button; a deleted widget ends the drag early. Past this point a held widget is
    // known to exist.
    if (m_held && (m_held->eventsLeft-- <= 0 || !m_held->widget)) {
        releaseHeldButton();
        return;
    }
    // The weights add up to 93, so Click comes in 16 of 93 draws, about 17 percent.
    std::discrete_distribution<int> kinds(kindWeights.begin(), kindWeights.end());
    const auto kind = Kind(kinds(m_random));
    // While a drag holds the button, the pointer can only move on; keys and commands go on.
    if (m_held && usesTheMouse(kind)) {
        moveHeldButton();
        return;
    }
    switch (kind) {
    case Kind::Click:
        return click();
    case Kind::ClickRow:
        return clickRow();
    case Kind::DoubleClick:
        return doubleClick();
    case Kind::Drag:
        return drag();
    case Kind::DragOutOfEditorText:
        return dragOutOfEditorText();
    case Kind::Hover:
        return hover();
    case Kind::Wheel:
        return wheel();
    case Kind::TypeText:
        return typeText();
    case Kind::ControlKey:
        return controlKey();
    case Kind::Paste:
        return paste();
    case Kind::MenuCommand:
        return menuCommand();
    case Kind::Shortcut:
        return shortcut();
    case Kind::NewWindow:
        if (windowCount() < maximumWindows)
            return openWindow("new window");
        return closeWindow();
    case Kind::CloseWindow:
        return closeWindow();
    case Kind::Resize:
        return resize();
    case Kind::Activate:
        return activate();
    case Kind::Idle:
        return idle();
    }
}

void Monkey::click()
{
    QWidget* window = randomWindow();
    const auto [widget, at] = randomPressTarget(window);
    const bool right = chance(0.05);
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    const Qt::KeyboardModifiers modifiers = chance(0.1)
        ? (chance(0.5) ? Qt::ShiftModifier : Qt::ControlModifier)
        : Qt::KeyboardModifiers();
    record(QStringLiteral("%1click %2 at %3%4")
               .arg(right ? QStringLiteral("right ") : QString(), describe(widget), pointText(at),
                   modifiers ? QStringLiteral(" with a modifier") : QString()));
    // The press may delete the widget, for instance by closing its window; the QPointer then turns
    // null and letGo() releases elsewhere.
    QPointer<QWidget> target = widget;
    MonkeyInput::press(widget, at, button, modifiers);
    letGo(target, at, button);
}

// Clicks a visible list row. The rows of all windows go into one pool, so a window showing more
// rows is chosen more often. Without any visible row it falls back to a plain click, so the step
// still does something.
void Monkey::clickRow()
{
    std::vector<std::pair<QWidget*, long>> rows;
    for (const auto& scene : windowScenes(m_application)) {
        auto list = listOfScene(*scene);
        if (!list || !list->isViewLoaded())
            continue;
        for (const NSIndexPath& path : list->tableView()->indexPathsForVisibleRows()) {
            auto cell = list->tableView()->cellForRowAtIndexPath(path);
            if (cell && cell->widget() && cell->widget()->isVisible())
                rows.emplace_back(cell->widget(), path.row);
        }
    }
    if (rows.empty())
        return click();
    const auto [widget, row] = rows[size_t(below(int(rows.size())))];
    const QPoint at = randomPointIn(widget);
    record(QStringLiteral("click row %1 of %2 at %3")
               .arg(row)
               .arg(m_names.nameOf(widget->window()), pointText(at)));
    QPointer<QWidget> target = widget;
    MonkeyInput::press(widget, at, Qt::LeftButton, {});
    letGo(target, at, Qt::LeftButton);
}

// Sends Qt's usual sequence of press, release, double-click press and release. The second half is
// dropped if the first click deleted the widget, as there is nothing left to receive it.
void Monkey::doubleClick()
{
    QWidget* window = randomWindow();
    const auto [widget, at] = randomPressTarget(window);
    record(QStringLiteral("double click %1 at %2").arg(describe(widget), pointText(at)));
    QPointer<QWidget> target = widget;
    MonkeyInput::press(widget, at, Qt::LeftButton, {});
    letGo(target, at, Qt::LeftButton);
    if (!target)
        return;
    MonkeyInput::doubleClickPress(target, at, {});
    letGo(target, at, Qt::LeftButton);
}

void Monkey::drag()
{
    // What the drag does may free the window (a closed Preferences window goes once events
    // are processed).
    QPointer<QWidget> window = randomWindow();
    const auto [widget, from] = randomPressTarget(window);
    QPointer<QWidget> target = widget;
    // Position of the widget's origin in the window. Subtracting it turns window coordinates into
    // widget coordinates: with the widget at (100,50), the window point (120,40) becomes (20,-10).
    const QPoint offset = widget->mapTo(window, QPoint());
    const int moves = 1 + below(6);
    QPoint at = from;
    record(QStringLiteral("drag %1 from %2 through %3 moves")
               .arg(describe(widget), pointText(from))
               .arg(moves));
    MonkeyInput::press(widget, from, Qt::LeftButton, {});
    for (int move = 0; move < moves && target && window; ++move) {
        // Anywhere in the window or a little beyond it, in the pressed widget's coordinates.
        at = randomPointIn(window, 40) - offset;
        MonkeyInput::move(target, at);
    }
    // Only one held button is remembered, hence the check of m_held. The button then stays down
    // for 1 to 6 further steps and step() releases it.
    if (target && !m_held && chance(0.15)) {
        m_held = HeldButton { target, at, 1 + below(6) };
        record(QStringLiteral("  (the button stays down at %1)").arg(pointText(at)));
        return;
    }
    letGo(target, at, Qt::LeftButton);
}

void Monkey::dragOutOfEditorText()
{
    std::vector<QPlainTextEdit*> edits;
    for (const auto& scene : windowScenes(m_application)) {
        if (QPlainTextEdit* edit = textEditOfScene(*scene); edit && edit->isVisible())
            edits.push_back(edit);
    }
    if (edits.empty())
        return drag();
    QPlainTextEdit* edit = edits[size_t(below(int(edits.size())))];
    QPointer<QWidget> viewport = edit->viewport();
    const QPoint from = randomPointIn(viewport);
    std::vector<QPoint> path;
    for (int move = below(3); move > 0; --move)
        path.push_back(randomPointIn(viewport));
    // Out past one of the edges, where the text edit starts scrolling by itself.
    const QPoint last = path.empty() ? from : path.back();
    // Between 5 and 254 pixels outside. The other coordinate stays that of the last inside point,
    // so the pointer crosses exactly one edge.
    const int beyond = 5 + below(250);
    switch (below(4)) {
    case 0:
        path.emplace_back(last.x(), viewport->height() + beyond);
        break;
    case 1:
        path.emplace_back(last.x(), -beyond);
        break;
    case 2:
        path.emplace_back(-beyond, last.y());
        break;
    default:
        path.emplace_back(viewport->width() + beyond, last.y());
        break;
    }
    const QPoint out = path.back();
    record(QStringLiteral("drag the text of %1 from %2 out to %3")
               .arg(m_names.nameOf(edit->window()), pointText(from), pointText(out)));
    MonkeyInput::press(viewport, from, Qt::LeftButton, {});
    for (const QPoint& point : path) {
        if (viewport)
            MonkeyInput::move(viewport, point);
    }
    // Long enough for the auto-scroll timer to fire now and then.
    if (viewport && chance(0.1))
        QTest::qWait(110 + below(40));
    if (viewport && !m_held && chance(0.5)) {
        m_held = HeldButton { viewport, out, 1 + below(8) };
        record(QStringLiteral("  (the button stays down)"));
        return;
    }
    letGo(viewport, out, Qt::LeftButton);
}

// Needs m_held with a live widget, which step() has just checked. The new point may lie up to 200
// pixels outside the window, and it is stored so that the later release happens where the pointer
// was last.
void Monkey::moveHeldButton()
{
    QWidget* widget = m_held->widget;
    const QPoint offset = widget->mapTo(widget->window(), QPoint());
    const QPoint at = randomPointIn(widget->window(), 200) - offset;
    m_held->at = at;
    record(
        QStringLiteral("move the held button over %1 to %2").arg(describe(widget), pointText(at)));
    MonkeyInput::move(widget, at);
}

void Monkey::releaseHeldButton()
{
    if (!m_held)
        return;
    // Copied out first, because the reset destroys the state that letGo() still needs.
    const HeldButton held = *m_held;
    m_held.reset();
    record(QStringLiteral("release the held button"));
    letGo(held.widget, held.at, Qt::LeftButton);
}

// Ends a press. The presses in this file go through here unless a drag hands its button to m_held,
// so that the application sees a release even when the pressed widget is gone.
void Monkey::letGo(const QPointer<QWidget>& widget, QPoint at, Qt::MouseButton button)
{
    if (widget && widget->isVisible()) {
        MonkeyInput::release(widget, at, button, {});
        return;
    }
    // The pressed widget has gone or is hidden: the button comes up over another window.
    QWidget* window = targetWindows(m_application).value(0);
    if (!window)
        window = QApplication::topLevelWidgets().value(0);
    if (!window) {
        record(QStringLiteral("  (the button comes up over nothing)"));
        return;
    }
    // The point passed in belongs to the pressed widget and means nothing to another window, so
    // the global cursor position is used instead.
    const QPoint over = window->mapFromGlobal(QCursor::pos());
    record(QStringLiteral("  (the pressed widget is %1: the button comes up over %2 at %3)")
               .arg(widget ? QStringLiteral("hidden") : QStringLiteral("gone"),
                   m_names.nameOf(window), pointText(over)));
    MonkeyInput::release(window, over, button, {});
}

void Monkey::hover()
{
    QWidget* window = randomWindow();
    const int moves = 1 + below(4);
    record(QStringLiteral("hover over %1 in %2 moves").arg(m_names.nameOf(window)).arg(moves));
    QPointer<QWidget> target = window;
    for (int move = 0; move < moves && target; ++move)
        MonkeyInput::move(target, randomPointIn(target, 20));
}

void Monkey::wheel()
{
    QWidget* window = randomWindow();
    const auto [widget, at] = widgetAt(window, randomPointIn(window));
    // 120 is one notch of a wheel in Qt, so this is one to five notches either way, from -600 to
    // 600.
    const int angle = (chance(0.5) ? 1 : -1) * 120 * (1 + below(5));
    record(
        QStringLiteral("wheel %1 over %2 at %3").arg(angle).arg(describe(widget), pointText(at)));
    MonkeyInput::wheel(widget, at, angle, chance(0.1) ? Qt::ControlModifier : Qt::NoModifier);
}

void Monkey::typeText()
{
    QWidget* widget = keyboardTarget();
    const QString text = randomText(m_random);
    QString shown = text;
    shown.replace(QLatin1Char('\n'), QStringLiteral("\\n"))
        .replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    const int way = below(3);
    // A third of the texts try the input method; a widget that does not accept one gets key
    // presses instead.
    if (way == 0 && widget->testAttribute(Qt::WA_InputMethodEnabled)) {
        record(QStringLiteral("input method commits \"%1\" to %2").arg(shown, describe(widget)));
        MonkeyInput::commitText(widget, text);
        return;
    }
    record(QStringLiteral("type \"%1\" to %2").arg(shown, describe(widget)));
    QPointer<QWidget> target = widget;
    // One key press for each character a person sees, even when it is several code points.
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // toNextBoundary() returns -1 after the last cluster, which ends the loop; the test of target
    // ends it when a key press deletes the widget.
    for (qsizetype end = clusters.toNextBoundary(); end > 0 && target;
         end = clusters.toNextBoundary()) {
        const QString cluster = text.mid(start, end - start);
        start = end;
        // Only simple characters have a key code of their own: "a" becomes "A", whose code 65 is
        // Qt::Key_A. Anything else, such as an accented letter or an emoji, goes out as
        // Key_unknown with the cluster as its text.
        Qt::Key key = Qt::Key_unknown;
        if (cluster == QStringLiteral("\n"))
            key = Qt::Key_Return;
        else if (cluster == QStringLiteral("\t"))
            key = Qt::Key_Tab;
        else if (cluster.size() == 1 && cluster[0].isLetterOrNumber() && cluster[0].unicode() < 128)
            key = Qt::Key(cluster[0].toUpper().unicode());
        else if (cluster == QStringLiteral(" "))
            key = Qt::Key_Space;
        const Qt::KeyboardModifiers modifiers
            = cluster[0].isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        MonkeyInput::key(target, key, modifiers, cluster);
    }
}

void Monkey::controlKey()
{
    QWidget* widget = keyboardTarget();
    const ControlKey& key = controlKeys[size_t(below(int(controlKeys.size())))];
    record(QStringLiteral("key %1 to %2").arg(QString::fromLatin1(key.name), describe(widget)));
    MonkeyInput::key(widget, key.key, key.modifiers);
}

// Pastes by Ctrl+V, Shift+Insert or the middle button. In three cases of ten the clipboard keeps
// what earlier events left there, so text copied in the application can get pasted as well.
void Monkey::paste()
{
    if (chance(0.7)) {
        const auto content = clipboardContents[size_t(below(int(clipboardContents.size())))];
        // Drawn whatever the content is, so the kind of content does not change what is drawn
        // afterwards.
        const QString text = randomText(m_random);
        record(QStringLiteral("clipboard holds %1")
                   .arg(QString::fromLatin1(MonkeyInput::nameOf(content))));
        MonkeyInput::fillClipboard(content, text);
    }
    const int gesture = below(3);
    // A second button is not pressed while a drag holds the first. Gesture 2 then goes on to the
    // keyboard and ends as Shift+Insert.
    if (gesture == 2 && !m_held) {
        // The middle button pastes the selection, mostly into an editor's text.
        QWidget* widget = nullptr;
        QPoint at;
        const auto scenes = windowScenes(m_application);
        QPlainTextEdit* edit = scenes.empty()
            ? nullptr
            : textEditOfScene(*scenes[size_t(below(int(scenes.size())))]);
        if (edit && edit->isVisible() && chance(0.7)) {
            widget = edit->viewport();
            at = randomPointIn(widget);
        } else {
            QWidget* window = randomWindow();
            std::tie(widget, at) = widgetAt(window, randomPointIn(window));
        }
        record(QStringLiteral("middle click %1 at %2").arg(describe(widget), pointText(at)));
        QPointer<QWidget> target = widget;
        MonkeyInput::press(widget, at, Qt::MiddleButton, {});
        letGo(target, at, Qt::MiddleButton);
        return;
    }
    QWidget* widget = keyboardTarget();
    if (gesture == 0) {
        record(QStringLiteral("key Ctrl+V to %1").arg(describe(widget)));
        MonkeyInput::key(widget, Qt::Key_V, Qt::ControlModifier);
    } else {
        record(QStringLiteral("key Shift+Insert to %1").arg(describe(widget)));
        MonkeyInput::key(widget, Qt::Key_Insert, Qt::ShiftModifier);
    }
}

// Needs at least one scene, which step() ensures: below(0) returns 0 and would index an empty
// list. The command is run in one of three equally likely ways: triggered directly, chosen as if
// its menu had opened, or clicked in the popped-up menu.
void Monkey::menuCommand()
{
    const auto scenes = windowScenes(m_application);
    QWidget* window = mainWindowOfScene(*scenes[size_t(below(int(scenes.size())))]);
    const auto commands = menuCommandsOf(window);
    if (commands.empty()) {
        record(QStringLiteral("%1 has no menu commands").arg(m_names.nameOf(window)));
        return;
    }
    const auto [menu, action] = commands[size_t(below(int(commands.size())))];
    // Showing the menu runs application code that may rebuild it, so both are tracked and tested
    // again before use; the title is copied for the log lines that follow.
    QPointer<QMenu> shownMenu = menu;
    QPointer<QAction> command = action;
    const QString title = action->text();
    switch (below(3)) {
    case 0:
        record(QStringLiteral("trigger \"%1\" of %2").arg(title, m_names.nameOf(window)));
        action->trigger();
        return;
    case 1:
        // As when the menu opens, which validates its commands, and the command is chosen.
        record(QStringLiteral("open menu \"%1\" of %2 and choose \"%3\"")
                   .arg(menu->title(), m_names.nameOf(window), title));
        emit menu->aboutToShow();
        if (command && command->isEnabled() && command->isVisible())
            command->trigger();
        else
            record(QStringLiteral("  (\"%1\" is disabled)").arg(title));
        if (shownMenu)
            emit shownMenu->aboutToHide();
        return;
    default: {
        const QPoint at = window->mapToGlobal(QPoint(10 + below(200), 30));
        record(QStringLiteral("pop up menu \"%1\" of %2 at %3 and click \"%4\"")
                   .arg(menu->title(), m_names.nameOf(window), pointText(at), title));
        menu->popup(at);
        QCoreApplication::processEvents();
        if (!shownMenu || !command)
            return;
        if (!shownMenu->isVisible() || !command->isVisible() || !command->isEnabled()) {
            // The menu stays open; later events may reach it.
            record(QStringLiteral("  (\"%1\" cannot be clicked; the menu stays open)").arg(title));
            return;
        }
        const QPoint center = shownMenu->actionGeometry(command).center();
        QPointer<QWidget> target = shownMenu.data();
        MonkeyInput::press(shownMenu, center, Qt::LeftButton, {});
        letGo(target, center, Qt::LeftButton);
        return;
    }
    }
}

// Presses a shortcut declared by a menu command instead of triggering the action, so what happens
// depends on the focus at that moment.
void Monkey::shortcut()
{
    const auto scenes = windowScenes(m_application);
    QWidget* window = mainWindowOfScene(*scenes[size_t(below(int(scenes.size())))]);
    std::vector<QAction*> withShortcuts;
    for (const auto& [menu, action] : menuCommandsOf(window)) {
        if (!action->shortcut().isEmpty())
            withShortcuts.push_back(action);
    }
    if (withShortcuts.empty()) {
        record(QStringLiteral("%1 declares no shortcuts").arg(m_names.nameOf(window)));
        return;
    }
    // Copied by value, because activating a window processes events and may delete the actions.
    const QKeySequence sequence
        = withShortcuts[size_t(below(int(withShortcuts.size())))]->shortcut();
    // Mostly in the window the shortcut was read from, at times in whichever window is active.
    if (chance(0.7))
        makeActive(window);
    QWidget* widget = keyboardTarget();
    record(QStringLiteral("shortcut %1 to %2")
               .arg(sequence.toString(QKeySequence::PortableText), describe(widget)));
    // Only the first combination of the sequence is pressed. It exists, since actions with an
    // empty shortcut were left out above.
    const QKeyCombination combination = sequence[0];
    MonkeyInput::key(widget, combination.key(), combination.keyboardModifiers());
}

void Monkey::openWindow(const char* why)
{
    record(QStringLiteral("%1 open a window").arg(QString::fromLatin1(why)));
    m_application.requestSceneSessionActivation(nullptr, nullptr, nullptr, nullptr);
    const auto scenes = windowScenes(m_application);
    if (!scenes.empty())
        record(
            QStringLiteral("  (opened %1)").arg(m_names.nameOf(mainWindowOfScene(*scenes.back()))));
}

// May close the last window; the next step then finds none and opens a new one.
void Monkey::closeWindow()
{
    QWidget* window = randomWindow();
    record(QStringLiteral("close %1").arg(m_names.nameOf(window)));
    window->close();
}

void Monkey::resize()
{
    QWidget* window = randomWindow();
    QSize size;
    // A quarter of the sizes are tiny, 1 to 120 pixels a side, a quarter are very large, from 2000
    // by 1300 up to 3499 by 2499, and half are ordinary, 300 to 1699 by 200 to 1099.
    switch (below(4)) {
    case 0:
        size = QSize(1 + below(120), 1 + below(120));
        break;
    case 1:
        size = QSize(2000 + below(1500), 1300 + below(1200));
        break;
    default:
        size = QSize(300 + below(1400), 200 + below(900));
        break;
    }
    record(QStringLiteral("resize %1 to %2x%3")
               .arg(m_names.nameOf(window))
               .arg(size.width())
               .arg(size.height()));
    window->resize(size);
}

void Monkey::activate()
{
    QWidget* window = randomWindow();
    record(QStringLiteral("activate %1").arg(m_names.nameOf(window)));
    makeActive(window);
}

// Gives the application time to handle what earlier events posted. With no button held, of six
// equal draws two process events, two wait 0 ms, one waits 1 to 20 ms and one also runs deferred
// deletions.
void Monkey::idle()
{
    // Long enough for the auto-scroll timer of a drag out of an editor's text to fire.
    if (m_held && chance(0.5)) {
        const int milliseconds = 105 + below(40);
        record(QStringLiteral("wait %1 ms with the button down").arg(milliseconds));
        QTest::qWait(milliseconds);
        return;
    }
    switch (below(6)) {
    case 0:
    case 1:
        record(QStringLiteral("process events"));
        QCoreApplication::processEvents();
        return;
    case 2:
    case 3:
        record(QStringLiteral("wait 0 ms"));
        QTest::qWait(0);
        return;
    case 4: {
        const int milliseconds = 1 + below(20);
        record(QStringLiteral("wait %1 ms").arg(milliseconds));
        QTest::qWait(milliseconds);
        return;
    }
    default:
        // Deferred deletions run too, and a window's own timers get their turn.
        record(QStringLiteral("process events and deferred deletions"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        return;
    }
}

// Prefixes the line with the step's index, as in "#12 wait 0 ms"; further lines of the same step
// share it. The line is filled in last, so a percent sign in typed text is not taken for a
// placeholder here.
void Monkey::record(const QString& line)
{
    m_log.add(QStringLiteral("#%1 %2").arg(m_index).arg(line).toStdString());
}

// A number from 0 to bound - 1. A bound of 1 or less gives 0 without drawing, so callers have to
// rule out empty lists before they use the result as an index.
int Monkey::below(int bound)
{
    return bound <= 1 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(m_random);
}

bool Monkey::chance(double probability)
{
    return std::bernoulli_distribution(probability)(m_random);
}

int Monkey::windowCount() const
{
    return int(windowScenes(m_application).size());
}

QWidget* Monkey::randomWindow()
{
    const QList<QWidget*> windows = targetWindows(m_application);
    return windows.isEmpty() ? nullptr : windows[below(int(windows.size()))];
}

QPoint Monkey::randomPointIn(const QWidget* widget, int margin)
{
    // A size of 0 counts as 1, so there is a point to return. With a width of 100 and a margin of
    // 20, x runs from -20 to 119.
    const int width = std::max(1, widget->width());
    const int height = std::max(1, widget->height());
    return QPoint(below(width + 2 * margin) - margin, below(height + 2 * margin) - margin);
}

std::pair<QWidget*, QPoint> Monkey::widgetAt(QWidget* window, QPoint point)
{
    QWidget* child = window->childAt(point);
    if (!child)
        return { window, point };
    return { child, child->mapFrom(window, point) };
}

// Six times in ten the target is found by position, which favours large widgets; otherwise it is
// drawn from the list of visible widgets.
std::pair<QWidget*, QPoint> Monkey::randomPressTarget(QWidget* window)
{
    if (chance(0.6))
        return widgetAt(window, randomPointIn(window));
    // One of the window's widgets, so small ones (buttons, scroll bars, the splitter's handle)
    // are hit as often as large ones.
    const QList<QWidget*> widgets = visibleWidgetsOf(window);
    QWidget* widget = widgets[below(int(widgets.size()))];
    return { widget, randomPointIn(widget) };
}

// Mostly the widget with the focus. Otherwise a random window is activated and its focus widget
// used, which spreads typing over the windows; a window without a visible focus widget gets the
// keys itself.
QWidget* Monkey::keyboardTarget()
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->isVisible() && chance(0.85))
        return focus;
    // Activating runs deferred work, which may free the window.
    QPointer<QWidget> window = randomWindow();
    makeActive(window);
    if (!window)
        return keyboardTarget();
    if (QWidget* windowFocus = window->focusWidget(); windowFocus && windowFocus->isVisible())
        return windowFocus;
    return window;
}

// Processes events so that the activation takes effect before the caller asks for the focus. That
// can delete the window, so a caller must not use its plain pointer afterwards.
void Monkey::makeActive(QWidget* window)
{
    window->raise();
    window->activateWindow();
    QCoreApplication::processEvents();
}

QString Monkey::describe(const QWidget* widget)
{
    return m_names.describe(widget);
}

QString Monkey::pointText(QPoint point)
{
    return QStringLiteral("(%1,%2)").arg(point.x()).arg(point.y());
}

std::vector<std::pair<QMenu*, QAction*>> Monkey::menuCommandsOf(QWidget* window) const
{
    std::vector<std::pair<QMenu*, QAction*>> commands;
    auto* mainWindow = qobject_cast<QMainWindow*>(window);
    // menuWidget, not menuBar, which would make a menu bar where there is none.
    auto* bar = mainWindow ? qobject_cast<QMenuBar*>(mainWindow->menuWidget()) : nullptr;
    if (!bar)
        return commands;
    for (QAction* action : bar->actions()) {
        if (QMenu* menu = action->menu())
            collectCommands(menu, commands);
    }
    // At the limit the New Window commands are left out, so neither menuCommand() nor shortcut()
    // can pick them; step() applies the same limit to its own new windows.
    if (windowCount() >= maximumWindows)
        std::erase_if(
            commands, [](const auto& command) { return isNewWindowCommand(command.second); });
    return commands;
}
