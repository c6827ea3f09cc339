#pragma once

#include "NSDictionary.h"
#include "NSObject.h"

#include <optional>

// A description of something the user is doing, carried to a new window or in a drag.
class NSUserActivity : public NSObject {
public:
    explicit NSUserActivity(NSString activityType)
        : m_activityType(std::move(activityType))
    {
    }

    const NSString& activityType() const { return m_activityType; }
    const std::optional<NSDictionary>& userInfo() const { return m_userInfo; }
    void setUserInfo(std::optional<NSDictionary> userInfo) { m_userInfo = std::move(userInfo); }

    NSString description() const override;

private:
    NSString m_activityType;
    std::optional<NSDictionary> m_userInfo;
};
