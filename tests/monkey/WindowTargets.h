#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

class EntryTableViewController;
class MainTableViewController;
class QPlainTextEdit;
class UIApplication;
class UIWindowScene;

// The connected window scenes, in the order they connected.
std::vector<std::shared_ptr<UIWindowScene>> windowScenes(const UIApplication& application);
// The scene's top-level window; none once it has gone.
QWidget* mainWindowOfScene(const UIWindowScene& scene);
// The scene's entry list wherever the split view keeps it (a collapsed split view keeps the
// list and the editor on one navigation stack).
std::shared_ptr<MainTableViewController> listOfScene(const UIWindowScene& scene);
std::shared_ptr<EntryTableViewController> editorOfScene(const UIWindowScene& scene);
QPlainTextEdit* textEditOfScene(const UIWindowScene& scene);

// What a person could point at now: the scenes' windows, then every other visible top-level
// widget (the Preferences window, an open menu).
QList<QWidget*> targetWindows(const UIApplication& application);
// The visible widgets inside the window, the window included.
QList<QWidget*> visibleWidgetsOf(QWidget* window);

// Short names for the log that stay the same for a widget as long as it lives: "QMainWindow#3".
class WidgetNames {
public:
    QString nameOf(const QWidget* widget);
    // The widget's class and object name, and the name of its window.
    QString describe(const QWidget* widget);

private:
    std::vector<std::pair<QPointer<const QWidget>, int>> m_names;
    int m_next = 1;
};
