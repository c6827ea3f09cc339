/*
 * Supplies two tables for paste tests, what the clipboard holds and how the person pastes, so that
 * a test can combine any content with any gesture. The gesture's mode links them: it goes to the
 * content's fill before the paste runs, since keys read the clipboard and the middle click reads
 * the selection. The text then inserted is compared with the content's expected one.
 */
#pragma once

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QWidget>

#include <functional>
#include <ostream>
#include <vector>

// What the clipboard holds when the person pastes, and the text a paste then inserts.
struct ClipboardContent {
    const char* name;
    std::function<void(QClipboard::Mode)> fill;
    // Empty where the paste has to insert nothing.
    QString pasted;
};

// How the person pastes: keys go to one widget, the middle click to another (a text edit's
// viewport).
struct PasteGesture {
    const char* name;
    QClipboard::Mode mode;
    // Takes both widgets so that all gestures are called alike; each uses just one of them.
    std::function<void(QWidget* keys, QWidget* mouse)> paste;
};

inline void PrintTo(const ClipboardContent& content, std::ostream* out)
{
    *out << content.name;
}

inline void PrintTo(const PasteGesture& gesture, std::ostream* out)
{
    *out << gesture.name;
}

// Nothing to paste in every form a clipboard has it, and some text.
inline const std::vector<ClipboardContent>& clipboardContents()
{
    // Static, so the returned reference stays valid. Building the table leaves the clipboard alone
    // until a fill is called.
    static const std::vector<ClipboardContent> contents {
        { "cleared", [](QClipboard::Mode mode) { QGuiApplication::clipboard()->clear(mode); }, {} },
        { "noFormats",
            [](QClipboard::Mode mode) {
                // The clipboard takes ownership of the new object, so nothing deletes it here.
                QGuiApplication::clipboard()->setMimeData(new QMimeData, mode);
            },
            {} },
        { "imageOnly",
            [](QClipboard::Mode mode) {
                QImage image(4, 4, QImage::Format_RGB32);
                image.fill(Qt::red);
                QGuiApplication::clipboard()->setImage(image, mode);
            },
            {} },
        { "emptyText",
            [](QClipboard::Mode mode) { QGuiApplication::clipboard()->setText(QString(), mode); },
            {} },
        { "text",
            [](QClipboard::Mode mode) {
                QGuiApplication::clipboard()->setText(QStringLiteral(" und Grüße"), mode);
            },
            QStringLiteral(" und Grüße") },
    };
    return contents;
}

inline const std::vector<PasteGesture>& pasteGestures()
{
    static const std::vector<PasteGesture> gestures {
        { "ctrlV", QClipboard::Clipboard,
            [](QWidget* keys, QWidget*) {
                QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
            } },
        { "shiftInsert", QClipboard::Clipboard,
            [](QWidget* keys, QWidget*) {
                QTest::keyClick(keys, Qt::Key_Insert, Qt::ShiftModifier);
            } },
        { "middleClick", QClipboard::Selection,
            [](QWidget*, QWidget* mouse) {
                // Clicks the centre of the widget, so it must have its size by then.
                QTest::mouseClick(mouse, Qt::MiddleButton, {}, mouse->rect().center());
            } },
    };
    return gestures;
}
