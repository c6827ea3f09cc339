#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"
#include "ui/FirstWindowPreparation.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>

#include <gtest/gtest.h>

#include <optional>

namespace {

NSString formatted(const NSDate& date)
{
    NSDateFormatter formatter;
    formatter.setLocalizedDateFormatFromTemplate("MMM dd yyyy, hh:mm");
    return formatter.stringFromDate(date);
}

// The window's thread measures text, paints a label and formats a date while the workers load
// the fonts and the date patterns; what it gets is what it gets once they are done.
TEST(FirstWindowPreparation, FontsAndDatesServeTheWindowWhileTheyLoad)
{
    const NSDate date = NSDate::dateWithTimeIntervalSince1970(1709651220);
    std::optional<FirstWindowPreparation> preparation;
    preparation.emplace();
    QLabel label(QStringLiteral("Kestrelpad"));
    const int width = QFontMetrics(label.font()).horizontalAdvance(label.text());
    const QImage painted = label.grab().toImage();
    const NSString text = formatted(date);
    const QStringList families = QFontDatabase::families();
    preparation.reset();

    EXPECT_GT(width, 0);
    EXPECT_FALSE(painted.isNull());
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(formatted(date), text);
    EXPECT_EQ(QFontDatabase::families(), families);
    EXPECT_FALSE(families.isEmpty());
}

} // namespace
