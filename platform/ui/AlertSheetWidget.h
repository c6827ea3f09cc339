#pragma once

#include "UIAlertAction.h"
#include "UIAlertController.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QBoxLayout;
class QLabel;
class QPushButton;

// The look of an alert: its title in bold, its message, then one button per action, one
// below the other for an action sheet and in a row for an alert. The cancel action stands
// last, set apart; destructive actions show in red. Up and Down move between the buttons as
// Tab does; Return, Enter and Space press the focused one.
class AlertSheetWidget : public QWidget {
public:
    explicit AlertSheetWidget(UIAlertControllerStyle style, QWidget* parent = nullptr);

    // An empty title or message shows nothing.
    void setTitle(const NSString& title);
    void setMessage(const NSString& message);
    void addAction(const UIAlertActionPtr& action);
    // The buttons as they show, the cancel action's last.
    std::vector<QPushButton*> buttons() const;
    // Focuses the first enabled default action, else the first enabled one.
    void focusFirstAction();

    // A button was pressed.
    std::function<void(const UIAlertActionPtr& action)> onChoose;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Button {
        QPointer<QPushButton> button;
        std::weak_ptr<UIAlertAction> action;
        UIAlertActionStyle style;
    };

    QPushButton* makeButton(const UIAlertActionPtr& action);
    // Tab follows the buttons as they show, whatever order the actions came in.
    void updateTabOrder();
    void moveFocus(int step);
    void applyColors();
    void updateAccessibleName();

    UIAlertControllerStyle m_style;
    QLabel* m_title;
    QLabel* m_message;
    QBoxLayout* m_buttonLayout;
    std::vector<Button> m_buttons;
};
