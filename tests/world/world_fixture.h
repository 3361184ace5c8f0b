// Shared pieces of the world tests: a small entity table the test owns, terrain
// heights filled directly, and solid-colour pictures whose colour names them.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "draw/image.h"
#include "terrain/terrain.h"
#include "world/entity.h"

// Points EntityTable at a table of the given capacity for the life of the
// object, then puts the previous table back.
class ScopedTable {
public:
    explicit ScopedTable(int capacity) : saved_(EntityTable), records_(capacity + 1) {
        // One record past the end holds a sentinel to catch writes past the table.
        records_[capacity].id = Sentinel;
        EntityTable = {records_.data(), capacity, 0};
    }
    ~ScopedTable() { EntityTable = saved_; }
    bool SentinelIntact() const { return records_.back().id == Sentinel; }
    static constexpr int32_t Sentinel = 0x5e17;

private:
    EntityTableState saved_;
    std::vector<Entity> records_;
};

inline void FillHeights(const std::function<uint8_t(int row, int col)>& height) {
    for (int row = 0; row < TerrainSize; ++row)
        for (int col = 0; col < TerrainSize; ++col) TerrainMap[row * TerrainSize + col].height = height(row, col);
}

inline void FillFlat(uint8_t height) {
    for (TerrainCell& cell : TerrainMap) cell.height = height;
}

// An 8 x 8 picture of one colour (red = id & 255, green = id >> 8, blue = 77),
// except its first stored pixel, the colour key, which is black.
class TestPicture {
public:
    explicit TestPicture(int id) : bytes_(8 * 24) {
        for (int p = 1; p < 64; ++p) {
            bytes_[3 * p] = 77;
            bytes_[3 * p + 1] = uint8_t(id >> 8);
            bytes_[3 * p + 2] = uint8_t(id & 255);
        }
        image_ = Image{8, 8, 24, bytes_.data(), bytes_.data()};
    }
    Image* get() { return &image_; }

private:
    std::vector<uint8_t> bytes_;
    Image image_;
};
