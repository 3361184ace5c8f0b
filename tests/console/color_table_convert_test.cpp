// The cell conversion, seen through a table whose cell i spells out i, so every
// result shows the colour index the conversion computed.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "console/color_table.h"
#include "console/screen.h"

namespace {

// Packs a cell back into the table index it came from, the inverse of the identity table built in
// SetUp: the character holds bits 0-7, characterHigh bits 8-15 and the attributes everything from
// bit 16 up. For example, cell {0x2C, 0x26, 3} reads as 0x3262C.
int IndexOf(ConsoleCell cell) { return cell.character | cell.characterHigh << 8 | cell.attributes << 16; }

// Swaps the global colour table and screen state for known values, and puts them back after each
// test so later tests see the real table.
class ConvertCells : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps a copy of the loaded table, because the next loop overwrites the shared global
        // table in place.
        savedTable.assign(ColorTable, ColorTable + ColorTableCells);
        // Fills cell i with i itself, spread over the three fields, so a converted cell tells
        // which index ConvertToCells looked up.
        for (int i = 0; i < ColorTableCells; ++i)
            ColorTable[i] = {uint8_t(i), uint8_t(i >> 8), uint16_t(i >> 16)};
        savedWidth = ScreenWidth;
        savedHeight = ScreenHeight;
        // CellBuffer is repointed at this fixture's own vector in Convert, so the old pointer must
        // be kept and restored; otherwise the global would be left pointing into a vector
        // destroyed with the fixture.
        savedCells = CellBuffer;
    }
    void TearDown() override {
        std::copy(savedTable.begin(), savedTable.end(), ColorTable);
        ScreenWidth = savedWidth;
        ScreenHeight = savedHeight;
        CellBuffer = savedCells;
    }
    // Converts the pixels as a width x height screen and returns the indices.
    std::vector<int> Convert(const std::vector<Pixel>& pixels, int width, int height, int tone) {
        ScreenWidth = width;
        ScreenHeight = height;
        // Fills one cell beyond width x height with a 0xEE sentinel. A conversion that writes past
        // the screen overwrites that cell, and the check below catches it.
        cells.assign(pixels.size() + 1, ConsoleCell{0xEE, 0xEE, 0xEEEE});
        CellBuffer = cells.data();
        ConvertToCells(pixels.data(), tone);
        EXPECT_EQ(cells.back().attributes, 0xEEEE) << "wrote past the screen";
        std::vector<int> result;
        for (size_t i = 0; i < pixels.size(); ++i) result.push_back(IndexOf(cells[i]));
        return result;
    }
    // Runs the conversion on a 1 x 1 screen, giving the index chosen for a single pixel.
    int ConvertOne(Pixel pixel, int tone) { return Convert({pixel}, 1, 1, tone)[0]; }

    std::vector<ConsoleCell> cells, savedTable;
    int savedWidth = 0, savedHeight = 0;
    ConsoleCell* savedCells = nullptr;
};

// Takes red, green and blue in that order and stores them in the Pixel's blue, green, red, spare
// field order.
Pixel Rgb(int red, int green, int blue, int spare = 0) {
    return {uint8_t(blue), uint8_t(green), uint8_t(red), uint8_t(spare)};
}

// In plain mode each channel is reduced to x / 4 (so 9 becomes 2 and 255 becomes 63). With any
// tone set, each channel goes through ToneCurve instead. The 6-bit results are placed as red <<
// 12, green << 6 and blue.
TEST_F(ConvertCells, ChannelComponentsFollowTheReferenceTable) {
    struct Case {
        int x, tone, plain;
    };
    const Case cases[] = {{0, 0, 0},     {9, 0, 2},     {10, 1, 2},    {16, 2, 4},    {32, 5, 8},    {64, 12, 16},
                          {96, 19, 24},  {128, 27, 32}, {160, 35, 40}, {192, 44, 48}, {224, 53, 56}, {240, 58, 60},
                          {250, 61, 62}, {252, 62, 63}, {254, 62, 63}, {255, 63, 63}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(ToneCurve(c.x), c.tone);
        // Each channel alone, so a channel landing in the wrong bits shows.
        EXPECT_EQ(ConvertOne(Rgb(c.x, 0, 0), 0), c.plain << 12);
        EXPECT_EQ(ConvertOne(Rgb(0, c.x, 0), 0), c.plain << 6);
        EXPECT_EQ(ConvertOne(Rgb(0, 0, c.x), 0), c.plain);
        EXPECT_EQ(ConvertOne(Rgb(c.x, 0, 0), 1), c.tone << 12);
        EXPECT_EQ(ConvertOne(Rgb(0, c.x, 0), 1), c.tone << 6);
        EXPECT_EQ(ConvertOne(Rgb(0, 0, c.x), 1), c.tone);
    }
}

