#include "CommandsTestSupport.h"
#include "support/Pixels.h"

#include "app/AppDelegate.h"
#include "list/EntryTableViewCell.h"
#include "resources/AppActions.h"

#include "foundation/NSDateFormatter.h"

#include "ui/UIStandardActions.h"

#include <QDir>
#include <QStyleFactory>

namespace {

// The part of a grab of the menu that shows the action.
QImage rowOf(const QImage& grab, QMenu* menu, QAction* action)
{
    const qreal ratio = grab.devicePixelRatio();
    const QRect row = menu->actionGeometry(action);
    return grab.copy(QRect(row.topLeft() * ratio, row.size() * ratio));
}

// The open Edit menu of a window whose list has a row selected: Delete names the entry, Undo
// names the deletion it would undo, and each shows its title in full and its key.
TEST_F(CommandWindowTest, ScreenshotOfTheEditMenuNamesTheSelectedEntry)
{
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    // The application delegate answers Preferences.
    application->setDelegate(std::make_shared<AppDelegate>());
    fillStore({ "Rain all morning.", "Walked up to the ridge.", "Market on the square." });
    auto scene = openShownWindow();
    ASSERT_TRUE(scene);
    clickRow(*scene, 2);
    press(*scene, Qt::Key_Backspace, Qt::NoModifier);
    clickRow(*scene, 1);
    const QString deleteTitle = QStringLiteral("Delete %1 %2")
                                    .arg(EntryTableViewCell::dateFormatter().stringFromDate(
                                             DataService::shared().entries[1].dateCreated),
                                        EntryTableViewCell::timeFormatter().stringFromDate(
                                            DataService::shared().entries[1].dateCreated));

    QMenu* menu = openMenu(*scene, "edit");
    ASSERT_TRUE(menu);
    QAction* deleteAction = actionOf(menu, AppAction::deleteEntry);
    QAction* undoAction = actionOf(menu, UIStandardAction::undo);
    ASSERT_TRUE(deleteAction && undoAction);
    EXPECT_EQ(deleteAction->text(), deleteTitle);
    EXPECT_EQ(undoAction->text(), "Undo Delete Entry");
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->width() > 0; }));
    const QImage grab = menu->grab().toImage();

    const QString folder = QStringLiteral(KESTRELPAD_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/edit-menu.png");
    EXPECT_TRUE(grab.save(path)) << path.toStdString();

    // The menu is wide enough for the whole title beside the key column.
    EXPECT_GE(menu->actionGeometry(deleteAction).width(),
        menu->fontMetrics().horizontalAdvance(deleteTitle));
    EXPECT_TRUE(showsMoreThanOneColour(rowOf(grab, menu, deleteAction)));
    // Undo draws its key at the far end of its row.
    const QImage undoRow = rowOf(grab, menu, undoAction);
    EXPECT_TRUE(showsMoreThanOneColour(
        undoRow.copy(undoRow.width() * 2 / 3, 0, undoRow.width() / 3, undoRow.height())));
    closeMenu(menu);
    scene.reset();
    application->setDelegate(nullptr);
}

} // namespace
