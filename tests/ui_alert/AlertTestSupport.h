#pragma once

#include "support/Eventually.h"
#include "support/QtPrinters.h"
#include "support/UserClicks.h"
#include "support/SheetDriver.h"

#include "ui/AlertSheetWidget.h"
#include "ui/UIAlertAction.h"
#include "ui/UIAlertController.h"
#include "ui/UIBarButtonItem.h"
#include "ui/UINavigationController.h"
#include "ui/UIView.h"
#include "ui/UIViewController.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

inline const char* styleName(UIAlertControllerStyle style)
{
    return style == UIAlertControllerStyle::ActionSheet ? "ActionSheet" : "Alert";
}

inline void PrintTo(UIAlertControllerStyle style, std::ostream* out)
{
    *out << styleName(style);
}

// One run of a handler, and whether the alert had gone when it ran.
struct HandlerCall {
    QString title;
    bool afterDismissal;
};

// A presenter inside a navigation controller whose bar shows a right item, with a source view
// to anchor at and a button, shown in a window; and another window with a button.
class AlertTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        content = std::make_shared<UIViewController>();
        item = UIBarButtonItem::initWithTitle(QStringLiteral("Add"), nullptr, "addImage:");
        content->navigationItem().setRightBarButtonItem(item);
        navigation = std::make_shared<UINavigationController>(content);
        QWidget* window = navigation->view()->widget();
        window->setGeometry(200, 150, 600, 400);
        sourceView = std::make_shared<UIView>();
        content->view()->addSubview(sourceView);
        sourceView->setFrame(QRectF(50, 40, 100, 30));
        presenterButton = new QPushButton(QStringLiteral("Presenter"), content->view()->widget());
        presenterButton->setGeometry(480, 300, 90, 30);
        QObject::connect(
            presenterButton, &QPushButton::clicked, presenterButton, [this] { ++presenterClicks; });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

        other = std::make_unique<OtherWindow>();
        ASSERT_TRUE(other->isExposed());
    }

    void TearDown() override
    {
        if (content)
            content->dismissViewControllerAnimated(false);
        // Handlers still queued run now, while the fixture lives.
        QCoreApplication::processEvents();
        alert.reset();
        sourceView.reset();
        navigation.reset();
        content.reset();
        item.reset();
        other.reset();
    }

    // An alert whose handlers log into `calls`, with the actions in the order given.
    void makeAlert(UIAlertControllerStyle style,
        const std::vector<std::pair<QString, UIAlertActionStyle>>& actions,
        const std::optional<QString>& title = QStringLiteral("Add Photo"),
        const std::optional<QString>& message = QStringLiteral("Add a photo to your entry"))
    {
        alert = UIAlertController::alertControllerWithTitle(title, message, style);
        for (const auto& [name, actionStyle] : actions)
            alert->addAction(UIAlertAction::actionWithTitle(
                name, actionStyle, [this](const UIAlertActionPtr& action) { log(action); }));
    }

    // Destructive first, cancel added before the last default: the sheet still shows the
    // cancel action last and focuses the first default one.
    void makeStandardAlert(UIAlertControllerStyle style)
    {
        makeAlert(style,
            { { QStringLiteral("Delete"), UIAlertActionStyle::Destructive },
                { QStringLiteral("Cancel"), UIAlertActionStyle::Cancel },
                { QStringLiteral("Take Photo"), UIAlertActionStyle::Default },
                { QStringLiteral("Choose Photo"), UIAlertActionStyle::Default } });
    }

    void present()
    {
        content->presentViewController(alert, true);
        shownWindow = presentedWindow();
        ASSERT_FALSE(shownWindow.isNull());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shownWindow));
    }

    // The window the alert shows in, or null when it shows in none.
    QWidget* presentedWindow() const
    {
        if (!alert || !alert->isViewLoaded() || !alert->view()->widget())
            return nullptr;
        QWidget* window = alert->view()->widget()->window();
        return window == alert->view()->widget() ? nullptr : window;
    }

    AlertSheetWidget* sheet() const
    {
        return dynamic_cast<AlertSheetWidget*>(alert->view()->widget());
    }

    QPushButton* button(const QString& title) const
    {
        for (QPushButton* shown : sheet()->buttons()) {
            if (shown->accessibleName() == title)
                return shown;
        }
        ADD_FAILURE() << "no button " << title.toStdString();
        return nullptr;
    }

    QStringList calledTitles() const
    {
        QStringList titles;
        for (const HandlerCall& call : calls)
            titles << call.title;
        return titles;
    }

    std::shared_ptr<UIViewController> content;
    std::shared_ptr<UINavigationController> navigation;
    std::shared_ptr<UIBarButtonItem> item;
    UIViewPtr sourceView;
    std::shared_ptr<UIAlertController> alert;
    QPointer<QWidget> shownWindow;
    std::unique_ptr<OtherWindow> other;
    QPointer<QPushButton> presenterButton;
    int presenterClicks = 0;
    std::vector<HandlerCall> calls;
    // Runs inside a handler, after it was logged.
    std::function<void(const UIAlertActionPtr&)> onHandler;

private:
    void log(const UIAlertActionPtr& action)
    {
        const bool gone = content && content->presentedViewController() == nullptr && alert
            && alert->presentingViewController() == nullptr
            && (!shownWindow || !shownWindow->isVisible());
        calls.push_back({ action->title(), gone });
        if (onHandler)
            onHandler(action);
    }
};
