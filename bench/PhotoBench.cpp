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

constexpr int photoCount = 100;
constexpr QSize photoSize(4000, 3000);
const char* const generateOption = "--generate-photos";

QString photoDirectory()
{
    return QDir::temp().filePath(QStringLiteral("kestrelpad-photobench-%1x%2")
                                     .arg(photoSize.width())
                                     .arg(photoSize.height()));
}

QString photoPath(int index)
{
    return QDir(photoDirectory())
        .filePath(QStringLiteral("photo-%1.jpg").arg(index, 3, 10, QChar('0')));
}

// A gradient sky over a darker ground, with sensor noise: it compresses like a photo.
QImage photo(int index)
{
    QImage image(photoSize, QImage::Format_RGB32);
    std::mt19937 random { unsigned(index) };
    std::uniform_int_distribution<int> noise(-14, 14);
    const int hue = (index * 37) % 360;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const QColor base = QColor::fromHsv(hue, 90 + y * 120 / image.height(),
            y < image.height() / 2 ? 230 - y * 80 / image.height() : 120);
        for (int x = 0; x < image.width(); ++x) {
            const int shade = noise(random) + (x * 40 / image.width());
            line[x] = qRgb(qBound(0, base.red() + shade, 255), qBound(0, base.green() + shade, 255),
                qBound(0, base.blue() + shade, 255));
        }
    }
    return image;
}

// Runs in a process of its own, so the bitmaps made here never count towards the benchmark's
// peak memory.
int generatePhotos()
{
    QDir().mkpath(photoDirectory());
    std::vector<std::thread> workers;
    const int threads = std::max(1u, std::thread::hardware_concurrency());
    for (int worker = 0; worker < threads; ++worker)
        workers.emplace_back([worker, threads] {
            for (int index = worker; index < photoCount; index += threads) {
                if (QFile::exists(photoPath(index)))
                    continue;
                const QString partial = photoPath(index) + QStringLiteral(".part");
                QImageWriter writer(partial, "jpeg");
                writer.setQuality(88);
                if (writer.write(photo(index)))
                    QFile::rename(partial, photoPath(index));
            }
        });
    for (std::thread& worker : workers)
        worker.join();
    return 0;
}

bool photosReady()
{
    for (int index = 0; index < photoCount; ++index) {
        if (!QFile::exists(photoPath(index)))
            return false;
    }
    return true;
}

double peakResidentMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Records the longest time between two turns of the event loop.
class LoopGapMeter {
public:
    LoopGapMeter()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
            if (onTurn)
                onTurn(double(now) / 1e6);
        });
    }

    void start()
    {
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    void stop() { m_timer.stop(); }
    double longestMilliseconds() const { return double(m_longest) / 1e6; }
    double elapsedMilliseconds() const { return double(m_clock.nsecsElapsed()) / 1e6; }

    std::function<void(double milliseconds)> onTurn;

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

QSize deviceBox(const UIImageView& view)
{
    return (QSizeF(view.widget()->size()) * view.widget()->devicePixelRatioF()).toSize();
}

// Whether every visible gallery cell has its thumbnail.
bool visibleCellsShowThumbnails(UICollectionView& gallery)
{
    const auto cells = gallery.visibleCells();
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
    if (!photosReady()) {
        QProcess::execute(
            QCoreApplication::applicationFilePath(), { QString::fromLatin1(generateOption) });
        if (!photosReady()) {
            state.SkipWithError("the photos could not be generated");
            return;
        }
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
        sinceShown.start();
        window->makeKeyAndVisible();
        if (!waitForExposed(window->mainWindow())) {
            state.SkipWithError("the window did not show");
            return;
        }

        UICollectionView& gallery = *editor->collectionView;
        const double step = gallery.frameForItemAtIndexPath({ 0, 1 }).x()
            - gallery.frameForItemAtIndexPath({ 0, 0 }).x();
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
                const double offset = std::min(end, gallery.contentOffset().x() + step);
                gallery.setContentOffset({ offset, 0 });
                scrolled = offset >= end;
                nextScroll = now + 30;
            }
            if (scrolled && allShown < 0 && visibleCellsShowThumbnails(gallery))
                allShown = now;
        };
        meter.start();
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

        window->close();
        window.reset();
        navigation.reset();
        editor.reset();
        DataService::shared().entries.clear();
        flushClosedWindows();
    }
}

} // namespace

BENCHMARK(BM_PhotoGalleryScrolledThrough)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], generateOption) == 0) {
        QGuiApplication application(argc, argv);
        return generatePhotos();
    }
    return runOffscreenBenchmarks(argc, argv);
}
