#include "support/QtPrinters.h"

#include "foundation/NSNotificationCenter.h"
#include "ui/BarButtonAction.h"
#include "ui/CommandAction.h"
#include "ui/UIBarButtonItem.h"
#include "ui/UIImage.h"
#include "ui/UIKeyCommand.h"
#include "ui/UIMenu.h"
#include "ui/UIMenuSystem.h"
#include "ui/UINavigationController.h"
#include "ui/UITableView.h"
#include "ui/UITextView.h"
#include "ui/UIWindow.h"
#include "ui/WindowCommands.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace {

using Flags = UIKeyModifierFlags;

// The content of a test window: a text view above a list and a line edit that cannot become
// first responder. It answers the window's commands into a log shared by the test, validates
// "share:" as the test says and offers three key commands: Backspace, Command-E and
// Command-Backspace.
class CommandContent : public UIViewController {
public:
    CommandContent(QString name, QStringList& log)
        : m_name(std::move(name))
        , m_log(log)
    {
        for (const char* selector : { "share:", "removeEntry:", "addEntry:", "clearEntry:" }) {
            registerSelector(selector, [this, selector](const NSObjectPtr&) {
                m_log << m_name + ' ' + QString::fromLatin1(selector);
            });
        }
    }

    bool canBecomeFirstResponder() const override { return true; }

    void loadView() override
    {
        auto view = std::make_shared<UIView>();
        auto* layout = new QVBoxLayout(view->widget());
        textView = std::make_shared<UITextView>();
        tableView = std::make_shared<UITableView>();
        auto field = std::make_shared<UIView>(new QLineEdit);
        lineEdit = static_cast<QLineEdit*>(field->widget());
        for (const auto& subview : { UIViewPtr(textView), UIViewPtr(tableView), field }) {
            view->addSubview(subview);
            layout->addWidget(subview->widget());
        }
        setView(view);
    }

    void validateCommand(UICommand* command) override
    {
        if (command->action() != "share:")
            return;
        ++shareValidations;
        command->setTitle(shareTitle);
        if (!shareEnabled)
            command->setAttributes(UIMenuElementAttributes::Disabled);
    }

    std::vector<std::shared_ptr<UIKeyCommand>> keyCommands() override
    {
        if (!offersKeyCommands)
            return {};
        return {
            UIKeyCommand::keyCommandWithInput(QStringLiteral("\b"), Flags::None, "removeEntry:"),
            UIKeyCommand::keyCommandWithInput(QStringLiteral("e"), Flags::Command, "addEntry:"),
            UIKeyCommand::keyCommandWithInput(QStringLiteral("\b"), Flags::Command, "clearEntry:")
        };
    }

    std::shared_ptr<UITextView> textView;
    std::shared_ptr<UITableView> tableView;
    QLineEdit* lineEdit = nullptr;
    NSString shareTitle = QStringLiteral("Share");
    bool shareEnabled = true;
    bool offersKeyCommands = true;
    int shareValidations = 0;

private:
    QString m_name;
    QStringList& m_log;
};

// A window of a navigation controller over CommandContent, with the menu bar of the menu
// resource below and the content as the fallback first responder.
struct TestWindow {
    std::shared_ptr<CommandContent> content;
    std::shared_ptr<UINavigationController> navigation;
    std::shared_ptr<UIWindow> window;

    TestWindow(const QString& name, QStringList& log)
        : content(std::make_shared<CommandContent>(name, log))
        , navigation(std::make_shared<UINavigationController>(content))
        , window(std::make_shared<UIWindow>())
    {
        window->setRootViewController(navigation);
        UIMenuSystem::mainSystem().buildMenuBar(window.get());
        window->mainWindow()->resize(480, 360);
        window->makeKeyAndVisible();
        content->becomeFirstResponder();
    }

    QMainWindow* mainWindow() const { return window->mainWindow(); }
    WindowCommands* commands() const { return window->commands(); }
};

class WindowCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shareCommand = UIKeyCommand::commandWithTitle(
            "Share", nullptr, "share:", "s", Flags::Command | Flags::Shift);
        UIMenuSystem::mainSystem().setMenu(UIMenu::menuWithTitle("",
            { UIMenu::menuWithTitle(
                "Edit", nullptr, "edit", UIMenuOptions::None, { shareCommand }) }));
    }

    void TearDown() override
    {
        windows.clear();
        UIMenuSystem::mainSystem().setMenu(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    TestWindow& open(const QString& name)
    {
        windows.push_back(std::make_unique<TestWindow>(name, log));
        TestWindow& shown = *windows.back();
        EXPECT_TRUE(QTest::qWaitForWindowActive(shown.mainWindow()));
        return shown;
    }

    static void activate(TestWindow& shown)
    {
        shown.mainWindow()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown.mainWindow()));
    }

    static QMenu* editMenu(const TestWindow& shown)
    {
        const QList<QAction*> menus = shown.mainWindow()->menuBar()->actions();
        return menus.isEmpty() ? nullptr : menus.first()->menu();
    }

    std::shared_ptr<UIKeyCommand> shareCommand;
    QStringList log;
    std::vector<std::unique_ptr<TestWindow>> windows;
};

// The menu bar, a toolbar, a context menu and a navigation bar of one window show one
// command; one validation pass, however often it was asked for, sets them all.
TEST_F(WindowCommandsTest, OneCommandInEveryPlaceOfAWindowIsValidatedTogether)
{
    TestWindow& shown = open("A");
    CommandAction* share = shown.commands()->actionForCommand(shareCommand);
    ASSERT_NE(share, nullptr);
    QMenu* edit = editMenu(shown);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->actions().contains(share));
    auto* toolBar = new QToolBar(shown.mainWindow());
    shown.mainWindow()->addToolBar(toolBar);
    toolBar->addAction(share);
    QMenu context;
    context.addAction(share);
    // A bar button item shows through the same window in its navigation bar and the toolbar.
    auto item = UIBarButtonItem::initWithImage(
        UIImage::systemImageNamed("square.and.arrow.up"), shown.content, "share:");
    item->setTitle(QStringLiteral("Send"));
    shown.content->navigationItem().setRightBarButtonItem(item);
    toolBar->addAction(shown.commands()->actionForItem(item));
    // The command itself stands in the navigation bar too.
    shown.content->navigationItem().setLeftBarButtonItem(
        UIBarButtonItem::initWithCommand(shareCommand));
    toolBar->show();
    auto* shareButton = qobject_cast<QToolButton*>(toolBar->widgetForAction(share));
    auto* itemButton = qobject_cast<QToolButton*>(
        toolBar->widgetForAction(shown.commands()->actionForItem(item)));
    auto* barButton = shown.navigation->navigationBar()->findChild<QToolButton*>(
        QStringLiteral("rightBarButtonItem"));
    auto* commandButton = shown.navigation->navigationBar()->findChild<QToolButton*>(
        QStringLiteral("leftBarButtonItem"));
    ASSERT_TRUE(shareButton && itemButton && barButton && commandButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(shareButton->text(), "Share");
    ASSERT_TRUE(shareButton->isEnabled());
    ASSERT_EQ(commandButton->text(), "Share");
    ASSERT_TRUE(commandButton->isEnabled());

    shown.content->shareTitle = QStringLiteral("Share “Draft”");
    shown.content->shareEnabled = false;
    shown.content->shareValidations = 0;
    shown.commands()->setNeedsValidation();
    shown.commands()->setNeedsValidation();
    NSNotificationCenter::defaultCenter().postNotificationName(
        QStringLiteral("SomethingChanged"), nullptr);
    // Requests only; the pass runs once the event loop turns.
    EXPECT_EQ(shareButton->text(), "Share");
    EXPECT_TRUE(QTest::qWaitFor([&] { return shareButton->text() == "Share “Draft”"; }));
    QCoreApplication::processEvents();

    EXPECT_EQ(shown.content->shareValidations, 1);
    EXPECT_FALSE(shareButton->isEnabled());
    EXPECT_FALSE(share->isEnabled());
    EXPECT_EQ(context.actions().value(0)->text(), "Share “Draft”");
    EXPECT_FALSE(context.actions().value(0)->isEnabled());
    EXPECT_EQ(commandButton->text(), "Share “Draft”");
    EXPECT_FALSE(commandButton->isEnabled());

    // Clicked in the navigation bar, the command goes where the menu would send it.
    shown.content->shareEnabled = true;
    shown.commands()->validate();
    QTest::mouseClick(commandButton, Qt::LeftButton);
    EXPECT_EQ(log, QStringList { "A share:" });
    log.clear();

    item->setEnabled(false);
    EXPECT_FALSE(barButton->isEnabled());
    EXPECT_FALSE(itemButton->isEnabled());
    QTest::mouseClick(barButton, Qt::LeftButton);
    EXPECT_TRUE(log.isEmpty());
    item->setEnabled(true);
    item->setTitle(QStringLiteral("Send Draft"));
    EXPECT_TRUE(barButton->isEnabled());
    EXPECT_TRUE(itemButton->isEnabled());
    EXPECT_EQ(barButton->toolTip(), "Send Draft");
    EXPECT_EQ(itemButton->toolTip(), "Send Draft");
    QTest::mouseClick(itemButton, Qt::LeftButton);
    EXPECT_EQ(log, QStringList { "A share:" });
}

