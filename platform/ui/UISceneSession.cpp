/*
 * Ties a lasting identifier and configuration to the scene now connected, which is held weakly so
 * that the session does not keep a closed scene alive.
 */
#include "UISceneSession.h"

#include "UIScene.h"
#include "foundation/NSUUID.h"

UISceneSession::UISceneSession(
    UISceneConfiguration configuration, std::optional<NSString> persistentIdentifier)
    : m_persistentIdentifier(persistentIdentifier && !persistentIdentifier->isEmpty()
            ? *persistentIdentifier
            : NSUUID().uuidString())
    , m_configuration(std::move(configuration))
{ }

UIScene* UISceneSession::scene() const
{
    return dynamic_cast<UIScene*>(m_scene.lock().get());
}

void UISceneSession::setScene(UIScene* scene)
{
    m_scene = scene ? scene->weak_from_this() : std::weak_ptr<NSObject>();
}
