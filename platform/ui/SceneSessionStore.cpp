#include "SceneSessionStore.h"

#include "foundation/NSUUID.h"

#include <QSettings>
#include <QStandardPaths>

namespace {

const QString orderKey = QStringLiteral("sessions/order");

} // namespace

SceneSessionStore& SceneSessionStore::standardStore()
{
    static SceneSessionStore store(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/kestrelpad/sessions.ini"));
    return store;
}

SceneSessionStore::SceneSessionStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{ }

SceneSessionStore::~SceneSessionStore() = default;

QStringList SceneSessionStore::identifiers() const
{
    QStringList saved = m_settings->value(orderKey).toStringList();
    saved.removeAll(QString());
    saved.removeDuplicates();
    return saved;
}

NSString SceneSessionStore::identifierForNewSession(const QStringList& identifiersInUse) const
{
    for (const QString& identifier : identifiers()) {
        if (!identifiersInUse.contains(identifier))
            return identifier;
    }
    return NSUUID().uuidString();
}

QByteArray SceneSessionStore::windowGeometry(const NSString& identifier) const
{
    return m_settings->value(keyOf(identifier, "geometry")).toByteArray();
}

void SceneSessionStore::setWindowGeometry(const NSString& identifier, const QByteArray& geometry)
{
    remember(identifier);
    m_settings->setValue(keyOf(identifier, "geometry"), geometry);
}

std::optional<double> SceneSessionStore::primaryColumnWidth(const NSString& identifier) const
{
    bool valid = false;
    const double width
        = m_settings->value(keyOf(identifier, "primaryColumnWidth")).toDouble(&valid);
    if (!valid || !(width > 0))
        return std::nullopt;
    return width;
}

void SceneSessionStore::setPrimaryColumnWidth(const NSString& identifier, double width)
{
    remember(identifier);
    m_settings->setValue(keyOf(identifier, "primaryColumnWidth"), width);
}

void SceneSessionStore::synchronize()
{
    m_settings->sync();
}

// Identifiers are keys of the settings file; QSettings encodes what a key may not hold.
QString SceneSessionStore::keyOf(const NSString& identifier, const char* name) const
{
    return QStringLiteral("sessions/%1/%2").arg(identifier, QLatin1String(name));
}

void SceneSessionStore::remember(const NSString& identifier)
{
    QStringList saved = identifiers();
    if (saved.contains(identifier))
        return;
    saved << identifier;
    m_settings->setValue(orderKey, saved);
}
