#include "UIView.h"

#include "UIColor.h"
#include "UIGestureRecognizer.h"
#include "UIInteraction.h"
#include "UIViewController.h"
#include "UIWindow.h"
#include "ViewWidget.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>

namespace {
const char* const viewProperty = "kestrelpad.view";

// Holds a view that a recognizer or an interaction released during its widget's event until
// that event is over: Qt still uses the widget after the filter returns.
class PendingRelease : public QObject {
public:
    explicit PendingRelease(NSObjectPtr object)
        : m_object(std::move(object))
    { }

private:
    NSObjectPtr m_object;
};
} // namespace

// The widget's first child: when Qt deletes the widget, this goes early, so the view learns
// that its widget is on its way out before anything else the widget owns can release the view.
class UIView::EventFilter : public QObject {
public:
    explicit EventFilter(UIView* view)
        : QObject(view->widget())
        , m_view(view)
    { }

    ~EventFilter() override
    {
        if (m_view)
            m_view->m_widget.clear();
    }

    void detach() { m_view = nullptr; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_view)
            return false;
        if (watched == m_view->m_widget)
            return m_view->widgetEvent(event);
        // The viewport of a scrolling view: its events are for the interactions only.
        return m_view->deliverToInteractions(static_cast<QWidget*>(watched), event);
    }

private:
    UIView* m_view;
};

UIView::UIView()
    : UIView(new ViewWidget)
{ }

UIView::UIView(QWidget* widget)
    : m_widget(widget)
{
    adopt();
}

UIView::~UIView()
{
    // Recognizers and interactions someone else still holds must not point at this view.
    for (const auto& recognizer : m_gestureRecognizers)
        recognizer->setView(nullptr);
    for (const auto& interaction : m_interactions) {
        interaction->willMoveToView(nullptr);
        interaction->didMoveToView(nullptr);
    }
    for (const auto& subview : m_subviews)
        subview->m_superview = nullptr;
    if (m_filter)
        m_filter->detach();
    // Deleting the widget deletes the subviews' widgets with it. A widget Qt is already
    // deleting has been cleared by the filter and is left to Qt.
    delete m_widget.data();
}

void UIView::adopt()
{
    m_widget->setProperty(viewProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    m_filter = new EventFilter(this);
    m_widget->installEventFilter(m_filter);
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_widget.data()))
        area->viewport()->installEventFilter(m_filter);
    m_layer.onChange = [this] { setNeedsDisplay(); };
}

UIView* UIView::fromWidget(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    return reinterpret_cast<UIView*>(widget->property(viewProperty).value<quintptr>());
}

NSString UIView::accessibilityLabel() const
{
    return m_widget ? m_widget->accessibleName() : NSString();
}

void UIView::setAccessibilityLabel(const NSString& label)
{
    if (m_widget && m_widget->accessibleName() != label)
        m_widget->setAccessibleName(label);
}

UIView* UIView::enclosingView(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (UIView* view = fromWidget(widget))
            return view;
    }
    return nullptr;
}

void UIView::addSubview(const UIViewPtr& view)
{
    if (!view || view.get() == this)
        return;
    if (view->m_superview == this)
        return;
    view->removeFromSuperview();
    m_subviews.push_back(view);
    view->m_superview = this;
    if (QWidget* widget = view->m_widget) {
        // Reparenting hides a widget; only one the view was told to hide stays hidden.
        widget->setParent(m_widget);
        widget->setVisible(!view->m_hidden);
    }
    view->propagateTintChange();
}

void UIView::removeFromSuperview()
{
    UIView* superview = m_superview;
    if (!superview)
        return;
    // Keep this view alive while it leaves the superview's list.
    auto self = sharedAs<UIView>();
    m_superview = nullptr;
    if (m_widget)
        m_widget->setParent(nullptr);
    std::erase_if(
        superview->m_subviews, [this](const UIViewPtr& view) { return view.get() == this; });
}

UIWindow* UIView::window() const
{
    const UIView* view = this;
    while (view->m_superview)
        view = view->m_superview;
    return dynamic_cast<UIWindow*>(const_cast<UIView*>(view));
}

bool UIView::isDescendantOfView(const UIView* view) const
{
    for (const UIView* current = this; current; current = current->m_superview) {
        if (current == view)
            return true;
    }
    return false;
}

void UIView::setHidden(bool hidden)
{
    m_hidden = hidden;
    // Outside any hierarchy a widget is a window of its own; a view that is no window shows
    // only once it has a superview.
    if (m_widget && (m_widget->parentWidget() || dynamic_cast<UIWindow*>(this)))
        m_widget->setVisible(!hidden);
}

QRectF UIView::frame() const
{
    return m_widget ? QRectF(m_widget->geometry()) : QRectF();
}

void UIView::setFrame(const QRectF& frame)
{
    if (m_widget)
        m_widget->setGeometry(frame.toRect());
}

QRectF UIView::bounds() const
{
    return m_widget ? QRectF(m_widget->rect()) : QRectF();
}

void UIView::setBackgroundColor(UIColorPtr color)
{
    m_backgroundColor = std::move(color);
    applyBackground();
}

