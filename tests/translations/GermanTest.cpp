/*
 * Runs the application under a German default locale and compares the texts its windows show with
 * the expected German ones. The fixture sets the locale ahead of the base set-up, and each test
 * then opens the window it needs and finds widgets by object name or type. Opening helpers wait
 * until the window is exposed, so that clicks and visibility checks act on a window that is really
 * on screen. Preferences are reached through a static accessor, so the fixture closes a window
 * left open before the base class tears down.
 */
#include "app/AppTestSupport.h"

#include "resources/LocalizedStrings.h"
#include "resources/PreferencesWindow.h"
#include "resources/Settings.h"

#include "foundation/NSLocale.h"
#include "foundation/NSLocalizedString.h"
#include "ui/UINavigationController.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

// The texts the window shows in buttons and labels.
QStringList shownTexts(QWidget* window)
{
    // The search goes through children at every depth and takes visible ones only. A text that
    // exists but is hidden therefore counts as not shown, and a test that wants it has to collect
    // it itself.
    QStringList texts;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisible())
            texts << label->text();
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Ampersands mark keyboard shortcuts in Qt's button texts and would break comparisons with
        // plain words. text() returns a copy, so the button keeps its mark.
        if (button->isVisible())
            texts << button->text().remove(QLatin1Char('&'));
    }
    return texts;
}

class German : public AppWindowTest {
protected:
    void SetUp() override
    {
        // The language a German desktop gives the application, before its resources load.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        AppWindowTest::SetUp();
    }

    void TearDown() override
    {
        // Null when the test opened no preferences or has closed them itself.
        if (PreferencesWindow* window = PreferencesWindow::current())
            window->close();
        AppWindowTest::TearDown();
    }

    // Returns null when no window opens, and then skips the wait, so each caller must check the
    // result before using it.
    std::shared_ptr<UIWindowScene> openShownWindow()
    {
        auto scene = openWindow();
        if (scene) {
            // EXPECT rather than ASSERT, because ASSERT macros return without a value and do not
            // compile in a function that returns one.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(mainWindowOf(*scene)));
        }
        return scene;
    }

    static PreferencesWindow* openPreferences()
    {
        PreferencesWindow* window = PreferencesWindow::present();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }
};

TEST_F(German, TheMenusAndTheirCommandsAreGerman)
{
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    // Each row gives the object name that finds the menu, then the title and commands it must
    // show. The commands are in menu order, without separators.
    const struct {
        const char* menu;
        QString title;
        QStringList commands;
    } menus[] = {
        { "file", "Datei",
            { "Eintrag hinzufügen", "Neues Fenster", "Teilen…", "Fenster schließen", "Beenden" } },
        { "edit", "Bearbeiten",
            { "Widerrufen", "Wiederholen", "Ausschneiden", "Kopieren", "Einsetzen",
                "Alles auswählen", "Eintrag löschen", "Einstellungen…" } },
        { "go", "Gehe zu", { "Vorheriger Eintrag", "Nächster Eintrag" } },
        { "view", "Darstellung",
            { "Seitenleiste ausblenden", "Symbolleiste anpassen…", "Touch Bar ausblenden" } },
    };
    QMenuBar* bar = mainWindowOf(*scene)->menuBar();
    for (const auto& row : menus) {
        SCOPED_TRACE(row.menu);
        // Found by object name, which does not depend on the language: a wrong translation then
        // fails as a title mismatch, not as a missing menu.
        auto* menu = bar->findChild<QMenu*>(QString::fromLatin1(row.menu));
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->title(), row.title);
        // Opened as a click opens it, the menu validates its commands and shows their titles.
        QTest::mouseClick(
            bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QStringList commands;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                commands << action->text();
        }
        // The whole lists are compared, so a missing, additional or moved command fails as well as
        // a wrong word.
        EXPECT_EQ(commands, row.commands);
        // The menu is closed, and waited for, so that the next row starts with no popup open.
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    }
}

TEST_F(German, TheSidebarButtonNamesWhatItDoes)
{
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    auto editor = editorOf(*scene);
    ASSERT_TRUE(editor);
    auto* button = editor->navigationController()->navigationBar()->findChild<QToolButton*>(
        QStringLiteral("leftBarButtonItem"));
    ASSERT_TRUE(button && button->isVisible());
    // Each click shows or hides the sidebar, and the button then offers the other way.
    for (const QString& title : { QString("Seitenleiste ausblenden"),
             QString("Seitenleiste einblenden"), QString("Seitenleiste ausblenden") }) {
        // The sidebar starts out shown, so the first title offers to hide it. The clicks then hide
        // it, show it and hide it again, which checks the title in both directions.
        EXPECT_EQ(button->toolTip(), title);
        EXPECT_EQ(button->accessibleName(), title);
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

TEST_F(German, ABackButtonWithoutATitleSaysBack)
{
    // Neither this root controller nor the one pushed on it is given a title, so the back button
    // has no name to borrow and falls back to the translated word.
    auto navigation
        = std::make_shared<UINavigationController>(std::make_shared<UIViewController>());
    auto window = std::make_shared<UIWindow>();
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->mainWindow()));
    // Pushed without animation, so the back button can be looked up at once, with no wait.
    navigation->pushViewController(std::make_shared<UIViewController>(), false);
    auto* back = navigation->navigationBar()->findChild<QToolButton*>(QStringLiteral("backButton"));
    ASSERT_TRUE(back && back->isVisible());
    EXPECT_EQ(back->text(), "Zurück");
    EXPECT_EQ(back->toolTip(), "Zurück");
}

