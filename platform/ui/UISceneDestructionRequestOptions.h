#pragma once

#include "foundation/NSObject.h"

enum class UIWindowSceneDismissalAnimation { Standard = 1, Commit = 2, Decline = 3 };

// Options of a request to close a scene: how its window goes away.
class UISceneDestructionRequestOptions : public NSObject {
public:
    UIWindowSceneDismissalAnimation windowDismissalAnimation() const { return m_animation; }
    void setWindowDismissalAnimation(UIWindowSceneDismissalAnimation animation)
    {
        m_animation = animation;
    }

private:
    UIWindowSceneDismissalAnimation m_animation = UIWindowSceneDismissalAnimation::Standard;
};
