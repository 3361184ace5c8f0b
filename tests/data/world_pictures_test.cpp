// The sky, object, explosion and menu pictures as written: sizes, the colour
// key, where sprites stand, and that the generator repeats itself exactly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/data/world_bmp.h"
#include "tools/world/key.h"
#include "tools/world/world.h"

namespace fs = std::filesystem;

namespace {

fs::path TempFolder(const std::string& name) {
    return fs::temp_directory_path() / ("gloomwake-" + name + "-" + std::to_string(getpid()));
}

class WorldPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = new fs::path(TempFolder("world-pictures"));
        const GeneratorContext context{(*root / "data").string(), (*root / "previews").string()};
        GenerateSky(context);
        GenerateObjects(context);
        GenerateExplosion(context);
        GenerateMenus(context);
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root);
        delete root;
    }
    static Canvas Read(const std::string& name) { return ReadWorldBmp((*root / "data" / name).string()); }
    static fs::path* root;
};
fs::path* WorldPictures::root = nullptr;

struct SpriteCase {
    std::string file;
    int size;
    bool standsOnGround;  // its lowest opaque row is the picture's bottom edge
};

std::vector<SpriteCase> Sprites() {
    std::vector<SpriteCase> cases = {{"bomb.bmp", 64, true},     {"body.bmp", 64, true},
                                     {"mushroom.bmp", 64, true}, {"tuya.bmp", 64, true},
                                     {"tree1.bmp", 96, true},    {"tree2.bmp", 96, true},
                                     {"leaves1.bmp", 96, false}, {"leaves2.bmp", 96, false}};
    for (int f = 1; f <= 11; ++f) cases.push_back({"boom/" + std::to_string(f) + ".bmp", 64, f <= 3});
    return cases;
}

TEST_F(WorldPictures, SpritesAreSquareKeyedAndHaveNoStrayHoles) {
    for (const SpriteCase& s : Sprites()) {
        SCOPED_TRACE(s.file);
        const Canvas c = Read(s.file);
        ASSERT_EQ(c.width, s.size);
        ASSERT_EQ(c.height, s.size);
        const Rgb key = c.at(0, c.height - 1);
        EXPECT_EQ(key, world::KeyColour);
        auto transparent = [&](int x, int y) { return x < 0 || y < 0 || x >= c.width || y >= c.height || c.at(x, y) == key; };
        int opaque = 0, lowest = -1, strayHoles = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                if (transparent(x, y)) {
                    // A lone key pixel walled in by opaque ones is a hole
                    // punched by accident, not a gap in the shape.
                    if (!transparent(x - 1, y) && !transparent(x + 1, y) && !transparent(x, y - 1) && !transparent(x, y + 1))
                        ++strayHoles;
                    continue;
                }
                ++opaque;
                lowest = y;
            }
        EXPECT_EQ(strayHoles, 0);
        EXPECT_GT(opaque, c.width * c.height / 50);
        // A margin all round the edges but the bottom keeps the shape whole.
        for (int i = 0; i < c.width; ++i) EXPECT_TRUE(transparent(i, 0) && transparent(0, i) && transparent(c.width - 1, i));
        if (s.standsOnGround) {
            EXPECT_GE(lowest, c.height - 3);
        }
    }
}

TEST_F(WorldPictures, WholePicturesHaveOneTransparentPixelOnly) {
    struct Whole {
        const char* file;
        int width, height;
    };
    for (const Whole w : {Whole{"background.bmp", 1536, 192}, Whole{"menu/title1.bmp", 240, 130},
                          Whole{"menu/title2.bmp", 240, 130}, Whole{"menu/gameover.bmp", 240, 130},
                          Whole{"menu/victory.bmp", 240, 130}}) {
        SCOPED_TRACE(w.file);
        const Canvas c = Read(w.file);
        ASSERT_EQ(c.width, w.width);
        ASSERT_EQ(c.height, w.height);
        const Rgb key = c.at(0, c.height - 1);
        int matches = 0;
        for (const Rgb& p : c.pixels) matches += p == key;
        EXPECT_EQ(matches, 1);
    }
}

TEST_F(WorldPictures, SkyEndsMeetAndItsHorizonIsTheFogColour) {
    const Canvas sky = Read("background.bmp");
    ASSERT_EQ(sky.width, 1536);
    auto step = [&](int x, int y) {
        const Rgb a = sky.at(x, y), b = sky.at((x + 1) % sky.width, y);
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    };
    // Row by row, the step from the last column to the first is no bigger
    // than the steps between neighbouring columns elsewhere in that row.
    for (int y = 0; y < sky.height - 1; ++y) {
        int inside = 0;
        for (int x = 0; x + 1 < sky.width; ++x) inside = std::max(inside, step(x, y));
        EXPECT_LE(step(sky.width - 1, y), std::max(inside, 3)) << "row " << y;
    }
    // Just below the middle the sky meets the far, fogged land: fog colour.
    long r = 0, g = 0, b = 0;
    for (int x = 0; x < sky.width; ++x) {
        const Rgb p = sky.at(x, sky.height / 2 + 2);
        r += p.r, g += p.g, b += p.b;
    }
    EXPECT_NEAR(r / sky.width, 168, 12);
    EXPECT_NEAR(g / sky.width, 186, 12);
    EXPECT_NEAR(b / sky.width, 204, 12);
}

std::vector<uint8_t> Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(WorldGeneration, TwoRunsWriteTheSameBytes) {
    const fs::path a = TempFolder("world-run-a"), b = TempFolder("world-run-b");
    for (const fs::path& p : {a, b}) {
        GenerateObjects({(p / "data").string(), (p / "previews").string()});
        GenerateMenus({(p / "data").string(), (p / "previews").string()});
    }
    int files = 0;
    for (const auto& e : fs::recursive_directory_iterator(a / "data")) {
        if (!e.is_regular_file()) continue;
        ++files;
        EXPECT_EQ(Bytes(e.path()), Bytes(b / "data" / fs::relative(e.path(), a / "data"))) << e.path();
    }
    EXPECT_EQ(files, 12);
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST(WorldKey, SpriteKeyFillsTransparencyAndSparesOpaqueMagenta) {
    // Bottom row transparent; the top row holds an opaque pixel that happens
    // to be exactly the key colour, which must not turn into a hole.
    Canvas c(2, 2, {10, 20, 30});
    c.at(0, 0) = world::KeyColour;
    world::ApplyKey(c, {1, 1, 0, 0});
    EXPECT_NE(c.at(0, 0), world::KeyColour);
    EXPECT_EQ(c.at(1, 0), (Rgb{10, 20, 30}));
    EXPECT_EQ(c.at(0, 1), world::KeyColour);
    EXPECT_EQ(c.at(1, 1), world::KeyColour);
    // A sprite whose corner is opaque would make its own colour transparent.
    Canvas corner(2, 2, {10, 20, 30});
    EXPECT_THROW(world::ApplyKey(corner, {1, 1, 1, 1}), std::runtime_error);
}

TEST(WorldKey, UniqueKeyLeavesOnlyTheCornerTransparent) {
    Canvas c(3, 2, {100, 100, 100});
    c.at(1, 0) = {101, 100, 100};  // the nearest free colour is already taken
    world::MakeKeyUnique(c);
    const Rgb key = c.at(0, 1);
    int matches = 0;
    for (const Rgb& p : c.pixels) matches += p == key;
    EXPECT_EQ(matches, 1);
    EXPECT_LE(std::abs(key.r - 100) + std::abs(key.g - 100) + std::abs(key.b - 100), 2);
}

}  // namespace
