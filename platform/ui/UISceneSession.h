#pragma once

#include "UISceneConfiguration.h"

#include <optional>

// The lasting record of one scene: its identity, role and configuration.
class UISceneSession : public NSObject {
public:
    // A session of a new identifier, or of one a session of an earlier launch had.
    explicit UISceneSession(
        UISceneConfiguration configuration, std::optional<NSString> persistentIdentifier = {});

    const NSString& persistentIdentifier() const { return m_persistentIdentifier; }
    const NSString& role() const { return m_configuration.role(); }
    const UISceneConfiguration& configuration() const { return m_configuration; }

    // The connected scene; none before it connects and after it disconnects.
    UIScene* scene() const;
    void setScene(UIScene* scene);

private:
    NSString m_persistentIdentifier;
    UISceneConfiguration m_configuration;
    std::weak_ptr<NSObject> m_scene;
};
