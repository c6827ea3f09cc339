/*
 * Builds a shown collection view with a delegate that records what is dropped on it, for the drag
 * and drop tests. GalleryWindow makes the layout, the data source and the images, and gives the
 * view one delegate for both drags and drops. That delegate answers while a drag is over the view;
 * on a drop it notes the destination and sources and starts a load, whose callback stores the
 * objects and sets loadsDone last. Tests read these public fields and aim with the points the
 * window computes from its layout.
 */
#pragma once

#include "support/DragAndDrop.h"
#include "ui/UICollectionView.h"
#include "ui/UICollectionViewCell.h"
#include "ui/UICollectionViewDiffableDataSource.h"
#include "ui/UICollectionViewDropCoordinator.h"
#include "ui/UIImage.h"

#include <QAbstractScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const NSIndexPath& path, std::ostream* out)
{
    *out << "[" << path.section << ", " << path.row << "]";
}

// Takes images that can be loaded, proposes `operation` and loads what is dropped.
class RecordingDropDelegate : public UICollectionViewDropDelegate,
                              public UICollectionViewDragDelegate {
public:
    bool canHandleDropSession(UICollectionView*, UIDropSession* session) override
    {
        return session->canLoadObjectsOfClass(classOf<UIImage>());
    }
    UICollectionViewDropProposal dropSessionDidUpdate(
        UICollectionView*, UIDropSession* session, const std::optional<NSIndexPath>&) override
    {
        // Overwritten at each update, so it describes the latest one; a drag from outside has no
        // local session.
        local = session->localDragSession() != nullptr;
        // The operation is read at each update, so a test can change what is proposed by setting
        // the field.
        return UICollectionViewDropProposal(
            operation, UICollectionViewDropIntent::InsertAtDestinationIndexPath);
    }
    void performDropWithCoordinator(
        UICollectionView*, const UICollectionViewDropCoordinator& coordinator) override
    {
        ++drops;
        destination = coordinator.destinationIndexPath();
        // Sources describe the latest drop only, while drops keeps counting.
        sources.clear();
        for (const auto& item : coordinator.items())
            sources.push_back(item.sourceIndexPath);
        coordinator.session()->loadObjectsOfClass(classOf<UIImage>(),
            [this, alive = std::weak_ptr<int>(m_alive)](const std::vector<NSObjectPtr>& objects) {
                // Loads that finish after the test are dropped.
                if (alive.expired())
                    return;
                loaded = objects;
                onMainThread = QThread::currentThread() == qApp->thread();
                loadsDone = true;
            });
    }
    std::vector<UIDragItemPtr> itemsForBeginningDragSession(
        UICollectionView*, UIDragSession*, const NSIndexPath& indexPath) override
    {
        // With three images, row 3 gives an empty list and not a read past the end.
        if (indexPath.row >= long(images.size()))
            return {};
        return { UIDragItem::initWithItemProvider(
            NSItemProvider::initWithObject(images[size_t(indexPath.row)])) };
    }

    // Indexed by row, in the order the gallery puts them in its snapshot; nothing here reorders
    // them if items move.
    std::vector<UIImagePtr> images;
    UIDropOperation operation = UIDropOperation::Copy;
    bool local = false;
    int drops = 0;
    std::optional<NSIndexPath> destination;
    std::vector<std::optional<NSIndexPath>> sources;
    std::vector<NSObjectPtr> loaded;
    // Not cleared by a new drop, so a test that waits for a second load has to reset it first.
    bool loadsDone = false;
    bool onMainThread = false;

private:
    // Lives as long as the delegate. The load callback holds a weak pointer to it and can tell
    // that the delegate is gone without touching `this`.
    std::shared_ptr<int> m_alive = std::make_shared<int>();
};

// A collection of three (or `count`) items 100 points wide, 10 apart after an inset of 10, in
// a window of its own, with the recording delegate for drops and drags.
class GalleryWindow {
public:
    using DataSource = UICollectionViewDiffableDataSource<int, UIImagePtr>;

    explicit GalleryWindow(int count = 3)
    {
        UICollectionViewFlowLayout layout;
        layout.itemSize = { 100, 100 };
        layout.sectionInset = { 10, 10, 10, 10 };
        collectionView = std::make_shared<UICollectionView>(layout);
        collectionView->registerCellFactory(
            QStringLiteral("Cell"), [] { return std::make_shared<UICollectionViewCell>(); });
        dataSource = std::make_shared<DataSource>(
            collectionView, [](UICollectionView* view, const NSIndexPath& path, const UIImagePtr&) {
                return view->dequeueReusableCellWithReuseIdentifier(QStringLiteral("Cell"), path);
            });
        collectionView->setDataSource(dataSource);
        collectionView->setDropDelegate(delegate);
        collectionView->setDragDelegate(delegate);
        const QColor colors[] = { Qt::red, Qt::green, Qt::blue };
        for (int item = 0; item < count; ++item) {
            QImage image(4, 3, QImage::Format_RGB32);
            // Hues step by 40 and wrap below 360: item 3 gets 120 and item 9 gets 0.
            image.fill(item < 3 ? colors[item] : QColor::fromHsv(item * 40 % 360, 200, 200));
            delegate->images.push_back(std::make_shared<UIImage>(image));
        }
        DataSource::Snapshot snapshot;
        snapshot.appendSections({ 0 });
        snapshot.appendItems(delegate->images);
        dataSource->applySnapshot(snapshot, false);
        // Three items need 10 + 3 * 100 + 2 * 10 + 10 = 340 points, so nothing scrolls at this
        // width; eight need 890 and do scroll.
        collectionView->widget()->resize(560, 140);
        collectionView->widget()->show();
    }

    QWidget* viewport() const
    {
        return static_cast<QAbstractScrollArea*>(collectionView->widget())->viewport();
    }
    // The gap before item k lies 5 points before its leading edge.
    static QPoint gap(long item) { return QPoint(5 + 110 * int(item), 60); }
    // Item k starts at 10 + 110 * k, and its centre is 50 further: item 2 gives (280, 60). Like
    // gap, this holds only while the content is not scrolled.
    static QPoint itemCenter(long item) { return QPoint(60 + 110 * int(item), 60); }

    std::shared_ptr<UICollectionView> collectionView;
    std::shared_ptr<DataSource> dataSource;
    // Its initializer runs before the constructor's body, which hands it to the view and fills its
    // images.
    std::shared_ptr<RecordingDropDelegate> delegate = std::make_shared<RecordingDropDelegate>();
};
