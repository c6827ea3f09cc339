/*
 * Provides the fixture and helpers with which the share sheet tests drive real widgets while the
 * desktop around them is faked. makeSheet() replaces the sheet's services with lambdas that note
 * each request in record and answer from the fixture's fields; present() also shows the sheet, and
 * choose() clicks an activity and waits for its completion. Answers are read when an activity
 * asks, so a test may set them up to the click. Results gather in completions, which a test has to
 * clear before it chooses a second time.
 */
#pragma once

#include "support/QtPrinters.h"

#include "ui/SharedImageData.h"
#include "ui/UIActivityViewController.h"
#include "ui/UIImage.h"
#include "ui/UIView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A picture with a diagonal split, so that a scaled or shifted copy would not compare equal.
inline UIImagePtr picture(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    // The triangle covers the upper left half in a shade 1.7 times darker; without an outline the
    // picture holds two plain colours.
    painter.setBrush(colour.darker(170));
    painter.drawPolygon(QPolygon({ { 0, 0 }, { size.width(), 0 }, { 0, size.height() } }));
    return std::make_shared<UIImage>(image);
}

inline QByteArray fileBytes(const QString& path)
{
    // A file that is missing or cannot be opened gives the same empty array as an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QStringList filesIn(const QString& folder)
{
    // Folders are listed as well, so a directory left behind by mistake shows up. A folder that
    // does not exist gives an empty list.
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// What a program prints on its standard output, or nothing when it is missing or fails.
inline std::optional<QByteArray> outputOf(const QString& program, const QStringList& arguments)
{
    // When the wait below runs out after 20 seconds, leaving the function destroys this object,
    // which kills a program still running.
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return std::nullopt;
    // Wait with the event loop running: the program may ask this one for the clipboard.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 20000))
        return std::nullopt;
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return process.readAllStandardOutput();
}

// What the activities asked the desktop for.
struct DesktopRecord {
    // Stays 0 when no activity got as far as asking for a folder.
    int folderQuestions = 0;
    QString suggestedPdfName;
    // The program comes first, then its arguments.
    QStringList started;
    QList<QUrl> opened;
    // Whether the sheet had gone when the activity asked its first question.
    std::optional<bool> sheetGoneWhenAsked;
};

// A shown window presenting a share sheet, with the desktop's dialogs and programs replaced by
// answers the test sets.
class ShareSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temporary.isValid());
        presenter = std::make_shared<UIViewController>();
        window = presenter->view()->widget();
        window->setGeometry(200, 150, 640, 480);
        // Popover positions and mouse clicks are worked out in screen coordinates, so the window
        // has to be on screen before a sheet is presented.
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    void TearDown() override
    {
        // The sheet is taken down while both controllers still live; then message boxes left by a
        // failed test are closed, so that they cannot be found by the next one.
        presenter->dismissViewControllerAnimated(false);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget))
                box->close();
        }
        sheet.reset();
        presenter.reset();
        // No event loop runs between tests, so widgets waiting in deleteLater() are deleted here
        // and not during a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString path(const QString& name) const { return temporary.filePath(name); }

    // Makes the sheet for the items with every desktop service answered by the test.
    void makeSheet(UIActivityItems items, std::vector<UIActivityPtr> applicationActivities = {})
    {
        sheet = std::make_shared<UIActivityViewController>(
            std::move(items), std::move(applicationActivities));
        UIActivityServices& services = sheet->services();
        // Notes the state at the first question only; later ones leave it alone. The sheet counts
        // as gone when the presenter has no presented controller and the sheet's widget is hidden.
        const auto asked = [this] {
            if (!record.sheetGoneWhenAsked)
                record.sheetGoneWhenAsked = !presenter->presentedViewController()
                    && !(sheet->view()->widget()->isVisible());
        };
        // An empty chosenFolder, the default, plays the person cancelling the dialog.
        services.chooseFolder = [this, asked](QWidget* parent) {
            asked();
            EXPECT_EQ(parent, window);
            ++record.folderQuestions;
            return chosenFolder;
        };
        services.choosePdfFile = [this, asked](QWidget* parent, const QString& suggested) {
            asked();
            EXPECT_EQ(parent, window);
            record.suggestedPdfName = suggested;
            return chosenPdf;
        };
        // Without a printerFile the dialog counts as cancelled. Otherwise the job is turned into a
        // PDF at that path, so no real printer is involved.
        services.setUpPrinter = [this, asked](QPrinter& printer, QWidget* parent) {
            asked();
            EXPECT_EQ(parent, window);
            if (printerFile.isEmpty())
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(printerFile);
            return true;
        };
        // Just one program can be found, and a test that empties composerPath makes that one look
        // missing too.
        services.findExecutable = [this](const QString& program) {
            return program == QLatin1String("xdg-email") ? composerPath : QString();
        };
        // Nothing is launched: the command is recorded and the test decides whether the start
        // succeeded.
        services.startDetached = [this, asked](const QString& program, const QStringList& args) {
            asked();
            record.started = QStringList { program } + args;
            return startSucceeds;
        };
        services.openUrl = [this, asked](const QUrl& url) {
            asked();
            record.opened << url;
            return openSucceeds;
        };
        // mkpath() also succeeds for a folder that exists, so repeated calls return the same one.
        // A failure is reported as an empty path.
        services.makePrivateFolder = [this] {
            const QString folder = path(QStringLiteral("private"));
            return QDir().mkpath(folder) ? folder : QString();
        };
        // Every call is kept, not just the last, so that completedOnce() can notice an activity
        // that reports twice.
        sheet->completionWithItemsHandler = [this](const UIActivityType& type, bool completed) {
            completions.emplace_back(type, completed);
        };
    }

    void present(UIActivityItems items, std::vector<UIActivityPtr> applicationActivities = {})
    {
        // Tests that must set up the popover before it appears call makeSheet() and present the
        // sheet themselves.
        makeSheet(std::move(items), std::move(applicationActivities));
        presenter->presentViewController(sheet, true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheetWindow()));
    }

    QWidget* sheetWindow() const { return sheet->view()->widget()->window(); }

    // Buttons carry their activity type as object name. The result is null when the sheet does not
    // offer that activity.
    QToolButton* button(const char* activityType) const
    {
        return sheet->view()->widget()->findChild<QToolButton*>(QString::fromLatin1(activityType));
    }

    // Clicks an activity's button as the window system would, and waits for the activity to end.
    void choose(const char* activityType)
    {
        QToolButton* chosen = button(activityType);
        ASSERT_NE(chosen, nullptr) << activityType;
        QWindow* handle = sheetWindow()->windowHandle();
        ASSERT_NE(handle, nullptr);
        // The button's centre goes to screen coordinates and from there to those of the popup's
        // native window, which receives the click in place of the button widget.
        QTest::mouseClick(handle, Qt::LeftButton, {},
            handle->mapFromGlobal(chosen->mapToGlobal(chosen->rect().center())));
        // Looks for any completion, not a new one, and runs the event loop meanwhile so that the
        // activity can proceed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !completions.empty(); }));
        EXPECT_EQ(completions.front().first, QString::fromLatin1(activityType));
        EXPECT_EQ(presenter->presentedViewController(), nullptr);
    }

    bool completedOnce() const { return completions.size() == 1 && completions.front().second; }

    // The failure message shown over the window, if any: an activity shows it before it ends.
    QMessageBox* message() const
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                return box;
        }
        return nullptr;
    }

    void closeMessage(QMessageBox* box)
    {
        // Becomes null once the box is deleted, so the wait below proves that the box goes away
        // after OK and is not merely hidden.
        QPointer<QMessageBox> open = box;
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QTest::qWaitFor([&] { return open.isNull(); }));
    }

    // Declared first and so destroyed last of these members: the directory outlasts the
    // controllers.
    QTemporaryDir temporary;
    std::shared_ptr<UIViewController> presenter;
    // Belongs to the presenter's view and must not be used after the presenter is released.
    QWidget* window = nullptr;
    std::shared_ptr<UIActivityViewController> sheet;
    // The activity's type, empty when the sheet was closed without a choice, and whether it
    // completed.
    std::vector<std::pair<UIActivityType, bool>> completions;
    DesktopRecord record;

    // The desktop's answers.
    QString chosenFolder;
    QString chosenPdf;
    QString printerFile;
    QString composerPath = QStringLiteral("/usr/bin/xdg-email");
    bool startSucceeds = true;
    bool openSucceeds = true;
};
