#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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
    const QRect room = screen->availableGeometry();
    const QSize size = window->frameGeometry().size().boundedTo(room.size());
    const int x = std::clamp(point.x(), room.left(), room.left() + room.width() - size.width());
    const int y = std::clamp(point.y(), room.top(), room.top() + room.height() - size.height());
    window->move(x, y);
}
