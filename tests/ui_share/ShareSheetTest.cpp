/*
 * Checks the share sheet itself: which activities it offers and in what order, where its popover
 * appears, and how a click, a key or a cancelled dialog ends it. Tests present a sheet through the
 * shared fixture, act on its buttons or native window, and then compare completions and the
 * recorded desktop requests. PinActivity stands in for an activity supplied by the application and
 * remembers what it was run with. Saving to a folder serves as the sample activity because it asks
 * a question and leaves a file to look for.
 */
#include "ShareSheetSupport.h"

#include "ui/SystemSymbols.h"
#include "ui/UIPopoverPresentationController.h"

#include <algorithm>

#include <QScreen>

namespace {

struct ItemsCase {
    const char* name;
    UIActivityItems items;
};

void PrintTo(const ItemsCase& row, std::ostream* out)
{
    *out << row.name;
}

class SheetButtons : public ShareSheetTest, public ::testing::WithParamInterface<ItemsCase> { };

// Whatever is shared, the sheet offers what the desktop can do with it, in one order, each with
// a picture and a title.
TEST_P(SheetButtons, OfferTheDesktopsActivitiesInOrder)
{
    present(GetParam().items);
    QStringList titles;
    // Children come in the order they were added to their parent, so this list checks the set and
    // its order but not where the buttons lie.
    for (const QToolButton* shown : sheet->view()->widget()->findChildren<QToolButton*>()) {
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(shown->icon().pixmap(QSize(24, 24)).isNull()) << shown->text().toStdString();
        titles << shown->text();
    }
    // Comparing the whole list also rules out an extra button.
    EXPECT_EQ(titles,
        QStringList({ "Copy", "Save to Folder…", "Send by Email…", "Print…", "Save as PDF…" }));
    // One above the other, in that order.
    int previousBottom = -1;
    // Starting at -1 lets the first button sit at y 0. A button 30 pixels high then has its bottom
    // at 29, so a neighbour starting at 30 passes and an overlapping one fails.
    for (const char* type : { UIActivityTypes::copyToPasteboard, UIActivityTypes::saveToFolder,
             UIActivityTypes::mail, UIActivityTypes::print, UIActivityTypes::saveAsPDF }) {
        ASSERT_NE(button(type), nullptr) << type;
        EXPECT_GT(button(type)->y(), previousBottom) << type;
        previousBottom = button(type)->geometry().bottom();
    }
    // The keyboard test counts on this starting point: one Tab leads from here to the second
    // button.
    EXPECT_EQ(QApplication::focusWidget(), button(UIActivityTypes::copyToPasteboard));
}

// Both rows expect the same buttons, so the built-in activities must not depend on an image being
// shared.
INSTANTIATE_TEST_SUITE_P(Items, SheetButtons,
    ::testing::Values(ItemsCase { "TextAndImages",
                          { QStringLiteral("A day at the lake"), picture({ 40, 30 }, Qt::blue),
                              picture({ 30, 40 }, Qt::red) } },
        ItemsCase { "TextOnly", { QStringLiteral("A day at the lake") } }),
    [](const auto& info) { return std::string(info.param.name); });

// An activity of the application's own, offered only for items with an image.
class PinActivity : public UIActivity {
public:
    // Keeps the pointer and not a copy, so the text has to outlive the activity; the tests pass
    // string literals.
    explicit PinActivity(const char* type)
        : m_type(type)
    { }
    UIActivityType activityType() const override { return QString::fromLatin1(m_type); }
    NSString activityTitle() const override { return QStringLiteral("Pin"); }
    QIcon activityImage() const override { return SystemSymbols::icon(QStringLiteral("star")); }
    bool canPerformWithActivityItems(const UIActivityItems& items) const override
    {
        // An empty list of items gives false, as any_of finds nothing in it.
        return std::any_of(items.begin(), items.end(),
            [](const UIActivityItem& item) { return std::holds_alternative<UIImagePtr>(item); });
    }
    // Finishes at once and returns true, which the sheet passes on as completed.
    bool performWithActivityItems(const UIActivityItems& items, QWidget* window) override
    {
        performedWith = items.size();
        performedOver = window;
        return true;
    }

    std::size_t performedWith = 0;
    QWidget* performedOver = nullptr;

private:
    const char* m_type;
};

TEST_F(ShareSheetTest, TheApplicationsActivitiesFollowWhenTheyCanPerform)
{
    auto pin = std::make_shared<PinActivity>("pin");
    present({ QStringLiteral("Hi"), picture({ 10, 10 }, Qt::red) }, { pin });
    // Five built-in activities and the pin; the application's own come last.
    ASSERT_EQ(sheet->activities().size(), 6u);
    EXPECT_EQ(sheet->activities().back(), pin);
    const auto buttons = sheet->view()->widget()->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 6);
    EXPECT_EQ(buttons.back()->text(), QStringLiteral("Pin"));
    choose("pin");
    EXPECT_TRUE(completedOnce());
    EXPECT_EQ(pin->performedWith, 2u);
    // The activity gets the presenting window, not the sheet's popup, which has closed by then.
    EXPECT_EQ(pin->performedOver, window);
    presenter->dismissViewControllerAnimated(false);

