#pragma once

#include "Forward.h"

#include <QAction>

#include <memory>
#include <optional>

class WindowCommands;

// A bar button item in one window: the action that a navigation bar, a toolbar or any other
// widget of the window shows for the item. It follows the item's title, image, enabled and
// hidden state as they change; choosing it triggers the item from the window's responder chain.
class BarButtonAction : public QAction {
public:
    BarButtonAction(const std::shared_ptr<UIBarButtonItem>& item, WindowCommands* commands);

    std::shared_ptr<UIBarButtonItem> item() const { return m_item.lock(); }
    // Shows the item's present state.
    void sync();
    // What a toolbar shows in place of the item's title: a label, and a tool tip; empty texts
    // give back the item's title.
    void setLabel(const QString& label, const QString& toolTip);

private:
    QString m_label;
    QString m_toolTip;
    std::weak_ptr<UIBarButtonItem> m_item;
    WindowCommands* m_commands;
    // The image the icon shows; none until the first sync.
    std::optional<std::weak_ptr<UIImage>> m_iconShown;
};
