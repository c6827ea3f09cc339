#pragma once

#include "model/Entry.h"

#include "foundation/ChunkedList.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <vector>

class QThread;

// Where a stored entry is in the file: its row, its place in the order and the rows of its
// images, in the entry's order (0 for an image that has no bytes to keep).
struct SavedRow {
    qint64 key = 0;
    double position = 0;
    QList<qint64> imageKeys;
};

// One connection to the journal file: SQLite in write-ahead-log mode, readable by the user only.
class JournalDatabase {
public:
    enum class Opening {
        Opened,
        // There is a file, but it is no journal this program can read: not a database, of a
        // newer version, unreadable or locked by another program.
        Unusable,
        // No file can be made or changed where the journal goes.
        Unwritable,
    };

    explicit JournalDatabase(QString path);
    ~JournalDatabase();
    JournalDatabase(const JournalDatabase&) = delete;
    JournalDatabase& operator=(const JournalDatabase&) = delete;

    // Opens the file, making it when there is none, and brings its tables up to date.
    Opening open();
    void close();
    bool isOpen() const { return m_database.isOpen(); }
    const QString& path() const { return m_path; }
    QSqlDatabase& connection() { return m_database; }

    // Gives the open connection to the thread that will use it from now on; call it on the
    // thread that opened it.
    void moveToThread(QThread* thread);
    // Takes over the open connection of another to the same file, leaving the other closed:
    // false when there is none to take.
    bool takeOver(JournalDatabase& other);

    // Every saved entry in its order, with where each is kept; false when the file cannot be
    // read. Images come with their header facts only: their bytes are read from the file when
    // first needed (JournalImageBytes), and decoded only when drawn.
    bool read(ChunkedList<Entry>& entries, ChunkedList<SavedRow>& rows);

private:
    Opening openExisting();
    bool configure();

    QString m_path;
    QString m_connectionName;
    QSqlDatabase m_database;
};
