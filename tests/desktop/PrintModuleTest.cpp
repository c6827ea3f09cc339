/*
 * Watches the process's own memory map to show that Qt Print Support is loaded by performing the
 * print activity and not by building a share sheet, and checks what a sheet offers when the
 * module's folder is not searched. The first test needs a process into which nothing has loaded
 * the library yet, which its opening check confirms.
 */
#include "ui/LoadableModules.h"
#include "ui/UIActivityViewController.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

bool printSupportLoaded()
{
    // Linux lists every mapped file here by path, so a loaded shared library shows by its file
    // name.
    QFile maps(QStringLiteral("/proc/self/maps"));
    EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
    return maps.readAll().contains("libQt6PrintSupport");
}

UIActivityPtr printActivity(const UIActivityViewController& sheet)
{
    const auto& activities = sheet.activities();
    const auto found = std::find_if(activities.begin(), activities.end(), [](const auto& activity) {
        return activity->activityType() == QLatin1String(UIActivityTypes::print);
    });
    return found == activities.end() ? nullptr : *found;
}

// The program starts without Qt Print Support, and a share sheet offers printing without
// loading it; printing loads the print module, which brings it.
TEST(PrintModule, LoadsQtPrintSupportOnlyWhenThePersonPrints)
{
    EXPECT_FALSE(printSupportLoaded());
    auto sheet = std::make_shared<UIActivityViewController>(UIActivityItems { QStringLiteral("Text") });
    const UIActivityPtr print = printActivity(*sheet);
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(printSupportLoaded());

    int asked = 0;
    // Takes the place of asking the person for a printer. Its false means no printer was chosen,
    // so performing is expected to return false although the module is loaded by then.
    sheet->services().setUpPrinter = [&](QPrinter&, QWidget*) {
        ++asked;
        return false;
    };
    EXPECT_FALSE(print->performWithActivityItems({ QStringLiteral("Text") }, nullptr));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(printSupportLoaded());
}

// Without the module the sheet offers no printing, and saving as PDF still.
TEST(PrintModule, WithoutTheModuleNoPrintingIsOffered)
{
    // The folder is missing only while the sheet is built and is back before the checks, so a
    // failing check cannot leave later tests without it.
    LoadableModules::removeSearchFolder(QStringLiteral(KESTRELPAD_BUILD_MODULE_DIR));
    const auto sheet = std::make_shared<UIActivityViewController>(UIActivityItems { QStringLiteral("Text") });
    LoadableModules::addSearchFolder(QStringLiteral(KESTRELPAD_BUILD_MODULE_DIR));
    EXPECT_EQ(printActivity(*sheet), nullptr);
    EXPECT_TRUE(std::any_of(sheet->activities().begin(), sheet->activities().end(),
        [](const auto& activity) {
            return activity->activityType() == QLatin1String(UIActivityTypes::saveAsPDF);
        }));
}

} // namespace
