// The monster and hand pictures as the game will load them: generated once
// into a scratch folder and read back from the BMP files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "tools/creatures/frames.h"
#include "tools/creatures/render.h"
#include "tools/creatures/step.h"

namespace {

namespace fs = std::filesystem;
using namespace creatures;

// The top byte is widened to unsigned before shifting, so a byte of 0x80 or more does not overflow
// a signed int.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// Reads an uncompressed bottom-up 24-bit BMP; an empty canvas if it is not one.
Canvas ReadBmp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Requires the 54-byte headers, the BM tag, 24 bits per pixel at offset 28 and compression 0
    // at offset 30.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M' || (b[28] | b[29] << 8) != 24 || Le32(b, 30) != 0) return {};
    const int w = int(Le32(b, 18)), h = int(Le32(b, 22));
    // Rows are padded to a multiple of 4 bytes; a width of 5 gives 15 bytes, padded to 16.
    const size_t stride = (size_t(w) * 3 + 3) / 4 * 4, offset = Le32(b, 10);
    // A negative (top-down) height, or pixel data running past the end of the file, is rejected as
    // an empty canvas.
    if (w <= 0 || h <= 0 || offset + stride * h > b.size()) return {};
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The file stores the bottom row first, so picture row y is read from file row h - 1 -
            // y. Pixels are stored blue, green, red.
            const uint8_t* p = &b[offset + size_t(h - 1 - y) * stride + 3 * x];
            c.at(x, y) = {p[2], p[1], p[0]};
        }
    return c;
}

struct Box {
    int left, top, right, bottom;  // inclusive; right < left when empty
};

// Treats the bottom-left pixel's colour as background. It returns the bounding box of every pixel
// differing from it, with right left at -1 when there is none.
Box Opaque(const Canvas& c) {
    Box box{c.width, c.height, -1, -1};
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            if (!(c.at(x, y) == c.at(0, c.height - 1))) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

class CreaturePictures : public testing::Test {
protected:
    // Monster and hand pictures are generated once per suite into a per-process folder, with data
    // and previews under it. The whole tree is removed after the suite.
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("gloomwake-creatures-" + std::to_string(getpid()));
        const GeneratorContext context{(root / "data").string(), (root / "previews").string()};
        GenerateMonsterPictures(context);
        GenerateHandPictures(context);
    }
    static void TearDownTestSuite() { fs::remove_all(root); }
    static Canvas Load(int set, int animation, int frame) {
        return ReadBmp(root / "data" / SpritePath(set, animation, frame));
    }
    static fs::path root;
};
fs::path CreaturePictures::root;

TEST_F(CreaturePictures, EveryListedFrameExistsWithItsSizeAndTheMagentaKey) {
    for (int set = 0; set < SpriteSetCount; ++set) {
        // The hand set has its own width and height, while monster pictures are square.
        const int w = set == HandSet ? HandsPictureWidth : MonsterPictureSize;
        const int h = set == HandSet ? HandsPictureHeight : MonsterPictureSize;
        for (int a = 0; a < AnimationCount; ++a) {
            for (int f = 0; f < FrameCounts[set][a]; ++f) {
                SCOPED_TRACE(SpritePath(set, a, f));
                const Canvas c = Load(set, a, f);
                ASSERT_EQ(c.width, w);
                ASSERT_EQ(c.height, h);
                // The bottom-left pixel must be the transparent key, since Opaque measures against
                // that pixel.
                EXPECT_EQ(c.at(0, h - 1), SpriteKey);
                const Box box = Opaque(c);
                // The opaque box must span at least five columns.
                EXPECT_GE(box.right - box.left, 4) << "picture is empty or a sliver";
            }
            // The frame number just past the listed count must not exist, so the generator makes
            // no extra frames.
            EXPECT_FALSE(fs::exists(root / "data" / SpritePath(set, a, FrameCounts[set][a])));
        }
    }
}

