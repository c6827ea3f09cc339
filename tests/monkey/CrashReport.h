#pragma once

#include <string>

class EventLog;

// While one is alive, a crash (a fatal signal, or a sanitizer ending the process) first prints
// the header and the tail of the event log to standard error, so that a crash can be replayed
// like a failed check. The previous handlers run afterwards, so sanitizer reports still appear.
class CrashReport {
public:
    CrashReport(const EventLog& log, std::string header);
    ~CrashReport();

    CrashReport(const CrashReport&) = delete;
    CrashReport& operator=(const CrashReport&) = delete;
};
