/*
 * Checks which sources the picker reports as available, and how its camera window behaves on a
 * machine that has no camera. The expectations follow the video inputs Qt finds, so the first test
 * holds on either kind of machine while the second skips itself where a camera exists.
 */
#include "PickerTestSupport.h"

#include <QCameraDevice>
#include <QDialog>
#include <QMediaDevices>
#include <QPushButton>

namespace {

TEST(SourceType, PhotoLibraryIsAlwaysAvailableAndTheCameraWhenThereIsAVideoInput)
{
    using Source = UIImagePickerControllerSourceType;
    EXPECT_TRUE(UIImagePickerController::isSourceTypeAvailable(Source::PhotoLibrary));
    EXPECT_TRUE(UIImagePickerController::isSourceTypeAvailable(Source::SavedPhotosAlbum));
    EXPECT_EQ(UIImagePickerController::isSourceTypeAvailable(Source::Camera),
        !QMediaDevices::videoInputs().isEmpty());
}

// Without a camera the window still opens, cannot take a photo, and cancels like the dialog.
TEST_F(PickerTest, TheCameraWindowWithoutACameraCancels)
{
    if (!QMediaDevices::videoInputs().isEmpty())
        GTEST_SKIP() << "this machine has a camera";
    // The source is set before presenting, so that a camera window opens instead of the file
    // dialog.
    picker->setSourceType(UIImagePickerControllerSourceType::Camera);
    presenter->presentViewController(picker, true);
    // The window comes from the camera module, loaded on first use.
    QPointer<QDialog> window = waitForWindow<QDialog>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->objectName(), QStringLiteral("cameraCaptureWindow"));
    EXPECT_EQ(window->parentWidget(), presenter->view()->widget()->window());
    EXPECT_EQ(window->windowModality(), Qt::WindowModal);
    auto* takePhoto = window->findChild<QPushButton*>(QStringLiteral("takePhotoButton"));
    ASSERT_NE(takePhoto, nullptr);
    EXPECT_FALSE(takePhoto->isEnabled());

    // A disabled button ignores the click, so no pick may be recorded and the window must still be
    // there for Escape.
    QTest::mouseClick(takePhoto, Qt::LeftButton);
    EXPECT_TRUE(recorder->picks.empty());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(recorder->cancels, 1);
    EXPECT_FALSE(pickerPresented());
    ASSERT_EVENTUALLY(window.isNull());
}

} // namespace
