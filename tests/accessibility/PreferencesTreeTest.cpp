/*
 * Checks the accessibility tree of the preferences window, mainly around its name field. The
 * fixture presents the window and finds the field before each test; the tests then type into it,
 * since its text decides whether the clear button shows.
 */
#include "AccessibilityTree.h"

#include "app/AppTestSupport.h"

#include "resources/PreferencesWindow.h"
#include "resources/Settings.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

class AccessiblePreferences : public AppWindowTest {
protected:
    void SetUp() override
    {
        AppWindowTest::SetUp();
        window = PreferencesWindow::present();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        nameField = window->findChild<QLineEdit*>(QString::fromLatin1(namePreferenceKey));
        ASSERT_TRUE(nameField);
    }

    void TearDown() override
    {
        // Asks for the current window instead of using the stored pointer, so nothing is closed
        // when none is open.
        if (PreferencesWindow* shown = PreferencesWindow::current())
            shown->close();
        AppWindowTest::TearDown();
    }

    PreferencesWindow* window = nullptr;
    QLineEdit* nameField = nullptr;
};

TEST_F(AccessiblePreferences, NamesEveryControlAndExposesOnlyWhatShows)
{
    for (const QString& typed : { QString(), QStringLiteral("Ada") }) {
        nameField->setFocus();
        nameField->selectAll();
        QTest::keyClicks(nameField, typed);
        // Typing an empty string sends no key, so the selected text is removed with Backspace; in
        // the other pass the typing itself replaces the selection.
        if (typed.isEmpty())
            QTest::keyClick(nameField, Qt::Key_Backspace);
        const auto elements = accessibleElements(QAccessible::queryAccessibleInterface(window));
        EXPECT_EQ(unnamedInteractiveElements(elements), QStringList()) << "typed " << typed.toStdString();
        EXPECT_EQ(invisibleElements(elements), QStringList()) << "typed " << typed.toStdString();
    }
}

TEST_F(AccessiblePreferences, NameFieldIsLabelledByItsLabelAndItsClearButtonNamed)
{
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(nameField);
    EXPECT_EQ(field->text(QAccessible::Name), QStringLiteral("Name:"));
    const auto labels = field->relations(QAccessible::Label);
    // Fatal, because first() may not be called on an empty list.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first().first->text(QAccessible::Name), QStringLiteral("Name:"));
    EXPECT_FALSE(field->text(QAccessible::Description).isEmpty());

    // Text goes in first, so that the button is read in the state in which it can be used.
    QTest::keyClicks(nameField, QStringLiteral("Ada"));
    QStringList clearButtons;
    for (QToolButton* button : nameField->findChildren<QToolButton*>())
        clearButtons << QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
    EXPECT_EQ(clearButtons, QStringList({ QStringLiteral("Clear") }));
}

} // namespace