// Opening a menu validates its commands at once, without waiting for the event loop.
TEST_F(WindowCommandsTest, AMenuOpeningValidatesTheWindowsCommandsFirst)
{
    TestWindow& shown = open("A");
    QMenu* edit = editMenu(shown);
    ASSERT_NE(edit, nullptr);
    shown.content->shareTitle = QStringLiteral("Share Nothing");
    shown.content->shareEnabled = false;

    edit->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    CommandAction* share = shown.commands()->actionForCommand(shareCommand);
    EXPECT_EQ(share->text(), "Share Nothing");
    EXPECT_FALSE(share->isEnabled());
    edit->hide();
}

struct ShortcutCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // What the key does in the window that has it and in the other.
    QStringList inA;
    QStringList inB;
};

void PrintTo(const ShortcutCase& row, std::ostream* out)
{
    *out << row.name;
}

class WindowShortcutTest : public WindowCommandsTest,
                           public ::testing::WithParamInterface<ShortcutCase> { };

// A shortcut acts in the active window only; a key command acts only where a responder of the
// window's chain offers it.
TEST_P(WindowShortcutTest, ActsInTheWindowThatHasTheKeyOnly)
{
    const ShortcutCase& row = GetParam();
    TestWindow& first = open("A");
    TestWindow& second = open("B");
    second.content->offersKeyCommands = false;
    first.content->tableView->widget()->setFocus();
    second.content->tableView->widget()->setFocus();

    activate(second);
    QTest::keyClick(QApplication::focusWidget(), row.key, row.modifiers);
    EXPECT_EQ(log, row.inB);
    log.clear();

    activate(first);
    QTest::keyClick(QApplication::focusWidget(), row.key, row.modifiers);
    EXPECT_EQ(log, row.inA);
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowShortcutTest,
    ::testing::Values(ShortcutCase { "MenuCommand", Qt::Key_S,
                          Qt::ControlModifier | Qt::ShiftModifier, { "A share:" }, { "B share:" } },
        ShortcutCase { "KeyCommand", Qt::Key_E, Qt::ControlModifier, { "A addEntry:" }, {} },
        ShortcutCase { "Backspace", Qt::Key_Backspace, Qt::NoModifier, { "A removeEntry:" }, {} }),
    [](const auto& info) { return std::string(info.param.name); });

enum class Focus { Text, List, LineEdit, Nothing };

struct KeyCase {
    const char* name;
    Focus focus;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    NSString textAfter;
    QStringList commands;
};

void PrintTo(const KeyCase& row, std::ostream* out)
{
    *out << row.name;
}

class KeyCommandTest : public WindowCommandsTest, public ::testing::WithParamInterface<KeyCase> { };

// A key that edits text goes to the focused editable text; everywhere else, and for keys that
// do not edit, the key commands of the chain have it.
TEST_P(KeyCommandTest, TextInputWinsOverKeyCommandsForKeysThatEdit)
{
    const KeyCase& row = GetParam();
    TestWindow& shown = open("A");
    CommandContent& content = *shown.content;
    content.textView->setText(QStringLiteral("abc"));
    content.textView->textEdit()->moveCursor(QTextCursor::End);
    switch (row.focus) {
    case Focus::Text:
        content.textView->becomeFirstResponder();
        break;
    case Focus::List:
        content.tableView->widget()->setFocus();
        break;
    case Focus::LineEdit:
        content.lineEdit->setFocus();
        break;
    case Focus::Nothing:
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        break;
    }
    QWidget* receiver
        = QApplication::focusWidget() ? QApplication::focusWidget() : shown.mainWindow();

    QTest::keyClick(receiver, row.key, row.modifiers);

    EXPECT_EQ(content.textView->text(), row.textAfter);
    EXPECT_EQ(log, row.commands);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyCommandTest,
    ::testing::Values(KeyCase { "BackspaceInText", Focus::Text, Qt::Key_Backspace, {}, "ab", {} },
        KeyCase { "LetterInText", Focus::Text, Qt::Key_E, {}, "abce", {} },
        KeyCase { "SelectAllInText", Focus::Text, Qt::Key_A, Qt::ControlModifier, "abc", {} },
        KeyCase { "CommandLetterInText", Focus::Text, Qt::Key_E, Qt::ControlModifier, "abc",
            { "A addEntry:" } },
        KeyCase {
            "BackspaceInList", Focus::List, Qt::Key_Backspace, {}, "abc", { "A removeEntry:" } },
        KeyCase { "CommandLetterInList", Focus::List, Qt::Key_E, Qt::ControlModifier, "abc",
            { "A addEntry:" } },
        // Qt's text view leaves this key to shortcuts unless the window keeps it for the text.
        KeyCase {
            "CommandBackspaceInText", Focus::Text, Qt::Key_Backspace, Qt::ControlModifier, "", {} },
        KeyCase { "CommandBackspaceInList", Focus::List, Qt::Key_Backspace, Qt::ControlModifier,
            "abc", { "A clearEntry:" } },
        KeyCase { "BackspaceInLineEdit", Focus::LineEdit, Qt::Key_Backspace, {}, "abc", {} },
        KeyCase { "BackspaceOnNothing", Focus::Nothing, Qt::Key_Backspace, {}, "abc",
            { "A removeEntry:" } }),
    [](const auto& info) { return std::string(info.param.name); });

