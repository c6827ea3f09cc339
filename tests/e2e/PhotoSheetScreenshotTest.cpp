#include "app/AppTestSupport.h"
#include "support/FileDialogDriver.h"
#include "support/Pixels.h"
#include "support/SheetDriver.h"
#include "ui_image/ImageSamples.h"

#include "ui/ImageFilePreview.h"
#include "ui/UIAlertController.h"
#include "ui/UICollectionReusableView.h"
#include "ui/UICollectionView.h"

#include <QAbstractItemView>
#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>

#include <algorithm>

namespace {

// Whether two colours are within a few steps of each other in every channel.
bool near(const QColor& a, const QColor& b)
{
    return std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
               std::abs(a.blue() - b.blue()) })
        <= 24;
}

QColor colourAt(const QImage& image, QPoint point)
{
    return QColor(QString::fromStdString(pixelAt(image, point)));
}

// The Add Photo sheet and the image file dialog over the application's window, written into
// the screenshot folder for a look by eye.
class PhotoSheetScreenshot : public AppWindowTest {
protected:
    void SetUp() override
    {
        m_style = QApplication::style()->name();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        AppWindowTest::SetUp();
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(ImageSamples::writeFile(home.picture(QStringLiteral("halves.jpg")),
            ImageSamples::jpegOf(ImageSamples::halves({ 160, 120 }))));
        Entry entry = entryWithText(QStringLiteral("Walked up to the ridge. Worth the climb."));
        DataService::shared().entries = { entry };
        scene = openWindow();
        ASSERT_TRUE(scene);
        window = mainWindowOf(*scene);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        editor = editorOf(*scene);
        ASSERT_TRUE(editor);
    }

    void TearDown() override
    {
        if (editor)
            editor->dismissViewControllerAnimated(false);
        editor.reset();
        scene.reset();
        AppWindowTest::TearDown();
        QApplication::setStyle(m_style);
    }

    QToolButton* addButton() const
    {
        auto header = editor->collectionView->supplementaryViewForElementKind(
            UICollectionElementKindSectionHeader, { 0, 0 });
        return header ? header->widget()->findChild<QToolButton*>(QStringLiteral("addPhotoButton"))
                      : nullptr;
    }

    std::shared_ptr<UIAlertController> openSheet()
    {
        QToolButton* add = addButton();
        EXPECT_TRUE(add);
        if (!add)
            return nullptr;
        clickAsUser(add);
        auto sheet
            = std::dynamic_pointer_cast<UIAlertController>(editor->presentedViewController());
        EXPECT_TRUE(sheet);
        if (sheet) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet->view()->widget()->window()));
        }
        return sheet;
    }

    // The window's grab with another window's drawn where the screen shows it; the other
    // window's offset in the image.
    QImage over(QWidget* top, QPoint* offset) const
    {
        QImage image = window->grab().toImage();
        *offset = top->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint());
        const QRect united = QRect(QPoint(), image.size() / image.devicePixelRatio())
                                 .united(QRect(*offset, top->size()));
        QImage shot(united.size() * image.devicePixelRatio(), QImage::Format_RGB32);
        shot.setDevicePixelRatio(image.devicePixelRatio());
        shot.fill(QColor(0x50, 0x58, 0x60));
        {
            QPainter painter(&shot);
            painter.drawImage(-united.topLeft(), image);
            painter.drawImage(*offset - united.topLeft(), top->grab().toImage());
        }
        *offset -= united.topLeft();
        return shot;
    }

    static void save(const QImage& image, const char* name)
    {
        const QString folder = QStringLiteral(KESTRELPAD_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + u'/' + QLatin1String(name);
        EXPECT_TRUE(image.save(path)) << path.toStdString();
    }

    PicturesHome home;
    std::shared_ptr<UIWindowScene> scene;
    QMainWindow* window = nullptr;
    std::shared_ptr<EntryTableViewController> editor;

private:
    QString m_style;
};

