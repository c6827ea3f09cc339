/*
 * Checks what the editor's share button offers: the typed text, signed if the settings ask for it,
 * followed by the entry's images. A test types into the real text view, clicks the button and
 * reads the items from the activity sheet that the editor then presents. The signing settings live
 * in the standard user defaults, which all tests share, so the fixture clears them on both sides
 * of each test. With no text there is nothing to share, and neither the button nor a direct call
 * presents a sheet.
 */
#include "EditorTestSupport.h"

#include "resources/Settings.h"
#include "ui/UIActivityViewController.h"
#include "ui/UIBarButtonItem.h"
#include "ui/UINavigationBar.h"
#include "ui/UIPopoverPresentationController.h"

#include <QToolButton>

#include <variant>

namespace {

const QString nameKey = QString::fromLatin1(namePreferenceKey);
const QString signatureKey = QString::fromLatin1(signaturePreferenceKey);

// The editor with its share button, and the signing settings absent before and after each test.
class EditorShareTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        clearSigning();
    }

    // An open sheet is dismissed while the editor still exists, before the base class takes things
    // down. The settings are cleared here too, or a later test could find its text signed.
    void TearDown() override
    {
        if (editor)
            editor->dismissViewControllerAnimated(false);
        clearSigning();
        EditorTest::TearDown();
    }

    static void clearSigning()
    {
        const auto defaults = NSUserDefaults::standardUserDefaults();
        defaults->removeObjectForKey(nameKey);
        defaults->removeObjectForKey(signatureKey);
    }

    // Found by object name inside the navigation bar; null when the bar has no such button.
    QToolButton* shareButton() const
    {
        return navigation->navigationBar()->findChild<QToolButton*>(
            QStringLiteral("rightBarButtonItem"));
    }

    // Types into the real text view, then clicks the share button; the sheet it shows, if any.
    std::shared_ptr<UIActivityViewController> typeAndShare(const QString& text)
    {
        // Typing comes first because the button is disabled while the text is empty, and a click
        // would then do nothing.
        typeAtEnd(text);
        QToolButton* button = shareButton();
        EXPECT_TRUE(button && button->isEnabled());
        if (!button)
            return nullptr;
        QTest::mouseClick(button, Qt::LeftButton);
        return std::dynamic_pointer_cast<UIActivityViewController>(
            editor->presentedViewController());
    }

    // An index past the end and an item of another type both give an empty result. The comparison
    // then simply fails, where std::get would throw on the wrong type.
    static std::optional<QString> textItem(const UIActivityItems& items, size_t index)
    {
        if (index >= items.size() || !std::holds_alternative<NSString>(items[index]))
            return std::nullopt;
        return std::get<NSString>(items[index]);
    }

    // As textItem, with null for a missing item or one that is no image.
    static UIImagePtr imageItem(const UIActivityItems& items, size_t index)
    {
        if (index >= items.size() || !std::holds_alternative<UIImagePtr>(items[index]))
            return nullptr;
        return std::get<UIImagePtr>(items[index]);
    }
};

TEST_F(EditorShareTest, ShareButtonFollowsTypingInTheTextView)
{
    open(makeEntry("A"));
    QToolButton* button = shareButton();
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isEnabled());

    typeAtEnd(QStringLiteral("Hi"));
    EXPECT_TRUE(button->isEnabled());
    // The first Backspace leaves "H" and the button stays enabled; the second leaves no text and
    // disables it. The button thus follows each keystroke, not just the first.
    QTest::keyClick(editor->textView->textEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(button->isEnabled());
    QTest::keyClick(editor->textView->textEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(button->isEnabled());
    // A disabled button shows nothing when clicked.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(editor->presentedViewController(), nullptr);

    // Whitespace is text too.
    QTest::keyClicks(editor->textView->textEdit(), QStringLiteral(" "));
    EXPECT_TRUE(button->isEnabled());
}

// The sheet offers the text first and then the entry's images in their order, and points at
// the share button.
TEST_F(EditorShareTest, ClickingTheButtonSharesTheTextThenTheImagesAtTheButton)
{
    const QList<UIImagePtr> images
        = { makeGradientImage(Qt::red, Qt::yellow), makeGradientImage(Qt::blue, Qt::cyan) };
    open(makeEntry("A", QStringLiteral("Lake"), images));
    auto sheet = typeAndShare(QStringLiteral(" day"));
    ASSERT_TRUE(sheet);

    const UIActivityItems& items = sheet->activityItems();
    ASSERT_EQ(items.size(), 3u);
    // The typed " day" hasn't been written back at this point, so the sheet has to take its text
    // from the editor and not from the store.
    EXPECT_EQ(textItem(items, 0), QStringLiteral("Lake day"));
    EXPECT_EQ(imageItem(items, 1), images[0]);
    EXPECT_EQ(imageItem(items, 2), images[1]);

    auto* popover = sheet->popoverPresentationController();
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->barButtonItem(), editor->navigationItem().rightBarButtonItem());
    EXPECT_EQ(popover->sourceView(), nullptr);
    QToolButton* button = shareButton();
    // The popover's anchor is in screen coordinates, so the button's rectangle is mapped to the
    // screen as well.
    const QRect shown(button->mapToGlobal(QPoint()), button->size());
    EXPECT_EQ(popover->anchorRect(window->mainWindow()), shown);
    QWidget* card = sheet->view()->widget()->window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card));
    // The card starts on the row right below the button: with a top of 10 and a height of 30, the
    // button's last row is 39 and the card begins at 40.
    EXPECT_EQ(card->geometry().top(), shown.bottom() + 1);
}

