/*
 * Drives a table in a 440-point-high view with clicks, keys, wheel and scroll bar, and checks
 * which rows have cells, what is selected and where things are laid out. WordsDataSource serves
 * cells from nested word lists, and a changed list is followed by setDataSource() or reloadData()
 * before the table is checked. Choices made by click or key are expected in both
 * delegate.selections and userSelections, choices made in code in neither. The table is given a
 * plain pointer to its data source, so it is detached before that object goes away.
 */
#include "TableFixture.h"

#include <QKeyEvent>

#include <set>

namespace {

// Sections of words; counts the cells it is asked for.
class WordsDataSource : public UITableViewDataSource {
public:
    long numberOfSectionsInTableView(UITableView*) override { return long(sections.size()); }
    long numberOfRowsInSection(UITableView*, long section) override
    {
        // The index is used unchecked, so the table has to turn away sections outside the list
        // itself, as one test expects for section 4 of four.
        return long(sections[size_t(section)].size());
    }
    std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
        UITableView* tableView, const NSIndexPath& indexPath) override
    {
        requested.push_back(indexPath);
        auto cell = std::dynamic_pointer_cast<WordCell>(
            tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Word"), indexPath));
        // Without a cell of the expected type the row gets none, and the table must cope with
        // null.
        if (!cell)
            return nullptr;
        cell->label->setText(sections[size_t(indexPath.section)][size_t(indexPath.row)]);
        return cell;
    }

    // The number in each text equals its row, so row 500 can be recognised by "Word 500".
    static std::vector<QString> words(long count)
    {
        std::vector<QString> result;
        for (long i = 0; i < count; ++i)
            result.push_back(QStringLiteral("Word %1").arg(i));
        return result;
    }

    std::vector<std::vector<QString>> sections;
    std::vector<NSIndexPath> requested;
};

class UITableViewTest : public TableFixture {
protected:
    // Replaces all sections with a single one. The words are set first, so that the table finds
    // them when it is given the data source.
    void fill(long rows)
    {
        words.sections = { WordsDataSource::words(rows) };
        table->setDataSource(&words);
    }

    void TearDown() override
    {
        // The words are a member of this class and are destroyed before the base class's members,
        // so the table must drop its pointer first.
        if (table)
            table->setDataSource(nullptr);
        TableFixture::TearDown();
    }

    WordsDataSource words;
};

TEST_F(UITableViewTest, onlyVisibleRowsHaveCellsAndScrolledOutCellsAreReused)
{
    fill(1000);
    // 440 points at 44 points a row: exactly ten rows show.
    EXPECT_EQ(visibleRows(), (std::vector<long> { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
    EXPECT_EQ(table->visibleCells().size(), 10u);
    // Row 10 starts at 440 points, exactly where the view ends, so it does not count as visible.
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 10 }), nullptr);
    EXPECT_EQ(textOf(table->cellForRowAtIndexPath({ 0, 9 })), QStringLiteral("Word 9"));

    std::set<UITableViewCell*> seen;
    // 17 does not divide 44, so most stops show a part row at the top and another at the bottom,
    // which is when the most cells are needed.
    for (int offset = 0; offset <= 500 * 44; offset += 17) {
        scrollBar()->setValue(offset);
        for (const auto& cell : table->visibleCells())
            seen.insert(cell.get());
    }
    // The steps of 17 end at 21998; this puts row 500 exactly at the top, so that its cell's y can
    // be checked as 0.
    scrollBar()->setValue(500 * 44);
    // A part row at each end: never more than eleven cells, whatever was scrolled past.
    EXPECT_LE(seen.size(), 11u);
    EXPECT_LE(cellsMade, 11);

    EXPECT_EQ(visibleRows().front(), 500);
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 0 }), nullptr);
    const auto cell = table->cellForRowAtIndexPath({ 0, 500 });
    ASSERT_TRUE(cell);
    EXPECT_EQ(textOf(cell), QStringLiteral("Word 500"));
    EXPECT_EQ(cell->widget()->geometry(), QRect(0, 0, viewport()->width(), 44));
    EXPECT_GT(std::dynamic_pointer_cast<WordCell>(cell)->reuses, 0);
    // Being reused again and again does not wake a cell a second time.
    for (const auto& visible : table->visibleCells())
        EXPECT_EQ(std::dynamic_pointer_cast<WordCell>(visible)->awakenings, 1);
}

