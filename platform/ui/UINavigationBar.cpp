/*
 * Shows back, left and right buttons around a centred title for the controller on top of a
 * navigation stack. show() takes the titles and binds the bar button items to actions from the
 * window's WindowCommands; later changes of an action pass through refresh() and relayout(). A
 * back click pops the owner's stack, and an item click goes to its action or to the item itself.
 * After detach() the back button does nothing.
 */
#include "UINavigationBar.h"

#include "FocusRing.h"
#include "SystemSymbols.h"
#include "UIView.h"
#include "UINavigationController.h"
#include "WindowCommands.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int barMargin = 8;
constexpr int barSpacing = 4;
constexpr int barHeight = 38;
constexpr int backTitleWidth = 140;
constexpr int iconExtent = 18;

// The navigation item's title wins and the controller's own title stands in when that is empty. A
// null controller gives an empty title.
NSString shownTitle(UIViewController* controller)
{
    if (!controller)
        return {};
    const NSString& title = controller->navigationItem().title();
    return title.isEmpty() ? controller->title() : title;
}

} // namespace

UINavigationBar::UINavigationBar(UINavigationController* owner, QWidget* parent)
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
    m_back->setIcon(SystemSymbols::icon(QStringLiteral("chevron.left")));
    m_back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QObject::connect(m_back, &QToolButton::clicked, this, [this] {
        if (m_owner)
            m_owner->popViewControllerAnimated(true);
    });
    connectItem(m_left, m_leftItem);
    connectItem(m_right, m_rightItem);
}

UINavigationBar::~UINavigationBar()
{
    // The changed connections use the buttons as context, and those live on until the QWidget base
    // destructor. Unbinding here keeps an action's change from reaching the bar once its own
    // members are gone.
    unbind(m_leftItem);
    unbind(m_rightItem);
}

void UINavigationBar::show(UIViewController* top, UIViewController* below)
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
        // The button shows at most backTitleWidth pixels of text, so the tooltip carries the full
        // title.
        m_back->setText(
            m_back->fontMetrics().elidedText(backTitle, Qt::ElideRight, backTitleWidth));
        m_back->setToolTip(backTitle);
    }
    relayout();
}

void UINavigationBar::detach()
{
    m_owner = nullptr;
    m_top = nullptr;
    unbind(m_leftItem);
    unbind(m_rightItem);
}

QSize UINavigationBar::sizeHint() const
{
    // Measures the full title, not the label's text, which layoutContents() may have shortened;
    // otherwise a bar once squeezed would keep asking for too little width.
    return QSize(buttonsWidth() + QFontMetrics(m_title->font()).horizontalAdvance(m_titleText),
        preferredHeight());
}

QSize UINavigationBar::minimumSizeHint() const
{
    // The title is left out because layoutContents() can elide it down to nothing.
    return QSize(buttonsWidth(), preferredHeight());
}

void UINavigationBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.fillRect(QRect(0, height() - 1, width(), 1), palette().color(QPalette::Mid));
}

void UINavigationBar::resizeEvent(QResizeEvent*)
{
    layoutContents();
}

void UINavigationBar::showEvent(QShowEvent*)
{
    // The bar may have moved into another window since it bound its items.
    using Place = std::pair<QToolButton*, Binding*>;
    for (auto [button, bound] :
        { Place { m_left, &m_leftItem }, Place { m_right, &m_rightItem } }) {
        // An action belongs to one window's WindowCommands, so a different parent means the bar
        // has changed windows and needs the new window's action. If the item has expired, bind()
        // gets null and hides the button.
        if (bound->action && bound->action->parent() != WindowCommands::of(this))
            bind(button, bound->item.lock(), *bound);
    }
    // The content may have made its widgets since it was shown.
    if (m_top && m_top->isViewLoaded())
        followInTabOrder(m_top->view()->widget());
}

