/*
 * Holds the settings in a static vector built at the first call. PreferencesWindow makes one row
 * for each element, in this order, and picks the control by its kind.
 */
#include "Settings.h"

#include <QString>

const std::vector<SettingDefinition>& settingDefinitions()
{
    // QT_TRANSLATE_NOOP only marks a title for translation, so it stays English here. A new
    // setting also needs a text in explanationOf, or its row has no note.
    static const std::vector<SettingDefinition> definitions {
        { QString::fromLatin1(entryColorPreferenceKey),
            QString::fromUtf8(QT_TRANSLATE_NOOP("Localizable", "Show entries in black on white")),
            SettingDefinition::Kind::Flag },
        { QString::fromLatin1(namePreferenceKey),
            QString::fromUtf8(QT_TRANSLATE_NOOP("Localizable", "Name")),
            SettingDefinition::Kind::Text },
        { QString::fromLatin1(signaturePreferenceKey),
            QString::fromUtf8(QT_TRANSLATE_NOOP("Localizable", "Sign shared entries with my name")),
            SettingDefinition::Kind::Flag },
        { QString::fromLatin1(keepJournalPreferenceKey),
            QString::fromUtf8(QT_TRANSLATE_NOOP("Localizable", "Keep the journal between launches")),
            SettingDefinition::Kind::Flag },
    };
    return definitions;
}
