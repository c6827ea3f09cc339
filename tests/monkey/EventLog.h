#pragma once

#include <string>
#include <vector>

// What the monkey did, one short line an event, so that a failing run can be read and replayed.
class EventLog {
public:
    void add(std::string line) { m_lines.push_back(std::move(line)); }
    const std::vector<std::string>& lines() const { return m_lines; }
    // The last `count` lines, each ending in a newline.
    std::string tail(size_t count = 200) const;

private:
    std::vector<std::string> m_lines;
};
