/*
 * Builds a controller whose vertical layout holds a text view and then the given views in order,
 * and shows it as the key window at 400 by 300.
 */
#pragma once

#include "ui/UITextView.h"
#include "ui/UIViewController.h"
#include "ui/UIWindow.h"

#include <QMainWindow>
#include <QTest>
#include <QVBoxLayout>

#include <vector>

// A shown window whose root view stacks a text view above the given views.
struct TextViewWindow {
    explicit TextViewWindow(const std::vector<UIViewPtr>& below = {})
        : controller(std::make_shared<UIViewController>())
        , textView(std::make_shared<UITextView>())
        , window(std::make_shared<UIWindow>())
    {
        auto* layout = new QVBoxLayout(controller->view()->widget());
        controller->view()->addSubview(textView);
        layout->addWidget(textView->widget());
        for (const UIViewPtr& view : below) {
            controller->view()->addSubview(view);
            layout->addWidget(view->widget());
        }
        window->setRootViewController(controller);
        window->mainWindow()->resize(400, 300);
        window->makeKeyAndVisible();
    }

    // Blocks, running the event loop, until the window becomes active or Qt's default timeout
    // passes, so call it before sending input that depends on focus.
    bool isActive() const { return QTest::qWaitForWindowActive(window->mainWindow()); }

    std::shared_ptr<UIViewController> controller;
    std::shared_ptr<UITextView> textView;
    std::shared_ptr<UIWindow> window;
};
