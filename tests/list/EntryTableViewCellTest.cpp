/*
 * Checks a row of the journal list: what it shows for an entry, how its colours follow selection
 * and the pointer, and how its date and time follow the locale. Most tests share a fixture that
 * shows one row in a window of its own under the en_US locale. They pass entries to setEntry() or
 * send hover events to the content view, then read the labels, the accessory view and the
 * background colour back. One test instead stacks three rows in a sidebar, saves pictures of them
 * and compares single pixels.
 */
#include "ListTestSupport.h"
#include "support/Pixels.h"

#include "foundation/NSDateFormatter.h"
#include "foundation/NSLocale.h"
#include "list/EntryTableViewCell.h"
#include "resources/ListScene.h"
#include "ui/UIColor.h"
#include "ui/UIImage.h"
#include "ui/UIImageView.h"
#include "ui/UILabel.h"

#include <QDir>
#include <QEnterEvent>
#include <QPainter>

namespace {

// 5 March 2024, 15:07:30 UTC; the tests run in UTC. The locale data puts a narrow no-break
// space before the day period.
const NSDate marchFifth = NSDate::dateWithTimeIntervalSince1970(1709651250);

UIImagePtr photo()
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 200));
    return std::make_shared<UIImage>(image);
}

// Id and date are the same for each entry, so rows differ only by the arguments and the expected
// date and time can be written as fixed texts.
Entry entryWith(std::optional<NSString> log, bool withImages, bool favorite)
{
    Entry entry { QStringLiteral("id"), marchFifth, std::move(log), {}, favorite };
    if (withImages)
        entry.images = { photo() };
    return entry;
}

// The prototype row shown on its own, as wide as a sidebar.
class EntryCellTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The locale belongs to the process and the locale tests below change it, so it is set
        // again for each test, before the row gets an entry.
        NSLocale::setCurrentLocaleIdentifier(QStringLiteral("en_US"));
        cell = makeEntryTableViewCell();
        cell->widget()->resize(260, 52);
        cell->widget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(cell->widget()));
    }

    void TearDown() override
    {
        cell.reset();
        WindowTest::TearDown();
    }

    QWidget* contentWidget() const { return cell->contentView()->widget(); }

    // Sends the event straight to the content widget, so the outcome does not hang on where the
    // real pointer is.
    void enterContent()
    {
        QEnterEvent enter(
            QPointF(20, 20), QPointF(20, 20), contentWidget()->mapToGlobal(QPointF(20, 20)));
        QApplication::sendEvent(contentWidget(), &enter);
    }

    void leaveContent()
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(contentWidget(), &leave);
    }

    // Null when the accessory slot is empty or holds something other than an image view, so
    // bool(star()) tells whether a star is there.
    std::shared_ptr<UIImageView> star() const
    {
        return std::dynamic_pointer_cast<UIImageView>(cell->accessoryView());
    }

    std::shared_ptr<EntryTableViewCell> cell;
};

struct RowCase {
    const char* name;
    Entry entry;
    bool imageMarkShown;
    bool starShown;
};

void PrintTo(const RowCase& row, std::ostream* out)
{
    *out << row.name;
}

class EntryRowTest : public EntryCellTest, public ::testing::WithParamInterface<RowCase> { };

TEST_P(EntryRowTest, showsDateTimeImageMarkAndStarButNeverTheSummary)
{
    const RowCase& row = GetParam();
    cell->setEntry(row.entry);
    EXPECT_EQ(cell->entry(), row.entry);
    EXPECT_EQ(cell->dateLabel->text(), QStringLiteral("Mar 05, 2024"));
    // The time 15:07:30 shows as 03:07 with the day period: a 12-hour clock with two digits and no
    // seconds.
    EXPECT_EQ(cell->timeLabel->text(), QStringLiteral(u"03:07\u202FPM"));
    // The summary label receives its text, empty when the entry has no log, although the label
    // itself stays hidden.
    EXPECT_EQ(cell->summaryLabel->text(), row.entry.log.value_or(QString()));
    EXPECT_TRUE(cell->summaryLabel->isHidden());
    EXPECT_FALSE(cell->summaryLabel->widget()->isVisible());
    EXPECT_EQ(cell->imagesImageView->widget()->isVisible(), row.imageMarkShown);
    // ASSERT, because the checks below follow the star's pointer and would crash on a null one.
    ASSERT_EQ(bool(star()), row.starShown);
    if (row.starShown) {
        EXPECT_TRUE(star()->widget()->isVisible());
        ASSERT_TRUE(star()->image() && star()->image()->isSymbol());
        const QSize side(16, 16);
        // The two symbols are compared by what they draw, pixel for pixel at the same size.
        EXPECT_EQ(star()->image()->pixmap(side).toImage(),
            UIImage::systemImageNamed(QStringLiteral("star.fill"))->pixmap(side).toImage());
    }
}

