/*
 * Sets the application's display name and registers the configuration for application windows. The
 * delegate is passed as a class looked up by SceneDelegate's own name, and the storyboard by the
 * name it was registered under.
 */
#include "SceneConfiguration.h"

#include "app/SceneDelegate.h"

#include "foundation/NSClass.h"
#include "ui/UISceneConfiguration.h"
#include "ui/UIStoryboard.h"

#include <QGuiApplication>

void registerSceneConfiguration()
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Kestrelpad"));
    UISceneConfiguration configuration(
        QStringLiteral("Default Configuration"), UIWindowSceneSessionRoleApplication());
    configuration.setDelegateClass(NSClassFromString(NSStringFromClass<SceneDelegate>()));
    configuration.setStoryboard(UIStoryboard::storyboardWithName(QStringLiteral("Main")));
    UISceneConfiguration::registerConfiguration(std::move(configuration));
}
