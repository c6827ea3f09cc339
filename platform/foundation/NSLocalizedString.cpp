#include "NSLocalizedString.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <utility>
#include <vector>

NSString NSLocalizedString(const char* key, const char* comment)
{
    return QCoreApplication::translate("Localizable", key, comment);
}

namespace {

struct PendingTranslation {
    NSString resourcePrefix;
    NSString baseName;
};

std::vector<PendingTranslation>& pendingTranslations()
{
    static std::vector<PendingTranslation> pending;
    return pending;
}

void loadPendingTranslations()
{
    const auto pending = std::exchange(pendingTranslations(), {});
    for (const auto& translation : pending)
        NSLoadLocalizedStrings(translation.resourcePrefix, translation.baseName);
}

}

void NSLoadLocalizedStrings(const NSString& resourcePrefix, const NSString& baseName)
{
    auto* application = QCoreApplication::instance();
    // Resources may be registered before the application exists; load them when it does.
    if (!application) {
        if (pendingTranslations().empty())
            qAddPreRoutine(loadPendingTranslations);
        pendingTranslations().push_back({ resourcePrefix, baseName });
        return;
    }
    auto* translator = new QTranslator(application);
    if (translator->load(QLocale(), baseName, QStringLiteral("_"), resourcePrefix))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
