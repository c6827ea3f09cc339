/*
 * Tests the preferences window against the standard settings, from single controls to saving,
 * warnings, pasting and the menu item that opens it. Controls are found by setting key, since the
 * key is also the widget's object name, and each test compares three places: the control, the
 * stored value and, where it matters, the file or an open editor. The window and the settings are
 * shared across the process, so the fixtures close the window and restore what they blocked.
 * Values stored before openPreferences() are what the window shows at first.
 */
#include "app/AppTestSupport.h"
#include "support/ClipboardCases.h"
#include "support/Pixels.h"

#include "app/AppDelegate.h"
#include "resources/PreferencesWindow.h"
#include "resources/Settings.h"

#include "foundation/NSUserDefaults.h"
#include "ui/UIColor.h"
#include "ui/UITableViewCell.h"
#include "ui/UITextView.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QTranslator>

#include <functional>

namespace {

// Each key serves twice: it names the stored value and, as object name, the control that edits it.
const QString colorKey = QString::fromLatin1(entryColorPreferenceKey);
const QString nameKey = QString::fromLatin1(namePreferenceKey);
const QString signatureKey = QString::fromLatin1(signaturePreferenceKey);

std::shared_ptr<NSUserDefaults> defaults()
{
    return NSUserDefaults::standardUserDefaults();
}

// The folder of the standard settings, under the test's configuration folder.
QString settingsFolder()
{
    // The variable is read on every call, so a value set after program start is respected.
    return QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath("kestrelpad");
}

class Preferences : public AppWindowTest {
protected:
    void TearDown() override
    {
        // The window is closed before the base class tears down its part. It may already be gone
        // when the test closed it itself.
        if (PreferencesWindow* window = PreferencesWindow::current())
            window->close();
        AppWindowTest::TearDown();
    }

    // present() hands back the window already open, if there is one. Waiting for exposure means
    // that layout and clicks can be relied on afterwards.
    static PreferencesWindow* openPreferences()
    {
        PreferencesWindow* window = PreferencesWindow::present();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }

    static QCheckBox* flagBox(QWidget* window, const QString& key)
    {
        // Null when no child has this name, and also when the one that has it is not a check box.
        return window->findChild<QCheckBox*>(key);
    }
    static QLineEdit* textEdit(QWidget* window, const QString& key)
    {
        return window->findChild<QLineEdit*>(key);
    }

    // Clicks the box itself: a box stretched across the window only answers on its
    // indicator and its label.
    static void click(QCheckBox* box)
    {
        // The style decides where the indicator sits, so it is asked with an option filled from
        // the box itself. The rectangle is in the box's coordinates, which is what mouseClick
        // expects.
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator
            = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
    }

    // Whether every visible text of the window gets the height its lines need.
    static bool showsEveryTextWhole(QWidget* window)
    {
        // A wrapped label can be given fewer lines than it needs, and heightForWidth() tells how
        // many pixels its text takes at the present width. Hidden and unwrapped labels are passed
        // over, and a window without wrapped labels counts as whole.
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->isVisible() && label->wordWrap()
                && label->height() < label->heightForWidth(label->width()))
                return false;
        }
        return true;
    }

    static void closeWithButton(PreferencesWindow* window)
    {
        // The window must have a QDialogButtonBox, as the search result is used directly. An
        // ASSERT in this helper leaves the helper, not the calling test.
        QPushButton* close
            = window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
        ASSERT_TRUE(close);
        QTest::mouseClick(close, Qt::LeftButton);
        // The click may return before the window is gone, so this waits until there is no current
        // one and a later present() has to make another.
        EXPECT_TRUE(QTest::qWaitFor([] { return !PreferencesWindow::current(); }));
    }

    static int openPreferencesWindows()
    {
        // Any visible top-level dialog counts, whatever it shows, so a warning that opened as a
        // dialog of its own would raise the number to 2.
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += bool(qobject_cast<QDialog*>(widget)) && widget->isVisible();
        return count;
    }

    // The visible texts of the window that name the settings file.
    static QList<QLabel*> labelsNamingTheSettingsFile(QWidget* window)
    {
        // Searching for the path instead of the wording finds the warning in every language.
        const QString file = QDir(settingsFolder()).filePath("settings.ini");
        QList<QLabel*> labels;
        for (QLabel* label : window->findChildren<QLabel*>()) {
            if (label->isVisible() && label->text().contains(file))
                labels.append(label);
        }
        return labels;
    }
};

