#include "UIApplication.h"

std::shared_ptr<UIApplication> UIApplication::sharedApplication()
{
    static const auto application = std::make_shared<UIApplication>();
    return application;
}
