#pragma once

#include "NSDictionary.h"
#include "NSObject.h"

#include <mutex>
#include <optional>
#include <vector>

// Delivers notifications synchronously, in registration order, on the posting thread.
// Observers added while a post runs are not called by that post; observers removed while a
// post runs are not called after their removal. The centre holds its observers weakly, so an
// observer must be owned by a shared pointer when it registers; one that dies without removing
// itself is never called.
class NSNotificationCenter {
public:
    static NSNotificationCenter& defaultCenter();

    // An empty name observes every notification; an object filters by sender. Refuses, with a
    // warning, an observer that no shared pointer owns (a plain object, or one still in its
    // constructor or already in its destructor).
    bool addObserver(NSObject* observer, const SEL& selector, const NSString& name,
        const NSObject* object = nullptr);
    void removeObserver(const NSObject* observer);

    void postNotificationName(const NSString& name, const NSObjectPtr& object);
    void postNotificationName(
        const NSString& name, const NSObjectPtr& object, const NSDictionary& userInfo);
    void postNotification(const std::shared_ptr<NSNotification>& notification);

private:
    struct Registration;
    std::vector<std::shared_ptr<Registration>> matching(const NSNotification& notification);

    std::mutex m_mutex;
    std::vector<std::shared_ptr<Registration>> m_registrations;
};
