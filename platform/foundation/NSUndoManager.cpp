/*
 * Keeps two stacks of handlers, and undoes or redoes by running the top one. A handler is expected
 * to register its own inverse while it runs, and the two flags decide which stack receives it.
 * Undoing A, for example, puts A's inverse on the redo stack, and redoing that puts a new entry
 * back on the undo stack.
 */
#include "NSUndoManager.h"

#include <QCoreApplication>

#include <utility>

NSUndoManager& NSUndoManager::shared()
{
    static NSUndoManager manager;
    return manager;
}

void NSUndoManager::registerUndo(const NSString& actionName, Handler handler)
{
    // Returns before the redo stack is touched, so an empty handler costs no redo steps.
    if (!handler)
        return;
    if (m_undoing) {
        m_redoStack.push_back({ actionName, std::move(handler) });
        return;
    }
    // A fresh action makes the undone ones obsolete; a redo must keep the steps still waiting
    // above it.
    if (!m_redoing)
        m_redoStack.clear();
    m_undoStack.push_back({ actionName, std::move(handler) });
}

void NSUndoManager::undo()
{
    // A handler that calls undo or redo itself has no effect, which keeps at most one flag set.
    if (m_undoStack.empty() || m_undoing || m_redoing)
        return;
    // The action leaves its stack first, so what its handler registers lands where it belongs.
    Action action = std::move(m_undoStack.back());
    m_undoStack.pop_back();
    m_undoing = true;
    action.handler();
    m_undoing = false;
}

void NSUndoManager::redo()
{
    if (m_redoStack.empty() || m_undoing || m_redoing)
        return;
    Action action = std::move(m_redoStack.back());
    m_redoStack.pop_back();
    m_redoing = true;
    action.handler();
    m_redoing = false;
}

NSString NSUndoManager::undoActionName() const
{
    return m_undoStack.empty() ? NSString() : m_undoStack.back().name;
}

NSString NSUndoManager::redoActionName() const
{
    return m_redoStack.empty() ? NSString() : m_redoStack.back().name;
}

NSString NSUndoManager::undoMenuItemTitle() const
{
    const NSString name = undoActionName();
    // An empty name stands for both an empty stack and an unnamed action, so the plain title
    // covers the two.
    return name.isEmpty() ? QCoreApplication::translate("NSUndoManager", "Undo")
                          : QCoreApplication::translate("NSUndoManager", "Undo %1").arg(name);
}

NSString NSUndoManager::redoMenuItemTitle() const
{
    const NSString name = redoActionName();
    return name.isEmpty() ? QCoreApplication::translate("NSUndoManager", "Redo")
                          : QCoreApplication::translate("NSUndoManager", "Redo %1").arg(name);
}

void NSUndoManager::removeAllActions()
{
    m_undoStack.clear();
    m_redoStack.clear();
}
