#pragma once

#include "UISceneDelegate.h"
#include "UITraitCollection.h"

#include <QRectF>

#include <memory>

enum class UIInterfaceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeRight = 3,
    LandscapeLeft = 4,
};

// The space a window scene lays its window out in, in points.
struct UICoordinateSpace {
    QRectF bounds;

    friend bool operator==(const UICoordinateSpace&, const UICoordinateSpace&) = default;
};

// The delegate of a window scene. The platform sets its window before the scene connects.
class UIWindowSceneDelegate : public UISceneDelegate {
public:
    virtual std::shared_ptr<UIWindow> window() const { return nullptr; }
    virtual void setWindow(std::shared_ptr<UIWindow> window) { (void)window; }

    // The window's size, screen or appearance may have changed; given what they were before.
    virtual void didUpdateCoordinateSpace(UIWindowScene* windowScene,
        const UICoordinateSpace& previousCoordinateSpace,
        UIInterfaceOrientation previousInterfaceOrientation,
        const UITraitCollection& previousTraitCollection)
    {
        (void)windowScene;
        (void)previousCoordinateSpace;
        (void)previousInterfaceOrientation;
        (void)previousTraitCollection;
    }
};
