#pragma once

#include "app/ToolbarTestSupport.h"
#include "commands/CommandsTestSupport.h"

#include "mac/NSTouchBar.h"
#include "mac/TouchBarStrip.h"
#include "ui/UIPasteboard.h"
#include "ui/UIStandardActions.h"

#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <algorithm>

inline const QString addEntryItem = QStringLiteral("quorvane.Kestrelpad.addEntry");
inline const QString entryOptionsItem = QStringLiteral("quorvane.kestrelpad.entryOptions");
inline const QString copyItem = entryOptionsItem + QStringLiteral(".copy");
inline const QString favoriteItem = entryOptionsItem + QStringLiteral(".favorite");
inline const QString deleteItem = entryOptionsItem + QStringLiteral(".delete");
inline const QString fixedSpaceItem = QStringLiteral("NSTouchBarItemIdentifierFixedSpaceLarge");

// The clipboard's text as another program reads it (xclip, under an X server); none elsewhere,
// or when it holds no text.
inline std::optional<QString> clipboardOfAnotherProgram()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb")
        || QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        return std::nullopt;
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
        { QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o") });
    // The event loop runs while it waits: xclip asks this program for the clipboard.
    if (!xclip.waitForStarted()
        || !QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 20000)
        || xclip.exitCode() != 0)
        return std::nullopt;
    return QString::fromUtf8(xclip.readAllStandardOutput());
}

// Windows of the application with their Touch Bar strips, as the application starts them: the
// customisation menu item enabled.
class TouchBarWindowTest : public CommandWindowTest {
protected:
    void SetUp() override
    {
        CommandWindowTest::SetUp();
        NSTouchBar::setAutomaticCustomizeTouchBarMenuItemEnabled(true);
    }

    static TouchBarStrip* stripOf(const UIWindowScene& scene)
    {
        return TouchBarStrip::of(scene.keyWindow());
    }

    // The shown widgets directly in `row`'s layout, left to right, by identifier.
    static QStringList shownIn(const QWidget* row)
    {
        std::vector<const QWidget*> shown;
        for (const QWidget* widget :
            row->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (widget->isVisible())
                shown.push_back(widget);
        }
        std::ranges::sort(shown, [](auto* a, auto* b) { return a->x() < b->x(); });
        QStringList identifiers;
        for (const QWidget* widget : shown)
            identifiers << widget->objectName();
        return identifiers;
    }

    // The strip's items, left to right: its shown widgets named as items, outside any group.
    static QStringList shownItems(const UIWindowScene& scene)
    {
        TouchBarStrip* strip = stripOf(scene);
        std::vector<const QWidget*> shown;
        for (const QWidget* widget : strip->findChildren<QWidget*>()) {
            const bool item = widget->objectName().startsWith(QStringLiteral("quorvane."))
                || widget->objectName() == fixedSpaceItem;
            const QWidget* parent = widget->parentWidget();
            if (item && widget->isVisible() && !parent->objectName().startsWith("quorvane."))
                shown.push_back(widget);
        }
        std::ranges::sort(shown, [strip](auto* a, auto* b) {
            return a->mapTo(strip, QPoint()).x() < b->mapTo(strip, QPoint()).x();
        });
        QStringList identifiers;
        for (const QWidget* widget : shown)
            identifiers << widget->objectName();
        return identifiers;
    }

    static QPushButton* stripButton(const UIWindowScene& scene, const QString& identifier)
    {
        // A button shows once the strip has laid it out.
        for (auto* button : stripOf(scene)->findChildren<QPushButton*>(identifier)) {
            if (button->isVisible() && !button->size().isEmpty())
                return button;
        }
        return nullptr;
    }

    static void pressStripButton(const UIWindowScene& scene, const QString& identifier)
    {
        QPushButton* button = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (button = stripButton(scene, identifier)); }))
            << identifier.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