TEST_F(UITableViewTest, wheelScrollingBringsInTheNextRows)
{
    fill(1000);
    const QPoint point = centerOfRow(2);
    // An angle of -120 is one notch of an ordinary wheel, turned towards the user. The pixel delta
    // is left empty, so the angle decides.
    QWheelEvent wheel(point, viewport()->mapToGlobal(point), QPoint(), QPoint(0, -120),
        Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport(), &wheel);
    EXPECT_GT(table->contentOffset(), 0);
    // How far a notch scrolls depends on settings, so the last row is worked out from the offset.
    // At 60 points the view ends at 500; 500 / 44 rounds up to 12, so row 11 is the last one
    // showing.
    EXPECT_EQ(visibleRows().back(), long(std::ceil((table->contentOffset() + 440) / 44)) - 1);
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, visibleRows().back() }));
}

TEST_F(UITableViewTest, clickSelectsTheRowAsTheUsersChoice)
{
    fill(20);
    clickRow(3);
    ASSERT_EQ(table->indexPathForSelectedRow(), (NSIndexPath { 0, 3 }));
    EXPECT_EQ(delegate.selections, (std::vector<NSIndexPath> { { 0, 3 } }));
    EXPECT_EQ(userSelections, (std::vector<NSIndexPath> { { 0, 3 } }));
    for (const NSIndexPath& path : table->indexPathsForVisibleRows())
        EXPECT_EQ(table->cellForRowAtIndexPath(path)->isSelected(), path.row == 3) << path.row;
    // The click also brings the keyboard focus, without which arrow keys would not reach the
    // table.
    EXPECT_TRUE(table->widget()->hasFocus());
}

TEST_F(UITableViewTest, pressedRowIsHighlightedUntilReleasedAndReleaseElsewhereSelectsNothing)
{
    fill(20);
    const auto pressedCell = table->cellForRowAtIndexPath({ 0, 2 });
    // The press goes to the widget under the point, in that widget's own coordinates, as real
    // input would.
    auto [target, point] = hitTest(centerOfRow(2));
    QTest::mousePress(target, Qt::LeftButton, {}, point);
    EXPECT_TRUE(pressedCell->isHighlighted());
    EXPECT_FALSE(pressedCell->isSelected());
    EXPECT_TRUE(userSelections.empty());

    // The button is still down: moves and the release go to the pressed widget.
    QMouseEvent move(QEvent::MouseMove, target->mapFrom(viewport(), centerOfRow(5)),
        target->mapToGlobal(target->mapFrom(viewport(), centerOfRow(5))), Qt::NoButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    // Leaving the row drops the highlight at once, before the release.
    EXPECT_FALSE(pressedCell->isHighlighted());
    QTest::mouseRelease(target, Qt::LeftButton, {}, target->mapFrom(viewport(), centerOfRow(5)));
    // Press and release must meet on one row: pressed on row 2 and released over row 5, neither is
    // chosen.
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_TRUE(userSelections.empty());
    EXPECT_TRUE(delegate.selections.empty());
}

TEST_F(UITableViewTest, arrowKeysMoveTheSelectionAndScrollItIntoView)
{
    fill(30);
    table->widget()->setFocus();
    // With nothing selected yet, Down picks the first row.
    QTest::keyClick(table->widget(), Qt::Key_Down);
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath { 0, 0 }));
    QTest::keyClick(table->widget(), Qt::Key_Up);
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath { 0, 0 }));
    EXPECT_EQ(userSelections.size(), 1u) << "no move at the top, so no new choice";

    // From row 0 ten steps lead to row 10, the first one below the view, so the table must scroll
    // to give it a cell.
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(table->widget(), Qt::Key_Down);
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath { 0, 10 }));
    ASSERT_TRUE(table->cellForRowAtIndexPath({ 0, 10 }));
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, 10 })->isSelected());
    QTest::keyClick(table->widget(), Qt::Key_Up);
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath { 0, 9 }));
    QTest::keyClick(table->widget(), Qt::Key_End);
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath { 0, 29 }));
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, 29 }));
    QTest::keyClick(table->widget(), Qt::Key_Down);
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath { 0, 29 }));

    // One choice from the first Down, ten from the loop, one from Up and one from End. Up on the
    // first row and Down on the last change nothing and add none.
    EXPECT_EQ(userSelections.size(), 13u);
    EXPECT_EQ(userSelections.back(), (NSIndexPath { 0, 29 }));
    EXPECT_EQ(delegate.selections, userSelections);
}

struct ScrollCase {
    const char* name;
    UITableViewScrollPosition position;
    long row;
    // The row expected at the viewport's centre, or -1 when the offset must stay at 0.
    long rowAtCenter;
};

void PrintTo(const ScrollCase& scroll, std::ostream* out)
{
    *out << scroll.name;
}

class SelectScrollTest : public UITableViewTest,
                         public ::testing::WithParamInterface<ScrollCase> { };

