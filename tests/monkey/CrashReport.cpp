/*
 * Prints the event log's tail when the process dies. The constructor parks pointers to the log and
 * to a copy of the header in file-level variables, since a signal handler takes no context, and
 * installs handleSignal(), which reports and then hands the signal on to the saved handler. The
 * destructor undoes this. There is one set of variables, so only one CrashReport may be alive at a
 * time.
 */
#include "CrashReport.h"

#include "EventLog.h"

#include <array>
#include <csignal>
#include <cstring>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr std::array fatalSignals { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT };

const EventLog* reportedLog = nullptr;
const std::string* reportedHeader = nullptr;
volatile sig_atomic_t reported = 0;
// Parallel to fatalSignals: the same index holds the handler that was installed before.
struct sigaction previousActions[fatalSignals.size()];

void writeText(const char* text, size_t length)
{
    while (length > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, length);
        if (written <= 0)
            return;
        text += written;
        length -= size_t(written);
    }
}

void writeText(const std::string& text)
{
    writeText(text.data(), text.size());
}

// Only writes: the log is not changed while the event that crashed runs.
void printReport()
{
    if (reported || !reportedLog || !reportedHeader)
        return;
    // Set before writing, so a second fault while printing, or the sanitizer callback after a
    // signal, does not start the report again.
    reported = 1;
    const auto& lines = reportedLog->lines();
    const size_t first = lines.size() > 200 ? lines.size() - 200 : 0;
    writeText("\n=== monkey crashed: ");
    writeText(*reportedHeader);
    writeText("\n=== last events (the last one was running):\n");
    for (size_t index = first; index < lines.size(); ++index) {
        writeText(lines[index]);
        writeText("\n", 1);
    }
    writeText("=== end of the monkey's events\n");
}

void handleSignal(int signal)
{
    printReport();
    for (size_t index = 0; index < fatalSignals.size(); ++index) {
        if (fatalSignals[index] == signal)
            sigaction(signal, &previousActions[index], nullptr);
    }
    // A fault happens again when the handler returns and reaches the previous handler then;
    // an abort has to be raised again.
    if (signal == SIGABRT)
        raise(signal);
}

} // namespace

CrashReport::CrashReport(const EventLog& log, std::string header)
{
    reportedLog = &log;
    reportedHeader = new std::string(std::move(header));
    reported = 0;
    for (size_t index = 0; index < fatalSignals.size(); ++index) {
        struct sigaction action = {};
        action.sa_handler = handleSignal;
        sigemptyset(&action.sa_mask);
        // Leaves the signal unblocked inside the handler, so the raise() for an abort is delivered
        // at once.
        action.sa_flags = SA_NODEFER;
        sigaction(fatalSignals[index], &action, &previousActions[index]);
    }
#if defined(__SANITIZE_ADDRESS__)
    // The undefined behaviour sanitizer ends the process without a signal.
    __sanitizer_set_death_callback(printReport);
#endif
}

CrashReport::~CrashReport()
{
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(nullptr);
#endif
    for (size_t index = 0; index < fatalSignals.size(); ++index)
        sigaction(fatalSignals[index], &previousActions[index], nullptr);
    // Freed only after the handlers and the callback are gone, as both read it.
    delete reportedHeader;
    reportedHeader = nullptr;
    reportedLog = nullptr;
}
