/*
 * Checks what the share sheet's copy activity leaves on the system clipboard, read back through Qt
 * and, on X11, through a separate program. Each test presents the items, chooses the activity and
 * then inspects the text and image forms.
 */
#include "ShareSheetSupport.h"

#include <QClipboard>
#include <QMimeData>

namespace {

const QString sharedText = QStringLiteral("Grüße vom See\nZweite Zeile");

class CopyActivityTest : public ShareSheetTest {
protected:
    // The pictures differ in both size and colour, so taking the second for the first cannot go
    // unnoticed. A failed ASSERT here leaves only this helper.
    void copy()
    {
        first = picture({ 60, 40 }, Qt::blue);
        second = picture({ 20, 50 }, Qt::red);
        present({ sharedText, first, second });
        choose(UIActivityTypes::copyToPasteboard);
        ASSERT_TRUE(completedOnce());
    }

    UIImagePtr first;
    UIImagePtr second;
};

// A text editor pastes the text, an image editor the first image, in either of the forms
// they ask for.
TEST_F(CopyActivityTest, PutsTheTextAndTheFirstImageOnTheClipboard)
{
    copy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), sharedText);
    ASSERT_TRUE(data->hasImage());
    // QImage equality also compares the pixel format, so the clipboard's image is converted before
    // it is compared.
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32),
        first->image());
    EXPECT_EQ(data->data(QStringLiteral("image/png")), encodedImage(*first).data);
}

TEST_F(CopyActivityTest, CopiesTextAloneWithoutAnImage)
{
    present({ sharedText });
    choose(UIActivityTypes::copyToPasteboard);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), sharedText);
    EXPECT_FALSE(data->hasImage());
}

// Another program on the same X display reads what was copied.
TEST_F(CopyActivityTest, AnotherProgramPastesTheTextAndTheImage)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server";
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        GTEST_SKIP() << "needs xclip";
    copy();
    // Asks for one clipboard form per call; the result is empty if the program gave no output to
    // use.
    const auto read = [](const char* type) {
        return outputOf(QStringLiteral("xclip"),
            { QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                QStringLiteral("-t"), QString::fromLatin1(type) });
    };
    const auto text = read("text/plain");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(QString::fromUtf8(*text), sharedText);
    const auto png = read("image/png");
    ASSERT_TRUE(png.has_value());
    // The bytes must match the encoder's exactly; decoding them then confirms the pixels.
    EXPECT_EQ(*png, encodedImage(*first).data);
    EXPECT_EQ(QImage::fromData(*png).convertToFormat(QImage::Format_RGB32), first->image());
}

} // namespace
