/*
 * Drives the editor with key, mouse and hover events, store updates and changed settings, and
 * checks what it shows, keeps and writes. Text lives in three places that the tests compare: the
 * text view, the editor's working copy from entry(), and the shared store. Typing reaches the
 * first, ending editing the second, and the view's disappearance the store, with one post. Further
 * tests cover the title, colours, share button, gallery, header and add-photo sheet. All run on
 * the EditorTest fixture except the scale check, which starts this program again as a child
 * process.
 */
#include "EditorTestSupport.h"

#include "editor/ImageCollectionViewCell.h"
#include "support/Eventually.h"
#include "resources/AppActions.h"
#include "ui/UIAlertController.h"
#include "ui/UIApplication.h"
#include "ui/UIColor.h"
#include "ui/UIImagePickerController.h"
#include "ui/UIImageView.h"
#include "ui/UIPopoverPresentationController.h"
#include "ui/UIScene.h"
#include "ui/UIScreen.h"
#include "ui/UITableViewCell.h"

#include <QBuffer>
#include <QEnterEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>

namespace {

TEST_F(EditorTest, StoryboardSceneConnectsTheOutletsAndTheDelegate)
{
    open(makeEntry("A", QStringLiteral("Morning pages")));
    EXPECT_EQ(editor->textView->text(), QStringLiteral("Morning pages"));
    // The cast matters: a base class pointer can differ from the controller's own address, so both
    // sides are compared as UITextViewDelegate.
    EXPECT_EQ(editor->textView->delegate().get(), static_cast<UITextViewDelegate*>(editor.get()));
    EXPECT_TRUE(editor->textView->isDescendantOfView(editor->entryCell.get()));
    EXPECT_TRUE(editor->collectionView->isDescendantOfView(editor->view()));
    EXPECT_EQ(editor->collectionView->dataSource(), editor->dataSource);
    EXPECT_TRUE(editor->collectionView->showsHorizontalScrollIndicator());
    ASSERT_TRUE(editor->navigationItem().rightBarButtonItem());
    EXPECT_EQ(editor->navigationItem().rightBarButtonItem()->action(), AppAction::share);
    EXPECT_EQ(editor->view()->backgroundColor(), UIColor::secondarySystemBackgroundColor());

    auto storyboard = UIStoryboard::storyboardWithName(QStringLiteral("Main"));
    auto entryNavigation = std::dynamic_pointer_cast<UINavigationController>(
        storyboard->instantiateViewControllerWithIdentifier(QStringLiteral("EntryNavigation")));
    ASSERT_TRUE(entryNavigation);
    EXPECT_TRUE(
        std::dynamic_pointer_cast<EntryTableViewController>(entryNavigation->topViewController()));
}

TEST_F(EditorTest, TypingThenDisappearingWritesTheTextBackOnce)
{
    open(makeEntry("A", QStringLiteral("Dear diary")));
    // Created after open() so that only posts caused by the steps below are counted.
    StoreWatcher watcher;
    typeAtEnd(QStringLiteral(", today"));
    EXPECT_TRUE(watcher.posted.empty());
    EXPECT_EQ(stored("A")->log, QStringLiteral("Dear diary"));

    closeWindow();
    // One closing must make one post, and the post, the store and the working copy must then all
    // hold the typed text.
    ASSERT_EQ(watcher.posted.size(), 1u);
    EXPECT_EQ(watcher.posted[0].log, QStringLiteral("Dear diary, today"));
    EXPECT_EQ(stored("A")->log, QStringLiteral("Dear diary, today"));
    EXPECT_EQ(editor->entry()->log, QStringLiteral("Dear diary, today"));

    // A second disappearance has nothing new to write.
    window->makeKeyAndVisible();
    // By now the working copy equals the text view, so this closing finds no difference and the
    // count stays at 1.
    closeWindow();
    EXPECT_EQ(watcher.posted.size(), 1u);
}

TEST_F(EditorTest, EndingEditingKeepsTheTextInTheWorkingCopyOnly)
{
    open(makeEntry("A"));
    StoreWatcher watcher;
    typeAtEnd(QStringLiteral("draft"));
    // Giving up focus ends editing, which copies the text into entry(). The store still has no
    // log, not even an empty one, because writing there waits for the disappearance.
    editor->textView->resignFirstResponder();
    EXPECT_EQ(editor->entry()->log, QStringLiteral("draft"));
    EXPECT_FALSE(stored("A")->log);
    EXPECT_TRUE(watcher.posted.empty());
}

class UnchangedTextTest : public EditorTest,
                          public ::testing::WithParamInterface<std::optional<QString>> { };

// An absent log shows as an empty text view. Closing must not take that for a change from nothing
// to an empty string, or merely looking at an entry would post an update and alter it.
TEST_P(UnchangedTextTest, DisappearingPostsNothing)
{
    open(makeEntry("A", GetParam()));
    StoreWatcher watcher;
    EXPECT_EQ(editor->textView->text(), GetParam().value_or(QString()));
    closeWindow();
    EXPECT_TRUE(watcher.posted.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, UnchangedTextTest,
    ::testing::Values(std::nullopt, std::optional<QString>(QString()),
        std::optional<QString>(QStringLiteral("Same"))),
    [](const ::testing::TestParamInfo<std::optional<QString>>& info) {
        return std::string(!info.param ? "absent" : info.param->isEmpty() ? "empty" : "written");
    });

TEST_F(EditorTest, WithoutAnEntryTheEditorIsEmptyAndWritesNothing)
{
    open(std::nullopt);
    StoreWatcher watcher;
    EXPECT_EQ(editor->textView->text(), QString());
    EXPECT_EQ(editor->collectionView->numberOfSections(), 1);
    EXPECT_EQ(editor->collectionView->numberOfItemsInSection(0), 0);
    EXPECT_TRUE(header());
    // The text view still takes keys, but without an entry the text belongs to nothing: closing
    // makes no post and adds no entry to the store.
    typeAtEnd(QStringLiteral("nobody's"));
    closeWindow();
    EXPECT_TRUE(watcher.posted.empty());
    EXPECT_TRUE(DataService::shared().entries.empty());
}

TEST_F(EditorTest, AnUpdateOfTheShownEntryKeepsTheTypedText)
{
    open(makeEntry("A", QStringLiteral("Saved")));
    typeAtEnd(QStringLiteral(" and unsaved"));
    // This copy carries the log "Saved", not what was typed. The editor must take isFavorite from
    // it and yet keep its own text; the later closing then writes "Saved and unsaved" together
    // with the flag.
    Entry favourite = *stored("A");
    favourite.isFavorite = true;
    DataService::shared().update(favourite);

    EXPECT_TRUE(editor->entry()->isFavorite);
    EXPECT_EQ(editor->textView->text(), QStringLiteral("Saved and unsaved"));
    closeWindow();
    EXPECT_EQ(stored("A")->log, QStringLiteral("Saved and unsaved"));
    EXPECT_TRUE(stored("A")->isFavorite);
}

TEST_F(EditorTest, AnUpdateOfAnotherEntryLeavesTheShownOneAlone)
{
    DataService::shared().entries.push_back(makeEntry("B", QStringLiteral("B's own words")));
    open(makeEntry("A", QStringLiteral("A's words")));
    typeAtEnd(QStringLiteral(", more"));
    Entry other = *stored("B");
    other.isFavorite = true;
    // The flag and the log both differ from A's, so a leak of either into the shown entry would be
    // noticed.
    other.log = QStringLiteral("B changed elsewhere");
    DataService::shared().update(other);

    EXPECT_EQ(editor->entry()->id, QStringLiteral("A"));
    EXPECT_FALSE(editor->entry()->isFavorite);
    EXPECT_EQ(editor->textView->text(), QStringLiteral("A's words, more"));
    closeWindow();
    EXPECT_EQ(stored("A")->log, QStringLiteral("A's words, more"));
    EXPECT_EQ(stored("B")->log, QStringLiteral("B changed elsewhere"));
}

TEST_F(EditorTest, ASwitchToAnotherEntryShowsItsTextAndNeverCrossWrites)
{
    const QList<UIImagePtr> images { makeGradientImage(Qt::red, Qt::blue) };
    DataService::shared().entries.push_back(makeEntry("B"));
    DataService::shared().entries.push_back(makeEntry("C", QStringLiteral("C's text"), images));
    open(makeEntry("A", QStringLiteral("A's text")));
    typeAtEnd(QStringLiteral(" typed for A"));

    // The switch drops what was typed for A: the store still has "A's text" at the end. B, which
    // has no log, comes in between to show that the text view is emptied rather than left with A's
    // words.
    editor->setEntry(*stored("B"));
    EXPECT_EQ(editor->textView->text(), QString());
    editor->setEntry(*stored("C"));
    EXPECT_EQ(editor->textView->text(), QStringLiteral("C's text"));
    typeAtEnd(QStringLiteral(", then some"));
    // Starts after the switches, so the single post expected below is the closing's. The stored
    // logs of A and B show that the switches did not write the typed text to either.
    StoreWatcher watcher;
    closeWindow();

    EXPECT_EQ(stored("A")->log, QStringLiteral("A's text"));
    EXPECT_FALSE(stored("B")->log);
    EXPECT_EQ(stored("C")->log, QStringLiteral("C's text, then some"));
    EXPECT_EQ(stored("C")->images, images);
    ASSERT_EQ(watcher.posted.size(), 1u);
    EXPECT_EQ(watcher.posted[0].id, QStringLiteral("C"));
}

TEST_F(EditorTest, TitleShowsTheDateInTheCurrentLocale)
{
    NSLocale::setCurrentLocaleIdentifier(QStringLiteral("en_US"));
    NSLocale::setCurrentTimeZoneIdentifier(QStringLiteral("UTC"));
    auto controller = EntryTableViewController::loadFromStoryboard();
    // The pattern below stays loose where locale data vary: \D+ takes whatever separates year and
    // time, and \W? an optional plain or narrow space before PM.
    controller->setEntry(makeEntry("A"));
    // Abbreviated month, two-digit day, four-digit year, then the 12-hour clock.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Mar 05, 2024\\D+03:07\\W?PM$"))
                    .match(controller->title())
                    .hasMatch())
        << controller->title().toStdString();

    const QString title = controller->title();
    controller->setEntry(std::nullopt);
    EXPECT_EQ(controller->title(), title);
    EXPECT_FALSE(controller->entry());

    NSLocale::setCurrentLocaleIdentifier(QStringLiteral("de_DE"));
    // The same entry is set again so that its title is made under the new locale.
    controller->setEntry(makeEntry("A"));
    // The day comes first there.
    EXPECT_TRUE(controller->title().startsWith(QStringLiteral("05.")))
        << controller->title().toStdString();
    // EditorTest's TearDown leaves the locale and time zone alone, so they are put back here for
    // the tests that follow.
    NSLocale::setCurrentLocaleIdentifier(std::nullopt);
    NSLocale::setCurrentTimeZoneIdentifier(std::nullopt);
}

TEST_F(EditorTest, TitleFollowsTheEntryAfterTheViewLoaded)
{
    NSLocale::setCurrentLocaleIdentifier(QStringLiteral("en_US"));
    open(makeEntry("A"));
    Entry later = makeEntry("B");
    // Noon UTC keeps the date at 1 January in time zones from UTC-12 to just below UTC+12, which
    // matters as this test sets no zone.
    later.dateCreated = NSDate::dateWithTimeIntervalSince1970(1735732800); // 1 January 2025, 12:00
    editor->setEntry(later);
    EXPECT_TRUE(editor->title().startsWith(QStringLiteral("Jan 01, 2025")))
        << editor->title().toStdString();
    auto* title
        = navigation->navigationBar()->findChild<QLabel*>(QStringLiteral("navigationTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), editor->title());
    NSLocale::setCurrentLocaleIdentifier(std::nullopt);
}

TEST_F(EditorTest, ColourPreferenceSwitchesWhileTheEditorIsOpen)
{
    open(makeEntry("A", QStringLiteral("Colours")));
    UIView* content = editor->entryCell->contentView();
    EXPECT_EQ(content->backgroundColor(), nullptr);
    EXPECT_EQ(editor->textView->textColor(), UIColor::labelColor());

    auto defaults = NSUserDefaults::standardUserDefaults();
    // Setting the default is all the test does: the open editor has to notice it by itself,
    // without a reload or a new entry.
    defaults->setBool(true, QStringLiteral("entry_color_preference"));
    EXPECT_EQ(content->backgroundColor(), UIColor::whiteColor());
    EXPECT_EQ(editor->textView->textColor(), UIColor::blackColor());
    EXPECT_EQ(editor->textView->currentTextColor(), QColor(Qt::black));
    // Looks at the paint as well as the property, since a colour that was set but not drawn would
    // pass the checks above.
    const QImage painted = content->widget()->grab().toImage();
    EXPECT_EQ(painted.pixelColor(2, 2), QColor(Qt::white));

    defaults->setBool(false, QStringLiteral("entry_color_preference"));
    EXPECT_EQ(content->backgroundColor(), nullptr);
    EXPECT_EQ(editor->textView->textColor(), UIColor::labelColor());
    // labelColor depends on the palette, so it is resolved against the widget's own before
    // comparing; the black and white above are fixed.
    EXPECT_EQ(editor->textView->currentTextColor(),
        UIColor::labelColor()->resolvedColor(editor->textView->widget()->palette()));
}

TEST_F(EditorTest, ShareButtonIsEnabledExactlyWhenThereIsText)
{
    open(makeEntry("A"));
    auto* button = navigation->navigationBar()->findChild<QToolButton*>(
        QStringLiteral("rightBarButtonItem"));
    ASSERT_TRUE(button);
    // The bar button item and the tool button that shows it are separate objects, so each is
    // checked. The state goes from off with no log, to on after "x", to off again after Backspace.
    EXPECT_FALSE(editor->navigationItem().rightBarButtonItem()->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    typeAtEnd(QStringLiteral("x"));
    EXPECT_TRUE(editor->navigationItem().rightBarButtonItem()->isEnabled());
    EXPECT_TRUE(button->isEnabled());
    QTest::keyClick(editor->textView->textEdit(), Qt::Key_Backspace);
    EXPECT_FALSE(button->isEnabled());
}

// Text that reaches the text view without typing: another window wrote the shown entry, or
// the editor switched to another entry.
struct TextArrival {
    const char* name;
    std::optional<NSString> shown;
    std::optional<NSString> arriving;
    // True sends the text through a store update of A, false through a switch to B.
    bool sameEntry;
};

void PrintTo(const TextArrival& row, std::ostream* out)
{
    *out << row.name;
}

class ShareButtonFollowsTextTest : public EditorTest,
                                   public ::testing::WithParamInterface<TextArrival> { };

TEST_P(ShareButtonFollowsTextTest, WhenTheTextIsSetFromOutside)
{
    const TextArrival& arrival = GetParam();
    DataService::shared().entries.push_back(makeEntry("B", arrival.arriving));
    open(makeEntry("A", arrival.shown));
    auto* button = navigation->navigationBar()->findChild<QToolButton*>(
        QStringLiteral("rightBarButtonItem"));
    ASSERT_TRUE(button);
    // The starting state is asserted because each row flips it: a button that starts disabled must
    // end enabled, and the other way round. A button that never changed would therefore fail in
    // all four rows.
    ASSERT_EQ(button->isEnabled(), !arrival.shown.value_or(NSString()).isEmpty());

    // Nothing was typed here, so the update's log replaces the shown text. Typed text, in
    // contrast, survives an update.
    if (arrival.sameEntry) {
        Entry written = *stored("A");
        written.log = arrival.arriving;
        DataService::shared().update(written);
    } else {
        editor->setEntry(*stored("B"));
    }

    const bool hasText = !arrival.arriving.value_or(NSString()).isEmpty();
    // Asserted before the button is looked at: if the text did not arrive, the button's state says
    // nothing.
    ASSERT_EQ(editor->textView->text(), arrival.arriving.value_or(NSString()));
    EXPECT_EQ(editor->navigationItem().rightBarButtonItem()->isEnabled(), hasText);
    EXPECT_EQ(button->isEnabled(), hasText);
}

// An empty log and an absent one both count as no text; storeClearsText brings the first,
// switchToEntryWithout the second.
INSTANTIATE_TEST_SUITE_P(Arrivals, ShareButtonFollowsTextTest,
    ::testing::Values(TextArrival { "storeWritesText", std::nullopt, QStringLiteral("Hi"), true },
        TextArrival { "storeClearsText", QStringLiteral("Hi"), QStringLiteral(""), true },
        TextArrival { "switchToEntryWithText", std::nullopt, QStringLiteral("Hi"), false },
        TextArrival { "switchToEntryWithout", QStringLiteral("Hi"), std::nullopt, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, GalleryShowsTheEntrysImagesInOrder)
{
    const QList<UIImagePtr> images { makeGradientImage(Qt::red, Qt::yellow),
        makeGradientImage(Qt::green, Qt::cyan), makeGradientImage(Qt::blue, Qt::magenta) };
    open(makeEntry("A", std::nullopt, images));
    ASSERT_EQ(editor->collectionView->numberOfItemsInSection(0), 3);
    for (long item = 0; item < 3; ++item) {
        auto cell = std::dynamic_pointer_cast<ImageCollectionViewCell>(
            editor->collectionView->cellForItemAtIndexPath({ 0, item }));
        ASSERT_TRUE(cell) << item;
        // Images compare by identity, so this demands the very object from the entry at the same
        // position, both in the cell and in its image view.
        EXPECT_EQ(cell->image, images[item]);
        EXPECT_EQ(cell->imageView->image(), images[item]);
        EXPECT_TRUE(cell->widget()->isVisible());
    }
    EXPECT_EQ(editor->dataSource->itemIdentifierForIndexPath({ 0, 2 }), images[2]);
}

// Photos from files are drawn from thumbnails decoded off the GUI thread: each cell shows its
// photo on screen once the thumbnail has come, with nothing but events in between.
TEST_F(EditorTest, GalleryShowsPhotosFromEncodedDataOnScreen)
{
    // Each colour has one channel at 200 or more and two at 20, so a wrong photo or a white area
    // is far outside the margin used below.
    const QList<QColor> colours { QColor(220, 20, 20), QColor(20, 200, 20), QColor(20, 20, 220) };
    QList<UIImagePtr> photos;
    for (const QColor& colour : colours) {
        QImage pixels(1600, 1200, QImage::Format_RGB32);
        pixels.fill(colour);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        pixels.save(&buffer, "JPEG");
        photos.append(UIImage::imageWithData(jpeg));
        ASSERT_TRUE(photos.back());
    }
    open(makeEntry("A", std::nullopt, photos));
    QWidget* shownWindow = window->mainWindow();
    const auto onScreen = [&](long item) {
        auto cell = editor->collectionView->cellForItemAtIndexPath({ 0, item });
        const QWidget* view
            = std::dynamic_pointer_cast<ImageCollectionViewCell>(cell)->imageView->widget();
        const QPoint centre = view->mapTo(shownWindow, view->rect().center());
        // Grabs the window as it stands on screen, so only what was really painted counts. The
        // point is then scaled by the ratio of the widths: if a 720-point window gives a
        // 1440-pixel grab, (100, 50) is read at (200, 100).
        const QImage shown = shownWindow->screen()->grabWindow(shownWindow->winId()).toImage();
        // The offscreen platform's grab may come at the window's size in points.
        return shown.pixelColor(centre * (qreal(shown.width()) / shownWindow->width()));
    };
    for (long item = 0; item < 3; ++item) {
        SCOPED_TRACE(item);
        const QColor expected = colours[item];
        // qWaitFor runs the event loop until the colour is right or its time is up. JPEG shifts
        // colours a little, hence the margin: for an expected red of 220, values from 201 to 239
        // pass.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const QColor shown = onScreen(item);
            return qAbs(shown.red() - expected.red()) < 20
                && qAbs(shown.green() - expected.green()) < 20
                && qAbs(shown.blue() - expected.blue()) < 20;
        })) << onScreen(item).name().toStdString();
    }
}

// Cells scrolled out are taken again for other photos while thumbnails are still decoding:
// every cell ends showing its own photo, never the one it was asked to show before.
TEST_F(EditorTest, GalleryCellsReusedBeforeTheirThumbnailsCameShowTheirOwnPhotos)
{
    QList<QColor> colours;
    QList<UIImagePtr> photos;
    for (int index = 0; index < 24; ++index) {
        // The hues run from 0 to 345 in steps of 15 degrees, and neighbours differ by about 47 in
        // one channel. The margin of 24 used below can therefore not take one photo for the next.
        colours.append(QColor::fromHsv(index * 15, 220, 220));
        QImage pixels(1200, 900, QImage::Format_RGB32);
        pixels.fill(colours.back());
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        pixels.save(&buffer, "JPEG");
        photos.append(UIImage::imageWithData(jpeg));
        ASSERT_TRUE(photos.back());
    }
    open(makeEntry("A", std::nullopt, photos));
    const auto& gallery = editor->collectionView;
    const double end = gallery->contentSize().width();
    // The strip must be more than two viewports wide, or the jumps below could leave cells in view
    // that are never taken again for another photo.
    ASSERT_GT(end, 2.0 * gallery->widget()->width());
    // Each stop gets one round of events and no wait for thumbnails, so cells can be taken again
    // while decoding for an earlier stop is still going on.
    for (const double offset : { end, 0.0, end / 2, end }) {
        gallery->setContentOffset({ offset, 0 });
        QCoreApplication::processEvents();
    }

    QWidget* shownWindow = window->mainWindow();
    const auto shownColour = [&](const ImageCollectionViewCell& cell) {
        // The middle of the part the gallery does not clip away.
        const QWidget* view = cell.imageView->widget();
        // A cell partly scrolled out may have its own centre beyond the gallery's edge, where the
        // grab shows something else.
        const QPoint centre = view->mapTo(shownWindow, view->visibleRegion().boundingRect().center());
        const QImage shown = shownWindow->screen()->grabWindow(shownWindow->winId()).toImage();
        return shown.pixelColor(centre * (qreal(shown.width()) / shownWindow->width()));
    };
    const auto showsItsOwnPhoto = [&](const ImageCollectionViewCell& cell) {
        // The expected colour follows from the image the cell says it holds, not from its
        // position. That image must be one of photos: indexOf gives -1 for any other, which is no
        // index into colours.
        const QColor expected = colours[photos.indexOf(cell.image)];
        const QColor shown = shownColour(cell);
        return qAbs(shown.red() - expected.red()) < 24 && qAbs(shown.green() - expected.green()) < 24
            && qAbs(shown.blue() - expected.blue()) < 24;
    };
    std::vector<std::shared_ptr<UICollectionViewCell>> visible;
    for (const auto& cell : gallery->visibleCells()) {
        // Slivers less than 8 points wide are left out, as too little of them shows to sample.
        if (cell->widget()->visibleRegion().boundingRect().width() >= 8)
            visible.push_back(cell);
    }
    // With no cells the loops below would pass without checking anything, and with one or two they
    // would show little.
    ASSERT_GE(visible.size(), 3U);
    for (const auto& shown : visible) {
        const auto cell = std::dynamic_pointer_cast<ImageCollectionViewCell>(shown);
        ASSERT_TRUE(cell);
        SCOPED_TRACE(photos.indexOf(cell->image));
        ASSERT_EVENTUALLY(showsItsOwnPhoto(*cell));
    }
    // Whatever was still on its way for the photos scrolled past has come by now or never will.
    QCoreApplication::processEvents();
    // A late thumbnail of an earlier photo could still overwrite a cell that was right a moment
    // ago, so each is looked at once more, now without waiting.
    for (const auto& shown : visible) {
        const auto cell = std::dynamic_pointer_cast<ImageCollectionViewCell>(shown);
        EXPECT_TRUE(showsItsOwnPhoto(*cell)) << photos.indexOf(cell->image);
    }
}

TEST_F(EditorTest, AnImageObjectNeverStandsTwiceInTheList)
{
    const UIImagePtr once = makeGradientImage(Qt::red, Qt::yellow);
    const UIImagePtr other = makeGradientImage(Qt::green, Qt::cyan);
    // The image objects serve as the data source's identifiers, which must be unique. The first of
    // each stays in place: once, other, once becomes once, other.
    open(makeEntry("A", std::nullopt, { once, other, once }));
    EXPECT_EQ(editor->entry()->images, (QList<UIImagePtr> { once, other }));
    EXPECT_EQ(editor->collectionView->numberOfItemsInSection(0), 2);

    Entry repeated = *editor->entry();
    // Repeats in a row, in a new order: other three times and then once becomes other, once. The
    // order of the earlier list must not survive.
    repeated.images = { other, other, other, once };
    editor->setEntry(repeated);
    editor->updateSnapshot(true);
    EXPECT_EQ(editor->entry()->images, (QList<UIImagePtr> { other, once }));
    EXPECT_EQ(editor->dataSource->snapshot().itemIdentifiers(),
        (std::vector<UIImagePtr> { other, once }));
}

TEST_F(EditorTest, AnUpdateOfTheShownEntryRefreshesTheGallery)
{
    const UIImagePtr first = makeGradientImage(Qt::red, Qt::yellow);
    open(makeEntry("A", std::nullopt, { first }));
    auto firstCell = editor->collectionView->cellForItemAtIndexPath({ 0, 0 });
    Entry withMore = *stored("A");
    const UIImagePtr added = makeGradientImage(Qt::green, Qt::cyan);
    // Putting the new image in front moves the old one from item 0 to item 1. Its cell has to move
    // along as the same object, which tells an update by differences from a full rebuild.
    withMore.images.prepend(added);
    DataService::shared().update(withMore);
    ASSERT_EQ(editor->collectionView->numberOfItemsInSection(0), 2);
    EXPECT_EQ(editor->collectionView->cellForItemAtIndexPath({ 0, 1 }), firstCell);
    EXPECT_EQ(std::dynamic_pointer_cast<ImageCollectionViewCell>(
                  editor->collectionView->cellForItemAtIndexPath({ 0, 0 }))
                  ->image,
        added);
}

// The header lights up under the pointer and keeps one hover recogniser however often the
// gallery reloads.
TEST_F(EditorTest, HeaderLightsUpUnderThePointer)
{
    open(makeEntry("A", std::nullopt, { makeGradientImage(Qt::red, Qt::yellow) }));
    const UIColorPtr primaryTint = UIColor::colorNamed(QStringLiteral("PrimaryTint"));
    // Posting the notification makes the gallery reload without any real change to the window's
    // size.
    const auto resize = [] {
        NSNotificationCenter::defaultCenter().postNotificationName(
            QStringLiteral("quorvane.Kestrelpad.WindowSizeChanged"), nullptr);
    };
    resize();
    auto view = header();
    ASSERT_TRUE(view);
    QWidget* widget = view->widget();

    // The event is sent straight to the header, so it does not matter where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(widget, &enter);
    EXPECT_EQ(view->backgroundColor(), primaryTint);
    EXPECT_EQ(view->tintColor(), UIColor::whiteColor());
    // Column 3 lies inside the border, which is one device pixel wide, so this reads the
    // background.
    EXPECT_EQ(widget->grab().toImage().pixelColor(3, widget->height() - 3),
        primaryTint->resolvedColor(widget->palette()));

    // The gallery reloads while the pointer rests on the header.
    resize();
    resize();
    // The reloads must hand back the same header view; otherwise the Leave event below would go to
    // a widget that is no longer the header. A recogniser added at each reload would make the
    // count grow beyond 1.
    ASSERT_EQ(header(), view);
    EXPECT_EQ(view->gestureRecognizers().size(), 1u);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
    EXPECT_EQ(view->backgroundColor(), nullptr);
    EXPECT_EQ(view->tintColor(), primaryTint);
}

TEST_F(EditorTest, HeaderHoverFollowsTheRealPointer)
{
    open(makeEntry("A"));
    auto view = header();
    ASSERT_TRUE(view);
    QWidget* widget = view->widget();
    QWidget* top = window->mainWindow();
    // QTest::mouseMove takes a point in the given widget, so the header's point goes through
    // global coordinates into the window's. Aiming at the window leaves it to Qt to find the child
    // underneath and send the enter and leave events.
    QTest::mouseMove(top, top->mapFromGlobal(widget->mapToGlobal(QPoint(4, 4))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->backgroundColor() != nullptr; }));
    QTest::mouseMove(
        top, top->mapFromGlobal(editor->textView->widget()->mapToGlobal(QPoint(40, 40))));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->backgroundColor() == nullptr; }));
    EXPECT_EQ(view->tintColor(), UIColor::colorNamed(QStringLiteral("PrimaryTint")));
}

