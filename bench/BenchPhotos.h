#pragma once

#include "OffscreenBenchmark.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <random>
#include <thread>
#include <vector>

// Twelve-megapixel photos on disk for the benchmarks, made once by a process of their own,
// and the meters of event-loop gaps and peak memory.
namespace BenchPhotos {

inline constexpr int photoCount = 100;
inline constexpr QSize photoSize(4000, 3000);
inline const char* const generateOption = "--generate-photos";

inline QString photoDirectory()
{
    return QDir::temp().filePath(QStringLiteral("kestrelpad-photobench-%1x%2")
                                     .arg(photoSize.width())
                                     .arg(photoSize.height()));
}

inline QString photoPath(int index)
{
    return QDir(photoDirectory())
        .filePath(QStringLiteral("photo-%1.jpg").arg(index, 3, 10, QChar('0')));
}

// A gradient sky over a darker ground, with sensor noise: it compresses like a photo.
inline QImage photo(int index)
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
inline int generatePhotos()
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

inline bool photosReady()
{
    for (int index = 0; index < photoCount; ++index) {
        if (!QFile::exists(photoPath(index)))
            return false;
    }
    return true;
}

inline double peakResidentMegabytes()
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

// Whether the photos are on disk, made first by a process of their own when they are not.
inline bool ensurePhotos()
{
    if (!photosReady())
        QProcess::execute(
            QCoreApplication::applicationFilePath(), { QString::fromLatin1(generateOption) });
    return photosReady();
}

// A photo benchmark program's main: makes the photos when started for that, otherwise runs
// the benchmarks offscreen.
inline int runPhotoBenchmarks(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], generateOption) == 0) {
        QGuiApplication application(argc, argv);
        return generatePhotos();
    }
    return runOffscreenBenchmarks(argc, argv);
}

} // namespace BenchPhotos
