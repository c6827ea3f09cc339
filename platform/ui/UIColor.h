#pragma once

#include "Forward.h"
#include "foundation/NSObject.h"

#include <QColor>
#include <QPalette>

#include <functional>

// A colour that may depend on the desktop palette (light or dark); it is resolved each time
// it is drawn, so a view follows a change of the palette.
class UIColor : public NSObject {
public:
    using Resolver = std::function<QColor(const QPalette&)>;

    explicit UIColor(Resolver resolver)
        : m_resolver(std::move(resolver))
    { }

    static UIColorPtr colorWithColor(const QColor& color);
    // In a high-contrast palette the colour darkens (on a light one) or lightens (on a dark
    // one) until it reads against the window.
    static UIColorPtr colorWithLightAndDark(const QColor& light, const QColor& dark);

    static UIColorPtr whiteColor();
    static UIColorPtr blackColor();
    static UIColorPtr clearColor();
    static UIColorPtr labelColor();
    // The label colour, fainter; nearly as strong in a high-contrast palette.
    static UIColorPtr secondaryLabelColor();
    static UIColorPtr systemGrayColor();
    // The colour of destructive actions, lighter on a dark palette.
    static UIColorPtr systemRedColor();
    static UIColorPtr systemBackgroundColor();
    static UIColorPtr secondarySystemBackgroundColor();
    static UIColorPtr tintColor();

    // A colour of the asset catalogue; none when no such colour is registered.
    static UIColorPtr colorNamed(const NSString& name);
    static void registerNamedColor(const NSString& name, const QColor& light, const QColor& dark);

    static bool isDark(const QPalette& palette);
    QColor resolvedColor(const QPalette& palette) const { return m_resolver(palette); }
    // Against the application's current palette.
    QColor resolvedColor() const;

private:
    Resolver m_resolver;
};