// Text, images and the favourite flag are each tried alone before the last two are combined, so a
// mark that depends on the wrong field shows up.
INSTANTIATE_TEST_SUITE_P(Entries, EntryRowTest,
    ::testing::Values(RowCase { "blank", entryWith(std::nullopt, false, false), false, false },
        RowCase {
            "withText", entryWith(QStringLiteral("Went to the sea"), false, false), false, false },
        RowCase { "withImages", entryWith(std::nullopt, true, false), true, false },
        RowCase { "favorite", entryWith(QStringLiteral("A day"), false, true), false, true },
        RowCase {
            "favoriteWithImages", entryWith(QStringLiteral("A day"), true, true), true, true }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryCellTest, assigningNoEntryLeavesTheRowAsItWas)
{
    cell->setEntry(entryWith(QStringLiteral("kept"), true, true));
    // Kept to compare pointers afterwards: equality means that the very same star view stayed in
    // place, not that a similar one was made.
    const auto shownStar = star();
    cell->setEntry(std::nullopt);
    // Only the stored entry is cleared; the labels, the image mark and the star go on showing the
    // previous one.
    EXPECT_FALSE(cell->entry());
    EXPECT_EQ(cell->dateLabel->text(), QStringLiteral("Mar 05, 2024"));
    EXPECT_EQ(cell->summaryLabel->text(), QStringLiteral("kept"));
    EXPECT_TRUE(cell->imagesImageView->widget()->isVisible());
    EXPECT_EQ(star(), shownStar);
}

TEST_F(EntryCellTest, togglingTheFavouriteFlagAddsAndRemovesTheStar)
{
    Entry entry = entryWith(std::nullopt, false, false);
    // Two rounds, so that a star is also added again after one was removed. The view count goes 2,
    // 1, 2, 1: the content view with and without the star.
    for (bool favorite : { true, false, true, false }) {
        entry.isFavorite = favorite;
        cell->setEntry(entry);
        EXPECT_EQ(bool(star()), favorite);
        // The old star leaves the row's views too, not only the accessory slot.
        EXPECT_EQ(cell->subviews().size(), favorite ? 2u : 1u);
    }
}

TEST_F(EntryCellTest, rowWithoutImageOutletStillShowsItsEntry)
{
    // Stands for a row whose image view was never connected. setEntry() must pass over the missing
    // view and still fill in the texts and the star.
    cell->imagesImageView.reset();
    cell->setEntry(entryWith(QStringLiteral("text"), true, true));
    EXPECT_EQ(cell->dateLabel->text(), QStringLiteral("Mar 05, 2024"));
    EXPECT_TRUE(star());
}

TEST_F(EntryCellTest, labelsUseLabelColoursAndTurnWhiteWhileSelectedOrPressed)
{
    cell->setEntry(entryWith(std::nullopt, false, false));
    EXPECT_EQ(cell->dateLabel->textColor(), UIColor::labelColor());
    EXPECT_EQ(cell->timeLabel->textColor(), UIColor::secondaryLabelColor());
    EXPECT_EQ(cell->dateLabel->highlightedTextColor(), UIColor::whiteColor());
    EXPECT_EQ(cell->timeLabel->highlightedTextColor(), UIColor::whiteColor());
    EXPECT_EQ(cell->summaryLabel->textColor(), nullptr);
    // Makes sure that the text is not white to begin with, or the checks for white below would
    // prove nothing.
    EXPECT_NE(cell->dateLabel->currentTextColor(), QColor(Qt::white));
    // Both setters are called through member pointers, which carry no default arguments, so the
    // second argument has to be written out here.
    for (auto state : { &UITableViewCell::setSelected, &UITableViewCell::setHighlighted }) {
        (cell.get()->*state)(true, false);
        EXPECT_EQ(cell->dateLabel->currentTextColor(), QColor(Qt::white));
        EXPECT_EQ(cell->timeLabel->currentTextColor(), QColor(Qt::white));
        (cell.get()->*state)(false, false);
        EXPECT_EQ(
            cell->dateLabel->currentTextColor(), UIColor::labelColor()->resolvedColor(QPalette()));
    }
}

TEST_F(EntryCellTest, pointerOverTheRowGreysItAndLeavingClearsIt)
{
    ASSERT_EQ(cell->contentView()->gestureRecognizers().size(), 1u);
    enterContent();
    EXPECT_EQ(cell->backgroundColor(), UIColor::systemGrayColor());
    // Continues from (20, 20), where enterContent() put the pointer, to (30, 20). A move within
    // the row must keep the grey.
    QHoverEvent move(QEvent::HoverMove, QPointF(30, 20), QPointF(), QPointF(20, 20));
    QApplication::sendEvent(contentWidget(), &move);
    EXPECT_EQ(cell->backgroundColor(), UIColor::systemGrayColor());
    leaveContent();
    // Null means that the row has no background colour of its own, rather than some other colour.
    EXPECT_EQ(cell->backgroundColor(), nullptr);
}

TEST_F(EntryCellTest, realPointerMovesGreyTheRowUnderThePointer)
{
    // The pointer first goes to the row's corner, so that the next call is a real movement on to
    // the content.
    QTest::mouseMove(cell->widget(), QPoint(5, 5));
    QTest::mouseMove(contentWidget(), QPoint(40, 20));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cell->backgroundColor() == UIColor::systemGrayColor(); }));
    QWidget elsewhere;
    elsewhere.resize(100, 100);
    // Placed 50 pixels beyond the row's lower right corner, so that the two windows do not overlap
    // and the pointer really leaves the row.
    elsewhere.move(cell->widget()->geometry().bottomRight() + QPoint(50, 50));
    elsewhere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));
    QTest::mouseMove(&elsewhere, QPoint(50, 50));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cell->backgroundColor() == nullptr; }));
}

