#pragma once

#include "UICommand.h"

#include <QKeySequence>

enum class UIKeyModifierFlags : long {
    None = 0,
    AlphaShift = 1 << 16,
    Shift = 1 << 17,
    Control = 1 << 18,
    Alternate = 1 << 19,
    Command = 1 << 20,
};

constexpr UIKeyModifierFlags operator|(UIKeyModifierFlags lhs, UIKeyModifierFlags rhs)
{
    return UIKeyModifierFlags(long(lhs) | long(rhs));
}

constexpr bool operator&(UIKeyModifierFlags lhs, UIKeyModifierFlags rhs)
{
    return (long(lhs) & long(rhs)) != 0;
}

// A command with a key equivalent.
class UIKeyCommand : public UICommand {
public:
    UIKeyCommand(NSString title, std::shared_ptr<UIImage> image, SEL action, NSString input,
        UIKeyModifierFlags modifierFlags);

    static std::shared_ptr<UIKeyCommand> keyCommandWithInput(
        const NSString& input, UIKeyModifierFlags modifierFlags, const SEL& action);
    static std::shared_ptr<UIKeyCommand> commandWithTitle(const NSString& title,
        const std::shared_ptr<UIImage>& image, const SEL& action, const NSString& input,
        UIKeyModifierFlags modifierFlags);

    const NSString& input() const { return m_input; }
    UIKeyModifierFlags modifierFlags() const { return m_modifierFlags; }

    // The desktop's key sequence, which menus show: command and control are both the Control
    // key here, as on every desktop that has no Command key (the Meta key belongs to the
    // desktop itself).
    QKeySequence keySequence() const;
    // The key sequence and the variants that keyboard layouts send for it (KeyEquivalents.h).
    QList<QKeySequence> keySequences() const;

    std::shared_ptr<UICommand> copy() const override;

private:
    NSString m_input;
    UIKeyModifierFlags m_modifierFlags;
};
