#include "UINavigationController.h"

#include "UIImage.h"
#include "UIView.h"
#include "ViewWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

// The navigation bar: the left item, the title and the right item of the top controller.
class UINavigationController::Bar : public QWidget {
public:
    explicit Bar(UINavigationController* owner, QWidget* parent)
        : QWidget(parent)
        , m_owner(owner)
        , m_title(new QLabel(this))
    {
        setObjectName(QStringLiteral("navigationBar"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 4, 8, 4);
        m_left = makeButton(QStringLiteral("leftBarButtonItem"));
        m_right = makeButton(QStringLiteral("rightBarButtonItem"));
        m_title->setObjectName(QStringLiteral("navigationTitle"));
        m_title->setAlignment(Qt::AlignCenter);
        QFont font = m_title->font();
        font.setBold(true);
        m_title->setFont(font);
        layout->addWidget(m_left);
        layout->addWidget(m_title, 1);
        layout->addWidget(m_right);
        setMinimumHeight(36);
    }

    void show(UIViewController* top)
    {
        m_top = top;
        m_title->setText(top ? (top->navigationItem().title().isEmpty() ? top->title() : top->navigationItem().title()) : QString());
        bind(m_left, top ? top->navigationItem().leftBarButtonItem() : nullptr, m_leftItem);
        bind(m_right, top ? top->navigationItem().rightBarButtonItem() : nullptr, m_rightItem);
    }

private:
    QToolButton* makeButton(const QString& name)
    {
        auto* button = new QToolButton(this);
        button->setObjectName(name);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonFollowStyle);
        button->hide();
        return button;
    }

    void bind(QToolButton* button, const std::shared_ptr<UIBarButtonItem>& item,
        std::weak_ptr<UIBarButtonItem>& bound)
    {
        if (auto previous = bound.lock(); previous && previous != item)
            previous->onChange = nullptr;
        bound = item;
        QObject::disconnect(button, &QToolButton::clicked, nullptr, nullptr);
        button->setVisible(bool(item));
        if (!item)
            return;
        const auto refresh = [button, weak = std::weak_ptr<UIBarButtonItem>(item)] {
            auto item = weak.lock();
            if (!item)
                return;
            button->setText(item->title());
            button->setToolTip(item->title());
            button->setIcon(item->image() ? QIcon(item->image()->pixmap(QSize(20, 20))) : QIcon());
            button->setToolButtonStyle(item->image() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
            button->setEnabled(item->isEnabled());
        };
        item->onChange = refresh;
        refresh();
        QObject::connect(button, &QToolButton::clicked, this, [this, weak = std::weak_ptr<UIBarButtonItem>(item)] {
            if (auto item = weak.lock())
                item->trigger(m_top ? m_top : static_cast<UIResponder*>(m_owner));
        });
    }

    UINavigationController* m_owner;
    UIViewController* m_top = nullptr;
    QLabel* m_title;
    QToolButton* m_left;
    QToolButton* m_right;
    std::weak_ptr<UIBarButtonItem> m_leftItem;
    std::weak_ptr<UIBarButtonItem> m_rightItem;
};

UINavigationController::UINavigationController() = default;

UINavigationController::UINavigationController(const UIViewControllerPtr& rootViewController)
{
    if (rootViewController) {
        m_stack.push_back(rootViewController);
        addChildViewController(rootViewController);
    }
}

UINavigationController::~UINavigationController() = default;

void UINavigationController::loadView()
{
    auto view = std::make_shared<UIView>();
    auto* layout = new QVBoxLayout(view->widget());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = new Bar(this, view->widget());
    m_bar->setVisible(!m_navigationBarHidden);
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

void UINavigationController::setViewControllers(std::vector<UIViewControllerPtr> controllers, bool animated)
{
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

void UINavigationController::pushViewController(const UIViewControllerPtr& controller, bool animated)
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
    if (m_bar)
        m_bar->setVisible(!hidden);
}

QWidget* UINavigationController::navigationBar() const
{
    return m_bar;
}

void UINavigationController::navigationItemDidChange(UIViewController* controller)
{
    if (m_bar && controller == topViewController().get())
        m_bar->show(controller);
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
    if (previousTop && previousTop != top.get() && previousTop->isViewLoaded()) {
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
    m_bar->show(top.get());
    if (previousTop != top.get()) {
        if (showing && previousTop)
            previousTop->endAppearanceTransition();
        if (showing && top)
            top->endAppearanceTransition();
    }
}
