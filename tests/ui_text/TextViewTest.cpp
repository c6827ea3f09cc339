/*
 * Clicks, types and moves the focus in a real window to check when a text view tells its delegate
 * of changes and of the end of editing. SetUp() places a line edit below the text view, so that
 * clicking it takes the focus away, and attaches a Recorder as delegate. The tests then compare
 * the recorded texts with what was typed. The fixture's shared pointers keep the window and its
 * views alive between SetUp() and TearDown(), which releases them and expects no top-level widget
 * to remain.
 */
#include "support/TextViewWindow.h"
#include "ui/UIColor.h"
#include "ui/UITextView.h"
#include "ui/UIViewController.h"
#include "ui/UIWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Records each delegate call with the text the view had at that moment.
class Recorder : public UITextViewDelegate {
public:
    void textViewDidChange(UITextView* textView) override { changes.push_back(textView->text()); }
    void textViewDidEndEditing(UITextView* textView) override
    {
        endings.push_back(textView->text());
    }

    std::vector<NSString> changes;
    std::vector<NSString> endings;
};

// A window with the text view above a line edit that can take the focus from it.
class TextViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto other = std::make_shared<UIView>(new QLineEdit);
        // A plain pointer to the widget just created, which belongs to the view; it is valid as
        // long as that view is.
        otherField = static_cast<QLineEdit*>(other->widget());
        TextViewWindow shown({ other });
        // The helper ends with SetUp(), so its pointers are copied to keep what it built.
        controller = shown.controller;
        textView = shown.textView;
        window = shown.window;
        textView->setDelegate(recorder);
        ASSERT_TRUE(shown.isActive());
    }

    void TearDown() override
    {
        window.reset();
        textView.reset();
        controller.reset();
        // A window that something still holds would show up here, and could take the focus from
        // the next test.
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    void clickInto(QWidget* widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, 10));
    }
    // Mouse events go to the viewport inside the edit, while keys are sent to the edit itself.
    QWidget* textViewport() const { return textView->textEdit()->viewport(); }

    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    std::shared_ptr<UIViewController> controller;
    std::shared_ptr<UITextView> textView;
    std::shared_ptr<UIWindow> window;
    QLineEdit* otherField = nullptr;
};

