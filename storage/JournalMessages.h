#pragma once

#include <QString>

#include <functional>

// What the journal tells or asks the person, in message boxes that leave the windows usable.
namespace JournalMessages {

// The object names of the boxes, for whoever looks for them.
inline constexpr const char* setAsideName = "journalSetAside";
inline constexpr const char* unsavedName = "journalUnsaved";
inline constexpr const char* deleteQuestionName = "journalDeleteQuestion";

// The saved journal could not be read and was moved to `movedTo`.
void tellSetAside(const QString& movedTo);
// Changes cannot reach the file; the journal stays in memory.
void tellUnsaved(const QString& path);
// Whether to delete the saved journal now that it is no longer kept; `answer` hears true for
// deleting, false for keeping the file, and is not called when the box is closed otherwise.
void askToDelete(const QString& path, std::function<void(bool deleteFile)> answer);

} // namespace JournalMessages
