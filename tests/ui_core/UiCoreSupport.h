#pragma once

#include "ui/UIResponder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// Any platform class with selectors the test registers from outside.
template <class Base> class Answering : public Base {
public:
    using Base::Base;

    void on(const SEL& selector, std::function<void(const NSObjectPtr&)> method)
    {
        this->registerSelector(selector, std::move(method));
    }
};

// A plain responder with a name, optionally willing to become first responder.
class NamedResponder : public Answering<UIResponder> {
public:
    explicit NamedResponder(QString name, bool canBecome = false)
        : m_name(std::move(name))
        , m_canBecome(canBecome)
    { }

    const QString& name() const { return m_name; }
    bool canBecomeFirstResponder() const override { return m_canBecome; }

private:
    QString m_name;
    bool m_canBecome;
};

// Checks after every test that no top-level window outlived the objects that made it.
class GuiTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList leaked;
        for (const QWidget* widget : QApplication::topLevelWidgets())
            leaked << QString::fromLatin1(widget->metaObject()->className()) + ' '
                    + widget->objectName();
        EXPECT_TRUE(leaked.isEmpty()) << leaked.join(", ").toStdString();
    }
};

// Renders a widget into an image of the given device pixel ratio, as a screen of that scale
// would show it.
inline QImage renderAt(QWidget* widget, qreal ratio)
{
    QImage image(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    widget->render(&image);
    return image;
}

// Application palettes of a light and a dark desktop.
inline QPalette lightPalette()
{
    QPalette palette(QColor(0xE8, 0xE8, 0xE8));
    palette.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    palette.setColor(QPalette::WindowText, QColor(0x10, 0x10, 0x10));
    palette.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xFF));
    palette.setColor(QPalette::Text, QColor(0x10, 0x10, 0x10));
    palette.setColor(QPalette::Highlight, QColor(0x30, 0x80, 0xE0));
    return palette;
}

inline QPalette darkPalette()
{
    QPalette palette(QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::Window, QColor(0x2A, 0x2A, 0x2A));
    palette.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x1E));
    palette.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Highlight, QColor(0x50, 0xA0, 0xF0));
    return palette;
}

// Changes the desktop palette as a switch between light and dark does: Qt tells the windows
// from its event queue.
inline void setApplicationPalette(const QPalette& palette)
{
    QApplication::setPalette(palette);
    QCoreApplication::sendPostedEvents();
}

// Restores the application palette a test changed.
class PaletteScope {
public:
    PaletteScope()
        : m_saved(QApplication::palette())
    { }
    ~PaletteScope() { setApplicationPalette(m_saved); }

private:
    QPalette m_saved;
};
