#pragma once

#include "Forward.h"

#include <QAction>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QToolButton;
class UINavigationController;
class UIViewController;

// The navigation bar: back button and left item at the leading edge, the title centred over
// the whole bar as long as it fits, the right item at the trailing edge, a hairline below.
class UINavigationBar : public QWidget {
public:
    UINavigationBar(UINavigationController* owner, QWidget* parent);
    ~UINavigationBar() override;

    void show(UIViewController* top, UIViewController* below);
    // Tab reaches the bar's buttons after the content it shows, which a person reads first.
    void followInTabOrder(QWidget* content);

    // The controller is going away; the bar may outlive it inside a view someone still holds.
    void detach();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

private:
    // A button shows its item through the window's action for it, so the item's changes and
    // the window's validation show in every place the item stands.
    struct Binding {
        std::weak_ptr<UIBarButtonItem> item;
        QPointer<QAction> action;
        QMetaObject::Connection changed;
    };

    static void refresh(QToolButton* button, const QAction* action);
    int preferredHeight() const;
    QToolButton* makeButton(const QString& name);
    void connectItem(QToolButton* button, const Binding& bound);
    void bind(QToolButton* button, const std::shared_ptr<UIBarButtonItem>& item, Binding& bound);
    void unbind(Binding& bound);
    int buttonsWidth() const;
    void relayout();
    void layoutContents();

    UINavigationController* m_owner;
    UIViewController* m_top = nullptr;
    QToolButton* m_back;
    QToolButton* m_left;
    QToolButton* m_right;
    QLabel* m_title;
    NSString m_titleText;
    Binding m_leftItem;
    Binding m_rightItem;
};
