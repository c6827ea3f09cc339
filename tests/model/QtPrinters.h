#pragma once

#include <QString>

#include <ostream>

// Lets failure messages show texts rather than the bytes of a QString object.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
