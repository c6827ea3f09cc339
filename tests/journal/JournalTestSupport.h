#pragma once

#include "model/DataService.h"
#include "resources/Settings.h"
#include "storage/JournalDatabase.h"
#include "storage/JournalKeeper.h"
#include "storage/JournalMessages.h"

#include "foundation/NSUserDefaults.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

// An entry as the file keeps it: every field exactly, images as their format and bytes.
struct StoredEntry {
    QString id;
    double date = 0;
    std::optional<QString> log;
    bool isFavorite = false;
    std::vector<std::pair<QByteArray, QByteArray>> images; // format, bytes

    static StoredEntry of(const Entry& entry)
    {
        StoredEntry stored { entry.id, entry.dateCreated.timeIntervalSinceReferenceDate,
            entry.log, entry.isFavorite, {} };
        for (const UIImagePtr& image : entry.images)
            stored.images.emplace_back(image->format(), image->encodedData());
        return stored;
    }

    // One line: the date's bits, so that exactness shows.
    std::string describe() const
    {
        quint64 bits = 0;
        std::memcpy(&bits, &date, sizeof bits);
        std::string line = id.toStdString() + " " + std::to_string(bits) + " "
            + (log ? "\"" + QString(*log).replace(QLatin1Char('\n'), QLatin1String("\\n")).toStdString() + "\""
                  : std::string("(absent)"))
            + (isFavorite ? " favourite" : "");
        for (const auto& [format, bytes] : images)
            line += " " + format.toStdString() + ":"
                + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toStdString();
        return line;
    }

    friend bool operator==(const StoredEntry&, const StoredEntry&) = default;
    friend void PrintTo(const StoredEntry& entry, std::ostream* out) { *out << entry.describe(); }
};

inline std::vector<StoredEntry> storedOf(const ChunkedList<Entry>& entries)
{
    std::vector<StoredEntry> stored;
    for (const Entry& entry : entries)
        stored.push_back(StoredEntry::of(entry));
    return stored;
}

// What the file at the path holds, read through a connection of its own; empty when unreadable.
inline std::vector<StoredEntry> readJournal(const QString& path)
{
    JournalDatabase database(path);
    ChunkedList<Entry> entries;
    ChunkedList<SavedRow> rows;
    if (database.open() != JournalDatabase::Opening::Opened || !database.read(entries, rows))
        return {};
    return storedOf(entries);
}

inline QByteArray encodedImage(const char* format, QColor colour, QSize size = { 24, 16 })
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline Entry entryWith(std::optional<QString> log, bool favourite = false,
    QList<UIImagePtr> images = {})
{
    Entry entry = Entry::newEntry();
    entry.log = std::move(log);
    entry.isFavorite = favourite;
    entry.images = std::move(images);
    return entry;
}

// Where a child started by runChild finds the journal it is to start on.
inline const char* const journalVariable = "KESTRELPAD_TEST_JOURNAL";

// Runs one of this program's disabled tests as a child on the journal at the path, and gives
// what it printed; the test fails when the child does.
inline void runChild(const QString& test, const QString& path, QString& output)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(journalVariable), path);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=") + test,
            QStringLiteral("--gtest_also_run_disabled_tests") });
    ASSERT_TRUE(child.waitForFinished(60000));
    output = QString::fromUtf8(child.readAllStandardOutput());
    ASSERT_EQ(child.exitCode(), 0)
        << output.toStdString() << child.readAllStandardError().toStdString();
}

inline void setKeepingJournal(bool on)
{
    NSUserDefaults::standardUserDefaults()->setBool(
        on, QString::fromLatin1(keepJournalPreferenceKey));
}

inline QMessageBox* messageBox(const char* name)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget);
            box && box->objectName() == QLatin1String(name) && box->isVisible())
            return box;
    }
    return nullptr;
}

inline int messageBoxCount(const char* name)
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<QMessageBox*>(widget) && widget->objectName() == QLatin1String(name);
    return count;
}

// A journal file in a folder of its own, and the keeper of this process writing it.
class JournalTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("journal.sqlite"));
    JournalKeeper* keeper = nullptr;

    void startKeeper(bool on)
    {
        setKeepingJournal(on);
        keeper = JournalKeeper::install(path);
    }

    // Waits until every change has reached the file.
    void waitUntilSaved()
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !keeper->hasPendingChanges(); }));
    }

    void TearDown() override
    {
        delete keeper;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(widget))
                delete widget;
        }
    }
};
