/*
 * Builds the window root from two scenes of the same storyboard. Their order matters:
 * RootSplitViewController looks for the list in its first child and for the editor in its last.
 */
#include "Scenes.h"

#include "split/RootSplitViewController.h"

#include "ui/UIStoryboard.h"

UIViewControllerPtr makeRootSplitScene(UIStoryboard& storyboard)
{
    auto split = std::make_shared<RootSplitViewController>();
    split->setViewControllers({
        storyboard.instantiateViewControllerWithIdentifier(QStringLiteral("ListNavigation")),
        storyboard.instantiateViewControllerWithIdentifier(QStringLiteral("EntryNavigation")),
    });
    split->setPreferredDisplayMode(UISplitViewControllerDisplayMode::OneBesideSecondary);
    split->setPreferredPrimaryColumnWidth(280);
    return split;
}
