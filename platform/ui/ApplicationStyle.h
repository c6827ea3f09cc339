#pragma once

#include <QProxyStyle>

// The application's style: the one Qt chose for the desktop (or was asked for), with what that
// style makes slow in the first window done otherwise, looking the same.
// - The extension buttons' icons of menu bars and toolbars are our drawings: Qt finds the
//   format of an image file by loading every image format plugin, and both ask for the icon as
//   they are made.
// - Fusion draws a window toolbar's lower edge as pen lines of translucent colours, which the
//   raster engine blends pixel by pixel on a pool of threads it starts for them; the same
//   lines are filled as one-pixel rectangles here.
class ApplicationStyle : public QProxyStyle {
public:
    // Puts this style over the application's, once; the application must exist.
    static void install();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
        const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;

private:
    using QProxyStyle::QProxyStyle;

    bool drawWindowToolBar(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
};