// Settings whose folder cannot be made, not even by root: a regular file takes its place.
class PreferencesUnsaved : public Preferences {
protected:
    void TearDown() override
    {
        // The base class closes the window first, so it does not react to the cleanup that
        // follows.
        Preferences::TearDown();
        // Hand the next test in this process writable, empty settings again.
        QFile::remove(settingsFolder());
        // The keys are removed after the blocking file, when the settings can be written again.
        // Where the test left a real folder in place, QFile::remove fails and the folder stays.
        for (const SettingDefinition& setting : settingDefinitions())
            defaults()->removeObjectForKey(setting.key);
    }

    static void blockSettingsFolder()
    {
        // The folder must go before a file can take its name, and removeRecursively() also
        // succeeds when there is none. The parent is then made sure of, because opening a file
        // does not create folders. An empty file is enough to block the path.
        ASSERT_TRUE(QDir(settingsFolder()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(qEnvironmentVariable("XDG_CONFIG_HOME")));
        QFile blocker(settingsFolder());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
};

TEST_F(Preferences, ShowsOneControlPerSettingWithItsTitle)
{
    PreferencesWindow* window = openPreferences();
    EXPECT_EQ(window->windowTitle(), "Preferences");
    // Walks the definitions rather than a fixed list, so a new setting is covered without a change
    // here. It must then have a control whose object name is its key.
    for (const SettingDefinition& setting : settingDefinitions()) {
        if (setting.kind == SettingDefinition::Kind::Flag) {
            QCheckBox* box = flagBox(window, setting.key);
            ASSERT_TRUE(box) << setting.key.toStdString();
            EXPECT_EQ(box->text(), setting.title);
            EXPECT_FALSE(box->isChecked());
        } else {
            QLineEdit* edit = textEdit(window, setting.key);
            ASSERT_TRUE(edit) << setting.key.toStdString();
            // With nothing stored, a text field is empty and a flag is off.
            EXPECT_EQ(edit->text(), "");
        }
    }
    // Opening the window writes nothing.
    EXPECT_FALSE(defaults()->stringForKey(colorKey));
    EXPECT_FALSE(defaults()->stringForKey(nameKey));
    EXPECT_FALSE(defaults()->stringForKey(signatureKey));
}

TEST_F(Preferences, ColourFlagSwitchesAnOpenEditorAtOnce)
{
    DataService::shared().entries = { entryWithText("Colours") };
    auto scene = openWindow();
    ASSERT_TRUE(scene);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindowOf(*scene)));
    auto editor = editorOf(*scene);
    ASSERT_TRUE(editor);
    UIView* content = editor->entryCell->contentView();
    // The starting state must be the default one, or the change after the click would prove
    // nothing.
    ASSERT_EQ(content->backgroundColor(), nullptr);

    QCheckBox* box = flagBox(openPreferences(), colorKey);
    ASSERT_TRUE(box);
    click(box);
    EXPECT_TRUE(box->isChecked());
    // From here on nothing waits: the stored value, the cell, the text view and the painted pixels
    // must all have changed by the time the click returns.
    EXPECT_TRUE(defaults()->boolForKey(colorKey));
    EXPECT_EQ(content->backgroundColor(), UIColor::whiteColor());
    EXPECT_EQ(editor->textView->textColor(), UIColor::blackColor());
    EXPECT_EQ(editor->textView->currentTextColor(), QColor(Qt::black));
    // Reads a painted pixel near the corner, which shows that the background is really drawn and
    // not merely set.
    EXPECT_EQ(content->widget()->grab().toImage().pixelColor(2, 2), QColor(Qt::white));

    click(box);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(defaults()->boolForKey(colorKey));
    // Switching off brings back the null background and the label colour, not some fixed pair of
    // colours.
    EXPECT_EQ(content->backgroundColor(), nullptr);
    EXPECT_EQ(editor->textView->textColor(), UIColor::labelColor());
}

TEST_F(Preferences, KeyboardTogglesAFlagToo)
{
    QCheckBox* box = flagBox(openPreferences(), signatureKey);
    // Space toggles the check box that has the focus, so the focus is set first.
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(defaults()->boolForKey(signatureKey));
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(defaults()->boolForKey(signatureKey));
}

