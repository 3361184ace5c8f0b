// A small world for the simulation tests: flat ground 10 height units high
// (byte 40) with black colour bytes, dry land (water at 5), the player at
// (1000, 1000) looking along +y, a table of 64 records the test owns, and the
// recorded sounds cleared.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "draw/effects.h"
#include "draw/lighting.h"
#include "platform/random.h"
#include "player/player.h"
#include "shell/config.h"
#include "shell/frame.h"
#include "terrain/terrain.h"
#include "tests/simulation/sound_double.h"
#include "tests/world/world_fixture.h"
#include "world/entity.h"
#include "world/simulation.h"

// The game's generator written out again, so that expected draws are derived
// without calling the code under test.
inline std::vector<int> ExpectedDraws(uint32_t seed, int n) {
    std::vector<int> out;
    for (int k = 0; k < n; ++k) {
        seed = seed * 214013u + 2531011u;
        out.push_back(int((seed >> 16) & 0x7FFF));
    }
    return out;
}

inline TerrainCell& Cell(int row, int col) { return TerrainMap[(row & TerrainMask) * TerrainSize + (col & TerrainMask)]; }

class SimulationTest : public testing::Test {
protected:
    ScopedTable table{64};

    void SetUp() override {
        EntityTable.count = 0;
        for (TerrainCell& cell : TerrainMap) cell = {0, 0, 0, 40};
        Settings.waterlevel = 5.0f;
        Settings.view_dist = 100;
        Settings.L_Monster_View_Dist = 50.0f;
        FrameStep = 1.0f;
        PlayerPos = {1000.0f, 1000.0f, 13.5f, 0.0f};
        PlayerHeading = 0.0f;
        PlayerHP = 100;
        Frags = 0;
        DamageFlashTimer = 0.0f;
        LightList.count = 0;
        MonstersWereNear = false;
        PlayedSounds.clear();
        Srand(1);
    }

    // Appends a cleared record; returns its index (records move when others are removed).
    int Add(EntityKind kind, Vec4 pos) {
        Entity* e = AppendEntity();
        *e = Entity{};
        e->kind = kind;
        e->pos = pos;
        return EntityTable.count - 1;
    }
    Entity& At(int index) { return EntityTable.records[index]; }
};
