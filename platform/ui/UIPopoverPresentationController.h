#pragma once

#include "Forward.h"
#include "UIPresentationController.h"

#include <QRect>
#include <QRectF>

#include <memory>
#include <optional>

class QWidget;

// Where a popover points: a rectangle of a source view, or a bar button item. Setting a source
// view drops the bar item and the other way round; with neither the popover centres on the
// presenter's window.
class UIPopoverPresentationController : public UIPresentationController {
public:
    UIViewPtr sourceView() const { return m_sourceView.lock(); }
    void setSourceView(const UIViewPtr& view);
    // In the source view's coordinates; without one the popover points at the whole view.
    const std::optional<QRectF>& sourceRect() const { return m_sourceRect; }
    void setSourceRect(const QRectF& rect) { m_sourceRect = rect; }
    std::shared_ptr<UIBarButtonItem> barButtonItem() const { return m_barButtonItem.lock(); }
    void setBarButtonItem(const std::shared_ptr<UIBarButtonItem>& item);

    // The anchor in global coordinates, none when nothing anchors the popover or the anchor
    // does not show. A bar item is looked for in the presenter's window.
    std::optional<QRect> anchorRect(QWidget* presenterWindow) const;

private:
    std::weak_ptr<UIView> m_sourceView;
    std::optional<QRectF> m_sourceRect;
    std::weak_ptr<UIBarButtonItem> m_barButtonItem;
};
