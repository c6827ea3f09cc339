#pragma once

#include "foundation/ChunkedList.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

// The content of a diffable table or collection: sections in order, each with its items.
// Items are kept flat, section after section, in a chunked list, so a snapshot made from a list
// of the same kind shares its chunks instead of copying every item.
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
    template <class Items>
    void appendItems(const Items& items, std::optional<Section> section = std::nullopt)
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
        const size_t count = size_t(std::size(items));
        if (index + 1 == m_sections.size()) {
            appendToLastSection(items);
        } else {
            size_t at = sectionEnd(index);
            for (const Item& item : items)
                m_items.insert(m_items.begin() + at++, item);
        }
        for (size_t later = index + 1; later < m_sectionStarts.size(); ++later)
            m_sectionStarts[later] += count;
    }
    void appendItems(
        std::initializer_list<Item> items, std::optional<Section> section = std::nullopt)
    {
        appendItems(std::vector<Item>(items), section);
    }

    const std::vector<Section>& sectionIdentifiers() const { return m_sections; }
    const ChunkedList<Item>& itemIdentifiers() const { return m_items; }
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
    void appendToLastSection(const ChunkedList<Item>& items)
    {
        if (m_items.empty())
            m_items = items;
        else
            for (const Item& item : items)
                m_items.push_back(item);
    }
    template <class Items> void appendToLastSection(const Items& items)
    {
        for (const Item& item : items)
            m_items.push_back(item);
    }

    size_t sectionEnd(size_t section) const
    {
        return section + 1 < m_sectionStarts.size() ? m_sectionStarts[section + 1] : m_items.size();
    }

    std::vector<Section> m_sections;
    std::vector<size_t> m_sectionStarts;
    ChunkedList<Item> m_items;
};

namespace diffable_detail {

// The length of the chunk both lists hold from these positions on, or 0 when they hold none.
template <class Item>
size_t sharedChunkFrom(
    const ChunkedList<Item>& a, size_t atA, const ChunkedList<Item>& b, size_t atB)
{
    const size_t chunkA = a.chunkOf(atA);
    const size_t chunkB = b.chunkOf(atB);
    return a.chunkStart(chunkA) == atA && b.chunkStart(chunkB) == atB
            && a.sameChunk(chunkA, b, chunkB)
        ? a.chunkLength(chunkA)
        : 0;
}

// The length of the chunk both lists hold up to these ends, or 0 when they hold none.
template <class Item>
size_t sharedChunkUntil(
    const ChunkedList<Item>& a, size_t endA, const ChunkedList<Item>& b, size_t endB)
{
    const size_t chunkA = a.chunkOf(endA - 1);
    const size_t chunkB = b.chunkOf(endB - 1);
    const size_t length = a.chunkLength(chunkA);
    return a.chunkStart(chunkA) + length == endA && b.chunkStart(chunkB) + length == endB
            && a.sameChunk(chunkA, b, chunkB)
        ? length
        : 0;
}

// Whether the lists hold any chunk in common; when not, no position is worth a chunk check.
template <class Item> bool shareAnyChunk(const ChunkedList<Item>& a, const ChunkedList<Item>& b)
{
    std::vector<const void*> chunks;
    chunks.reserve(a.chunkCount());
    for (size_t chunk = 0; chunk < a.chunkCount(); ++chunk)
        chunks.push_back(a.chunkIdentity(chunk));
    std::sort(chunks.begin(), chunks.end());
    for (size_t chunk = 0; chunk < b.chunkCount(); ++chunk)
        if (std::binary_search(chunks.begin(), chunks.end(), b.chunkIdentity(chunk)))
            return true;
    return false;
}

} // namespace diffable_detail

// How the items of a new list relate to those of an old one. Equal runs at both ends match by
// position, whole shared chunks at a time (a chunk both lists hold, wherever it starts in each);
// the items between them by hash, each old occurrence of an item used once, so repeated items
// match one for one. Only the items between the ends are kept position by position, so a local
// change of a long list costs the chunks of the lists and the changed items, not every item.
class DiffableDifference {
public:
    template <class Item>
    static DiffableDifference between(
        const ChunkedList<Item>& oldItems, const ChunkedList<Item>& newItems);

