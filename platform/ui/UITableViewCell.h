#pragma once

#include "UIView.h"

// A row of a table: a content view for the row's subviews, an optional accessory view at the
// trailing edge, and the selected and highlighted states. A selected or highlighted row is
// drawn in the desktop's selection colour, and its labels switch to their highlighted colour.
class UITableViewCell : public UIView {
public:
    enum class Style { Default = 0 };
    enum class SelectionStyle { None = 0, Default = 1 };

    explicit UITableViewCell(NSString reuseIdentifier = {});
    ~UITableViewCell() override;

    const NSString& reuseIdentifier() const { return m_reuseIdentifier; }
    UIView* contentView() const { return m_contentView.get(); }
    const UIViewPtr& accessoryView() const { return m_accessoryView; }
    void setAccessoryView(UIViewPtr view);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    // None keeps the row's look when it is selected or pressed (form rows, for instance).
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style);
    // Whether the row now draws its selection look.
    bool showsSelection() const;

    // Once, after the prototype's subviews and outlets are in place.
    virtual void awakeFromNib() { }
    virtual void prepareForReuse() { }

protected:
    // Labels and image views inside follow the cell's selected or pressed look.
    virtual void highlightStateDidChange();

private:
    class Widget;

    NSString m_reuseIdentifier;
    UIViewPtr m_contentView;
    UIViewPtr m_accessoryView;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    bool m_selected = false;
    bool m_highlighted = false;
};
