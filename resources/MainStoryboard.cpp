/*
 * Registers the application's resources once: the scene factories, the window scene configuration,
 * a named colour, the translations and the menu bar. The last two need the application object, so
 * without one they are handed to qAddPreRoutine, which runs them when QCoreApplication is
 * constructed.
 */
#include "Scenes.h"

#include "MenuBar.h"
#include "SceneConfiguration.h"

#include "foundation/NSLocalizedString.h"
#include "ui/UIColor.h"
#include "ui/UIStoryboard.h"

#include <QColor>
#include <QCoreApplication>

namespace {

// Menu titles are translated as the menu is described, so the menu waits for the
// translations, and they wait for the application.
void registerLocalizedResources()
{
    NSLoadLocalizedStrings(QStringLiteral(":/translations"), QStringLiteral("kestrelpad"));
    registerMenuBar();
}

} // namespace

void registerResources()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the work begins, so a call made from within the registration also returns at
    // once.
    registered = true;
    UIStoryboard::registerStoryboard(QStringLiteral("Main"),
        { QStringLiteral("RootSplit"),
            {
                { QStringLiteral("RootSplit"), makeRootSplitScene },
                { QStringLiteral("ListNavigation"), makeListNavigationScene },
                { QStringLiteral("EntryNavigation"), makeEntryNavigationScene },
                { QStringLiteral("EntryDetail"), makeEntryDetailScene },
            } });
    registerSceneConfiguration();
    UIColor::registerNamedColor(QStringLiteral("PrimaryTint"), QColor(0x2F, 0x6F, 0xB5), QColor(0x64, 0xA8, 0xF0));
    if (QCoreApplication::instance())
        registerLocalizedResources();
    else
        qAddPreRoutine(registerLocalizedResources);
}
