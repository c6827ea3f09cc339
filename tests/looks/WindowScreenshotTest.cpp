#include "LooksTestSupport.h"
#include "support/Pixels.h"

#include "foundation/NSLocale.h"
#include "ui/UINavigationController.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

struct WindowShot {
    const char* name;
    bool german;
    bool dark;
    // The editor's title for the selected entry, 15 December 2026 at 20:05 UTC.
    const char* title;
    const char* fileMenu;

    friend void PrintTo(const WindowShot& row, std::ostream* out) { *out << row.name; }
};

QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2d));
    palette.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xea));
    palette.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x20));
    palette.setColor(QPalette::Text, QColor(0xe8, 0xe8, 0xea));
    palette.setColor(QPalette::Button, QColor(0x35, 0x35, 0x38));
    palette.setColor(QPalette::ButtonText, QColor(0xe8, 0xe8, 0xea));
    palette.setColor(QPalette::Highlight, QColor(0x2f, 0x6f, 0xb5));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Mid, QColor(0x30, 0x30, 0x33));
    return palette;
}

class WindowScreenshot : public LooksTest, public ::testing::WithParamInterface<WindowShot> {
protected:
    void SetUp() override
    {
        // The language and dates of the desktop, before the resources load.
        if (GetParam().german)
            QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        NSLocale::setCurrentLocaleIdentifier(
            QString::fromLatin1(GetParam().german ? "de_DE" : "en_US"));
        NSLocale::setCurrentTimeZoneIdentifier(QStringLiteral("UTC"));
        LooksTest::SetUp();
    }

    void TearDown() override
    {
        LooksTest::TearDown();
        NSLocale::setCurrentLocaleIdentifier(std::nullopt);
        NSLocale::setCurrentTimeZoneIdentifier(std::nullopt);
    }
};

// What a person sees at the run's scale factor, written to the screenshot folder; the window
// is drawn at the screen's full resolution, in the desktop's language, and every text fits.
TEST_P(WindowScreenshot, ofTheWindowWithASelectedEntry)
{
    const WindowShot& shot = GetParam();
    if (shot.dark)
        QApplication::setPalette(darkPalette());
    auto scene = openWindowWithSelectedRow(1);
    ASSERT_TRUE(scene);
    QMainWindow* window = mainWindowOf(*scene);
    const QImage image = window->grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(
        screenshotPath(QStringLiteral("window-%1-%2").arg(shot.name, scaleName(window)))));

    // Drawn at the scale the run asks for, in as many pixels.
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
        ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
        : 1.0;
    EXPECT_EQ(image.devicePixelRatio(), scale);
    EXPECT_EQ(image.size(), (QSizeF(window->size()) * scale).toSize());
    EXPECT_TRUE(showsMoreThanOneColour(image));

    // The selected row lies on the selection colour, at its leading edge beside the texts.
    auto cell
        = listOf(*scene)->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0));
    ASSERT_TRUE(cell);
    const QWidget* row = cell->widget();
    EXPECT_EQ(pixelAt(image, window, row, QPoint(9, row->height() / 2)),
        colourName(row->palette().color(QPalette::Highlight)));

    auto* title = editorOf(*scene)->navigationController()->navigationBar()->findChild<QLabel*>(
        QStringLiteral("navigationTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QString::fromUtf8(shot.title));
    auto* file = window->menuBar()->findChild<QMenu*>(QStringLiteral("file"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->title(), QString::fromUtf8(shot.fileMenu));

    // No text is cut short: each label and toolbar button has the room its text asks for.
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap()) {
            EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
        }
    }
    for (const QToolButton* button : window->findChildren<QToolButton*>()) {
        if (button->isVisible() && !button->text().isEmpty()) {
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, WindowScreenshot,
    ::testing::Values(
        WindowShot { "english-light", false, false, "Dec 15, 2026, 08:05\u202FPM", "File" },
        WindowShot { "german-light", true, false, "15. Dez. 2026, 20:05", "Datei" },
        WindowShot { "german-dark", true, true, "15. Dez. 2026, 20:05", "Datei" }),
    [](const auto& info) {
        std::string name = info.param.name;
        std::erase(name, '-');
        return name;
    });

} // namespace
