#include "app/AppTestSupport.h"

#include "ui/UITextView.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace {

// The window's menu command of that title, as the menu bar offers it.
QAction* menuCommand(QMainWindow* window, const QString& title)
{
    for (QAction* menu : window->menuBar()->actions()) {
        if (!menu->menu())
            continue;
        for (QAction* action : menu->menu()->actions()) {
            if (action->text() == title)
                return action;
        }
    }
    return nullptr;
}

class AutoScrollTeardownTest : public AppWindowTest {
protected:
    static void moveWithTheButtonDown(QWidget* widget, const QPoint& point)
    {
        // The auto-scroll timer reads the pointer where the desktop has it.
        QCursor::setPos(widget->mapToGlobal(point));
        QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    // Presses in the editor's text and drags out below it, so the text edit scrolls by itself
    // for as long as the button stays down.
    static QPlainTextEdit* startSelectionDragOutOfTheText(const UIWindowScene& scene)
    {
        QPlainTextEdit* edit = editorOf(scene)->textView->textEdit();
        QWidget* viewport = edit->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(20, 10));
        for (const QPoint point :
            { QPoint(40, viewport->height() / 2), QPoint(40, viewport->height() + 60) }) {
            // The auto-scroll timer reads the pointer where the desktop has it.
            QCursor::setPos(viewport->mapToGlobal(point));
            QMouseEvent move(QEvent::MouseMove, point, viewport->mapToGlobal(point), Qt::NoButton,
                Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &move);
        }
        return edit;
    }
};

// A window hidden during the drag never sees the button's release; its text stops scrolling
// all the same, and does not start again once the window is back.
TEST_F(AutoScrollTeardownTest, aHiddenWindowsTextStopsScrollingByItself)
{
    QString text;
    for (int line = 0; line < 200; ++line)
        text += QStringLiteral("line %1\n").arg(line);
    DataService::shared().entries = { entryWithText(text) };
    auto scene = openWindow();
    ASSERT_TRUE(scene);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindowOf(*scene)));
    QPlainTextEdit* edit = startSelectionDragOutOfTheText(*scene);
    QScrollBar* bar = edit->verticalScrollBar();
    const int scrolledFrom = bar->value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->value() > scrolledFrom; }));

    mainWindowOf(*scene)->hide();
    const int hiddenAt = bar->value();
    QTest::qWait(400);
    EXPECT_EQ(bar->value(), hiddenAt);
    mainWindowOf(*scene)->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindowOf(*scene)));
    QTest::qWait(400);
    EXPECT_EQ(bar->value(), hiddenAt);
}

// A drag that leaves the text keeps the text edit's auto-scroll timer running; closing the
// window, quitting and opening a new one while it runs must not reach a freed widget.
TEST_F(AutoScrollTeardownTest, closingAndQuittingDuringASelectionDragIsSafe)
{
    QString text;
    for (int line = 0; line < 200; ++line)
        text += QStringLiteral("line %1\n").arg(line);
    DataService::shared().entries = { entryWithText(text) };
    auto first = openWindow();
    auto second = openWindow();
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindowOf(*second)));

    QPointer<QPlainTextEdit> edit = startSelectionDragOutOfTheText(*second);
    const int scrolledFrom = edit->verticalScrollBar()->value();
    EXPECT_TRUE(QTest::qWaitFor([&] { return edit->verticalScrollBar()->value() > scrolledFrom; }))
        << "the drag out of the text should scroll it";

    QAction* close = menuCommand(mainWindowOf(*second), QStringLiteral("Close Window"));
    ASSERT_TRUE(close);
    close->trigger();
    QTest::qWait(250);
    QAction* quit = menuCommand(mainWindowOf(*first), QStringLiteral("Quit"));
    ASSERT_TRUE(quit);
    quit->trigger();
    QTest::qWait(250);
    application->requestSceneSessionActivation(nullptr, nullptr, nullptr, nullptr);
    QTest::qWait(250);
    QTest::mouseRelease(QApplication::topLevelWidgets().value(0), Qt::LeftButton);

    EXPECT_EQ(application->connectedScenes().size(), 1u);
    EXPECT_EQ(DataService::shared().entries.size(), 1u);
    EXPECT_EQ(DataService::shared().entries[0].log, text);
}

} // namespace
