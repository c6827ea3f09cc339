#pragma once

#include "NSToolbarDelegate.h"
#include "foundation/NSObject.h"

#include <QPointer>

class QMainWindow;
class QToolBar;

// A window's toolbar: a bar along the top of the window, known by its identifier.
class NSToolbar : public NSObject {
public:
    explicit NSToolbar(NSString identifier);
    ~NSToolbar() override;

    static std::shared_ptr<NSToolbar> initWithIdentifier(const NSString& identifier);

    const NSString& identifier() const { return m_identifier; }
    bool allowsUserCustomization() const { return m_allowsUserCustomization; }
    void setAllowsUserCustomization(bool allows) { m_allowsUserCustomization = allows; }
    // The user's arrangement is saved under the identifier.
    bool autosavesConfiguration() const { return m_autosavesConfiguration; }
    void setAutosavesConfiguration(bool autosaves) { m_autosavesConfiguration = autosaves; }
    NSToolbarDelegate* delegate() const { return m_delegate; }
    void setDelegate(NSToolbarDelegate* delegate) { m_delegate = delegate; }

    // The bar in its window; none until installed.
    QToolBar* toolBar() const;
    void installInWindow(QMainWindow* window);
    void removeFromWindow();

private:
    NSString m_identifier;
    bool m_allowsUserCustomization = false;
    bool m_autosavesConfiguration = false;
    NSToolbarDelegate* m_delegate = nullptr;
    QPointer<QToolBar> m_toolBar;
};