// The selection must be set even if its row is out of view and has no cell, and neither the
// delegate nor the user-choice record may hear of it.
TEST_P(SelectScrollTest, selectingInCodeScrollsAsAskedAndIsNoUserChoice)
{
    const ScrollCase& scroll = GetParam();
    fill(1000);
    table->selectRowAtIndexPath(NSIndexPath { 0, scroll.row }, false, scroll.position);
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath { 0, scroll.row }));
    if (scroll.rowAtCenter < 0) {
        EXPECT_EQ(table->contentOffset(), 0);
        EXPECT_EQ(table->cellForRowAtIndexPath({ 0, scroll.row }), nullptr);
    } else {
        // 220 is half the height of 440, so this asks which row lies at the middle of the view.
        EXPECT_EQ(table->indexPathForRowAtPoint(QPointF(100, 220)),
            (NSIndexPath { 0, scroll.rowAtCenter }));
        ASSERT_TRUE(table->cellForRowAtIndexPath({ 0, scroll.row }));
        EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, scroll.row })->isSelected());
    }
    EXPECT_TRUE(userSelections.empty());
    EXPECT_TRUE(delegate.selections.empty());
}

// Centring stops at the ends of the content. For row 999 the largest offset is 44000 - 440 =
// 43560, so the middle is at 43780, the top edge of row 995. For row 0 the offset stays 0 and the
// middle is at 220, the top edge of row 5. Row 500 has its own middle at 22022, which an offset of
// 21802 brings to the centre.
INSTANTIATE_TEST_SUITE_P(Positions, SelectScrollTest,
    ::testing::Values(ScrollCase { "none", UITableViewScrollPosition::None, 500, -1 },
        ScrollCase { "middle", UITableViewScrollPosition::Middle, 500, 500 },
        ScrollCase { "middleOfLastRow", UITableViewScrollPosition::Middle, 999, 995 },
        ScrollCase { "middleOfFirstRow", UITableViewScrollPosition::Middle, 0, 5 }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UITableViewTest, deselectingAndStalePathsChangeTheSelectionSoundly)
{
    fill(20);
    table->selectRowAtIndexPath(NSIndexPath { 0, 4 }, false, UITableViewScrollPosition::None);
    // A row one past the end, a section that does not exist and a negative row: each leaves the
    // earlier selection alone rather than clearing it.
    for (const NSIndexPath stale :
        { NSIndexPath { 0, 20 }, NSIndexPath { 1, 0 }, NSIndexPath { 0, -1 } })
        table->selectRowAtIndexPath(stale, false, UITableViewScrollPosition::Middle);
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath { 0, 4 }));
    // No path at all is the way to deselect, unlike a path that is out of range.
    table->selectRowAtIndexPath(std::nullopt, false, UITableViewScrollPosition::None);
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_FALSE(table->cellForRowAtIndexPath({ 0, 4 })->isSelected());
}

TEST_F(UITableViewTest, selectionSurvivesReloadUnlessItsRowIsGone)
{
    fill(20);
    table->selectRowAtIndexPath(NSIndexPath { 0, 7 }, false, UITableViewScrollPosition::None);
    table->reloadData();
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath { 0, 7 }));
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, 7 })->isSelected());
    // With five rows left, row 7 no longer exists. The selection is dropped instead of moving to
    // the last row.
    words.sections = { WordsDataSource::words(5) };
    table->reloadData();
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_EQ(visibleRows(), (std::vector<long> { 0, 1, 2, 3, 4 }));
    for (const auto& cell : table->visibleCells())
        EXPECT_FALSE(cell->isSelected());
}

TEST_F(UITableViewTest, rowsAreAddressedAcrossSectionsIncludingEmptyOnes)
{
    // The empty section takes up no row on screen, so "c" follows "b" directly as the third row.
    words.sections = { { "a", "b" }, {}, { "c" }, { "d", "e" } };
    table->setDataSource(&words);
    EXPECT_EQ(table->numberOfSections(), 4);
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);
    EXPECT_EQ(table->numberOfRowsInSection(4), 0);
    EXPECT_EQ(table->indexPathsForVisibleRows(),
        (std::vector<NSIndexPath> { { 0, 0 }, { 0, 1 }, { 2, 0 }, { 3, 0 }, { 3, 1 } }));
    EXPECT_EQ(textOf(table->cellForRowAtIndexPath({ 2, 0 })), QStringLiteral("c"));
    // centerOfRow() counts rows down the screen, across sections: 0 to 3 are "a", "b", "c" and
    // "d", so row 3 is { 3, 0 }.
    EXPECT_EQ(table->indexPathForRowAtPoint(centerOfRow(3)), (NSIndexPath { 3, 0 }));
    // Five rows end at 220 points, and the middle of a sixth would be at 242, where there is none.
    EXPECT_EQ(table->indexPathForRowAtPoint(centerOfRow(5)), std::nullopt);
    clickRow(2);
    EXPECT_EQ(userSelections, (std::vector<NSIndexPath> { { 2, 0 } }));
}

