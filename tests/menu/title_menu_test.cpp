#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "shell/title_menu.h"

namespace {

using namespace menu_test;

const std::vector<std::string> MenuLines = {
    "1     - 80x25 ", "2     - 80x50 ", "3     - 120x50", "4     - 160x70",
    "5     - 240x130", "ENTER - START ", "ESC   - EXIT  ",
};

constexpr uint32_t Start = 50000;  // the headless clock when a test opens the menu

class TitleMenu : public testing::Test {
protected:
    TestPicture first = KeyedPicture(FirstTitle);
    TestPicture second = KeyedPicture(SecondTitle);

    void SetUp() override {
        FillColourTable();
        TitleImages[0] = &first.image;
        TitleImages[1] = &second.image;
        Settings.L_Skip_Menu = 0;
        PlayerHeading = 0.0f;
        HeadlessReleaseAllKeys();
        HeadlessSetTime(Start);
        PrevFrameTime = FrameTime = Start;
        SwitchResolution(80, 25);
    }
    void TearDown() override {
        HeadlessReleaseAllKeys();
        TitleImages[0] = TitleImages[1] = nullptr;
    }

    // Opens the menu with Enter held: it shows one frame and starts the game.
    void OneFrame() {
        HeadlessHoldKey(VK_RETURN, true);
        RunTitleMenu();
    }

