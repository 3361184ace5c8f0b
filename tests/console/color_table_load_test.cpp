// Reading data/color.obu at start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "console/color_table.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a per-process scratch folder and restores the global colour table afterwards,
// since a successful load overwrites it.
class LoadTable : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("gloomwake_color_table_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        savedTable.assign(ColorTable, ColorTable + ColorTableCells);
    }
    void TearDown() override {
        fs::remove_all(folder);
        std::copy(savedTable.begin(), savedTable.end(), ColorTable);
    }

    std::string Write(const char* name, const std::vector<uint8_t>& bytes) {
        const std::string path = (folder / name).string();
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before the path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    fs::path folder;
    std::vector<ConsoleCell> savedTable;
};

// The pattern i * 7 + i / 4 makes neighbouring bytes and cells differ. A wrong byte order or cell
// stride therefore shows up in the sampled cells, which include the first, the last and the
// middle.
TEST_F(LoadTable, ReadsCellsInIndexOrderLittleEndian) {
    std::vector<uint8_t> bytes(ColorTableBytes);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7 + i / 4);
    ASSERT_TRUE(LoadColorTable(Write("color.obu", bytes).c_str()));
    for (int cell : {0, 1, 4095, 133152, ColorTableCells - 1}) {
        const uint8_t* b = &bytes[size_t(cell) * 4];
        EXPECT_EQ(ColorTable[cell].character, b[0]) << cell;
        EXPECT_EQ(ColorTable[cell].characterHigh, b[1]) << cell;
        EXPECT_EQ(ColorTable[cell].attributes, b[2] | b[3] << 8) << cell;
    }
}

// A missing file, a file one byte short and an empty file must all fail to load. In each case the
// printed message must contain the path.
TEST_F(LoadTable, MissingOrShortFileIsRefusedWithItsNameOnStandardOutput) {
    const std::string missing = (folder / "nowhere.obu").string();
    const std::string shortFile = Write("short.obu", std::vector<uint8_t>(ColorTableBytes - 1, 0x41));
    const std::string empty = Write("empty.obu", {});
    for (const std::string& path : {missing, shortFile, empty}) {
        testing::internal::CaptureStdout();
        const bool loaded = LoadColorTable(path.c_str());
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(loaded) << path;
        EXPECT_NE(said.find(path), std::string::npos) << said;
    }
}

}  // namespace
