// Mouse reports moving the game's cursor, which the game puts back every frame.
#include <gtest/gtest.h>

#include "platform/terminal/virtual_mouse.h"

namespace {
constexpr int Width = 640, Height = 400;

TEST(VirtualMouse, MotionBetweenReportsMovesTheCursor) {
    VirtualMouse mouse;
    mouse.Set(320, 200);
    mouse.Report(40, 12, Width, Height);  // the first report is only a reference
    EXPECT_EQ(mouse.X(), 320);
    mouse.Report(43, 11, Width, Height);  // three cells right, one up
    EXPECT_EQ(mouse.X(), 320 + 3 * VirtualMouse::CellPixelWidth);
    EXPECT_EQ(mouse.Y(), 200 - VirtualMouse::CellPixelHeight);

    // The game reads the step and puts the cursor back: the next step is new motion only.
    mouse.Set(320, 200);
    mouse.Report(42, 11, Width, Height);
    EXPECT_EQ(mouse.X(), 320 - VirtualMouse::CellPixelWidth);
}

TEST(VirtualMouse, PixelReportsAndFocusChangesNeverJump) {
    VirtualMouse mouse;
    mouse.Set(320, 200);
    mouse.Report(40, 12, Width, Height);
    // Switching to pixel reports: the first pixel position is a new reference,
    // not a move from cell 40 to pixel 333.
    mouse.SetPixelReports();
    mouse.Report(333, 190, Width, Height);
    EXPECT_EQ(mouse.X(), 320);
    mouse.Report(338, 190, Width, Height);
    EXPECT_EQ(mouse.X(), 325);
    // The pointer left the window and came back elsewhere.
    mouse.Forget();
    mouse.Report(10, 10, Width, Height);
    EXPECT_EQ(mouse.X(), 325);
    // Held inside the desktop.
    mouse.Report(5000, -5000, Width, Height);
    EXPECT_EQ(mouse.X(), Width - 1);
    EXPECT_EQ(mouse.Y(), 0);
}
}  // namespace
