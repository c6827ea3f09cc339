#pragma once

#include "Forward.h"
#include "foundation/NSClass.h"

#include <optional>

// The role of a session whose scene is an ordinary application window.
const NSString& UIWindowSceneSessionRoleApplication();

// How the platform builds a scene: the class of its delegate and the storyboard whose initial
// controller becomes its window's root. The application declares its configurations once.
class UISceneConfiguration {
public:
    UISceneConfiguration(NSString name, NSString role)
        : m_name(std::move(name))
        , m_role(std::move(role))
    { }

    const NSString& name() const { return m_name; }
    const NSString& role() const { return m_role; }
    Class delegateClass() const { return m_delegateClass; }
    void setDelegateClass(Class delegateClass) { m_delegateClass = delegateClass; }
    const std::shared_ptr<UIStoryboard>& storyboard() const { return m_storyboard; }
    void setStoryboard(std::shared_ptr<UIStoryboard> storyboard)
    {
        m_storyboard = std::move(storyboard);
    }

    // A configuration of the same name replaces the one declared before.
    static void registerConfiguration(UISceneConfiguration configuration);
    // The first declared configuration for the role.
    static std::optional<UISceneConfiguration> configurationForRole(const NSString& role);

private:
    NSString m_name;
    NSString m_role;
    Class m_delegateClass = nullptr;
    std::shared_ptr<UIStoryboard> m_storyboard;
};
