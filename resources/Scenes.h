#pragma once

#include "ui/Forward.h"

// The scenes of storyboard "Main", each built in code.
// "RootSplit": the window root, a RootSplitViewController with the two navigation scenes.
UIViewControllerPtr makeRootSplitScene(UIStoryboard& storyboard);
// "ListNavigation": a navigation controller whose top is the MainTableViewController.
UIViewControllerPtr makeListNavigationScene(UIStoryboard& storyboard);
// "EntryNavigation": a navigation controller whose top is an EntryTableViewController built
// from "EntryDetail"; the destination of "ShowEntrySegue".
UIViewControllerPtr makeEntryNavigationScene(UIStoryboard& storyboard);
// "EntryDetail": the editor scene.
UIViewControllerPtr makeEntryDetailScene(UIStoryboard& storyboard);

// Registers storyboard "Main", the named colours, the settings and the translations.
void registerResources();
