#pragma once

#include "Forward.h"

// What a scene tells its delegate. Every method defaults to nothing.
class UISceneDelegate {
public:
    virtual ~UISceneDelegate() = default;

    virtual void willConnectToSession(
        UIScene* scene, UISceneSession* session, UISceneConnectionOptions* connectionOptions)
    {
        (void)scene;
        (void)session;
        (void)connectionOptions;
    }
    virtual void sceneDidDisconnect(UIScene* scene) { (void)scene; }
};
