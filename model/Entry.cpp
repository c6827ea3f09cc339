/*
 * Makes entries and decides when two of them count as equal. A new entry starts with a fresh UUID,
 * the current date and no text. Equality goes by content and not by id, and tries shared storage
 * before it reads texts or images. Other windows are told of an entry through an activity that
 * carries just its id.
 */
#include "Entry.h"

#include "foundation/NSUUID.h"

#include <QHashFunctions>

namespace {

bool sameImages(const QList<UIImagePtr>& lhs, const QList<UIImagePtr>& rhs)
{
    if (lhs.size() != rhs.size())
        return false;
    if (lhs.isEmpty() || lhs.isSharedWith(rhs))
        return true;
    for (qsizetype i = 0; i < lhs.size(); ++i) {
        if (lhs[i] == rhs[i])
            continue;
        // Identical pointers were passed above, so a null here faces a real image and the lists
        // differ.
        if (!lhs[i] || !rhs[i] || !lhs[i]->isEqual(rhs[i].get()))
            return false;
    }
    return true;
}

const NSString& emptyText()
{
    static const NSString empty;
    return empty;
}

bool sameText(const std::optional<NSString>& lhs, const std::optional<NSString>& rhs)
{
    // A missing text compares as an empty one.
    const NSString& left = lhs ? *lhs : emptyText();
    const NSString& right = rhs ? *rhs : emptyText();
    // Texts that share their characters are equal without reading them.
    if (left.size() == right.size() && left.constData() == right.constData())
        return true;
    return left == right;
}

}

Entry Entry::newEntry()
{
    return Entry { NSUUID().uuidString(), NSDate::date(), std::nullopt, {}, false };
}

const NSString& Entry::openDetailActivityType()
{
    static const NSString type = QStringLiteral("quorvane.EntryOpenDetailActivityType");
    return type;
}

std::shared_ptr<NSUserActivity> Entry::openDetailUserActivity() const
{
    auto activity = std::make_shared<NSUserActivity>(openDetailActivityType());
    activity->setUserInfo(NSDictionary { { QStringLiteral("entryID"), id } });
    return activity;
}

// The id is not compared, so callers that care which entry it is must test it themselves.
bool operator==(const Entry& lhs, const Entry& rhs)
{
    return lhs.dateCreated == rhs.dateCreated && sameText(lhs.log, rhs.log)
        && sameImages(lhs.images, rhs.images) && lhs.isFavorite == rhs.isFavorite;
}

size_t qHash(const Entry& entry, size_t seed) noexcept
{
    seed = qHashMulti(seed, entry.dateCreated.timeIntervalSinceReferenceDate, entry.log.has_value());
    return entry.log ? qHashMulti(seed, *entry.log) : seed;
}

// Qt's global seed normally differs between runs, so these values must not be saved.
size_t std::hash<Entry>::operator()(const Entry& entry) const noexcept
{
    return qHash(entry, QHashSeed::globalSeed());
}
