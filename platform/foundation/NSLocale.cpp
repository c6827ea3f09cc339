#include "NSLocale.h"

#include <QLocale>
#include <QTimeZone>

namespace NSLocale {

NSString currentLocaleIdentifier()
{
    return QLocale::system().name();
}

NSString currentTimeZoneIdentifier()
{
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

}
