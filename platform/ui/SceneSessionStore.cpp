/*
 * Keeps each session's values in an INI file under "sessions/<identifier>/<name>", beside a list
 * of identifiers that fixes their order. A setter first puts its identifier in that list, then
 * writes the value only if it differs from the saved one. Changes are in memory at once and
 * getters see them; an event filter on the QSettings object decides when its own update may carry
 * them to the file.
 */
#include "SceneSessionStore.h"

#include "foundation/NSUUID.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString orderKey = QStringLiteral("sessions/order");

} // namespace

// QSettings writes its changes when the update it posts to itself arrives; during a hold that
// update waits here.
class SceneSessionStore::WriteHold : public QObject {
public:
    explicit WriteHold(QSettings* settings)
        : m_settings(settings)
    {
        settings->installEventFilter(this);
    }

    void hold() { ++m_holds; }

    void release()
    {
        // Holds nest: with two of them the first release only lowers the count to 1, and the
        // second goes on. A release without a hold stops at the first test, which keeps the count
        // from falling below zero.
        if (m_holds == 0 || --m_holds > 0 || !m_waiting)
            return;
        m_waiting = false;
        // QSettings posts no second update while its first is outstanding, so without this event
        // the held changes would wait for a sync() or the end of the settings object.
        QCoreApplication::postEvent(m_settings, new QEvent(QEvent::UpdateRequest));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (m_holds == 0 || event->type() != QEvent::UpdateRequest)
            return false;
        m_waiting = true;
        return true;
    }

private:
    QSettings* m_settings;
    int m_holds = 0;
    bool m_waiting = false;
};

SceneSessionStore& SceneSessionStore::standardStore()
{
    static SceneSessionStore store(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/kestrelpad/sessions.ini"));
    return store;
}

SceneSessionStore::SceneSessionStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
    , m_hold(std::make_unique<WriteHold>(m_settings.get()))
{ }

// Defined here, where QSettings and WriteHold are complete types, as unique_ptr needs to delete
// them. The hold is the later member and goes first, while the settings it filters still exist.
SceneSessionStore::~SceneSessionStore() = default;

QStringList SceneSessionStore::identifiers() const
{
    QStringList saved = m_settings->value(orderKey).toStringList();
    // Empty and repeated entries in the file are dropped, so an identifier stands once, at its
    // first place.
    saved.removeAll(QString());
    saved.removeDuplicates();
    return saved;
}

// With A, B and C saved and A in use this gives B. A fresh UUID is not saved here; it joins the
// order when a first value is set for it.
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
    // A window shown where it was saved writes nothing.
    if (windowGeometry(identifier) != geometry)
        m_settings->setValue(keyOf(identifier, "geometry"), geometry);
}

std::optional<double> SceneSessionStore::primaryColumnWidth(const NSString& identifier) const
{
    bool valid = false;
    const double width
        = m_settings->value(keyOf(identifier, "primaryColumnWidth")).toDouble(&valid);
    // Written as a negation so that NaN, which fails every such comparison, is refused along with
    // zero and negative widths.
    if (!valid || !(width > 0))
        return std::nullopt;
    return width;
}

void SceneSessionStore::setPrimaryColumnWidth(const NSString& identifier, double width)
{
    remember(identifier);
    if (primaryColumnWidth(identifier) != width)
        m_settings->setValue(keyOf(identifier, "primaryColumnWidth"), width);
}

void SceneSessionStore::synchronize()
{
    // This does not go through the update event, so a hold does not delay it.
    m_settings->sync();
}

void SceneSessionStore::holdWrites()
{
    m_hold->hold();
}

void SceneSessionStore::releaseWrites()
{
    m_hold->release();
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
