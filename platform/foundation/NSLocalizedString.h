#pragma once

#include "Forward.h"

// The translation of a text of the default table, whose keys are the English texts.
NSString NSLocalizedString(const char* key, const char* comment = nullptr);

// Loads the translations for the user's language from the resources under the prefix.
void NSLoadLocalizedStrings(const NSString& resourcePrefix, const NSString& baseName);