TEST_F(UITableViewTest, cellsKnowTheirRowOnlyWhileOnScreen)
{
    fill(100);
    // Holding the shared pointer keeps the cell alive after it scrolls out, so it can still be
    // asked about.
    const auto first = table->cellForRowAtIndexPath({ 0, 1 });
    EXPECT_EQ(table->indexPathForCell(first.get()), (NSIndexPath { 0, 1 }));
    scrollBar()->setValue(50 * 44);
    // The cell may by now show another row or none, so just the old answer is ruled out.
    EXPECT_NE(table->indexPathForCell(first.get()), (NSIndexPath { 0, 1 }));
    for (const auto& cell : table->visibleCells())
        EXPECT_EQ(table->cellForRowAtIndexPath(*table->indexPathForCell(cell.get())), cell);
    UITableViewCell stranger;
    EXPECT_EQ(table->indexPathForCell(&stranger), std::nullopt);
}

TEST_F(UITableViewTest, aRowWithoutACellStaysEmptyAndTheRestShow)
{
    class Gappy : public WordsDataSource {
    public:
        std::shared_ptr<UITableViewCell> cellForRowAtIndexPath(
            UITableView* tableView, const NSIndexPath& indexPath) override
        {
            return indexPath.row == 1
                ? nullptr
                : WordsDataSource::cellForRowAtIndexPath(tableView, indexPath);
        }
    } gappy;
    gappy.sections = { WordsDataSource::words(3) };
    table->setDataSource(&gappy);
    // The list holds rows that have a cell, so the gap at row 1 is left out.
    EXPECT_EQ(visibleRows(), (std::vector<long> { 0, 2 }));
    // The row without a cell keeps its height and can still be selected.
    clickRow(1);
    EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath { 0, 1 }));
    // The data source is local to this test and ends with it, before TearDown() would detach the
    // table.
    table->setDataSource(nullptr);
}

TEST_F(UITableViewTest, footerFollowsTheLastRow)
{
    fill(3);
    auto footer = std::make_shared<UIView>();
    footer->widget()->setMinimumHeight(30);
    table->setTableFooterView(footer);
    EXPECT_EQ(footer->superview(), table.get());
    // Three rows of 44 end at 132, where the footer starts; its height is the widget's minimum of
    // 30. With five rows it moves to 220.
    EXPECT_EQ(footer->widget()->geometry(), QRect(0, 132, viewport()->width(), 30));
    EXPECT_TRUE(footer->widget()->isVisible());
    words.sections = { WordsDataSource::words(5) };
    table->reloadData();
    EXPECT_EQ(footer->widget()->y(), 220);
}

TEST_F(UITableViewTest, staticRowsStackAndTheFillingRowTakesWhatIsLeft)
{
    // A height of 0 marks the row that fills the rest: 440 - 44 - 120 leaves 276.
    const std::vector<double> heights { 44, 0, 120 };
    std::vector<UITableViewStaticRow> rows;
    std::vector<std::shared_ptr<UITableViewCell>> cells;
    for (double height : heights) {
        cells.push_back(std::make_shared<WordCell>(QString()));
        rows.push_back({ cells.back(), height });
    }
    table->setStaticRows(rows);
    const int width = viewport()->width();
    EXPECT_EQ(cells[0]->widget()->geometry(), QRect(0, 0, width, 44));
    EXPECT_EQ(cells[1]->widget()->geometry(), QRect(0, 44, width, 276));
    EXPECT_EQ(cells[2]->widget()->geometry(), QRect(0, 320, width, 120));
    for (const auto& cell : cells)
        EXPECT_TRUE(cell->widget()->isVisible());

    // At a height of 640 the fixed rows still take 164, so the filling row grows to 476 and the
    // last one starts at 44 + 476 = 520.
    table->widget()->resize(320, 640);
    EXPECT_EQ(cells[1]->widget()->height(), 476);
    EXPECT_EQ(cells[2]->widget()->y(), 520);
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 1 }), cells[1]);
    EXPECT_EQ(table->indexPathForCell(cells[2].get()), (NSIndexPath { 0, 2 }));

    // A form: its rows are not the user's to select.
    clickRow(0);
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_TRUE(userSelections.empty());
}

} // namespace
