/*
 * Each paint records the part rectangles and states the style reports; a later range change
 * computes them again and is passed on only if they differ.
 */
#include "SteadyScrollBar.h"

#include <QStyleOptionSlider>

SteadyScrollBar::SteadyScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{ }

SteadyScrollBar::Look SteadyScrollBar::look() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const auto part = [&](QStyle::SubControl control) {
        return style()->subControlRect(QStyle::CC_ScrollBar, &option, control, this);
    };
    return { part(QStyle::SC_ScrollBarGroove), part(QStyle::SC_ScrollBarSlider),
        part(QStyle::SC_ScrollBarAddLine), part(QStyle::SC_ScrollBarSubLine), option.state,
        option.sliderValue == option.minimum, option.sliderValue == option.maximum };
}

void SteadyScrollBar::sliderChange(SliderChange change)
{
    // A transient scroll bar shows itself at every change; that stays.
    const bool transient = style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
    // Only the repaint is dropped, since QAbstractSlider stores the new range before it calls
    // this. Before the first paint there is nothing to compare with, so the change goes through.
    if (change == SliderRangeChange && !transient && m_painted && look() == *m_painted)
        return;
    QScrollBar::sliderChange(change);
}

void SteadyScrollBar::paintEvent(QPaintEvent* event)
{
    m_painted = look();
    QScrollBar::paintEvent(event);
}
