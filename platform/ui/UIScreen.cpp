/*
 * Reports the primary screen's pixel ratio, or 1 when there is no screen.
 */
#include "UIScreen.h"

#include <QGuiApplication>
#include <QScreen>

UIScreen& UIScreen::mainScreen()
{
    static UIScreen screen;
    return screen;
}

double UIScreen::scale() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}
