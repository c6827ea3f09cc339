/*
 * Carries a user activity through a drag as compact JSON and rebuilds it on the other side. make()
 * writes the activity type and those user info values that jsonOf() can express; activityFrom()
 * checks the format and the type, then fills a new activity through valueOf(). Both directions
 * share the two keys and mimeType(), so changing one changes what either side can read.
 */
#include "UserActivityMimeData.h"

#include "foundation/NSUserActivity.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

namespace {

const QString typeKey = QStringLiteral("activityType");
const QString userInfoKey = QStringLiteral("userInfo");

// any_cast matches the stored type exactly and converts nothing: a float or an unsigned value
// matches no branch and ends as Undefined, which make() leaves out.
QJsonValue jsonOf(const std::any& value)
{
    if (const auto* text = std::any_cast<NSString>(&value))
        return *text;
    if (const auto* flag = std::any_cast<bool>(&value))
        return *flag;
    if (const auto* number = std::any_cast<int>(&value))
        return *number;
    if (const auto* number = std::any_cast<long>(&value))
        return qint64(*number);
    if (const auto* number = std::any_cast<double>(&value))
        return *number;
    return QJsonValue::Undefined;
}

// JSON has a single number type, so an int 3 returns as the double 3.0. Whatever is neither text
// nor flag, such as null or an array, becomes 0.0.
std::any valueOf(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool();
    return value.toDouble();
}

} // namespace

namespace UserActivityMimeData {

QString mimeType()
{
    return QStringLiteral("application/x-kestrelpad-user-activity");
}

QMimeData* make(const NSUserActivity& activity)
{
    QJsonObject object { { typeKey, activity.activityType() } };
    if (const auto& userInfo = activity.userInfo()) {
        QJsonObject info;
        for (const auto& [key, value] : *userInfo) {
            if (const QJsonValue json = jsonOf(value); !json.isUndefined())
                info.insert(key, json);
        }
        // An empty user info still writes an empty object, so the reader can tell it from none.
        object.insert(userInfoKey, info);
    }
    auto* data = new QMimeData;
    data->setData(mimeType(), QJsonDocument(object).toJson(QJsonDocument::Compact));
    return data;
}

std::shared_ptr<NSUserActivity> activityFrom(const QMimeData* data)
{
    if (!data || !data->hasFormat(mimeType()))
        return nullptr;
    // Malformed JSON gives an empty object here, which the type check below turns into no
    // activity.
    const QJsonObject object = QJsonDocument::fromJson(data->data(mimeType())).object();
    if (!object.value(typeKey).isString())
        return nullptr;
    auto activity = std::make_shared<NSUserActivity>(object.value(typeKey).toString());
    if (object.value(userInfoKey).isObject()) {
        NSDictionary userInfo;
        const QJsonObject info = object.value(userInfoKey).toObject();
        for (auto pair = info.begin(); pair != info.end(); ++pair)
            userInfo.setObject(valueOf(pair.value()), pair.key());
        activity->setUserInfo(std::move(userInfo));
    }
    return activity;
}

} // namespace UserActivityMimeData
