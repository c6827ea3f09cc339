#pragma once

#include <QScrollBar>
#include <QStyle>

#include <optional>

// A scroll bar that repaints after a change of its range only when the change moves something
// it draws. A long list that gains or loses a row keeps its handle where it was, at its least
// length, so its scroll bar looks the same and need not be painted again.
class SteadyScrollBar : public QScrollBar {
public:
    explicit SteadyScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the style draws: the places of the parts and the states they are drawn in.
    struct Look {
        QRect groove, slider, addLine, subLine;
        QStyle::State state;
        bool atMinimum = false;
        bool atMaximum = false;
        bool operator==(const Look&) const = default;
    };
    Look look() const;

    // The look last painted; none until the first paint.
    std::optional<Look> m_painted;
};