// For every byte value, the curve never falls and never exceeds 63. It is zero exactly for inputs
// up to 9, and it reaches 63 only at 255.
TEST_F(ConvertCells, ToneCurveIsMonotoneAndKeepsBlackAndWhite) {
    int previous = 0;
    for (int x = 0; x < 256; ++x) {
        const int c = ToneCurve(x);
        EXPECT_GE(c, previous) << x;
        EXPECT_LE(c, 63) << x;
        EXPECT_EQ(c == 0, x <= 9) << x;
        EXPECT_EQ(c == 63, x == 255) << x;
        previous = c;
    }
}

// Whole colours give the combined index. For example, plain (200, 100, 50) becomes 50 << 12 | 25
// << 6 | 12 = 206412. All-white is 262143, with all 18 bits set.
TEST_F(ConvertCells, KnownColoursGiveTheirCells) {
    struct Case {
        Pixel pixel;
        int plain, tone;
    };
    const Case cases[] = {
        {Rgb(200, 100, 50), 206412, 189705},  {Rgb(128, 128, 128), 133152, 112347},
        {Rgb(0, 0, 0), 0, 0},                 {Rgb(255, 255, 255), 262143, 262143},
        {Rgb(255, 0, 0), 258048, 258048},     {Rgb(0, 255, 0), 4032, 4032},
        {Rgb(0, 0, 255), 63, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.pixel.red) << "," << int(c.pixel.green) << "," << int(c.pixel.blue));
        EXPECT_EQ(ConvertOne(c.pixel, 0), c.plain);
        EXPECT_EQ(ConvertOne(c.pixel, 1), c.tone);
        EXPECT_EQ(ConvertOne(c.pixel, -7), c.tone) << "any non-zero tone selects the curve";
    }
}

// Each of the 21 pixels must convert, on the full screen, to the same index it gets alone on a 1 x
// 1 screen. The run must also match the run with the spare byte cleared.
TEST_F(ConvertCells, EveryPixelOfAWideScreenBecomesItsOwnCell) {
    // 7 x 3 with distinct pixels: a swapped row and column, a missed cell or
    // a shared one all change the result. The spare byte varies and must not matter.
    const int width = 7, height = 3;
    std::vector<Pixel> pixels, bare;
    for (int i = 0; i < width * height; ++i) {
        pixels.push_back(Rgb(i * 12, 255 - i * 9, i * 5 + 40, i * 37));
        bare.push_back(Rgb(i * 12, 255 - i * 9, i * 5 + 40, 0));
    }
    for (int tone : {0, 1}) {
        SCOPED_TRACE(tone);
        const std::vector<int> got = Convert(pixels, width, height, tone);
        EXPECT_EQ(got, Convert(bare, width, height, tone));
        for (int i = 0; i < width * height; ++i)
            EXPECT_EQ(got[i], ConvertOne(bare[i], tone)) << "pixel " << i;
    }
}

// An 80 x 25 screen of black, with the spare byte at 255, must give index 0 everywhere. A screen
// of white must give 262143 everywhere, in both modes.
TEST_F(ConvertCells, BlackAndWhiteScreensInBothModes) {
    for (int tone : {0, 1}) {
        EXPECT_EQ(Convert(std::vector<Pixel>(80 * 25, Rgb(0, 0, 0, 255)), 80, 25, tone), std::vector<int>(80 * 25, 0));
        EXPECT_EQ(Convert(std::vector<Pixel>(80 * 25, Rgb(255, 255, 255, 0)), 80, 25, tone),
                  std::vector<int>(80 * 25, 262143));
    }
}

}  // namespace
