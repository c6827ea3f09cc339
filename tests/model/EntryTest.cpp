/*
 * Pins down how Entry compares, hashes, starts out and describes itself as a user activity. A
 * parameterised suite copies the entry from sample(), lets one Variant change it, and checks
 * equality in both directions, inequality and, where the variant asks for it, the hashes. The
 * table of variants shows that the id takes no part in equality, while the text, date, favourite
 * flag and images do, the images by object and order. The plain tests cover absent versus empty
 * text, fresh entries and the activity that carries the id.
 */
#include "support/QtPrinters.h"

#include "model/Entry.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>

namespace {

UIImagePtr makeImage(QRgb colour)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(colour);
    return std::make_shared<UIImage>(image);
}

// Images that look alike but are distinct objects: equality is by object, not by pixels.
const UIImagePtr kFirst = makeImage(qRgb(200, 0, 0));
const UIImagePtr kSecond = makeImage(qRgb(0, 200, 0));
// Same colour as kSecond but built by its own makeImage() call, so swapping one for the other must
// break equality.
const UIImagePtr kThird = makeImage(qRgb(0, 200, 0));

Entry sample()
{
    return Entry { "8D6A0C52-7F1B-4E8A-9C3D-2B5E6F7A8B9C", NSDate { 731000000.5 },
        NSString("Dear diary"), { kFirst, kSecond }, false };
}

struct Variant {
    const char* name;
    std::function<void(Entry&)> change;
    bool equal;
    // Whether the hash must stay the same; unequal entries may hash either way.
    bool sameHash;

    // GoogleTest finds this by argument-dependent lookup and prints the variant's name; without it
    // a failure would show the raw bytes of the struct.
    friend void PrintTo(const Variant& variant, std::ostream* out) { *out << variant.name; }
};

class EntryEqualityTest : public ::testing::TestWithParam<Variant> { };

TEST_P(EntryEqualityTest, ComparesAndHashesTheFieldsThatCount)
{
    const Variant& variant = GetParam();
    const Entry original = sample();
    Entry changed = original;
    variant.change(changed);

    EXPECT_EQ(original == changed, variant.equal);
    EXPECT_EQ(changed == original, variant.equal);
    EXPECT_EQ(original != changed, !variant.equal);
    if (variant.sameHash) {
        // The seed has to match on both sides, as qHash() results are comparable only for one
        // seed.
        EXPECT_EQ(qHash(original, 17), qHash(changed, 17));
        EXPECT_EQ(std::hash<Entry>()(original), std::hash<Entry>()(changed));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Variants, EntryEqualityTest, ::testing::Values(
    //      name                          change                                                                equal  sameHash
    Variant { "IdenticalCopy",             [](Entry&) {},                                                        true,  true },
    Variant { "OtherId",                   [](Entry& e) { e.id = "F00D0000-0000-4000-8000-000000000000"; },      true,  true },
    Variant { "SameImagesInANewList",      [](Entry& e) { e.images = { kFirst, kSecond }; },                     true,  true },
    Variant { "FavouriteToggled",          [](Entry& e) { e.isFavorite = !e.isFavorite; },                       false, true },
    Variant { "ImageGained",               [](Entry& e) { e.images.append(kThird); },                            false, true },
    Variant { "ImageLost",                 [](Entry& e) { e.images.removeLast(); },                              false, true },
    Variant { "ImagesReordered",           [](Entry& e) { e.images = { kSecond, kFirst }; },                     false, true },
    Variant { "ImageSwappedForALookalike", [](Entry& e) { e.images[1] = kThird; },                               false, true },
    Variant { "AllImagesLost",             [](Entry& e) { e.images.clear(); },                                   false, true },
    Variant { "TextChanged",               [](Entry& e) { e.log = NSString("Dear diarY"); },                     false, false },
    Variant { "TextRemoved",               [](Entry& e) { e.log.reset(); },                                      false, false },
    Variant { "TextEmptied",               [](Entry& e) { e.log = NSString(); },                                 false, false },
    Variant { "DateMovedByAMillisecond",   [](Entry& e) { e.dateCreated.timeIntervalSinceReferenceDate += 0.001; }, false, false }));
// clang-format on

TEST(Entry, AbsentTextEqualsEmptyText)
{
    Entry withoutText = sample();
    withoutText.log.reset();
    // Copied after the reset, so the two entries differ in nothing but an absent text against an
    // empty one.
    Entry withEmptyText = withoutText;
    withEmptyText.log = NSString();

    EXPECT_TRUE(withoutText == withEmptyText);
    EXPECT_TRUE(withEmptyText == withoutText);

    // A single space is already text: only zero length counts as absent.
    Entry withText = withoutText;
    withText.log = NSString(" ");
    EXPECT_FALSE(withoutText == withText);
}

TEST(Entry, NewEntryValues)
{
    // Upper-case version 4 UUID: the third group starts with 4 and the fourth with 8, 9, A or B.
    static const QRegularExpression uuid(
        "^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$");
    // These two readings bracket both creations. The bounds are inclusive because the clock may
    // not advance between neighbouring calls.
    const NSDate before = NSDate::date();
    const Entry first = Entry::newEntry();
    const Entry second = Entry::newEntry();
    const NSDate after = NSDate::date();

    for (const Entry& entry : { first, second }) {
        EXPECT_TRUE(uuid.match(entry.id).hasMatch()) << entry.id.toStdString();
        EXPECT_GE(entry.dateCreated, before);
        EXPECT_LE(entry.dateCreated, after);
        EXPECT_FALSE(entry.log.has_value());
        EXPECT_TRUE(entry.images.isEmpty());
        EXPECT_FALSE(entry.isFavorite);
    }
    EXPECT_NE(first.id, second.id);

    // Whether two new entries are equal depends on their creation instants alone.
    Entry sameInstant = second;
    // The ids still differ here, so this also shows that the id stays out of the comparison.
    sameInstant.dateCreated = first.dateCreated;
    EXPECT_TRUE(first == sameInstant);
}

TEST(Entry, OpenDetailUserActivity)
{
    const Entry entry = sample();
    const auto activity = entry.openDetailUserActivity();

    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->activityType(), "quorvane.EntryOpenDetailActivityType");
    EXPECT_EQ(Entry::openDetailActivityType(), "quorvane.EntryOpenDetailActivityType");
    // userInfo() is optional, so it is asserted before the dereferences below; a failed ASSERT
    // leaves the test.
    ASSERT_TRUE(activity->userInfo().has_value());
    EXPECT_EQ(activity->userInfo()->count(), 1);
    const NSString* entryID = activity->userInfo()->objectForKey<NSString>("entryID");
    ASSERT_NE(entryID, nullptr) << "the id travels as text";
    EXPECT_EQ(*entryID, entry.id);

    const auto again = entry.openDetailUserActivity();
    EXPECT_NE(again, activity) << "each call builds a new activity";
    // Clearing the second activity's info must not reach the first, which shows that the two share
    // no user info.
    again->setUserInfo(std::nullopt);
    EXPECT_TRUE(activity->userInfo().has_value());
}

} // namespace
