/*
 * Stores a border's colour and width and calls onChange, if one is set, after each assignment,
 * even of an equal value.
 */
#include "CALayer.h"

void CALayer::setBorderColor(UIColorPtr color)
{
    m_borderColor = std::move(color);
    if (onChange)
        onChange();
}

void CALayer::setBorderWidth(double width)
{
    m_borderWidth = width;
    if (onChange)
        onChange();
}
