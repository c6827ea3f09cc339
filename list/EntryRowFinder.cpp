/*
 * Finds the first or last row equal to an entry without comparing every row. Both searches first
 * call digest, which makes m_digests[i] describe chunk i of the given list, then skip the chunks
 * whose digest rules out the entry's date and compare the rows of the others. Searching changes
 * the finder's members, so one finder must not be used from two threads at once.
 */
#include "EntryRowFinder.h"

#include <bit>

namespace {

// A change leaves the chunks in order, but may put a few new ones in place of old ones.
constexpr size_t lookAhead = 8;

size_t hashOf(const NSDate& date)
{
    // Equal dates give one hash: 0 and -0 compare equal.
    const double seconds = date.timeIntervalSinceReferenceDate;
    const auto bits = std::bit_cast<quint64>(seconds == 0 ? 0.0 : seconds);
    // The multiplication carries differences in low bits upwards, and the digest takes its two
    // positions from the top 24 bits.
    return size_t((bits ^ (bits >> 29)) * 0x9E3779B97F4A7C15ULL);
}

} // namespace

bool EntryRowFinder::DateDigest::mayHold(size_t hash) const
{
    // Positions run from 0 to 4095, over 64 words of 64 bits: position 200 is bit 8 of word 3. The
    // same two formulas must stand in add, or dates that are present would be missed.
    const size_t first = (hash >> 40) % 4096;
    const size_t second = (hash >> 52) % 4096;
    // False is proof that the date is absent; true may come from bits set by other dates, so the
    // rows still have to be compared.
    return (bits[first / 64] >> (first % 64)) & 1 && (bits[second / 64] >> (second % 64)) & 1;
}

void EntryRowFinder::DateDigest::add(size_t hash)
{
    const size_t first = (hash >> 40) % 4096;
    const size_t second = (hash >> 52) % 4096;
    bits[first / 64] |= quint64(1) << (first % 64);
    bits[second / 64] |= quint64(1) << (second % 64);
}

std::optional<size_t> EntryRowFinder::digestedChunk(const void* identity, size_t from) const
{
    // From position 3 this tries 3 to 10. A chunk that is missed is merely digested again, which
    // costs time but not correctness.
    for (size_t chunk = from; chunk < m_digested.chunkCount() && chunk < from + lookAhead;
         ++chunk) {
        if (m_digested.chunkIdentity(chunk) == identity)
            return chunk;
    }
    return std::nullopt;
}

void EntryRowFinder::digest(const ChunkedList<Entry>& entries)
{
    std::vector<std::unique_ptr<DateDigest>> digests;
    digests.reserve(entries.chunkCount());
    size_t next = 0;
    for (size_t chunk = 0; chunk < entries.chunkCount(); ++chunk) {
        if (const auto kept = digestedChunk(entries.chunkIdentity(chunk), next)) {
            // This empties the old slot, so the next search starts behind it. With old chunks A,
            // B, C and new ones A, X, C, A is kept, X is digested and C is found at 2.
            digests.push_back(std::move(m_digests[*kept]));
            next = *kept + 1;
            continue;
        }
        auto fresh = std::make_unique<DateDigest>();
        const size_t start = entries.chunkStart(chunk);
        for (size_t row = start; row < start + entries.chunkLength(chunk); ++row)
            fresh->add(hashOf(entries[row].dateCreated));
        digests.push_back(std::move(fresh));
    }
    m_digests = std::move(digests);
    m_digested = entries;
}

std::optional<long> EntryRowFinder::firstRowEqualTo(
    const ChunkedList<Entry>& entries, const Entry& entry)
{
    digest(entries);
    const size_t wanted = hashOf(entry.dateCreated);
    for (size_t chunk = 0; chunk < entries.chunkCount(); ++chunk) {
        if (!m_digests[chunk]->mayHold(wanted))
            continue;
        const size_t start = entries.chunkStart(chunk);
        for (size_t row = start; row < start + entries.chunkLength(chunk); ++row) {
            if (entries[row] == entry)
                return long(row);
        }
    }
    return std::nullopt;
}

std::optional<long> EntryRowFinder::lastRowEqualTo(
    const ChunkedList<Entry>& entries, const Entry& entry)
{
    digest(entries);
    const size_t wanted = hashOf(entry.dateCreated);
    // The test comes before the decrement, so the unsigned index never wraps inside the loop:
    // three chunks give 2, 1, 0 and an empty list gives none.
    for (size_t chunk = entries.chunkCount(); chunk-- > 0;) {
        if (!m_digests[chunk]->mayHold(wanted))
            continue;
        const size_t start = entries.chunkStart(chunk);
        for (size_t row = start + entries.chunkLength(chunk); row-- > start;) {
            if (entries[row] == entry)
                return long(row);
        }
    }
    return std::nullopt;
}
