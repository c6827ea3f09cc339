/*
 * Draws a table row and spreads its selected or pressed look to what lies inside it. The state
 * setters and a new accessory end in highlightStateDidChange, which hands the result of
 * showsSelection to nested labels and image views and asks for a repaint. The widget's paintEvent
 * then asks showsSelection again, so the plate and the labels follow one rule.
 */
#include "UITableViewCell.h"

#include "UIColor.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "ViewWidget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace {
// Sidebar rows draw their background and selection as a rounded plate inset from the edges.
constexpr qreal plateInset = 6;
constexpr qreal plateRadius = 6;
} // namespace

class UITableViewCell::Widget : public ViewWidget {
public:
    // The cell is still being constructed here, since the widget is made for its base class, so
    // the pointer may only be stored, not used.
    explicit Widget(UITableViewCell* cell)
        : m_cell(cell)
    { }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath plate;
        // A row 300 wide and 44 high gets a plate 288 wide and 42 high, starting at x 6 and y 1.
        plate.addRoundedRect(
            QRectF(rect()).adjusted(plateInset, 1, -plateInset, -1), plateRadius, plateRadius);
        // The selection replaces the row's own background rather than being painted over it.
        if (m_cell->showsSelection()) {
            painter.fillPath(plate, palette().color(QPalette::Highlight));
            return;
        }
        if (auto color = m_cell->backgroundColor())
            painter.fillPath(plate, color->resolvedColor(palette()));
    }

private:
    UITableViewCell* m_cell;
};

UITableViewCell::UITableViewCell(NSString reuseIdentifier)
    : UIView(new Widget(this))
    , m_reuseIdentifier(std::move(reuseIdentifier))
    , m_contentView(std::make_shared<UIView>())
{
    widget()->setObjectName(QStringLiteral("tableViewCell"));
    auto* layout = new QHBoxLayout(widget());
    // Content starts at the plate's left edge and stops 8 short of its right edge, 14 from the
    // row's.
    layout->setContentsMargins(int(plateInset), 0, int(plateInset) + 8, 0);
    layout->setSpacing(6);
    addSubview(m_contentView);
    m_contentView->widget()->setObjectName(QStringLiteral("contentView"));
    layout->addWidget(m_contentView->widget(), 1);
}

UITableViewCell::~UITableViewCell() = default;

void UITableViewCell::setAccessoryView(UIViewPtr view)
{
    if (m_accessoryView)
        m_accessoryView->removeFromSuperview();
    m_accessoryView = std::move(view);
    if (!m_accessoryView)
        return;
    addSubview(m_accessoryView);
    // The cast relies on the QHBoxLayout installed by the constructor. Stretch 0 against the
    // content view's 1 leaves the spare width to the content.
    static_cast<QHBoxLayout*>(widget()->layout())
        ->addWidget(m_accessoryView->widget(), 0, Qt::AlignVCenter);
    // A new accessory of a selected row takes the selected look at once.
    highlightStateDidChange();
}

void UITableViewCell::setSelected(bool selected, bool)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    highlightStateDidChange();
}

void UITableViewCell::setHighlighted(bool highlighted, bool)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    highlightStateDidChange();
}

void UITableViewCell::setSelectionStyle(SelectionStyle style)
{
    if (m_selectionStyle == style)
        return;
    m_selectionStyle = style;
    highlightStateDidChange();
}

bool UITableViewCell::showsSelection() const
{
    return m_selectionStyle != SelectionStyle::None && (m_selected || m_highlighted);
}

void UITableViewCell::highlightStateDidChange()
{
    const bool on = showsSelection();
    // Walks the whole subview tree with a stack, so labels at any depth are reached, those in the
    // accessory view too.
    std::vector<UIView*> pending { this };
    while (!pending.empty()) {
        UIView* view = pending.back();
        pending.pop_back();
        if (auto* label = dynamic_cast<UILabel*>(view))
            label->setHighlighted(on);
        else if (auto* imageView = dynamic_cast<UIImageView*>(view))
            imageView->setHighlighted(on);
        for (const auto& subview : view->subviews())
            pending.push_back(subview.get());
    }
    setNeedsDisplay();
}