TEST_F(PhotoSheetScreenshot, OfTheAddPhotoSheetAtTheGallerysAddButton)
{
    auto sheet = openSheet();
    ASSERT_TRUE(sheet);
    QWidget* card = sheet->view()->widget()->window();
    QPoint offset;
    const QImage shot = over(card, &offset);
    EXPECT_TRUE(showsMoreThanOneColour(shot));

    // The card's frame in the mid colour, the window colour inside, over the window.
    const QPalette& palette = sheet->view()->widget()->palette();
    const int middle = card->height() / 2;
    EXPECT_EQ(pixelAt(shot, offset + QPoint(0, middle)), colourName(palette.color(QPalette::Mid)));
    EXPECT_EQ(
        pixelAt(shot, offset + QPoint(3, middle)), colourName(palette.color(QPalette::Window)));
    // The card hangs from the middle of the add button.
    QToolButton* add = addButton();
    const QPoint buttonMiddle = add->mapTo(window, QRectF(add->rect()).center().toPoint());
    const QPoint cardTop = card->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint());
    EXPECT_TRUE(
        cardTop.y() == buttonMiddle.y() || cardTop.y() + card->height() == buttonMiddle.y());
    // Each action's title is drawn on its button.
    for (const char* title : { "Choose Photo", "Cancel" }) {
        QPushButton* button = alertButton(*sheet, QString::fromLatin1(title));
        ASSERT_TRUE(button) << title;
        const QRect area(button->mapTo(card, QPoint()) + offset, button->size());
        const qreal ratio = shot.devicePixelRatio();
        const QImage drawn = shot.copy(QRect(area.topLeft() * ratio, area.size() * ratio));
        EXPECT_TRUE(showsMoreThanOneColour(drawn)) << title;
    }
    save(shot, "add-photo-sheet.png");
}

TEST_F(PhotoSheetScreenshot, OfTheImageFileDialogPreviewingAPhoto)
{
    auto sheet = openSheet();
    ASSERT_TRUE(sheet);
    clickAsUser(alertButton(*sheet, QStringLiteral("Choose Photo")));
    QPointer<QFileDialog> dialog = waitForWindow<QFileDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));

    // Select the photo in the list, as a person would, so the preview shows it.
    // The dialog shows its files in a list or in a table with details, whichever it remembers.
    QAbstractItemView* list = nullptr;
    for (const char* name : { "listView", "treeView" }) {
        auto* view = dialog->findChild<QAbstractItemView*>(QLatin1String(name));
        if (view && view->isVisible())
            list = view;
    }
    ASSERT_NE(list, nullptr);
    ASSERT_EVENTUALLY_EQ(list->model()->rowCount(list->rootIndex()), 1);
    const QModelIndex index = list->model()->index(0, 0, list->rootIndex());
    EXPECT_EQ(index.data().toString(), QStringLiteral("halves.jpg"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    auto* preview = dialog->findChild<ImageFilePreview*>(QStringLiteral("imagePreview"));
    ASSERT_NE(preview, nullptr);
    ASSERT_EVENTUALLY(!preview->pixmap().isNull());

    QPoint offset;
    const QImage shot = over(dialog, &offset);
    EXPECT_TRUE(showsMoreThanOneColour(shot));
    // The preview shows the photo's red half left of its middle and its blue half right of it.
    const QPoint centre = preview->mapTo(dialog, preview->rect().center()) + offset;
    EXPECT_TRUE(near(colourAt(shot, centre - QPoint(40, 0)), Qt::red))
        << pixelAt(shot, centre - QPoint(40, 0));
    EXPECT_TRUE(near(colourAt(shot, centre + QPoint(40, 0)), Qt::blue))
        << pixelAt(shot, centre + QPoint(40, 0));
    // The selected file's row is highlighted, right of its name.
    const QRect name = list->visualRect(index);
    const QPoint rowPoint
        = list->viewport()->mapTo(dialog, QPoint(name.right() - 4, name.center().y())) + offset;
    EXPECT_TRUE(near(colourAt(shot, rowPoint), list->palette().color(QPalette::Highlight)))
        << pixelAt(shot, rowPoint);
    save(shot, "image-file-dialog.png");
    pressEscapeInFileDialog(dialog);
    ASSERT_EVENTUALLY(dialog.isNull());
}

} // namespace