TEST_F(EntryCellTest, hoveringASelectedRowNeverGreysIt)
{
    cell->setSelected(true);
    enterContent();
    EXPECT_EQ(cell->backgroundColor(), nullptr);
    leaveContent();
    EXPECT_EQ(cell->backgroundColor(), nullptr);
}

// Selecting does not touch the background by itself; the hover handler looks at the selection when
// its next event comes. So the colour goes from grey on entering, to grey still after selecting,
// to none after the move.
TEST_F(EntryCellTest, greyStaysThroughSelectionUntilTheNextHoverEvent)
{
    enterContent();
    cell->setSelected(true);
    EXPECT_EQ(cell->backgroundColor(), UIColor::systemGrayColor());
    QHoverEvent move(QEvent::HoverMove, QPointF(30, 20), QPointF(), QPointF(20, 20));
    QApplication::sendEvent(contentWidget(), &move);
    EXPECT_EQ(cell->backgroundColor(), nullptr);
}

TEST_F(EntryCellTest, formattersAreMadeOnceAndShared)
{
    // Compares addresses: both calls must give the same object, not two equal ones.
    EXPECT_EQ(&EntryTableViewCell::dateFormatter(), &EntryTableViewCell::dateFormatter());
    EXPECT_EQ(EntryTableViewCell::dateFormatter().dateFormat(), QStringLiteral("MMM dd, yyyy"));
    EXPECT_EQ(EntryTableViewCell::timeFormatter().dateFormat(), QStringLiteral(u"hh:mm\u202Fa"));
}

