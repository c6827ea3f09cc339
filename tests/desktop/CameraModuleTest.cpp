#include "ui/UIImagePickerController.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

bool multimediaLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    EXPECT_TRUE(maps.open(QIODevice::ReadOnly));
    return maps.readAll().contains("libQt6Multimedia");
}

// The program starts without Qt Multimedia; asking about the camera loads the camera module,
// which brings it.
TEST(CameraModule, LoadsQtMultimediaOnlyOnceTheCameraIsAskedFor)
{
    EXPECT_FALSE(multimediaLoaded());
    (void)UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::Camera);
    EXPECT_TRUE(multimediaLoaded());
}

} // namespace
