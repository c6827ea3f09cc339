#pragma once

#include <QString>

// The folder that holds this process's temporary copies of dragged images
// (/tmp/kestrelpad-drag-XXXXXX), made at first use. A copy outlives its drag, since the program
// that took the drop may read the file after the drag has ended; the folder and everything in it
// go when the application quits, or with the application object at the latest. A use after
// that makes a new folder.
namespace DragCopiesFolder {

// Empty when no folder can be made.
QString path();

} // namespace DragCopiesFolder
