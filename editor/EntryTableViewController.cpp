/*
 * Runs the editor of one journal entry on a working copy, m_entry, which reaches the store only
 * through writeBackEdits. Changes to the entry pass mostly through setEntry, which drops repeated
 * images and refreshes the title; updateSnapshot then rebuilds the gallery from the working copy,
 * as setEntry does so itself only for an entry with another id. Store updates arrive as
 * notifications and are merged with what was typed or picked here, using m_storedText and
 * m_addedImages to tell local edits from stored state. Images come in from the picker, from drops
 * on the gallery and from drops on the text. Picker and drop results arrive later in callbacks, so
 * these hold the editor weakly or keep it alive until they finish.
 */
#include "EntryTableViewController.h"

#include "ImageCollectionViewCell.h"
#include "ShareSheet.h"

#include "foundation/NSDateFormatter.h"
#include "foundation/NSLocalizedString.h"
#include "foundation/NSNotification.h"
#include "foundation/NSNotificationCenter.h"
#include "foundation/NSUserDefaults.h"
#include "model/DataService.h"
#include "model/JournalNotifications.h"
#include "resources/AppActions.h"
#include "ui/UIAlertController.h"
#include "ui/UICollectionView.h"
#include "ui/UICollectionViewDiffableDataSource.h"
#include "ui/UICollectionViewDropCoordinator.h"
#include "ui/UIColor.h"
#include "ui/UICommand.h"
#include "ui/UIGestureRecognizer.h"
#include "ui/UIImageView.h"
#include "ui/UIPopoverPresentationController.h"
#include "ui/UIScreen.h"
#include "ui/UIStoryboard.h"
#include "ui/UITableViewCell.h"
#include "ui/UITextView.h"

#include "foundation/DispatchQueue.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <unordered_set>

namespace {

// The controller's own selectors, registered once and observed or targeted with.
constexpr const char* entryUpdatedSelector = "handleEntryUpdatedWithNotification:";
constexpr const char* userDefaultChangedSelector = "handleUserDefaultChangedWithNotification:";
// No colon at the end, as the handler takes no argument; its lambda ignores the one it is handed.
constexpr const char* windowSizeChangedSelector = "handleWindowSizeChanged";
constexpr const char* hoveringSelector = "hovering:";

const NSString& primaryTint()
{
    static const NSString name = QStringLiteral("PrimaryTint");
    return name;
}

// The gallery shows each image object once, so a list must not hold one twice.
QList<UIImagePtr> withoutRepeats(const QList<UIImagePtr>& images)
{
    // Keyed by address: two image objects with equal pictures both stay, while [a, b, a] becomes
    // [a, b].
    std::unordered_set<UIImage*> seen;
    QList<UIImagePtr> result;
    for (const UIImagePtr& image : images) {
        if (seen.insert(image.get()).second)
            result.append(image);
    }
    // Equal sizes mean nothing was dropped, so the given list is returned and goes on sharing its
    // storage with the caller's.
    return result.size() == images.size() ? images : result;
}

// One formatter for every editor: building one costs milliseconds, and it follows the locale.
const NSDateFormatter& titleFormatter()
{
    // A local static is initialised once, on the first call, even when several threads ask at the
    // same time.
    static const auto formatter = [] {
        auto made = std::make_unique<NSDateFormatter>();
        made->setLocalizedDateFormatFromTemplate(QStringLiteral("MMM dd yyyy, hh:mm"));
        return made;
    }();
    return *formatter;
}

} // namespace

// Selectors are bound here, before viewDidLoad names them to the notification center and
// galleryHeader to its recognisers.
EntryTableViewController::EntryTableViewController()
{
    // The cast yields null for an argument of another type, so the handler has to accept null.
    registerSelector(entryUpdatedSelector, [this](const NSObjectPtr& argument) {
        handleEntryUpdatedWithNotification(std::dynamic_pointer_cast<NSNotification>(argument));
    });
    registerSelector(userDefaultChangedSelector, [this](const NSObjectPtr& argument) {
        handleUserDefaultChangedWithNotification(
            std::dynamic_pointer_cast<NSNotification>(argument));
    });
    registerSelector(
        windowSizeChangedSelector, [this](const NSObjectPtr&) { handleWindowSizeChanged(); });
    registerSelector(hoveringSelector, [this](const NSObjectPtr& argument) {
        hovering(dynamic_cast<UIHoverGestureRecognizer*>(argument.get()));
    });
    registerSelector(AppAction::share, [this](const NSObjectPtr& sender) { share(sender); });
    registerSelector(AppAction::addImage, [this](const NSObjectPtr& sender) { addImage(sender); });
}

