#pragma once

#include "Forward.h"

#include <QString>

#include <functional>
#include <vector>

// Undo and redo stacks of named actions. A handler registered while an action is undone goes
// on the redo stack; one registered otherwise goes on the undo stack, and a new action (not
// one registered by a redo) clears the redo stack. Every window of the application shares
// one instance, as they share one store.
class NSUndoManager {
public:
    using Handler = std::function<void()>;

    static NSUndoManager& shared();

    NSUndoManager() = default;
    NSUndoManager(const NSUndoManager&) = delete;
    NSUndoManager& operator=(const NSUndoManager&) = delete;

    // The handler undoes what was just done; it registers its own undo, which is the redo.
    void registerUndo(const NSString& actionName, Handler handler);

    bool canUndo() const { return !m_undoStack.empty(); }
    bool canRedo() const { return !m_redoStack.empty(); }
    void undo();
    void redo();
    bool isUndoing() const { return m_undoing; }
    bool isRedoing() const { return m_redoing; }

    NSString undoActionName() const;
    NSString redoActionName() const;
    // "Undo" or "Undo <action name>", as an Edit menu shows it; likewise for redo.
    NSString undoMenuItemTitle() const;
    NSString redoMenuItemTitle() const;

    void removeAllActions();

private:
    struct Action {
        NSString name;
        Handler handler;
    };

    std::vector<Action> m_undoStack;
    std::vector<Action> m_redoStack;
    bool m_undoing = false;
    bool m_redoing = false;
};
