#pragma once

#include "foundation/Forward.h"

#include <QByteArray>
#include <QStringList>

#include <memory>
#include <optional>

class QSettings;

// What each scene session leaves for the next launch: its window's geometry and its split
// view's sidebar width, kept in Qt settings under the session's persistent identifier.
// Sessions stand in the order they were first saved, and a new session takes the first saved
// identifier that no open session uses: the first window of a launch gets the first session's
// state, the second window the second's, and so on.
class SceneSessionStore {
public:
    // The user's store, beside the user defaults in the configuration folder.
    static SceneSessionStore& standardStore();

    explicit SceneSessionStore(const QString& filePath);
    ~SceneSessionStore();
    SceneSessionStore(const SceneSessionStore&) = delete;
    SceneSessionStore& operator=(const SceneSessionStore&) = delete;

    NSString identifierForNewSession(const QStringList& identifiersInUse) const;
    // The saved identifiers, first saved first.
    QStringList identifiers() const;

    // As QWidget::saveGeometry gives it; empty when none is saved.
    QByteArray windowGeometry(const NSString& identifier) const;
    void setWindowGeometry(const NSString& identifier, const QByteArray& geometry);
    std::optional<double> primaryColumnWidth(const NSString& identifier) const;
    void setPrimaryColumnWidth(const NSString& identifier, double width);

    // Writes the changes to the file now; they are also written on the next turn of the event
    // loop, unless a hold lasts.
    void synchronize();

    // While a hold lasts (a window showing for the first time) changes wait in memory; a turn
    // of the event loop after the last hold ends writes them.
    void holdWrites();
    void releaseWrites();

private:
    class WriteHold;

    QString keyOf(const NSString& identifier, const char* name) const;
    void remember(const NSString& identifier);

    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<WriteHold> m_hold;
};
