#include "NSUserDefaults.h"

#include "DispatchQueue.h"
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

const NSString& NSUserDefaults::persistenceDidChangeNotification()
{
    static const NSString name = QStringLiteral("NSUserDefaultsPersistenceDidChangeNotification");
    return name;
}

NSUserDefaults::NSUserDefaults(const NSString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{ }

// Writes without telling anyone: observers and the notification center may be gone.
NSUserDefaults::~NSUserDefaults()
{
    if (m_pending)
        write();
}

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

std::optional<QStringList> NSUserDefaults::stringArrayForKey(const NSString& key) const
{
    // An empty list reads back as no value, but its key is there.
    if (!m_settings->contains(key))
        return std::nullopt;
    return m_settings->value(key).toStringList();
}

void NSUserDefaults::setStringArray(const QStringList& value, const NSString& key)
{
    m_settings->setValue(key, value);
    changed();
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

bool NSUserDefaults::isPersistent()
{
    if (m_pending)
        synchronize();
    return m_persistent;
}

bool NSUserDefaults::synchronize()
{
    const bool persistent = write();
    if (persistent != m_persistent) {
        m_persistent = persistent;
        NSNotificationCenter::defaultCenter().postNotificationName(
            persistenceDidChangeNotification(), sharedAs<NSObject>());
    }
    return persistent;
}

bool NSUserDefaults::write()
{
    m_pending = false;
    m_written = true;
    // A QSettings keeps the first error it met for good. A fresh one on the same file shares the
    // values not yet saved, writes them all and reports on this write alone, so a folder that
    // becomes writable again clears the error.
    QSettings writer(m_settings->fileName(), QSettings::IniFormat);
    writer.sync();
    return writer.status() != QSettings::AccessError;
}

void NSUserDefaults::changed()
{
    m_pending = true;
    if (!m_written || !m_persistent)
        synchronize();
    else
        scheduleWrite();
    NSNotificationCenter::defaultCenter().postNotificationName(
        didChangeNotification(), sharedAs<NSObject>());
}

void NSUserDefaults::scheduleWrite()
{
    if (m_writeScheduled)
        return;
    QCoreApplication* application = QCoreApplication::instance();
    const std::weak_ptr<NSObject> guard = weak_from_this();
    // Without an event loop, or an owner that can tell when this object is gone, write now.
    if (!application || guard.expired()) {
        synchronize();
        return;
    }
    m_writeScheduled = true;
    // Runs only while this object lives: on the next turn of the event loop, and on quitting.
    const auto writePending = [guard] {
        const auto defaults = std::static_pointer_cast<NSUserDefaults>(guard.lock());
        if (!defaults)
            return;
        defaults->m_writeScheduled = false;
        if (defaults->m_pending)
            defaults->synchronize();
    };
    DispatchQueue::main().async(writePending);
    if (!m_watchesQuit) {
        m_watchesQuit = true;
        QObject::connect(application, &QCoreApplication::aboutToQuit, application, writePending);
    }
}
