#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// How much of the top edge must show for the window to be dragged by its title bar.
constexpr int reachableWidth = 48;
constexpr int titleBarHeight = 24;

bool isReachable(const QRect& frame, const QRect& area)
{
    const QRect titleBar(frame.left(), frame.top(), frame.width(), titleBarHeight);
    const QRect shown = titleBar.intersected(area);
    return shown.width() >= std::min(reachableWidth, frame.width()) && shown.height() > 0;
}

// The squared distance between two rectangles' centres.
qint64 distance(const QRect& a, const QRect& b)
{
    const QPoint d = a.center() - b.center();
    return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
}

// The frame shrunk to fit the area and moved the least that puts it inside.
QRect movedInto(const QRect& frame, const QRect& area)
{
    QRect placed(frame.topLeft(), frame.size().boundedTo(area.size()));
    placed.moveLeft(std::clamp(placed.left(), area.left(), area.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), area.top(), area.bottom() - placed.height() + 1));
    return placed;
}

} // namespace

void placeWindowAt(QWidget* window, const QPoint& point)
{
    if (!window)
        return;
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window->move(point);
        return;
    }
    const QRect frame(point, window->frameGeometry().size());
    window->move(movedInto(frame, screen->availableGeometry()).topLeft());
}

QRect frameOnScreens(const QRect& frame, const QList<QRect>& availableAreas)
{
    if (availableAreas.isEmpty() || !frame.isValid())
        return frame;
    for (const QRect& area : availableAreas) {
        if (isReachable(frame, area))
            return frame;
    }
    const QRect nearest = *std::min_element(availableAreas.begin(), availableAreas.end(),
        [&](const QRect& a, const QRect& b) { return distance(frame, a) < distance(frame, b); });
    return movedInto(frame, nearest);
}
