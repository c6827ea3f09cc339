#pragma once

#include "NSObject.h"

#include <functional>
#include <type_traits>
#include <typeindex>

// A class known by name at run time, so resources can name the classes the platform makes
// (the application delegate, scene delegates).
class NSClass {
public:
    using Factory = std::function<NSObjectPtr()>;

    NSClass(NSString name, Factory factory)
        : m_name(std::move(name))
        , m_factory(std::move(factory))
    { }

    const NSString& name() const { return m_name; }
    // A new instance made with the class's default initializer; none when it has none.
    NSObjectPtr instantiate() const { return m_factory ? m_factory() : nullptr; }

    // Registers the class under its C++ name; registering it again yields the same class.
    static const NSClass* registerClass(const std::type_index& type, Factory factory);
    static const NSClass* classNamed(const NSString& name);
    static NSString nameOfType(const std::type_index& type);

private:
    NSString m_name;
    Factory m_factory;
};

using Class = const NSClass*;

// None when no class of that name was registered.
inline Class NSClassFromString(const NSString& name)
{
    return NSClass::classNamed(name);
}

// Naming a class registers it, so NSClassFromString finds it afterwards.
template <class T> NSString NSStringFromClass()
{
    static_assert(std::is_base_of_v<NSObject, T>);
    static const Class registered = NSClass::registerClass(typeid(T), []() -> NSObjectPtr {
        if constexpr (std::is_default_constructible_v<T>)
            return std::make_shared<T>();
        else
            return nullptr;
    });
    return registered->name();
}
