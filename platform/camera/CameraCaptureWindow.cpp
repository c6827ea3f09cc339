/*
 * Shows a live camera preview with a button that takes a still, and hands the outcome to
 * callbacks. The constructor wires one capture session to the camera, the still capture and the
 * video widget, then connects buttons and errors. A click goes to the capture, whose frame comes
 * back later by signal and reaches onPicked; Cancel runs through reject and done to onCancelled.
 * Showing starts the camera, hiding stops it.
 */
#include "CameraCaptureWindow.h"

#include <QCamera>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QImageCapture>
#include <QLabel>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVideoWidget>

CameraCaptureWindow::CameraCaptureWindow(QWidget* parent)
    : QDialog(parent)
    , m_camera(new QCamera(QMediaDevices::defaultVideoInput(), this))
    , m_capture(new QImageCapture(this))
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("cameraCaptureWindow"));
    setWindowTitle(QCoreApplication::translate("UIImagePickerController", "Take Photo"));
    setWindowModality(Qt::WindowModal);
    auto* video = new QVideoWidget(this);
    video->setMinimumSize(480, 360);
    m_session.setCamera(m_camera);
    m_session.setImageCapture(m_capture);
    m_session.setVideoOutput(video);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    // With ActionRole a click emits neither accepted nor rejected, so taking a photo does not lead
    // to done().
    m_captureButton = buttons->addButton(
        QCoreApplication::translate("UIImagePickerController", "Take Photo"),
        QDialogButtonBox::ActionRole);
    m_captureButton->setObjectName(QStringLiteral("takePhotoButton"));
    m_captureButton->setDefault(true);
    // The signal connected below reports only changes, so the state at the start is read here.
    m_captureButton->setEnabled(m_capture->isReadyForCapture());
    m_status->setObjectName(QStringLiteral("cameraStatus"));
    m_status->setWordWrap(true);
    m_status->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(video, 1);
    layout->addWidget(m_status);
    layout->addWidget(buttons);

    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QObject::connect(m_captureButton, &QPushButton::clicked, m_capture, &QImageCapture::capture);
    QObject::connect(m_capture, &QImageCapture::readyForCaptureChanged, m_captureButton,
        &QPushButton::setEnabled);
    // A frame that arrives after the window was hidden belongs to no pick.
    QObject::connect(m_capture, &QImageCapture::imageCaptured, this,
        [this](int, const QImage& frame) {
            if (isVisible() && !frame.isNull() && onPicked)
                onPicked(frame);
        });
    QObject::connect(m_camera, &QCamera::errorOccurred, this,
        [this](QCamera::Error, const QString& text) { showError(text); });
    QObject::connect(m_capture, &QImageCapture::errorOccurred, this,
        [this](int, QImageCapture::Error, const QString& text) { showError(text); });
}

// QDialog::done is left out on purpose, since it would hide the window. Escape and the close
// button also arrive here through reject, so they report a cancel just as the Cancel button does.
void CameraCaptureWindow::done(int result)
{
    if (result != QDialog::Accepted && onCancelled)
        onCancelled();
}

void CameraCaptureWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_camera->start();
}

void CameraCaptureWindow::hideEvent(QHideEvent* event)
{
    m_camera->stop();
    QDialog::hideEvent(event);
}

void CameraCaptureWindow::showError(const QString& text)
{
    m_status->setText(text);
    m_status->show();
}
