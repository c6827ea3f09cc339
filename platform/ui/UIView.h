#pragma once

#include "CALayer.h"
#include "UIResponder.h"

#include <QPalette>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <vector>

class QEvent;

// A view owns its Qt widget. Subviews' widgets are children of the superview's widget; the
// superview holds the subviews, so a hierarchy lives as long as its top view.
class UIView : public UIResponder {
public:
    UIView();
    // Takes ownership of the widget, which must have no parent.
    explicit UIView(QWidget* widget);
    ~UIView() override;

    // The widget, null once Qt has deleted it with a container outside the view hierarchy.
    QWidget* widget() const { return m_widget; }
    // The widget as the class this view made it of; null when it is gone or of another class.
    template <class Widget> Widget* widgetAs() const
    {
        return dynamic_cast<Widget*>(m_widget.data());
    }
    static UIView* fromWidget(const QWidget* widget);
    // The view of the widget or of its nearest ancestor that has one.
    static UIView* enclosingView(const QWidget* widget);

    void addSubview(const UIViewPtr& view);
    void removeFromSuperview();
    UIView* superview() const { return m_superview; }
    const std::vector<UIViewPtr>& subviews() const { return m_subviews; }
    UIWindow* window() const;
    bool isDescendantOfView(const UIView* view) const;

    // What the view was told; a widget that Qt hid with its parent or a stack does not count.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    QRectF frame() const;
    void setFrame(const QRectF& frame);

    // What a screen reader says for the view: its widget's accessible name.
    NSString accessibilityLabel() const;
    void setAccessibilityLabel(const NSString& label);
    QRectF bounds() const;

    UIColorPtr backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(UIColorPtr color);
    // Inherited from the superview when not set.
    UIColorPtr tintColor() const;
    void setTintColor(UIColorPtr color);
    CALayer& layer() { return m_layer; }
    // The palette the widget would have without the colours this view set on it: dynamic
    // colours resolve against it, so they follow the desktop's light or dark palette.
    QPalette inheritedPalette() const;

    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void removeGestureRecognizer(const UIGestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const
    {
        return m_gestureRecognizers;
    }
    void addInteraction(const std::shared_ptr<UIInteraction>& interaction);
    void removeInteraction(const UIInteraction* interaction);
    const std::vector<std::shared_ptr<UIInteraction>>& interactions() const
    {
        return m_interactions;
    }

    // The controller whose root view this is.
    UIViewController* viewController() const { return m_viewController; }
    void setViewController(UIViewController* controller) { m_viewController = controller; }

    UIResponder* nextResponder() const override;
    // The window, or for a view that a presented controller shows, its presenter's window.
    UIWindow* responderWindow() const override;
    bool becomeFirstResponder() override;

    void setNeedsDisplay();

protected:
    // Called when the resolved colours may have changed (palette, tint, background).
    virtual void colorsDidChange();
    virtual void tintColorDidChange() { }
    // Events of the widget, seen before the widget handles them; true consumes the event.
    virtual bool widgetEvent(QEvent* event);
    // Lets a view go only once the event in progress is over, when the caller held it last:
    // for handlers that may release the view while its widget handles an event.
    static void releaseAfterEvent(const NSObjectPtr& self);
    // Sets one colour role of the widget's palette; no colour gives the role back to the parent.
    void setPaletteColor(QPalette::ColorRole role, const UIColorPtr& color);

private:
    class EventFilter;
    void adopt();
    // True when an interaction consumed the event.
    bool deliverToInteractions(QWidget* receiver, QEvent* event);
    void applyBackground();
    void propagateTintChange();

    QPointer<QWidget> m_widget;
    UIView* m_superview = nullptr;
    UIViewController* m_viewController = nullptr;
    std::vector<UIViewPtr> m_subviews;
    UIColorPtr m_backgroundColor;
    UIColorPtr m_tintColor;
    CALayer m_layer;
    std::vector<std::shared_ptr<UIGestureRecognizer>> m_gestureRecognizers;
    std::vector<std::shared_ptr<UIInteraction>> m_interactions;
    QPointer<EventFilter> m_filter;
    bool m_hidden = false;
    bool m_inColorChange = false;
};
