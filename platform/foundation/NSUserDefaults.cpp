#include "NSUserDefaults.h"

#include "NSNotificationCenter.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>

std::shared_ptr<NSUserDefaults> NSUserDefaults::standardUserDefaults()
{
    static const auto defaults = std::make_shared<NSUserDefaults>(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/kestrelpad/settings.ini"));
    return defaults;
}

const NSString& NSUserDefaults::didChangeNotification()
{
    static const NSString name = QStringLiteral("NSUserDefaultsDidChangeNotification");
    return name;
}

NSUserDefaults::NSUserDefaults(const NSString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

NSUserDefaults::~NSUserDefaults() = default;

bool NSUserDefaults::boolForKey(const NSString& key) const
{
    return m_settings->value(key, false).toBool();
}

std::optional<NSString> NSUserDefaults::stringForKey(const NSString& key) const
{
    const auto value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void NSUserDefaults::setBool(bool value, const NSString& key)
{
    m_settings->setValue(key, value);
    changed();
}

void NSUserDefaults::setObject(const std::optional<NSString>& value, const NSString& key)
{
    if (value)
        m_settings->setValue(key, *value);
    else
        m_settings->remove(key);
    changed();
}

void NSUserDefaults::removeObjectForKey(const NSString& key)
{
    m_settings->remove(key);
    changed();
}

NSString NSUserDefaults::filePath() const
{
    return m_settings->fileName();
}

bool NSUserDefaults::isPersistent() const
{
    return m_persistent;
}

void NSUserDefaults::changed()
{
    // A QSettings keeps the first error it met for good. A fresh one on the same file shares the
    // values not yet saved, writes them all and reports on this write alone, so a folder that
    // becomes writable again clears the error.
    QSettings writer(m_settings->fileName(), QSettings::IniFormat);
    writer.sync();
    m_persistent = writer.status() != QSettings::AccessError;
    NSNotificationCenter::defaultCenter().postNotificationName(
        didChangeNotification(), sharedAs<NSObject>());
}
