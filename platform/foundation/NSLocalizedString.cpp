#include "NSLocalizedString.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

NSString NSLocalizedString(const char* key, const char* comment)
{
    return QCoreApplication::translate("Localizable", key, comment);
}

void NSLoadLocalizedStrings(const NSString& resourcePrefix, const NSString& baseName)
{
    auto* application = QCoreApplication::instance();
    if (!application)
        return;
    auto* translator = new QTranslator(application);
    if (translator->load(QLocale(), baseName, QStringLiteral("_"), resourcePrefix))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
