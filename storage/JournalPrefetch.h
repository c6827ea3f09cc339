#pragma once

#include "JournalDatabase.h"

#include <future>
#include <memory>
#include <optional>

class QThread;

// Reads the saved journal on a thread of its own while the application starts, so that the
// store's first use finds it read. The connection it opened to read is then the caller's, for
// the writes to come: one connection serves the file from the start, as when read in place. A
// file that is missing or cannot be read is left to the caller, which opens it itself and deals
// with what it finds.
class JournalPrefetch {
public:
    struct Journal {
        std::unique_ptr<JournalDatabase> database;
        ChunkedList<Entry> entries;
        ChunkedList<SavedRow> rows;
    };

    explicit JournalPrefetch(QString path);
    // Waits for the reading once; none when there is no readable journal, or after the first.
    std::optional<Journal> take();

private:
    static std::optional<Journal> read(const QString& path, QThread* user);

    std::future<std::optional<Journal>> m_reading;
};
