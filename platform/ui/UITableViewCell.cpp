#include "UITableViewCell.h"

#include "UILabel.h"

#include <QHBoxLayout>

UITableViewCell::UITableViewCell(NSString reuseIdentifier)
    : m_reuseIdentifier(std::move(reuseIdentifier))
    , m_contentView(std::make_shared<UIView>())
{
    widget()->setObjectName(QStringLiteral("tableViewCell"));
    auto* layout = new QHBoxLayout(widget());
    layout->setContentsMargins(0, 0, 8, 0);
    layout->setSpacing(4);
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
    static_cast<QHBoxLayout*>(widget()->layout())->addWidget(m_accessoryView->widget(), 0, Qt::AlignVCenter);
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

void UITableViewCell::highlightStateDidChange()
{
    const bool on = m_selected || m_highlighted;
    std::vector<UIView*> pending { this };
    while (!pending.empty()) {
        UIView* view = pending.back();
        pending.pop_back();
        if (auto* label = dynamic_cast<UILabel*>(view))
            label->setHighlighted(on);
        for (const auto& subview : view->subviews())
            pending.push_back(subview.get());
    }
    setNeedsDisplay();
}
