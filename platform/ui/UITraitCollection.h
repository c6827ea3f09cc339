#pragma once

class QWidget;

enum class UIUserInterfaceStyle { Unspecified = 0, Light = 1, Dark = 2 };

// The traits a window shows with: light or dark appearance, pixels per point.
struct UITraitCollection {
    UIUserInterfaceStyle userInterfaceStyle = UIUserInterfaceStyle::Unspecified;
    double displayScale = 1;

    // From the widget's palette and the screen it shows on.
    static UITraitCollection ofWidget(const QWidget* widget);

    friend bool operator==(const UITraitCollection&, const UITraitCollection&) = default;
};
