/*
 * Holds what a bar button shows and sends, and tells the actions that show it when it changes. The
 * setters for its look and state store the value and call changed, which has each living action
 * sync itself; a click comes back through trigger, which goes to the target or along the responder
 * chain. The navigation item reports its changes through a single callback instead.
 */
#include "UIBarButtonItem.h"

#include "BarButtonAction.h"
#include "UICommand.h"
#include "UIImage.h"
#include "UIResponder.h"

#include <QDebug>

UIBarButtonItem::UIBarButtonItem(
    NSString title, std::shared_ptr<UIImage> image, const NSObjectPtr& target, SEL action)
    : m_title(std::move(title))
    , m_image(std::move(image))
    , m_target(target)
    , m_action(std::move(action))
{ }

UIBarButtonItem::~UIBarButtonItem() = default;

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::initWithTitle(
    const NSString& title, const NSObjectPtr& target, const SEL& action)
{
    return std::make_shared<UIBarButtonItem>(title, nullptr, target, action);
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::initWithImage(
    const std::shared_ptr<UIImage>& image, const NSObjectPtr& target, const SEL& action)
{
    return std::make_shared<UIBarButtonItem>(NSString(), image, target, action);
}

namespace {

NSString symbolName(UIBarButtonSystemItem systemItem)
{
    switch (systemItem) {
    case UIBarButtonSystemItem::Action:
        return QStringLiteral("square.and.arrow.up");
    case UIBarButtonSystemItem::Add:
        return QStringLiteral("plus");
    case UIBarButtonSystemItem::Trash:
        return QStringLiteral("trash");
    }
    // Reached for a value outside the enumerators, and gives an empty name.
    return {};
}

} // namespace

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::initWithBarButtonSystemItem(
    UIBarButtonSystemItem systemItem, const NSObjectPtr& target, const SEL& action)
{
    return initWithImage(UIImage::systemImageNamed(symbolName(systemItem)), target, action);
}

std::shared_ptr<UIBarButtonItem> UIBarButtonItem::initWithCommand(
    const std::shared_ptr<UICommand>& command)
{
    if (!command)
        return nullptr;
    // Title and image are taken from the command as it is now. There is no target, so trigger
    // sends the action along the responder chain.
    auto item = std::make_shared<UIBarButtonItem>(
        command->title(), command->image(), nullptr, command->action());
    item->m_command = command;
    return item;
}

void UIBarButtonItem::setTitle(const NSString& title)
{
    m_title = title;
    changed();
}

void UIBarButtonItem::setAccessibilityLabel(const NSString& label)
{
    m_accessibilityLabel = label;
    changed();
}

void UIBarButtonItem::setImage(std::shared_ptr<UIImage> image)
{
    m_image = std::move(image);
    changed();
}

void UIBarButtonItem::setEnabled(bool enabled)
{
    // Setting the same value again syncs nothing, unlike the title, label and image setters, which
    // do not compare.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    changed();
}

void UIBarButtonItem::setHidden(bool hidden)
{
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    changed();
}

void UIBarButtonItem::trigger(UIResponder* from)
{
    // A disabled item, or one without an action, does nothing and gives no warning.
    if (!m_enabled || m_action.empty())
        return;
    auto self = sharedAs<NSObject>();
    // The target is held weakly: one that has been destroyed counts as no target, and the action
    // goes to the responder chain. A living target that lacks the selector gets a warning and no
    // such fallback.
    if (auto target = m_target.lock()) {
        if (!target->performSelector(m_action, self))
            qWarning().noquote().nospace() << "UIBarButtonItem: target " << target->description()
                                           << " does not respond to " << m_action.c_str();
        return;
    }
    if (from)
        from->sendAction(m_action, self);
    else
        qWarning().noquote().nospace()
            << "UIBarButtonItem: no target and no responder chain for " << m_action.c_str();
}

void UIBarButtonItem::addAction(BarButtonAction* action)
{
    // Entries whose action was destroyed are null by now; dropping them here keeps the list from
    // growing as windows come and go.
    std::erase_if(m_actions, [](const QPointer<BarButtonAction>& shown) { return !shown; });
    m_actions.emplace_back(action);
}

void UIBarButtonItem::changed()
{
    // Copy: a window may go away while its action redraws.
    const auto actions = m_actions;
    for (const auto& action : actions) {
        if (action)
            action->sync();
    }
}

void UINavigationItem::setTitle(const NSString& title)
{
    m_title = title;
    changed();
}

void UINavigationItem::setLeftBarButtonItem(std::shared_ptr<UIBarButtonItem> item)
{
    m_left = std::move(item);
    changed();
}

void UINavigationItem::setRightBarButtonItem(std::shared_ptr<UIBarButtonItem> item)
{
    m_right = std::move(item);
    changed();
}

// Notifies even when the value set equals the old one; without a callback the value is just
// stored.
void UINavigationItem::changed()
{
    if (onChange)
        onChange();
}
