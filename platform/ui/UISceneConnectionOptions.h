#pragma once

#include "Forward.h"
#include "foundation/NSObject.h"

#include <vector>

// What a scene is connected for: the user activities it should continue, in no particular
// order.
class UISceneConnectionOptions : public NSObject {
public:
    explicit UISceneConnectionOptions(
        std::vector<std::shared_ptr<NSUserActivity>> userActivities = {})
        : m_userActivities(std::move(userActivities))
    { }

    const std::vector<std::shared_ptr<NSUserActivity>>& userActivities() const
    {
        return m_userActivities;
    }

private:
    std::vector<std::shared_ptr<NSUserActivity>> m_userActivities;
};
