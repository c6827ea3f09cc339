/*
 * Drives the photo-library picker through a real Qt file dialog: a test presents the picker, finds
 * the dialog, acts with typed names, clicks or keys, and then reads what the recording delegate
 * counted. Together the tests cover the folder and files on offer, delivery of a chosen image,
 * cancelling, reuse and lifetime of the picker, and files that do not decode. Dialogs whose
 * deletion is awaited are held in a QPointer, because they go some time after the picker is
 * dismissed. The parameterised suites keep their cases in rows or an enum, whose names also become
 * the test names.
 */
#include "PickerTestSupport.h"

#include "ui/ImageFilePreview.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QImageReader>
#include <QListView>
#include <QPushButton>

#include <ostream>
#include <sstream>

namespace {

TEST_F(PickerTest, DialogOpensModalInThePicturesFolderWithTheImageFilter)
{
    QFileDialog* dialog = presentPicker();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->parentWidget(), presenter->view()->widget()->window());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    // Canonical paths resolve symbolic links, so a temporary folder reached through a link still
    // compares equal.
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(pictures()).canonicalPath());

    // Must be fatal: constFirst() below needs a non-empty list.
    ASSERT_EQ(dialog->nameFilters().size(), 1);
    const QString filter = dialog->nameFilters().constFirst();
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    // A format belongs in the filter exactly when this Qt installation can read it, so a missing
    // webp plugin does not fail the test. The space or closing parenthesis ends the pattern:
    // "*.jpg " and "*.jpg)" count, while a longer suffix that merely starts with jpg does not.
    for (const char* format : { "png", "jpg", "jpeg", "gif", "bmp", "webp" })
        EXPECT_EQ(filter.contains(QStringLiteral("*.") + QLatin1String(format) + u' ')
                || filter.contains(QStringLiteral("*.") + QLatin1String(format) + u')'),
            readable.contains(format))
            << format << " in " << filter.toStdString();

    // The list shows the images and not the other files.
    writeImage(QStringLiteral("photo.png"), "PNG");
    writeBytes(QStringLiteral("notes.txt"), "not a picture");
    auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(list, nullptr);
    // The file system model fills in the background, so the names are read afresh on every call
    // instead of once.
    auto listed = [list] {
        QStringList names;
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            names << list->model()->index(row, 0, list->rootIndex()).data().toString();
        return names;
    };
    ASSERT_EVENTUALLY_EQ(listed(), QStringList { QStringLiteral("photo.png") });

    // Clicking the image previews it beside the list.
    auto* preview = dialog->findChild<ImageFilePreview*>(QStringLiteral("imagePreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    // Row 0 exists because the list was just seen to hold one name. visualRect() answers in
    // viewport coordinates, which is why the click goes to the viewport and not to the list
    // itself.
    const QRect item = list->visualRect(list->model()->index(0, 0, list->rootIndex()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
    ASSERT_EVENTUALLY(!preview->pixmap().isNull());
    EXPECT_LE(preview->pixmap().width(), 200);

    pressEscape(dialog);
    ASSERT_EVENTUALLY(!pickerPresented());
}

// One desktop setup and the folder it should lead to. A null `configured` writes no
// user-dirs.dirs, and an empty `expected` also means that no folder is created.
struct FolderCase {
    const char* name;
    // The desktop's pictures folder in its user-dirs.dirs, if it names one.
    const char* configured;
    // The folder under home the dialog opens in; empty for home itself.
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of the struct's raw bytes.
void PrintTo(const FolderCase& row, std::ostream* out)
{
    *out << row.name;
}

class StartFolder : public PickerTest, public ::testing::WithParamInterface<FolderCase> {
protected:
    // The fixture replaces HOME but not XDG_CONFIG_HOME, so the written file would outlive the
    // temporary home and steer later tests. The base teardown still has to run, as it restores
    // HOME.
    void TearDown() override
    {
        if (!m_userDirs.isEmpty())
            QFile::remove(m_userDirs);
        PickerTest::TearDown();
    }

    // Needs XDG_CONFIG_HOME to be set. A failed ASSERT here returns from this helper only, so
    // callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void configurePictures(const QString& folder)
    {
        const QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
        ASSERT_FALSE(config.isEmpty());
        ASSERT_TRUE(QDir().mkpath(config));
        m_userDirs = QDir(config).filePath(QStringLiteral("user-dirs.dirs"));
        QFile file(m_userDirs);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // For "Fotos" the line is XDG_PICTURES_DIR="$HOME/Fotos", with $HOME written literally for
        // the reader to resolve. The QFile closes on return, so the text is on disk before a
        // dialog is presented.
        file.write("XDG_PICTURES_DIR=\"$HOME/" + folder.toUtf8() + "\"\n");
    }

private:
    QString m_userDirs;
};

TEST_P(StartFolder, DialogOpensInThePicturesFolderOrAtHome)
{
    const FolderCase& row = GetParam();
    // SetUp made a Pictures folder. With it gone, the only candidate on disk is the one the row
    // asks for below.
    ASSERT_TRUE(QDir(pictures()).removeRecursively());
    if (row.configured) {
        ASSERT_NO_FATAL_FAILURE(configurePictures(QLatin1String(row.configured)));
    }
    if (*row.expected) {
        ASSERT_TRUE(QDir(home.path()).mkpath(QLatin1String(row.expected)));
    }

    QFileDialog* dialog = presentPicker();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
        QDir(home.filePath(QLatin1String(row.expected))).canonicalPath());
    pressEscape(dialog);
}

// The last two rows both end at home: one has neither a setting nor a folder, the other names
// Fotos in the setting while no such folder exists.
INSTANTIATE_TEST_SUITE_P(Folders, StartFolder,
    ::testing::Values(FolderCase { "defaultPictures", nullptr, "Pictures" },
        FolderCase { "configuredPictures", "Fotos", "Fotos" },
        FolderCase { "noPicturesFolder", nullptr, "" },
        FolderCase { "configuredFolderMissing", "Fotos", "" }),
    [](const auto& info) { return std::string(info.param.name); });

// `format` picks the encoding and `file` the suffix, independently: photo.jpeg is saved as "JPG".
struct ImageCase {
    const char* name;
    const char* file;
    const char* format;
    // Typed as a name in the dialog's folder rather than as a whole path.
    bool byName = false;
};

void PrintTo(const ImageCase& row, std::ostream* out)
{
    *out << row.name;
}

class PickingAnImage : public PickerTest, public ::testing::WithParamInterface<ImageCase> { };

TEST_P(PickingAnImage, DeliversItOnceAndStaysPresentedUntilTheDelegateDismisses)
{
    const ImageCase& row = GetParam();
    const QString path = writeImage(QLatin1String(row.file), row.format);
    // By default the recorder dismisses inside the callback, which would hide whether the picker
    // stays up by itself.
    recorder->dismissOnPick = false;
    QPointer<QFileDialog> dialog = presentPicker();
    ASSERT_NE(dialog, nullptr);

    choose(dialog, row.byName ? QFileInfo(path).fileName() : path);
    ASSERT_EQ(recorder->picks.size(), 1u);
    // The recorder stores null when the info holds no image, so this guards the dereference below.
    // 64 by 48 is the size writeImage() paints.
    ASSERT_NE(recorder->picks.front(), nullptr);
    EXPECT_EQ(recorder->picks.front()->image().size(), QSize(64, 48));
    EXPECT_TRUE(recorder->presentedWhenPicked);
    EXPECT_EQ(recorder->cancels, 0);

    // Until the delegate dismisses it, the picker and its dialog stay.
    QCoreApplication::processEvents();
    EXPECT_TRUE(pickerPresented());
    EXPECT_TRUE(dialog->isVisible());

    picker->dismissViewControllerAnimated(true);
    EXPECT_FALSE(pickerPresented());
    EXPECT_EQ(picker->presentingViewController(), nullptr);
    // The dialog is deleted later, from the event loop. Counting the picks again afterwards shows
    // that closing it delivers nothing more.
    ASSERT_EVENTUALLY(dialog.isNull());
    EXPECT_EQ(recorder->picks.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Formats, PickingAnImage,
    ::testing::Values(ImageCase { "png", "photo.png", "PNG" },
        ImageCase { "jpeg", "photo.jpg", "JPG" },
        ImageCase { "jpegByName", "photo.jpeg", "JPG", true }),
    [](const auto& info) { return std::string(info.param.name); });

enum class CancelWay { escape, cancelButton, closeWindow };

// Also supplies the test names for the suite below, so each word must be unique and made of
// letters, digits or underscores.
void PrintTo(CancelWay way, std::ostream* out)
{
    switch (way) {
    case CancelWay::escape:
        *out << "escape";
        break;
    case CancelWay::cancelButton:
        *out << "cancelButton";
        break;
    case CancelWay::closeWindow:
        *out << "closeWindow";
        break;
    }
}

class Cancelling : public PickerTest, public ::testing::WithParamInterface<CancelWay> { };

// The recorder counts the cancel and then calls the default handler, so a count of 1 together with
// a picker no longer presented shows that both ran, whichever way the dialog was left.
TEST_P(Cancelling, CallsCancelOnceAndTheDefaultCancelDismisses)
{
    QPointer<QFileDialog> dialog = presentPicker();
    ASSERT_NE(dialog, nullptr);
    switch (GetParam()) {
    case CancelWay::escape:
        pressEscape(dialog);
        break;
    case CancelWay::cancelButton: {
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        break;
    }
    case CancelWay::closeWindow:
        EXPECT_TRUE(dialog->close());
        break;
    }
    EXPECT_EQ(recorder->cancels, 1);
    EXPECT_TRUE(recorder->picks.empty());
    EXPECT_FALSE(pickerPresented());
    ASSERT_EVENTUALLY(dialog.isNull());
}

INSTANTIATE_TEST_SUITE_P(Ways, Cancelling,
    ::testing::Values(CancelWay::escape, CancelWay::cancelButton, CancelWay::closeWindow),
    [](const auto& info) {
        std::ostringstream name;
        PrintTo(info.param, &name);
        return name.str();
    });

TEST_F(PickerTest, WithoutADelegateCancelDismisses)
{
    // Nobody is left to answer the cancel, so the picker has to dismiss itself.
    picker->setDelegate({});
    QPointer<QFileDialog> dialog = presentPicker();
    ASSERT_NE(dialog, nullptr);
    pressEscape(dialog);
    EXPECT_FALSE(pickerPresented());
    ASSERT_EVENTUALLY(dialog.isNull());
}

TEST_F(PickerTest, TheSamePickerPresentsTwiceInARow)
{
    const QString first = writeImage(QStringLiteral("first.png"), "PNG");
    const QString second = writeImage(QStringLiteral("second.jpg"), "JPG");

    QPointer<QFileDialog> dialog = presentPicker();
    ASSERT_NE(dialog, nullptr);
    choose(dialog, first);
    ASSERT_EQ(recorder->picks.size(), 1u);
    EXPECT_FALSE(pickerPresented());
    // Waiting until the old dialog is gone means the next lookup can only find the new one.
    ASSERT_EVENTUALLY(dialog.isNull());

    dialog = presentPicker();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(pickerPresented());
    choose(dialog, second);
    ASSERT_EQ(recorder->picks.size(), 2u);
    EXPECT_NE(recorder->picks[0], recorder->picks[1]);
    ASSERT_EVENTUALLY(dialog.isNull());

    // A third round that ends in a cancel: the count of picks stays at 2, so nothing of the
    // earlier choices is delivered again.
    dialog = presentPicker();
    ASSERT_NE(dialog, nullptr);
    pressEscape(dialog);
    EXPECT_EQ(recorder->cancels, 1);
    EXPECT_EQ(recorder->picks.size(), 2u);
    EXPECT_FALSE(pickerPresented());
}

// The presenter's only reference to the picker goes at dismissal, inside the delegate's call.
TEST_F(PickerTest, APickerOnlyThePresenterHoldsSurvivesItsDismissal)
{
    const QString path = writeImage(QStringLiteral("photo.png"), "PNG");
    std::weak_ptr<UIImagePickerController> weak = picker;
    QPointer<QFileDialog> dialog = presentPicker();
    ASSERT_NE(dialog, nullptr);
    // From here the presenter keeps the picker alive. pickerPresented() is no use any more, since
    // it compares with this now empty pointer.
    picker.reset();
    choose(dialog, path);
    EXPECT_EQ(recorder->picks.size(), 1u);
    // Checked without waiting: once the choice has been handled, no owner may remain.
    EXPECT_TRUE(weak.expired());
    ASSERT_EVENTUALLY(dialog.isNull());
}

// A file that must be refused. `bytes` is a plain function pointer, so the lambdas in the rows
// cannot capture anything.
struct BadFileCase {
    const char* name;
    const char* file;
    // Makes the file's bytes from those of a real JPEG.
    QByteArray (*bytes)(const QByteArray& jpeg);
};

void PrintTo(const BadFileCase& row, std::ostream* out)
{
    *out << row.name;
}

class PickingABadFile : public PickerTest, public ::testing::WithParamInterface<BadFileCase> { };

TEST_P(PickingABadFile, NamesTheFileDeliversNothingAndLetsTheUserChooseAgain)
{
    const BadFileCase& row = GetParam();
    // Serves twice: its bytes are the raw material for the bad file, and it is the good choice at
    // the end.
    QFile jpegFile(writeImage(QStringLiteral("good.jpg"), "JPG"));
    ASSERT_TRUE(jpegFile.open(QIODevice::ReadOnly));
    const QString bad = writeBytes(QLatin1String(row.file), row.bytes(jpegFile.readAll()));
    QPointer<QFileDialog> dialog = presentPicker();
    ASSERT_NE(dialog, nullptr);

    choose(dialog, bad);
    QPointer<QMessageBox> message = waitForWindow<QMessageBox>();
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->text().contains(QLatin1String(row.file))) << message->text().toStdString();
    EXPECT_TRUE(recorder->picks.empty());
    EXPECT_EQ(recorder->cancels, 0);
    EXPECT_TRUE(pickerPresented());
    EXPECT_TRUE(dialog->isVisible());

    // Closing the message must leave the same dialog usable, so the second choice is made without
    // presenting again.
    QTest::mouseClick(message->button(QMessageBox::Ok), Qt::LeftButton);
    ASSERT_EVENTUALLY(message.isNull());
    EXPECT_TRUE(dialog->isVisible());
    choose(dialog, jpegFile.fileName());
    ASSERT_EQ(recorder->picks.size(), 1u);
    EXPECT_NE(recorder->picks.front(), nullptr);
    ASSERT_EVENTUALLY(dialog.isNull());
}

// The rows fail at different depths: a suffix that does not match the content, no content at all,
// and half a JPEG, which still begins with a valid header and so passes a check of the format
// alone.
INSTANTIATE_TEST_SUITE_P(Files, PickingABadFile,
    ::testing::Values(
        BadFileCase { "textRenamedPng", "notes.png",
            [](const QByteArray&) { return QByteArray("Dear diary, this is no picture.\n"); } },
        BadFileCase { "emptyJpeg", "empty.jpg", [](const QByteArray&) { return QByteArray(); } },
        BadFileCase { "truncatedJpeg", "cut.jpg",
            [](const QByteArray& jpeg) { return jpeg.left(jpeg.size() / 2); } }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
