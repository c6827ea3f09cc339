#include "support/ClipboardCases.h"
#include "support/TextViewWindow.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <optional>

namespace {

class TextViewPasteTest
    : public ::testing::TestWithParam<std::tuple<ClipboardContent, PasteGesture>> {
protected:
    void SetUp() override
    {
        shown.emplace();
        ASSERT_TRUE(shown->isActive());
    }

    void TearDown() override
    {
        shown.reset();
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    std::optional<TextViewWindow> shown;
};

// A paste inserts the clipboard's text, and nothing at all when there is no text to take:
// Qt's plain-text editing would otherwise read a format of a clipboard that has none.
TEST_P(TextViewPasteTest, InsertsTheClipboardTextOrNothing)
{
    const auto& [content, gesture] = GetParam();
    if (gesture.mode == QClipboard::Selection && !QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "this platform has no selection clipboard";
    UITextView& textView = *shown->textView;
    QPlainTextEdit* edit = textView.textEdit();
    textView.setText(QStringLiteral("Hallo"));
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(200, 10));
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    content.fill(gesture.mode);

    gesture.paste(edit, edit->viewport());

    EXPECT_EQ(textView.text(), QStringLiteral("Hallo") + content.pasted);
}

INSTANTIATE_TEST_SUITE_P(Clipboards, TextViewPasteTest,
    ::testing::Combine(
        ::testing::ValuesIn(clipboardContents()), ::testing::ValuesIn(pasteGestures())),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

} // namespace
