#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// Reads the bytes of image rows from one journal file when an image first needs them. A
// connection belongs to the thread that opened it, so every thread reads through a read-only
// connection of its own (the write-ahead log lets readers run beside the writer).
class JournalImageBytes : public std::enable_shared_from_this<JournalImageBytes> {
public:
    static std::shared_ptr<JournalImageBytes> make(QString path);
    ~JournalImageBytes();
    JournalImageBytes(const JournalImageBytes&) = delete;
    JournalImageBytes& operator=(const JournalImageBytes&) = delete;

    // The source of one row's bytes; it keeps this reader alive.
    std::function<QByteArray()> sourceFor(qint64 imageKey);
    // The row's bytes; empty when the row, or the file, is gone or cannot be read.
    QByteArray read(qint64 imageKey) const;

    // How many rows were read through every reader since the program began.
    static quint64 readCount();

    explicit JournalImageBytes(QString path);

private:
    // The file as it was when the reader was made: a file put in its place later is another
    // journal, whose rows are not ours to read.
    struct FileIdentity {
        quint64 device = 0;
        quint64 inode = 0;
        friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
    };
    static FileIdentity identityOf(const QString& path);

    const quint64 m_serial;
    const QString m_path;
    const FileIdentity m_identity;
};
