// The generated data/ as the game itself reads it: every picture through the
// asset loader with the shipped configuration, the landscape through the
// terrain builder, every sound through libsndfile. Run from the repository
// root after the build has generated data/.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "draw/image.h"
#include "shell/config.h"
#include "terrain/terrain.h"

namespace {

class GeneratedData : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The loaders use paths relative to the source tree, so the working directory is changed
        // first. The settings must be read and range-checked before LoadAssets uses them.
        ASSERT_EQ(chdir(GLOOMWAKE_SOURCE_DIR), 0);
        ReadSettingsFromLua();
        CheckSettingsRanges();
        LoadAssets();
    }
};

// For each set and animation, the loader's frame count must equal the configured one. The frame
// slots must be filled exactly below that count and empty above it.
TEST_F(GeneratedData, EverySpriteFrameTheConfigurationNamesIsLoaded) {
    for (int set = 0; set < SpriteSets; ++set)
        for (int animation = 0; animation < AnimationsPerSet; ++animation) {
            const int count = MonsterFrameCount[set][animation];
            EXPECT_EQ(count, Settings.L_Monster_Animation_Frames[set * AnimationsPerSet + animation]);
            for (int frame = 0; frame < MaxFramesPerAnimation; ++frame) {
                const Image* picture = MonsterFrames[set][animation][frame];
                ASSERT_EQ(picture != nullptr, frame < count) << set << " " << animation << " " << frame;
                if (!picture) continue;
                // Sets 0-7 are square, and the rest must have width * 3 == height * 4.
                if (set < 8) EXPECT_EQ(picture->width, picture->height);     // drawn as a square
                else EXPECT_EQ(picture->width * 3, picture->height * 4);     // the hands are 4:3
            }
        }
}

TEST_F(GeneratedData, SinglePicturesHaveTheirShapes) {
    for (const Image* square : {BombImage, BodyImage, TreeImages[0], TreeImages[1], LeavesImages[0],
                                LeavesImages[1], TuyaImage, MushroomImage})
        EXPECT_EQ(square->width, square->height);
    for (const Image* frame : ExplosionFrames) EXPECT_EQ(frame->width, frame->height);
    for (const Image* screen : {TitleImages[0], TitleImages[1], GameOverImage, VictoryImage})
        EXPECT_GE(screen->width, 80);
    // The terrain colour map must be 2048 wide and the height map 2048 tall, matching the 2048 x
    // 2048 map read below.
    EXPECT_EQ(TerrainColourImage->width, 2048);
    EXPECT_EQ(TerrainHeightImage->height, 2048);
    // The sky must be more than four times as wide as it is tall.
    EXPECT_GT(SkyImage->width, 4 * SkyImage->height);  // a whole turn, wide and low
}

TEST_F(GeneratedData, TheLandscapeRepeatsWithoutASeamAndTheStartIsDry) {
    BuildTerrain();
    // Masking with 2047 wraps both coordinates, treating the map as a repeating tile.
    auto height = [](int row, int column) { return int(TerrainMap[(row & 2047) * 2048 + (column & 2047)].height); };
    int steepestInside = 0, steepestAcross = 0;
    for (int i = 0; i < 2048; ++i) {
        for (int j = 0; j < 2047; ++j) {
            steepestInside = std::max(steepestInside, std::abs(height(j + 1, i) - height(j, i)));
            steepestInside = std::max(steepestInside, std::abs(height(i, j + 1) - height(i, j)));
        }
        // The steepest step across the wrap edges must be no larger than the steepest step inside
        // the map. The centre, at 1024, 1024, must lie above the water level.
        steepestAcross = std::max(steepestAcross, std::abs(height(0, i) - height(2047, i)));
        steepestAcross = std::max(steepestAcross, std::abs(height(i, 0) - height(i, 2047)));
    }
    EXPECT_LE(steepestAcross, steepestInside);
    EXPECT_GT(SampleHeight(1024.0f, 1024.0f), Settings.waterlevel);
}

TEST(GeneratedSounds, EverySoundDecodes) {
    struct Sound {
        std::string path;
        // Positioned sounds must be mono; the others may have any channel count.
        bool positioned;  // heard from a place in the world: must be mono
    };
    std::vector<Sound> sounds = {{"intro.wav", false}, {"boom.wav", true}, {"hit.wav", false},
                                 {"no_monsters.wav", false}, {"splat.wav", true}};
    for (int n = 0; n < 6; ++n) sounds.push_back({"kto_iz_nas_" + std::to_string(n) + ".wav", false});
    for (int n = 0; n < 7; ++n) sounds.push_back({"z00" + std::to_string(n) + ".wav", true});
    for (auto& sound : sounds) sound.path = std::string(GLOOMWAKE_SOURCE_DIR) + "/data/sounds/" + sound.path;
    sounds.push_back({std::string(GLOOMWAKE_SOURCE_DIR) + "/data/music/music.mp3", false});

    for (const Sound& sound : sounds) {
        SF_INFO info{};
        SNDFILE* file = sf_open(sound.path.c_str(), SFM_READ, &info);
        // sf_strerror(nullptr) reports why the last open failed.
        ASSERT_NE(file, nullptr) << sound.path << ": " << sf_strerror(nullptr);
        // Each sound must last more than a tenth of a second.
        EXPECT_GT(info.frames, info.samplerate / 10) << sound.path;
        if (sound.positioned) {
            EXPECT_EQ(info.channels, 1) << sound.path;
        }
        short samples[4096];
        // Asks for 4096 samples' worth of whole frames, divided over the channels, and expects at
        // least one frame to decode.
        EXPECT_GT(sf_readf_short(file, samples, 4096 / info.channels), 0) << sound.path;
        sf_close(file);
    }
}

}  // namespace
