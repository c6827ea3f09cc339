#pragma once

#include <QDialog>

#include <memory>

class NSObject;
class QLabel;
struct SettingDefinition;

// The Preferences window: one control per setting of the application. Every change is
// written to the standard user defaults at once, so open windows follow it while it is open.
class PreferencesWindow : public QDialog {
public:
    // Opens the one Preferences window, or brings it to the front when it is open already.
    static PreferencesWindow* present();
    // The open window, or none.
    static PreferencesWindow* current();

    ~PreferencesWindow() override;

private:
    PreferencesWindow();

    QWidget* makeFlagControl(const SettingDefinition& setting);
    QWidget* makeTextControl(const SettingDefinition& setting);
    // Tells, once and at the top, when changes no longer reach the settings file.
    void refreshSaveWarning();

    QWidget* m_saveWarning = nullptr;
    QLabel* m_saveWarningText = nullptr;
    std::shared_ptr<NSObject> m_persistenceObserver;
};
