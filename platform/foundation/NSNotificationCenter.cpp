#include "NSNotificationCenter.h"

#include "NSNotification.h"

#include <atomic>

struct NSNotificationCenter::Registration {
    NSObject* observer;
    std::weak_ptr<NSObject> guard; // empty when the observer is not a shared object
    bool shared;
    SEL selector;
    NSString name;
    const NSObject* object;
    std::atomic<bool> removed { false };
};

NSNotificationCenter& NSNotificationCenter::defaultCenter()
{
    static NSNotificationCenter center;
    return center;
}

void NSNotificationCenter::addObserver(
    NSObject* observer, const SEL& selector, const NSString& name, const NSObject* object)
{
    auto guard = observer->weak_from_this();
    auto registration = std::make_shared<Registration>();
    registration->observer = observer;
    registration->shared = !guard.expired();
    registration->guard = guard;
    registration->selector = selector;
    registration->name = name;
    registration->object = object;
    std::lock_guard lock(m_mutex);
    m_registrations.push_back(std::move(registration));
}

void NSNotificationCenter::removeObserver(const NSObject* observer)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_registrations, [observer](const auto& registration) {
        if (registration->observer != observer)
            return false;
        registration->removed = true;
        return true;
    });
}

void NSNotificationCenter::postNotificationName(const NSString& name, const NSObjectPtr& object)
{
    postNotification(std::make_shared<NSNotification>(name, object, std::nullopt));
}

void NSNotificationCenter::postNotificationName(
    const NSString& name, const NSObjectPtr& object, const NSDictionary& userInfo)
{
    postNotification(std::make_shared<NSNotification>(name, object, userInfo));
}

std::vector<std::shared_ptr<NSNotificationCenter::Registration>> NSNotificationCenter::matching(
    const NSNotification& notification)
{
    std::lock_guard lock(m_mutex);
    std::vector<std::shared_ptr<Registration>> result;
    for (const auto& registration : m_registrations) {
        if (!registration->name.isEmpty() && registration->name != notification.name())
            continue;
        if (registration->object && registration->object != notification.object().get())
            continue;
        result.push_back(registration);
    }
    return result;
}

void NSNotificationCenter::postNotification(const std::shared_ptr<NSNotification>& notification)
{
    for (const auto& registration : matching(*notification)) {
        if (registration->removed)
            continue;
        if (registration->shared) {
            // Keep the observer alive for the call; skip one that is already gone.
            auto alive = registration->guard.lock();
            if (!alive)
                continue;
            alive->performSelector(registration->selector, notification);
        } else {
            registration->observer->performSelector(registration->selector, notification);
        }
    }
}
