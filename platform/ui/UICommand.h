#pragma once

#include "UIMenuElement.h"

#include <memory>

// A menu command: its action travels along the responder chain. The target may change the
// title and attributes in validateCommand just before the command is shown.
class UICommand : public UIMenuElement {
public:
    UICommand(NSString title, std::shared_ptr<UIImage> image, SEL action);

    static std::shared_ptr<UICommand> commandWithTitle(
        const NSString& title, const std::shared_ptr<UIImage>& image, const SEL& action);

    const std::shared_ptr<UIImage>& image() const { return m_image; }
    const SEL& action() const { return m_action; }
    UIMenuElementAttributes attributes() const { return m_attributes; }
    void setAttributes(UIMenuElementAttributes attributes) { m_attributes = attributes; }
    const NSString& discoverabilityTitle() const { return m_discoverabilityTitle; }
    void setDiscoverabilityTitle(const NSString& title) { m_discoverabilityTitle = title; }

    // A fresh copy for one window, so one window's validation never shows in another.
    virtual std::shared_ptr<UICommand> copy() const;

private:
    std::shared_ptr<UIImage> m_image;
    SEL m_action;
    UIMenuElementAttributes m_attributes = UIMenuElementAttributes::None;
    NSString m_discoverabilityTitle;
};
