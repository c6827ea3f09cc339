/*
 * Draws a row's actions side by side and reports what the person does through two callbacks,
 * onChoose with an action's index and onDismiss for a press outside or Escape. It does not close
 * itself; that is left to the callbacks. Painting and hit testing both take their rectangles from
 * actionRect, which works them out afresh from the titles, so the two agree.
 */
#include "SwipeActionsWidget.h"

#include "UIColor.h"
#include "UIImage.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int minimumActionWidth = 74;
constexpr int actionPadding = 12;
constexpr int iconSize = 20;

} // namespace

SwipeActionsWidget::SwipeActionsWidget(
    std::shared_ptr<UISwipeActionsConfiguration> configuration, QWidget* parent)
    : QWidget(parent)
    , m_configuration(std::move(configuration))
{
    setObjectName(QStringLiteral("swipeActions"));
    // A press on another widget is not delivered here, so the filter has to sit on the
    // application.
    qApp->installEventFilter(this);
}

SwipeActionsWidget::~SwipeActionsWidget()
{
    // Taken off before the members go, so that no event reaches eventFilter while onDismiss is
    // being destroyed.
    qApp->removeEventFilter(this);
}

int SwipeActionsWidget::actionWidth(size_t index) const
{
    const int text = fontMetrics().horizontalAdvance(m_configuration->actions()[index]->title());
    // A title 40 wide needs 64 with its padding and gets the minimum of 74; one 60 wide gets 84.
    return std::max(minimumActionWidth, text + 2 * actionPadding);
}

int SwipeActionsWidget::fullWidth() const
{
    int width = 0;
    for (size_t index = 0; index < m_configuration->actions().size(); ++index)
        width += actionWidth(index);
    return width;
}

QRect SwipeActionsWidget::actionRect(size_t index) const
{
    // The first action sits nearest the row, at the left of the revealed area.
    int left = 0;
    // With widths of 74 and 84 before it, a third button starts at 158. The index must be one of
    // the configuration's actions.
    for (size_t before = 0; before < index; ++before)
        left += actionWidth(before);
    return QRect(left, 0, actionWidth(index), height());
}

void SwipeActionsWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    const QColor foreground = Qt::white;
    for (size_t index = 0; index < m_configuration->actions().size(); ++index) {
        const auto& action = m_configuration->actions()[index];
        const QRect rect = actionRect(index);
        painter.fillRect(rect, action->resolvedBackgroundColor()->resolvedColor(colours));
        const int lineHeight = fontMetrics().height();
        const bool hasIcon = action->image() && !action->image()->icon().isNull();
        // The 4 is the gap between icon and title. With a line height of 16 the content is 40
        // high, so in a row 60 high it starts 10 from the top.
        const int contentHeight = (hasIcon ? iconSize + 4 : 0) + lineHeight;
        int top = rect.top() + (rect.height() - contentHeight) / 2;
        if (hasIcon) {
            // A template image drawn as its shape in white.
            QPixmap icon
                = action->image()->icon().pixmap(QSize(iconSize, iconSize), devicePixelRatioF());
            QPainter tint(&icon);
            // SourceIn keeps the icon's alpha and replaces its colour.
            tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
            tint.fillRect(icon.rect(), foreground);
            tint.end();
            painter.drawPixmap(
                QRect(rect.center().x() - iconSize / 2, top, iconSize, iconSize), icon);
            top += iconSize + 4;
        }
        painter.setPen(foreground);
        painter.drawText(
            QRect(rect.left(), top, rect.width(), lineHeight), Qt::AlignCenter, action->title());
    }
}

void SwipeActionsWidget::mousePressEvent(QMouseEvent* event)
{
    // Accepting the press keeps it from passing on to the parent, and so to the row beneath.
    event->accept();
}

void SwipeActionsWidget::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !onChoose)
        return;
    // Where the button is released decides, not where it was pressed; a release outside every
    // button chooses nothing.
    for (size_t index = 0; index < m_configuration->actions().size(); ++index) {
        if (actionRect(index).contains(event->position().toPoint())) {
            onChoose(index);
            return;
        }
    }
}

bool SwipeActionsWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The filter also sees events of objects that are not widgets, such as the QWindow that gets a
    // press before its widget does. Passing over them makes the cast below valid.
    if (!onDismiss || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // If onDismiss returns false and the widget ignores the press, Qt offers it to the parent
    // widget and this runs again for that one.
    if (event->type() == QEvent::MouseButtonPress && widget != this && !isAncestorOf(widget))
        return onDismiss(widget);
    // Escape counts only in this widget's own window, so a dialog keeps its own; null tells
    // onDismiss that nothing was pressed.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape
        && widget->window() == window())
        return onDismiss(nullptr);
    return false;
}
