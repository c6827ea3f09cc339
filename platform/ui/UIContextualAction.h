#pragma once

#include "Forward.h"
#include "foundation/NSObject.h"

#include <functional>
#include <memory>

enum class UIContextualActionStyle { Normal = 0, Destructive = 1 };

// One button that a swiped row reveals. The handler gets the action, the view that showed it
// and a completion, which closes the row's actions (true when the action was performed).
class UIContextualAction : public NSObject {
public:
    using CompletionHandler = std::function<void(bool actionPerformed)>;
    using Handler = std::function<void(
        UIContextualAction& action, UIView* sourceView, const CompletionHandler& completion)>;

    UIContextualAction(UIContextualActionStyle style, NSString title, Handler handler);

    static std::shared_ptr<UIContextualAction> contextualActionWithStyle(
        UIContextualActionStyle style, const NSString& title, Handler handler);

    UIContextualActionStyle style() const { return m_style; }
    const NSString& title() const { return m_title; }
    void setTitle(const NSString& title) { m_title = title; }
    const std::shared_ptr<UIImage>& image() const { return m_image; }
    void setImage(const std::shared_ptr<UIImage>& image) { m_image = image; }
    // None: red for a destructive action, grey otherwise.
    const UIColorPtr& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const UIColorPtr& color) { m_backgroundColor = color; }
    UIColorPtr resolvedBackgroundColor() const;

    const Handler& handler() const { return m_handler; }

private:
    UIContextualActionStyle m_style;
    NSString m_title;
    std::shared_ptr<UIImage> m_image;
    UIColorPtr m_backgroundColor;
    Handler m_handler;
};
