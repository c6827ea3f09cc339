#pragma once

#include "JournalDatabase.h"
#include "JournalFile.h"
#include "JournalPrefetch.h"

#include "foundation/ChunkedList.h"

#include <QObject>
#include <QTimer>

#include <memory>

class NSObject;

// Keeps the journal on disk while the "keep_journal_preference" setting is on. It watches the
// store and never changes what its observers see: with the setting on at launch the store's
// first use begins with the saved entries, and every change of the store reaches the file
// within 100 ms in one transaction, and at once when the last window closes or the
// application quits. With the setting off nothing is read or written.
class JournalKeeper : public QObject {
public:
    // Makes the one keeper, owned by the application, for the journal file at the path. Call
    // it before the store's first use.
    static JournalKeeper* install(const QString& path = JournalFile::defaultPath());
    static JournalKeeper* current();
    ~JournalKeeper() override;

    // Writes what changed since the last write, now.
    void saveNow();
    bool isKeeping() const { return m_keeping; }
    bool hasPendingChanges() const { return m_timer.isActive(); }
    const QString& path() const { return m_database.path(); }

    // How long a change may wait for the write that carries it.
    static constexpr int writeDelayMilliseconds = 80;

private:
    explicit JournalKeeper(const QString& path);

    // The saved entries for the store's first use; none when there are none to read.
    ChunkedList<Entry> loadSavedEntries();
    // What was read is what the file holds; the store begins with it too, sharing its chunks.
    ChunkedList<Entry> keepRead(ChunkedList<Entry> entries, ChunkedList<SavedRow> rows);
    // Opens the file, setting an unusable one aside; false when nothing can be written.
    bool openFile();
    void storeChanged();
    void settingChanged();
    void startKeeping();
    void stopKeeping();
    void cannotSave();
    // Fetches the bytes of the saved images that have not needed them yet, before the file may
    // be deleted or set aside.
    void loadSavedImages();

    JournalDatabase m_database;
    // The saved journal being read while the application starts.
    std::optional<JournalPrefetch> m_prefetch;
    // The entries as the file holds them, and where each is kept.
    ChunkedList<Entry> m_saved;
    ChunkedList<SavedRow> m_rows;
    QTimer m_timer;
    bool m_keeping = false;
    bool m_storeUsed = false;
    bool m_toldUnsaved = false;
    std::shared_ptr<NSObject> m_observer;
};
