#pragma once

#include <QFunctionPointer>
#include <QString>

// The program's own modules, which hold what is needed only on request (the camera, printing) so that
// the program starts without the libraries they link. A module is looked for in the folder
// it installs to, relative to the program, then beside the program, as in the build folder.
namespace LoadableModules {

// Another folder to look in first, as tests do for the build folder.
void addSearchFolder(const QString& folder);
// Stops looking in a folder added before.
void removeSearchFolder(const QString& folder);

// Whether the module's file is there to be loaded; it is not loaded.
bool isPresent(const QString& module);

// The named entry point of the module (a file name without its suffix), loading the module on
// first use; nullptr, with a warning, when the module or the entry point is missing.
QFunctionPointer resolve(const QString& module, const char* symbol);

} // namespace LoadableModules