TEST_F(Preferences, TypedNameIsStoredAsItIsTyped)
{
    QLineEdit* edit = textEdit(openPreferences(), nameKey);
    ASSERT_TRUE(edit);
    QTest::keyClicks(edit, "Ann");
    // Checked without leaving the field or pressing Return: the value has to follow every key,
    // including the Backspace below.
    EXPECT_EQ(defaults()->stringForKey(nameKey), "Ann");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(defaults()->stringForKey(nameKey), "An");
}

enum class Clearing { Backspaces, SelectAllAndDelete, ClearButton };

const char* nameOf(Clearing clearing)
{
    // There is no default label, so compilers can warn when an enumerator is added without a name.
    // The return after the switch serves values outside the enumeration.
    switch (clearing) {
    case Clearing::Backspaces:
        return "Backspaces";
    case Clearing::SelectAllAndDelete:
        return "SelectAllAndDelete";
    case Clearing::ClearButton:
        return "ClearButton";
    }
    return "";
}

void PrintTo(Clearing clearing, std::ostream* out)
{
    *out << nameOf(clearing);
}

class PreferencesClearing : public Preferences, public ::testing::WithParamInterface<Clearing> { };

TEST_P(PreferencesClearing, ClearedNameIsRemovedNotStoredEmpty)
{
    // Stored before the window opens, so the field starts with a text that can be cleared.
    defaults()->setObject(QStringLiteral("Ann"), nameKey);
    QLineEdit* edit = textEdit(openPreferences(), nameKey);
    ASSERT_EQ(edit->text(), "Ann");
    edit->setFocus();
    // Moves the cursor behind the last letter, so that three Backspaces remove the three letters
    // of "Ann".
    QTest::keyClick(edit, Qt::Key_End);
    switch (GetParam()) {
    case Clearing::Backspaces:
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(edit, Qt::Key_Backspace);
        break;
    case Clearing::SelectAllAndDelete:
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        break;
    case Clearing::ClearButton: {
        // The clear button is a tool button that QLineEdit makes as its own child. It can appear
        // with a delay, so the click waits until it is visible.
        QToolButton* clear = edit->findChild<QToolButton*>();
        ASSERT_TRUE(clear);
        ASSERT_TRUE(QTest::qWaitFor([&] { return clear->isVisible(); }));
        QTest::mouseClick(clear, Qt::LeftButton);
        break;
    }
    }
    EXPECT_EQ(edit->text(), "");
    // A stored empty string would not equal nullopt, so this tells a removed value from an empty
    // one.
    EXPECT_EQ(defaults()->stringForKey(nameKey), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Ways, PreferencesClearing,
    ::testing::Values(Clearing::Backspaces, Clearing::SelectAllAndDelete, Clearing::ClearButton),
    [](const ::testing::TestParamInfo<Clearing>& info) { return nameOf(info.param); });

TEST_F(Preferences, ReopenedWindowShowsTheStoredValues)
{
    defaults()->setBool(true, colorKey);
    defaults()->setObject(QStringLiteral("Ann"), nameKey);
    PreferencesWindow* window = openPreferences();
    EXPECT_TRUE(flagBox(window, colorKey)->isChecked());
    EXPECT_EQ(textEdit(window, nameKey)->text(), "Ann");
    EXPECT_FALSE(flagBox(window, signatureKey)->isChecked());

    click(flagBox(window, signatureKey));
    click(flagBox(window, colorKey));
    // A line edit's cursor stands at the end after its text is set, so the typed letters follow
    // "Ann" and give "Ann Lee".
    QTest::keyClicks(textEdit(window, nameKey), " Lee");
    closeWithButton(window);

    // The old window has gone, so this one is built anew and its controls can have these values
    // from the settings alone.
    window = openPreferences();
    EXPECT_FALSE(flagBox(window, colorKey)->isChecked());
    EXPECT_EQ(textEdit(window, nameKey)->text(), "Ann Lee");
    EXPECT_TRUE(flagBox(window, signatureKey)->isChecked());
}

TEST_F(Preferences, OnlyOneWindowOpensAndAHiddenOneComesBack)
{
    PreferencesWindow* first = openPreferences();
    // A second call must return the very same window, not a second one on top of it.
    EXPECT_EQ(PreferencesWindow::present(), first);
    EXPECT_EQ(openPreferencesWindows(), 1);

    QTest::keyClick(first, Qt::Key_Escape);
    // Escape has to end the current window and not just hide it; the test does not touch the first
    // pointer after this.
    EXPECT_TRUE(QTest::qWaitFor([] { return !PreferencesWindow::current(); }));
    EXPECT_EQ(openPreferencesWindows(), 0);

    PreferencesWindow* second = openPreferences();
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(openPreferencesWindows(), 1);
}

// BeforeOpening changes a setting through the defaults, without any window, so the window has to
// discover on opening that saving fails.
enum class Change { ClickBox, TypeName, BeforeOpening };

// Returns std::string, not a plain pointer, so that the test names below can be joined from it
// with +.
std::string nameOf(Change change)
{
    switch (change) {
    case Change::ClickBox:
        return "ClickBox";
    case Change::TypeName:
        return "TypeName";
    case Change::BeforeOpening:
        return "BeforeOpening";
    }
    return "";
}

void PrintTo(Change change, std::ostream* out)
{
    *out << nameOf(change);
}

class PreferencesSaving : public PreferencesUnsaved,
                          public ::testing::WithParamInterface<std::tuple<Change, bool>> { };

// A change that cannot be saved still applies, and the window says once, at its top, where
// the settings cannot be saved; nothing is said while they can be.
TEST_P(PreferencesSaving, WarnsOnceWhenChangesCannotBeSaved)
{
    const auto [change, writable] = GetParam();
    // Blocked before any change is made, so the first write already fails.
    if (!writable)
        blockSettingsFolder();
    if (change == Change::BeforeOpening)
        defaults()->setBool(true, signatureKey);
    PreferencesWindow* window = openPreferences();
    // In the BeforeOpening case the failed write may come before the window, and the warning may
    // then show at once. The other two cases start without one.
    if (change != Change::BeforeOpening) {
        EXPECT_TRUE(labelsNamingTheSettingsFile(window).isEmpty());
    }

    switch (change) {
    case Change::ClickBox:
        click(flagBox(window, colorKey));
        // The new value must be readable even when it could not be written to disk.
        EXPECT_TRUE(defaults()->boolForKey(colorKey));
        break;
    case Change::TypeName:
        QTest::keyClicks(textEdit(window, nameKey), "Ann");
        EXPECT_EQ(defaults()->stringForKey(nameKey), "Ann");
        break;
    case Change::BeforeOpening:
        EXPECT_TRUE(flagBox(window, signatureKey)->isChecked());
        break;
    }

    const QList<QLabel*> warnings = labelsNamingTheSettingsFile(window);
    // Still one dialog: the warning belongs to the window and does not pop up separately.
    EXPECT_EQ(openPreferencesWindows(), 1);
    if (writable) {
        EXPECT_TRUE(warnings.isEmpty());
        return;
    }
    // Exactly one label names the file, which is the "once" of the test's name.
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0]->text(),
        QStringLiteral("Settings cannot be saved to %1. Changes apply until Kestrelpad quits.")
            .arg(QDir(settingsFolder()).filePath("settings.ini")));
    // The warning makes the window's content taller, and the layout may need a moment to give the
    // label its full height.
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsEveryTextWhole(window); }));
    // Labels and controls may have different parents, so both positions are mapped to the window
    // before they are compared. A smaller y is higher up.
    const int warningTop = warnings[0]->mapTo(window, QPoint()).y();
    for (const SettingDefinition& setting : settingDefinitions())
        EXPECT_LT(
            warningTop, window->findChild<QWidget*>(setting.key)->mapTo(window, QPoint()).y());
}

