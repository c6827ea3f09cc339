#pragma once

#include "NSObject.h"

#include <QStringList>

#include <optional>

class QSettings;

// The user's settings, kept in Qt settings in the user's configuration folder. Nothing is
// registered as a default: an absent flag reads as off, an absent text as none. Every change
// made through this object posts NSUserDefaultsDidChangeNotification at once.
// Changes reach the file on the next turn of the event loop, so a burst of them (typing) is
// written once; the first change, and every change while saving fails, is written at once so
// a failure is known as it happens. Pending changes are written when the application quits
// and when this object goes.
class NSUserDefaults : public NSObject {
public:
    static std::shared_ptr<NSUserDefaults> standardUserDefaults();
    static const NSString& didChangeNotification();
    // Posted, with the defaults as object, when isPersistent() turns false or true again.
    static const NSString& persistenceDidChangeNotification();

    explicit NSUserDefaults(const NSString& filePath);
    ~NSUserDefaults() override;

    bool boolForKey(const NSString& key) const;
    std::optional<NSString> stringForKey(const NSString& key) const;
    // A list of texts; none when the key is absent, an empty list when it holds one.
    std::optional<QStringList> stringArrayForKey(const NSString& key) const;
    void setBool(bool value, const NSString& key);
    void setStringArray(const QStringList& value, const NSString& key);
    void setObject(const std::optional<NSString>& value, const NSString& key);
    void removeObjectForKey(const NSString& key);

    // The settings file, as an absolute path.
    NSString filePath() const;
    // False while a change could not be written to the file: it then lasts for this run only.
    // A later change that can be written saves the earlier ones with it. Writes the pending
    // changes first, so the answer covers every change made.
    bool isPersistent();
    // Writes the pending changes now; returns whether they reached the file.
    bool synchronize();

private:
    void changed();
    void scheduleWrite();
    bool write();

    std::unique_ptr<QSettings> m_settings;
    bool m_persistent = true;
    bool m_written = false;
    bool m_pending = false;
    bool m_writeScheduled = false;
    bool m_watchesQuit = false;
};

// The platform's name for the defaults-changed notification.
inline const NSString& NSUserDefaultsDidChangeNotification()
{
    return NSUserDefaults::didChangeNotification();
}
