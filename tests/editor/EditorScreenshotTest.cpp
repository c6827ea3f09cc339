/*
 * Opens the editor on a sample entry, grabs its window into an image, checks a few properties of
 * that image and saves it as editor.png in the configured folder.
 */
#include "EditorTestSupport.h"
#include "support/Pixels.h"
#include "ui/UIColor.h"

#include <QDir>

namespace {

// Saves the editor as a person sees it: a dated entry with its text and three photos.
TEST_F(EditorTest, Screenshot)
{
    // A fixed locale keeps formatted text the same on every machine; the override is removed at
    // the end.
    NSLocale::setCurrentLocaleIdentifier(QStringLiteral("en_US"));
    const QList<UIImagePtr> photos { makeGradientImage(
                                         QColor(0xF2, 0x8C, 0x38), QColor(0x8E, 0x2D, 0x6E)),
        makeGradientImage(QColor(0x2E, 0x8B, 0xC0), QColor(0x14, 0x3D, 0x59)),
        makeGradientImage(QColor(0x7B, 0xC6, 0x7E), QColor(0x1F, 0x6F, 0x50)) };
    open(makeEntry("A",
             QStringLiteral(
                 "Walked along the river before work. The fog lifted just as the bridge came into "
                 "view, and the light on the water was worth the early start.\n\n"
                 "Ideas for the weekend:\n- finish the bookshelf\n- call Grandma\n- try the new "
                 "bakery "
                 "on the corner"),
             photos),
        { 900, 600 });
    // Cells appear only once the gallery is laid out, and grabbing earlier could miss photos.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return editor->collectionView->visibleCells().size() == 3; }));
    QMainWindow* mainWindow = window->mainWindow();
    const QImage shot = mainWindow->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // The grab is in device pixels: at a ratio of 2, a window of 900 by 600 gives 1800 by 1200.
    EXPECT_EQ(shot.size(), mainWindow->size() * shot.devicePixelRatio());
    EXPECT_TRUE(showsMoreThanOneColour(shot));
    // The text area is clear: below the last line it shows the editor's own background.
    const QWidget* textArea = editor->textView->textEdit()->viewport();
    ASSERT_TRUE(textArea->isVisible());
    // Four pixels in from the bottom right corner, clear of the edge and of the short text.
    const QPoint belowTheText(textArea->width() - 4, textArea->height() - 4);
    EXPECT_EQ(pixelAt(shot, mainWindow, textArea, belowTheText),
        colourName(editor->view()->backgroundColor()->resolvedColor()));
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(KESTRELPAD_SCREENSHOT_DIR)));
    EXPECT_TRUE(shot.save(QStringLiteral(KESTRELPAD_SCREENSHOT_DIR "/editor.png")));
    NSLocale::setCurrentLocaleIdentifier(std::nullopt);
}

} // namespace