// Three changes, each with a writable and a blocked folder, make six tests with names such as
// ClickBox_Unwritable.
INSTANTIATE_TEST_SUITE_P(Changes, PreferencesSaving,
    ::testing::Combine(::testing::Values(Change::ClickBox, Change::TypeName, Change::BeforeOpening),
        ::testing::Bool()),
    [](const auto& info) {
        return nameOf(std::get<0>(info.param))
            + (std::get<1>(info.param) ? "_Writable" : "_Unwritable");
    });

// Typing is saved a moment later: when saving stops working while the window is open, the
// warning comes with the write that failed, and goes with the next one that works.
TEST_F(PreferencesUnsaved, WarnsWhenSavingStopsWhileTheWindowIsOpen)
{
    PreferencesWindow* window = openPreferences();
    click(flagBox(window, colorKey));
    // Confirms that saving works at first, so the warning below can be traced to the blocked
    // folder.
    ASSERT_TRUE(defaults()->isPersistent());

    blockSettingsFolder();
    QTest::keyClicks(textEdit(window, nameKey), "Ann");
    EXPECT_EQ(defaults()->stringForKey(nameKey), "Ann");
    // The write follows the typing after a moment, so the failure and its label have to be waited
    // for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return labelsNamingTheSettingsFile(window).size() == 1; }));

    // Takes away the blocking file but does not put the folder back, so the settings have to
    // create it again for the file read below to exist.
    ASSERT_TRUE(QFile::remove(settingsFolder()));
    QTest::keyClicks(textEdit(window, nameKey), " Lee");
    EXPECT_TRUE(labelsNamingTheSettingsFile(window).isEmpty());
    EXPECT_TRUE(defaults()->isPersistent());
    QFile saved(QDir(settingsFolder()).filePath("settings.ini"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray contents = saved.readAll();
    // The whole name is expected, so the part typed while saving failed must reach the disk too.
    EXPECT_TRUE(contents.contains((nameKey + "=Ann Lee").toUtf8())) << contents.toStdString();
}

TEST_F(PreferencesUnsaved, WarningIsTranslated)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/translations/kestrelpad_de.qm")));
    // Installed before the window is made, so that its texts are looked up in German from the
    // start.
    QCoreApplication::installTranslator(&german);
    blockSettingsFolder();
    PreferencesWindow* window = openPreferences();
    click(flagBox(window, colorKey));

    const QList<QLabel*> warnings = labelsNamingTheSettingsFile(window);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0]->text(),
        QStringLiteral("Die Einstellungen können nicht in %1 gespeichert werden. Änderungen "
                       "gelten, bis Kestrelpad beendet wird.")
            .arg(QDir(settingsFolder()).filePath("settings.ini")));
    // The German sentence is longer than the English one and may wrap onto more lines, so its
    // height is checked here too.
    EXPECT_TRUE(QTest::qWaitFor([&] { return showsEveryTextWhole(window); }));
    // If an ASSERT above leaves the test early, the translator's destructor uninstalls it instead.
    QCoreApplication::removeTranslator(&german);
}

