/*
 * Checks that DrawStatusLine writes the status text into the first cells of CellBuffer, with its
 * attribute, an FPS mean taken over FpsRing, and wrapping across rows. Each test starts from an
 * 80x25 screen filled with marker cells, an empty FPS ring, and equal current and previous frame
 * times.
 */
#include <gtest/gtest.h>

#include <string>

#include "console/screen.h"
#include "player/player.h"
#include "shell/frame.h"
#include "shell/status_line.h"

namespace {

std::string TopText(int length) {
    std::string text;
    // CellBuffer is one row after another, so reading past the row width shows text that ran on
    // into the next row.
    for (int i = 0; i < length; ++i) text += char(CellBuffer[i].character);
    return text;
}

class StatusLine : public testing::Test {
protected:
    void SetUp() override {
        SwitchResolution(80, 25);
        // Emptying the ring makes the shown rate depend only on frames drawn in this test.
        for (float& rate : FpsRing) rate = 0.0f;
        FpsRingIndex = 0;
        for (int i = 0; i < 80 * 25; ++i) CellBuffer[i] = ConsoleCell{'#', 7, 0x77};
        PlayerHP = 100;
        Frags = 0;
        PlayerPos = Vec4{1024.7f, 1024.2f, 20.0f, 0.0f};
        FrameTime = PrevFrameTime = 5000;
    }
};

TEST_F(StatusLine, FirstFrameOfTheProcessShowsATenthOfTheRate) {
    DrawStatusLine();
    // Equal frame times give 0 + 1 = 1 ms, that is 1000 frames per second; one entry in a ten-slot
    // ring of zeros gives a mean of 100.0. The x and y values are the player's position truncated
    // to 1024.
    const std::string expected = "HP:100  FRAGS:0  monsters left:1000  ammo: unlimited  FPS:100.0  x=1024 y=1024";
    EXPECT_EQ(TopText(int(expected.size())), expected);
    EXPECT_EQ(CellBuffer[0].attributes, StatusAttribute);
    EXPECT_EQ(CellBuffer[0].characterHigh, 7);  // the cell's second byte is kept
    EXPECT_EQ(CellBuffer[expected.size()].character, '#');  // cells after the text are kept
}

TEST_F(StatusLine, FullRingShowsTheMeanAndNegativeValuesAsTheyAre) {
    for (int i = 0; i < 10; ++i) DrawStatusLine();
    PlayerHP = -12;
    Frags = 1003;
    FrameTime = PrevFrameTime + 49;  // 50 ms with the +1: 20 frames per second
    DrawStatusLine();
    // Ten frames fill the ring with 1000; the eleventh replaces one slot with 20, giving (9 × 1000
    // + 20) / 10 = 902.0. Monsters left is 1000 - 1003 = -3.
    const std::string expected = "HP:-12  FRAGS:1003  monsters left:-3  ammo: unlimited  FPS:902.0  x=1024 y=1024";
    EXPECT_EQ(TopText(int(expected.size())), expected);
}

TEST_F(StatusLine, WrapsOntoTheNextRowAndStopsAtTheLastCell) {
    // Ten by two cells give twenty in all, so the text is cut after its twentieth character.
    SwitchResolution(10, 2);
    DrawStatusLine();
    EXPECT_EQ(TopText(20), "HP:100  FRAGS:0  mon");
}

}  // namespace
