// The present thread against resolution switches: every frame it writes must
// be one that was handed over whole, at the size it was drawn for. Run under
// AddressSanitizer, any copy past a buffer also fails the run.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "console/screen.h"
#include "platform/headless/control.h"

namespace {

// Every cell of a frame carries the frame's width and height.
ConsoleCell SizeStamp(int width, int height) {
    return ConsoleCell{uint8_t(width), uint8_t(height), uint16_t(width * 256 + height)};
}

void DrawAndPresent(int width, int height) {
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i) CellBuffer[i] = SizeStamp(width, height);
    PresentFrame();
}

void ExpectWholeFrame(const CapturedFrame& frame) {
    ASSERT_GT(frame.columns * frame.rows, 0);
    ASSERT_EQ(frame.cells.size(), size_t(frame.columns) * frame.rows);
    const ConsoleCell first = frame.cells[0];
    // A black frame from a switch, or one drawn for exactly this size.
    const bool blank = first.attributes == 0 && first.character == 0;
    if (!blank) {
        ASSERT_EQ(first.attributes, frame.columns * 256 + frame.rows);
    }
    for (const ConsoleCell& cell : frame.cells) {
        ASSERT_EQ(cell.attributes, first.attributes);
        ASSERT_EQ(cell.character, first.character);
    }
}

TEST(PresentThread, SwitchingSizesNeverMixesOrOverrunsFrames) {
    const int sizes[][2] = {{80, 25}, {240, 130}, {80, 50}, {240, 130}, {1, 1}, {160, 70}};
    SwitchResolution(80, 25);
    DrawAndPresent(80, 25);
    while (HeadlessWriteCount() == 0) std::this_thread::yield();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int switches = 0;
    uint64_t checkedWrites = 0;
    while (std::chrono::steady_clock::now() < end) {
        const auto& size = sizes[switches++ % 6];
        SwitchResolution(size[0], size[1]);
        for (int frame = 0; frame < 5; ++frame) {
            DrawAndPresent(size[0], size[1]);
            ExpectWholeFrame(HeadlessLastFrame());
            ++checkedWrites;
        }
    }
    // Let the present thread catch up with the last frame, then check it.
    const uint64_t writes = HeadlessWriteCount();
    while (HeadlessWriteCount() < writes + 2) std::this_thread::yield();
    const CapturedFrame last = HeadlessLastFrame();
    EXPECT_EQ(last.columns * 256 + last.rows, last.cells[0].attributes);
    EXPECT_GT(switches, 10);
    EXPECT_GT(checkedWrites, 0u);
}

TEST(ScreenBuffers, SwitchSizesTheConsoleAndClearFillsEveryCell) {
    SwitchResolution(120, 50);
    EXPECT_EQ(ScreenRight, 119);
    EXPECT_EQ(ScreenBottom, 49);
    ClearCells(ConsoleCell{'x', 0, 0x1F});
    for (int i = 0; i < 120 * 50; ++i) ASSERT_EQ(CellBuffer[i].character, 'x');
    int columns = 0, rows = 0;
    HeadlessRequestedSize(&columns, &rows);
    EXPECT_EQ(columns, 120);
    EXPECT_EQ(rows, 50);
    EXPECT_EQ(HeadlessTitle(), "Gloomwake by Obu  version 2.0");
}

}  // namespace
