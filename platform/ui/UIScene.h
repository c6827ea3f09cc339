#pragma once

#include "UIResponder.h"

class UISceneDelegate;

// A scene of the application, one per connected session; its next responder is the
// application.
class UIScene : public UIResponder {
public:
    explicit UIScene(std::shared_ptr<UISceneSession> session = nullptr);

    const std::shared_ptr<UISceneSession>& session() const { return m_session; }

    const std::shared_ptr<UIResponder>& delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<UIResponder> delegate) { m_delegate = std::move(delegate); }
    // The delegate as the interface the scene talks to; none when it does not adopt it.
    UISceneDelegate* sceneDelegate() const;

    const NSString& title() const { return m_title; }
    virtual void setTitle(const NSString& title) { m_title = title; }

    UIResponder* nextResponder() const override;

private:
    std::shared_ptr<UISceneSession> m_session;
    std::shared_ptr<UIResponder> m_delegate;
    NSString m_title;
};
