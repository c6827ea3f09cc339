/*
 * Times how long a diffable data source needs to apply a snapshot to a gallery on screen after one
 * small change in a long list. Each benchmark makes a ShownGallery, applies the full list once,
 * then in its loop builds the next snapshot with the clock paused and applies it with the clock
 * running. The cell provider installed by the gallery's constructor counts its calls, and the two
 * replacement benchmarks fail when that count is not the expected one.
 */
#include "OffscreenBenchmark.h"

#include "ui/UICollectionView.h"
#include "ui/UICollectionViewCell.h"
#include "ui/UICollectionViewDiffableDataSource.h"
#include "ui/UIImage.h"
#include "ui/UIImageView.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using DataSource = UICollectionViewDiffableDataSource<int, UIImagePtr>;
using Snapshot = DataSource::Snapshot;

// Distinct image objects; the gallery tells them apart by identity, so a tiny bitmap will do.
std::vector<UIImagePtr> makeImages(int64_t count)
{
    std::vector<UIImagePtr> images;
    images.reserve(size_t(count));
    for (int64_t i = 0; i < count; ++i) {
        QImage image(4, 4, QImage::Format_RGB32);
        // Hues must stay within 0 to 359, so image 360 has the colour of image 0 again yet is
        // still an object of its own.
        image.fill(QColor::fromHsv(int(i % 360), 160, 200));
        images.push_back(std::make_shared<UIImage>(std::move(image)));
    }
    return images;
}

Snapshot snapshotOf(const std::vector<UIImagePtr>& images)
{
    Snapshot snapshot;
    snapshot.appendSections({ 0 });
    // Copies the pointers, so the caller keeps its list for the next pass and successive snapshots
    // refer to the same image objects.
    snapshot.appendItems(std::vector<UIImagePtr>(images));
    return snapshot;
}

// A shown gallery as wide as an editor, with a header and image cells.
class ShownGallery {
public:
    ShownGallery()
    {
        UICollectionViewFlowLayout layout;
        layout.itemSize = { 120, 120 };
        layout.sectionInset = { 12, 12, 12, 12 };
        layout.headerReferenceSize = { 44, 0 };
        gallery = std::make_shared<UICollectionView>(layout);
        gallery->registerCellFactory(QStringLiteral("Image"), [] {
            auto cell = std::make_shared<UICollectionViewCell>();
            cell->contentView()->addSubview(std::make_shared<UIImageView>());
            return cell;
        });
        gallery->registerSupplementaryViewFactory(UICollectionElementKindSectionHeader,
            QStringLiteral("Header"), [] { return std::make_shared<UICollectionReusableView>(); });
        // The provider captures this, so a ShownGallery must stay where it was built: in a copy,
        // the count would go on in the first object.
        dataSource = std::make_shared<DataSource>(gallery,
            [this](UICollectionView* view, const NSIndexPath& indexPath, const UIImagePtr& image) {
                ++configured;
                auto cell = view->dequeueReusableCellWithReuseIdentifier(
                    QStringLiteral("Image"), indexPath);
                // The cast is unchecked and relies on the "Image" factory above adding a
                // UIImageView as the first subview.
                static_cast<UIImageView*>(cell->contentView()->subviews().front().get())
                    ->setImage(image);
                return cell;
            });
        dataSource->supplementaryViewProvider
            = [](UICollectionView* view, const NSString& kind, const NSIndexPath& indexPath) {
                  return view->dequeueReusableSupplementaryViewOfKind(
                      kind, QStringLiteral("Header"), indexPath);
              };
        gallery->setDataSource(dataSource);
        gallery->widget()->resize(900, 156);
        gallery->widget()->show();
        QApplication::processEvents();
    }

    std::shared_ptr<UICollectionView> gallery;
    std::shared_ptr<DataSource> dataSource;
    int64_t configured = 0;
};

// One image replaced at the given position; the snapshot is built outside the timing.
void applyOneReplaced(benchmark::State& state, size_t position, int64_t expectedConfigured)
{
    ShownGallery shown;
    std::vector<UIImagePtr> images = makeImages(state.range(0));
    UIImagePtr spare = makeImages(1).front();
    shown.dataSource->applySnapshot(snapshotOf(images), false);
    // Filling the first screen has already called the provider; from zero, only the applies in the
    // loop count.
    shown.configured = 0;

    for (auto _ : state) {
        state.PauseTiming();
        // Swapping keeps the length and makes exactly one item differ from the last snapshot: the
        // first pass puts the spare in, the second puts the old image back.
        std::swap(images[position], spare);
        Snapshot snapshot = snapshotOf(images);
        state.ResumeTiming();
        shown.dataSource->applySnapshot(std::move(snapshot), true);
    }

    // With 500 iterations the shown case must count 500 and the hidden case 0; a missed update
    // fails just as an extra one does.
    if (shown.configured != expectedConfigured * state.iterations())
        state.SkipWithError("cells were configured for unchanged images");
    state.counters["items"] = double(images.size());
    state.counters["configured/apply"] = double(shown.configured) / double(state.iterations());
}

// The image in the third cell on screen replaced: only that cell is configured again.
void BM_ApplyOneShownImageReplaced(benchmark::State& state)
{
    applyOneReplaced(state, 2, 1);
}

// An image far off screen replaced: no cell is configured.
void BM_ApplyOneHiddenImageReplaced(benchmark::State& state)
{
    applyOneReplaced(state, size_t(state.range(0) / 2), 0);
}

// The first image removed and put back in turn: every later item moves by one position.
void BM_ApplyFirstImageRemoved(benchmark::State& state)
{
    ShownGallery shown;
    const std::vector<UIImagePtr> images = makeImages(state.range(0));
    const std::vector<UIImagePtr> rest(images.begin() + 1, images.end());
    shown.dataSource->applySnapshot(snapshotOf(images), false);

    // Starts true to match the snapshot applied above, so the first pass flips to the shorter list
    // and no pass applies an unchanged one. With 10,000 images the lengths go 9,999, 10,000,
    // 9,999.
    bool full = true;
    for (auto _ : state) {
        state.PauseTiming();
        full = !full;
        Snapshot snapshot = snapshotOf(full ? images : rest);
        state.ResumeTiming();
        shown.dataSource->applySnapshot(std::move(snapshot), true);
    }
    state.counters["items"] = double(images.size());
}

} // namespace

BENCHMARK(BM_ApplyOneShownImageReplaced)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyOneHiddenImageReplaced)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ApplyFirstImageRemoved)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return runOffscreenBenchmarks(argc, argv);
}
