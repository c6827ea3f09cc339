#pragma once

#include "support/QtPrinters.h"

#include "ui/UINavigationController.h"
#include "ui/UISplitViewController.h"
#include "ui/UIView.h"
#include "ui/UIWindow.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>
#include <QToolButton>

#include <functional>

// A controller that writes its appearance calls into a log shared by the test, as
// "name willAppear", "name didDisappear" and so on.
class LoggingController : public UIViewController {
public:
    LoggingController(QString name, QStringList& log)
        : m_name(std::move(name))
        , m_log(log)
    {
        setTitle(m_name);
    }

    const QString& name() const { return m_name; }

    void viewWillAppear(bool) override { m_log << m_name + QStringLiteral(" willAppear"); }
    void viewDidAppear(bool) override { m_log << m_name + QStringLiteral(" didAppear"); }
    void viewWillDisappear(bool) override { m_log << m_name + QStringLiteral(" willDisappear"); }
    void viewDidDisappear(bool) override { m_log << m_name + QStringLiteral(" didDisappear"); }

private:
    QString m_name;
    QStringList& m_log;
};

// Records what the split view asked and answers as the test says.
class RecordingSplitDelegate : public UISplitViewControllerDelegate {
public:
    bool collapseSecondaryViewController(UISplitViewController* splitViewController,
        UIViewController* secondaryViewController, UIViewController* primaryViewController) override
    {
        asked.push_back({ splitViewController, secondaryViewController, primaryViewController });
        return handles;
    }

    struct Question {
        UISplitViewController* split;
        UIViewController* secondary;
        UIViewController* primary;
    };
    bool handles = false;
    std::vector<Question> asked;
};

inline bool waitFor(const std::function<bool()>& condition)
{
    return QTest::qWaitFor(condition, 5000);
}

// The names of a navigation stack's logging controllers, bottom first.
inline QStringList stackNames(const UINavigationController& navigation)
{
    QStringList names;
    for (const auto& controller : navigation.viewControllers()) {
        auto* logging = dynamic_cast<LoggingController*>(controller.get());
        names << (logging ? logging->name() : QStringLiteral("?"));
    }
    return names;
}

inline QToolButton* barButton(const UINavigationController& navigation, const char* name)
{
    return navigation.navigationBar()->findChild<QToolButton*>(QString::fromLatin1(name));
}

// True when the widget shows on screen inside the given ancestor.
inline bool showsInside(const QWidget* widget, const QWidget* ancestor)
{
    return widget && ancestor && widget->isVisible() && ancestor->isAncestorOf(widget);
}
