#include "AppDelegate.h"
#include "ApplicationIdentity.h"
#include "CommandLine.h"
#include "FirstPaintReport.h"

#include "resources/Scenes.h"

#include "foundation/NSClass.h"
#include "ui/UIApplicationMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ApplicationIdentity::setNameAndVersion();
    CommandLine::answerHelpOrVersion(argc, argv);
    QApplication application(argc, argv);
    CommandLine::process(application);
    ApplicationIdentity::applyToGuiApplication();
    registerResources();
    FirstPaintReport::installIfAsked();
    return UIApplicationMain(argc, argv, std::nullopt, NSStringFromClass<AppDelegate>());
}
