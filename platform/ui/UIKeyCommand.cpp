/*
 * Maps a command's input string and modifier flags to Qt key sequences. keySequences() builds on
 * keySequence(), which gets the Qt key from keyOfInput(), so input without a usable key ends as an
 * empty list. The factories and copy() share the one constructor.
 */
#include "UIKeyCommand.h"

#include "KeyEquivalents.h"

namespace {

int keyOfInput(const NSString& input)
{
    // Empty input and input of several characters give 0, which keySequence() takes to mean no
    // key.
    if (input.size() != 1)
        return 0;
    const char16_t character = input.at(0).unicode();
    switch (character) {
    case u'\b':
        return Qt::Key_Backspace;
    case u'\t':
        return Qt::Key_Tab;
    case u'\r':
        return Qt::Key_Return;
    case 0x1b:
        return Qt::Key_Escape;
    case 0x7f:
        return Qt::Key_Delete;
    // Qt's codes for Latin letters equal the upper-case characters, so "s" becomes 0x53, which is
    // Qt::Key_S.
    default:
        // Printable keys are named by their upper-case character.
        return QChar(character).toUpper().unicode();
    }
}

} // namespace

UIKeyCommand::UIKeyCommand(NSString title, std::shared_ptr<UIImage> image, SEL action,
    NSString input, UIKeyModifierFlags modifierFlags)
    : UICommand(std::move(title), std::move(image), std::move(action))
    , m_input(std::move(input))
    , m_modifierFlags(modifierFlags)
{ }

std::shared_ptr<UIKeyCommand> UIKeyCommand::keyCommandWithInput(
    const NSString& input, UIKeyModifierFlags modifierFlags, const SEL& action)
{
    return std::make_shared<UIKeyCommand>(NSString(), nullptr, action, input, modifierFlags);
}

std::shared_ptr<UIKeyCommand> UIKeyCommand::commandWithTitle(const NSString& title,
    const std::shared_ptr<UIImage>& image, const SEL& action, const NSString& input,
    UIKeyModifierFlags modifierFlags)
{
    return std::make_shared<UIKeyCommand>(title, image, action, input, modifierFlags);
}

QKeySequence UIKeyCommand::keySequence() const
{
    const int key = keyOfInput(m_input);
    if (!key)
        return {};
    Qt::KeyboardModifiers modifiers;
    if (m_modifierFlags & UIKeyModifierFlags::Shift)
        modifiers |= Qt::ShiftModifier;
    // One test covers both flags, so setting both adds a single modifier: "s" with Command | Shift
    // becomes Ctrl+Shift+S.
    if ((m_modifierFlags & UIKeyModifierFlags::Command)
        || (m_modifierFlags & UIKeyModifierFlags::Control))
        modifiers |= Qt::ControlModifier;
    if (m_modifierFlags & UIKeyModifierFlags::Alternate)
        modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, Qt::Key(key)));
}

QList<QKeySequence> UIKeyCommand::keySequences() const
{
    // An empty sequence has no combination at index 0, so it is caught before sequence[0] is read.
    const QKeySequence sequence = keySequence();
    return sequence.isEmpty() ? QList<QKeySequence>() : keyEquivalentVariants(sequence[0]);
}

std::shared_ptr<UICommand> UIKeyCommand::copy() const
{
    auto command
        = std::make_shared<UIKeyCommand>(title(), image(), action(), m_input, m_modifierFlags);
    // The constructor takes neither of these, so a copy would lose them without the two setters.
    command->setAttributes(attributes());
    command->setDiscoverabilityTitle(discoverabilityTitle());
    return command;
}
