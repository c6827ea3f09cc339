/*
 * Applies one snapshot after another to a visible table and checks the cells' text, the pixels on
 * the screen and the area painted in between. PaintRecorder listens to the whole application;
 * settle() uses its count to tell when painting has stopped, and the tests use its region to see
 * what was painted. The order matters: settle the first state, clear the record, apply the change,
 * settle again, and copy the region before grabbing pictures.
 */
#include "TableFixture.h"

#include "ui/UITableViewDiffableDataSource.h"

#include <QPaintEvent>
#include <QRegion>
#include <QScreen>

#include <functional>
#include <optional>

// Rows that move because rows above them came or went: the screen shows every row where it
// belongs, as a fresh drawing of the table does, and only the rows that came into view or
// changed are painted again.
namespace {

using DataSource = UITableViewDiffableDataSource<int, QString>;

// The items are distinct, and a longer list begins with the shorter one, so going from
// numbered(20) to numbered(21) adds a single item at the end.
std::vector<QString> numbered(int count)
{
    std::vector<QString> items;
    for (int i = 0; i < count; ++i)
        items.push_back(QStringLiteral("item %1").arg(i));
    return items;
}

// The areas, in viewport coordinates, that the viewport and the widgets in it paint.
class PaintRecorder : public QObject {
public:
    // A filter on the application sees events for widgets made later as well, so new cells need no
    // filter of their own.
    explicit PaintRecorder(QWidget* viewport)
        : m_viewport(viewport)
    {
        qApp->installEventFilter(this);
    }
    ~PaintRecorder() override { qApp->removeEventFilter(this); }

    QRegion painted;
    // Counts paints and update requests in the whole application, while painted covers the
    // viewport alone. settle() sets it back to 0 before each pass.
    int delivered = 0;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // An update request is the step before a paint, so it counts as well: a pass that
        // delivered one is not yet quiet.
        if (event->type() != QEvent::Paint && event->type() != QEvent::UpdateRequest)
            return false;
        ++delivered;
        auto* widget = qobject_cast<QWidget*>(object);
        if (event->type() == QEvent::Paint && widget
            && (widget == m_viewport || m_viewport->isAncestorOf(widget))) {
            const QRegion region = static_cast<QPaintEvent*>(event)->region();
            // A paint region is in the widget's own coordinates. For a cell at y 80 in the
            // viewport, a region starting at y 0 is recorded at y 80.
            painted += region.translated(widget->mapTo(m_viewport, QPoint()));
        }
        // The recorder only looks on; returning true would keep the event from its widget.
        return false;
    }

private:
    QWidget* m_viewport;
};

// Delivers events until a pass delivers no paint.
void settle(PaintRecorder& recorder)
{
    // The limit ends the loop even if something keeps repainting.
    for (int pass = 0; pass < 100; ++pass) {
        recorder.delivered = 0;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (recorder.delivered == 0)
            return;
    }
}

// A change from one list to another at a given scroll position. A case without a repaint limit
// still has its text and pixels checked.
struct MoveCase {
    const char* name;
    std::vector<QString> before;
    // The scroll offset, in rows, before the change.
    int scrolledRows;
    std::vector<QString> after;
    // Rows of the viewport (0 at its top) that may be painted again; none: any may.
    std::optional<std::vector<int>> repainted;
};

void PrintTo(const MoveCase& moveCase, std::ostream* out)
{
    *out << moveCase.name;
}

// Takes the list by value, so the edit works on a copy, and returns it, so that a change can be
// written inside a case's initializer.
std::vector<QString> edited(
    std::vector<QString> items, const std::function<void(std::vector<QString>&)>& edit)
{
    edit(items);
    return items;
}

class MovedRowsPaintTest : public TableFixture, public ::testing::WithParamInterface<MoveCase> {
protected:
    void SetUp() override
    {
        // The base comes first, because the data source is built on its table.
        TableFixture::SetUp();
        dataSource = std::make_shared<DataSource>(
            table, [](UITableView* tableView, const NSIndexPath& indexPath, const QString& item) {
                auto cell = std::dynamic_pointer_cast<WordCell>(
                    tableView->dequeueReusableCellWithIdentifier(
                        QStringLiteral("Word"), indexPath));
                // A reused cell may still show another item's text, so the label is set each time.
                cell->label->setText(item);
                return cell;
            });
    }

