/*
 * Continues the responder chain from a scene to the application, and finds the delegate's scene
 * interface by a cast that gives null when there is none.
 */
#include "UIScene.h"

#include "UIApplication.h"
#include "UISceneDelegate.h"

UIScene::UIScene(std::shared_ptr<UISceneSession> session)
    : m_session(std::move(session))
{ }

UISceneDelegate* UIScene::sceneDelegate() const
{
    return dynamic_cast<UISceneDelegate*>(m_delegate.get());
}

UIResponder* UIScene::nextResponder() const
{
    return UIApplication::sharedApplication().get();
}