    // Text alone: the activity cannot perform, so the sheet does not offer it.
    completions.clear();
    // Presents a new sheet, as the list of activities depends on the items a sheet was made with.
    present({ QStringLiteral("Hi") }, { std::make_shared<PinActivity>("pin") });
    EXPECT_EQ(button("pin"), nullptr);
    EXPECT_EQ(sheet->activities().size(), 5u);
}

TEST_F(ShareSheetTest, IsAPopoverCentredOnTheWindowWithoutAnAnchor)
{
    present({ QStringLiteral("Hi") });
    ASSERT_NE(sheet->popoverPresentationController(), nullptr);
    EXPECT_EQ(sheetWindow()->windowType(), Qt::Popup);
    // The frame's centre is used for the window, so a title bar counts as part of it.
    EXPECT_EQ(sheetWindow()->geometry().center(), window->frameGeometry().center());
}

TEST_F(ShareSheetTest, PointsAtItsSourceView)
{
    auto source = std::make_shared<UIView>();
    presenter->view()->addSubview(source);
    source->setFrame(QRectF(40, 30, 120, 32));
    // Made without being presented, because the source view has to be set before the popover is
    // placed.
    makeSheet({ QStringLiteral("Hi") });
    sheet->popoverPresentationController()->setSourceView(source);
    presenter->presentViewController(sheet, true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheetWindow()));
    const QRect anchor(source->widget()->mapToGlobal(QPoint()), source->widget()->size());
    // QRect::bottom() is the last row inside the rectangle: a view 32 pixels high starting at y
    // 100 ends at 131, and the popover begins at 132, right below it.
    EXPECT_EQ(sheetWindow()->geometry().top(), anchor.bottom() + 1);
    EXPECT_EQ(sheetWindow()->geometry().center().x(), anchor.center().x());
}

TEST_F(ShareSheetTest, EscapeClosesItWithoutAnActivity)
{
    present({ QStringLiteral("Hi") });
    QTest::keyClick(sheetWindow()->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !completions.empty(); }));
    // Closing without a choice still reports exactly once, with an empty type and not completed,
    // so a caller waiting for the handler is not left hanging.
    EXPECT_EQ(completions, (std::vector<std::pair<UIActivityType, bool>> { { QString(), false } }));
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_EQ(record.folderQuestions, 0);
}

TEST_F(ShareSheetTest, ChoosingAnActivityClosesTheSheetBeforeItRuns)
{
    // Without a folder the faked dialog would count as cancelled and the activity would not
    // complete.
    chosenFolder = path(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(chosenFolder));
    present({ QStringLiteral("Hi") });
    choose(UIActivityTypes::saveToFolder);
    // The value is optional: if no question was asked it is unset, which does not equal true and
    // fails as well.
    EXPECT_EQ(record.sheetGoneWhenAsked, true);
    EXPECT_EQ(record.folderQuestions, 1);
    EXPECT_TRUE(completedOnce());
}

TEST_F(ShareSheetTest, AKeyboardChoiceRunsTheFocusedActivity)
{
    chosenFolder = path(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(chosenFolder));
    present({ QStringLiteral("Hi") });
    // Keys go to the native window, and Qt hands them to the focused widget, so this covers the
    // real focus order.
    QTest::keyClick(sheetWindow()->windowHandle(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), button(UIActivityTypes::saveToFolder));
    QTest::keyClick(sheetWindow()->windowHandle(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !completions.empty(); }));
    EXPECT_EQ(completions.front().first, QString::fromLatin1(UIActivityTypes::saveToFolder));
    EXPECT_EQ(filesIn(chosenFolder), QStringList { "Entry.txt" });
}

TEST_F(ShareSheetTest, ACancelledDialogWritesNothingAndReportsNotCompleted)
{
    // chosenFolder is left empty, which is how the fixture plays a cancelled dialog.
    present({ QStringLiteral("Hi"), picture({ 10, 10 }, Qt::green) });
    choose(UIActivityTypes::saveToFolder);
    EXPECT_EQ(completions.front().second, false);
    EXPECT_EQ(filesIn(temporary.path()), QStringList());
    // Cancelling is the person's own decision, so it is reported as not completed but brings up no
    // failure message.
    EXPECT_EQ(message(), nullptr);
}

} // namespace
