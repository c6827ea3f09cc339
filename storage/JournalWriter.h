#pragma once

#include "JournalDatabase.h"

#include "foundation/ChunkedList.h"

// Writes the store's changes to the journal file: only the entries that differ from what was
// saved, found chunk by chunk (chunks the store still shares with the saved copy are
// unchanged), all in one transaction.
namespace JournalWriter {

// Brings the file from `saved` (kept as `rows`) to `now`. On success `rows` describes `now`;
// on failure nothing in the file or in `rows` changed.
bool write(QSqlDatabase& database, const ChunkedList<Entry>& saved, ChunkedList<SavedRow>& rows,
    const ChunkedList<Entry>& now);

// Exactly the same as stored: unlike entry equality, the id counts and an absent text differs
// from an empty one; images are compared as objects.
bool sameStored(const Entry& lhs, const Entry& rhs);

} // namespace JournalWriter
