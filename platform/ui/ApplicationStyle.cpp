#include "ApplicationStyle.h"

#include "SystemSymbols.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMainWindow>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

namespace {

Qt::LayoutDirection directionOf(const QStyleOption* option, const QWidget* widget)
{
    if (option)
        return option->direction;
    return widget ? widget->layoutDirection() : QGuiApplication::layoutDirection();
}

// Fusion's shades for the edges of bars: white and black, translucent.
constexpr QColor fusionLightShade(255, 255, 255, 90);
constexpr QColor fusionDarkShade(0, 0, 0, 60);

} // namespace

void ApplicationStyle::install()
{
    if (dynamic_cast<ApplicationStyle*>(QApplication::style()))
        return;
    // The proxy takes the present style as its base, and with it its ownership.
    QApplication::setStyle(new ApplicationStyle(QApplication::style()));
}

QIcon ApplicationStyle::standardIcon(
    StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    switch (icon) {
    case SP_ToolBarHorizontalExtensionButton:
        return SystemSymbols::drawnIcon(directionOf(option, widget) == Qt::RightToLeft
                ? QStringLiteral("chevron.left.2")
                : QStringLiteral("chevron.right.2"));
    case SP_ToolBarVerticalExtensionButton:
        return SystemSymbols::drawnIcon(QStringLiteral("chevron.down.2"));
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

void ApplicationStyle::drawControl(
    ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    if (element == CE_ToolBar && drawWindowToolBar(option, painter, widget))
        return;
    QProxyStyle::drawControl(element, option, painter, widget);
}

// Fusion's look of the last (or only) horizontal toolbar at the top of a window: a gradient from
// a lighter window colour down to the window colour, a light line along the upper edge, and
// along the lower edge a light line with a dark one above it. Other toolbars and styles draw as
// their style does.
bool ApplicationStyle::drawWindowToolBar(
    const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const auto* toolBar = qstyleoption_cast<const QStyleOptionToolBar*>(option);
    if (!toolBar || !widget || !qobject_cast<const QMainWindow*>(widget->parentWidget())
        || baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0
        || toolBar->toolBarArea != Qt::TopToolBarArea || !(toolBar->state & State_Horizontal)
        || (toolBar->positionOfLine != QStyleOptionToolBar::End
            && toolBar->positionOfLine != QStyleOptionToolBar::OnlyOne))
        return false;
    const QRect& rect = toolBar->rect;
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, toolBar->palette.window().color().lighter(104));
    gradient.setColorAt(1, toolBar->palette.window().color());
    painter->fillRect(rect, gradient);
    painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), fusionLightShade);
    painter->fillRect(QRect(rect.left(), rect.bottom() - 1, rect.width(), 1), fusionDarkShade);
    painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), fusionLightShade);
    return true;
}
