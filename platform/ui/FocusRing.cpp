/*
 * Shows a highlight ring around a widget that got the focus from the keyboard. Each ring object is
 * a child and event filter of its target, and a dynamic property on the target leads back to it,
 * which is how attach() avoids a second one. The visible part is a separate sibling widget,
 * created, placed and raised by show() and hidden when the target loses focus, hides or changes
 * parent.
 */
#include "FocusRing.h"

#include <QEvent>
#include <QFocusEvent>
#include <QPainter>

namespace {

constexpr int ringWidth = 2;
constexpr qreal ringRadius = 4;

class RingWidget : public QWidget {
public:
    explicit RingWidget(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), ringWidth));
        // A pen is centred on its path, so the path is inset by half the line width (1 of 2) to
        // keep the stroke from being clipped at the widget's edge.
        const qreal half = ringWidth / 2.0;
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(half, half, -half, -half), ringRadius, ringRadius);
    }
};

bool comesFromKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason;
}

constexpr const char* ringProperty = "kestrelpadFocusRing";

FocusRing* ringOf(const QWidget* target)
{
    return target ? dynamic_cast<FocusRing*>(target->property(ringProperty).value<QObject*>())
                  : nullptr;
}

} // namespace

FocusRing::FocusRing(QWidget* target)
    : QObject(target)
    , m_target(target)
{
    target->installEventFilter(this);
    target->setProperty(ringProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

FocusRing::~FocusRing()
{
    // The ring belongs to the target's parent, so it would outlive the target. If that parent went
    // first, the QPointer is already null and the delete does nothing.
    delete m_ring.data();
}

void FocusRing::attach(QWidget* target)
{
    if (target && !ringOf(target))
        new FocusRing(target);
}

QWidget* FocusRing::shownAround(const QWidget* target)
{
    const FocusRing* ring = ringOf(target);
    return ring && ring->m_ring && ring->m_ring->isVisible() ? ring->m_ring.data() : nullptr;
}

bool FocusRing::isRingWidget(const QWidget* widget)
{
    return dynamic_cast<const RingWidget*>(widget);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_target)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (comesFromKeyboard(static_cast<QFocusEvent*>(event)->reason()))
            show();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // A visible ring follows its target by running show() again; a hidden one is placed when
        // it next shows.
        if (m_ring && m_ring->isVisible())
            show();
        break;
    case QEvent::FocusOut:
    case QEvent::Hide:
    case QEvent::ParentChange:
        if (m_ring)
            m_ring->hide();
        break;
    default:
        break;
    }
    // The event is only observed; the target still handles it.
    return false;
}

void FocusRing::show()
{
    QWidget* parent = m_target->parentWidget();
    if (!parent)
        return;
    // After the target moved to another parent, the old ring sits in the wrong one and is
    // replaced.
    if (!m_ring || m_ring->parentWidget() != parent) {
        delete m_ring.data();
        m_ring = new RingWidget(parent);
    }
    // Both geometries are in the parent's coordinates: a target at (10, 10) sized 100 x 30 gets a
    // ring at (8, 8) sized 104 x 34.
    m_ring->setGeometry(
        m_target->geometry().adjusted(-ringWidth, -ringWidth, ringWidth, ringWidth));
    m_ring->show();
    m_ring->raise();
}
