/*
 * Opens a window on a screen lower than the window's usual minimum height and checks that it still
 * fits. The frame and the minimum size are held against the screen's available area, then the
 * share button and the gallery against the window's own rectangle.
 */
#include "app/AppTestSupport.h"

#include "ui/UICollectionView.h"
#include "ui/UINavigationController.h"

#include <QScreen>
#include <QWindow>

namespace {

// Run on screens smaller than a window's usual size: 640 × 480 points, and 1600 × 1200 pixels
// at scale factor 2 (800 × 600 points).
class ScreenFitTest : public AppWindowTest {
protected:
    // mapTo needs the window to be an ancestor of the widget.
    static QRect areaInWindow(const QWidget* widget, const QMainWindow* window)
    {
        return QRect(widget->mapTo(window, QPoint()), widget->size());
    }
};

TEST_F(ScreenFitTest, theFirstWindowFitsTheScreenWithEverythingInReach)
{
    DataService::shared().entries = { entryWithText("on a small screen") };
    auto scene = openWindow();
    ASSERT_TRUE(scene);
    QMainWindow* window = mainWindowOf(*scene);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    const QRect available = window->screen()->availableGeometry();
    // On a larger screen the checks below could pass without proving anything, so the test fails
    // here instead.
    ASSERT_LT(available.height(), SceneDelegate::minimumWindowHeight)
        << "this test needs a screen smaller than the window's minimum";

    EXPECT_LE(window->frameGeometry().width(), available.width());
    EXPECT_LE(window->frameGeometry().height(), available.height());
    // A minimum larger than the screen would keep the window from being made to fit.
    EXPECT_LE(window->minimumWidth(), available.width());
    EXPECT_LE(window->minimumHeight(), available.height());

    auto editor = editorOf(*scene);
    ASSERT_TRUE(editor);
    QWidget* share = editor->navigationController()->navigationBar()->findChild<QWidget*>(
        QStringLiteral("rightBarButtonItem"));
    ASSERT_TRUE(share);
    QWidget* gallery = editor->collectionView->widget();
    for (QWidget* widget : { share, gallery }) {
        EXPECT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
        // isVisible() is also true for a widget that lies beyond the window's edge, so its
        // position is checked separately.
        EXPECT_TRUE(window->rect().contains(areaInWindow(widget, window)))
            << widget->objectName().toStdString() << " lies outside the window";
    }
}

} // namespace