TEST_F(German, ThePreferencesWindowIsGermanThroughout)
{
    PreferencesWindow* window = openPreferences();
    EXPECT_EQ(window->windowTitle(), "Einstellungen");
    const struct {
        QString english;
        QString german;
    } texts[] = {
        { "Show entries in black on white", "Einträge schwarz auf weiß anzeigen" },
        { "The editor shows the text in black on a white page, whatever the desktop's colours.",
            "Der Editor zeigt den Text schwarz auf einer weißen Seite, wie auch immer die Farben "
            "des Desktops sind." },
        { "Name:", "Name:" },
        { "The name that signs the entries you share.",
            "Der Name, mit dem Sie die Einträge unterzeichnen, die Sie teilen." },
        { "Sign shared entries with my name", "Geteilte Einträge mit meinem Namen unterzeichnen" },
        { "Shared text ends with a line bearing your name, when a name is set.",
            "Geteilter Text endet mit einer Zeile mit Ihrem Namen, sofern ein Name festgelegt "
            "ist." },
    };
    // Taken once for all rows, as nothing in the loop changes the window.
    const QStringList shown = shownTexts(window);
    for (const auto& row : texts) {
        SCOPED_TRACE(row.english.toStdString());
        EXPECT_TRUE(shown.contains(row.german)) << shown.join('\n').toStdString();
        // "Name:" reads the same in both languages. Its English text is rightly shown, so the
        // check for leftover English would fail on it.
        if (row.english != row.german) {
            EXPECT_FALSE(shown.contains(row.english));
        }
    }
    // The warning is written before it is needed, for settings that cannot be saved.
    auto* warning = window->findChild<QWidget*>(QStringLiteral("saveWarning"));
    ASSERT_TRUE(warning);
    // Gathered whether visible or not, unlike shownTexts(), since the warning may be hidden while
    // saving works.
    QStringList warningTexts;
    for (QLabel* label : warning->findChildren<QLabel*>())
        warningTexts << label->text();
    // Only the beginning and the end are compared; what stands between them, after "in", is left
    // open.
    EXPECT_TRUE(std::any_of(warningTexts.begin(), warningTexts.end(), [](const QString& text) {
        return text.startsWith("Die Einstellungen können nicht in ")
            && text.endsWith(" gespeichert werden. Änderungen gelten, bis Kestrelpad beendet "
                             "wird.");
    })) << warningTexts.join('\n').toStdString();
}

TEST_F(German, TheCloseButtonOfPreferencesFollowsTheSystemsTranslations)
{
    // The label of a standard dialog button comes from Qt's own catalogue, not from the
    // application's strings. Without that file the button cannot be German, so the test is skipped
    // instead of failing.
    const QString qtTranslation
        = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_de.qm");
    if (!QFile::exists(qtTranslation))
        GTEST_SKIP() << "Qt's German translations are not installed ("
                     << qtTranslation.toStdString() << "; Debian package qt6-translations-l10n)";
    PreferencesWindow* window = openPreferences();
    QPushButton* close = window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->text().remove(QLatin1Char('&')), "Schließen");
    QTest::mouseClick(close, Qt::LeftButton);
    // Closing has to clear current() as well, which may happen only after further events.
    EXPECT_TRUE(QTest::qWaitFor([] { return !PreferencesWindow::current(); }));
}

TEST_F(German, TheKeysControllersLookUpAreTranslated)
{
    const struct {
        const char* key;
        QString german;
    } keys[] = {
        { "Add Photo", "Foto hinzufügen" },
        { "Camera", "Kamera" },
        { "Photo Library", "Fotomediathek" },
        { "Cancel", "Abbrechen" },
    };
    // The check runs both ways: here each listed key must give its German text, and below each key
    // of the table must be listed. A key added to the table without a row here therefore fails the
    // test.
    for (const auto& row : keys) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(NSLocalizedString(QString::fromUtf8(row.key)), row.german);
    }
    // Every key of the table that no resource shows is among them.
    for (const char* key : localizedStringKeys()) {
        // qstrcmp compares the characters; == on two char pointers would compare their addresses.
        EXPECT_TRUE(std::any_of(std::begin(keys), std::end(keys), [key](const auto& row) {
            return qstrcmp(row.key, key) == 0;
        })) << key;
    }
}

// Under German the hour is of the 24-hour clock, though the title's template names "hh".
TEST_F(German, TheEditorsTitleIsOnTheTwentyFourHourClock)
{
    // Locale and time zone are fixed before the window opens, so the title does not depend on the
    // machine. In UTC the timestamp lies 70500 seconds into its day, which is 19:35.
    NSLocale::setCurrentLocaleIdentifier(QStringLiteral("de_DE"));
    NSLocale::setCurrentTimeZoneIdentifier(QStringLiteral("UTC"));
    Entry entry = entryWithText("Auf dem Markt");
    entry.dateCreated = NSDate::dateWithTimeIntervalSince1970(1797881700); // 21 Dec 2026, 19:35
    // The sole entry, so it is the one the editor opens with.
    DataService::shared().entries = { entry };
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    auto editor = editorOf(*scene);
    ASSERT_TRUE(editor);
    auto* title = editor->navigationController()->navigationBar()->findChild<QLabel*>(
        QStringLiteral("navigationTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QString::fromUtf8("21. Dez. 2026, 19:35"));
    // Both overrides are static state that outlasts the test; nullopt withdraws them for the tests
    // that follow.
    NSLocale::setCurrentLocaleIdentifier(std::nullopt);
    NSLocale::setCurrentTimeZoneIdentifier(std::nullopt);
}

} // namespace
