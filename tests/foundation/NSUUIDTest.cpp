/*
 * Checks that a UUID object gives well-formed random text which stays fixed for that object and
 * differs from one object to the next.
 */
#include "foundation/NSUUID.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

namespace {

TEST(NSUUID, TextIsAnUpperCaseVersion4Uuid)
{
    // Version nibble 4, variant bits 10xx: the third group starts with 4, the fourth with 8-B.
    static const QRegularExpression form(
        "^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$");
    for (int i = 0; i < 100; ++i) {
        const NSUUID uuid;
        const NSString text = uuid.uuidString();
        // 32 hexadecimal digits and 4 hyphens.
        EXPECT_EQ(text.size(), 36);
        EXPECT_TRUE(form.match(text).hasMatch()) << text.toStdString();
        EXPECT_EQ(uuid.uuidString(), text) << "one UUID always reads the same";
    }
}

TEST(NSUUID, EveryUuidIsNew)
{
    // A set drops duplicates, so it reaches 1000 entries only if no text came twice.
    QSet<NSString> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(NSUUID().uuidString());
    EXPECT_EQ(seen.size(), 1000);
}

} // namespace
