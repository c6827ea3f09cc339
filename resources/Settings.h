#pragma once

#include "foundation/Forward.h"
#include "storage/JournalSetting.h"

#include <vector>

// The settings the user sees, each kept under its user-defaults key. None has a default.
struct SettingDefinition {
    enum class Kind { Flag, Text };
    NSString key;
    NSString title; // in English, the key of its translation
    Kind kind;
};

const std::vector<SettingDefinition>& settingDefinitions();

inline const char* const entryColorPreferenceKey = "entry_color_preference";
inline const char* const namePreferenceKey = "name_preference";
inline const char* const signaturePreferenceKey = "signature_preference";
