/*
 * Finds the windows, controllers and widgets that a user could act on in a running application,
 * and names widgets for a log. The controller lookups start at a scene's key window, flatten the
 * columns of its split view into one list and search that list by type. Results are gathered
 * afresh on each call and the raw pointers are not owned by the caller, so they are good for the
 * moment, not for keeping. The numbers held by WidgetNames are the one piece of state.
 */
#include "WindowTargets.h"

#include "editor/EntryTableViewController.h"
#include "list/MainTableViewController.h"
#include "split/RootSplitViewController.h"

#include "ui/UIApplication.h"
#include "ui/UINavigationController.h"
#include "ui/UITextView.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowScene.h"

#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>

namespace {

// Every controller of the split view's columns, navigation stacks flattened.
std::vector<UIViewControllerPtr> columnControllersOf(const UIWindowScene& scene)
{
    std::vector<UIViewControllerPtr> controllers;
    UIWindow* window = scene.keyWindow();
    auto split = window
        ? std::dynamic_pointer_cast<UISplitViewController>(window->rootViewController())
        : nullptr;
    // Without a key window, or with another kind of root controller, the list stays empty, and the
    // list and editor lookups then give null.
    if (!split)
        return controllers;
    for (const UIViewControllerPtr& column : split->viewControllers()) {
        // A stack contributes its controllers in its own order, which editorOfScene relies on to
        // find the topmost one.
        if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(column)) {
            for (const UIViewControllerPtr& controller : navigation->viewControllers())
                controllers.push_back(controller);
        } else {
            controllers.push_back(column);
        }
    }
    return controllers;
}

} // namespace

std::vector<std::shared_ptr<UIWindowScene>> windowScenes(const UIApplication& application)
{
    std::vector<std::shared_ptr<UIWindowScene>> scenes;
    for (const auto& scene : application.connectedScenes()) {
        if (auto windowScene = std::dynamic_pointer_cast<UIWindowScene>(scene))
            scenes.push_back(windowScene);
    }
    return scenes;
}

QWidget* mainWindowOfScene(const UIWindowScene& scene)
{
    UIWindow* window = scene.keyWindow();
    return window ? window->mainWindow() : nullptr;
}

std::shared_ptr<MainTableViewController> listOfScene(const UIWindowScene& scene)
{
    for (const UIViewControllerPtr& controller : columnControllersOf(scene)) {
        if (auto list = std::dynamic_pointer_cast<MainTableViewController>(controller))
            return list;
    }
    return nullptr;
}

std::shared_ptr<EntryTableViewController> editorOfScene(const UIWindowScene& scene)
{
    // Overwritten by each match, so the last one wins: a stack of list, editor A, editor B gives
    // B. No match leaves it null.
    std::shared_ptr<EntryTableViewController> editor;
    // The topmost editor is the one on screen.
    for (const UIViewControllerPtr& controller : columnControllersOf(scene)) {
        if (auto found = std::dynamic_pointer_cast<EntryTableViewController>(controller))
            editor = found;
    }
    return editor;
}

QPlainTextEdit* textEditOfScene(const UIWindowScene& scene)
{
    auto editor = editorOfScene(scene);
    return editor && editor->textView ? editor->textView->textEdit() : nullptr;
}

QList<QWidget*> targetWindows(const UIApplication& application)
{
    QList<QWidget*> windows;
    for (const auto& scene : windowScenes(application)) {
        if (QWidget* window = mainWindowOfScene(*scene); window && window->isVisible())
            windows.append(window);
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Qt's top-level widgets include the scenes' windows as well, so those already listed are
        // skipped.
        if (widget->isVisible() && !windows.contains(widget))
            windows.append(widget);
    }
    return windows;
}

QList<QWidget*> visibleWidgetsOf(QWidget* window)
{
    QList<QWidget*> widgets { window };
    for (QWidget* child : window->findChildren<QWidget*>()) {
        // findChildren also returns dialogs and menus parented to this window; isWindow() leaves
        // them out, as targetWindows lists them on their own. A widget without area offers no
        // point to hit.
        if (child->isVisible() && !child->isWindow() && child->width() > 0 && child->height() > 0)
            widgets.append(child);
    }
    return widgets;
}

QString WidgetNames::nameOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(none)");
    int number = 0;
    // A QPointer turns null when its widget dies, so a new widget at a reused address does not
    // inherit the old number.
    for (const auto& [known, id] : m_names) {
        if (known == widget)
            number = id;
    }
    // Numbers start at 1, so 0 means not yet named. Entries of dead widgets are dropped here, but
    // m_next keeps counting and their numbers are not given out again.
    if (number == 0) {
        std::erase_if(m_names, [](const auto& named) { return named.first.isNull(); });
        number = m_next++;
        m_names.emplace_back(widget, number);
    }
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QLatin1Char(':') + widget->objectName();
    return name + QLatin1Char('#') + QString::number(number);
}

QString WidgetNames::describe(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(none)");
    if (widget->isWindow())
        return nameOf(widget);
    // A widget inside a window gets no number of its own, as in "QPushButton in QMainWindow#3".
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QLatin1Char(':') + widget->objectName();
    return name + QStringLiteral(" in ") + nameOf(widget->window());
}
