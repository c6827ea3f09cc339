/*
 * Gives the table tests a shown table of 320 by 440, recorders for its selections, and helpers
 * that turn a row number into a screen point and a click. SetUp builds the table and waits for its
 * window; a test then supplies its own data source. TearDown releases the table, runs the pending
 * deletions and requires that no top-level widget is left.
 */
#pragma once

#include "ui/UILabel.h"
#include "ui/UITableView.h"
#include "ui/UITableViewCell.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// GoogleTest uses these overloads to show readable values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const NSIndexPath& path, std::ostream* out)
{
    *out << "[" << path.section << ", " << path.row << "]";
}

inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << "(" << rect.x() << ", " << rect.y() << " " << rect.width() << "x" << rect.height()
         << ")";
}

// A row that shows one word.
class WordCell : public UITableViewCell {
public:
    explicit WordCell(NSString reuseIdentifier)
        : UITableViewCell(std::move(reuseIdentifier))
        , label(std::make_shared<UILabel>())
    {
        contentView()->addSubview(label);
        label->setFrame(QRectF(8, 4, 200, 20));
    }

    void awakeFromNib() override { ++awakenings; }
    void prepareForReuse() override { ++reuses; }

    std::shared_ptr<UILabel> label;
    int awakenings = 0;
    int reuses = 0;
};

// Records what the table tells its delegate.
class RecordingDelegate : public UITableViewDelegate {
public:
    void didSelectRowAtIndexPath(UITableView*, const NSIndexPath& indexPath) override
    {
        selections.push_back(indexPath);
    }

    std::vector<NSIndexPath> selections;
};

// A shown table with a registered "Word" prototype, checked for leaked windows afterwards.
class TableFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = std::make_shared<UITableView>();
        table->registerCellFactory(QStringLiteral("Word"), [this] {
            auto cell = std::make_shared<WordCell>(QStringLiteral("Word"));
            // Called by hand because the cell is built in code, so awakenings is 1 for a new cell.
            cell->awakeFromNib();
            ++cellsMade;
            return cell;
        });
        // The delegate is a fixture member, so it is still there when TearDown releases the table.
        table->setDelegate(&delegate);
        table->onUserSelection
            = [this](const NSIndexPath& path) { userSelections.push_back(path); };
        table->widget()->resize(320, 440);
        table->widget()->show();
        // A fatal failure here keeps the test body from running against a window that never
        // appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(table->widget()));
    }

    void TearDown() override
    {
        table.reset();
        // Without this, widgets waiting for deferred deletion would still be counted below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
    }

    QWidget* viewport() const { return table->viewport(); }
    QScrollBar* scrollBar() const
    {
        return static_cast<QAbstractScrollArea*>(table->widget())->verticalScrollBar();
    }

    // The centre of a row on screen, in viewport coordinates.
    QPoint centerOfRow(long row) const
    {
        // For row 3 at offset 30 this is 132 + 22 - 30 = 124; a row scrolled out of view gives a
        // point outside the viewport.
        return QPoint(
            100, int(row * table->rowHeight() + table->rowHeight() / 2 - table->contentOffset()));
    }

    // The widget a real click at the point reaches first: the deepest child under it.
    std::pair<QWidget*, QPoint> hitTest(const QPoint& inViewport) const
    {
        // Null where no child lies, such as below the last row; the viewport then takes the event.
        QWidget* target = viewport()->childAt(inViewport);
        if (!target)
            target = viewport();
        return { target, target->mapFrom(viewport(), inViewport) };
    }

    void clickRow(long row)
    {
        auto [target, point] = hitTest(centerOfRow(row));
        QTest::mouseClick(target, Qt::LeftButton, {}, point);
    }

    QString textOf(const std::shared_ptr<UITableViewCell>& cell) const
    {
        auto word = std::dynamic_pointer_cast<WordCell>(cell);
        // Null or a cell of another type reads as an empty text.
        return word ? word->label->text() : QString();
    }

    std::vector<long> visibleRows() const
    {
        std::vector<long> rows;
        for (const NSIndexPath& path : table->indexPathsForVisibleRows())
            rows.push_back(path.row);
        return rows;
    }

    std::shared_ptr<UITableView> table;
    RecordingDelegate delegate;
    std::vector<NSIndexPath> userSelections;
    // Counts only cells the factory builds, so reused ones do not raise it.
    int cellsMade = 0;
};
