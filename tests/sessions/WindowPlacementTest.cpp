/*
 * Checks, as a table of cases, where a saved window frame is placed for a given list of screens.
 * The function under test takes plain rectangles and returns one, so no window or real screen is
 * needed.
 */
#include "ui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

const QRect leftScreen(0, 0, 1920, 1050);
// Starts at x = 1920, where the left screen ends, and reaches to 3200.
const QRect rightScreen(1920, 0, 1280, 1000);

struct PlacementCase {
    const char* name;
    QRect frame;
    QList<QRect> screens;
    QRect placed;

    friend void PrintTo(const PlacementCase& row, std::ostream* out) { *out << row.name; }
};

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> { };

TEST_P(WindowPlacementTest, aFrameWhoseTitleBarShowsNowhereMovesOntoTheNearestScreen)
{
    const PlacementCase& row = GetParam();
    EXPECT_EQ(frameOnScreens(row.frame, row.screens), row.placed);
}

// A frame that has to move goes just far enough to lie inside the screen: on the left one, x
// becomes 1920 - 900 = 1020 and y at most 1050 - 700 = 350; on the right one, x becomes 3200 - 900
// = 2300. The title bar decides, not the overlap: at y = -400 the frame's lower 300 still show,
// yet it moves to y = 0. A frame larger than the screen takes the screen's size, and without
// screens it stays unchanged.
INSTANTIATE_TEST_SUITE_P(Frames, WindowPlacementTest,
    ::testing::Values(PlacementCase { "onTheScreen", QRect(100, 80, 900, 700), { leftScreen },
                          QRect(100, 80, 900, 700) },
        // Hanging over an edge, its title bar can still be dragged back.
        PlacementCase { "partlyBeyondTheRightEdge", QRect(1500, 300, 900, 700), { leftScreen },
            QRect(1500, 300, 900, 700) },
        PlacementCase { "onTheSecondScreen", QRect(2100, 100, 900, 700),
            { leftScreen, rightScreen }, QRect(2100, 100, 900, 700) },
        PlacementCase { "onAnUnpluggedSecondScreen", QRect(2100, 100, 900, 700), { leftScreen },
            QRect(1020, 100, 900, 700) },
        PlacementCase { "farBelowAndRight", QRect(5000, 4000, 900, 700), { leftScreen },
            QRect(1020, 350, 900, 700) },
        PlacementCase { "titleBarAboveTheTop", QRect(300, -400, 900, 700), { leftScreen },
            QRect(300, 0, 900, 700) },
        PlacementCase { "leftOfEveryScreen", QRect(-1500, 200, 900, 700),
            { leftScreen, rightScreen }, QRect(0, 200, 900, 700) },
        PlacementCase { "nearerTheRightScreen", QRect(3400, 200, 900, 700),
            { leftScreen, rightScreen }, QRect(2300, 200, 900, 700) },
        PlacementCase { "largerThanTheScreenItMovesTo", QRect(4000, 100, 2500, 1400),
            { leftScreen }, QRect(0, 0, 1920, 1050) },
        PlacementCase { "noScreens", QRect(4000, 100, 900, 700), {}, QRect(4000, 100, 900, 700) }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
