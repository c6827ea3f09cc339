#include "UIActivityViewController.h"

#include "SystemActivities.h"
#include "UIColor.h"
#include "UIView.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

UIActivityViewController::UIActivityViewController(
    UIActivityItems activityItems, std::vector<UIActivityPtr> applicationActivities)
    : m_items(std::move(activityItems))
    , m_services(std::make_shared<UIActivityServices>(UIActivityServices::desktop()))
    , m_activities(systemActivities(m_services))
{
    for (UIActivityPtr& activity : applicationActivities) {
        if (activity && activity->canPerformWithActivityItems(m_items))
            m_activities.push_back(std::move(activity));
    }
    setModalPresentationStyle(UIModalPresentationStyle::Popover);
    // Names the sheet's window for a screen reader.
    setTitle(QCoreApplication::translate("UIActivityViewController", "Share"));
    presentationController()->onDidDismiss = [this] {
        if (completionWithItemsHandler)
            completionWithItemsHandler({}, false);
    };
}

void UIActivityViewController::loadView()
{
    auto view = std::make_shared<UIView>();
    // A card of its own over the window, in light and dark alike.
    view->setBackgroundColor(UIColor::systemBackgroundColor());
    view->layer().setBorderColor(UIColor::systemGrayColor());
    view->layer().setBorderWidth(1);
    QWidget* sheet = view->widget();
    sheet->setMinimumWidth(220);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(2);
    for (const UIActivityPtr& activity : m_activities) {
        auto* button = new QToolButton(sheet);
        button->setObjectName(activity->activityType());
        button->setText(activity->activityTitle());
        button->setIcon(activity->activityImage());
        button->setIconSize(QSize(24, 24));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::StrongFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QObject::connect(button, &QToolButton::clicked, button,
            [this, weak = std::weak_ptr<UIActivity>(activity)] {
                if (UIActivityPtr chosen = weak.lock())
                    choose(chosen);
            });
        layout->addWidget(button);
    }
    setView(view);
}

void UIActivityViewController::viewDidAppear(bool)
{
    // The keyboard reaches the activities at once: Tab moves on, Space chooses.
    if (auto* first = view()->widget()->findChild<QToolButton*>())
        first->setFocus(Qt::PopupFocusReason);
}

void UIActivityViewController::choose(const UIActivityPtr& activity)
{
    auto self = sharedAs<UIActivityViewController>();
    UIViewController* presenter = presentingViewController();
    QPointer<QWidget> window = presenter && presenter->isViewLoaded() && presenter->view()->widget()
        ? presenter->view()->widget()->window()
        : nullptr;
    dismissViewControllerAnimated(true);
    // The activity runs once the sheet has gone, outside the click that chose it: its dialogs
    // then stand over the window, and the sheet may go with its presenter meanwhile.
    QTimer::singleShot(0, QCoreApplication::instance(), [self, activity, window] {
        const bool completed = activity->performWithActivityItems(self->m_items, window);
        if (self->completionWithItemsHandler)
            self->completionWithItemsHandler(activity->activityType(), completed);
    });
}
