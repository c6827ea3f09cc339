#include "UILabel.h"

#include "UIColor.h"

#include <QLabel>

UILabel::UILabel()
    : UIView(new QLabel)
{
    // The text colour lives in WindowText. Without a role of its own a label inside a scroll
    // area's viewport would take the viewport's Base background and so draw with Text.
    label()->setForegroundRole(QPalette::WindowText);
}

QLabel* UILabel::label() const
{
    return widgetAs<QLabel>();
}

NSString UILabel::text() const
{
    return label() ? label()->text() : NSString();
}

void UILabel::setText(const NSString& text)
{
    if (label())
        label()->setText(text);
}

void UILabel::setTextColor(UIColorPtr color)
{
    m_textColor = std::move(color);
    applyTextColor();
}

void UILabel::setHighlightedTextColor(UIColorPtr color)
{
    m_highlightedTextColor = std::move(color);
    applyTextColor();
}

void UILabel::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    applyTextColor();
}

QColor UILabel::currentTextColor() const
{
    return label() ? label()->palette().color(QPalette::WindowText) : QColor();
}

void UILabel::colorsDidChange()
{
    UIView::colorsDidChange();
    applyTextColor();
}

void UILabel::applyTextColor()
{
    // Without a colour of its own the label takes the text colour of the palette it lies in.
    setPaletteColor(QPalette::WindowText,
        m_highlighted && m_highlightedTextColor ? m_highlightedTextColor : m_textColor);
}
