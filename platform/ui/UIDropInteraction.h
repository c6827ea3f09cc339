#pragma once

#include "UIDropProposal.h"
#include "UIDropSession.h"
#include "UIInteraction.h"

class UIDropInteraction;
class QDropEvent;

class UIDropInteractionDelegate {
public:
    virtual ~UIDropInteractionDelegate() = default;
    virtual bool canHandleSession(UIDropInteraction*, UIDropSession*) { return true; }
    virtual UIDropProposal sessionDidUpdate(UIDropInteraction*, UIDropSession*)
    {
        return UIDropProposal(UIDropOperation::Cancel);
    }
    virtual void performDrop(UIDropInteraction*, UIDropSession*) { }
};

// Makes its view a drop target that its delegate decides about. A drag the delegate cannot
// handle, or whose proposal is cancel or forbidden, is refused (the pointer shows it) and
// never reaches the view's widget; a drag that began in the view itself (text moved inside a
// text view) is left to the widget. The delegate is held weakly.
class UIDropInteraction : public UIInteraction {
public:
    explicit UIDropInteraction(std::weak_ptr<UIDropInteractionDelegate> delegate)
        : m_delegate(std::move(delegate))
    { }
    static std::shared_ptr<UIDropInteraction> initWithDelegate(
        std::weak_ptr<UIDropInteractionDelegate> delegate)
    {
        return std::make_shared<UIDropInteraction>(std::move(delegate));
    }

    std::shared_ptr<UIDropInteractionDelegate> delegate() const { return m_delegate.lock(); }

    void didMoveToView(UIView* view) override;
    bool handleEvent(QWidget* receiver, QEvent* event) override;

private:
    bool isOwnDrag(const QDropEvent* event) const;
    // Accepts or refuses a drag entering or moving; true when accepted.
    bool update(QDropEvent* event);

    std::weak_ptr<UIDropInteractionDelegate> m_delegate;
    std::shared_ptr<UIDropSession> m_session;
};
