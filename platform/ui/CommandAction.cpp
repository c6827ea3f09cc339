/*
 * Ties a command to the window's responder chain using two objects: the command as described, and
 * a copy that validation may change and that is sent when the action is chosen. Both a trigger and
 * an outside caller go through validate, which finds the target and carries the copy's title and
 * attributes over to the action. A trigger then warns, performs or does nothing, depending on that
 * result.
 */
#include "CommandAction.h"

#include <QDebug>

#include "UICommand.h"
#include "UIImage.h"
#include "UIKeyCommand.h"
#include "UIMenuSystem.h"
#include "UIResponder.h"
#include "UIStandardActions.h"
#include "WindowCommands.h"

CommandAction::CommandAction(std::shared_ptr<UICommand> command, WindowCommands* commands)
    : QAction(commands)
    , m_commands(commands)
{
    setOriginal(std::move(command));
    setShortcutContext(Qt::WindowShortcut);
    // Menu clicks and shortcuts both arrive here, since each makes the action emit triggered.
    QObject::connect(this, &QAction::triggered, this, [this] { perform(); });
}

void CommandAction::setOriginal(std::shared_ptr<UICommand> command)
{
    // The command must not be null, as it is used at once.
    m_original = std::move(command);
    // A new copy drops what validation made of the earlier one. The enabled and visible states
    // stay as they were until the next validate.
    m_validated = m_original->copy();
    setText(
        m_original->title().isEmpty() ? m_original->discoverabilityTitle() : m_original->title());
    if (const auto& image = m_original->image())
        setIcon(image->isSymbol() ? image->icon() : QIcon(QPixmap::fromImage(image->image())));
    if (auto* keyCommand = dynamic_cast<UIKeyCommand*>(m_original.get()))
        setShortcuts(keyCommand->keySequences());
}

UIResponder* CommandAction::validate(UIResponder* start)
{
    UIResponder* target = UIMenuSystem::validateCommand(start, *m_original, m_validated);
    m_answered = target != nullptr;
    const UIMenuElementAttributes attributes = m_validated->attributes();
    // An empty title keeps the text already shown, which may be the discoverability title set in
    // setOriginal.
    if (!m_validated->title().isEmpty())
        setText(m_validated->title());
    // Without a target the action is disabled but stays visible; only the Hidden attribute hides
    // it.
    setEnabled(target && !(attributes & UIMenuElementAttributes::Disabled));
    setVisible(!(attributes & UIMenuElementAttributes::Hidden));
    return target;
}

void CommandAction::perform()
{
    // The state may have changed since the last validation without anyone saying so.
    UIResponder* target = validate(m_commands->chainStart());
    // The target is used straight after validation and is not stored, so no pointer to a responder
    // is kept between calls. A command that this validation has just disabled is dropped without a
    // warning.
    if (!target)
        warnUnanswered();
    else if (isEnabled())
        target->performSelector(m_validated->action(), m_validated);
}

void CommandAction::warnUnanswered() const
{
    // Cut, copy and the like are unavailable without a text; no misspelling to report.
    if (UIStandardAction::isTextEditingAction(m_validated->action()))
        return;
    qWarning().noquote().nospace()
        << "UIMenuSystem: no responder performs " << m_validated->action().c_str()
        << " for the command " << m_validated->title();
}