void UIView::applyBackground()
{
    if (!m_widget)
        return;
    if (dynamic_cast<ViewWidget*>(m_widget.data())) {
        m_widget->update();
        return;
    }
    m_widget->setAutoFillBackground(bool(m_backgroundColor));
    setPaletteColor(QPalette::Window, m_backgroundColor);
}

QPalette UIView::inheritedPalette() const
{
    if (!m_widget)
        return QApplication::palette();
    if (const QWidget* parent = m_widget->parentWidget(); parent && !m_widget->isWindow())
        return parent->palette();
    return QApplication::palette(m_widget);
}

void UIView::setPaletteColor(QPalette::ColorRole role, const UIColorPtr& color)
{
    if (!m_widget)
        return;
    QPalette palette = m_widget->palette();
    if (color) {
        palette.setColor(role, color->resolvedColor(inheritedPalette()));
    } else {
        // Forget the role, so the widget takes it from its parent again.
        QPalette probe;
        probe.setResolveMask(0);
        probe.setColor(role, Qt::black);
        palette.setResolveMask(palette.resolveMask() & ~probe.resolveMask());
    }
    if (palette == m_widget->palette()
        && palette.resolveMask() == m_widget->palette().resolveMask())
        return;
    m_widget->setPalette(palette);
}

UIColorPtr UIView::tintColor() const
{
    for (const UIView* view = this; view; view = view->m_superview) {
        if (view->m_tintColor)
            return view->m_tintColor;
    }
    return UIColor::tintColor();
}

void UIView::setTintColor(UIColorPtr color)
{
    m_tintColor = std::move(color);
    propagateTintChange();
}

void UIView::propagateTintChange()
{
    tintColorDidChange();
    setNeedsDisplay();
    for (const auto& subview : m_subviews) {
        if (!subview->m_tintColor)
            subview->propagateTintChange();
    }
}

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer)
{
    if (!recognizer)
        return;
    if (UIView* previous = recognizer->view())
        previous->removeGestureRecognizer(recognizer.get());
    recognizer->setView(this);
    m_gestureRecognizers.push_back(recognizer);
    if (m_widget && dynamic_cast<UIHoverGestureRecognizer*>(recognizer.get()))
        m_widget->setAttribute(Qt::WA_Hover);
}

void UIView::removeGestureRecognizer(const UIGestureRecognizer* recognizer)
{
    std::erase_if(m_gestureRecognizers, [recognizer](const auto& candidate) {
        if (candidate.get() != recognizer)
            return false;
        candidate->setView(nullptr);
        return true;
    });
}

void UIView::addInteraction(const std::shared_ptr<UIInteraction>& interaction)
{
    if (!interaction)
        return;
    interaction->willMoveToView(this);
    m_interactions.push_back(interaction);
    interaction->didMoveToView(this);
}

void UIView::removeInteraction(const UIInteraction* interaction)
{
    std::erase_if(m_interactions, [interaction](const auto& candidate) {
        if (candidate.get() != interaction)
            return false;
        candidate->willMoveToView(nullptr);
        candidate->didMoveToView(nullptr);
        return true;
    });
}

UIResponder* UIView::nextResponder() const
{
    if (m_viewController)
        return m_viewController;
    return m_superview;
}

UIWindow* UIView::responderWindow() const
{
    const UIView* top = this;
    while (top->m_superview)
        top = top->m_superview;
    if (auto* window = dynamic_cast<const UIWindow*>(top))
        return const_cast<UIWindow*>(window);
    return top->m_viewController ? top->m_viewController->responderWindow() : nullptr;
}

bool UIView::becomeFirstResponder()
{
    if (!UIResponder::becomeFirstResponder())
        return false;
    if (m_widget && m_widget->focusPolicy() != Qt::NoFocus)
        m_widget->setFocus(Qt::OtherFocusReason);
    return true;
}

void UIView::setNeedsDisplay()
{
    if (m_widget)
        m_widget->update();
}

void UIView::colorsDidChange()
{
    applyBackground();
}

bool UIView::widgetEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::StyleChange:
        if (!m_inColorChange) {
            m_inColorChange = true;
            colorsDidChange();
            m_inColorChange = false;
        }
        break;
    default:
        break;
    }
    if (m_gestureRecognizers.empty() && m_interactions.empty())
        return false;
    const NSObjectPtr self = weak_from_this().lock();
    // Copy: an action may add or remove recognizers.
    const auto recognizers = m_gestureRecognizers;
    for (const auto& recognizer : recognizers) {
        if (recognizer->view() == this)
            recognizer->handleEvent(event);
    }
    const bool consumed = deliverToInteractions(m_widget, event);
    releaseAfterEvent(self);
    return consumed;
}

bool UIView::deliverToInteractions(QWidget* receiver, QEvent* event)
{
    if (m_interactions.empty())
        return false;
    const NSObjectPtr self = weak_from_this().lock();
    // Copy: a handler may add or remove interactions, its own included, or release the view.
    const auto interactions = m_interactions;
    bool consumed = false;
    for (const auto& interaction : interactions) {
        if (interaction->view() != this)
            continue;
        if (interaction->handleEvent(receiver, event)) {
            consumed = true;
            break;
        }
    }
    releaseAfterEvent(self);
    return consumed;
}

void UIView::releaseAfterEvent(const NSObjectPtr& self)
{
    if (self && self.use_count() == 1)
        (new PendingRelease(self))->deleteLater();
}