class PreferencesPaste
    : public Preferences,
      public ::testing::WithParamInterface<std::tuple<ClipboardContent, PasteGesture>> { };

// A paste into a field inserts the clipboard's text and stores it, and nothing at all when
// the clipboard holds no text.
TEST_P(PreferencesPaste, InsertsTheClipboardTextOrNothingIntoEachField)
{
    const auto& [content, gesture] = GetParam();
    // The selection clipboard is separate from the ordinary one and exists on some platforms, such
    // as X11. Rows that need it are skipped elsewhere.
    if (gesture.mode == QClipboard::Selection && !QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "this platform has no selection clipboard";
    // Each text setting starts as "Hallo", so a paste that wrongly replaces or clears the field is
    // noticed.
    for (const SettingDefinition& setting : settingDefinitions()) {
        if (setting.kind == SettingDefinition::Kind::Text)
            defaults()->setObject(QStringLiteral("Hallo"), setting.key);
    }
    PreferencesWindow* window = openPreferences();
    // Every line edit in the window is taken for a text setting; its object name is used below as
    // the key.
    const QList<QLineEdit*> edits = window->findChildren<QLineEdit*>();
    ASSERT_FALSE(edits.isEmpty());

    for (QLineEdit* edit : edits) {
        SCOPED_TRACE(edit->objectName().toStdString());
        QTest::mouseClick(edit, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }));
        // The click put the cursor wherever it hit, so End moves it behind "Hallo", where the
        // pasted text is expected.
        QTest::keyClick(edit, Qt::Key_End);
        // Filled after the click and the key, and again for every field, so nothing done in a
        // field before can have replaced the content.
        content.fill(gesture.mode);

        gesture.paste(edit, edit);

        // When the expected pasted text is empty, the field and the stored value must both still
        // be "Hallo".
        EXPECT_EQ(edit->text(), QStringLiteral("Hallo") + content.pasted);
        EXPECT_EQ(
            defaults()->stringForKey(edit->objectName()), QStringLiteral("Hallo") + content.pasted);
    }
}

