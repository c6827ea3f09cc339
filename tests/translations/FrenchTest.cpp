/*
 * Runs the application under a French locale and compares what the user sees with literal French
 * text: menus, the editor's date title, the sidebar button, the preferences window and the strings
 * looked up by key. The fixture sets the Qt and the NSLocale settings before the base class sets
 * up, and clears the NSLocale overrides after it tears down. Because the checks read texts from
 * live widgets, most tests open a real window first, and commands are read only once their menu is
 * open.
 */
#include "app/AppTestSupport.h"

#include "resources/LocalizedStrings.h"
#include "resources/PreferencesWindow.h"

#include "foundation/NSLocale.h"
#include "foundation/NSLocalizedString.h"
#include "ui/UINavigationController.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

namespace {

// Fixes language, region and time zone so that expected texts do not depend on the machine running
// the tests.
class French : public AppWindowTest {
protected:
    void SetUp() override
    {
        // The language and the dates a French desktop gives the application.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        NSLocale::setCurrentLocaleIdentifier(QStringLiteral("fr_FR"));
        NSLocale::setCurrentTimeZoneIdentifier(QStringLiteral("UTC"));
        // The base set-up comes last, so whatever it creates already sees the French settings.
        AppWindowTest::SetUp();
    }

    void TearDown() override
    {
        // A test may leave the preferences window open or never open it, so current() is checked
        // for null before closing.
        if (PreferencesWindow* window = PreferencesWindow::current())
            window->close();
        AppWindowTest::TearDown();
        NSLocale::setCurrentLocaleIdentifier(std::nullopt);
        NSLocale::setCurrentTimeZoneIdentifier(std::nullopt);
    }

    std::shared_ptr<UIWindowScene> openShownWindow()
    {
        auto scene = openWindow();
        // ASSERT macros return void and cannot be used in a function with a result. A null scene
        // is passed back instead, and the callers assert on it.
        if (scene) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(mainWindowOf(*scene)));
        }
        return scene;
    }
};

TEST_F(French, TheMenusAndTheirCommandsAreFrench)
{
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    // Menus are found by object name, which is not translated. The toggling commands read
    // "Masquer" because the sidebar and the strip are visible in a newly opened window.
    const struct {
        const char* menu;
        QString title;
        QStringList commands;
    } menus[] = {
        { "file", "Fichier",
            { "Ajouter une entrée", "Nouvelle fenêtre", "Partager…", "Fermer la fenêtre",
                "Quitter" } },
        { "edit", "Édition",
            { "Annuler", "Rétablir", "Couper", "Copier", "Coller", "Tout sélectionner",
                "Supprimer l’entrée", "Préférences…" } },
        { "go", "Aller", { "Entrée précédente", "Entrée suivante" } },
        { "view", "Présentation",
            { "Masquer la barre latérale", "Personnaliser la barre d’outils…",
                "Masquer la Touch Bar" } },
    };
    QMenuBar* bar = mainWindowOf(*scene)->menuBar();
    for (const auto& row : menus) {
        SCOPED_TRACE(row.menu);
        auto* menu = bar->findChild<QMenu*>(QString::fromLatin1(row.menu));
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->title(), row.title);
        // Opened as a click opens it, the menu validates its commands and shows their titles.
        QTest::mouseClick(
            bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QStringList commands;
        for (QAction* action : menu->actions()) {
            // Separators have no text and would add empty strings to the comparison.
            if (!action->isSeparator())
                commands << action->text();
        }
        EXPECT_EQ(commands, row.commands);
        // An open menu is a popup and would take the next click, so it is closed, and seen to be
        // closed, before the loop goes on to the next one.
        QTest::keyClick(menu, Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
    }
}

// The French day and month, and the hour on the 24-hour clock, as the locale writes them.
TEST_F(French, TheEditorsTitleIsAFrenchDateOnTheTwentyFourHourClock)
{
    Entry entry = entryWithText("Au marché");
    // SetUp's UTC zone keeps the hour at 19:35; one hour further east the title would read 20:35.
    entry.dateCreated = NSDate::dateWithTimeIntervalSince1970(1797881700); // 21 Dec 2026, 19:35
    // The store is filled before the window opens, so the editor starts with this entry.
    DataService::shared().entries = { entry };
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    auto editor = editorOf(*scene);
    ASSERT_TRUE(editor);
    auto* title = editor->navigationController()->navigationBar()->findChild<QLabel*>(
        QStringLiteral("navigationTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), QString::fromUtf8("21 déc. 2026, 19:35"));
}

TEST_F(French, TheSidebarButtonNamesWhatItDoes)
{
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    auto editor = editorOf(*scene);
    ASSERT_TRUE(editor);
    auto* button = editor->navigationController()->navigationBar()->findChild<QToolButton*>(
        QStringLiteral("leftBarButtonItem"));
    ASSERT_TRUE(button && button->isVisible());
    // Each pass checks the tooltip and then clicks. The first click hides the sidebar, so the
    // second pass expects "Afficher", and its click shows it again. The same button has to stay in
    // the bar and change its tooltip at once, since nothing is waited for.
    for (const QString& name :
        { QString("Masquer la barre latérale"), QString("Afficher la barre latérale") }) {
        EXPECT_EQ(button->toolTip(), name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

TEST_F(French, ThePreferencesWindowAndItsCloseButtonAreFrench)
{
    PreferencesWindow* window = PreferencesWindow::present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), "Préférences");
    // The text of a standard Close button comes from Qt's own catalogue, not the application's, so
    // it is checked only where that file is installed.
    const QString qtTranslation
        = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm");
    if (QFile::exists(qtTranslation)) {
        QPushButton* close
            = window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
        ASSERT_TRUE(close);
        // The text may carry a mnemonic marker: "&Fermer" is compared as "Fermer".
        EXPECT_EQ(close->text().remove(QLatin1Char('&')), "Fermer");
    }
}

TEST_F(French, TheKeysControllersLookUpAreTranslated)
{
    const struct {
        const char* key;
        QString french;
    } keys[] = {
        { "Add Photo", "Ajouter une photo" },
        { "Camera", "Appareil photo" },
        { "Photo Library", "Photothèque" },
        { "Cancel", "Annuler" },
    };
    for (const auto& row : keys) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(NSLocalizedString(QString::fromUtf8(row.key)), row.french);
    }
    // The reverse check: a key added to localizedStringKeys() without a row in the table above
    // fails here, so no key goes without an expected translation.
    for (const char* key : localizedStringKeys()) {
        EXPECT_TRUE(std::any_of(std::begin(keys), std::end(keys), [key](const auto& row) {
            // Compares the characters; == on two char pointers would compare addresses.
            return qstrcmp(row.key, key) == 0;
        })) << key;
    }
}

} // namespace
