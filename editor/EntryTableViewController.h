#pragma once

#include "model/Entry.h"

#include "ui/NSDiffableDataSourceSnapshot.h"
#include "ui/UICollectionView.h"
#include "ui/UIDropInteraction.h"
#include "ui/UIImagePickerController.h"
#include "ui/UITableViewController.h"
#include "ui/UITextViewDelegate.h"

#include <optional>

class UITextView;
class UICollectionView;
class UITableViewCell;
class UIHoverGestureRecognizer;
class UICollectionViewCell;
class UICollectionReusableView;
struct NSIndexPath;
template <class Section, class Item> class UICollectionViewDiffableDataSource;

// The editor of one entry: its date as title, its text and its gallery of images. It works
// on its own copy of the entry and writes it back to the store when its view disappears.
class EntryTableViewController : public UITableViewController,
                                 public UITextViewDelegate,
                                 public UIImagePickerControllerDelegate,
                                 public UIDropInteractionDelegate,
                                 public UICollectionViewDropDelegate,
                                 public UICollectionViewDragDelegate {
public:
    using GalleryDataSource = UICollectionViewDiffableDataSource<int, UIImagePtr>;
    using GallerySnapshot = NSDiffableDataSourceSnapshot<int, UIImagePtr>;

    EntryTableViewController();
    ~EntryTableViewController() override;

    // The "EntryDetail" scene of storyboard "Main"; none when it is not an editor.
    static std::shared_ptr<EntryTableViewController> loadFromStoryboard();

    // Outlets, connected by the storyboard scene.
    std::shared_ptr<UITextView> textView;
    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<UITableViewCell> entryCell;

    std::shared_ptr<GalleryDataSource> dataSource;

    const std::optional<Entry>& entry() const { return m_entry; }
    // An entry with another id than the shown one also brings its text into the text view, so
    // that the text written back always belongs to the entry it is written to.
    void setEntry(const std::optional<Entry>& entry);

    bool canBecomeFirstResponder() const override { return false; }
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    // Writes the shown entry with the typed text back to the store, as when the view
    // disappears; commands that look the shown entry up in the store call it first.
    void writeBackEdits();

    void handleEntryUpdatedWithNotification(const std::shared_ptr<NSNotification>& notification);
    void handleUserDefaultChangedWithNotification(
        const std::shared_ptr<NSNotification>& notification);
    void handleWindowSizeChanged();
    void textViewDidChange(UITextView* textView) override;
    void textViewDidEndEditing(UITextView* textView) override;
    void updateShareButton();
    // Shares the typed text, when there is some, and the entry's images.
    void share(const NSObjectPtr& sender);
    // Share is offered while the shown entry has text, typed here or stored.
    bool canShare() const;
    void validateCommand(UICommand* command) override;
    // The "Add Photo" sheet; a sender that is a view anchors its popover.
    void addImage(const NSObjectPtr& sender);
    void presentImagePicker(UIImagePickerControllerSourceType sourceType);
    // Appends the picked image and dismisses the picker; the picker's own cancel applies.
    void didFinishPickingMediaWithInfo(
        UIImagePickerController* picker, const NSDictionary& info) override;
    void applyColorPreference();
    void updateSnapshot(bool animatingDifferences);
    void hovering(UIHoverGestureRecognizer* recognizer);

    // Drag and drop of images: out of the gallery, into it (copied from elsewhere, moved
    // inside this application) and onto the text (appended).
    std::vector<UIDragItemPtr> itemsForBeginningDragSession(UICollectionView* collectionView,
        UIDragSession* session, const NSIndexPath& indexPath) override;
    bool canHandleDropSession(UICollectionView* collectionView, UIDropSession* session) override;
    UICollectionViewDropProposal dropSessionDidUpdate(UICollectionView* collectionView,
        UIDropSession* session, const std::optional<NSIndexPath>& destinationIndexPath) override;
    void performDropWithCoordinator(UICollectionView* collectionView,
        const UICollectionViewDropCoordinator& coordinator) override;
    bool canHandleSession(UIDropInteraction* interaction, UIDropSession* session) override;
    UIDropProposal sessionDidUpdate(
        UIDropInteraction* interaction, UIDropSession* session) override;
    void performDrop(UIDropInteraction* interaction, UIDropSession* session) override;

    std::shared_ptr<UICollectionViewCell> galleryCell(
        UICollectionView* collectionView, const NSIndexPath& indexPath, const UIImagePtr& image);
    std::shared_ptr<UICollectionReusableView> galleryHeader(
        UICollectionView* collectionView, const NSString& kind, const NSIndexPath& indexPath);

private:
    void refreshTitle();
    void showText(const NSString& text);
    // Puts a dropped image into the working copy at the position, or at the end when the list
    // has become shorter, and shows it.
    void insertImage(const UIImagePtr& image, long position);

    std::optional<Entry> m_entry;
    // Images added here since the last write-back: the store's copy of the entry, arriving
    // before that write-back, does not know them yet.
    QList<UIImagePtr> m_addedImages;
    // The shown entry's text as the store holds it, as far as this editor knows: the text view
    // shows the store's text when it equals this, else text typed here and not written back.
    NSString m_storedText;
};
