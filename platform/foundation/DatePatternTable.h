#pragma once

#include <QString>

#include <map>
#include <optional>
#include <utility>

// The best date pattern found for each locale and skeleton, kept in a file between starts:
// finding one needs ICU's pattern generator for the locale, which takes milliseconds to make.
// The file names the ICU and CLDR versions that found its patterns and is ignored under
// others, or when it cannot be read as such a table. Not thread-safe: its user locks.
class DatePatternTable {
public:
    // A table kept at the path; an empty path keeps it in memory only.
    explicit DatePatternTable(QString path);

    // The program's table, in the user's cache folder.
    static DatePatternTable& shared();

    // The file is read at the first question.
    std::optional<QString> find(const QString& locale, const QString& skeleton);
    // Some pattern kept for the locale, if any.
    std::optional<QString> anyFor(const QString& locale);
    // Keeps the pattern, and writes the file.
    void remember(const QString& locale, const QString& skeleton, const QString& pattern);

private:
    void load();
    void save() const;

    QString m_path;
    bool m_loaded = false;
    std::map<std::pair<QString, QString>, QString> m_patterns;
};
