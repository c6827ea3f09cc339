#include "BenchPhotos.h"
#include "OffscreenBenchmark.h"

#include "editor/EntryTableViewController.h"
#include "editor/ImageCollectionViewCell.h"
#include "model/DataService.h"
#include "ui/UICollectionView.h"
#include "ui/UIImage.h"
#include "ui/UIImageView.h"
#include "ui/UINavigationController.h"
#include "ui/UIWindow.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMimeData>
#include <QProcess>
#include <QUrl>

#include <benchmark/benchmark.h>

namespace {

using namespace BenchPhotos;

constexpr int droppedCount = 50;

// Whether every cell on screen has the thumbnail of its image decoded for its size.
bool thumbnailsReady(const UICollectionView& gallery)
{
    for (const auto& shown : gallery.visibleCells()) {
        const auto cell = std::dynamic_pointer_cast<ImageCollectionViewCell>(shown);
        if (!cell || !cell->image || !cell->imageView)
            continue;
        const QWidget* view = cell->imageView->widget();
        const QSize box = (QSizeF(view->size()) * view->devicePixelRatioF()).toSize();
        if (cell->image->thumbnailIfReady(box).isNull())
            return false;
    }
    return true;
}

// Fifty twelve-megapixel photos dragged from a file manager and dropped at once on the gallery
// of an editor window, with real drag events. Measured from the drop until every photo is in
// the entry and the cells on screen show their thumbnails: the times to both, the longest gap
// between turns of the event loop over all of it, and the peak memory.
void BM_FiftyPhotosDroppedOnTheGallery(benchmark::State& state)
{
    if (!ensurePhotos()) {
        state.SkipWithError("the photos could not be generated");
        return;
    }
    QList<QUrl> urls;
    qint64 encodedBytes = 0;
    for (int index = 0; index < droppedCount; ++index) {
        urls << QUrl::fromLocalFile(photoPath(index));
        encodedBytes += QFileInfo(photoPath(index)).size();
    }
    for (auto _ : state) {
        const double residentBefore = peakResidentMegabytes();
        Entry entry = Entry::newEntry();
        DataService::shared().entries = { entry };
        auto editor = EntryTableViewController::loadFromStoryboard();
        editor->setEntry(entry);
        auto navigation = std::make_shared<UINavigationController>(editor);
        auto window = std::make_shared<UIWindow>();
        window->setRootViewController(navigation);
        window->mainWindow()->resize(900, 600);
        window->makeKeyAndVisible();
        if (!waitForExposed(window->mainWindow())) {
            state.SkipWithError("the window did not show");
            return;
        }
        QWidget* viewport
            = static_cast<QAbstractScrollArea*>(editor->collectionView->widget())->viewport();
        QMimeData data;
        data.setUrls(urls);
        const QPoint at(20, viewport->height() / 2);

        LoopGapMeter meter;
        meter.start();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        const double dropEventMs = meter.elapsedMilliseconds();
        while (
            editor->entry()->images.size() < droppedCount && meter.elapsedMilliseconds() < 60'000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double allInMs = meter.elapsedMilliseconds();
        while (!thumbnailsReady(*editor->collectionView) && meter.elapsedMilliseconds() < 60'000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The turn that delivers the last thumbnail and paints it.
        QCoreApplication::processEvents();
        const double allShownMs = meter.elapsedMilliseconds();
        meter.stop();

        state.counters["photos"] = droppedCount;
        state.counters["dropEventMs"] = dropEventMs;
        state.counters["allInEntryMs"] = allInMs;
        state.counters["thumbnailsShownMs"] = allShownMs;
        state.counters["longestLoopGapMs"] = meter.longestMilliseconds();
        state.counters["peakRssBeforeMB"] = residentBefore;
        state.counters["peakRssMB"] = peakResidentMegabytes();
        // The memory goal: the photos' bytes plus 150 MB.
        state.counters["encodedMB"] = double(encodedBytes) / (1024 * 1024);
        if (editor->entry()->images.size() < droppedCount)
            state.SkipWithError("not every photo arrived");

        window->close();
        window.reset();
        navigation.reset();
        editor.reset();
        DataService::shared().entries.clear();
        flushClosedWindows();
    }
}

} // namespace

BENCHMARK(BM_FiftyPhotosDroppedOnTheGallery)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchPhotos::runPhotoBenchmarks(argc, argv);
}
