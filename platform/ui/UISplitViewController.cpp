/*
 * Shows a primary and a secondary controller side by side in a splitter, or just the primary's
 * column when collapsed. Changes to the controllers or to the hidden flag run inside
 * changeColumns, which compares what was visible before and after, sends the appearance
 * transitions and calls installColumns. That method brings the widgets, the sidebar button and the
 * primary's navigation controller in line with the fields, and stops early while there is no view.
 * Resizes reach the controller through the view's event hook, drags through the splitter's signal.
 */
#include "UISplitViewController.h"

#include "ColorContrast.h"
#include "UIColor.h"
#include "UICommand.h"
#include "UIImage.h"
#include "UINavigationController.h"
#include "UIStandardActions.h"
#include "UIView.h"
#include "ViewWidget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const SEL toggleSidebarAction = UIStandardAction::toggleSidebar;
constexpr int dividerWidth = 5;

// Moves each channel the given share of the way: 0 gives the first colour, 1 the second. Alpha is
// not carried over, so the result is opaque.
QColor blended(const QColor& from, const QColor& to, qreal amount)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * amount,
        from.greenF() + (to.greenF() - from.greenF()) * amount,
        from.blueF() + (to.blueF() - from.blueF()) * amount);
}

// The window colour tinted a little towards the text colour: a shade darker on a light
// desktop, a shade lighter on a dark one. A high-contrast palette keeps its pure ground.
QColor sidebarColor(const QPalette& palette)
{
    if (ColorContrast::isHighContrast(palette))
        return palette.color(QPalette::Active, QPalette::Window);
    // White with black text goes from 1.0 to 0.95 in each channel; a dark ground of 0.1 with white
    // text goes to 0.172.
    const qreal amount = UIColor::isDark(palette) ? 0.08 : 0.05;
    return blended(palette.color(QPalette::Active, QPalette::Window),
        palette.color(QPalette::Active, QPalette::WindowText), amount);
}

// Keeps the order of the first list: A, B without B, C gives A.
std::vector<UIViewControllerPtr> without(const std::vector<UIViewControllerPtr>& controllers,
    const std::vector<UIViewControllerPtr>& removed)
{
    std::vector<UIViewControllerPtr> remaining;
    for (const auto& controller : controllers) {
        if (std::find(removed.begin(), removed.end(), controller) == removed.end())
            remaining.push_back(controller);
    }
    return remaining;
}

