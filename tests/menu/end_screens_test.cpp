#include <gtest/gtest.h>

#include <string>

#include "menu_fixture.h"
#include "shell/end_screens.h"
#include "shell/status_line.h"

namespace {

using namespace menu_test;

struct EndScreenCase {
    const char* name;
    void (*run)();
    Image** slot;
    bool statusLine;
};

class EndScreens : public testing::TestWithParam<EndScreenCase> {
protected:
    TestPicture picture = KeyedPicture(EndPicture);
    TestPicture other = KeyedPicture(FirstTitle);

    void SetUp() override {
        FillColourTable();
        // The slot not under test holds another picture, so drawing the wrong
        // one shows.
        GameOverImage = VictoryImage = &other.image;
        *GetParam().slot = &picture.image;
        HeadlessReleaseAllKeys();
        SwitchResolution(80, 25);
        FillAlbedo(LastGameFrame);
        PlayerHP = -5;
        Frags = 321;
        PlayerPos = Vec4{700.5f, 12.9f, 20.0f, 0.0f};
        FrameTime = PrevFrameTime = 9000;
    }
    void TearDown() override {
        HeadlessReleaseAllKeys();
        GameOverImage = VictoryImage = nullptr;
    }
};

// Enter is already down from the last moments of play: the screen is still
// drawn and presented once before it returns.
TEST_P(EndScreens, DrawsOneFullPassEvenWithEnterDown) {
    HeadlessHoldKey(VK_RETURN, true);
    GetParam().run();

    const std::string status = "HP:-5  FRAGS:321  monsters left:679";
    const std::string top = PresentedText(0, 0, int(status.size()));
    if (GetParam().statusLine) {
        EXPECT_EQ(top, status);
        EXPECT_EQ(Presented(0, 0).attributes, StatusAttribute);
    } else {
        EXPECT_EQ(top, std::string(status.size(), 'E'));
    }
    // Below the top row: the picture, and in its keyed quarter the colours the
    // last game frame left behind.
    EXPECT_EQ(Presented(1, 0).character, 'E');
    EXPECT_EQ(Presented(24, 79).character, 'E');
    EXPECT_EQ(Presented(24, 0).character, 'G');
    EXPECT_EQ(Presented(13, 39).character, 'G');
    EXPECT_EQ(Presented(13, 40).character, 'E');
}

INSTANTIATE_TEST_SUITE_P(, EndScreens,
                         testing::Values(EndScreenCase{"Victory", RunVictoryScreen, &VictoryImage, false},
                                         EndScreenCase{"GameOver", RunGameOverScreen, &GameOverImage, true}),
                         [](const testing::TestParamInfo<EndScreenCase>& info) { return std::string(info.param.name); });

// Without Enter the screen keeps redrawing: a helper waits until the picture
// is on the console, gives the screen a moment to (wrongly) return, and only
// then presses Enter.
TEST_P(EndScreens, WaitsForEnter) {
    std::atomic<bool> returned{false};
    bool runningAtPress = false;
    const bool pressed = PressEnterWhen(
        [&] {
            const CapturedFrame f = HeadlessLastFrame();
            if (f.columns != 80 || f.cells.empty() || f.cells[80].character != 'E') return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            runningAtPress = !returned;
            return true;
        },
        [&] {
            GetParam().run();
            returned = true;
        });
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(runningAtPress);
}

}  // namespace
