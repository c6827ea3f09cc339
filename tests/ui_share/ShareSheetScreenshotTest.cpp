#include "ShareSheetSupport.h"

#include "app/AppTestSupport.h"
#include "support/Pixels.h"

#include "ui/BarButtonItemWidget.h"
#include "ui/UIPopoverPresentationController.h"

#include <QPainter>
#include <QStyleFactory>

namespace {

class ShareSheetScreenshot : public AppWindowTest { };

// The share sheet at the editor's share button over the application's window, as a person
// sees it, written into the screenshot folder for a look by eye.
TEST_F(ShareSheetScreenshot, AtTheEditorsShareButton)
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    Entry entry = entryWithText(QStringLiteral("Walked up to the ridge. The view was worth it."));
    entry.images = { picture({ 320, 240 }, QColor(70, 130, 200)) };
    DataService::shared().entries = { entry };
    auto scene = openWindow();
    ASSERT_TRUE(scene);
    QMainWindow* window = mainWindowOf(*scene);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto editor = editorOf(*scene);
    ASSERT_TRUE(editor);
    auto item = editor->navigationItem().rightBarButtonItem();
    ASSERT_TRUE(item);
    QWidget* shareButton = barButtonItemWidget(*item, window);
    ASSERT_NE(shareButton, nullptr);

    auto sheet = std::make_shared<UIActivityViewController>(
        UIActivityItems { entry.log.value_or(QString()), entry.images.front() });
    sheet->popoverPresentationController()->setBarButtonItem(item);
    editor->presentViewController(sheet, true);
    QWidget* popover = sheet->view()->widget()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popover));

    // Just below the button, and inside the window's screen.
    const QRect anchor(shareButton->mapToGlobal(QPoint()), shareButton->size());
    EXPECT_EQ(popover->geometry().top(), anchor.bottom() + 1);
    EXPECT_TRUE(window->screen()->availableGeometry().contains(popover->geometry()));

    // The window and the card where the screen shows them, on a plain desktop.
    const QRect windowArea(window->mapToGlobal(QPoint()), window->size());
    const QRect desktop = windowArea.united(popover->geometry());
    QImage shot(desktop.size(), QImage::Format_RGB32);
    shot.fill(QColor(0x50, 0x58, 0x60));
    const QImage card = popover->grab().toImage();
    EXPECT_TRUE(showsMoreThanOneColour(card));
    // The card stands out from the window: its background is the base colour, framed.
    const QWidget* content = sheet->view()->widget();
    EXPECT_EQ(pixelAt(card, QPoint(content->width() / 2, 2)),
        colourName(content->palette().color(QPalette::Base)));
    {
        QPainter painter(&shot);
        painter.drawImage(windowArea.topLeft() - desktop.topLeft(), window->grab().toImage());
        painter.drawImage(popover->geometry().topLeft() - desktop.topLeft(), card);
    }
    const QString folder = QStringLiteral(KESTRELPAD_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/share-sheet.png")));
    editor->dismissViewControllerAnimated(false);
}

} // namespace
