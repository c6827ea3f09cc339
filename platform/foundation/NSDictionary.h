#pragma once

#include "Forward.h"

#include <any>
#include <map>

// A dictionary of typed values keyed by text. Values keep their type, so a reader can tell
// a text from any other kind of value under the same key.
class NSDictionary {
public:
    NSDictionary() = default;
    NSDictionary(std::initializer_list<std::pair<const NSString, std::any>> pairs)
        : m_values(pairs)
    {
    }

    void setObject(std::any value, const NSString& key) { m_values[key] = std::move(value); }
    bool contains(const NSString& key) const { return m_values.count(key) > 0; }
    qsizetype count() const { return qsizetype(m_values.size()); }

    // The value under the key when it holds a T; none when missing or of another type.
    template <class T> const T* objectForKey(const NSString& key) const
    {
        auto found = m_values.find(key);
        return found == m_values.end() ? nullptr : std::any_cast<T>(&found->second);
    }

    auto begin() const { return m_values.begin(); }
    auto end() const { return m_values.end(); }

private:
    std::map<NSString, std::any> m_values;
};
