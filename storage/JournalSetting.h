#pragma once

// The user-defaults flag that keeps the journal between launches; absent reads as off.
inline const char* const keepJournalPreferenceKey = "keep_journal_preference";
