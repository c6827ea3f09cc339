#pragma once

#include "Forward.h"
#include "foundation/NSObject.h"

#include <QPoint>

#include <optional>

// Options of a request for a scene: the scene that asks, and where a new window goes.
class UISceneActivationRequestOptions : public NSObject {
public:
    UIScene* requestingScene() const { return m_requestingScene; }
    void setRequestingScene(UIScene* scene) { m_requestingScene = scene; }

    // The screen point a new window's top-left corner goes to (moved in as far as the window
    // needs to stay on its screen), as where a drag that asked for it ended; none lets the
    // desktop place it.
    const std::optional<QPoint>& placement() const { return m_placement; }
    void setPlacement(std::optional<QPoint> point) { m_placement = point; }

private:
    UIScene* m_requestingScene = nullptr;
    std::optional<QPoint> m_placement;
};
