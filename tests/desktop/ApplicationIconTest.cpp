/*
 * Holds the application's icon and its desktop metadata to one application id. The first test asks
 * a live widget for its icon, the second reads the PNG files from the build's icon folder, and
 * both run the same size list through the same pixel check. The third compares the text of the
 * desktop entry and the metainfo with the id. Folders and version come from compile-time macros.
 */
#include "app/ApplicationIdentity.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>

namespace {

const std::array iconSizes { 16, 24, 32, 48, 64, 128, 256 };

// A file that does not open records a failure but does not stop the test: the result is then an
// empty string, so the caller's own checks on the text fail as well.
QString dataFile(const QString& name)
{
    QFile file(QStringLiteral(KESTRELPAD_DATA_DIR "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Whether the image has both transparent corners and an opaque middle, as the drawing has.
bool looksDrawn(const QImage& image)
{
    // Two pixels stand for the whole drawing: at size 16 they are (0, 0) and (8, 8).
    const int middle = image.width() / 2;
    return qAlpha(image.pixel(0, 0)) == 0 && qAlpha(image.pixel(middle, middle)) == 255;
}

TEST(ApplicationIcon, WindowsShowTheIconAtEverySize)
{
    ApplicationIdentity::applyToGuiApplication();
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral(KESTRELPAD_APP_ID));
    QWidget window;
    // The widget sets no icon itself, so Qt falls back to the application's, which the identity
    // call above must have set first.
    const QIcon icon = window.windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : iconSizes) {
        const QImage image = icon.pixmap(size, size).toImage();
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_TRUE(looksDrawn(image)) << size;
    }
    // What a window sends the window manager: the sizes taskbars show, not the largest drawing.
    const QList<QSize> offered = icon.availableSizes();
    EXPECT_TRUE(offered.contains(QSize(16, 16)));
    EXPECT_TRUE(offered.contains(QSize(128, 128)));
    EXPECT_FALSE(offered.contains(QSize(256, 256)));
}

TEST(ApplicationIcon, BuildDrawsAPngAtEverySize)
{
    for (const int size : iconSizes) {
        // One arg call fills both %1 places: 48 gives "/48x48/apps/".
        const QString path = QStringLiteral(KESTRELPAD_ICON_DIR "/%1x%1/apps/" KESTRELPAD_APP_ID ".png")
                                 .arg(size);
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_TRUE(image.hasAlphaChannel());
        EXPECT_TRUE(looksDrawn(image)) << size;
    }
}

// The desktop finds the icon and the metainfo finds the desktop entry by the application id.
TEST(ApplicationIcon, DesktopFilesNameTheApplicationId)
{
    const QString id = ApplicationIdentity::applicationId();
    const QString entry = dataFile(id + QStringLiteral(".desktop"));
    // The line breaks on both sides pin the whole line, so a longer icon name or a key that merely
    // ends in "Icon=" does not match.
    EXPECT_TRUE(entry.contains(QStringLiteral("\nIcon=") + id + QLatin1Char('\n')));
    EXPECT_TRUE(entry.contains(QStringLiteral("\nExec=kestrelpad\n")));
    const QString metainfo = dataFile(id + QStringLiteral(".metainfo.xml"));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<id>") + id + QStringLiteral("</id>")));
    EXPECT_TRUE(metainfo.contains(QStringLiteral(">") + id + QStringLiteral(".desktop</launchable>")));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<release version=\"" KESTRELPAD_VERSION "\"")));
    EXPECT_FALSE(dataFile(QStringLiteral("icons/") + id + QStringLiteral(".svg")).isEmpty());
}

} // namespace
