/*
 * Checks how the mail activity hands a message over: to the xdg-email composer with attachments if
 * there is one, otherwise as a mailto: link that carries the text alone. The fixture records what
 * would be started or opened, and its switches make those steps fail. When nothing takes the
 * message, the tests expect an unsuccessful completion and a message box.
 */
#include "ShareSheetSupport.h"

#include "ui/MailMessage.h"

namespace {

// Holds characters with a meaning of their own in a link (&, %, +), a line break, and letters
// outside ASCII.
const QString sharedText = QStringLiteral("Lunch & a walk\nby the lake: 100% Grüße + ☀");

class MailActivityTest : public ShareSheetTest { };

// The composer gets the text and every image as a file, as separate arguments.
TEST_F(MailActivityTest, StartsTheComposerWithTheBodyAndAnAttachmentPerImage)
{
    const std::vector<UIImagePtr> images { picture({ 40, 30 }, Qt::blue),
        picture({ 30, 40 }, Qt::red) };
    present({ sharedText, images[0], images[1] });
    choose(UIActivityTypes::mail);
    ASSERT_TRUE(completedOnce());
    const QString folder = path(QStringLiteral("private"));
    const QString first = QDir(folder).filePath(QStringLiteral("Image 1.png"));
    const QString second = QDir(folder).filePath(QStringLiteral("Image 2.png"));
    // Comparing whole lists shows that the text, with its spaces and line break, stays one
    // argument, and that each image brings its own --attach.
    EXPECT_EQ(record.started,
        QStringList({ "/usr/bin/xdg-email", "--utf8", "--body", sharedText, "--attach", first,
            "--attach", second }));
    EXPECT_EQ(fileBytes(first), encodedImage(*images[0]).data);
    EXPECT_EQ(fileBytes(second), encodedImage(*images[1]).data);
    EXPECT_TRUE(record.opened.isEmpty());
}

TEST_F(MailActivityTest, TextAloneHasNoAttachments)
{
    present({ sharedText });
    choose(UIActivityTypes::mail);
    EXPECT_EQ(
        record.started, QStringList({ "/usr/bin/xdg-email", "--utf8", "--body", sharedText }));
}

// Without the composer a mailto: link carries the text, every special character encoded.
TEST_F(MailActivityTest, WithoutTheComposerOpensAMailtoLinkWithTheBody)
{
    composerPath.clear();
    present({ sharedText, picture({ 40, 30 }, Qt::blue) });
    choose(UIActivityTypes::mail);
    ASSERT_TRUE(completedOnce());
    EXPECT_TRUE(record.started.isEmpty());
    ASSERT_EQ(record.opened.size(), 1);
    // The line break becomes %0D%0A, & becomes %26, + becomes %2B, and ü becomes its two UTF-8
    // bytes, %C3%BC.
    EXPECT_EQ(record.opened.front().toEncoded(),
        QByteArray("mailto:?body=Lunch%20%26%20a%20walk%0D%0Aby%20the%20lake%3A%20100%25%20Gr%C3%"
                   "BC%C3%9Fe%20%2B%20%E2%98%80"));
    // A mail program reading the link gets the text back.
    const QString body = QUrlQuery(record.opened.front())
                             .queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    EXPECT_EQ(body, QString(sharedText).replace('\n', QStringLiteral("\r\n")));
    // The link has no place for the picture, so no file may be left behind for it.
    EXPECT_EQ(filesIn(temporary.path()), QStringList());
}

struct FailureCase {
    const char* name;
    bool hasComposer;
};

void PrintTo(const FailureCase& row, std::ostream* out)
{
    *out << row.name;
}

class MailFailure : public MailActivityTest, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(MailFailure, SaysSoWhenNoMailProgramTakesTheMessage)
{
    if (!GetParam().hasComposer)
        composerPath.clear();
    // Both routes fail in both rows, so no fallback from one to the other can rescue the message.
    startSucceeds = false;
    openSucceeds = false;
    present({ sharedText });
    choose(UIActivityTypes::mail);
    EXPECT_EQ(completions.front().second, false);
    QMessageBox* box = message();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), window);
    EXPECT_FALSE(box->text().isEmpty());
    closeMessage(box);
}

INSTANTIATE_TEST_SUITE_P(Desktops, MailFailure,
    ::testing::Values(FailureCase { "ComposerFails", true }, FailureCase { "NoHandler", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MailActivityTest, StartsNothingWhenTheImagesCannotBeAttached)
{
    present({ sharedText, picture({ 40, 30 }, Qt::blue) });
    // An empty name stands for a folder that could not be made. The message must then not go out
    // without its picture.
    sheet->services().makePrivateFolder = [] { return QString(); };
    choose(UIActivityTypes::mail);
    EXPECT_EQ(completions.front().second, false);
    EXPECT_TRUE(record.started.isEmpty());
    QMessageBox* box = message();
    ASSERT_NE(box, nullptr);
    closeMessage(box);
}

TEST(MailMessage, LineBreaksOfAnyKindBecomeCarriageReturnLineFeed)
{
    // An existing "\r\n" stays one break and is not turned into "\r\r\n", while the lone "\n"
    // gains its carriage return.
    EXPECT_EQ(MailMessage::mailtoUrl(QStringLiteral("a\r\nb\nc")).toEncoded(),
        QByteArray("mailto:?body=a%0D%0Ab%0D%0Ac"));
}

} // namespace