// Every clipboard content is combined with every gesture, and the two names are joined by an
// underscore.
INSTANTIATE_TEST_SUITE_P(Clipboards, PreferencesPaste,
    ::testing::Combine(
        ::testing::ValuesIn(clipboardContents()), ::testing::ValuesIn(pasteGestures())),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// Writes the window as a person sees it into the screenshot folder, for a look by eye.
TEST_F(Preferences, Screenshot)
{
    // A fixed style keeps the picture independent of the desktop's own. The application takes
    // ownership, and the style stays set after this test.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    defaults()->setBool(true, colorKey);
    defaults()->setObject(QStringLiteral("Ann"), nameKey);
    PreferencesWindow* window = openPreferences();

    const QString folder = QStringLiteral(KESTRELPAD_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/preferences.png");
    const QImage image = window->grab().toImage();
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    // The image is measured in device pixels: a window 400 wide at a ratio of 2 gives 800.
    EXPECT_EQ(image.size(), window->size() * image.devicePixelRatio());
    // Catches a blank picture, which would be saved with the right size as well.
    EXPECT_TRUE(showsMoreThanOneColour(image));
    // The name field shows its own field colour past the end of the name.
    QLineEdit* name = textEdit(window, nameKey);
    ASSERT_TRUE(name);
    // Six pixels in from the right edge and halfway down lies inside the frame and beyond the
    // short name.
    EXPECT_EQ(pixelAt(image, window, name, QPoint(name->width() - 6, name->height() / 2)),
        colourName(name->palette().color(QPalette::Base)));
}

class PreferencesMenu : public Preferences {
protected:
    void SetUp() override
    {
        Preferences::SetUp();
        // The delegate is in place before the window opens, so it is there when the scene
        // connects.
        application->setDelegate(std::make_shared<AppDelegate>());
        scene = openWindow();
        ASSERT_TRUE(scene);
        // Waits for the window to be active and not merely exposed, because Qt delivers shortcuts
        // to the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindowOf(*scene)));
    }

    void TearDown() override
    {
        // The fixture lets go of its scene before the base class tears down.
        scene.reset();
        Preferences::TearDown();
    }

    QAction* preferencesItem()
    {
        for (QAction* menu : mainWindowOf(*scene)->menuBar()->actions()) {
            // Titles are compared exactly and in English, so this works while no translator is
            // installed. Actions without a submenu are skipped, and a missing item gives null.
            if (menu->text() != "Edit" || !menu->menu())
                continue;
            for (QAction* item : menu->menu()->actions()) {
                if (item->text() == "Preferences…")
                    return item;
            }
        }
        return nullptr;
    }

    std::shared_ptr<UIWindowScene> scene;
};

TEST_F(PreferencesMenu, EditMenuItemOpensTheWindow)
{
    QAction* item = preferencesItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_Comma));
    // The window's one action for the command stands in its Edit menu.
    QMenu* edit = nullptr;
    // An action knows the widgets that show it; the menu among them is the one to open.
    for (QObject* shown : item->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(shown))
            edit = menu;
    }
    ASSERT_TRUE(edit);
    edit->popup(QPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    // Read while the menu is open, as a user would find the item.
    EXPECT_TRUE(item->isEnabled());
    edit->hide();

    item->trigger();
    ASSERT_TRUE(PreferencesWindow::current());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(PreferencesWindow::current()));
    // Triggered a second time with the window open, the item must bring back that window and not
    // add another.
    item->trigger();
    EXPECT_EQ(openPreferencesWindows(), 1);
}

TEST_F(PreferencesMenu, ShortcutOpensTheWindowWhileTypingInTheEditor)
{
    QPlainTextEdit* text = editorOf(*scene)->textView->textEdit();
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    // The text must hold the focus, otherwise the comma could not have been typed into it and the
    // last check would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return text->hasFocus(); }));
    QTest::keyClick(text, Qt::Key_Comma, Qt::ControlModifier);
    ASSERT_TRUE(PreferencesWindow::current());
    EXPECT_TRUE(PreferencesWindow::current()->isVisible());
    // The key must be used up by the shortcut and not reach the text as a character.
    EXPECT_FALSE(text->toPlainText().contains(','));
}

} // namespace
