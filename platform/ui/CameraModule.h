#pragma once

#include <QImage>

#include <functional>

class QDialog;
class QWidget;

// The camera lives in a module of its own, loaded on first use, so that the program does not
// load Qt Multimedia and the sound and video libraries it needs before it shows a window.
namespace CameraModule {

// What the camera window reports to its owner.
struct Callbacks {
    std::function<void(const QImage&)> picked;
    std::function<void()> cancelled;
};

// The module's entry points, exported under these names.
using AvailableFunction = bool (*)();
using WindowFunction = QDialog* (*)(QWidget* parent, Callbacks callbacks);
inline constexpr const char* availableSymbol = "kestrelpadCameraAvailable";
inline constexpr const char* windowSymbol = "kestrelpadCameraWindow";

// Whether the system has a video input; false when the module cannot be loaded.
bool isCameraAvailable();

// A new camera window, or nullptr when the module cannot be loaded.
QDialog* makeWindow(QWidget* parent, Callbacks callbacks);

} // namespace CameraModule
