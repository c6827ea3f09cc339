#include "FirstWindowPreparation.h"

#include "foundation/NSDateFormatter.h"
#include "foundation/NSLocale.h"

#include <QFontDatabase>
#include <QStringList>

FirstWindowPreparation::FirstWindowPreparation()
{
    NSDateFormatter::prepareLocale(NSLocale::currentLocaleIdentifier());
    // Qt's font database is thread-safe once the platform has made it; this makes it here,
    // without filling it, so that the worker only fills it.
    (void)QFontDatabase::isPrivateFamily(QString());
    m_fonts = std::jthread([] { (void)QFontDatabase::families(); });
}
