#pragma once

#include "Forward.h"
#include "foundation/NSObject.h"

#include <QPointer>

#include <functional>
#include <vector>

class BarButtonAction;

// The platform's own buttons, by their platform values; each shows a system symbol.
enum class UIBarButtonSystemItem { Action = 9, Add = 4, Trash = 16 };

// A button of a navigation bar or toolbar. It sends its action to its target, or along the
// responder chain when it has none. In each window it shows in, one action stands for it
// (WindowCommands::actionForItem), and every change shows there at once.
class UIBarButtonItem : public NSObject {
public:
    UIBarButtonItem(
        NSString title, std::shared_ptr<UIImage> image, const NSObjectPtr& target, SEL action);
    ~UIBarButtonItem() override;

    static std::shared_ptr<UIBarButtonItem> initWithTitle(
        const NSString& title, const NSObjectPtr& target, const SEL& action);
    static std::shared_ptr<UIBarButtonItem> initWithImage(
        const std::shared_ptr<UIImage>& image, const NSObjectPtr& target, const SEL& action);
    // A system item has an image and no title; whoever shows it names it (a toolbar item's
    // label).
    static std::shared_ptr<UIBarButtonItem> initWithBarButtonSystemItem(
        UIBarButtonSystemItem systemItem, const NSObjectPtr& target, const SEL& action);
    // An item that shows a command of its window: the window's one action for the command, so
    // validation sets its title and enabled state as in the menu; the item's own enabled and
    // hidden state do not apply.
    static std::shared_ptr<UIBarButtonItem> initWithCommand(
        const std::shared_ptr<UICommand>& command);
    const std::shared_ptr<UICommand>& command() const { return m_command; }

    const NSString& title() const { return m_title; }
    void setTitle(const NSString& title);
    const std::shared_ptr<UIImage>& image() const { return m_image; }
    void setImage(std::shared_ptr<UIImage> image);
    // What a screen reader says for an item that shows only its image, and its tool tip.
    const NSString& accessibilityLabel() const { return m_accessibilityLabel; }
    void setAccessibilityLabel(const NSString& label);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // A hidden item keeps its place in the navigation item but shows no button.
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    NSObjectPtr target() const { return m_target.lock(); }
    void setTarget(const NSObjectPtr& target) { m_target = target; }
    const SEL& action() const { return m_action; }
    void setAction(SEL action) { m_action = std::move(action); }

    // Sends the action as a click of the button would; `from` starts the responder chain.
    void trigger(UIResponder* from);

    // Called by the window's commands for the action that shows the item there.
    void addAction(BarButtonAction* action);

private:
    void changed();

    std::vector<QPointer<BarButtonAction>> m_actions;
    std::shared_ptr<UICommand> m_command;
    NSString m_title;
    NSString m_accessibilityLabel;
    std::shared_ptr<UIImage> m_image;
    std::weak_ptr<NSObject> m_target;
    SEL m_action;
    bool m_enabled = true;
    bool m_hidden = false;
};

// What a navigation bar shows for a controller: its title and its bar button items.
class UINavigationItem {
public:
    const NSString& title() const { return m_title; }
    void setTitle(const NSString& title);
    const std::shared_ptr<UIBarButtonItem>& leftBarButtonItem() const { return m_left; }
    void setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item);
    const std::shared_ptr<UIBarButtonItem>& rightBarButtonItem() const { return m_right; }
    void setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item);

    std::function<void()> onChange;

private:
    void changed();

    NSString m_title;
    std::shared_ptr<UIBarButtonItem> m_left;
    std::shared_ptr<UIBarButtonItem> m_right;
};
