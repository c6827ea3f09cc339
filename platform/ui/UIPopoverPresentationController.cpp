/*
 * Keeps a popover's anchor, either a view or a bar item, through weak references, and works out
 * its place on the screen afresh at each call.
 */
#include "UIPopoverPresentationController.h"

#include "BarButtonItemWidget.h"
#include "UIView.h"

#include <QToolButton>

void UIPopoverPresentationController::setSourceView(const UIViewPtr& view)
{
    m_sourceView = view;
    m_barButtonItem.reset();
}

void UIPopoverPresentationController::setBarButtonItem(const std::shared_ptr<UIBarButtonItem>& item)
{
    m_barButtonItem = item;
    m_sourceView.reset();
    m_sourceRect.reset();
}

std::optional<QRect> UIPopoverPresentationController::anchorRect(QWidget* presenterWindow) const
{
    const QWidget* anchor = nullptr;
    QRect local;
    if (UIViewPtr view = sourceView()) {
        anchor = view->widget();
        if (anchor)
            local = m_sourceRect ? m_sourceRect->toRect() : anchor->rect();
    } else if (auto item = barButtonItem(); item && presenterWindow) {
        anchor = barButtonItemWidget(*item, presenterWindow);
        if (anchor)
            local = anchor->rect();
    }
    if (!anchor || !anchor->isVisible())
        return std::nullopt;
    // Only the corner needs mapping: a 30 by 20 rectangle at (10, 5) in a widget whose corner is
    // at (100, 200) becomes 30 by 20 at (110, 205).
    return QRect(anchor->mapToGlobal(local.topLeft()), local.size());
}
