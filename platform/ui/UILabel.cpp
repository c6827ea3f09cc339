#include "UILabel.h"

#include "ColorContrast.h"
#include "UIColor.h"

#include <QLabel>

namespace {

// Text on a selection reads at 4.5 to 1 or better.
constexpr double minimumSelectionContrast = 4.5;

} // namespace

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
    if (!m_highlighted || !m_highlightedTextColor) {
        setPaletteColor(QPalette::WindowText, m_textColor);
        return;
    }
    // Highlighted, it lies on the desktop's selection colour. Where a high-contrast palette has
    // a selection on which the colour asked for does not read (a light one), the palette's own
    // selected-text colour does.
    setPaletteColor(QPalette::WindowText,
        std::make_shared<UIColor>([asked = m_highlightedTextColor](const QPalette& palette) {
            const QColor color = asked->resolvedColor(palette);
            const QColor selection = palette.color(QPalette::Active, QPalette::Highlight);
            if (!ColorContrast::isHighContrast(palette)
                || ColorContrast::ratio(color, selection) >= minimumSelectionContrast)
                return color;
            return palette.color(QPalette::Active, QPalette::HighlightedText);
        }));
}
