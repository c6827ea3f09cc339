/*
 * Keeps one process-wide table from demangled C++ type names to class objects. Registration and
 * lookup share its lock, and a lookup must spell the name as demangled, namespaces included.
 */
#include "NSClass.h"

#include <QHash>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>

namespace {

struct Registry {
    std::mutex mutex;
    QHash<NSString, std::shared_ptr<NSClass>> byName;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

NSString NSClass::nameOfType(const std::type_index& type)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : type.name());
}

const NSClass* NSClass::registerClass(const std::type_index& type, Factory factory)
{
    const NSString name = nameOfType(type);
    Registry& classes = registry();
    std::lock_guard lock(classes.mutex);
    // The first registration of a name wins; a later one gets the existing object and its factory
    // is dropped. Nothing here erases entries, and holding them by pointer keeps the returned
    // address valid when the table rehashes.
    auto& entry = classes.byName[name];
    if (!entry)
        entry = std::make_shared<NSClass>(name, std::move(factory));
    return entry.get();
}

const NSClass* NSClass::classNamed(const NSString& name)
{
    Registry& classes = registry();
    std::lock_guard lock(classes.mutex);
    const auto found = classes.byName.constFind(name);
    return found == classes.byName.constEnd() ? nullptr : found.value().get();
}
