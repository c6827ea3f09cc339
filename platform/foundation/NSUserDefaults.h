#pragma once

#include "NSObject.h"

#include <optional>

class QSettings;

// The user's settings, kept in Qt settings in the user's configuration folder. Nothing is
// registered as a default: an absent flag reads as off, an absent text as none. Every change
// made through this object posts NSUserDefaultsDidChangeNotification.
class NSUserDefaults : public NSObject {
public:
    static std::shared_ptr<NSUserDefaults> standardUserDefaults();
    static const NSString& didChangeNotification();

    explicit NSUserDefaults(const NSString& filePath);
    ~NSUserDefaults() override;

    bool boolForKey(const NSString& key) const;
    std::optional<NSString> stringForKey(const NSString& key) const;
    void setBool(bool value, const NSString& key);
    void setObject(const std::optional<NSString>& value, const NSString& key);
    void removeObjectForKey(const NSString& key);

    // The settings file, as an absolute path.
    NSString filePath() const;
    // False while a change could not be written to the file: it then lasts for this run only.
    // A later change that can be written saves the earlier ones with it.
    bool isPersistent() const;

private:
    void changed();

    std::unique_ptr<QSettings> m_settings;
    bool m_persistent = true;
};

// The platform's name for the defaults-changed notification.
inline const NSString& NSUserDefaultsDidChangeNotification()
{
    return NSUserDefaults::didChangeNotification();
}
