/*
 * Checks LoadBmp on BMP bytes that MakeBmp builds and each test writes into its own temporary
 * directory. The checks cover row stride, bottom-up row order, a gap between header and pixels, an
 * unchanged copy of the file, and a process exit with a message for each kind of broken picture.
 * FormatShort is checked against its 100-character limit. Write builds paths under dir_, so it
 * relies on SetUp having created the directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "draw/image.h"
#include "tests/draw/draw_fixture.h"

namespace {

namespace fs = std::filesystem;

// A fresh directory for the files one test writes, removed afterwards.
class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so pattern then holds the new
        // directory's path.
        char pattern[] = "/tmp/gloomwake_bmp_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    // Removes the directory together with every file the test wrote.
    void TearDown() override { fs::remove_all(dir_); }
    // Reusing a name overwrites the earlier file, so each loop iteration loads its own bytes.
    std::string Write(const char* name, const std::vector<uint8_t>& bytes) {
        const std::string path = dir_ + "/" + name;
        WriteFile(path, bytes);
        return path;
    }
    std::string dir_;
};

TEST_F(PictureFiles, StrideRoundsEachRowUpToFourBytes) {
    // Each row holds 3 bytes per pixel rounded up to a multiple of 4: width 5 gives 15, so 16;
    // width 1 gives 3, so 4.
    const struct {
        int width, stride;
    } cases[] = {{5, 16}, {4, 12}, {1, 4}, {3, 12}, {2, 8}};
    for (const auto& c : cases) {
        const std::string path = Write("stride.bmp", MakeBmp(c.width, 3, std::vector<Rgb>(size_t(3 * c.width))));
        const Image* image = LoadBmp(path.c_str());
        EXPECT_EQ(image->width, c.width);
        EXPECT_EQ(image->height, 3);
        EXPECT_EQ(image->stride, c.stride) << "width " << c.width;
    }
}

TEST_F(PictureFiles, TwoByTwoPictureIsAddressedBottomUp) {
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    for (int gap : {0, 1024 + 7}) {  // a palette or larger header before the pixels
        // Pixels are listed top row first, so red is bottom-left and green bottom-right.
        const std::vector<uint8_t> bytes = MakeBmp(2, 2, {blue, white, red, green}, gap);
        const std::string path = Write("square.bmp", bytes);
        const Image* image = LoadBmp(path.c_str());
        ASSERT_EQ(image->stride, 8);
        // 54 is the size of the BMP file and info headers; the pixels start after them plus the
        // gap.
        EXPECT_EQ(image->pixels, image->file + 54 + gap);
        EXPECT_EQ(0, std::memcmp(image->file, bytes.data(), bytes.size())) << "the file is kept exactly as read";
        // The first stored pixel (the colour key) is the bottom-left one: red.
        const uint8_t* key = image->pixels;
        // BMP pixel bytes run blue, green, red, so 0, 0, 255 is red.
        EXPECT_EQ(key[0], 0);
        EXPECT_EQ(key[1], 0);
        EXPECT_EQ(key[2], 255);
        // Byte 3 + 1 is the green byte of the second pixel.
        EXPECT_EQ(image->pixels[3 + 1], 255) << "bottom row, second pixel is green";
        // Picture row 0 (the top) starts one stride above the pixels.
        const uint8_t* top = image->pixels + (image->height - 1 - 0) * image->stride;
        EXPECT_EQ(top, image->pixels + 8);
        EXPECT_EQ(top[0], 255) << "top-left is blue";
        EXPECT_EQ(top[2], 0);
        // The bitwise AND is 255 only when all three bytes are 255.
        EXPECT_EQ(top[3] & top[4] & top[5], 255) << "top-right is white";
    }
}

// A bad picture must stop start-up with a message naming the file and exit
// code 1, without reading outside what was loaded.
TEST_F(PictureFiles, MalformedPicturesStopWithAMessageNamingTheFile) {
    const std::vector<uint8_t> good = MakeBmp(3, 2, std::vector<Rgb>(6, Rgb{1, 2, 3}));
    // Returns the good file with value written little-endian over size bytes at offset at. Offsets
    // 10, 18, 22, 28 and 30 hold the BMP pixel offset, width, height, bit count and compression
    // fields.
    auto with = [&](int at, uint32_t value, int size = 4) {
        std::vector<uint8_t> bytes = good;
        for (int k = 0; k < size; ++k) bytes[at + k] = uint8_t(value >> (8 * k));
        return bytes;
    };
    // One byte short of the pixel data the header promises.
    std::vector<uint8_t> truncated(good.begin(), good.end() - 1);
    // 40 bytes is less than the 54-byte header.
    std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 40);
    std::vector<uint8_t> notBmp = good;
    notBmp[0] = 'P';
    // A height of 3 over two stored rows, a width or height of 0x7FFFFFFF, and an offset of 4000
    // all claim more bytes than the file has, and each must give the short-file message.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"empty.bmp", {}, "is not a BMP file"},
        {"header_only.bmp", headerOnly, "is not a BMP file"},
        {"signature.bmp", notBmp, "is not a BMP file"},
        {"bits32.bmp", with(28, 32, 2), "is not a 24-bit uncompressed BMP"},
        {"bits8.bmp", with(28, 8, 2), "is not a 24-bit uncompressed BMP"},
        {"compressed.bmp", with(30, 1), "is not a 24-bit uncompressed BMP"},
        {"top_down.bmp", with(22, uint32_t(-2)), "must be stored bottom-up with a positive width and height"},
        {"negative_width.bmp", with(18, uint32_t(-3)), "must be stored bottom-up with a positive width and height"},
        {"zero_width.bmp", with(18, 0), "must be stored bottom-up with a positive width and height"},
        {"truncated.bmp", truncated, "is shorter than its header says"},
        {"taller.bmp", with(22, 3), "is shorter than its header says"},
        {"offset_past_end.bmp", with(10, 4000), "is shorter than its header says"},
        {"offset_in_header.bmp", with(10, 20), "puts its pixels inside its header"},
        {"huge.bmp", with(18, 0x7FFFFFFF), "is shorter than its header says"},
        {"huge_rows.bmp", with(22, 0x7FFFFFFF), "is shorter than its header says"},
    };
    for (const auto& c : cases) {
        const std::string path = Write(c.name, c.bytes);
        // EXPECT_EXIT runs the block in a child process and matches the pattern, the path followed
        // by the message, against the child's standard error; hence the redirect.
        EXPECT_EXIT(
            {
                dup2(2, 1);  // the message goes to standard output
                LoadBmp(path.c_str());
            },
            ::testing::ExitedWithCode(1), path + " " + c.message)
            << c.name;
    }
    const std::string missing = dir_ + "/missing.bmp";
    EXPECT_EXIT(
        {
            dup2(2, 1);
            LoadBmp(missing.c_str());
        },
        ::testing::ExitedWithCode(1), "Cannot open picture " + missing);
}

// 108 bytes leave room to see whether anything lands past the first 100.
TEST(FormatShort, FormatsAndStaysInsideOneHundredCharacters) {
    char buffer[100 + 8];
    std::memset(buffer, 'x', sizeof buffer);
    FormatShort(buffer, "data/mon_%d/monster_%d_%d.bmp", 9, 10, 32);
    EXPECT_STREQ(buffer, "data/mon_9/monster_10_32.bmp");
    FormatShort(buffer, "%s", std::string(150, 'a').c_str());
    // 150 characters are cut to 99 plus the terminator, filling exactly 100 bytes.
    EXPECT_EQ(std::strlen(buffer), 99u);
    EXPECT_EQ(buffer[100], 'x') << "nothing written past the 100 characters";
}

}  // namespace