TEST_F(EditorTest, AddPhotoButtonOpensTheAddPhotoSheetAtTheButton)
{
    open(makeEntry("A"));
    auto* button = header()->widget()->findChild<QToolButton*>(QStringLiteral("addPhotoButton"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Add Photo"));
    QTest::mouseClick(button, Qt::LeftButton);

    auto sheet = std::dynamic_pointer_cast<UIAlertController>(editor->presentedViewController());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->title(), QStringLiteral("Add Photo"));
    EXPECT_EQ(sheet->message(), QStringLiteral("Add a photo to your entry"));
    EXPECT_EQ(sheet->preferredStyle(), UIAlertControllerStyle::ActionSheet);
    std::vector<QString> titles;
    for (const auto& action : sheet->actions())
        titles.push_back(action->title());
    std::vector<QString> expected { QStringLiteral("Choose Photo"), QStringLiteral("Cancel") };
    // The camera action depends on the machine: where a camera is available it comes first of
    // three, otherwise the sheet has two actions.
    if (UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::Camera))
        expected.insert(expected.begin(), QStringLiteral("Take Photo"));
    EXPECT_EQ(titles, expected);
    auto* popover = sheet->popoverPresentationController();
    ASSERT_TRUE(popover);
    EXPECT_EQ(popover->sourceView().get(), UIView::fromWidget(button));
    ASSERT_TRUE(popover->sourceRect().has_value());
    // The conversion to QRectF comes before center() because an integer QRect rounds: a 30x20
    // button has its centre at (15, 10) as a QRectF but at (14, 9) as a QRect.
    EXPECT_EQ(*popover->sourceRect(), QRectF(QRectF(button->rect()).center(), QSizeF()));
    // The sheet is taken down before TearDown, which accepts no top-level widget left behind.
    editor->dismissViewControllerAnimated(false);
}