EntryTableViewController::~EntryTableViewController()
{
    // The center was given a plain pointer to this object in viewDidLoad, so the registration must
    // end before the object does.
    NSNotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<EntryTableViewController> EntryTableViewController::loadFromStoryboard()
{
    auto storyboard = UIStoryboard::storyboardWithName(QStringLiteral("Main"));
    if (!storyboard)
        return nullptr;
    // Null as well when the scene holds a controller of another class, so callers must check the
    // result.
    return std::dynamic_pointer_cast<EntryTableViewController>(
        storyboard->instantiateViewControllerWithIdentifier(QStringLiteral("EntryDetail")));
}

void EntryTableViewController::setEntry(const std::optional<Entry>& entry)
{
    // Compares ids, not contents: going from entry A to a changed A keeps the text view as it is,
    // going from A to B replaces the text. An absent entry does not count as another one; it
    // empties the working copy and leaves text, gallery and title standing.
    const bool anotherEntry = entry && (!m_entry || m_entry->id != entry->id);
    if (anotherEntry) {
        // Both fields describe the entry shown until now. Left as they were, the next store update
        // would append the old entry's images to the new one and compare its text with the wrong
        // original.
        m_addedImages.clear();
        m_storedText = entry->log.value_or(QString());
    }
    m_entry = entry;
    // Done on the working copy, after the assignment, so the caller's entry keeps its list.
    if (m_entry)
        m_entry->images = withoutRepeats(m_entry->images);
    // Another entry shows its own text and images, also when it comes after the view loaded
    // (the list's first appearance hands its first entry to the editor already on screen).
    if (anotherEntry && isViewLoaded()) {
        showText(m_entry->log.value_or(QString()));
        updateSnapshot(false);
    }
    refreshTitle();
}

void EntryTableViewController::refreshTitle()
{
    if (!m_entry)
        return;
    // The title follows the date only; setting it lays the navigation bar out again.
    const NSString shown = titleFormatter().stringFromDate(m_entry->dateCreated);
    if (shown != title())
        setTitle(shown);
}

void EntryTableViewController::viewDidLoad()
{
    UITableViewController::viewDidLoad();
    // An entry set before the view loaded could not reach the text view then, so its text is shown
    // here.
    showText(m_entry ? m_entry->log.value_or(QString()) : QString());
    // The data source must exist before updateSnapshot below, which does nothing without one.
    dataSource = std::make_shared<GalleryDataSource>(collectionView,
        [this](UICollectionView* view, const NSIndexPath& indexPath, const UIImagePtr& image) {
            return galleryCell(view, indexPath, image);
        });
    dataSource->supplementaryViewProvider
        = [this](UICollectionView* view, const NSString& kind, const NSIndexPath& indexPath) {
              return galleryHeader(view, kind, indexPath);
          };
    collectionView->setDataSource(dataSource);
    // Not animated, as this is the first filling and there is no earlier content to move from.
    updateSnapshot(false);
    auto& center = NSNotificationCenter::defaultCenter();
    center.addObserver(this, entryUpdatedSelector, JournalNotifications::entryUpdated());
    center.addObserver(this, userDefaultChangedSelector, NSUserDefaultsDidChangeNotification());
    center.addObserver(this, windowSizeChangedSelector, JournalNotifications::windowSizeChanged());
    applyColorPreference();
    // Delegates need a shared pointer to this controller. That is possible here but not in the
    // constructor, where no shared owner exists yet.
    textView->addInteraction(UIDropInteraction::initWithDelegate(
        std::static_pointer_cast<UIDropInteractionDelegate>(sharedAs<EntryTableViewController>())));
    const auto self = sharedAs<EntryTableViewController>();
    collectionView->setDropDelegate(std::static_pointer_cast<UICollectionViewDropDelegate>(self));
    collectionView->setDragDelegate(std::static_pointer_cast<UICollectionViewDragDelegate>(self));
    view()->setBackgroundColor(UIColor::secondarySystemBackgroundColor());
    collectionView->setShowsHorizontalScrollIndicator(true);
}

void EntryTableViewController::viewWillDisappear(bool animated)
{
    UITableViewController::viewWillDisappear(animated);
    writeBackEdits();
}

void EntryTableViewController::writeBackEdits()
{
    // Without a loaded view there is no typed text to read, and the outlets may not be connected.
    if (!m_entry || !isViewLoaded())
        return;
    // A copy: the store's notification reassigns the working copy while update runs.
    Entry written = *m_entry;
    written.log = textView->text();
    // The id is unchanged, so this leaves the text view and the cursor in it alone.
    setEntry(written);
    // Both fields are settled before update, because the store's notification comes back into
    // handleEntryUpdatedWithNotification while update runs. It must find the text view equal to
    // m_storedText and no images left waiting, or it would treat what was just written as still
    // unsaved.
    m_addedImages.clear();
    m_storedText = textView->text();
    DataService::shared().update(written);
}

void EntryTableViewController::handleEntryUpdatedWithNotification(
    const std::shared_ptr<NSNotification>& notification)
{
    if (!notification || !notification->userInfo())
        return;
    const Entry* updated = notification->userInfo()->objectForKey<Entry>(QStringLiteral("entry"));
    if (!updated)
        return;
    // Another entry's change never reaches the shown one.
    if (!m_entry || updated->id != m_entry->id)
        return;
    // Text typed here and not yet written back stays; a text view showing the entry as it was
    // follows the store, or its next write-back would undo what another window stored. Images
    // added here and not yet written back stay too.
    const bool textUnchanged = isViewLoaded() && textView->text() == m_storedText;
    m_storedText = updated->log.value_or(QString());
    Entry adopted = *updated;
    for (const UIImagePtr& image : m_addedImages) {
        // Skips images the update already carries, so a picked image that has reached the store is
        // not added again.
        if (!adopted.images.contains(image))
            adopted.images.append(image);
    }
    setEntry(adopted);
    // Needed because setEntry leaves the text view alone when the id is the same.
    if (textUnchanged)
        showText(m_entry->log.value_or(QString()));
    updateSnapshot(true);
}

void EntryTableViewController::handleUserDefaultChangedWithNotification(
    const std::shared_ptr<NSNotification>&)
{
    applyColorPreference();
}

void EntryTableViewController::handleWindowSizeChanged()
{
    collectionView->reloadData();
}

void EntryTableViewController::textViewDidChange(UITextView*)
{
    updateShareButton();
}

// Copies the text into the working copy only. m_storedText stays as it was, so the text still
// counts as typed and not written back. The parameter hides the outlet of the same name.
void EntryTableViewController::textViewDidEndEditing(UITextView* textView)
{
    if (!m_entry)
        return;
    auto entry = *m_entry;
    entry.log = textView->text();
    setEntry(entry);
}

void EntryTableViewController::showText(const NSString& text)
{
    // Text set here never reaches textViewDidChange, but the share button follows it all the same.
    textView->setText(text);
    updateShareButton();
}

void EntryTableViewController::updateShareButton()
{
    // The scene may have no right bar button item; then there is nothing to enable.
    if (const auto& item = navigationItem().rightBarButtonItem())
        item->setEnabled(!textView->text().isEmpty());
}

void EntryTableViewController::share(const NSObjectPtr&)
{
    const NSString text = textView->text();
    if (text.isEmpty())
        return;
    // Without an entry the images are absent rather than an empty list; the text alone is still
    // shared.
    presentShareSheet(*this, text, m_entry ? std::optional(m_entry->images) : std::nullopt, nullptr,
        navigationItem().rightBarButtonItem());
}

void EntryTableViewController::validateCommand(UICommand* command)
{
    if (command->action() != AppAction::share)
        return UITableViewController::validateCommand(command);
    // Sets the attributes in both cases, so a command disabled earlier is enabled again once there
    // is text.
    command->setAttributes(
        canShare() ? UIMenuElementAttributes::None : UIMenuElementAttributes::Disabled);
}

bool EntryTableViewController::canShare() const
{
    // The order matters: the text view is an outlet and is read only once the view is known to be
    // loaded.
    return m_entry && isViewLoaded() && !textView->text().isEmpty();
}

void EntryTableViewController::addImage(const NSObjectPtr& sender)
{
    // Ends text editing before the sheet covers the editor, which takes the keyboard away.
    textView->resignFirstResponder();
    auto sheet = UIAlertController::alertControllerWithTitle(Localizable::tr("Add Photo"),
        Localizable::tr("Add a photo to your entry"), UIAlertControllerStyle::ActionSheet);
    const std::weak_ptr<EntryTableViewController> weakSelf = sharedAs<EntryTableViewController>();
    // Builds the handler for one source. It holds the editor weakly, so an open sheet does not
    // keep the editor alive, and a choice made after the editor is gone does nothing.
    const auto present = [weakSelf](UIImagePickerControllerSourceType source) {
        return [weakSelf, source](const UIAlertActionPtr&) {
            if (auto self = weakSelf.lock())
                self->presentImagePicker(source);
        };
    };
    // The camera is offered only where there is one; the photo library is offered without such a
    // check.
    if (UIImagePickerController::isSourceTypeAvailable(UIImagePickerControllerSourceType::Camera))
        sheet->addAction(UIAlertAction::actionWithTitle(Localizable::tr("Take Photo"),
            UIAlertActionStyle::Default, present(UIImagePickerControllerSourceType::Camera)));
    sheet->addAction(UIAlertAction::actionWithTitle(Localizable::tr("Choose Photo"),
        UIAlertActionStyle::Default, present(UIImagePickerControllerSourceType::PhotoLibrary)));
    auto* popover = sheet->popoverPresentationController();
    // A sender that is not a view, such as a bar button item or a menu command, fails the cast and
    // leaves the popover without an anchor from here.
    if (auto view = std::dynamic_pointer_cast<UIView>(sender); view && popover) {
        // The middle of the sender, in its own coordinates, where the popover points.
        popover->setSourceRect(QRectF(view->bounds().center(), QSizeF()));
        popover->setSourceView(view);
    }
    sheet->addAction(
        UIAlertAction::actionWithTitle(Localizable::tr("Cancel"), UIAlertActionStyle::Cancel));
    presentViewController(sheet, true);
}

void EntryTableViewController::presentImagePicker(UIImagePickerControllerSourceType sourceType)
{
    auto picker = std::make_shared<UIImagePickerController>();
    picker->setSourceType(sourceType);
    picker->setAllowsEditing(false);
    picker->setDelegate(std::static_pointer_cast<UIImagePickerControllerDelegate>(
        sharedAs<EntryTableViewController>()));
    presentViewController(picker, true);
}

void EntryTableViewController::didFinishPickingMediaWithInfo(
    UIImagePickerController*, const NSDictionary& info)
{
    const UIImagePtr* image = info.objectForKey<UIImagePtr>(UIImagePickerControllerOriginalImage);
    // Covers both a missing key and a key that holds a null image.
    if (!image || !*image)
        return;
    if (m_entry) {
        m_entry->images.append(*image);
        // Remembered apart from the entry, so that a store update arriving before the next
        // write-back, which replaces the working copy, does not lose the image.
        m_addedImages.append(*image);
    }
    const std::weak_ptr<EntryTableViewController> weakSelf
        = sharedAs<EntryTableViewController>();
    // The gallery is updated once the picker has gone, so the new image's animation plays in view.
    dismissViewControllerAnimated(true, [weakSelf] {
        if (auto self = weakSelf.lock())
            self->updateSnapshot(true);
    });
}

void EntryTableViewController::applyColorPreference()
{
    const bool colored = NSUserDefaults::standardUserDefaults()->boolForKey(
        QStringLiteral("entry_color_preference"));
    // Background and text colour change together: white goes with black text, which stays readable
    // in dark mode, and no background goes with the label colour that follows the system's
    // appearance.
    entryCell->contentView()->setBackgroundColor(colored ? UIColor::whiteColor() : nullptr);
    textView->setTextColor(colored ? UIColor::blackColor() : UIColor::labelColor());
}

void EntryTableViewController::updateSnapshot(bool animatingDifferences)
{
    GallerySnapshot snapshot;
    // The section is appended even without an entry, which leaves an empty gallery and removes the
    // images shown before.
    snapshot.appendSections({ 0 });
    if (m_entry)
        snapshot.appendItems(m_entry->images);
    // Before viewDidLoad there is no data source; viewDidLoad applies the working copy itself, so
    // nothing is lost.
    if (dataSource)
        dataSource->applySnapshot(std::move(snapshot), animatingDifferences);
}

std::shared_ptr<UICollectionViewCell> EntryTableViewController::galleryCell(
    UICollectionView* collectionView, const NSIndexPath& indexPath, const UIImagePtr& image)
{
    auto cell = std::dynamic_pointer_cast<ImageCollectionViewCell>(
        collectionView->dequeueReusableCellWithReuseIdentifier(
            QStringLiteral("ImageCollectionViewCell"), indexPath));
    if (!cell)
        return nullptr;
    // A dequeued cell may have shown another image before, so both the image and its view are
    // overwritten each time.
    cell->image = image;
    cell->imageView->setImage(cell->image);
    return cell;
}

std::shared_ptr<UICollectionReusableView> EntryTableViewController::galleryHeader(
    UICollectionView* collectionView, const NSString& kind, const NSIndexPath& indexPath)
{
    auto header = collectionView->dequeueReusableSupplementaryViewOfKind(
        kind, QStringLiteral("Header"), indexPath);
    if (!header)
        return nullptr;
    header->layer().setBorderColor(UIColor::colorNamed(primaryTint()));
    // One device pixel at any scale: at scale 2 the width is 0.5 points.
    header->layer().setBorderWidth(1.0 / UIScreen::mainScreen().scale());
    // A recycled header comes back with the recogniser it was given before, which also knows
    // whether the pointer is over it; one is enough.
    const auto& recognizers = header->gestureRecognizers();
    const bool hasHoverRecognizer
        = std::any_of(recognizers.begin(), recognizers.end(), [](const auto& recognizer) {
              return dynamic_cast<UIHoverGestureRecognizer*>(recognizer.get()) != nullptr;
          });
    if (!hasHoverRecognizer)
        header->addGestureRecognizer(
            UIHoverGestureRecognizer::initWithTarget(sharedAs<NSObject>(), hoveringSelector));
    return header;
}

void EntryTableViewController::hovering(UIHoverGestureRecognizer* recognizer)
{
    // Null for a call whose argument was no hover recogniser, and for a recogniser without a view.
    UIView* view = recognizer ? recognizer->view() : nullptr;
    if (!view)
        return;
    switch (recognizer->state()) {
    case UIGestureRecognizerState::Began:
    case UIGestureRecognizerState::Changed:
        view->setBackgroundColor(UIColor::colorNamed(primaryTint()));
        view->setTintColor(UIColor::whiteColor());
        break;
    case UIGestureRecognizerState::Ended:
        // Undoes what Began and Changed set, going back to the tint on no background.
        view->setBackgroundColor(nullptr);
        view->setTintColor(UIColor::colorNamed(primaryTint()));
        break;
    default:
        break;
    }
}

std::vector<UIDragItemPtr> EntryTableViewController::itemsForBeginningDragSession(
    UICollectionView*, UIDragSession*, const NSIndexPath& indexPath)
{
    // The row comes from the gallery, which can lag behind the working copy; with 3 images only
    // rows 0 to 2 give a drag item.
    if (!m_entry || indexPath.row < 0 || indexPath.row >= m_entry->images.size())
        return {};
    return { UIDragItem::initWithItemProvider(
        NSItemProvider::initWithObject(m_entry->images[indexPath.row])) };
}

bool EntryTableViewController::canHandleDropSession(UICollectionView*, UIDropSession* session)
{
    return session->canLoadObjectsOfClass(classOf<UIImage>());
}

bool EntryTableViewController::canHandleSession(UIDropInteraction*, UIDropSession* session)
{
    return session->canLoadObjectsOfClass(classOf<UIImage>());
}

UICollectionViewDropProposal EntryTableViewController::dropSessionDidUpdate(
    UICollectionView*, UIDropSession* session, const std::optional<NSIndexPath>&)
{
    // A local drag session exists only when the drag began in this application; images from
    // elsewhere are copied.
    return UICollectionViewDropProposal(
        session->localDragSession() ? UIDropOperation::Move : UIDropOperation::Copy,
        UICollectionViewDropIntent::InsertAtDestinationIndexPath);
}

void EntryTableViewController::performDropWithCoordinator(
    UICollectionView*, const UICollectionViewDropCoordinator& coordinator)
{
    // A drop without a destination, as on an empty gallery, goes to the front.
    const long position
        = coordinator.destinationIndexPath() ? coordinator.destinationIndexPath()->row : 0;
    const bool local = coordinator.session() && coordinator.session()->localDragSession();
    for (const UICollectionViewDropItem& item : coordinator.items()) {
        // A moved image leaves its place now; it returns there when its copy fails to load.
        UIImagePtr moved;
        long movedFrom = 0;
        // Only an item that came from a row of a gallery is taken out; a local drag without a
        // source path, such as one from another view, is inserted like a foreign image.
        if (local && item.sourceIndexPath && m_entry && item.sourceIndexPath->row >= 0
            && item.sourceIndexPath->row < m_entry->images.size()) {
            movedFrom = item.sourceIndexPath->row;
            Entry changed = *m_entry;
            // Taking the image out first makes the position count in the shortened list: moving a
            // in [a, b, c] to 2 leaves [b, c], then gives [b, c, a]. It also lets insertImage
            // accept the same image object, as that skips one already in the list.
            moved = changed.images.takeAt(movedFrom);
            setEntry(changed);
        }
        if (!item.dragItem || !item.dragItem->itemProvider())
            continue;
        // The load holds the editor until it completes; the provider releases it on the main
        // thread.
        item.dragItem->itemProvider()->loadObjectOfClass(classOf<UIImage>(),
            [self = sharedAs<EntryTableViewController>(), position, moved, movedFrom](
                const NSObjectPtr& object, const std::optional<NSError>& error) {
                auto image = std::dynamic_pointer_cast<UIImage>(object);
                if (image && !error) {
                    // The load may complete on another thread, while the working copy and the
                    // views belong to the main one.
                    DispatchQueue::main().async(
                        [self, image, position] { self->insertImage(image, position); });
                    return;
                }
                // No error here means the load succeeded but delivered an object that is not an
                // image.
                const std::string line = error ? error->localizedDescription().toStdString()
                                               : std::string("Error: object is not UIImage");
                DispatchQueue::main().async([self, line, moved, movedFrom] {
                    std::printf("%s\n", line.c_str());
                    std::fflush(stdout);
                    // Null for an image from elsewhere, which has no place to return to.
                    if (moved)
                        self->insertImage(moved, movedFrom);
                });
            });
    }
}

UIDropProposal EntryTableViewController::sessionDidUpdate(UIDropInteraction*, UIDropSession*)
{
    // Copy even for a drag from this editor's own gallery, since performDrop appends and takes
    // nothing out.
    return UIDropProposal(UIDropOperation::Copy);
}

void EntryTableViewController::performDrop(UIDropInteraction*, UIDropSession* session)
{
    const std::weak_ptr<EntryTableViewController> weakSelf = sharedAs<EntryTableViewController>();
    session->loadObjectsOfClass(
        classOf<UIImage>(), [weakSelf](const std::vector<NSObjectPtr>& objects) {
            // The load can outlast the editor; the images are then dropped.
            const auto self = weakSelf.lock();
            if (!self)
                return;
            if (self->m_entry) {
                Entry changed = *self->m_entry;
                for (const NSObjectPtr& object : objects) {
                    if (auto image = std::dynamic_pointer_cast<UIImage>(object))
                        changed.images.append(image);
                }
                // Goes through setEntry so that an image object the entry already has is not
                // listed twice.
                self->setEntry(changed);
            }
            self->updateSnapshot(true);
        });
}

void EntryTableViewController::insertImage(const UIImagePtr& image, long position)
{
    // An image already in the list keeps its place, and the snapshot below is applied all the
    // same.
    if (m_entry && !m_entry->images.contains(image)) {
        Entry changed = *m_entry;
        // The list may have changed while the image loaded: position 5 in a list of 2 becomes 2,
        // the end, and a negative one becomes 0.
        changed.images.insert(std::clamp(position, 0L, long(changed.images.size())), image);
        setEntry(changed);
    }
    updateSnapshot(true);
}
