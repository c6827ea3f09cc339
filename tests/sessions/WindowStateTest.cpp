#include "app/AppTestSupport.h"
#include "support/Eventually.h"

#include "ui/SceneSessionStore.h"
#include "ui/UISceneSession.h"
#include "ui/UISplitViewController.h"

#include <QFile>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>

#include <functional>
#include <optional>
#include <sstream>

// Rectangles read as "x,y w×h" in failures.
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << "×" << rect.height();
}

namespace {

std::string text(const QRect& rect)
{
    std::ostringstream out;
    PrintTo(rect, &out);
    return out.str();
}

// Calls back when its widget is about to paint.
class PaintWatch : public QObject {
public:
    PaintWatch(QWidget* widget, std::function<void()> onPaint)
        : m_onPaint(std::move(onPaint))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_onPaint();
        return false;
    }

private:
    std::function<void()> m_onPaint;
};

// Windows of the application closed and opened again, as a quit and the next launch do; the
// settings file is the test program's own.
class WindowStateTest : public AppWindowTest {
protected:
    std::shared_ptr<UIWindowScene> openShownWindow()
    {
        auto scene = openWindow();
        if (scene) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(mainWindowOf(*scene)));
        }
        return scene;
    }

    // What quitting does to every window.
    void quit() { application->releaseScenes(); }

    static QSplitter* splitterOf(const UIWindowScene& scene)
    {
        return splitOf(scene)->view()->widget()->findChild<QSplitter*>(QStringLiteral("splitView"));
    }

    static int sidebarWidth(const UIWindowScene& scene)
    {
        return splitterOf(scene)->widget(0)->width();
    }

    // Drags the divider sideways with the mouse, as a person does.
    static void dragDivider(const UIWindowScene& scene, int distance)
    {
        QSplitterHandle* handle = splitterOf(scene)->handle(1);
        const QPoint start = handle->rect().center();
        const QPoint end = start + QPoint(distance, 0);
        QMouseEvent press(QEvent::MouseButtonPress, start, handle->mapToGlobal(start),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &press);
        QMouseEvent move(QEvent::MouseMove, end, handle->mapToGlobal(end), Qt::NoButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, end, handle->mapToGlobal(end),
            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(handle, &release);
    }

    // Moves and resizes the window as the desktop does for a person dragging it.
    static void place(QMainWindow* window, const QRect& geometry)
    {
        window->move(geometry.topLeft());
        window->resize(geometry.size());
    }

    static QString settingsText()
    {
        QFile file(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/kestrelpad/sessions.ini"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(WindowStateTest, aWindowOpensAgainWhereItWasWithItsSidebarWidth)
{
    QRect geometry;
    int width = 0;
    NSString identifier;
    {
        auto scene = openShownWindow();
        ASSERT_TRUE(scene);
        QMainWindow* window = mainWindowOf(*scene);
        identifier = scene->session()->persistentIdentifier();
        place(window, QRect(140, 90, 1000, 800));
        ASSERT_EVENTUALLY(window->size() == QSize(1000, 800) && window->pos() == QPoint(140, 90));
        dragDivider(*scene, 70);
        ASSERT_EVENTUALLY(sidebarWidth(*scene) == 350);
        geometry = window->geometry();
        width = sidebarWidth(*scene);
        window->close();
    }
    ASSERT_TRUE(application->connectedScenes().empty());
    // The session reached the file at the close, not only the memory.
    EXPECT_TRUE(settingsText().contains(identifier)) << settingsText().toStdString();

    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->session()->persistentIdentifier(), identifier);
    QMainWindow* window = mainWindowOf(*scene);
    ASSERT_EVENTUALLY_EQ(window->geometry(), geometry);
    ASSERT_EVENTUALLY_EQ(sidebarWidth(*scene), width);
    EXPECT_EQ(splitOf(*scene)->preferredPrimaryColumnWidth(), double(width));
}

// At the next launch each window takes the place of the window opened in the same turn.
TEST_F(WindowStateTest, eachWindowOfALaunchTakesTheStateOfTheWindowOpenedInItsTurn)
{
    const QRect places[] = { QRect(60, 50, 900, 780), QRect(700, 160, 1100, 820) };
    const int distances[] = { 40, -60 };
    QRect geometries[2];
    int widths[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto scene = openShownWindow();
        ASSERT_TRUE(scene);
        place(mainWindowOf(*scene), places[i]);
        ASSERT_EVENTUALLY(mainWindowOf(*scene)->geometry().size() == places[i].size());
        dragDivider(*scene, distances[i]);
        geometries[i] = mainWindowOf(*scene)->geometry();
        widths[i] = sidebarWidth(*scene);
    }
    ASSERT_NE(widths[0], widths[1]);
    quit();

    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto scene = openShownWindow();
        ASSERT_TRUE(scene);
        ASSERT_EVENTUALLY_EQ(mainWindowOf(*scene)->geometry(), geometries[i]);
        ASSERT_EVENTUALLY_EQ(sidebarWidth(*scene), widths[i]);
    }
    // A window beyond those of the last launch opens at the usual size.
    auto third = openShownWindow();
    ASSERT_TRUE(third);
    EXPECT_EQ(mainWindowOf(*third)->size(),
        UIWindowScene::defaultWindowSize.expandedTo(
            QSize(SceneDelegate::minimumWindowWidth, SceneDelegate::minimumWindowHeight)));
    EXPECT_EQ(SceneSessionStore::standardStore().identifiers().size(), 2);
}

// The first window's session reaches the file after the window has painted, not while it shows,
// also when the window changed size while showing (as a window fitted to a small screen does).
TEST_F(WindowStateTest, aNewWindowWritesItsSessionAfterItsFirstPaint)
{
    auto scene = openWindow();
    ASSERT_TRUE(scene);
    const NSString identifier = scene->session()->persistentIdentifier();
    QMainWindow* window = mainWindowOf(*scene);
    window->resize(window->size() - QSize(40, 30));
    std::optional<QString> atFirstPaint;
    PaintWatch watch(window, [&] {
        if (!atFirstPaint)
            atFirstPaint = settingsText();
    });
    ASSERT_EVENTUALLY(atFirstPaint.has_value());
    EXPECT_FALSE(atFirstPaint->contains(identifier)) << atFirstPaint->toStdString();
    ASSERT_EVENTUALLY(settingsText().contains(identifier));
    EXPECT_EQ(SceneSessionStore::standardStore().windowGeometry(identifier), window->saveGeometry());
}

// Saved on a screen that is no longer there: the window comes back onto the screen it has.
TEST_F(WindowStateTest, aWindowSavedOffEveryScreenOpensOnTheScreen)
{
    QWidget elsewhere;
    elsewhere.setGeometry(4200, 3100, 900, 800);
    const NSString identifier = SceneSessionStore::standardStore().identifierForNewSession({});
    SceneSessionStore::standardStore().setWindowGeometry(identifier, elsewhere.saveGeometry());

    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->session()->persistentIdentifier(), identifier);
    QMainWindow* window = mainWindowOf(*scene);
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->geometry()))
        << "window at " << text(window->geometry()) << ", screen " << text(screen);
    EXPECT_EQ(window->size(), QSize(900, 800));
}

} // namespace