// Checks only the first eight animations of each monster set. Each must reach within 6 pixels of
// the bottom edge, and no two may be pixel-identical.
TEST_F(CreaturePictures, MonstersStandOnTheBottomEdgeAndTheirViewsDiffer) {
    for (int set = 0; set < HandSet; ++set) {
        std::vector<Canvas> views;
        for (int a = 0; a < 8; ++a) {
            views.push_back(Load(set, a, 0));
            EXPECT_GE(Opaque(views.back()).bottom, MonsterPictureSize - 6) << "set " << set + 1 << " view " << a + 1;
        }
        for (int a = 0; a < 8; ++a)
            for (int b = a + 1; b < 8; ++b)
                EXPECT_FALSE(views[a].pixels == views[b].pixels) << "set " << set + 1 << " views " << a + 1 << ", " << b + 1;
        // Walking moves: consecutive frames of one view are not all alike.
        EXPECT_FALSE(Load(set, 0, 0).pixels == Load(set, 0, 1).pixels) << "set " << set + 1;
    }
}

// Checks the last death frame of each monster. It must be wider than tall, end within 4 pixels of
// the bottom, and touch neither side.
TEST_F(CreaturePictures, CorpseLiesWholeOnTheGroundWiderThanTall) {
    for (int set = 0; set < HandSet; ++set) {
        const Box box = Opaque(Load(set, DeathAnimation, FrameCounts[set][DeathAnimation] - 1));
        EXPECT_GT(box.right - box.left, box.bottom - box.top) << "set " << set + 1;
        EXPECT_GE(box.bottom, MonsterPictureSize - 4) << "set " << set + 1;
        // A body cut off by the picture's sides would touch them.
        EXPECT_GT(box.left, 0) << "set " << set + 1;
        EXPECT_LT(box.right, MonsterPictureSize - 1) << "set " << set + 1;
    }
}

TEST_F(CreaturePictures, HandsShowInTheTopThirdAndTheThrowLetsGo) {
    // Only the top third of the hands picture is on screen.
    const int band = HandsPictureHeight / 3;
    // Counts pixels that are not the key colour in the top third of the picture.
    auto opaqueInBand = [&](const Canvas& c) {
        int n = 0;
        for (int y = 0; y < band; ++y)
            for (int x = 0; x < c.width; ++x) n += !(c.at(x, y) == SpriteKey);
        return n;
    };
    // Every frame of the first eight hand animations must fill more than half of a band-by-band
    // square within that top band.
    for (int a = 0; a < 8; ++a)
        for (int f = 0; f < FrameCounts[HandSet][a]; ++f)
            EXPECT_GT(opaqueInBand(Load(HandSet, a, f)), band * band / 2) << "walk " << a + 1 << " frame " << f + 1;
    // The bomb's iron is dark grey, unlike skin and the blue sleeves; the
    // empty hand at the end of the throw shows none of it.
    auto darkPixels = [&](const Canvas& c) {
        int n = 0;
        for (int y = 0; y < band; ++y)
            for (int x = 0; x < c.width; ++x) {
                const Rgb p = c.at(x, y);
                // A pixel counts as dark iron when it is not the key, every channel is below 60,
                // and blue is at least red but under red + 20.
                n += !(p == SpriteKey) && std::max({p.r, p.g, p.b}) < 60 && p.b >= p.r && p.b < p.r + 20;
            }
        return n;
    };
    EXPECT_GT(darkPixels(Load(HandSet, 4, 0)), 100);
    // The last strike frame must show fewer than 10 such pixels, while animation 4 frame 0 must
    // show more than 100.
    EXPECT_LT(darkPixels(Load(HandSet, StrikeAnimation, FrameCounts[HandSet][StrikeAnimation] - 1)), 10);
}

// Rendering the same picture twice must give identical pixels.
TEST(CreatureRendering, SamePictureEveryTime) {
    EXPECT_TRUE(MonsterPicture(3, 1, 2).pixels == MonsterPicture(3, 1, 2).pixels);
    EXPECT_TRUE(HandsPicture(StrikeAnimation, 2).pixels == HandsPicture(StrikeAnimation, 2).pixels);
}

}  // namespace
