#include "UILabel.h"

#include "UIColor.h"

#include <QLabel>

UILabel::UILabel()
    : UIView(new QLabel)
{
}

QLabel* UILabel::label() const
{
    return static_cast<QLabel*>(widget());
}

NSString UILabel::text() const
{
    return label()->text();
}

void UILabel::setText(const NSString& text)
{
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
    return label()->palette().color(QPalette::WindowText);
}

void UILabel::colorsDidChange()
{
    UIView::colorsDidChange();
    applyTextColor();
}

void UILabel::applyTextColor()
{
    const UIColorPtr& color = m_highlighted && m_highlightedTextColor ? m_highlightedTextColor : m_textColor;
    QPalette palette = label()->palette();
    const QColor resolved = color ? color->resolvedColor(QPalette()) : QPalette().color(QPalette::WindowText);
    if (palette.color(QPalette::WindowText) == resolved)
        return;
    palette.setColor(QPalette::WindowText, resolved);
    label()->setPalette(palette);
}
