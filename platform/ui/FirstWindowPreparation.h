#pragma once

#include <thread>

// Loads on workers, while the program makes its first window, what that window will need from
// the system: the current locale's date patterns and the list of the desktop's fonts (reading
// the font configuration and registering every font file). The first window waits only for
// what is not ready yet when it gets there. Make it once the application exists and keep it
// until the event loop has ended: it waits for its workers when it goes.
class FirstWindowPreparation {
public:
    FirstWindowPreparation();
    FirstWindowPreparation(const FirstWindowPreparation&) = delete;
    FirstWindowPreparation& operator=(const FirstWindowPreparation&) = delete;

private:
    std::jthread m_fonts;
};
