/*
 * Builds an alert's labels and buttons and reports a press through onChoose; closing the alert is
 * left to whoever set that callback. addAction() puts each button at matching places in the layout
 * and in m_buttons, and tab order, focus moves, Return and colouring all walk m_buttons. The
 * entries hold guarded pointers, so a button deleted elsewhere is skipped.
 */
#include "AlertSheetWidget.h"

#include "UIColor.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

// Plain text keeps markup in an alert's wording from being interpreted. The label stays hidden
// until showText() gives it something to show.
QLabel* makeLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::WindowText);
    label->hide();
    return label;
}

void showText(QLabel* label, const NSString& text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
}

} // namespace

AlertSheetWidget::AlertSheetWidget(UIAlertControllerStyle style, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_title(makeLabel(this))
    , m_message(makeLabel(this))
{
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_message->setForegroundRole(QPalette::PlaceholderText);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(8);
    layout->addWidget(m_title);
    layout->addWidget(m_message);
    // A row starts with a stretch that pushes its buttons to the trailing end; a sheet's column
    // needs none.
    if (m_style == UIAlertControllerStyle::ActionSheet) {
        m_buttonLayout = new QVBoxLayout;
        setMinimumWidth(260);
    } else {
        m_buttonLayout = new QHBoxLayout;
        m_buttonLayout->addStretch(1);
        setMinimumWidth(320);
    }
    setMaximumWidth(480);
    m_buttonLayout->setSpacing(6);
    layout->addSpacing(4);
    layout->addLayout(m_buttonLayout);
}

void AlertSheetWidget::setTitle(const NSString& title)
{
    showText(m_title, title);
    updateAccessibleName();
}

void AlertSheetWidget::setMessage(const NSString& message)
{
    showText(m_message, message);
    updateAccessibleName();
}

// Cancel stays last whatever the order of calls, which relies on exactly one layout item, the line
// or the gap, standing right before its button. If Cancel comes first in an alert, the layout
// holds stretch 0, gap 1, Cancel 2; OK then goes in at 2 - 1 = 1, giving stretch, OK, gap, Cancel.
// The action must not be null.
void AlertSheetWidget::addAction(const UIAlertActionPtr& action)
{
    QPushButton* button = makeButton(action);
    const Button entry { button, action, action->style() };
    const auto cancel = std::find_if(m_buttons.begin(), m_buttons.end(),
        [](const Button& shown) { return shown.style == UIAlertActionStyle::Cancel; });
    if (action->style() == UIAlertActionStyle::Cancel) {
        // Set apart from the others: a line above it in a sheet, a gap before it in a row.
        if (m_style == UIAlertControllerStyle::ActionSheet) {
            auto* line = new QFrame(this);
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            m_buttonLayout->addWidget(line);
        } else {
            m_buttonLayout->addSpacing(16);
        }
        m_buttonLayout->addWidget(button);
        m_buttons.push_back(entry);
    } else if (cancel == m_buttons.end()) {
        m_buttonLayout->addWidget(button);
        m_buttons.push_back(entry);
    } else {
        // Before the cancel button and what sets it apart.
        m_buttonLayout->insertWidget(m_buttonLayout->indexOf(cancel->button.data()) - 1, button);
        // The iterator is still valid because m_buttons has not changed since the search; this
        // insertion invalidates it.
        m_buttons.insert(cancel, entry);
    }
    if (action->style() == UIAlertActionStyle::Destructive)
        applyColors();
    updateTabOrder();
}

void AlertSheetWidget::updateTabOrder()
{
    // Works from front to back, since each call moves the second button to just after the first:
    // for A, B, C it links A to B, then B to C.
    const std::vector<QPushButton*> shown = buttons();
    for (size_t i = 1; i < shown.size(); ++i)
        QWidget::setTabOrder(shown[i - 1], shown[i]);
}

QPushButton* AlertSheetWidget::makeButton(const UIAlertActionPtr& action)
{
    auto* button = new QPushButton(this);
    // A title is shown as written: an ampersand marks no shortcut.
    button->setText(NSString(action->title()).replace(QLatin1Char('&'), QLatin1String("&&")));
    // Takes the title without the doubling: "Save & Quit" is set as "Save && Quit" on the button
    // but read out unchanged.
    button->setAccessibleName(action->title());
    // Return presses the focused button (keyPressEvent), not a dialog's default one.
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setEnabled(action->isEnabled());
    // The button holds its action weakly, as m_buttons does, so someone else must keep the action
    // alive; once it is gone, a press does nothing.
    std::weak_ptr<UIAlertAction> weakAction = action;
    QObject::connect(button, &QPushButton::clicked, this, [this, weakAction] {
        // The copy keeps the function alive while it runs, even if the handler replaces or clears
        // onChoose.
        const auto choose = onChoose;
        if (UIAlertActionPtr chosen = weakAction.lock(); chosen && choose)
            choose(chosen);
    });
    // The action may outlive the button, hence the guarded pointer. This assignment replaces any
    // earlier callback, so an action drives only the button made for it last.
    action->onEnabledChange = [shown = QPointer<QPushButton>(button)](bool enabled) {
        if (shown)
            shown->setEnabled(enabled);
    };
    return button;
}

std::vector<QPushButton*> AlertSheetWidget::buttons() const
{
    std::vector<QPushButton*> shown;
    for (const Button& entry : m_buttons) {
        if (entry.button)
            shown.push_back(entry.button);
    }
    return shown;
}

void AlertSheetWidget::focusFirstAction()
{
    QPushButton* first = nullptr;
    // A default action ends the search, while any other enabled one is only remembered if it is
    // the first. With Delete, OK, Cancel the focus goes to OK, or to Delete when OK is disabled.
    for (const Button& entry : m_buttons) {
        if (!entry.button || !entry.button->isEnabled())
            continue;
        if (entry.style == UIAlertActionStyle::Default) {
            first = entry.button;
            break;
        }
        if (!first)
            first = entry.button;
    }
    // As from the keyboard, so that the focused button shows its focus frame.
    if (first)
        first->setFocus(Qt::TabFocusReason);
}

void AlertSheetWidget::moveFocus(int step)
{
    std::vector<QPushButton*> usable;
    for (QPushButton* button : buttons()) {
        if (button->isEnabled() && button->isVisible())
            usable.push_back(button);
    }
    if (usable.empty())
        return;
    const auto focused = std::find_if(
        usable.begin(), usable.end(), [](const QPushButton* button) { return button->hasFocus(); });
    const int count = int(usable.size());
    // With no button focused, Down starts at the first and Up at the last. Otherwise the move
    // wraps: from index 0 of 3, Up gives (0 - 1 + 3) % 3 = 2. Adding count matters because % of a
    // negative number stays negative in C++.
    int next = step > 0 ? 0 : count - 1;
    if (focused != usable.end())
        next = (int(focused - usable.begin()) + step + count) % count;
    usable[next]->setFocus(Qt::TabFocusReason);
}

void AlertSheetWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        moveFocus(-1);
        event->accept();
        return;
    case Qt::Key_Down:
        moveFocus(1);
        event->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The event is accepted before the click and nothing is touched after it, as the handler
        // may close the alert. When no enabled button has the focus, the key goes on to the base
        // class.
        for (QPushButton* button : buttons()) {
            if (button->hasFocus() && button->isEnabled()) {
                event->accept();
                button->click();
                return;
            }
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void AlertSheetWidget::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The red is resolved against the palette, so it has to be worked out again when that changes.
    // applyColors() sets only the buttons' palettes, which does not bring this event back to the
    // sheet.
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void AlertSheetWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // A popup has no frame of its own.
    if (m_style != UIAlertControllerStyle::ActionSheet)
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline reaches one pixel past the rectangle's width and height, so without the
    // -1 the right and bottom edges would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void AlertSheetWidget::applyColors()
{
    const QColor red = UIColor::systemRedColor()->resolvedColor(palette());
    for (const Button& entry : m_buttons) {
        if (!entry.button || entry.style != UIAlertActionStyle::Destructive)
            continue;
        QPalette colours = entry.button->palette();
        // The disabled group is left out, so a disabled destructive button keeps its usual dimmed
        // text.
        for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
            colours.setColor(group, QPalette::ButtonText, red);
        entry.button->setPalette(colours);
    }
}

void AlertSheetWidget::updateAccessibleName()
{
    // Without a title the message becomes the name, and the description stays empty so that it is
    // not read twice.
    setAccessibleName(m_title->text().isEmpty() ? m_message->text() : m_title->text());
    setAccessibleDescription(m_title->text().isEmpty() ? QString() : m_message->text());
}
