#include "CameraCaptureWindow.h"

#include "ui/CameraModule.h"

#include <QCameraDevice>
#include <QMediaDevices>

#include <type_traits>

// The entry points the program resolves once it loads the camera module.
extern "C" Q_DECL_EXPORT bool kestrelpadCameraAvailable()
{
    return !QMediaDevices::videoInputs().isEmpty();
}

extern "C" Q_DECL_EXPORT QDialog* kestrelpadCameraWindow(
    QWidget* parent, CameraModule::Callbacks callbacks)
{
    auto* window = new CameraCaptureWindow(parent);
    window->onPicked = std::move(callbacks.picked);
    window->onCancelled = std::move(callbacks.cancelled);
    return window;
}

// The signatures the program expects.
static_assert(std::is_same_v<decltype(&kestrelpadCameraAvailable), CameraModule::AvailableFunction>);
static_assert(std::is_same_v<decltype(&kestrelpadCameraWindow), CameraModule::WindowFunction>);
