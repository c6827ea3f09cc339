/*
 * Carries a name, a sender and optional extra values from the poster to the observers, unchanged
 * after construction. It shares ownership of the sender, which therefore lives at least as long as
 * the notification.
 */
#pragma once

#include "NSDictionary.h"
#include "NSObject.h"

#include <optional>

class NSNotification : public NSObject {
public:
    NSNotification(NSString name, NSObjectPtr object, std::optional<NSDictionary> userInfo)
        : m_name(std::move(name))
        , m_object(std::move(object))
        , m_userInfo(std::move(userInfo))
    {
    }

    const NSString& name() const { return m_name; }
    const NSObjectPtr& object() const { return m_object; }
    const std::optional<NSDictionary>& userInfo() const { return m_userInfo; }

private:
    NSString m_name;
    NSObjectPtr m_object;
    std::optional<NSDictionary> m_userInfo;
};
