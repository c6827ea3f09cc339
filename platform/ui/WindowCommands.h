#pragma once

#include "Forward.h"

#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <map>
#include <memory>

class BarButtonAction;
class QKeyEvent;
class CommandAction;

// The commands of one window: one action per command and per bar button item, shared by every
// widget of the window that shows it, and the key commands that the responder chain offers.
// One validation pass runs validateCommand along the chain for all of them; requests for a
// pass are coalesced into one per turn of the event loop. A pass also runs before a menu of
// the window opens and before the window's shortcuts see a key.
class WindowCommands : public QObject {
public:
    // The commands of the widget's top-level window, made on first use; they live as long as
    // that window.
    static WindowCommands* of(QWidget* widget);

    QWidget* window() const { return m_window; }
    // Where the window's commands start along the responder chain.
    UIResponder* chainStart() const;

    // The action of the command's selector in this window; the first command of a selector
    // gives its title and shortcut.
    CommandAction* actionForCommand(const std::shared_ptr<UICommand>& command);
    // The action that shows the item in this window; for an item made for a command, the
    // command's action.
    QAction* actionForItem(const std::shared_ptr<UIBarButtonItem>& item);

    // Asks for a validation pass at the next turn of the event loop; safe from any thread.
    void setNeedsValidation();
    void validateIfNeeded();
    // Validates every command of the window now.
    void validate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowCommands(QWidget* window);
    void updateKeyCommands(UIResponder* start);
    // The enabled command that has exactly the pressed key among its key sequences.
    CommandAction* enabledActionForKey(const QKeyEvent& key) const;

    QPointer<QWidget> m_window;
    std::map<SEL, CommandAction*, std::less<>> m_commands;
    std::map<const UIBarButtonItem*, QPointer<BarButtonAction>> m_items;
    // Key commands of the chain by key sequence; those no longer offered stay, disabled.
    std::map<QKeySequence, CommandAction*> m_keyCommands;
    std::atomic<bool> m_validationPending = false;
    // The command a key's shortcut override matched, run when the key arrives at the widget.
    QPointer<CommandAction> m_keyAction;
    QPointer<QWidget> m_keyWidget;
    QKeyCombination m_keyCombination;
};
