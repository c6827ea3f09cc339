/*
 * Keeps a sorted map from locale and skeleton to pattern in memory, backed by a text file with a
 * version line and then one line of three tab-separated fields for each pattern. Lookups and
 * additions first go through load, which reads the file at most once, and an addition that changes
 * the map rewrites the whole file through save.
 */
#include "DatePatternTable.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unicode/ulocdata.h>
#include <unicode/uversion.h>

#include <cstdio>

namespace {

// A file larger than this was not written here.
constexpr qint64 largestFile = 256 * 1024;

QByteArray versionLine()
{
    UVersionInfo icu {};
    u_getVersion(icu);
    UVersionInfo cldr {};
    UErrorCode status = U_ZERO_ERROR;
    ulocdata_getCLDRVersion(cldr, &status);
    char icuText[U_MAX_VERSION_STRING_LENGTH] {};
    char cldrText[U_MAX_VERSION_STRING_LENGTH] {};
    u_versionToString(icu, icuText);
    u_versionToString(cldr, cldrText);
    return QByteArray("date patterns 1; ICU ") + icuText + "; CLDR " + cldrText;
}

// Percent-encoding turns tabs and newlines inside a field into ASCII escapes, so they cannot be
// taken for the separators load splits on: "d MMM" is stored as "d%20MMM".
QByteArray encoded(const QString& text)
{
    return text.toUtf8().toPercentEncoding();
}

QString decoded(const QByteArray& field)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(field));
}

} // namespace

DatePatternTable::DatePatternTable(QString path)
    : m_path(std::move(path))
{
}

DatePatternTable& DatePatternTable::shared()
{
    // With no cache folder the path must stay empty; appending the name anyway would point at the
    // root directory.
    static DatePatternTable table([] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        return folder.isEmpty() ? QString() : folder + QStringLiteral("/date-patterns");
    }());
    return table;
}

std::optional<QString> DatePatternTable::find(const QString& locale, const QString& skeleton)
{
    load();
    const auto found = m_patterns.find({ locale, skeleton });
    if (found == m_patterns.end())
        return std::nullopt;
    return found->second;
}

std::optional<QString> DatePatternTable::anyFor(const QString& locale)
{
    load();
    // An empty skeleton sorts before the others, so this lands on the locale's first key or, if it
    // has none, on a later locale's, which the next check rejects.
    const auto found = m_patterns.lower_bound({ locale, QString() });
    if (found == m_patterns.end() || found->first.first != locale)
        return std::nullopt;
    return found->second;
}

void DatePatternTable::remember(
    const QString& locale, const QString& skeleton, const QString& pattern)
{
    load();
    auto& kept = m_patterns[{ locale, skeleton }];
    if (kept == pattern)
        return;
    kept = pattern;
    save();
}

void DatePatternTable::load()
{
    if (m_loaded || m_path.isEmpty())
        return;
    // Set before reading, so a missing or rejected file is not tried again.
    m_loaded = true;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > largestFile)
        return;
    const QByteArrayList lines = file.readAll().split('\n');
    if (lines.value(0) != versionLine())
        return;
    // Filled aside and moved in only after the last line, so one malformed line leaves no
    // half-read table.
    std::map<std::pair<QString, QString>, QString> read;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The newline that ends the last saved line yields an empty piece here, which would
        // otherwise fail the field count.
        if (lines[i].isEmpty())
            continue;
        const QByteArrayList fields = lines[i].split('\t');
        if (fields.size() != 3)
            return;
        read[{ decoded(fields[0]), decoded(fields[1]) }] = decoded(fields[2]);
    }
    m_patterns = std::move(read);
}

// Written whole and renamed into place, so a reader meets the old table or the new one. It is
// not synced to the disk: a table lost with the power is found again, and one cut short fails
// the version line.
void DatePatternTable::save() const
{
    if (m_path.isEmpty() || !QDir().mkpath(QFileInfo(m_path).path()))
        return;
    QByteArray text = versionLine() + '\n';
    for (const auto& [key, pattern] : m_patterns)
        text += encoded(key.first) + '\t' + encoded(key.second) + '\t' + encoded(pattern) + '\n';
    const QString written = m_path + QStringLiteral(".new");
    QFile file(written);
    // A failed open, short write or failed flush leaves the old table in place.
    const bool made = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(text) == text.size() && file.flush();
    file.close();
    if (made)
        std::rename(QFile::encodeName(written).constData(), QFile::encodeName(m_path).constData());
}
