/*
 * Keeps a table of callable methods per object, filled by subclasses and searched by selector text
 * when an action or notification arrives.
 */
#include "NSObject.h"

#include <typeinfo>

NSString NSObject::description() const
{
    // Uses the dynamic type's name as the compiler encodes it, and the address in hexadecimal: 255
    // gives 0xff.
    return QStringLiteral("<%1: 0x%2>")
        .arg(QString::fromLatin1(typeid(*this).name()))
        .arg(reinterpret_cast<quintptr>(this), 0, 16);
}

bool NSObject::respondsToSelector(const SEL& selector) const
{
    return m_methods.find(selector) != m_methods.end();
}

bool NSObject::performSelector(const SEL& selector, const NSObjectPtr& argument)
{
    auto found = m_methods.find(selector);
    if (found == m_methods.end())
        return false;
    // Copy: the method may re-register selectors while it runs.
    Method method = found->second;
    method(argument);
    return true;
}

void NSObject::registerSelector(const SEL& selector, Method method)
{
    // Registering a selector again replaces its earlier method.
    m_methods[selector] = std::move(method);
}
