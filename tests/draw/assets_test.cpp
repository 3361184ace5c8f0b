/*
 * Checks that LoadAssets fills the global image slots from files in the working directory. Each
 * test moves into a shared temporary folder of tiny one-row BMPs whose widths tell them apart,
 * sets monster frame counts in Settings, loads, and reads the slots and counts back. Slots are
 * cleared before and after every test, so a count reflects only that test's load. Failure cases
 * run in death-test children and are checked for exit code 1 and their message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "draw/image.h"
#include "shell/config.h"
#include "tests/draw/draw_fixture.h"

namespace {

namespace fs = std::filesystem;

// A working directory holding every picture the asset table needs, each a
// different width so that a test can tell which file went into which slot.
class AssetFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // mkdtemp replaces the X's in place with a unique name and creates the directory; a failed
        // ASSERT here only returns from this function.
        char pattern[] = "/tmp/gloomwake_assets_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        // create_directory makes one level at a time, so data is listed before its subfolders.
        for (const char* sub : {"data", "data/menu", "data/boom", "data/mon_1", "data/mon_2"})
            fs::create_directory(root_ + "/" + sub);
        // Both landscape pictures are 2048 x 2048, the only size the loader accepts, as the last
        // test shows.
        const std::vector<uint8_t> landscape = MakeBmp(2048, 2048, std::vector<Rgb>(2048 * 2048));
        WriteFile(root_ + "/data/lcm.bmp", landscape);
        WriteFile(root_ + "/data/lhm.bmp", landscape);
        // Widths follow list order: bomb is 1 and mushroom 13. Explosion frames take 21 to 31 and
        // monster_1 frames 41 to 73, so no two files share a width.
        int width = 1;
        for (const char* name : {"bomb", "body", "menu/title1", "menu/title2", "menu/gameover", "menu/victory",
                                 "background", "tree1", "tree2", "leaves1", "leaves2", "tuya", "mushroom"})
            Picture("data/" + std::string(name) + ".bmp", width++);
        for (int n = 1; n <= 11; ++n) Picture("data/boom/" + std::to_string(n) + ".bmp", 20 + n);
        // Set 1, animation 1 has 33 frames on disk, one more than a slot row holds.
        for (int f = 1; f <= 33; ++f) Picture("data/mon_1/monster_1_" + std::to_string(f) + ".bmp", 40 + f);
        // The one picture for set 2, animation 3, with width 90.
        Picture("data/mon_2/monster_3_1.bmp", 90);
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }
    static void Picture(const std::string& name, int width) {
        WriteFile(root_ + "/" + name, MakeBmp(width, 1, std::vector<Rgb>(size_t(width))));
    }

    // The loader opens relative data/ paths, so each test runs from the asset root with default
    // settings and empty slots.
    void SetUp() override {
        previous_ = fs::current_path();
        fs::current_path(root_);
        Settings = GameSettings{};
        ClearSlots();
    }
    void TearDown() override {
        fs::current_path(previous_);
        ClearSlots();
    }
    static void ClearSlots() {
        for (auto& set : MonsterFrames)
            for (auto& animation : set)
                for (Image*& frame : animation) frame = nullptr;
    }
    static int LoadedFrames() {
        int loaded = 0;
        for (auto& set : MonsterFrames)
            for (auto& animation : set)
                for (Image* frame : animation) loaded += frame != nullptr;
        return loaded;
    }

    static std::string root_;
    fs::path previous_;
};
std::string AssetFiles::root_;

TEST_F(AssetFiles, FrameCountsChooseExactlyTheNumberedFiles) {
    // Counts are indexed set * 10 + animation, both from zero: set 1 animation 1 gets 3 frames,
    // set 2 animation 3 gets 1.
    Settings.L_Monster_Animation_Frames[0 * 10 + 0] = 3;
    Settings.L_Monster_Animation_Frames[1 * 10 + 2] = 1;
    Settings.L_Monster_Animation_Frames[4 * 10 + 4] = -2;  // skipped, like 0
    LoadAssets();
    // 3 + 1 frames; the negative count loads none.
    EXPECT_EQ(LoadedFrames(), 4);
    for (int f = 0; f < 3; ++f) {
        ASSERT_NE(MonsterFrames[0][0][f], nullptr);
        // Slot f holds file f + 1, whose width is 40 + (f + 1).
        EXPECT_EQ(MonsterFrames[0][0][f]->width, 41 + f) << "frame " << f << " is monster_1_" << f + 1;
    }
    ASSERT_NE(MonsterFrames[1][2][0], nullptr);
    EXPECT_EQ(MonsterFrames[1][2][0]->width, 90);
    EXPECT_EQ(MonsterFrameCount[0][0], 3);
    EXPECT_EQ(MonsterFrameCount[0][1], 0);
    EXPECT_EQ(MonsterFrameCount[4][4], 0);

    // The single pictures land in their own slots, in the table's order.
    EXPECT_EQ(BombImage->width, 1);
    EXPECT_EQ(BodyImage->width, 2);
    EXPECT_EQ(TitleImages[0]->width, 3);
    EXPECT_EQ(TitleImages[1]->width, 4);
    EXPECT_EQ(GameOverImage->width, 5);
    EXPECT_EQ(VictoryImage->width, 6);
    EXPECT_EQ(SkyImage->width, 7);
    EXPECT_EQ(TreeImages[0]->width, 8);
    EXPECT_EQ(TreeImages[1]->width, 9);
    EXPECT_EQ(LeavesImages[0]->width, 10);
    EXPECT_EQ(LeavesImages[1]->width, 11);
    EXPECT_EQ(TuyaImage->width, 12);
    EXPECT_EQ(MushroomImage->width, 13);
    for (int n = 0; n < 11; ++n) EXPECT_EQ(ExplosionFrames[n]->width, 21 + n);
    EXPECT_EQ(TerrainColourImage->width, 2048);
    EXPECT_EQ(TerrainHeightImage->height, 2048);
}

TEST_F(AssetFiles, FrameCountAboveThirtyTwoFillsOnlyTheThirtyTwoSlots) {
    // The 33rd file exists, but the count is cut to 32, and the last slot holds monster_1_32,
    // width 72.
    Settings.L_Monster_Animation_Frames[0] = 33;
    LoadAssets();
    EXPECT_EQ(MonsterFrameCount[0][0], 32);
    EXPECT_EQ(MonsterFrames[0][0][31]->width, 72);
    EXPECT_EQ(LoadedFrames(), 32) << "the 33rd frame spilled into a neighbouring slot";
}

TEST_F(AssetFiles, MissingFrameOrSmallLandscapeStopsStartUp) {
    // Set 1 animation 1 has two frames on disk, but animation 2 asks for a file that is absent.
    Settings.L_Monster_Animation_Frames[0] = 2;
    Settings.L_Monster_Animation_Frames[1] = 1;  // monster_2_1 does not exist
    // dup2 points stdout at stderr, so a message printed to stdout is matched as well.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LoadAssets();
        },
        ::testing::ExitedWithCode(1), "Cannot open picture data/mon_1/monster_2_1.bmp");

    // Set back so that the second child fails only on the landscape size.
    Settings.L_Monster_Animation_Frames[1] = 0;
    // The child overwrites lhm.bmp with a 16 x 1 picture before loading.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            Picture("data/lhm.bmp", 16);
            LoadAssets();
        },
        ::testing::ExitedWithCode(1), "data/lhm.bmp is 16 x 1; the landscape pictures must be 2048 x 2048");
    // The child replaced the file in the shared directory; put it back.
    WriteFile(root_ + "/data/lhm.bmp", MakeBmp(2048, 2048, std::vector<Rgb>(2048 * 2048)));
}

}  // namespace