TEST_F(TextViewTest, TypingTellsTheDelegateAndSetTextDoesNot)
{
    textView->setText(QStringLiteral("Hello"));
    EXPECT_TRUE(recorder->changes.empty());
    clickInto(textViewport());
    // The click may have put the cursor anywhere in "Hello"; Ctrl+End makes sure that typing
    // appends.
    QTest::keyClick(textView->textEdit(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(textView->textEdit(), QStringLiteral(" you"));
    EXPECT_EQ(textView->text(), QStringLiteral("Hello you"));
    // One call for each of the four typed characters, the space included. Backspace makes it five,
    // and setText() leaves it there.
    EXPECT_EQ(recorder->changes.size(), 4u);
    EXPECT_EQ(recorder->changes.back(), QStringLiteral("Hello you"));
    QTest::keyClick(textView->textEdit(), Qt::Key_Backspace);
    EXPECT_EQ(recorder->changes.back(), QStringLiteral("Hello yo"));
    textView->setText(QStringLiteral("Replaced"));
    EXPECT_EQ(recorder->changes.size(), 5u);
}

TEST_F(TextViewTest, ClickingInMakesItFirstResponderAndClickingAwayEndsEditing)
{
    clickInto(textViewport());
    EXPECT_TRUE(textView->textEdit()->hasFocus());
    EXPECT_TRUE(textView->isEditing());
    EXPECT_EQ(window->firstResponder(), textView.get());
    QTest::keyClicks(textView->textEdit(), QStringLiteral("abc"));
    EXPECT_TRUE(recorder->endings.empty());

    clickInto(otherField);
    ASSERT_TRUE(otherField->hasFocus());
    // Exactly one ending, and the delegate already sees the full text when it comes.
    EXPECT_EQ(recorder->endings, std::vector<NSString> { QStringLiteral("abc") });
    EXPECT_FALSE(textView->isEditing());
    EXPECT_EQ(window->firstResponder(), nullptr);
}

TEST_F(TextViewTest, BecomeAndResignFirstResponderMoveTheKeyboardFocus)
{
    otherField->setFocus();
    // Moving the focus to the line edit may itself have ended an edit, which must not count below.
    recorder->endings.clear();
    ASSERT_TRUE(textView->becomeFirstResponder());
    EXPECT_TRUE(textView->textEdit()->hasFocus());
    EXPECT_TRUE(textView->isFirstResponder());
    // Typing into whatever widget has the focus proves that the keyboard really moved to the text
    // view.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("typed"));
    EXPECT_EQ(textView->text(), QStringLiteral("typed"));

    EXPECT_TRUE(textView->resignFirstResponder());
    EXPECT_FALSE(textView->textEdit()->hasFocus());
    EXPECT_FALSE(textView->isFirstResponder());
    // Resigning a second time must not report a second ending.
    textView->resignFirstResponder();
    EXPECT_EQ(recorder->endings, std::vector<NSString> { QStringLiteral("typed") });
}

TEST_F(TextViewTest, AViewOutsideAWindowCannotBecomeFirstResponder)
{
    UITextView loose;
    // Being able to become first responder is a trait of the view; actually becoming it takes a
    // window.
    EXPECT_TRUE(loose.canBecomeFirstResponder());
    EXPECT_FALSE(loose.becomeFirstResponder());
    EXPECT_FALSE(loose.isEditing());
}

struct FocusLoss {
    const char* name;
    Qt::FocusReason reason;
    bool endsEditing;
};

void PrintTo(const FocusLoss& row, std::ostream* out)
{
    *out << row.name;
}

class TextViewFocusLossTest : public TextViewTest,
                              public ::testing::WithParamInterface<FocusLoss> { };

// A menu that opens or another window that comes forward leaves the text being edited.
TEST_P(TextViewFocusLossTest, EndsEditingOnlyWhenTheFocusMovesOnInTheWindow)
{
    clickInto(textViewport());
    ASSERT_TRUE(textView->isEditing());
    // Sent by hand so that the reason can be chosen, since a popup or another window would be hard
    // to bring about here.
    QFocusEvent focusOut(QEvent::FocusOut, GetParam().reason);
    QApplication::sendEvent(textView->textEdit(), &focusOut);
    EXPECT_EQ(recorder->endings.size(), GetParam().endsEditing ? 1u : 0u);
    EXPECT_EQ(textView->isEditing(), !GetParam().endsEditing);
}

INSTANTIATE_TEST_SUITE_P(Reasons, TextViewFocusLossTest,
    ::testing::Values(FocusLoss { "mouse", Qt::MouseFocusReason, true },
        FocusLoss { "tab", Qt::TabFocusReason, true },
        FocusLoss { "other", Qt::OtherFocusReason, true },
        FocusLoss { "popup", Qt::PopupFocusReason, false },
        FocusLoss { "activeWindow", Qt::ActiveWindowFocusReason, false }),
    [](const ::testing::TestParamInfo<FocusLoss>& info) { return std::string(info.param.name); });

TEST_F(TextViewTest, TextColourFollowsThePaletteUnlessFixed)
{
    // A palette change may reach the view through later events, so the colour is checked again
    // until it matches or the wait times out.
    const auto showsColour = [this](const QColor& colour) {
        return QTest::qWaitFor([&] { return textView->currentTextColor() == colour; });
    };
    QPalette light = QApplication::palette();
    light.setColor(QPalette::WindowText, QColor(20, 20, 20));
    QApplication::setPalette(light);
    EXPECT_TRUE(showsColour(QColor(20, 20, 20)));

    QPalette dark = light;
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    QApplication::setPalette(dark);
    EXPECT_TRUE(showsColour(QColor(230, 230, 230)));

    textView->setTextColor(UIColor::blackColor());
    QApplication::setPalette(light);
    // Lets the palette change arrive first; otherwise the check could pass simply because nothing
    // had happened yet.
    QTest::qWait(0);
    EXPECT_TRUE(showsColour(Qt::black));
    // The label colour follows the palette again, which is the light one by now, hence 20 and not
    // 230.
    textView->setTextColor(UIColor::labelColor());
    EXPECT_TRUE(showsColour(QColor(20, 20, 20)));
}

TEST_F(TextViewTest, AGoneDelegateIsNotCalled)
{
    // This drops the last owner, as the text view does not keep its delegate alive. Typing and
    // then losing the focus run both paths that would call it.
    recorder.reset();
    clickInto(textViewport());
    QTest::keyClicks(textView->textEdit(), QStringLiteral("still works"));
    clickInto(otherField);
    EXPECT_EQ(textView->text(), QStringLiteral("still works"));
}

} // namespace
