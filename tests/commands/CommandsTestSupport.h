#pragma once

#include "app/AppTestSupport.h"

#include "ui/CommandAction.h"
#include "ui/UICommand.h"
#include "ui/UITableView.h"
#include "ui/UITableViewCell.h"
#include "ui/UITextView.h"

#include "foundation/NSUndoManager.h"

#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

// Windows of the application over a store of entries the test names, driven through their
// menu bars and the keyboard as a person drives them.
class CommandWindowTest : public AppWindowTest {
protected:
    void SetUp() override
    {
        AppWindowTest::SetUp();
        NSUndoManager::shared().removeAllActions();
    }

    // Entries "one", "two", ... a minute apart, so each has its own date and time text.
    static void fillStore(const QStringList& texts)
    {
        DataService::shared().entries.clear();
        const double start = NSDate::date().timeIntervalSince1970();
        for (qsizetype i = 0; i < texts.size(); ++i) {
            Entry entry = entryWithText(texts[i]);
            entry.dateCreated = NSDate::dateWithTimeIntervalSince1970(start + 60.0 * double(i));
            DataService::shared().entries.push_back(entry);
        }
    }

    std::shared_ptr<UIWindowScene> openShownWindow()
    {
        auto scene = openWindow();
        if (!scene)
            return nullptr;
        QMainWindow* window = mainWindowOf(*scene);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return scene;
    }

    static QStringList storedTexts()
    {
        QStringList texts;
        for (const Entry& entry : std::as_const(DataService::shared().entries))
            texts << entry.log.value_or(QStringLiteral("<none>"));
        return texts;
    }

    static std::optional<long> selectedRow(const UIWindowScene& scene)
    {
        const auto selected = listOf(scene)->tableView()->indexPathForSelectedRow();
        return selected ? std::optional<long>(selected->row) : std::nullopt;
    }

    static QString shownText(const UIWindowScene& scene)
    {
        const auto& entry = editorOf(scene)->entry();
        return entry ? entry->log.value_or(QString()) : QStringLiteral("<no entry>");
    }

    // Clicks the row, as a person picks an entry; the list then has the keyboard focus.
    static void clickRow(const UIWindowScene& scene, long row)
    {
        UITableView* table = listOf(scene)->tableView();
        auto cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
        ASSERT_TRUE(cell);
        QTest::mouseClick(cell->widget(), Qt::LeftButton, {}, cell->widget()->rect().center());
        ASSERT_TRUE(QTest::qWaitFor([&] { return selectedRow(scene) == row; }));
        focusList(scene);
    }

    static void focusList(const UIWindowScene& scene)
    {
        QWidget* table = listOf(scene)->tableView()->widget();
        table->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return table->hasFocus(); }));
    }

    static QPlainTextEdit* focusText(const UIWindowScene& scene)
    {
        QPlainTextEdit* edit = editorOf(scene)->textView->textEdit();
        QTest::mouseClick(edit->viewport(), Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
        edit->moveCursor(QTextCursor::End);
        return edit;
    }

    static QMenu* menuOf(const UIWindowScene& scene, const char* identifier)
    {
        return mainWindowOf(scene)->menuBar()->findChild<QMenu*>(QString::fromLatin1(identifier));
    }

    static QAction* actionOf(QMenu* menu, const SEL& selector)
    {
        for (QAction* action : menu->actions()) {
            auto* command = dynamic_cast<CommandAction*>(action);
            if (command && command->original()->action() == selector)
                return action;
        }
        return nullptr;
    }

    // Opens the menu as a click on the menu bar opens it; the menu validates its commands.
    static QMenu* openMenu(const UIWindowScene& scene, const char* identifier)
    {
        QMenuBar* bar = mainWindowOf(scene)->menuBar();
        QMenu* menu = menuOf(scene, identifier);
        EXPECT_TRUE(menu);
        if (!menu)
            return nullptr;
        QTest::mouseClick(
            bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        return menu;
    }

    // Escape closes the menu and leaves the menu bar with the keyboard; a second Escape
    // gives the keyboard back to the widget that had it.
    static void closeMenu(QMenu* menu)
    {
        QTest::keyClick(menu, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
        if (auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget())) {
            QTest::keyClick(bar, Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([bar] { return !bar->hasFocus(); }));
        }
    }

    // The title and enabled state the command shows in the opened menu.
    struct Shown {
        QString title;
        bool enabled = false;
        friend bool operator==(const Shown&, const Shown&) = default;
        friend void PrintTo(const Shown& shown, std::ostream* out)
        {
            *out << '"' << shown.title.toStdString() << '"'
                 << (shown.enabled ? " enabled" : " disabled");
        }
    };

    static Shown shownCommand(
        const UIWindowScene& scene, const char* menuIdentifier, const SEL& selector)
    {
        QMenu* menu = openMenu(scene, menuIdentifier);
        if (!menu)
            return {};
        QAction* action = actionOf(menu, selector);
        EXPECT_TRUE(action) << selector;
        const Shown shown = action ? Shown { action->text(), action->isEnabled() } : Shown {};
        closeMenu(menu);
        return shown;
    }

    // Chooses the command with a click in its opened menu.
    static void choose(const UIWindowScene& scene, const char* menuIdentifier, const SEL& selector)
    {
        QMenu* menu = openMenu(scene, menuIdentifier);
        ASSERT_TRUE(menu);
        QAction* action = actionOf(menu, selector);
        ASSERT_TRUE(action) << selector;
        ASSERT_TRUE(action->isEnabled()) << selector;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    }

    // A key as the keyboard sends it to the focused widget of the scene's window.
    static void press(const UIWindowScene& scene, Qt::Key key, Qt::KeyboardModifiers modifiers,
        const QString& text = {})
    {
        QWidget* receiver = QApplication::focusWidget();
        if (!receiver || receiver->window() != mainWindowOf(scene))
            receiver = mainWindowOf(scene);
        QTest::sendKeyEvent(QTest::Click, receiver, key, text, modifiers);
    }
};
