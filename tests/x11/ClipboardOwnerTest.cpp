/*
 * Pastes into a text view from an X selection that a separate xclip process holds, once for the
 * clipboard and once for the primary selection. The parameter ties together the Qt mode that is
 * read, the selection name given to xclip and the paste gesture. The offer and quit helpers wait
 * until this process's QClipboard shows the change, so the paste after each acts on a settled
 * state.
 */
#include "support/TextViewWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Selection {
    const char* name;
    QClipboard::Mode mode;
    // Has to name the same X selection as mode, or the wait for the offered text would time out.
    const char* xclipSelection;
};

void PrintTo(const Selection& selection, std::ostream* out)
{
    *out << selection.name;
}

// Another program on the same X display owns the clipboard, then quits; the text view pastes
// what it offered while it ran, and nothing once it is gone.
class ClipboardOwnerTest : public ::testing::TestWithParam<Selection> {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            GTEST_SKIP() << "needs xclip";
        shown.emplace();
        ASSERT_TRUE(shown->isActive());
        textView = shown->textView;
    }

    void TearDown() override
    {
        // googletest runs this after a skip as well, when no process was started and both resets
        // below do nothing.
        if (owner.state() != QProcess::NotRunning) {
            owner.kill();
            owner.waitForFinished();
        }
        textView.reset();
        shown.reset();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    // xclip keeps the selection for as long as it runs in the foreground.
    void offerFromAnotherProgram(const QString& text)
    {
        owner.start(QStringLiteral("xclip"),
            { QStringLiteral("-quiet"), QStringLiteral("-selection"),
                QString::fromLatin1(GetParam().xclipSelection), QStringLiteral("-i") });
        ASSERT_TRUE(owner.waitForStarted());
        owner.write(text.toUtf8());
        // End of input tells xclip that the text is complete; it takes the selection only then.
        owner.closeWriteChannel();
        const QClipboard* clipboard = QGuiApplication::clipboard();
        ASSERT_TRUE(QTest::qWaitFor([&] { return clipboard->text(GetParam().mode) == text; }));
    }

    void quitTheOtherProgram()
    {
        owner.kill();
        ASSERT_TRUE(owner.waitForFinished());
        // The X server drops the selection when its owner's connection closes, but Qt learns of it
        // through events, which the wait below processes.
        const QClipboard* clipboard = QGuiApplication::clipboard();
        ASSERT_TRUE(QTest::qWaitFor([&] { return clipboard->text(GetParam().mode).isEmpty(); }));
    }

    void paste()
    {
        QPlainTextEdit* edit = textView->textEdit();
        if (GetParam().mode == QClipboard::Selection) {
            // A middle click pastes the primary selection where it lands; a point right of the
            // short line puts the text at its end.
            QTest::mouseClick(edit->viewport(), Qt::MiddleButton, {}, QPoint(300, 10));
        } else {
            QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
    }

    std::optional<TextViewWindow> shown;
    std::shared_ptr<UITextView> textView;
    QProcess owner;
};

TEST_P(ClipboardOwnerTest, pastesWhileTheOwnerRunsAndNothingAfterItQuit)
{
    QPlainTextEdit* edit = textView->textEdit();
    textView->setText(QStringLiteral("Notes"));
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(300, 10));
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);

    offerFromAnotherProgram(QStringLiteral(" from elsewhere"));
    paste();
    EXPECT_EQ(textView->text(), QStringLiteral("Notes from elsewhere"));

    quitTheOtherProgram();
    paste();
    // A second insertion would give "Notes from elsewhere from elsewhere".
    EXPECT_EQ(textView->text(), QStringLiteral("Notes from elsewhere"));
}

INSTANTIATE_TEST_SUITE_P(Selections, ClipboardOwnerTest,
    ::testing::Values(Selection { "clipboard", QClipboard::Clipboard, "clipboard" },
        Selection { "primary", QClipboard::Selection, "primary" }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