    void TearDown() override
    {
        // The data source goes before the base takes down the table it was built on.
        dataSource.reset();
        TableFixture::TearDown();
    }

    // Puts the items into the single section 0, so an item's index is also its row. An empty list
    // leaves the section without rows.
    void apply(const std::vector<QString>& items)
    {
        DataSource::Snapshot snapshot;
        snapshot.appendSections({ 0 });
        snapshot.appendItems(items);
        dataSource->applySnapshot(snapshot, false);
    }

    // The viewport as the screen shows it, and as a fresh drawing of the table draws it.
    QImage shownViewport() const
    {
        QWidget* window = table->widget()->window();
        // Taken from the screen, not rendered anew, so pixels left in the wrong place by a move
        // show up here.
        const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
        const QRect area(viewport()->mapTo(window, QPoint()), viewport()->size());
        return shown.copy(area).convertToFormat(QImage::Format_RGB32);
    }
    QImage drawnViewport() const
    {
        // grab() makes the widgets draw themselves again, which gives the picture the screen ought
        // to show. Both pictures are converted to one format so that they can be compared with ==.
        return viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    std::shared_ptr<DataSource> dataSource;
};

TEST_P(MovedRowsPaintTest, showsEveryRowWhereItBelongsAndPaintsOnlyWhatChanged)
{
    const MoveCase& move = GetParam();
    PaintRecorder recorder(viewport());
    apply(move.before);
    table->setContentOffset(move.scrolledRows * table->rowHeight());
    settle(recorder);
    ASSERT_EQ(table->contentOffset(), move.scrolledRows * table->rowHeight());

    // Forgets what the first filling and the scrolling painted.
    recorder.painted = QRegion();
    apply(move.after);
    settle(recorder);
    // Grabs paint too.
    const QRegion painted = recorder.painted;

    for (long row = 0; row < 10; ++row) {
        // The row in the data for a row of the viewport: scrolled by 20, viewport row 3 is row 23.
        // Rows past the end of a shortened list are skipped.
        const long flat = move.scrolledRows + row;
        if (flat < long(move.after.size())) {
            EXPECT_EQ(textOf(table->cellForRowAtIndexPath({ 0, flat })), move.after[size_t(flat)])
                << "row " << flat;
        }
    }
    EXPECT_EQ(shownViewport(), drawnViewport());
    if (move.repainted) {
        QRegion allowed;
        const int height = int(table->rowHeight());
        // For example, with the first item removed, items 1 to 9 move up and item 10 comes into
        // view at viewport row 9, so just that strip may be painted.
        for (int row : *move.repainted)
            allowed += QRect(0, row * height, viewport()->width(), height);
        const QRect beyond = (painted - allowed).boundingRect();
        EXPECT_TRUE(beyond.isEmpty())
            << "painted beyond the rows that changed: " << ::testing::PrintToString(beyond);
        // Guards the check above, which would also pass if the recorder had seen no paint at all.
        EXPECT_FALSE(painted.isEmpty());
    }
}

// The table shows ten rows.
INSTANTIATE_TEST_SUITE_P(Moves, MovedRowsPaintTest,
    ::testing::Values(
        MoveCase { "removedAtTop", numbered(100), 0,
            edited(numbered(100), [](auto& items) { items.erase(items.begin()); }),
            std::vector<int> { 9 } },
        MoveCase { "twoRemovedAtTop", numbered(100), 0,
            edited(numbered(100),
                [](auto& items) { items.erase(items.begin(), items.begin() + 2); }),
            std::vector<int> { 8, 9 } },
        MoveCase { "insertedAtTop", numbered(100), 0,
            edited(numbered(100),
                [](auto& items) { items.insert(items.begin(), QStringLiteral("new")); }),
            std::vector<int> { 0 } },
        MoveCase { "removedAboveTheView", numbered(100), 20,
            edited(numbered(100), [](auto& items) { items.erase(items.begin() + 3); }),
            std::vector<int> { 9 } },
        MoveCase { "removedAtTopWithAnotherRowChanged", numbered(100), 0,
            edited(numbered(100),
                [](auto& items) {
                    // Once the first item is gone, index 3 is the former item 4. Row 3 is painted
                    // for its new text and row 9 for the item that comes into view.
                    items.erase(items.begin());
                    items[3] = QStringLiteral("changed");
                }),
            std::vector<int> { 3, 9 } },
        MoveCase { "removedInTheView", numbered(100), 0,
            edited(numbered(100), [](auto& items) { items.erase(items.begin() + 4); }),
            std::vector<int> { 4, 5, 6, 7, 8, 9 } },
        MoveCase { "removedAtTheEndScrolledToIt", numbered(30), 20,
            edited(numbered(30), [](auto& items) { items.pop_back(); }), std::nullopt },
        MoveCase { "emptied", numbered(30), 0, {}, std::nullopt },
        MoveCase { "allReplaced", numbered(30), 0,
            edited(numbered(30),
                [](auto& items) {
                    // With the suffix no new item equals an old one, so no row counts as merely
                    // moved.
                    for (auto& item : items)
                        item += QStringLiteral(" again");
                }),
            std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

// A row added below a long list leaves the scroll bar's handle where it is: the bar is not
// painted again. In a short list the handle shrinks, and the bar shows it.
TEST_F(TableFixture, scrollBarIsPaintedAgainOnlyWhenItsHandleMoves)
{
    auto dataSource = std::make_shared<DataSource>(
        table, [](UITableView* tableView, const NSIndexPath& indexPath, const QString& item) {
            auto cell = std::dynamic_pointer_cast<WordCell>(
                tableView->dequeueReusableCellWithIdentifier(QStringLiteral("Word"), indexPath));
            cell->label->setText(item);
            return cell;
        });
    const auto apply = [&](int count) {
        DataSource::Snapshot snapshot;
        snapshot.appendSections({ 0 });
        snapshot.appendItems(numbered(count));
        dataSource->applySnapshot(snapshot, false);
    };
    QScrollBar* bar = scrollBar();
    int barPaints = 0;
    // Counts paints of the bar itself, which the recorder's region leaves out; the recorder serves
    // settle() in this test.
    struct Counter : QObject {
        QObject* watched;
        int* count;
        bool eventFilter(QObject* object, QEvent* event) override
        {
            *count += object == watched && event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    counter.watched = bar;
    counter.count = &barPaints;
    bar->installEventFilter(&counter);
    PaintRecorder recorder(viewport());

    apply(5000);
    settle(recorder);
    ASSERT_TRUE(bar->isVisible());
    // The first filling painted the bar, so the count starts anew before the change under test.
    barPaints = 0;
    apply(5001);
    settle(recorder);
    EXPECT_EQ(barPaints, 0);
    // The range still has to grow although nothing was painted: with ten rows in view the maximum
    // is 4991 row heights.
    EXPECT_EQ(bar->maximum(), 5001 * int(table->rowHeight()) - viewport()->height());

    // With ten rows in view the handle's share of the bar goes from 10/20, or 50%, to 10/21, about
    // 48%, which is enough to see.
    apply(20);
    settle(recorder);
    barPaints = 0;
    apply(21);
    settle(recorder);
    EXPECT_GT(barPaints, 0);
    // A paint alone does not prove the right picture, so the bar on the screen is compared with a
    // fresh drawing.
    const QImage shown = table->widget()->screen()->grabWindow(table->widget()->winId()).toImage();
    const QRect barArea(bar->mapTo(table->widget(), QPoint()), bar->size());
    EXPECT_EQ(shown.copy(barArea).convertToFormat(QImage::Format_RGB32),
        bar->grab().toImage().convertToFormat(QImage::Format_RGB32));
    // The counter lives on the stack and ends with this test body, before the fixture takes down
    // the table and its bar.
    bar->removeEventFilter(&counter);
}

} // namespace
