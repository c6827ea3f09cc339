#pragma once

#include "UIResponder.h"

// The application object; its next responder is the application delegate.
class UIApplication : public UIResponder {
public:
    static std::shared_ptr<UIApplication> sharedApplication();

    const std::shared_ptr<UIResponder>& delegate() const { return m_delegate; }
    void setDelegate(std::shared_ptr<UIResponder> delegate) { m_delegate = std::move(delegate); }

    UIResponder* nextResponder() const override { return m_delegate.get(); }

private:
    std::shared_ptr<UIResponder> m_delegate;
};
