#pragma once

#include <QLabel>

// A preview of an image file, scaled down to fit; empty for a file that does not decode.
class ImageFilePreview : public QLabel {
public:
    explicit ImageFilePreview(QWidget* parent = nullptr);

    void showFile(const QString& path);
};