TEST_F(EditorTest, HeaderBorderIsOneDevicePixel)
{
    open(makeEntry("A"));
    auto view = header();
    ASSERT_TRUE(view);
    const double scale = UIScreen::mainScreen().scale();
    // ScaledScreenTest sets this variable for its child process, to prove that the scale took
    // effect there. Without it the screen's scale is taken as it is.
    if (const QByteArray expected = qgetenv("KESTRELPAD_EXPECTED_SCALE"); !expected.isEmpty()) {
        EXPECT_DOUBLE_EQ(scale, expected.toDouble());
    }
    // The width is in points: at scale 2 the border is 0.5 points wide, which is again one pixel.
    EXPECT_DOUBLE_EQ(view->layer().borderWidth(), 1.0 / scale);
    EXPECT_EQ(view->layer().borderColor(), UIColor::colorNamed(QStringLiteral("PrimaryTint")));

    // Painted at the screen's own pixel ratio, the outermost pixel column is the border and the
    // next one is not.
    QImage image(view->widget()->size() * scale, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the widget paints in points onto a grid of device pixels: at scale 2, a
    // header 700 points wide fills 1400 columns.
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    view->widget()->render(&image);
    const QColor border = UIColor::colorNamed(QStringLiteral("PrimaryTint"))
                              ->resolvedColor(view->widget()->palette());
    // A third of the way down, the sampled row is clear of the borders along the top and bottom.
    const int middle = image.height() / 3;
    EXPECT_EQ(image.pixelColor(0, middle), border);
    // Exact colours are compared: a border two pixels wide fails here, and one blurred across both
    // columns fails on the line above.
    EXPECT_NE(image.pixelColor(1, middle), border);
}

// Runs the border check again in a child process whose screen has the given scale.
class ScaledScreenTest : public ::testing::TestWithParam<int> { };

// Qt reads the scale factor when the application starts, so this running process cannot take on
// another one and a child is needed.
TEST_P(ScaledScreenTest, HeaderBorderIsOneDevicePixel)
{
    QProcess child;
    // Starts from the current environment because setProcessEnvironment replaces the whole of it,
    // including variables the child may need to load its libraries.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(GetParam()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KESTRELPAD_EXPECTED_SCALE"), QString::number(GetParam()));
    child.setProcessEnvironment(environment);
    // The filter names EditorTest's test alone. The test here has the same second name but another
    // suite, so the child starts no children of its own.
    child.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=EditorTest.HeaderBorderIsOneDevicePixel") });
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    // An exit code of 0 is not enough, as a filter that matches no test can also end with 0; the
    // output must report one passed test.
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledScreenTest, ::testing::Values(1, 2),
    [](const ::testing::TestParamInfo<int>& info) { return "scale" + std::to_string(info.param); });

} // namespace
