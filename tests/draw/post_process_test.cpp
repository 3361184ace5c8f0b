/*
 * Runs PostProcess end to end on the 4 x 4 frame the fixture builds. It checks the final colour of
 * each row, the sky light added to LightList, the damage-flash timer and the console cells
 * produced at the end. The fixture resets Settings, LightList, DamageFlashTimer and FrameStep, so
 * each test turns on only the switches it names.
 */
#include <gtest/gtest.h>

#include <vector>

#include "console/color_table.h"
#include "draw/effects.h"
#include "draw/lighting.h"
#include "shell/config.h"
#include "shell/frame.h"
#include "tests/draw/draw_fixture.h"

namespace {

// A 4 x 4 frame: row 0 is dry ground, row 1 is submerged ground, row 2 is sky
// (drawn at the drawing distance, at position z 0 like the panorama), row 3 is
// dry ground far away.
class Frame : public ::testing::Test {
protected:
    Frame() : screen_(4, 4) {
        // A default GameSettings has every switch off.
        Settings = GameSettings{};
        Settings.view_dist = 300;
        Settings.waterlevel = 2.0f;
        Settings.L_Light_Abmient = 2.0f;
        Settings.L_Fog_R = Settings.L_Fog_G = Settings.L_Fog_B = 100;
        LightList.count = 0;
        DamageFlashTimer = 0.0f;
        // With a step of 1, each PostProcess call takes 1 off DamageFlashTimer: 0.5 becomes -0.5
        // and 4 becomes 3.
        FrameStep = 1.0f;
        for (int i = 0; i < 16; ++i) {
            const int row = i / 4;
            screen_.albedo[i] = {200, 100, 120, 0};  // blue, green, red
            screen_.normal[i] = {0, 0, 0, 0};
            screen_.position[i] = {10, 10, row == 1 ? 1.0f : (row == 2 ? 0.0f : 5.0f), 0};
            screen_.depth[i] = row == 2 ? 300.0f : (row == 3 ? 150.0f : 20.0f);
        }
    }
    // PostProcess adds the sky light, so the shared list is emptied for later tests.
    ~Frame() override { LightList.count = 0; }
    // Column 1 stands for the whole row, since every pixel of a row has the same inputs.
    Rgb At(int row) const { return ColourOf(screen_.final[row * 4 + 1]); }
    TestScreen screen_;
};

const Rgb Unlit{120, 100, 200};
const Rgb Tinted{10, 42, 89};  // 120 / 12, 100 / 10 + 32, 200 / 8 + 64

TEST_F(Frame, AllSwitchesOffShowsTheUnlitImageWithTheWaterTint) {
    PostProcess();
    EXPECT_EQ(At(0), Unlit);
    EXPECT_EQ(At(1), Tinted);
    EXPECT_EQ(At(2), Tinted) << "with fog off the sky takes the tint too";
    EXPECT_EQ(At(3), Unlit);
    EXPECT_EQ(LightList.count, 1) << "the sky light is added whatever the settings";
    EXPECT_EQ(LightList.position[0].y, -2048.0f);
}

TEST_F(Frame, LightingThenTintThenFog) {
    Settings.L_Light_Enabled = 1;
    Settings.L_Fog_Enabled = 1;
    PostProcess();
    // Ambient 2 with a zero normal: (240, 200, 255), then fogged at depth 20,
    // e.g. red 240 x 280 / 300 + 6.
    EXPECT_EQ(At(0), (Rgb{230, 192, 244}));
    EXPECT_EQ(At(1), Tinted) << "submerged: the tint replaces the lighting, and no fog";
    EXPECT_EQ(At(2), Unlit) << "the sky shows its unlit colour under fog";
    // Row 3 at depth 150 is half fog: red 240 / 2 + 100 / 2 = 170, blue 127.5 + 50 truncated to
    // 177.
    EXPECT_EQ(At(3), (Rgb{170, 150, 177}));
}

TEST_F(Frame, DamageFlashCountsDownAndFollowsTheBloom) {
    Settings.L_Bloom_Enabled = 1;
    // Threshold 255 with both factors at 0 makes bloom add nothing, so only the flash shows: red
    // 120 + 160 clamps to 255.
    Settings.L_Bloom_Threshold = 255;
    Settings.L_Bloom_Low = 0.0f;
    Settings.L_Bloom_High = 0.0f;
    DamageFlashTimer = 0.5f;
    PostProcess();
    EXPECT_EQ(DamageFlashTimer, -0.5f);
    EXPECT_EQ(At(0), (Rgb{255, 100, 200})) << "the frame that spends the timer is still flashed";
    PostProcess();
    // A negative timer no longer flashes.
    EXPECT_EQ(At(0), Unlit);

    // A grey frame with bloom: the flash reddens the bloomed image, so green
    // shows the bloom of the unflashed grey.
    for (int i = 0; i < 16; ++i) {
        screen_.albedo[i] = {12, 12, 12, 0};
        screen_.position[i].z = 5.0f;
    }
    Settings.L_Bloom_Threshold = 100;
    Settings.L_Bloom_Low = 0.5f;
    DamageFlashTimer = 4.0f;
    PostProcess();
    EXPECT_EQ(DamageFlashTimer, 3.0f);
    // Grey 12 on a 4 x 4 screen blooms to 6, then 24, then 96, which green shows; red 108 + 160
    // clamps at 255.
    EXPECT_EQ(screen_.final[0].green, 12 + 96);
    EXPECT_EQ(screen_.final[0].red, 255);
}

TEST_F(Frame, EndsWithTheCellConversionOfTheFinalImage) {
    const ConsoleCell plain{'p', 0, 0x12}, toned{'t', 0, 0x34};
    // With tone mapping off, each channel keeps its top six bits: 64 levels each, with red
    // weighted 4096 and green 64.
    const int plainIndex = (120 >> 2) * 4096 + (100 >> 2) * 64 + (200 >> 2);
    const int tonedIndex = ToneCurve(120) * 4096 + ToneCurve(100) * 64 + ToneCurve(200);
    ASSERT_NE(plainIndex, tonedIndex);
    ColorTable[plainIndex] = plain;
    ColorTable[tonedIndex] = toned;
    PostProcess();
    EXPECT_EQ(screen_.cells[0].character, 'p');
    Settings.L_HDR_Nonlinear_Tonemaping_Enabled = 1;
    PostProcess();
    EXPECT_EQ(screen_.cells[0].character, 't');
    // ColorTable is global, so the two entries are emptied for later tests.
    ColorTable[plainIndex] = ColorTable[tonedIndex] = ConsoleCell{};
}

}  // namespace
