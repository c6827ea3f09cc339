#pragma once

#include "foundation/Forward.h"

#include <QString>

#include <memory>

class NSUserActivity;
class QMimeData;

// A user activity as drag data: its type and the user info's texts, numbers and flags as JSON
// under the application's own MIME type. Values of other kinds stay in this process.
namespace UserActivityMimeData {

QString mimeType();
// Data offering the activity under mimeType() and nothing else.
QMimeData* make(const NSUserActivity& activity);
// The activity the data carries; none when it carries none or it does not read.
std::shared_ptr<NSUserActivity> activityFrom(const QMimeData* data);

} // namespace UserActivityMimeData
