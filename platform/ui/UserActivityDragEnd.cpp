#include "UserActivityDragEnd.h"

#include "UIApplication.h"
#include "UISceneActivationRequestOptions.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>

bool userActivityDragEnded(
    const std::shared_ptr<NSUserActivity>& activity, Qt::DropAction action, bool cancelled)
{
    // Over X11 a drop on the desktop's root window (no drop target) and one that a program
    // refused both end as IgnoreAction, as Escape does; a program that took it, as its action.
    if (!activity || action != Qt::IgnoreAction || cancelled)
        return false;
    const QPoint point = QCursor::pos();
    if (QApplication::topLevelAt(point))
        return false;
    auto options = std::make_shared<UISceneActivationRequestOptions>();
    options->setPlacement(point);
    // Once the event that ran the drag is over: the source's widgets are still handling it.
    QTimer::singleShot(0, qApp, [activity, options] {
        UIApplication::sharedApplication()->requestSceneSessionActivation(
            nullptr, activity, options, nullptr);
    });
    return true;
}
