#pragma once

#include <QString>

// Where the journal lives on disk, and what is done with the file as a whole.
namespace JournalFile {

// "journal.sqlite" in the user's data folder.
QString defaultPath();
// The file and its write-ahead log and shared-memory index, which belong with it.
QStringList companionsOf(const QString& path);
// Moves the file (and its write-ahead log) aside under a dated name beside it, never replacing
// another file; gives the new path, or an empty text when it could not be moved.
QString moveAside(const QString& path);
// Removes the file with its companions; true when none is left.
bool remove(const QString& path);

} // namespace JournalFile
