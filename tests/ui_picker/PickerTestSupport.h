#pragma once

#include "support/Eventually.h"
#include "support/FileDialogDriver.h"

#include "ui/UIImagePickerController.h"
#include "ui/UIView.h"
#include "ui/UIViewController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

// Records what a picker tells it. Picking dismisses the picker unless told otherwise;
// cancelling counts and then does the default.
class PickRecorder : public UIImagePickerControllerDelegate {
public:
    void didFinishPickingMediaWithInfo(
        UIImagePickerController* picker, const NSDictionary& info) override
    {
        const UIImagePtr* image = info.objectForKey<UIImagePtr>(UIImagePickerControllerOriginalImage);
        picks.push_back(image ? *image : nullptr);
        presentedWhenPicked = picker->presentingViewController() != nullptr;
        if (dismissOnPick)
            picker->dismissViewControllerAnimated(true);
    }
    void imagePickerControllerDidCancel(UIImagePickerController* picker) override
    {
        ++cancels;
        UIImagePickerControllerDelegate::imagePickerControllerDidCancel(picker);
    }

    std::vector<UIImagePtr> picks;
    int cancels = 0;
    bool dismissOnPick = true;
    bool presentedWhenPicked = false;
};

// A presenter in a shown window, a home folder of the test's own with a pictures folder, and
// a photo-library picker whose delegate records.
class PickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        m_savedHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
        ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Pictures")));

        presenter = std::make_shared<UIViewController>();
        QWidget* window = presenter->view()->widget();
        window->setGeometry(100, 100, 500, 400);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

        picker = std::make_shared<UIImagePickerController>();
        picker->setAllowsEditing(false);
        picker->setDelegate(recorder);
    }

    void TearDown() override
    {
        picker.reset();
        presenter.reset();
        qputenv("HOME", m_savedHome);
    }

    QString pictures() const { return home.filePath(QStringLiteral("Pictures")); }

    QString writeImage(const QString& name, const char* format) const
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = QDir(pictures()).filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    QString writeBytes(const QString& name, const QByteArray& bytes) const
    {
        const QString path = QDir(pictures()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Presents the picker and returns the file dialog it shows.
    QFileDialog* presentPicker()
    {
        presenter->presentViewController(picker, true);
        return waitForWindow<QFileDialog>();
    }

    // Types the path into the dialog's file name field and presses Return, as the user does.
    static void choose(QFileDialog* dialog, const QString& path)
    {
        chooseInFileDialog(dialog, path);
    }

    static void pressEscape(QFileDialog* dialog) { pressEscapeInFileDialog(dialog); }

    bool pickerPresented() const { return presenter->presentedViewController() == picker; }

    QTemporaryDir home;
    std::shared_ptr<UIViewController> presenter;
    std::shared_ptr<UIImagePickerController> picker;
    std::shared_ptr<PickRecorder> recorder = std::make_shared<PickRecorder>();

private:
    QByteArray m_savedHome;
};
