#pragma once

#include "foundation/NSObject.h"

// The platform's fixed large space: a plain item that keeps a wide gap between its neighbours.
inline const NSString& NSTouchBarItemIdentifierFixedSpaceLarge()
{
    static const NSString identifier = QStringLiteral("NSTouchBarItemIdentifierFixedSpaceLarge");
    return identifier;
}

// One item of a Touch Bar, known by its identifier. A plain item shows nothing; the fixed
// large space is a plain item with that identifier.
class NSTouchBarItem : public NSObject {
public:
    explicit NSTouchBarItem(NSString identifier);

    static std::shared_ptr<NSTouchBarItem> initWithIdentifier(const NSString& identifier);

    const NSString& identifier() const { return m_identifier; }
    // What the customisation palette calls the item.
    const NSString& customizationLabel() const { return m_customizationLabel; }
    void setCustomizationLabel(const NSString& label) { m_customizationLabel = label; }

private:
    NSString m_identifier;
    NSString m_customizationLabel;
};
