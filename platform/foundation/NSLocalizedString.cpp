/*
 * Looks up texts by run-time key and installs translators for the user's language. A request made
 * before the application exists waits in a list, which a routine run at the application's start
 * sends through the same function again.
 */
#include "NSLocalizedString.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <utility>
#include <vector>

NSString NSLocalizedString(const NSString& key, const char* comment)
{
    return Localizable::tr(key.toUtf8().constData(), comment);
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
    // Emptying the list first means that a second run finds nothing to load twice.
    const auto pending = std::exchange(pendingTranslations(), {});
    for (const auto& translation : pending)
        NSLoadLocalizedStrings(translation.resourcePrefix, translation.baseName);
}

void installTranslation(const QString& baseName, const QString& folder)
{
    // The application owns an installed translator; one that fails to load or install is deleted
    // at once, leaving the source texts in use.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(), baseName, QStringLiteral("_"), folder)
        || !QCoreApplication::installTranslator(translator))
        delete translator;
}

// Qt's texts for the user's language, where the system has them installed.
void loadQtTranslations()
{
    // The guarded pointer turns null when its application is destroyed, so a later application
    // loads Qt's texts again.
    static QPointer<QCoreApplication> loadedFor;
    if (loadedFor == QCoreApplication::instance())
        return;
    loadedFor = QCoreApplication::instance();
    installTranslation(
        QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace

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
    // Qt searches the newest translator first, so the application's texts, installed second, win
    // over Qt's.
    loadQtTranslations();
    installTranslation(baseName, resourcePrefix);
}