TEST_F(EntryCellTest, favouriteRowWithImagesLooksLikeASidebarRow)
{
    cell->setEntry(entryWith(QStringLiteral("A day at the sea"), true, true));
    QWidget sidebar;
    sidebar.setAutoFillBackground(true);
    sidebar.resize(260, 3 * 52);
    auto hovered = makeEntryTableViewCell();
    auto selected = makeEntryTableViewCell();
    hovered->setEntry(entryWith(std::nullopt, false, false));
    selected->setEntry(entryWith(std::nullopt, true, true));
    selected->setSelected(true);
    // Set directly instead of through a hover event, since what is tested here is how the grey is
    // drawn.
    hovered->setBackgroundColor(UIColor::systemGrayColor());
    int top = 0;
    for (const auto& row : { cell, hovered, selected }) {
        row->widget()->setParent(&sidebar);
        row->widget()->setGeometry(0, top, 260, 52);
        top += 52;
    }
    // Away from the pointer, so only the row meant to be hovered is grey.
    sidebar.move(400, 300);
    sidebar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sidebar));
    // While it stood in its own window the row may have been greyed by a pointer above it, and it
    // has to be plain for the picture.
    cell->setBackgroundColor(nullptr);
    const QString folder = QStringLiteral(KESTRELPAD_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QPixmap row = cell->widget()->grab();
    EXPECT_TRUE(row.save(folder + QStringLiteral("/list-cell.png")));
    const QImage states = sidebar.grab().toImage();
    EXPECT_TRUE(states.save(folder + QStringLiteral("/list-cell-states.png")));
    // Each row's plate, at its leading edge beside the texts: none for the plain row, grey for
    // the hovered one, the selection colour for the selected one.
    const auto plate = [](const std::shared_ptr<EntryTableViewCell>& row) {
        // For a row 52 high this is the point (9, 26): halfway down and left of the texts, so that
        // the plate's colour is read and not a letter's.
        return QPoint(9, row->widget()->height() / 2);
    };
    EXPECT_EQ(pixelAt(states, &sidebar, cell->widget(), plate(cell)),
        colourName(sidebar.palette().color(QPalette::Window)));
    EXPECT_EQ(pixelAt(states, &sidebar, hovered->widget(), plate(hovered)),
        colourName(UIColor::systemGrayColor()->resolvedColor()));
    EXPECT_EQ(pixelAt(states, &sidebar, selected->widget(), plate(selected)),
        colourName(selected->widget()->palette().color(QPalette::Highlight)));
    // The star and the image mark are drawn at the trailing edge, inside the row.
    const QImage image = row.toImage();
    EXPECT_NE(image.pixelColor(star()->widget()->geometry().center()), image.pixelColor(2, 2));
    for (const auto& view : { hovered, selected })
        view->widget()->setParent(nullptr);
}

struct LocaleCase {
    const char* locale;
    const char* date;
    const char* time;
};

void PrintTo(const LocaleCase& locale, std::ostream* out)
{
    *out << locale.locale;
}

// Built on WindowTest and not on EntryCellTest, whose SetUp would choose en_US. The formatters are
// shared between rows, so they must also follow a locale that changes after they were made.
class EntryCellLocaleTest : public WindowTest, public ::testing::WithParamInterface<LocaleCase> { };

// The templates name the fields; the locale orders them, adds its own marks and picks its
// clock of 12 or 24 hours.
TEST_P(EntryCellLocaleTest, dateAndTimeFollowTheUsersLocale)
{
    NSLocale::setCurrentLocaleIdentifier(QString::fromLatin1(GetParam().locale));
    auto cell = makeEntryTableViewCell();
    cell->setEntry(entryWith(std::nullopt, false, false));
    EXPECT_EQ(cell->dateLabel->text(), QString::fromUtf8(GetParam().date));
    EXPECT_EQ(cell->timeLabel->text(), QString::fromUtf8(GetParam().time));
}

// The same moment in each case: the day keeps two digits and the month its short form, while
// order, marks and clock vary. Only en_US turns 15:07 into 03:07.
INSTANTIATE_TEST_SUITE_P(Locales, EntryCellLocaleTest,
    ::testing::Values(LocaleCase { "en_US", "Mar 05, 2024", "03:07\u202FPM" },
        LocaleCase { "en_GB", "05 Mar 2024", "15:07" },
        LocaleCase { "de_DE", "05. März 2024", "15:07" },
        LocaleCase { "fr_FR", "05 mars 2024", "15:07" },
        LocaleCase { "ja_JP", "2024年3月05日", "15:07" }),
    [](const auto& info) { return std::string(info.param.locale); });

} // namespace
