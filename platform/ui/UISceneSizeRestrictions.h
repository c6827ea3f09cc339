#pragma once

#include <QSize>
#include <QSizeF>

#include <cfloat>
#include <functional>

// The smallest and largest size of a window scene's windows, in points. A dimension as large
// as the greatest finite value has no limit.
class UISceneSizeRestrictions {
public:
    QSizeF minimumSize() const { return m_minimumSize; }
    void setMinimumSize(const QSizeF& size);
    QSizeF maximumSize() const { return m_maximumSize; }
    void setMaximumSize(const QSizeF& size);

    // The limits as the desktop's window sizes.
    QSize widgetMinimumSize() const;
    QSize widgetMaximumSize() const;

    // Applies the limits to the scene's windows.
    std::function<void()> onChange;

private:
    QSizeF m_minimumSize { 0, 0 };
    QSizeF m_maximumSize { DBL_MAX, DBL_MAX };
};
