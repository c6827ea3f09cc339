/*
 * Derives light or dark style and pixel scale from a widget; null gives Unspecified at scale 1.
 */
#include "UITraitCollection.h"

#include "UIColor.h"

#include <QWidget>

UITraitCollection UITraitCollection::ofWidget(const QWidget* widget)
{
    if (!widget)
        return {};
    return { UIColor::isDark(widget->palette()) ? UIUserInterfaceStyle::Dark
                                                : UIUserInterfaceStyle::Light,
        widget->devicePixelRatioF() };
}
