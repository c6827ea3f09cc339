#pragma once

#include "UIImage.h"

#include <QFileDialog>

#include <functional>

// The file dialog for choosing one image, made of Qt's own widgets so that it acts alike on
// every desktop and tests can drive it. It opens in the user's pictures folder (home without
// one), lists the image formats that can be read and previews the selected file beside the
// list. A chosen file that does not decode is named in a message and the dialog stays open.
// The dialog never closes itself: it reports a pick or a cancel, and its owner hides it.
class ImageFileDialog : public QFileDialog {
public:
    explicit ImageFileDialog(QWidget* parent);

    std::function<void(const UIImagePtr&)> onPicked;
    std::function<void()> onCancelled;

    static QString startFolder();
    // The name filter for the formats we decode that Qt can read: "Images (*.png *.jpg …)".
    static QString imageFilter();

protected:
    void accept() override;
    void done(int result) override;

private:
    void pick(const QString& path);
    void showUnreadable(const QString& path);
};
