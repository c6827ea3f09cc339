/*
 * Stores size limits as fractional points, reports each change through onChange and converts the
 * limits to whole widget sizes.
 */
#include "UISceneSizeRestrictions.h"

#include <QWidget>

#include <cmath>

namespace {

int widgetExtent(double points, bool roundUp)
{
    // Written as a negation so that NaN gives 0 too.
    if (!(points > 0))
        return 0;
    // Tested before the cast, as the default maximum does not fit an int.
    if (points >= QWIDGETSIZE_MAX)
        return QWIDGETSIZE_MAX;
    return int(roundUp ? std::ceil(points) : std::floor(points));
}

} // namespace

void UISceneSizeRestrictions::setMinimumSize(const QSizeF& size)
{
    m_minimumSize = size;
    if (onChange)
        onChange();
}

void UISceneSizeRestrictions::setMaximumSize(const QSizeF& size)
{
    m_maximumSize = size;
    if (onChange)
        onChange();
}

QSize UISceneSizeRestrictions::widgetMinimumSize() const
{
    // A minimum of 300.4 becomes 301 and a maximum of 300.4 becomes 300.
    return { widgetExtent(m_minimumSize.width(), true),
        widgetExtent(m_minimumSize.height(), true) };
}

QSize UISceneSizeRestrictions::widgetMaximumSize() const
{
    return { widgetExtent(m_maximumSize.width(), false),
        widgetExtent(m_maximumSize.height(), false) };
}
