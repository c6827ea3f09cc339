#pragma once

#include "Forward.h"

#include <functional>
#include <map>

// Root of the platform's shared objects. Objects answer selectors by text, so actions and
// notifications can reach them by name along the responder chain.
class NSObject : public std::enable_shared_from_this<NSObject> {
public:
    using Method = std::function<void(const NSObjectPtr& argument)>;

    NSObject() = default;
    NSObject(const NSObject&) = delete;
    NSObject& operator=(const NSObject&) = delete;
    virtual ~NSObject() = default;

    // Object equality; identity unless a class says otherwise.
    virtual bool isEqual(const NSObject* other) const { return this == other; }
    virtual NSString description() const;

    bool respondsToSelector(const SEL& selector) const;
    // Calls the method registered for the selector; false when there is none.
    bool performSelector(const SEL& selector, const NSObjectPtr& argument = nullptr);

    template <class T> std::shared_ptr<T> sharedAs()
    {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }

protected:
    void registerSelector(const SEL& selector, Method method);

private:
    std::map<SEL, Method, std::less<>> m_methods;
};