// Counts the window's first-responder announcements.
class Announcements : public NSObject {
public:
    Announcements()
    {
        registerSelector("changed:", [this](const NSObjectPtr&) { ++count; });
    }

    int count = 0;
};

struct FocusCase {
    const char* name;
    Focus focus;
    // Which responder the window names: the text, the list or the content controller.
    Focus firstResponder;
};

void PrintTo(const FocusCase& row, std::ostream* out)
{
    *out << row.name;
}

class FirstResponderTest : public WindowCommandsTest,
                           public ::testing::WithParamInterface<FocusCase> { };

// The first responder is the nearest responder of the focused widget that can become it;
// focus on nothing that can falls back to the controller that became first responder.
TEST_P(FirstResponderTest, FollowsTheKeyboardFocus)
{
    const FocusCase& row = GetParam();
    TestWindow& shown = open("A");
    CommandContent& content = *shown.content;
    // Start somewhere else than where the row goes.
    if (row.focus == Focus::Text)
        content.tableView->widget()->setFocus();
    else
        content.textView->textEdit()->setFocus();
    auto announcements = std::make_shared<Announcements>();
    NSNotificationCenter::defaultCenter().addObserver(announcements.get(),
        "changed:", UIWindow::firstResponderDidChangeNotification(), shown.window.get());

    switch (row.focus) {
    case Focus::Text:
        QTest::mouseClick(content.textView->textEdit()->viewport(), Qt::LeftButton);
        break;
    case Focus::List:
        QTest::mouseClick(content.tableView->widget(), Qt::LeftButton);
        break;
    case Focus::LineEdit:
        QTest::mouseClick(content.lineEdit, Qt::LeftButton);
        break;
    case Focus::Nothing:
        QApplication::focusWidget()->clearFocus();
        break;
    }

    UIResponder* expected = row.firstResponder == Focus::Text ? content.textView.get()
        : row.firstResponder == Focus::List                   ? content.tableView.get()
                                                              : static_cast<UIResponder*>(&content);
    EXPECT_EQ(shown.window->firstResponder(), expected);
    EXPECT_TRUE(expected->isFirstResponder());
    EXPECT_EQ(announcements->count, 1);
    NSNotificationCenter::defaultCenter().removeObserver(announcements.get());
}

INSTANTIATE_TEST_SUITE_P(Focus, FirstResponderTest,
    ::testing::Values(FocusCase { "Text", Focus::Text, Focus::Text },
        FocusCase { "List", Focus::List, Focus::List },
        FocusCase { "LineEditFallsBack", Focus::LineEdit, Focus::Nothing },
        FocusCase { "NothingFallsBack", Focus::Nothing, Focus::Nothing }),
    [](const auto& info) { return std::string(info.param.name); });

// Becoming first responder without a widget still works while the focus stays in a text.
TEST_F(WindowCommandsTest, AControllerCanBecomeFirstResponderWithoutAWidget)
{
    TestWindow& shown = open("A");
    ASSERT_TRUE(shown.content->textView->becomeFirstResponder());
    ASSERT_EQ(shown.window->firstResponder(), shown.content->textView.get());

    EXPECT_TRUE(shown.content->becomeFirstResponder());
    EXPECT_EQ(shown.window->firstResponder(), shown.content.get());
    EXPECT_FALSE(shown.content->textView->isEditing());
}

} // namespace