// One column. It paints its window colour behind the controller's view; as a sidebar it
// tints the colours its contents inherit, so the list and its bar take the sidebar look and
// follow a change between light and dark.
class Column : public QWidget {
public:
    Column(const QString& name, QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(name);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

    // A column holds one view at a time, so the layout's first item is what it shows; null for an
    // empty column.
    QWidget* content() const
    {
        QLayoutItem* item = layout()->count() ? layout()->itemAt(0) : nullptr;
        return item ? item->widget() : nullptr;
    }

    void setSidebar(bool sidebar)
    {
        if (m_sidebar == sidebar)
            return;
        m_sidebar = sidebar;
        applyPalette();
    }

protected:
    bool event(QEvent* event) override
    {
        // The base class handles the event first, so the tint is worked out after Qt has dealt
        // with the new palette or parent.
        const bool handled = QWidget::event(event);
        if (event->type() == QEvent::PaletteChange
            || event->type() == QEvent::ApplicationPaletteChange
            || event->type() == QEvent::ParentChange)
            applyPalette();
        return handled;
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
    }

private:
    void applyPalette()
    {
        // Setting the palette sends a palette change back to event(), which calls this method
        // again; the flag ends that loop.
        if (m_applying)
            return;
        m_applying = true;
        if (m_sidebar) {
            // The colour comes from the parent's palette, not the column's own. Starting from its
            // own would tint the tint at each change: 1.0, then 0.95, then 0.9025.
            const QColor color = sidebarColor(
                parentWidget() ? parentWidget()->palette() : QGuiApplication::palette());
            // Only these two roles are set; the others stay open and go on following the parent.
            QPalette tinted;
            tinted.setColor(QPalette::Window, color);
            tinted.setColor(QPalette::Base, color);
            setPalette(tinted);
        } else {
            // An empty palette removes the tint and lets the column inherit everything again.
            setPalette(QPalette());
        }
        m_applying = false;
        // The divider is painted in the primary column's colour, so it has to be drawn again when
        // that changes.
        if (auto* splitter = qobject_cast<QSplitter*>(parentWidget()))
            splitter->update();
    }

    bool m_sidebar = false;
    bool m_applying = false;
};

// The divider: a hairline at the secondary column's edge, with a grip wide enough to drag; the
// rest of it continues the primary column's background.
class Divider : public QSplitterHandle {
public:
    Divider(Qt::Orientation orientation, QSplitter* parent)
        : QSplitterHandle(orientation, parent)
    {
        setAccessibleName(QCoreApplication::translate("UISplitViewController", "Sidebar Divider"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The primary is the splitter's first widget, so its palette, tinted or not, fills the
        // grip.
        const QWidget* primary = splitter()->widget(0);
        painter.fillRect(
            rect(), (primary ? primary->palette() : palette()).color(QPalette::Window));
        // The hairline takes the last pixel column, x = 4 in a divider 5 wide, next to the
        // secondary.
        painter.fillRect(QRect(width() - 1, 0, 1, height()), palette().color(QPalette::Mid));
    }
};

class Splitter : public QSplitter {
public:
    using QSplitter::QSplitter;

protected:
    // QSplitter asks this hook for its handles, which is the way to give it a divider of one's
    // own.
    QSplitterHandle* createHandle() override { return new Divider(orientation(), this); }
};

// A window opened on the split view starts wide enough for both columns.
class SplitWidget : public ViewWidget {
public:
    QSize sizeHint() const override { return QSize(960, 640); }
};

} // namespace

class UISplitViewController::View : public UIView {
public:
    View()
        : UIView(new SplitWidget)
        , splitter(new Splitter(Qt::Horizontal, widget()))
        , primary(new Column(QStringLiteral("primaryColumn"), splitter))
        , secondary(new Column(QStringLiteral("secondaryColumn"), splitter))
    {
        auto* layout = new QHBoxLayout(widget());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(splitter);
        splitter->setObjectName(QStringLiteral("splitView"));
        // Dragging stops at the minimum widths; a column goes away only by being hidden, so the
        // hidden flag and the screen agree.
        splitter->setChildrenCollapsible(false);
        splitter->setHandleWidth(dividerWidth);
        splitter->addWidget(primary);
        splitter->addWidget(secondary);
        // When the window grows, the secondary takes the extra width.
        splitter->setStretchFactor(0, 0);
        splitter->setStretchFactor(1, 1);
        primary->setMinimumWidth(int(minimumPrimaryColumnWidth));
        secondary->setMinimumWidth(int(minimumSecondaryColumnWidth));
    }

    // Null once the controller has gone, so callers have to check.
    UISplitViewController* owner() const
    {
        return dynamic_cast<UISplitViewController*>(viewController());
    }

    // Puts the controller's view into the column in place of what the column showed.
    void place(Column* column, const UIViewControllerPtr& controller)
    {
        QWidget* wanted = controller ? controller->view()->widget() : nullptr;
        QWidget* current = column->content();
        if (current == wanted)
            return;
        // A view that has moved to another superview meanwhile is left there; removing it would
        // take it from its new place.
        if (UIView* shown = UIView::fromWidget(current); shown && shown->superview() == this)
            shown->removeFromSuperview();
        if (!controller)
            return;
        // This view becomes the superview, which the test above relies on, and then the layout
        // moves the widget into the column.
        addSubview(controller->viewPtr());
        column->layout()->addWidget(wanted);
        // Changing the parent hid the widget.
        wanted->show();
    }

