/*
 * Empties the shared store and refills it with entries whose text, images, favourite mark and date
 * are drawn from the caller's generator. Every draw advances that one generator, so a generator in
 * the same state leads one build through the same choices again. Adding or reordering a draw
 * therefore changes whatever is drawn after it.
 */
#include "RandomStore.h"

#include "model/DataService.h"

#include <QImage>

#include <array>

namespace {

const std::array<const char*, 18> pieces {
    "a",
    " ",
    "hello world",
    "Grüße",
    "日本語",
    "\xF0\x9F\x98\x80", // grinning face, outside the basic plane
    "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", // woman technologist, joined by a ZWJ
    "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", // a flag: two regional indicators
    "e\xCC\x81", // e and a combining acute
    "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", // Arabic, right to left
    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", // Cyrillic
    "\t",
    "\n",
    "line\nbreak",
    "Ünïcödé",
    "\xC2\xA0", // no-break space
    "0123456789",
    "The quick brown fox jumps over the lazy dog.",
};

// The distribution includes both ends, hence bound - 1: a bound of 3 gives 0, 1 or 2. The bound
// must be at least 1.
int below(std::mt19937& random, int bound)
{
    return std::uniform_int_distribution<int>(0, bound - 1)(random);
}

QString longText(std::mt19937& random)
{
    QString text;
    const int lines = 40 + below(random, 200);
    for (int line = 0; line < lines; ++line)
        text += QStringLiteral("line %1 %2\n").arg(line).arg(randomText(random));
    return text;
}

UIImagePtr randomImage(std::mt19937& random)
{
    QImage image(16 + below(random, 300), 16 + below(random, 200), QImage::Format_RGB32);
    image.fill(QColor::fromHsv(below(random, 360), 200, 200));
    return std::make_shared<UIImage>(image);
}

} // namespace

QString randomText(std::mt19937& random)
{
    QString text;
    const int count = 1 + below(random, 3);
    for (int piece = 0; piece < count; ++piece)
        text += QString::fromUtf8(pieces[size_t(below(random, int(pieces.size())))]);
    return text;
}

QString fillStoreRandomly(std::mt19937& random)
{
    constexpr std::array<int, 7> sizes { 0, 1, 3, 8, 20, 60, 250 };
    const int count = sizes[size_t(below(random, int(sizes.size())))];
    auto& entries = DataService::shared().entries;
    entries.clear();
    int longTexts = 0;
    int withImages = 0;
    for (int index = 0; index < count; ++index) {
        Entry entry = Entry::newEntry();
        // Each entry stays within its own hour: entry 0 falls at most 2999 seconds in and entry 1
        // starts at 3600, so neighbours are at least 601 seconds apart and the dates ascend.
        entry.dateCreated
            = NSDate::dateWithTimeIntervalSince1970(1.7e9 + index * 3600.0 + below(random, 3000));
        // Of eight equally likely values, 0 leaves the entry without text, 1 gives it a long one
        // and the other six a short one.
        switch (below(random, 8)) {
        case 0:
            entry.log = std::nullopt;
            break;
        case 1:
            entry.log = longText(random);
            ++longTexts;
            break;
        default:
            entry.log = randomText(random);
            break;
        }
        if (below(random, 6) == 0) {
            for (int image = 1 + below(random, 3); image > 0; --image)
                entry.images.append(randomImage(random));
            ++withImages;
        }
        entry.isFavorite = below(random, 4) == 0;
        entries.push_back(entry);
    }
    return QStringLiteral("store: %1 entries, %2 long, %3 with images")
        .arg(count)
        .arg(longTexts)
        .arg(withImages);
}
