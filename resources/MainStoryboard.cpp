#include "Scenes.h"

#include "MenuBar.h"
#include "SceneConfiguration.h"

#include "foundation/NSLocalizedString.h"
#include "ui/UIColor.h"
#include "ui/UIStoryboard.h"

#include <QColor>

void registerResources()
{
    static bool registered = false;
    if (registered)
        return;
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
    registerMenuBar();
    UIColor::registerNamedColor(QStringLiteral("PrimaryTint"), QColor(0x2F, 0x6F, 0xB5), QColor(0x64, 0xA8, 0xF0));
    NSLoadLocalizedStrings(QStringLiteral(":/translations"), QStringLiteral("kestrelpad"));
}
