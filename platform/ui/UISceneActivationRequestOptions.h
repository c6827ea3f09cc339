#pragma once

#include "Forward.h"
#include "foundation/NSObject.h"

// Options of a request for a scene: the scene that asks.
class UISceneActivationRequestOptions : public NSObject {
public:
    UIScene* requestingScene() const { return m_requestingScene; }
    void setRequestingScene(UIScene* scene) { m_requestingScene = scene; }

private:
    UIScene* m_requestingScene = nullptr;
};
