#pragma once

// The screen the application shows on.
class UIScreen {
public:
    static UIScreen& mainScreen();
    // Device pixels per point.
    double scale() const;
};
