/*
 * Formats an activity as its address in hexadecimal, then its type.
 */
#include "NSUserActivity.h"

NSString NSUserActivity::description() const
{
    return QStringLiteral("<NSUserActivity: 0x%1> %2")
        .arg(reinterpret_cast<quintptr>(this), 0, 16)
        .arg(m_activityType);
}
