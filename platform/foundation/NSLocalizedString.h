#pragma once

#include "Forward.h"

#include <QCoreApplication>

#include <cstddef>

// The default table of the application's texts, whose keys are the English texts. A text
// written in the code is looked up as Localizable::tr("…"), which lupdate extracts.
class Localizable {
    Q_DECLARE_TR_FUNCTIONS(Localizable)
};

// The translation of a text of the default table under a key known only at run time.
NSString NSLocalizedString(const NSString& key, const char* comment = nullptr);

// A key written here would be invisible to lupdate, and its translation lost at the next update.
template <std::size_t N> NSString NSLocalizedString(const char (&)[N], const char* = nullptr)
{
    static_assert(N == 0, "write Localizable::tr(\"...\") so that lupdate extracts the text");
    return {};
}

// Loads the translations for the user's language from the resources under the prefix, and
// once per application Qt's own, which standard buttons and dialogs use.
void NSLoadLocalizedStrings(const NSString& resourcePrefix, const NSString& baseName);
