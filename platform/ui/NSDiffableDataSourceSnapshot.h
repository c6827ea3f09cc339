#pragma once

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

// The content of a diffable table or collection: sections in order, each with its items.
// Items are kept flat, section after section.
template <class Section, class Item> class NSDiffableDataSourceSnapshot {
public:
    void appendSections(const std::vector<Section>& sections)
    {
        for (const Section& section : sections) {
            m_sections.push_back(section);
            m_sectionStarts.push_back(m_items.size());
        }
    }

    // Appends to the given section, or to the last one.
    void appendItems(const std::vector<Item>& items, std::optional<Section> section = std::nullopt)
    {
        if (m_sections.empty())
            return;
        size_t index = m_sections.size() - 1;
        if (section) {
            auto found = std::find(m_sections.begin(), m_sections.end(), *section);
            if (found == m_sections.end())
                return;
            index = size_t(found - m_sections.begin());
        }
        const size_t at = sectionEnd(index);
        m_items.insert(m_items.begin() + at, items.begin(), items.end());
        for (size_t later = index + 1; later < m_sectionStarts.size(); ++later)
            m_sectionStarts[later] += items.size();
    }
    void appendItems(std::vector<Item>&& items)
    {
        if (m_sections.empty())
            return;
        if (m_items.empty())
            m_items = std::move(items);
        else
            m_items.insert(m_items.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
    }

    const std::vector<Section>& sectionIdentifiers() const { return m_sections; }
    const std::vector<Item>& itemIdentifiers() const { return m_items; }
    size_t numberOfSections() const { return m_sections.size(); }
    size_t numberOfItems() const { return m_items.size(); }
    size_t numberOfItemsInSection(size_t section) const
    {
        return section < m_sections.size() ? sectionEnd(section) - m_sectionStarts[section] : 0;
    }
    // The flat position of (section, item); none when out of range.
    std::optional<size_t> flatIndex(size_t section, size_t item) const
    {
        if (section >= m_sections.size() || item >= numberOfItemsInSection(section))
            return std::nullopt;
        return m_sectionStarts[section] + item;
    }
    const Item* itemAt(size_t section, size_t item) const
    {
        auto index = flatIndex(section, item);
        return index ? &m_items[*index] : nullptr;
    }
    std::optional<size_t> indexOfSection(const Section& section) const
    {
        auto found = std::find(m_sections.begin(), m_sections.end(), section);
        if (found == m_sections.end())
            return std::nullopt;
        return size_t(found - m_sections.begin());
    }
    // The section of a flat position.
    size_t sectionOfFlatIndex(size_t index) const
    {
        auto after = std::upper_bound(m_sectionStarts.begin(), m_sectionStarts.end(), index);
        return size_t(after - m_sectionStarts.begin()) - 1;
    }
    size_t sectionStart(size_t section) const { return m_sectionStarts[section]; }

private:
    size_t sectionEnd(size_t section) const
    {
        return section + 1 < m_sectionStarts.size() ? m_sectionStarts[section + 1] : m_items.size();
    }

    std::vector<Section> m_sections;
    std::vector<size_t> m_sectionStarts;
    std::vector<Item> m_items;
};

// For every new position, the old position of the same item, or -1 for an inserted item.
// Equal runs at both ends are matched by position; the rest by hash, each old occurrence of an
// item used once, so repeated items match one for one. Linear in the number of items.
template <class Item>
std::vector<long> diffableDifference(const std::vector<Item>& oldItems, const std::vector<Item>& newItems)
{
    std::vector<long> newToOld(newItems.size(), -1);
    size_t prefix = 0;
    const size_t shorter = std::min(oldItems.size(), newItems.size());
    while (prefix < shorter && oldItems[prefix] == newItems[prefix]) {
        newToOld[prefix] = long(prefix);
        ++prefix;
    }
    size_t suffix = 0;
    while (suffix < shorter - prefix
        && oldItems[oldItems.size() - 1 - suffix] == newItems[newItems.size() - 1 - suffix]) {
        newToOld[newItems.size() - 1 - suffix] = long(oldItems.size() - 1 - suffix);
        ++suffix;
    }
    const size_t oldEnd = oldItems.size() - suffix;
    const size_t newEnd = newItems.size() - suffix;
    if (prefix == oldEnd || prefix == newEnd)
        return newToOld;
    std::unordered_map<Item, std::deque<long>> positions;
    positions.reserve(oldEnd - prefix);
    for (size_t i = prefix; i < oldEnd; ++i)
        positions[oldItems[i]].push_back(long(i));
    for (size_t i = prefix; i < newEnd; ++i) {
        auto found = positions.find(newItems[i]);
        if (found == positions.end() || found->second.empty())
            continue;
        newToOld[i] = found->second.front();
        found->second.pop_front();
    }
    return newToOld;
}
