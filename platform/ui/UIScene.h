#pragma once

#include "UIResponder.h"

// A scene of the application; its next responder is the application.
class UIScene : public UIResponder {
public:
    const std::shared_ptr<UIResponder>& delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<UIResponder> delegate) { m_delegate = std::move(delegate); }

    UIResponder* nextResponder() const override;

private:
    std::shared_ptr<UIResponder> m_delegate;
};
