// Shared pieces of the menu and end-screen tests: small pictures of known
// colours, a colour table that shows each of those colours as its own letter,
// and a helper that plays the part of the player pressing Enter once the menu
// has reached the state a test waits for.
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "console/color_table.h"
#include "console/screen.h"
#include "platform/headless/control.h"
#include "platform/keys.h"
#include "player/player.h"
#include "shell/config.h"
#include "shell/frame.h"
#include "tests/draw/draw_fixture.h"

namespace menu_test {

// Picture colours and the letter each one turns into.
constexpr Rgb Key{255, 0, 255};
constexpr Rgb FirstTitle{200, 0, 0};    // 'A'
constexpr Rgb SecondTitle{0, 200, 0};   // 'B'
constexpr Rgb EndPicture{0, 0, 200};    // 'E'
constexpr Rgb LastGameFrame{96, 96, 96};  // 'G': what the game left in AlbedoBuffer

constexpr uint8_t PictureHigh = 0x5A;  // second byte of every converted cell

inline int ColourIndex(Rgb c) { return (c.red >> 2) << 12 | (c.green >> 2) << 6 | c.blue >> 2; }

inline void FillColourTable() {
    for (ConsoleCell& cell : ColorTable) cell = ConsoleCell{'?', PictureHigh, 0x07};
    ColorTable[ColourIndex(FirstTitle)] = ConsoleCell{'A', PictureHigh, 0x44};
    ColorTable[ColourIndex(SecondTitle)] = ConsoleCell{'B', PictureHigh, 0x22};
    ColorTable[ColourIndex(EndPicture)] = ConsoleCell{'E', PictureHigh, 0x11};
    ColorTable[ColourIndex(LastGameFrame)] = ConsoleCell{'G', PictureHigh, 0x77};
}

// 2 x 2 pictures whose bottom-left pixel (the first one stored) is the key:
// stretched over the screen, the key covers the bottom-left quarter.
inline TestPicture KeyedPicture(Rgb colour) { return TestPicture(2, 2, {colour, colour, Key, colour}); }

inline void FillAlbedo(Rgb colour) {
    for (int i = 0; i < ScreenWidth * ScreenHeight; ++i)
        AlbedoBuffer[i] = Pixel{colour.blue, colour.green, colour.red, 0};
}

// The frame last handed to the present thread.
inline const ConsoleCell& Presented(int row, int column) { return PresentBuffer[row * ScreenWidth + column]; }

inline std::string PresentedText(int row, int column, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += char(Presented(row, column + i).character);
    return text;
}

// Runs body on this thread while a helper thread waits for ready() and then
// holds Enter. If ready() never comes true within a few seconds the helper
// presses Enter anyway, so a broken menu fails the test instead of hanging it.
// Returns false on that timeout.
inline bool PressEnterWhen(const std::function<bool()>& ready, const std::function<void()>& body) {
    std::atomic<bool> timedOut{false};
    std::thread player([&] {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!ready()) {
            if (std::chrono::steady_clock::now() > deadline) {
                timedOut = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        HeadlessHoldKey(VK_RETURN, true);
    });
    body();
    player.join();
    return !timedOut;
}

inline bool ConsoleSizeIs(int columns, int rows) {
    int c = 0, r = 0;
    HeadlessRequestedSize(&c, &r);
    return c == columns && r == rows;
}

}  // namespace menu_test
