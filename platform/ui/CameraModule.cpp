/*
 * Reaches the camera through two functions looked up by name in a loadable module at each call; a
 * lookup that gives null turns into false or a null window.
 */
#include "CameraModule.h"

#include "LoadableModules.h"

namespace CameraModule {
namespace {

const QString moduleName = QStringLiteral("kestrelpad-camera");

} // namespace

bool isCameraAvailable()
{
    // The cast is unchecked, so the exported function must have exactly the type
    // AvailableFunction.
    const auto available
        = reinterpret_cast<AvailableFunction>(LoadableModules::resolve(moduleName, availableSymbol));
    return available && available();
}

QDialog* makeWindow(QWidget* parent, Callbacks callbacks)
{
    const auto make
        = reinterpret_cast<WindowFunction>(LoadableModules::resolve(moduleName, windowSymbol));
    return make ? make(parent, std::move(callbacks)) : nullptr;
}

} // namespace CameraModule
