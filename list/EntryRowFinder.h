#pragma once

#include "model/Entry.h"

#include "foundation/ChunkedList.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

// Finds the rows of a list of entries that equal an entry. Equal entries have equal creation
// dates, so each chunk of the list keeps a digest of its dates and only chunks whose digest may
// hold the date are read. Digests are kept by chunk between searches: a search after a change
// digests only the chunks the change made.
class EntryRowFinder {
public:
    std::optional<long> firstRowEqualTo(const ChunkedList<Entry>& entries, const Entry& entry);
    std::optional<long> lastRowEqualTo(const ChunkedList<Entry>& entries, const Entry& entry);

private:
    // Two bits for each date of the chunk: a chunk whose digest lacks a date's bits holds no
    // entry with that date.
    struct DateDigest {
        std::array<quint64, 64> bits {};
        bool mayHold(size_t hash) const;
        void add(size_t hash);
    };

    // Brings the digests in line with the chunks of the list.
    void digest(const ChunkedList<Entry>& entries);
    // The position of the chunk in the digested list, looked for from the position on, as a
    // change leaves the chunks in order; none when it is not close.
    std::optional<size_t> digestedChunk(const void* identity, size_t from) const;

    // The list as last digested, with the digest of each of its chunks. Holding its chunks
    // keeps their addresses from being reused while a digest is kept for them.
    ChunkedList<Entry> m_digested;
    std::vector<std::unique_ptr<DateDigest>> m_digests;
};