    // The columns are created with the splitter as their parent, and members are initialised in
    // the order declared here, so the splitter has to stay first.
    Splitter* splitter;
    Column* primary;
    Column* secondary;

protected:
    bool widgetEvent(QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            // The width comes from the event, and the columns are settled before the view handles
            // the resize itself.
            if (UISplitViewController* controller = owner())
                controller->layoutForWidth(static_cast<QResizeEvent*>(event)->size().width());
        }
        return UIView::widgetEvent(event);
    }
};

UISplitViewController::UISplitViewController()
{
    registerSelector(toggleSidebarAction, [this](const NSObjectPtr&) {
        // The toggle sets the preferred mode, so what the user chose counts as the preference from
        // then on.
        setPreferredDisplayMode(m_primaryHidden
                ? UISplitViewControllerDisplayMode::OneBesideSecondary
                : UISplitViewControllerDisplayMode::SecondaryOnly);
    });
}

UISplitViewController::~UISplitViewController()
{
    // The view may outlive the controller; its events must no longer reach it.
    if (m_splitView)
        m_splitView->setViewController(nullptr);
}

void UISplitViewController::loadView()
{
    auto view = std::make_shared<View>();
    m_splitView = view.get();
    // The splitter is the connection's context, so the connection ends with it. The lambda
    // captures the view and looks up the controller at each move, because the controller may be
    // gone by then.
    QObject::connect(
        view->splitter, &QSplitter::splitterMoved, view->splitter, [shown = view.get()] {
            UISplitViewController* controller = shown->owner();
            if (!controller)
                return;
            // Stored so that the next installColumns restores the dragged width instead of jumping
            // back to the old one.
            controller->m_preferredPrimaryWidth = shown->primary->width();
            if (controller->onPreferredPrimaryColumnWidthChange)
                controller->onPreferredPrimaryColumnWidthChange();
        });
    setView(view);
    // The controllers may have been set before the view existed; this puts them in.
    installColumns();
}

void UISplitViewController::setViewControllers(std::vector<UIViewControllerPtr> controllers)
{
    std::erase(controllers, nullptr);
    changeColumns([&] {
        // The collapse state is reset inside the change, because changeColumns has to work out
        // what was visible from the old state first.
        m_viewControllers = std::move(controllers);
        m_separatedSecondary.reset();
        m_foldedControllers.clear();
        m_collapsed = false;
    });
    // A narrow split view takes its new columns collapsed.
    if (m_splitView && m_splitView->widget() && m_splitView->widget()->isVisible())
        layoutForWidth(m_splitView->widget()->width());
}

std::shared_ptr<UIBarButtonItem> UISplitViewController::displayModeButtonItem()
{
    // Created on first request and the same item from then on, so handOverDisplayModeButton can
    // recognise it by comparing pointers.
    if (!m_displayModeButtonItem) {
        m_displayModeButtonItem = UIBarButtonItem::initWithImage(
            UIImage::systemImageNamed(QStringLiteral("sidebar.left")), sharedAs<NSObject>(),
            toggleSidebarAction);
        updateDisplayModeButton();
    }
    return m_displayModeButtonItem;
}

UISplitViewControllerDisplayMode UISplitViewController::displayMode() const
{
    // Tells what shows, not what is preferred: a collapsed split view reports the primary as shown
    // even when the hidden flag is set.
    return isPrimaryShown() ? UISplitViewControllerDisplayMode::OneBesideSecondary
                            : UISplitViewControllerDisplayMode::SecondaryOnly;
}

void UISplitViewController::setPreferredDisplayMode(UISplitViewControllerDisplayMode mode)
{
    m_preferredDisplayMode = mode;
    // The flag changes inside the callback so that hiding the sidebar is seen as the primary
    // leaving, with its transitions.
    changeColumns(
        [&] { m_primaryHidden = mode == UISplitViewControllerDisplayMode::SecondaryOnly; });
}

void UISplitViewController::setPrimaryBackgroundStyle(UISplitViewControllerBackgroundStyle style)
{
    m_backgroundStyle = style;
    // The style changes no controller's visibility, so no transitions are needed.
    installColumns();
}

double UISplitViewController::primaryColumnWidth() const
{
    if (!isPrimaryShown())
        return 0;
    // On screen the real width counts, which the splitter may have made different from the
    // preferred one; otherwise the preferred width stands in.
    if (m_splitView && m_splitView->primary->isVisible())
        return m_splitView->primary->width();
    return m_preferredPrimaryWidth;
}

void UISplitViewController::setPreferredPrimaryColumnWidth(double width)
{
    m_preferredPrimaryWidth = std::max(width, minimumPrimaryColumnWidth);
    installColumns();
}

void UISplitViewController::showDetailViewController(
    const UIViewControllerPtr& shownController, const NSObjectPtr&)
{
    if (!shownController)
        return;
    // A column shows its controllers in a navigation controller, as the storyboard's columns do.
    const UIViewControllerPtr controller
        = dynamic_cast<UINavigationController*>(shownController.get())
        ? shownController
        : std::make_shared<UINavigationController>(shownController);
    UIViewControllerPtr previous
        = m_viewControllers.size() >= 2 ? m_viewControllers.back() : nullptr;
    // Collapsed, the detail being replaced is the last folded controller or, with none folded, the
    // secondary kept aside.
    if (m_collapsed)
        previous = m_foldedControllers.empty() ? m_separatedSecondary : m_foldedControllers.back();
    // Done before the columns change and for both layouts, so the new detail has the button by the
    // time it shows.
    handOverDisplayModeButton(previous, controller);
    if (m_collapsed) {
        showCollapsedDetail(controller);
        return;
    }
    // The column shows this controller already, so there is nothing to move.
    if (m_viewControllers.size() >= 2 && m_viewControllers.back() == controller)
        return;
    changeColumns([&] {
        if (m_viewControllers.size() >= 2)
            m_viewControllers.back() = controller;
        else
            m_viewControllers.push_back(controller);
    });
}

std::vector<UIViewControllerPtr> UISplitViewController::visibleChildViewControllers() const
{
    std::vector<UIViewControllerPtr> visible;
    if (m_viewControllers.empty())
        return visible;
    // With a primary P and a secondary S this gives P, S; with the primary hidden just S;
    // collapsed just P.
    if (isPrimaryShown())
        visible.push_back(m_viewControllers.front());
    if (!m_collapsed && m_viewControllers.size() >= 2)
        visible.push_back(m_viewControllers.back());
    return visible;
}

// A new detail keeps the button that shows the sidebar again, unless it brings a left item of
// its own; otherwise a hidden sidebar could not be brought back.
void UISplitViewController::handOverDisplayModeButton(
    const UIViewControllerPtr& previous, const UIViewControllerPtr& next) const
{
    // Bar items belong to the controller on top of a navigation stack, so look through the
    // navigation controller; any other controller stands for itself.
    const auto topOf = [](const UIViewControllerPtr& controller) {
        auto* navigation = dynamic_cast<UINavigationController*>(controller.get());
        return navigation ? navigation->topViewController() : controller;
    };
    const UIViewControllerPtr from = topOf(previous);
    const UIViewControllerPtr to = topOf(next);
    if (!m_displayModeButtonItem || !from || !to || from == to)
        return;
    // Only a detail that carried the button passes it on.
    if (from->navigationItem().leftBarButtonItem() == m_displayModeButtonItem
        && !to->navigationItem().leftBarButtonItem())
        to->navigationItem().setLeftBarButtonItem(m_displayModeButtonItem);
}

UINavigationController* UISplitViewController::primaryNavigationController() const
{
    return m_viewControllers.empty()
        ? nullptr
        : dynamic_cast<UINavigationController*>(m_viewControllers.front().get());
}

bool UISplitViewController::isPrimaryShown() const
{
    // The hidden flag counts only beside a secondary; otherwise hiding the primary would leave
    // nothing on screen.
    return m_collapsed || !m_primaryHidden || m_viewControllers.size() < 2;
}

void UISplitViewController::changeColumns(const std::function<void()>& change)
{
    // This copy also keeps controllers that drop out alive until their transitions have ended.
    const auto previousControllers = m_viewControllers;
    const auto previouslyVisible = visibleChildViewControllers();
    change();
    // New controllers become children before their views load and their transitions start.
    for (const auto& controller : m_viewControllers)
        addChildViewController(controller);
    const bool showing = isAppearing();
    const auto visible = visibleChildViewControllers();
    // Replacing A by B beside P gives A leaving and B arriving; P is in both lists and gets no
    // transition. While the split view is not showing, both stay empty and only the columns
    // change.
    const auto leaving
        = showing ? without(previouslyVisible, visible) : std::vector<UIViewControllerPtr>();
    const auto arriving
        = showing ? without(visible, previouslyVisible) : std::vector<UIViewControllerPtr>();
    // Arriving views load before the leaving ones disappear, so a new controller already observes
    // whatever the leaving ones write back as they go.
    for (const auto& controller : arriving)
        controller->loadViewIfNeeded();
    for (const auto& controller : leaving)
        controller->beginAppearanceTransition(false, false);
    for (const auto& controller : arriving)
        controller->beginAppearanceTransition(true, false);
    // The views are swapped between the begin and end calls, so the end reports a state that is
    // already on screen.
    installColumns();
    for (const auto& controller : leaving)
        controller->endAppearanceTransition();
    for (const auto& controller : arriving)
        controller->endAppearanceTransition();
    // Controllers that left are still children while they disappear.
    for (const auto& controller : without(previousControllers, m_viewControllers)) {
        // A controller that another container has taken over meanwhile is no longer this one's to
        // remove.
        if (controller->parentViewController() == this)
            controller->removeFromParentViewController();
    }
}

void UISplitViewController::installColumns()
{
    // This and the way back do not depend on the view, so they are brought up to date before the
    // test for it.
    updateDisplayModeButton();
    // Collapsed, the secondary's controllers stand on the primary's stack, with a way back.
    if (UINavigationController* navigation = primaryNavigationController())
        navigation->setKeepsWayBack(m_collapsed);
    if (!m_splitView || !m_splitView->widget())
        return;
    const UIViewControllerPtr primary
        = m_viewControllers.empty() ? nullptr : m_viewControllers.front();
    // Collapsed, the secondary counts as none, which empties and hides its column below.
    const UIViewControllerPtr secondary
        = !m_collapsed && m_viewControllers.size() >= 2 ? m_viewControllers.back() : nullptr;
    m_splitView->place(m_splitView->primary, primary);
    m_splitView->place(m_splitView->secondary, secondary);
    // Both tests are needed, since isPrimaryShown is also true when there are no controllers.
    m_splitView->primary->setVisible(primary && isPrimaryShown());
    m_splitView->secondary->setVisible(bool(secondary));
    // Collapsed, the primary fills the whole view and is no sidebar, so it loses the tint.
    m_splitView->primary->setSidebar(
        m_backgroundStyle == UISplitViewControllerBackgroundStyle::Sidebar && !m_collapsed);
    // Beside a secondary the primary keeps its width; alone it takes all the room.
    QSplitter* splitter = m_splitView->splitter;
    splitter->setStretchFactor(0, secondary ? 0 : 1);
    if (secondary) {
        const int primaryWidth = int(m_preferredPrimaryWidth);
        // At a width of 960 and a preferred 280 this asks for 280 and 680. The lower bound of 1
        // keeps the second size positive while the splitter is still narrower than the primary.
        splitter->setSizes({ primaryWidth, std::max(1, splitter->width() - primaryWidth) });
    }
    // Lay out now rather than on the next turn of the event loop, so the columns are in place
    // when the change returns.
    splitter->refresh();
}

void UISplitViewController::validateCommand(UICommand* command)
{
    // Commands with another action are left untouched.
    if (command->action() != toggleSidebarAction)
        return;
    command->setTitle(sidebarToggleTitle());
    // A collapsed split view shows one column; there is no sidebar to show or hide.
    if (m_collapsed)
        command->setAttributes(command->attributes() | UIMenuElementAttributes::Disabled);
}

NSString UISplitViewController::sidebarToggleTitle() const
{
    // Follows the same flag the toggle reads, so the title names what choosing it will do.
    return m_primaryHidden ? QCoreApplication::translate("UISplitViewController", "Show Sidebar")
                           : QCoreApplication::translate("UISplitViewController", "Hide Sidebar");
}

void UISplitViewController::updateDisplayModeButton()
{
    // Until someone asks for the button there is none to update; displayModeButtonItem calls this
    // right after creating it.
    if (!m_displayModeButtonItem)
        return;
    m_displayModeButtonItem->setTitle(sidebarToggleTitle());
    // Collapsed there is no sidebar to toggle, so the button disappears, while the menu command is
    // disabled.
    m_displayModeButtonItem->setHidden(m_collapsed);
}
