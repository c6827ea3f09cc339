/*
 * Keeps a list of registrations and calls the matching observers when a notification is posted. A
 * post copies the matches under the lock and makes its calls without it, so an observer may add,
 * remove or post from inside its own method. The copies share their records with the list, which
 * is how a removal still reaches a post that is running.
 */
#include "NSNotificationCenter.h"

#include "NSNotification.h"

#include <QDebug>

#include <atomic>

struct NSNotificationCenter::Registration {
    const NSObject* observer; // identity only: the observer is reached through its guard
    std::weak_ptr<NSObject> guard;
    SEL selector;
    NSString name;
    // Only compared by address, never followed; null accepts every sender.
    const NSObject* object;
    // Set on removal, because a running post may still hold this record after the list has dropped
    // it.
    std::atomic<bool> removed { false };
    std::atomic<bool> warned { false };
};

NSNotificationCenter& NSNotificationCenter::defaultCenter()
{
    static NSNotificationCenter center;
    return center;
}

bool NSNotificationCenter::addObserver(
    NSObject* observer, const SEL& selector, const NSString& name, const NSObject* object)
{
    std::weak_ptr<NSObject> guard;
    if (observer)
        guard = observer->weak_from_this();
    if (guard.expired()) {
        // Stored raw it could be called after it died; nothing would tell.
        qWarning().noquote().nospace()
            << "NSNotificationCenter: refused observer "
            << (observer ? observer->description() : QStringLiteral("null")) << " of " << name
            << " for " << selector.c_str() << ": it is not owned by a shared pointer";
        return false;
    }
    auto registration = std::make_shared<Registration>();
    registration->observer = observer;
    registration->guard = std::move(guard);
    registration->selector = selector;
    registration->name = name;
    registration->object = object;
    std::lock_guard lock(m_mutex);
    // Registrations of observers that died without removing themselves go here.
    std::erase_if(
        m_registrations, [](const auto& registration) { return registration->guard.expired(); });
    m_registrations.push_back(std::move(registration));
    return true;
}

// Drops all the observer's registrations, whatever their name or sender. The pointer is only
// compared, so an observer may pass itself from its destructor.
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

// Picks registrations in list order. One for the name "A" without an object matches "A" from any
// sender; one with an empty name and an object matches whatever that object sends.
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
        // Checked just before the call, as an observer called earlier in this loop may have
        // removed this one.
        if (registration->removed)
            continue;
        // Keep the observer alive for the call; skip one that is already gone.
        auto alive = registration->guard.lock();
        if (!alive)
            continue;
        // The exchange returns the old flag, so a missing selector is reported once per
        // registration and not at every post.
        if (!alive->performSelector(registration->selector, notification)
            && !registration->warned.exchange(true)) {
            qWarning().noquote().nospace()
                << "NSNotificationCenter: observer " << alive->description()
                << " does not respond to " << registration->selector.c_str() << " for "
                << notification->name();
        }
    }
}
