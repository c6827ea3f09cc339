#pragma once

#include "Forward.h"

#include <functional>

// The drawing properties of a view that its widget paints: border colour and width.
class CALayer {
public:
    UIColorPtr borderColor() const { return m_borderColor; }
    void setBorderColor(UIColorPtr color);
    // In points; the widget draws it at device-pixel precision.
    double borderWidth() const { return m_borderWidth; }
    void setBorderWidth(double width);

    std::function<void()> onChange;

private:
    UIColorPtr m_borderColor;
    double m_borderWidth = 0;
};
