#pragma once

#include <QApplication>
#include <QPoint>

// A press that becomes a drag once the pointer moves the desktop's drag distance away from
// where the button went down.
class DragThreshold {
public:
    void press(const QPoint& point)
    {
        m_origin = point;
        m_pressed = true;
        m_dragging = false;
    }
    // True for the one move that goes beyond the distance.
    bool crossedBy(const QPoint& point)
    {
        if (!m_pressed || m_dragging
            || (point - m_origin).manhattanLength() < QApplication::startDragDistance())
            return false;
        m_dragging = true;
        return true;
    }
    void release()
    {
        m_pressed = false;
        m_dragging = false;
    }
    bool isDragging() const { return m_dragging; }
    QPoint origin() const { return m_origin; }

private:
    QPoint m_origin;
    bool m_pressed = false;
    bool m_dragging = false;
};
