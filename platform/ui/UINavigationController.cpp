#include "UINavigationController.h"

#include "UIView.h"
#include "WindowCommands.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int barMargin = 8;
constexpr int barSpacing = 4;
constexpr int barHeight = 38;
constexpr int backTitleWidth = 140;
constexpr int iconExtent = 18;

NSString shownTitle(UIViewController* controller)
{
    if (!controller)
        return {};
    const NSString& title = controller->navigationItem().title();
    return title.isEmpty() ? controller->title() : title;
}

} // namespace

// The navigation bar: back button and left item at the leading edge, the title centred over
// the whole bar as long as it fits, the right item at the trailing edge, a hairline below.
class UINavigationController::Bar : public QWidget {
public:
    Bar(UINavigationController* owner, QWidget* parent)
        : QWidget(parent)
        , m_owner(owner)
        , m_back(makeButton(QStringLiteral("backButton")))
        , m_left(makeButton(QStringLiteral("leftBarButtonItem")))
        , m_right(makeButton(QStringLiteral("rightBarButtonItem")))
        , m_title(new QLabel(this))
    {
        setObjectName(QStringLiteral("navigationBar"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        m_title->setObjectName(QStringLiteral("navigationTitle"));
        m_title->setAlignment(Qt::AlignCenter);
        m_title->setContentsMargins(0, 0, 0, 0);
        QFont font = m_title->font();
        font.setBold(true);
        m_title->setFont(font);
        m_back->setIcon(QIcon::fromTheme(
            QStringLiteral("go-previous"), style()->standardIcon(QStyle::SP_ArrowBack)));
        m_back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QObject::connect(m_back, &QToolButton::clicked, this, [this] {
            if (m_owner)
                m_owner->popViewControllerAnimated(true);
        });
        connectItem(m_left, m_leftItem);
        connectItem(m_right, m_rightItem);
    }

    ~Bar() override
    {
        unbind(m_leftItem);
        unbind(m_rightItem);
    }

    void show(UIViewController* top, UIViewController* below)
    {
        m_top = top;
        m_titleText = shownTitle(top);
        bind(m_left, top ? top->navigationItem().leftBarButtonItem() : nullptr, m_leftItem);
        bind(m_right, top ? top->navigationItem().rightBarButtonItem() : nullptr, m_rightItem);
        m_back->setVisible(below);
        if (below) {
            NSString backTitle = shownTitle(below);
            if (backTitle.isEmpty())
                backTitle = QCoreApplication::translate("UINavigationController", "Back");
            m_back->setText(
                m_back->fontMetrics().elidedText(backTitle, Qt::ElideRight, backTitleWidth));
            m_back->setToolTip(backTitle);
        }
        relayout();
    }

    // The controller is going away; the bar may outlive it inside a view someone still holds.
    void detach()
    {
        m_owner = nullptr;
        m_top = nullptr;
        unbind(m_leftItem);
        unbind(m_rightItem);
    }

    QSize sizeHint() const override
    {
        return QSize(buttonsWidth() + QFontMetrics(m_title->font()).horizontalAdvance(m_titleText),
            preferredHeight());
    }

    QSize minimumSizeHint() const override { return QSize(buttonsWidth(), preferredHeight()); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        painter.fillRect(QRect(0, height() - 1, width(), 1), palette().color(QPalette::Mid));
    }

    void resizeEvent(QResizeEvent*) override { layoutContents(); }

    void showEvent(QShowEvent*) override
    {
        // The bar may have moved into another window since it bound its items.
        using Place = std::pair<QToolButton*, Binding*>;
        for (auto [button, bound] :
            { Place { m_left, &m_leftItem }, Place { m_right, &m_rightItem } }) {
            if (bound->action && bound->action->parent() != WindowCommands::of(this))
                bind(button, bound->item.lock(), *bound);
        }
    }

private:
    // A button shows its item through the window's action for it, so the item's changes and
    // the window's validation show in every place the item stands.
    struct Binding {
        std::weak_ptr<UIBarButtonItem> item;
        QPointer<QAction> action;
        QMetaObject::Connection changed;
    };

    static void refresh(QToolButton* button, const QAction* action)
    {
        button->setText(action->text());
        button->setToolTip(action->toolTip());
        button->setAccessibleName(action->text());
        button->setIcon(action->icon());
        button->setToolButtonStyle(
            action->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
    }

    int preferredHeight() const
    {
        int tallest = barHeight;
        for (const QToolButton* button : { m_back, m_left, m_right })
            tallest = std::max(tallest, button->sizeHint().height() + 2 * barSpacing);
        return tallest;
    }

    QToolButton* makeButton(const QString& name)
    {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::TabFocus);
        button->setIconSize(QSize(iconExtent, iconExtent));
        button->hide();
        return button;
    }

    void connectItem(QToolButton* button, const Binding& bound)
    {
        // A bar's item sends from the bar's controller, not from the window's first responder.
        QObject::connect(button, &QToolButton::clicked, this, [this, &bound] {
            auto item = bound.item.lock();
            if (!item)
                return;
            // A command validates afresh and sends along the window's chain, as from its menu.
            if (item->command()) {
                if (bound.action)
                    bound.action->trigger();
                return;
            }
            UIResponder* from = m_top ? static_cast<UIResponder*>(m_top) : m_owner;
            item->trigger(from);
        });
    }

    void bind(QToolButton* button, const std::shared_ptr<UIBarButtonItem>& item, Binding& bound)
    {
        WindowCommands* commands = WindowCommands::of(this);
        QAction* action = item ? commands->actionForItem(item) : nullptr;
        if (bound.item.lock() != item || bound.action != action)
            unbind(bound);
        if (!item) {
            button->hide();
            return;
        }
        if (!bound.changed) {
            bound.item = item;
            bound.action = action;
            bound.changed
                = QObject::connect(action, &QAction::changed, button, [this, button, action] {
                      refresh(button, action);
                      relayout();
                  });
        }
        refresh(button, action);
        relayout();
    }

    void unbind(Binding& bound)
    {
        QObject::disconnect(bound.changed);
        bound = {};
    }

    int buttonsWidth() const
    {
        int width = 2 * barMargin;
        for (const QToolButton* button : { m_back, m_left, m_right }) {
            if (button->isVisibleTo(this))
                width += button->sizeHint().width() + barSpacing;
        }
        return width;
    }

    void relayout()
    {
        layoutContents();
        updateGeometry();
        update();
    }

    void layoutContents()
    {
        const auto place = [this](QWidget* widget, int x) {
            const QSize size = widget->sizeHint();
            widget->setGeometry(x, (height() - size.height()) / 2, size.width(), size.height());
            return size.width();
        };
        int leading = barMargin;
        for (QToolButton* button : { m_back, m_left }) {
            if (button->isVisibleTo(this))
                leading += place(button, leading) + barSpacing;
        }
        int trailing = width() - barMargin;
        if (m_right->isVisibleTo(this)) {
            trailing -= m_right->sizeHint().width();
            place(m_right, trailing);
            trailing -= barSpacing;
        }
        const QFontMetrics metrics(m_title->font());
        const int available = std::max(0, trailing - leading);
        const QString text = metrics.elidedText(m_titleText, Qt::ElideRight, available);
        const int textWidth = std::min(available, metrics.horizontalAdvance(text) + 2);
        const int x = std::clamp(
            (width() - textWidth) / 2, leading, std::max(leading, trailing - textWidth));
        m_title->setText(text);
        m_title->setToolTip(text == m_titleText ? QString() : m_titleText);
        m_title->setGeometry(x, 0, textWidth, height());
    }

    UINavigationController* m_owner;
    UIViewController* m_top = nullptr;
    QToolButton* m_back;
    QToolButton* m_left;
    QToolButton* m_right;
    QLabel* m_title;
    NSString m_titleText;
    Binding m_leftItem;
    Binding m_rightItem;
};

UINavigationController::UINavigationController() = default;

UINavigationController::UINavigationController(const UIViewControllerPtr& rootViewController)
{
    if (rootViewController) {
        m_stack.push_back(rootViewController);
        addChildViewController(rootViewController);
    }
}

UINavigationController::~UINavigationController()
{
    if (m_bar)
        m_bar->detach();
}

void UINavigationController::loadView()
{
    auto view = std::make_shared<UIView>();
    auto* layout = new QVBoxLayout(view->widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new Bar(this, view->widget());
    updateBarVisibility();
    m_content = new QWidget(view->widget());
    m_content->setObjectName(QStringLiteral("navigationContent"));
    auto* stack = new QStackedLayout(m_content);
    stack->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(m_content, 1);
    setView(view);
    showTop(nullptr, false);
}

UIViewControllerPtr UINavigationController::topViewController() const
{
    return m_stack.empty() ? nullptr : m_stack.back();
}

std::vector<UIViewControllerPtr> UINavigationController::visibleChildViewControllers() const
{
    if (auto top = topViewController())
        return { top };
    return {};
}

void UINavigationController::setViewControllers(
    std::vector<UIViewControllerPtr> controllers, bool animated)
{
    std::erase(controllers, nullptr);
    // A controller taken from another stack leaves that stack properly, so it does not show in
    // two places at once.
    for (const auto& controller : controllers) {
        auto* other = dynamic_cast<UINavigationController*>(controller->parentViewController());
        if (other && other != this) {
            auto remaining = other->m_stack;
            std::erase(remaining, controller);
            other->setViewControllers(std::move(remaining), false);
        }
    }
    auto previousTop = topViewController();
    for (const auto& controller : m_stack) {
        if (std::find(controllers.begin(), controllers.end(), controller) == controllers.end()
            && controller != previousTop)
            controller->removeFromParentViewController();
    }
    m_stack = std::move(controllers);
    for (const auto& controller : m_stack)
        addChildViewController(controller);
    showTop(previousTop.get(), animated);
    if (previousTop && std::find(m_stack.begin(), m_stack.end(), previousTop) == m_stack.end())
        previousTop->removeFromParentViewController();
}

void UINavigationController::pushViewController(
    const UIViewControllerPtr& controller, bool animated)
{
    if (!controller)
        return;
    auto controllers = m_stack;
    std::erase(controllers, controller);
    controllers.push_back(controller);
    setViewControllers(std::move(controllers), animated);
}

UIViewControllerPtr UINavigationController::popViewControllerAnimated(bool animated)
{
    if (m_stack.size() < 2)
        return nullptr;
    auto popped = m_stack.back();
    auto controllers = m_stack;
    controllers.pop_back();
    setViewControllers(std::move(controllers), animated);
    return popped;
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool)
{
    m_navigationBarHidden = hidden;
    updateBarVisibility();
}

void UINavigationController::setKeepsWayBack(bool keeps)
{
    m_keepsWayBack = keeps;
    updateBarVisibility();
}

void UINavigationController::updateBarVisibility()
{
    if (m_bar)
        m_bar->setVisible(!m_navigationBarHidden || (m_keepsWayBack && m_stack.size() > 1));
}

QWidget* UINavigationController::navigationBar() const
{
    return m_bar;
}

void UINavigationController::navigationItemDidChange(UIViewController* controller)
{
    // The controller below the top names the back button.
    const size_t count = m_stack.size();
    const bool isTop = count >= 1 && m_stack[count - 1].get() == controller;
    const bool isBelowTop = count >= 2 && m_stack[count - 2].get() == controller;
    if (isTop || isBelowTop)
        refreshBar();
}

void UINavigationController::refreshBar()
{
    if (!m_bar)
        return;
    m_bar->show(topViewController().get(),
        m_stack.size() > 1 ? m_stack[m_stack.size() - 2].get() : nullptr);
    updateBarVisibility();
}

void UINavigationController::showTop(UIViewController* previousTop, bool animated)
{
    if (!isViewLoaded())
        return;
    auto top = topViewController();
    const bool showing = isAppearing();
    if (previousTop != top.get()) {
        if (showing && previousTop)
            previousTop->beginAppearanceTransition(false, animated);
        if (showing && top)
            top->beginAppearanceTransition(true, animated);
    }
    auto* stack = static_cast<QStackedLayout*>(m_content->layout());
    // The previous top may already have moved into another container.
    if (previousTop && previousTop != top.get() && previousTop->isViewLoaded()
        && previousTop->view()->superview() == view()) {
        stack->removeWidget(previousTop->view()->widget());
        previousTop->view()->removeFromSuperview();
    }
    if (top) {
        view()->addSubview(top->viewPtr());
        QWidget* widget = top->view()->widget();
        widget->setParent(m_content);
        if (stack->indexOf(widget) < 0)
            stack->addWidget(widget);
        stack->setCurrentWidget(widget);
        widget->show();
    }
    refreshBar();
    if (previousTop != top.get()) {
        if (showing && previousTop)
            previousTop->endAppearanceTransition();
        if (showing && top)
            top->endAppearanceTransition();
    }
}
