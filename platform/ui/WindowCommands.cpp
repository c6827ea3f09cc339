#include "WindowCommands.h"

#include "BarButtonAction.h"
#include "CommandAction.h"
#include "TextInputKeys.h"
#include "UIBarButtonItem.h"
#include "UIKeyCommand.h"
#include "UIWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <set>

WindowCommands::WindowCommands(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    setObjectName(QStringLiteral("windowCommands"));
    qApp->installEventFilter(this);
}

WindowCommands* WindowCommands::of(QWidget* widget)
{
    if (!widget)
        return nullptr;
    QWidget* window = widget->window();
    if (auto* commands = window->findChild<WindowCommands*>(
            QStringLiteral("windowCommands"), Qt::FindDirectChildrenOnly))
        return commands;
    return new WindowCommands(window);
}

UIResponder* WindowCommands::chainStart() const
{
    UIView* view = UIView::fromWidget(m_window);
    if (auto* window = dynamic_cast<UIWindow*>(view))
        return window->responderChainStart();
    return view;
}

CommandAction* WindowCommands::actionForCommand(const std::shared_ptr<UICommand>& command)
{
    if (!command)
        return nullptr;
    auto found = m_commands.find(command->action());
    if (found != m_commands.end())
        return found->second;
    auto* action = new CommandAction(command, this);
    m_window->addAction(action);
    m_commands.emplace(command->action(), action);
    return action;
}

QAction* WindowCommands::actionForItem(const std::shared_ptr<UIBarButtonItem>& item)
{
    if (!item)
        return nullptr;
    if (item->command())
        return actionForCommand(item->command());
    std::erase_if(
        m_items, [](const auto& entry) { return !entry.second || !entry.second->item(); });
    auto found = m_items.find(item.get());
    if (found != m_items.end())
        return found->second.data();
    auto* action = new BarButtonAction(item, this);
    item->addAction(action);
    m_items.emplace(item.get(), action);
    return action;
}

void WindowCommands::setNeedsValidation()
{
    if (m_validationPending.exchange(true))
        return;
    QMetaObject::invokeMethod(this, &WindowCommands::validateIfNeeded, Qt::QueuedConnection);
}

void WindowCommands::validateIfNeeded()
{
    if (m_validationPending)
        validate();
}

void WindowCommands::validate()
{
    m_validationPending = false;
    UIResponder* start = chainStart();
    for (const auto& [selector, action] : m_commands)
        action->validate(start);
    for (const auto& [item, action] : m_items) {
        if (action)
            action->sync();
    }
    updateKeyCommands(start);
}

void WindowCommands::updateKeyCommands(UIResponder* start)
{
    // A key that a command of the window already has stays with that command.
    std::set<QKeySequence> taken;
    for (const auto& [selector, action] : m_commands) {
        for (const QKeySequence& sequence : action->shortcuts())
            taken.insert(sequence);
    }
    std::set<QKeySequence> offered;
    for (UIResponder* responder = start; responder; responder = responder->nextResponder()) {
        for (const auto& keyCommand : responder->keyCommands()) {
            const QKeySequence sequence = keyCommand ? keyCommand->keySequence() : QKeySequence();
            if (sequence.isEmpty() || taken.contains(sequence) || offered.contains(sequence))
                continue;
            offered.insert(sequence);
            CommandAction*& action = m_keyCommands[sequence];
            if (action) {
                action->setOriginal(keyCommand);
            } else {
                action = new CommandAction(keyCommand, this);
                m_window->addAction(action);
            }
            action->validate(start);
        }
    }
    for (const auto& [sequence, action] : m_keyCommands) {
        if (!offered.contains(sequence))
            action->setEnabled(false);
    }
}

CommandAction* WindowCommands::enabledActionForKey(const QKeyEvent& key) const
{
    const QKeySequence pressed(
        QKeyCombination(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key())));
    const auto matches = [&](const CommandAction* action) {
        return action->isEnabled() && action->isVisible() && action->shortcuts().contains(pressed);
    };
    for (const auto& [selector, action] : m_commands) {
        if (matches(action))
            return action;
    }
    for (const auto& [sequence, action] : m_keyCommands) {
        if (matches(action))
            return action;
    }
    return nullptr;
}

bool WindowCommands::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && m_keyAction && watched == m_keyWidget) {
        // The key the shortcut override kept from Qt's shortcuts: it runs the command here.
        const QPointer<CommandAction> action = m_keyAction;
        m_keyAction = nullptr;
        m_keyWidget = nullptr;
        if (static_cast<QKeyEvent*>(event)->keyCombination() == m_keyCombination) {
            action->trigger();
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !m_window || widget->window() != m_window)
        return false;
    // A key that edits text goes to the text, whatever shortcut it might also be.
    if (takesTextInput(widget) && editsText(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    // The shortcuts see the key next: they act on what the chain says now. A command that
    // nothing answers stays disabled, so its shortcut does nothing; say why.
    validate();
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    for (const auto& [selector, action] : m_commands) {
        if (!action->isAnswered() && action->shortcuts().contains(pressed))
            action->warnUnanswered();
    }
    // Qt matches shortcuts by the keys its key mapping offers for the press, which on X11 for a
    // symbol typed with AltGr is the key without it (Control-9 for a German Control-AltGr-9,
    // that is Control-]). A command with the pressed key itself among its key sequences takes
    // the key from Qt's shortcuts and runs when the key arrives.
    m_keyAction = enabledActionForKey(*key);
    m_keyWidget = m_keyAction ? widget : nullptr;
    m_keyCombination = key->keyCombination();
    if (!m_keyAction)
        return false;
    event->accept();
    return true;
}
