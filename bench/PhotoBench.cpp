/*
 * Measures an editor's photo gallery while it scrolls: memory, gaps in the event loop and the time
 * until thumbnails appear. The photos are loaded into one entry, which goes to the store and to
 * the editor before the window shows. After that the wait loop only turns events, and the meter's
 * onTurn callback moves the run from the first thumbnail through the scrolling to the last ones.
 * Two times that start at -1 record this progress and end the loop once both are set.
 */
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

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <random>
#include <thread>

namespace {

using namespace BenchPhotos;

// Thumbnails are looked up by size in device pixels: a 100 by 80 view at a ratio of 1.5 asks for
// 150 by 120.
QSize deviceBox(const UIImageView& view)
{
    return (QSizeF(view.widget()->size()) * view.widget()->devicePixelRatioF()).toSize();
}

// Whether every visible gallery cell has its thumbnail.
bool visibleCellsShowThumbnails(UICollectionView& gallery)
{
    const auto cells = gallery.visibleCells();
    // all_of is true for an empty range, so a gallery without cells has to be ruled out first.
    return !cells.empty() && std::all_of(cells.begin(), cells.end(), [](const auto& visible) {
        auto cell = std::dynamic_pointer_cast<ImageCollectionViewCell>(visible);
        return cell && cell->image
            && !cell->image->thumbnailIfReady(deviceBox(*cell->imageView)).isNull();
    });
}

// A hundred twelve-megapixel photos in one entry, shown in an editor window. Once the first
// photo shows, the gallery scrolls from the first photo to the last, one cell every 30 ms,
// until the last cells show theirs. Times are from the window's showing.
void BM_PhotoGalleryScrolledThrough(benchmark::State& state)
{
    if (!ensurePhotos()) {
        state.SkipWithError("the photos could not be generated");
        return;
    }
    for (auto _ : state) {
        const double residentBefore = peakResidentMegabytes();
        Entry entry = Entry::newEntry();
        qint64 encodedBytes = 0;
        for (int index = 0; index < photoCount; ++index) {
            auto image = UIImage::imageWithContentsOfFile(photoPath(index));
            if (!image) {
                state.SkipWithError("a photo did not load");
                return;
            }
            encodedBytes += image->encodedData().size();
            entry.images.append(image);
        }
        DataService::shared().entries = { entry };

        LoopGapMeter meter;
        double firstThumbnail = -1;
        double allShown = -1;
        auto editor = EntryTableViewController::loadFromStoryboard();
        editor->setEntry(entry);
        auto navigation = std::make_shared<UINavigationController>(editor);
        auto window = std::make_shared<UIWindow>();
        window->setRootViewController(navigation);
        window->mainWindow()->resize(900, 600);
        QElapsedTimer sinceShown;
        // Started before the window is made visible, so the first thumbnail's time includes the
        // wait for exposure.
        sinceShown.start();
        window->makeKeyAndVisible();
        if (!waitForExposed(window->mainWindow())) {
            state.SkipWithError("the window did not show");
            return;
        }

        UICollectionView& gallery = *editor->collectionView;
        // Taken between the left edges of two neighbours, so the spacing is included; it needs at
        // least two photos.
        const double step = gallery.frameForItemAtIndexPath({ 0, 1 }).x()
            - gallery.frameForItemAtIndexPath({ 0, 0 }).x();
        // The furthest offset, where the content's right edge meets the view's: 5,000 of content
        // in a view 900 wide gives 4,100.
        const double end = gallery.contentSize().width() - gallery.widget()->width();
        double nextScroll = 0;
        bool scrolled = false;
        meter.onTurn = [&](double now) {
            if (firstThumbnail < 0) {
                auto first = std::dynamic_pointer_cast<ImageCollectionViewCell>(
                    gallery.cellForItemAtIndexPath({ 0, 0 }));
                if (first && !first->image->thumbnailIfReady(deviceBox(*first->imageView)).isNull())
                    firstThumbnail = double(sinceShown.nsecsElapsed()) / 1e6;
            }
            // The gallery scrolls once the first photo shows.
            if (firstThumbnail >= 0 && !scrolled && now >= nextScroll) {
                // Clamped so that the last step lands on the end: with an end of 4,100, 4,050 plus
                // 130 becomes 4,100 and the scrolling is done.
                const double offset = std::min(end, gallery.contentOffset().x() + step);
                gallery.setContentOffset({ offset, 0 });
                scrolled = offset >= end;
                // Counted from this turn and not from the planned time, so a late turn delays the
                // next step and no burst makes up for it.
                nextScroll = now + 30;
            }
            if (scrolled && allShown < 0 && visibleCellsShowThumbnails(gallery))
                allShown = now;
        };
        meter.start();
        // WaitForMoreEvents blocks until an event comes, so the time limit is checked only between
        // turns.
        while ((firstThumbnail < 0 || allShown < 0) && meter.elapsedMilliseconds() < 60'000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        meter.stop();

        const double residentPeak = peakResidentMegabytes();
        const double encodedMegabytes = double(encodedBytes) / (1024.0 * 1024.0);
        state.counters["photos"] = photoCount;
        state.counters["encodedMB"] = encodedMegabytes;
        state.counters["peakRssBeforeMB"] = residentBefore;
        state.counters["peakRssMB"] = residentPeak;
        state.counters["peakOverEncodedMB"] = residentPeak - encodedMegabytes;
        state.counters["longestLoopGapMs"] = meter.longestMilliseconds();
        state.counters["firstThumbnailMs"] = firstThumbnail;
        state.counters["scrolledAndShownMs"] = allShown;
        if (allShown < 0)
            state.SkipWithError("the last photos never showed");

        // onTurn refers to the gallery, so the meter has to be stopped before the window and
        // editor go. The flush at the end runs the deferred deletions.
        window->close();
        window.reset();
        navigation.reset();
        editor.reset();
        DataService::shared().entries.clear();
        flushClosedWindows();
    }
}

} // namespace

// The counters are assigned, not summed, so a second iteration would overwrite the figures of the
// first.
BENCHMARK(BM_PhotoGalleryScrolledThrough)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchPhotos::runPhotoBenchmarks(argc, argv);
}
