#include "app/AppTestSupport.h"

#include "ui/UITextView.h"

#include <QCursor>
#include <QDrag>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

// On the desktop platform a drag runs an event loop of its own inside the text edit's mouse
// handling, and anything may happen during it.
class TextDragTeardownTest : public AppWindowTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        AppWindowTest::SetUp();
    }

    static void moveWithTheButtonDown(QWidget* widget, const QPoint& point)
    {
        QCursor::setPos(widget->mapToGlobal(point));
        QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
};

// Dragging selected text runs a loop of its own until the drop; a window closed meanwhile
// goes only once the drag is over, never under the text edit that started it.
TEST_F(TextDragTeardownTest, closingTheWindowWhileItsTextIsDraggedIsSafe)
{
    DataService::shared().entries = { entryWithText(QStringLiteral("drag these words away")) };
    auto scene = openWindow();
    ASSERT_TRUE(scene);
    QMainWindow* window = mainWindowOf(*scene);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QPlainTextEdit* edit = editorOf(*scene)->textView->textEdit();
    QWidget* viewport = edit->viewport();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    const QPoint start = edit->cursorRect(edit->textCursor()).center() - QPoint(10, 0);

    // While the drag runs, the window closes; a moment later the drag is called off.
    bool closedDuringDrag = false;
    QTimer::singleShot(100, window, [&, window] {
        closedDuringDrag = !edit->findChildren<QDrag*>().isEmpty();
        window->close();
        QTimer::singleShot(100, qApp, [] { QDrag::cancel(); });
    });
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    // The first move beyond the drag distance starts the drag, which returns once called off.
    moveWithTheButtonDown(viewport, start + QPoint(0, 40));

    EXPECT_TRUE(closedDuringDrag) << "the text should have been dragging when the window closed";
    EXPECT_TRUE(QTest::qWaitFor([&] { return application->connectedScenes().empty(); }));
    EXPECT_EQ(DataService::shared().entries[0].log, QStringLiteral("drag these words away"));
}

} // namespace
