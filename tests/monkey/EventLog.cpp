/*
 * Formats the end of the log: with 250 lines and a count of 200 the text starts with "(50 earlier
 * events left out)".
 */
#include "EventLog.h"

std::string EventLog::tail(size_t count) const
{
    std::string text;
    const size_t first = m_lines.size() > count ? m_lines.size() - count : 0;
    if (first > 0)
        text += "(" + std::to_string(first) + " earlier events left out)\n";
    for (size_t index = first; index < m_lines.size(); ++index)
        text += m_lines[index] + '\n';
    return text;
}
