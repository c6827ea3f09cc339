/*
 * Runs an alert or action sheet from its list of actions to the handler of the one chosen. The
 * controller holds the title, message and actions; loadView() copies them into the sheet widget,
 * and later changes go to both. A button ends in choose(), closing without one in
 * didDismissByUser(), and both post the handler through runHandlerLater(). The controller must be
 * owned by a shared_ptr, as these paths take references to it.
 */
#include "UIAlertController.h"

#include "AlertSheetWidget.h"
#include "UIView.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

UIModalPresentationStyle presentationStyleFor(UIAlertControllerStyle style)
{
    return style == UIAlertControllerStyle::ActionSheet ? UIModalPresentationStyle::Popover
                                                        : UIModalPresentationStyle::Automatic;
}

// Runs the handler, if any, once the event that ended the alert is over: Qt is still
// delivering it to the alert's button and window, which the handler, or the last release of
// the alert, may take away. The alert lives until then.
void runHandlerLater(std::shared_ptr<UIAlertController> alert, UIAlertActionPtr action)
{
    // The application is the context because the call must not depend on the alert's widgets
    // surviving; the queued connection defers it even on the same thread.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [alert = std::move(alert), action = std::move(action)] {
            // The action is null when an alert without a cancel action was closed. The enabled
            // state is tested again, since it can change while the call waits.
            if (action && action->isEnabled() && action->handler())
                action->handler()(action);
        },
        Qt::QueuedConnection);
}

} // namespace

UIAlertController::UIAlertController(const std::optional<NSString>& title,
    std::optional<NSString> message, UIAlertControllerStyle style)
    : m_message(std::move(message))
    , m_style(style)
{
    // The base version is enough here, as there is no sheet to update yet.
    UIViewController::setTitle(title.value_or(NSString()));
    setModalPresentationStyle(presentationStyleFor(style));
}

std::shared_ptr<UIAlertController> UIAlertController::alertControllerWithTitle(
    const std::optional<NSString>& title, const std::optional<NSString>& message,
    UIAlertControllerStyle style)
{
    return std::make_shared<UIAlertController>(title, message, style);
}

void UIAlertController::addAction(const UIAlertActionPtr& action)
{
    if (!action)
        return;
    // One cancel action at most, so that closing the alert has a single answer.
    if (action->style() == UIAlertActionStyle::Cancel && cancelAction()) {
        qWarning("UIAlertController: a second cancel action \"%s\" is not added",
            qUtf8Printable(action->title()));
        return;
    }
    m_actions.push_back(action);
    if (AlertSheetWidget* shown = sheet())
        shown->addAction(action);
}

void UIAlertController::setTitle(const NSString& title)
{
    UIViewController::setTitle(title);
    if (AlertSheetWidget* shown = sheet())
        shown->setTitle(title);
}

void UIAlertController::setMessage(const std::optional<NSString>& message)
{
    m_message = message;
    if (AlertSheetWidget* shown = sheet())
        shown->setMessage(message.value_or(NSString()));
}

void UIAlertController::loadView()
{
    auto* widget = new AlertSheetWidget(m_style);
    widget->setTitle(title());
    widget->setMessage(m_message.value_or(NSString()));
    for (const auto& action : m_actions)
        widget->addAction(action);
    // The controller holds the view, so a strong reference in the widget's callback could keep
    // both alive for good.
    std::weak_ptr<NSObject> weakSelf = weak_from_this();
    widget->onChoose = [weakSelf](const UIAlertActionPtr& action) {
        if (auto self = std::static_pointer_cast<UIAlertController>(weakSelf.lock()))
            self->choose(action);
    };
    setView(std::make_shared<UIView>(widget));
}

void UIAlertController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    if (AlertSheetWidget* shown = sheet())
        shown->focusFirstAction();
}

AlertSheetWidget* UIAlertController::sheet()
{
    // Null before the view is loaded: the setters then only store, and loadView() picks the values
    // up.
    return isViewLoaded() ? dynamic_cast<AlertSheetWidget*>(view()->widget()) : nullptr;
}

UIAlertActionPtr UIAlertController::cancelAction() const
{
    for (const auto& action : m_actions) {
        if (action->style() == UIAlertActionStyle::Cancel)
            return action;
    }
    return nullptr;
}

void UIAlertController::choose(const UIAlertActionPtr& action)
{
    // Only a shown alert answers, once: a second click on its way out finds it dismissed.
    if (!presentingViewController() || !action->isEnabled())
        return;
    // Taken before dismissing, which may release the last other reference to the alert.
    auto self = sharedAs<UIAlertController>();
    dismissViewControllerAnimated(true);
    runHandlerLater(std::move(self), action);
}

void UIAlertController::didDismissByUser()
{
    // Closing counts as choosing cancel. The alert is already going, so nothing is dismissed here.
    runHandlerLater(sharedAs<UIAlertController>(), cancelAction());
}