void UINavigationBar::refresh(QToolButton* button, const QAction* action)
{
    button->setText(action->text());
    button->setToolTip(action->toolTip());
    // A button without text would have no name for assistive tools, so the tooltip stands in.
    button->setAccessibleName(action->text().isEmpty() ? action->toolTip() : action->text());
    button->setIcon(action->icon());
    button->setToolButtonStyle(
        action->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    button->setEnabled(action->isEnabled());
    button->setVisible(action->isVisible());
}

void UINavigationBar::followInTabOrder(QWidget* content)
{
    // The content's widgets stand together in the window's focus chain.
    QWidget* last = content;
    // Stops at the first widget outside the content, or when the circular chain returns to the
    // content. Content without children leaves last at the content itself.
    for (QWidget* next = last->nextInFocusChain(); next != content && content->isAncestorOf(next);
         next = next->nextInFocusChain())
        last = next;
    QWidget::setTabOrder(last, m_back);
    QWidget::setTabOrder(m_back, m_left);
    QWidget::setTabOrder(m_left, m_right);
}

int UINavigationBar::preferredHeight() const
{
    // Hidden buttons count too. A button 34 high needs 34 + 2 * 4 = 42, which beats barHeight.
    int tallest = barHeight;
    for (const QToolButton* button : { m_back, m_left, m_right })
        tallest = std::max(tallest, button->sizeHint().height() + 2 * barSpacing);
    return tallest;
}

QToolButton* UINavigationBar::makeButton(const QString& name)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setIconSize(QSize(iconExtent, iconExtent));
    FocusRing::attach(button);
    // An explicit hide keeps the button hidden when the bar is shown and makes isVisibleTo()
    // false, so it takes no space until show() or refresh() reveals it.
    button->hide();
    return button;
}

// The lambda holds a reference to the binding, not to its present item, so the one connection made
// in the constructor serves each item bound later. The reference must outlive the connection, as
// the bar's own members do.
void UINavigationBar::connectItem(QToolButton* button, const Binding& bound)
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
        // Without a top controller the owner is the sender.
        UIResponder* from = m_top ? static_cast<UIResponder*>(m_top) : m_owner;
        item->trigger(from);
    });
}

void UINavigationBar::bind(
    QToolButton* button, const std::shared_ptr<UIBarButtonItem>& item, Binding& bound)
{
    WindowCommands* commands = WindowCommands::of(this);
    QAction* action = item ? commands->actionForItem(item) : nullptr;
    // Both are compared, since the same item has another action in another window. An expired item
    // locks to null as well, but its remembered action then differs from nullptr, so the old
    // binding is still dropped.
    if (bound.item.lock() != item || bound.action != action)
        unbind(bound);
    if (!item) {
        button->hide();
        return;
    }
    // A live connection here means the same item and action are shown again; connecting twice
    // would refresh twice for each change.
    if (!bound.changed) {
        bound.item = item;
        bound.action = action;
        bound.changed = QObject::connect(action, &QAction::changed, button, [this, button, action] {
            refresh(button, action);
            relayout();
        });
    }
    refresh(button, action);
    relayout();
}

// Can be repeated, as detach() followed by the destructor does: disconnecting an empty connection
// has no effect.
void UINavigationBar::unbind(Binding& bound)
{
    QObject::disconnect(bound.changed);
    bound = {};
}

int UINavigationBar::buttonsWidth() const
{
    int width = 2 * barMargin;
    for (const QToolButton* button : { m_back, m_left, m_right }) {
        // isVisibleTo() also counts buttons while the bar itself is still hidden, when isVisible()
        // would be false. One shown button 30 wide gives 16 + 30 + 4 = 50.
        if (button->isVisibleTo(this))
            width += button->sizeHint().width() + barSpacing;
    }
    return width;
}

void UINavigationBar::relayout()
{
    // Done directly because a changed text or icon need not resize the bar, and then no
    // resizeEvent() would follow.
    layoutContents();
    updateGeometry();
    update();
}

void UINavigationBar::layoutContents()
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
    // Centres the title in the whole bar, then shifts it clear of the buttons. With width 300,
    // leading 72 and trailing 260, a title 100 wide sits at 100, while one 180 wide would start at
    // 60 and is moved to 72. The inner max keeps the upper bound from falling below the lower one,
    // which std::clamp requires, when the buttons leave no room.
    const int x
        = std::clamp((width() - textWidth) / 2, leading, std::max(leading, trailing - textWidth));
    m_title->setText(text);
    // The tooltip appears only when the title was shortened.
    m_title->setToolTip(text == m_titleText ? QString() : m_titleText);
    m_title->setGeometry(x, 0, textWidth, height());
}