TEST_F(EditorShareTest, AnEntryWithoutImagesSharesTheTextAlone)
{
    open(makeEntry("A"));
    auto sheet = typeAndShare(QStringLiteral("Only words"));
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->activityItems().size(), 1u);
    EXPECT_EQ(textItem(sheet->activityItems(), 0), QStringLiteral("Only words"));
}

TEST_F(EditorShareTest, EmptyTextPresentsNothing)
{
    // An image and complete signing settings are in place, so the missing text alone has to stop
    // the sheet; neither a picture nor a signature counts as text.
    const QList<UIImagePtr> images = { makeGradientImage(Qt::red, Qt::yellow) };
    open(makeEntry("A", std::nullopt, images));
    const auto defaults = NSUserDefaults::standardUserDefaults();
    defaults->setObject(QStringLiteral("Ann"), nameKey);
    defaults->setBool(true, signatureKey);
    // Called directly because the disabled button wouldn't pass a click on.
    editor->share(nullptr);
    EXPECT_EQ(editor->presentedViewController(), nullptr);
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    // The editor's own window is the only one left, so no sheet was opened outside the two
    // controllers either.
    EXPECT_EQ(QApplication::topLevelWidgets().size(), 1);
}

// An empty optional means that the setting isn't stored at all, which is a different case from a
// stored value such as false.
struct SigningCase {
    const char* name;
    std::optional<QString> signer;
    std::optional<bool> signs;
    QString shared;
};

// Lets GoogleTest name the case in its messages instead of dumping the struct's bytes.
void PrintTo(const SigningCase& row, std::ostream* out)
{
    *out << row.name;
}

class SigningTest : public EditorShareTest, public ::testing::WithParamInterface<SigningCase> { };

TEST_P(SigningTest, SignsTheSharedTextAsTheSettingsSay)
{
    const SigningCase& row = GetParam();
    const auto defaults = NSUserDefaults::standardUserDefaults();
    // Settings without a value are left untouched, so they stay absent as SetUp left them.
    if (row.signer)
        defaults->setObject(*row.signer, nameKey);
    if (row.signs)
        defaults->setBool(*row.signs, signatureKey);
    const QList<UIImagePtr> images = { makeGradientImage(Qt::green, Qt::cyan) };
    open(makeEntry("A", std::nullopt, images));

    auto sheet = typeAndShare(QStringLiteral("Hi"));
    ASSERT_TRUE(sheet);
    const UIActivityItems& items = sheet->activityItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(textItem(items, 0), row.shared);
    EXPECT_EQ(imageItem(items, 1), images[0]);
    // Signing changes what is shared, never the entry.
    EXPECT_EQ(editor->textView->text(), QStringLiteral("Hi"));
}

// A signature needs both a stored name and the flag: "Hi" from Ann becomes "Hi", a blank line and
// " -Ann". If the flag is off or missing, or no name is stored, the text goes out as typed.
INSTANTIATE_TEST_SUITE_P(Settings, SigningTest,
    ::testing::Values(
        SigningCase { "nameAndFlagOn", QStringLiteral("Ann"), true, QStringLiteral("Hi\n\n -Ann") },
        SigningCase { "nameAndFlagOff", QStringLiteral("Ann"), false, QStringLiteral("Hi") },
        SigningCase {
            "nameWithoutFlag", QStringLiteral("Ann"), std::nullopt, QStringLiteral("Hi") },
        SigningCase { "noNameFlagOn", std::nullopt, true, QStringLiteral("Hi") },
        SigningCase { "noNameNoFlag", std::nullopt, std::nullopt, QStringLiteral("Hi") },
        SigningCase { "emptyNameFlagOn", QStringLiteral(""), true, QStringLiteral("Hi\n\n -") }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
