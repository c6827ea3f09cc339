#include "app/FirstPaintReport.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

// The least a Qt Widgets program does to show a window: the yardstick of the first window's
// benchmark. It reports its first paint as the application does.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    FirstPaintReport::installIfAsked();
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Kestrelpad")));
    window.resize(1100, 760);
    window.show();
    return application.exec();
}
