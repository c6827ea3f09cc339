#pragma once

#include "UIView.h"

class QLabel;

// A line of text. While its row is highlighted or selected it shows its highlighted colour.
class UILabel : public UIView {
public:
    UILabel();

    QLabel* label() const;
    NSString text() const;
    void setText(const NSString& text);
    UIColorPtr textColor() const { return m_textColor; }
    void setTextColor(UIColorPtr color);
    UIColorPtr highlightedTextColor() const { return m_highlightedTextColor; }
    void setHighlightedTextColor(UIColorPtr color);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    // The colour the label draws with now.
    QColor currentTextColor() const;

protected:
    void colorsDidChange() override;

private:
    void applyTextColor();

    UIColorPtr m_textColor;
    UIColorPtr m_highlightedTextColor;
    bool m_highlighted = false;
};
