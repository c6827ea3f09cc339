#include "AppDelegate.h"
#include "ApplicationIdentity.h"
#include "CommandLine.h"
#include "FirstPaintReport.h"
#include "SingleInstance.h"

#include "resources/Scenes.h"
#include "storage/JournalKeeper.h"

#include "foundation/NSClass.h"
#include "ui/FirstWindowPreparation.h"
#include "ui/UIApplication.h"
#include "ui/UIApplicationMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ApplicationIdentity::setNameAndVersion();
    CommandLine::answerHelpOrVersion(argc, argv);
    QApplication application(argc, argv);
    CommandLine::process(application);
    // What the first window needs from the system loads on workers from here on.
    const FirstWindowPreparation preparation;
    // A second start hands over to the running one, which alone writes the journal.
    const QString socket = SingleInstance::socketPath();
    if (SingleInstance::askForNewWindow(socket))
        return 0;
    const auto openWindow = [] {
        UIApplication::sharedApplication()->requestSceneSessionActivation(
            nullptr, nullptr, nullptr, nullptr);
    };
    // Another start may have begun listening meanwhile.
    if (!SingleInstance::listen(socket, openWindow, &application)
        && SingleInstance::askForNewWindow(socket))
        return 0;
    // A kept journal is read on a worker meanwhile.
    JournalKeeper::install();
    ApplicationIdentity::applyToGuiApplication();
    registerResources();
    FirstPaintReport::installIfAsked();
    return UIApplicationMain(argc, argv, std::nullopt, NSStringFromClass<AppDelegate>());
}
