#pragma once

#include "Forward.h"

#include <QAction>

#include <memory>

class WindowCommands;

// One command in one window. Every widget of the window that shows the command (menu bar,
// toolbar, navigation bar, context menu) shows this one action, so a validation sets its title
// and enabled state everywhere at once. Choosing it validates afresh and sends the command's
// action to the target along the window's responder chain.
class CommandAction : public QAction {
public:
    CommandAction(std::shared_ptr<UICommand> command, WindowCommands* commands);

    // The command as described (its resource title and attributes).
    const std::shared_ptr<UICommand>& original() const { return m_original; }
    // Another description of the same command, as key commands are made anew at every call.
    void setOriginal(std::shared_ptr<UICommand> command);

    // Lets the target along the chain from start validate the command and shows the result.
    // Returns the target; none disables the command.
    UIResponder* validate(UIResponder* start);
    // Whether the last validation found a responder for the command.
    bool isAnswered() const { return m_answered; }
    // Says on standard error that nothing performs the command: a misspelt action.
    void warnUnanswered() const;

private:
    void perform();

    std::shared_ptr<UICommand> m_original;
    // What validation made of the command in this window; never seen by another window.
    std::shared_ptr<UICommand> m_validated;
    WindowCommands* m_commands;
    bool m_answered = false;
};
