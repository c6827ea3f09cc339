/*
 * Runs the sheet's save-to-folder activity against a real temporary directory and reads the files
 * back from disk. The fixture creates a target folder and two pictures; save() presents them with
 * a text and clicks the activity, and the faked folder dialog answers with chosenFolder. A test
 * that wants another target therefore has to change chosenFolder before it calls save(). The
 * parameterised fixture repeats the run with targets that refuse files and compares directory
 * listings from before and after.
 */
#include "ShareSheetSupport.h"

#include <QFileInfo>

#include <unistd.h>

namespace {

// The line break is part of the check: the saved file is compared with the plain UTF-8 bytes, so a
// converted line ending would fail.
const QString sharedText = QStringLiteral("Ein Tag am See.\nDie Enten kamen bis ans Ufer.");

class SaveToFolderTest : public ShareSheetTest {
protected:
    void SetUp() override
    {
        ShareSheetTest::SetUp();
        chosenFolder = path(QStringLiteral("Shared"));
        ASSERT_TRUE(QDir().mkpath(chosenFolder));
        // Different sizes and colours give different PNG bytes, so two swapped images cannot pass
        // the comparison.
        images = { picture({ 64, 48 }, Qt::blue), picture({ 30, 80 }, Qt::darkGreen) };
    }

    void save()
    {
        present({ sharedText, images[0], images[1] });
        choose(UIActivityTypes::saveToFolder);
    }

    QString saved(const char* name) const { return QDir(chosenFolder).filePath(name); }

    std::vector<UIImagePtr> images;
};

TEST_F(SaveToFolderTest, WritesTheTextAndEveryImageByteForByte)
{
    save();
    ASSERT_TRUE(completedOnce());
    EXPECT_EQ(message(), nullptr);
    // The list is sorted by name and compared as a whole, so a stray extra file fails here too.
    EXPECT_EQ(filesIn(chosenFolder), QStringList({ "Entry.txt", "Image 1.png", "Image 2.png" }));
    EXPECT_EQ(fileBytes(saved("Entry.txt")), sharedText.toUtf8());
    EXPECT_EQ(fileBytes(saved("Image 1.png")), encodedImage(*images[0]).data);
    EXPECT_EQ(fileBytes(saved("Image 2.png")), encodedImage(*images[1]).data);
}

// Files already in the folder stay as they are; the new ones take the next free names.
TEST_F(SaveToFolderTest, NeverReplacesAFileThatIsThere)
{
    // For the text, names 1 and 2 are taken by a file and a folder, which leaves "Entry 3.txt".
    // For the pictures a file and a link take 1 and 2, so they land in 3 and 4.
    for (const char* name : { "Entry.txt", "Image 1.png" }) {
        QFile existing(saved(name));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("kept");
    }
    // A folder and a dangling link count as taken too.
    ASSERT_TRUE(QDir(chosenFolder).mkdir(QStringLiteral("Entry 2.txt")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere")), saved("Image 2.png")));
    save();
    ASSERT_TRUE(completedOnce());
    EXPECT_EQ(fileBytes(saved("Entry.txt")), QByteArray("kept"));
    EXPECT_EQ(fileBytes(saved("Image 1.png")), QByteArray("kept"));
    // Writing through the dangling link would have created its target, so the target has to be
    // absent still.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("nowhere"))));
    EXPECT_EQ(fileBytes(saved("Entry 3.txt")), sharedText.toUtf8());
    EXPECT_EQ(fileBytes(saved("Image 3.png")), encodedImage(*images[0]).data);
    EXPECT_EQ(fileBytes(saved("Image 4.png")), encodedImage(*images[1]).data);

    // Saving again adds files beside them.
    completions.clear();
    // The earlier result had to be cleared first: choose() waits until completions is not empty
    // and would otherwise return at once with the old entry.
    present({ sharedText });
    choose(UIActivityTypes::saveToFolder);
    EXPECT_EQ(fileBytes(saved("Entry 4.txt")), sharedText.toUtf8());
}

enum class Unwritable { Missing, AFile, ReadOnly };

struct UnwritableCase {
    const char* name;
    Unwritable kind;
};

void PrintTo(const UnwritableCase& row, std::ostream* out)
{
    *out << row.name;
}

class UnwritableFolder : public SaveToFolderTest,
                         public ::testing::WithParamInterface<UnwritableCase> {
protected:
    void TearDown() override
    {
        // Gives the owner full access again before the temporary directory is removed. The result
        // is ignored, because in the Missing case there is nothing to change.
        QFile::setPermissions(
            chosenFolder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        SaveToFolderTest::TearDown();
    }
};

// The person hears why nothing was saved, and nothing is.
TEST_P(UnwritableFolder, ShowsAMessageAndWritesNothing)
{
    switch (GetParam().kind) {
    case Unwritable::Missing:
        chosenFolder = path(QStringLiteral("Gone"));
        break;
    // The braces end the life of the file object here, which closes the file before the activity
    // meets it.
    case Unwritable::AFile: {
        chosenFolder = path(QStringLiteral("Notes.txt"));
        QFile file(chosenFolder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        break;
    }
    case Unwritable::ReadOnly:
        ASSERT_TRUE(
            QFile::setPermissions(chosenFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Permission bits do not stop a privileged user such as root, so the case is skipped when
        // the folder is writable all the same.
        if (access(QFile::encodeName(chosenFolder).constData(), W_OK) == 0)
            GTEST_SKIP() << "this user may write into a read-only folder";
        break;
    }
    // Taken after the case has been prepared, so that "Notes.txt" and the "Shared" folder count as
    // already there.
    const QStringList before = filesIn(temporary.path());
    save();
    EXPECT_EQ(completions.front().second, false);
    QMessageBox* box = message();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), window);
    EXPECT_TRUE(box->text().contains(QStringLiteral("“Entry.txt”"))) << box->text().toStdString();
    EXPECT_TRUE(box->text().contains(QDir::toNativeSeparators(chosenFolder)));
    closeMessage(box);
    EXPECT_EQ(filesIn(temporary.path()), before);
    // The listing above covers just the top level, so a file written inside the read-only folder
    // needs a look of its own.
    if (GetParam().kind == Unwritable::ReadOnly) {
        EXPECT_EQ(filesIn(chosenFolder), QStringList());
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableFolder,
    ::testing::Values(UnwritableCase { "Missing", Unwritable::Missing },
        UnwritableCase { "AFile", Unwritable::AFile },
        UnwritableCase { "ReadOnly", Unwritable::ReadOnly }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
