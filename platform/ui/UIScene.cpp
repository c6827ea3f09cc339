#include "UIScene.h"

#include "UIApplication.h"

UIResponder* UIScene::nextResponder() const
{
    return UIApplication::sharedApplication().get();
}
