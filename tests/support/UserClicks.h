#pragma once

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

// Clicks as the window system would, so that modality and popups decide where it goes.
inline void clickAsUser(QWidget* widget, QPoint pos = {})
{
    if (pos.isNull())
        pos = widget->rect().center();
    QWindow* window = widget->window()->windowHandle();
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, {}, window->mapFromGlobal(widget->mapToGlobal(pos)));
}

// Another shown window with a button that counts its clicks: what a presentation must leave
// usable, or block.
class OtherWindow {
public:
    OtherWindow()
        : m_window(std::make_unique<QWidget>())
        , button(new QPushButton(QStringLiteral("Other"), m_window.get()))
    {
        m_window->setGeometry(900, 100, 300, 200);
        button->setGeometry(20, 20, 100, 30);
        QObject::connect(button, &QPushButton::clicked, button, [this] { ++clicks; });
        m_window->show();
    }

    QWidget* window() const { return m_window.get(); }
    bool isExposed() const { return QTest::qWaitForWindowExposed(m_window.get()); }

private:
    std::unique_ptr<QWidget> m_window;

public:
    QPointer<QPushButton> button;
    int clicks = 0;
};
