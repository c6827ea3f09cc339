#include "Settings.h"

#include <QString>

const std::vector<SettingDefinition>& settingDefinitions()
{
    static const std::vector<SettingDefinition> definitions {
        { QString::fromLatin1(entryColorPreferenceKey), QStringLiteral("Show entries in black on white"),
            SettingDefinition::Kind::Flag },
        { QString::fromLatin1(namePreferenceKey), QStringLiteral("Name"), SettingDefinition::Kind::Text },
        { QString::fromLatin1(signaturePreferenceKey), QStringLiteral("Sign shared entries with my name"),
            SettingDefinition::Kind::Flag },
    };
    return definitions;
}
