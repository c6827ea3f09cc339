#pragma once

#include <QString>

#include <memory>
#include <string>

// Text values: QString is implicitly shared, so copying one never copies its characters.
using NSString = QString;
// A selector is the platform's method name as text, such as "addEntry:".
using SEL = std::string;

class NSObject;
class NSNotification;
class NSNotificationCenter;
class NSUserDefaults;
class NSUserActivity;
class NSDateFormatter;
class NSCoder;
struct NSDate;

using NSObjectPtr = std::shared_ptr<NSObject>;
