/*
 * Keeps the declared scene configurations in one list, unique by name, and finds them by role. The
 * list is created on first use, so registering works even while other static objects are being set
 * up.
 */
#include "UISceneConfiguration.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<UISceneConfiguration>& declaredConfigurations()
{
    static std::vector<UISceneConfiguration> configurations;
    return configurations;
}

} // namespace

const NSString& UIWindowSceneSessionRoleApplication()
{
    static const NSString role = QStringLiteral("UIWindowSceneSessionRoleApplication");
    return role;
}

void UISceneConfiguration::registerConfiguration(UISceneConfiguration configuration)
{
    auto& configurations = declaredConfigurations();
    auto same = std::find_if(
        configurations.begin(), configurations.end(), [&](const UISceneConfiguration& declared) {
            return declared.name() == configuration.name();
        });
    // Replacing in place keeps the position, which decides the lookup: if A and B share a role, A
    // still wins after it is declared again.
    if (same != configurations.end())
        *same = std::move(configuration);
    else
        configurations.push_back(std::move(configuration));
}

std::optional<UISceneConfiguration> UISceneConfiguration::configurationForRole(const NSString& role)
{
    for (const auto& configuration : declaredConfigurations()) {
        if (configuration.role() == role)
            return configuration;
    }
    return std::nullopt;
}