    size_t oldCount() const { return m_oldCount; }
    size_t newCount() const { return m_newCount; }
    // The old position of the item at the new position, or -1 for an inserted item.
    long oldPosition(size_t position) const
    {
        if (position < m_prefix)
            return long(position);
        if (position >= m_newCount)
            return -1;
        if (position >= m_newEnd)
            return long(position - m_newEnd + m_oldEnd);
        return m_middleNewToOld[position - m_prefix];
    }
    // The new position of the item at the old position, or -1 for a removed item.
    long newPosition(size_t position) const
    {
        if (position < m_prefix)
            return long(position);
        if (position >= m_oldCount)
            return -1;
        if (position >= m_oldEnd)
            return long(position - m_oldEnd + m_newEnd);
        return m_middleOldToNew[position - m_prefix];
    }
    // For every new position, the old one.
    std::vector<long> newToOld() const
    {
        std::vector<long> positions(m_newCount);
        for (size_t position = 0; position < m_newCount; ++position)
            positions[position] = oldPosition(position);
        return positions;
    }

private:
    size_t m_oldCount = 0;
    size_t m_newCount = 0;
    // Positions before the prefix and from the ends on match in order.
    size_t m_prefix = 0;
    size_t m_oldEnd = 0;
    size_t m_newEnd = 0;
    // Between the prefix and the ends.
    std::vector<long> m_middleNewToOld;
    std::vector<long> m_middleOldToNew;
};

template <class Item>
DiffableDifference DiffableDifference::between(
    const ChunkedList<Item>& oldItems, const ChunkedList<Item>& newItems)
{
    using namespace diffable_detail;
    DiffableDifference difference;
    difference.m_oldCount = oldItems.size();
    difference.m_newCount = newItems.size();
    const size_t shorter = std::min(oldItems.size(), newItems.size());
    const bool mayShare = shareAnyChunk(oldItems, newItems);
    size_t prefix = 0;
    while (prefix < shorter) {
        if (const size_t shared
            = mayShare ? sharedChunkFrom(oldItems, prefix, newItems, prefix) : 0) {
            prefix += shared;
            continue;
        }
        if (!(oldItems[prefix] == newItems[prefix]))
            break;
        ++prefix;
    }
    size_t oldEnd = oldItems.size();
    size_t newEnd = newItems.size();
    while (oldEnd > prefix && newEnd > prefix) {
        const size_t shared = mayShare ? sharedChunkUntil(oldItems, oldEnd, newItems, newEnd) : 0;
        if (shared > 0 && oldEnd - shared >= prefix && newEnd - shared >= prefix) {
            oldEnd -= shared;
            newEnd -= shared;
            continue;
        }
        if (!(oldItems[oldEnd - 1] == newItems[newEnd - 1]))
            break;
        --oldEnd;
        --newEnd;
    }
    difference.m_prefix = prefix;
    difference.m_oldEnd = oldEnd;
    difference.m_newEnd = newEnd;
    difference.m_middleNewToOld.assign(newEnd - prefix, -1);
    difference.m_middleOldToNew.assign(oldEnd - prefix, -1);
    if (prefix == oldEnd || prefix == newEnd)
        return difference;
    std::unordered_map<Item, std::deque<long>> positions;
    positions.reserve(oldEnd - prefix);
    for (size_t i = prefix; i < oldEnd; ++i)
        positions[oldItems[i]].push_back(long(i));
    for (size_t i = prefix; i < newEnd; ++i) {
        auto found = positions.find(newItems[i]);
        if (found == positions.end() || found->second.empty())
            continue;
        const long old = found->second.front();
        found->second.pop_front();
        difference.m_middleNewToOld[i - prefix] = old;
        difference.m_middleOldToNew[size_t(old) - prefix] = long(i);
    }
    return difference;
}

// For every new position, the old position of the same item, or -1 for an inserted item.
template <class Item>
std::vector<long> diffableDifference(
    const ChunkedList<Item>& oldItems, const ChunkedList<Item>& newItems)
{
    return DiffableDifference::between(oldItems, newItems).newToOld();
}

template <class Item>
std::vector<long> diffableDifference(
    const std::vector<Item>& oldItems, const std::vector<Item>& newItems)
{
    return diffableDifference(ChunkedList<Item>(oldItems), ChunkedList<Item>(newItems));
}
