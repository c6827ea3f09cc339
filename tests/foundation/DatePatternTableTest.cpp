/*
 * Checks that date patterns stored under a locale and a template survive from one DatePatternTable
 * to the next through a file. The fixture tests give each test its own temporary path, write
 * through one table and read through a fresh one, so a match has to come from disk. The last test
 * instead goes through NSDateFormatter and the process-wide shared table, whose file lies outside
 * the fixture's folder.
 */
#include "foundation/DatePatternTable.h"
#include "foundation/NSDate.h"
#include "foundation/NSDateFormatter.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE needs a void function and returns only from this helper, so the calling test runs on
// after a failure here.
void write(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

NSString formatted(const NSString& locale, const NSString& dateTemplate)
{
    NSDateFormatter formatter;
    formatter.setLocaleIdentifier(locale);
    // The fixed zone keeps the expected day independent of the machine's; the instant below is 5
    // March 2024, 15:07 UTC.
    formatter.setTimeZoneIdentifier(QStringLiteral("UTC"));
    formatter.setLocalizedDateFormatFromTemplate(dateTemplate);
    return formatter.stringFromDate(NSDate::dateWithTimeIntervalSince1970(1709651220));
}

class DatePatternTableTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Initialized from folder, so it must stay declared after it.
    QString path = folder.filePath(QStringLiteral("patterns"));
};

// What one start keeps, the next finds, whatever the texts hold; writing keeps what was there.
TEST_F(DatePatternTableTest, WhatIsKeptIsFoundByTheNextStart)
{
    // The tab and newline matter because rows are lines with tab-separated fields: written raw,
    // they would break this row apart.
    const QString literal = QStringLiteral("d 'de' MMMM, '\t%\n' HH:mm");
    {
        DatePatternTable table(path);
        table.remember(QStringLiteral("es_ES"), QStringLiteral("MMMMdjjmm"), literal);
        table.remember(QStringLiteral("de_DE"), QStringLiteral("jjmm"), QStringLiteral("HH:mm"));
    }
    DatePatternTable next(path);
    EXPECT_EQ(next.find(QStringLiteral("es_ES"), QStringLiteral("MMMMdjjmm")), literal);
    EXPECT_EQ(next.find(QStringLiteral("de_DE"), QStringLiteral("jjmm")), QStringLiteral("HH:mm"));
    EXPECT_EQ(next.anyFor(QStringLiteral("de_DE")), QStringLiteral("HH:mm"));
    EXPECT_FALSE(next.find(QStringLiteral("de_DE"), QStringLiteral("MMMd")));
    // The locale must match whole: "de" does not find what "de_DE" keeps.
    EXPECT_FALSE(next.anyFor(QStringLiteral("de")));
    EXPECT_FALSE(next.anyFor(QStringLiteral("fr_FR")));
}

// A file this table did not write, or wrote under other versions of ICU's data, is not read:
// every question finds nothing, and what is kept next replaces the file.
TEST_F(DatePatternTableTest, AFileItCannotTrustIsIgnored)
{
    {
        DatePatternTable table(path);
        table.remember(QStringLiteral("it_IT"), QStringLiteral("jjmm"), QStringLiteral("HH:mm"));
    }
    const QByteArray good = contentsOf(path);
    // Drops the header line, leaving the one valid row to put under a foreign header.
    const QByteArray line = good.mid(good.indexOf('\n') + 1);
    // In order: other versions in the header, a row lacking its pattern, binary data, an intact
    // start followed by 300 KiB of filler, and an empty file.
    const QByteArray untrusted[] = {
        QByteArray("date patterns 1; ICU 1.0; CLDR 1.0\n") + line,
        good + "it_IT\tjjmm\n",
        QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, '\0'),
        good + QByteArray(300 * 1024, 'a'),
        QByteArray(),
    };
    for (const QByteArray& contents : untrusted) {
        write(path, contents);
        DatePatternTable table(path);
        EXPECT_FALSE(table.find(QStringLiteral("it_IT"), QStringLiteral("jjmm")));
        table.remember(QStringLiteral("it_IT"), QStringLiteral("MMMd"), QStringLiteral("d MMM"));
        // A second table reads the path while the first still lives, so remember itself must have
        // written the file.
        EXPECT_FALSE(DatePatternTable(path).find(QStringLiteral("it_IT"), QStringLiteral("jjmm")));
        EXPECT_EQ(DatePatternTable(path).find(QStringLiteral("it_IT"), QStringLiteral("MMMd")),
            QStringLiteral("d MMM"));
    }
}

// A table with no file, or whose folder cannot be made, still answers from memory.
TEST_F(DatePatternTableTest, WithoutAFileItKeepsInMemory)
{
    // A plain file stands where the second path needs a folder.
    write(folder.filePath(QStringLiteral("file")), "not a folder");
    for (const QString& where : { QString(), folder.filePath(QStringLiteral("file/patterns")) }) {
        DatePatternTable table(where);
        table.remember(QStringLiteral("ko_KR"), QStringLiteral("jjmm"), QStringLiteral("a hh:mm"));
        EXPECT_EQ(table.find(QStringLiteral("ko_KR"), QStringLiteral("jjmm")),
            QStringLiteral("a hh:mm"));
    }
}

// The formatters keep the patterns they find in the user's cache folder, and take a kept
// pattern as it stands.
TEST(DatePatternTableShared, FormattersKeepAndTakeTheirPatterns)
{
    const QString file = QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
        + QStringLiteral("/date-patterns");
    EXPECT_EQ(formatted(QStringLiteral("sv_SE"), QStringLiteral("MMM dd yyyy")),
        QStringLiteral("05 mars 2024"));
    // The key has lost the template's spaces: "MMM dd yyyy" is kept as "MMMddyyyy".
    EXPECT_EQ(DatePatternTable(file).find(QStringLiteral("sv_SE"), QStringLiteral("MMMddyyyy")),
        QStringLiteral("dd MMM yyyy"));

    // The quoted word cannot come from the template "yyyy", so seeing it in the output shows that
    // the kept pattern was used.
    DatePatternTable::shared().remember(
        QStringLiteral("nb_NO"), QStringLiteral("yyyy"), QStringLiteral("'year' yyyy"));
    EXPECT_EQ(formatted(QStringLiteral("nb_NO"), QStringLiteral("yyyy")), QStringLiteral("year 2024"));
}

} // namespace
