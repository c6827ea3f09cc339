#pragma once

#include <QDialog>
#include <QImage>
#include <QMediaCaptureSession>

#include <functional>

class QCamera;
class QImageCapture;
class QLabel;
class QPushButton;

// A live preview of the default camera with a button that takes a photo. The camera runs
// while the window shows. Like the file dialog, the window never closes itself: it reports
// a captured frame or a cancel, and its owner hides it. It lives in the camera module, which
// alone links Qt Multimedia.
class CameraCaptureWindow : public QDialog {
public:
    explicit CameraCaptureWindow(QWidget* parent);

    std::function<void(const QImage&)> onPicked;
    std::function<void()> onCancelled;

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showError(const QString& text);

    QMediaCaptureSession m_session;
    QCamera* m_camera;
    QImageCapture* m_capture;
    QLabel* m_status;
    QPushButton* m_captureButton;
};