    void ExpectMenuText(int top, int left) {
        for (int line = 0; line < 7; ++line) {
            const std::string& text = MenuLines[size_t(line)];
            SCOPED_TRACE("line " + std::to_string(line + 1));
            EXPECT_EQ(PresentedText(top + line, left, int(text.size())), text);
            EXPECT_EQ(Presented(top + line, left).attributes, 12);
            EXPECT_EQ(Presented(top + line, left + int(text.size()) - 1).attributes, 12);
            EXPECT_EQ(Presented(top + line, left).characterHigh, PictureHigh);
            // Nothing of the menu on either side of the line.
            EXPECT_NE(Presented(top + line, left - 1).attributes, 12);
            EXPECT_NE(Presented(top + line, left + int(text.size())).attributes, 12);
        }
        EXPECT_NE(Presented(top - 1, left).attributes, 12);
        EXPECT_NE(Presented(top + 7, left).attributes, 12);
    }
};

struct TextPlace {
    int width, height, top, left;
};

TEST_F(TitleMenu, TextSitsAtTheCentreOfEveryResolution) {
    const TextPlace places[] = {
        {80, 25, 11, 33}, {80, 50, 24, 33}, {120, 50, 24, 53}, {160, 70, 34, 73}, {240, 130, 64, 113},
    };
    for (const TextPlace& p : places) {
        SCOPED_TRACE(std::to_string(p.width) + "x" + std::to_string(p.height));
        SwitchResolution(p.width, p.height);
        OneFrame();
        ExpectMenuText(p.top, p.left);
        // The picture covers the screen; its keyed bottom-left quarter is not drawn.
        EXPECT_EQ(Presented(0, 0).character, 'A');
        EXPECT_EQ(Presented(p.height - 1, 0).character, '?');
    }
}

struct KeyCase {
    const char* name;
    std::vector<int> tapped;  // pressed before the menu opens
    bool enterHeld;
    int width, height;        // the size the game starts at
};

// A helper thread holds Enter once the console has the expected size, so each
// case ends on the first frame drawn after the last switch.
TEST_F(TitleMenu, DigitKeysSwitchTheResolution) {
    const KeyCase cases[] = {
        {"3 gives 120x50", {'3'}, false, 120, 50},
        {"several digits in one pass: the last wins", {'5', '2'}, false, 240, 130},
        {"an Enter pending from the screen before is dropped", {VK_RETURN, '3'}, false, 120, 50},
        {"Enter held through the pause starts before any switch", {'3'}, true, 80, 25},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        SwitchResolution(80, 25);
        HeadlessReleaseAllKeys();
        for (int key : c.tapped) HeadlessTapKey(key);
        if (c.enterHeld) HeadlessHoldKey(VK_RETURN, true);
        const bool pressed = PressEnterWhen([&] { return ConsoleSizeIs(c.width, c.height); }, [] { RunTitleMenu(); });
        EXPECT_TRUE(pressed);
        ASSERT_EQ(ScreenWidth, c.width);
        ASSERT_EQ(ScreenHeight, c.height);
        ExpectMenuText(c.height / 2 - 1, c.width / 2 - 7);
    }
}

// Every call starts with the first picture, however long ago the frame before
// the menu was (the end screen's time, or the machine's whole uptime when the
// first menu of the process opens).
TEST_F(TitleMenu, EveryCallStartsWithTheFirstPicture) {
    for (uint32_t secondsBefore : {0u, 11u, 15u, 31u, 100000u}) {
        SCOPED_TRACE(std::to_string(secondsBefore) + " s");
        HeadlessSetTime(Start + secondsBefore * 1000);
        PrevFrameTime = Start;
        OneFrame();
        EXPECT_EQ(Presented(0, 0).character, 'A');
    }
}

// Time passing while the menu stays open adds up over its frames.
TEST_F(TitleMenu, ClockAddsUpWhileTheMenuStaysOpen) {
    bool sawSecond = false, sawFirstAgain = false;
    auto shows = [](char picture) { return Presented(0, 0).character == picture; };
    auto cornerOfLastFrame = [] {
        const CapturedFrame f = HeadlessLastFrame();
        return f.cells.empty() ? '\0' : char(f.cells[0].character);
    };
    const bool pressed = PressEnterWhen(
        [&] {
            // The menu's clock starts when it opens: wait for its first frame
            // (timed right after the pause) before moving the time on.
            const volatile uint32_t& menuFrameTime = FrameTime;
            for (int i = 0; i < 5000 && menuFrameTime != Start + 300; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Each step is 6 s: no single frame ever measures 10 s.
            for (uint32_t seconds : {6u, 12u}) {
                HeadlessSetTime(Start + 300 + seconds * 1000);
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            }
            for (int i = 0; i < 2000 && cornerOfLastFrame() != 'B'; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawSecond = cornerOfLastFrame() == 'B';
            for (uint32_t seconds : {18u, 24u}) {
                HeadlessSetTime(Start + 300 + seconds * 1000);
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            }
            for (int i = 0; i < 2000 && cornerOfLastFrame() != 'A'; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sawFirstAgain = cornerOfLastFrame() == 'A';
            return true;
        },
        [] { RunTitleMenu(); });
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(sawSecond);
    EXPECT_TRUE(sawFirstAgain);
    EXPECT_TRUE(shows('A'));
}

TEST_F(TitleMenu, LeavingResetsTheFrameTimingAndDropsSpace) {
    FrameStep = 7.0f;
    HeadlessTapKey(VK_SPACE);
    HeadlessTapKey('2');  // one pass without Enter, so the menu reads Space
    EXPECT_TRUE(PressEnterWhen([] { return ConsoleSizeIs(80, 50); }, [] { RunTitleMenu(); }));
    EXPECT_EQ(FrameStep, 0.0f);
    EXPECT_EQ(PrevFrameTime, Start + 300);  // measured after the pause
    EXPECT_EQ(FrameTime, Start + 300);
    EXPECT_EQ(KeyState(VK_SPACE), 0);
    EXPECT_EQ(Settings.L_Skip_Menu, 0);
}

TEST_F(TitleMenu, SkipShowsOnePictureWithoutTextAndOnlyOnce) {
    Settings.L_Skip_Menu = 1;
    // No key at all: the skip alone must end the menu.
    std::atomic<bool> returned{false};
    EXPECT_TRUE(PressEnterWhen([&] { return returned.load(); }, [&] {
        RunTitleMenu();
        returned = true;
    }));
    EXPECT_EQ(Settings.L_Skip_Menu, 0);
    EXPECT_EQ(FrameStep, 0.0f);
    EXPECT_EQ(PresentedText(11, 33, 14), std::string(14, 'A'));
    EXPECT_EQ(Presented(11, 33).attributes, 0x44);
    // The next menu waits for Enter again.
    HeadlessReleaseAllKeys();
    HeadlessTapKey('3');
    EXPECT_TRUE(PressEnterWhen([] { return ConsoleSizeIs(120, 50); }, [] { RunTitleMenu(); }));
    EXPECT_EQ(PresentedText(24, 53, 14), MenuLines[0]);
}

struct TinyScreen {
    int width, height;
    std::vector<std::string> rows;  // expected text of every row, '.' where the picture shows
};

// Too small for the menu: every character that falls outside is dropped. The
// screen buffers come from SwitchResolution at exactly this size, so the
// sanitizer build catches any write past them.
TEST_F(TitleMenu, ScreenTooSmallForTheTextClipsIt) {
    const TinyScreen cases[] = {
        {10, 5, {"..........", "    - 80x2", "    - 80x5", "    - 120x", "    - 160x"}},
        {1, 1, {" "}},  // the blank after "-" on the second line
        {14, 11, {"..............", "..............", "..............", "..............", "1     - 80x25 ",
                  "2     - 80x50 ", "3     - 120x50", "4     - 160x70", "5     - 240x13", "ENTER - START ",
                  "ESC   - EXIT  "}},
    };
    for (const TinyScreen& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SwitchResolution(c.width, c.height);
        OneFrame();
        for (int row = 0; row < c.height; ++row) {
            std::string shown = PresentedText(row, 0, c.width);
            for (int col = 0; col < c.width; ++col)
                if (Presented(row, col).attributes != 12) shown[size_t(col)] = '.';
            EXPECT_EQ(shown, c.rows[size_t(row)]) << "row " << row;
        }
    }
}

TEST_F(TitleMenu, EscapeEndsTheProgramWithCodeZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Held through the pause, as when the menu is opened with Escape from play.
    EXPECT_EXIT(
        {
            HeadlessHoldKey(VK_ESCAPE, true);
            RunTitleMenu();
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
