/*
 * Runs PopulateWorld on a fixed island and a fixed seed and checks the resulting entity table: its
 * order of kinds by index, where monsters and plants stand relative to the ground, the water and
 * the start, which tree each set of leaves belongs to, exact repeatability, independence from what
 * an earlier game left, and the exit message when no place fits. Heights are loaded once for the
 * suite. SetUp resets the water level, the player position and the seed before each test, because
 * placement depends on all three.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <map>
#include <vector>

#include "platform/random.h"
#include "player/player.h"
#include "shell/config.h"
#include "tests/world/world_fixture.h"

namespace {

// Dry land only in a 255 x 255 square around the start, with bumps of 10 to
// 22.25 height units, some of them under the water at 12; all water elsewhere.
// The start lies inside, so the distance rule has candidates to turn away.
uint8_t IslandHeight(int row, int col) {
    // Inside the square the byte is 40 to 89, i.e. 10 to 22.25 after dividing by 4; at row 1024,
    // col 1024: (31744 + 17408) % 50 = 2, so byte 42 and ground 10.5, under the water.
    if (std::abs(row - 1024) < 128 && std::abs(col - 1024) < 128) return uint8_t(40 + (row * 31 + col * 17) % 50);
    return 0;
}

class Populate : public testing::Test {
protected:
    static void SetUpTestSuite() { FillHeights(IslandHeight); }
    void SetUp() override {
        Settings.waterlevel = 12.0f;
        PlayerPos = Vec4{1024.0f, 1024.0f, 20.0f, 0.0f};
        // The same seed before every test makes each PopulateWorld call draw the same numbers,
        // which the fixed-world and restart tests rely on.
        Srand(1234);
    }
};

TEST_F(Populate, LaysOutTheTableByKindAndIndex) {
    PopulateWorld();
    // 1000 monsters, 80000 tree and leaves records, 2000 Tuya and 1000 mushrooms add up to 84000.
    ASSERT_EQ(EntityTable.count, 84000);
    ASSERT_EQ(EntityTable.capacity, 1000000);
    std::map<int, int> kindCount;
    for (int i = 0; i < EntityTable.count; ++i) {
        const Entity& e = EntityTable.records[i];
        ++kindCount[e.kind];
        int expected;
        // Indices 1000 to 80999 come in groups of ten, one Tree followed by nine Leaves; e.g.
        // index 1010 gives (1010 - 1000) % 10 = 0, a Tree.
        if (i < 1000) expected = Monster;
        else if (i < 81000) expected = (i - 1000) % 10 == 0 ? Tree : Leaves;
        else if (i < 83000) expected = Tuya;
        else expected = Mushroom;
        ASSERT_EQ(e.kind, expected) << "record " << i;
        EXPECT_EQ(e.pos.w, 0.0f) << "record " << i;
    }
    EXPECT_EQ(kindCount[Monster], 1000);
    EXPECT_EQ(kindCount[Tree], 8000);
    EXPECT_EQ(kindCount[Leaves], 72000);
    EXPECT_EQ(kindCount[Tuya], 2000);
    EXPECT_EQ(kindCount[Mushroom], 1000);
}

TEST_F(Populate, MonstersStandOnDryGroundAwayFromTheStart) {
    PopulateWorld();
    for (int i = 0; i < 1000; ++i) {
        const Entity& m = EntityTable.records[i];
        EXPECT_EQ(m.pos.x, std::trunc(m.pos.x));
        EXPECT_EQ(m.pos.z, SampleHeight(m.pos.x, m.pos.y)) << "monster " << i;
        EXPECT_GE(m.pos.z, Settings.waterlevel) << "monster " << i;
        // Distance is measured in three dimensions from the start set in SetUp, so dz uses the
        // player's z of 20.
        const float dx = m.pos.x - 1024.0f, dy = m.pos.y - 1024.0f, dz = m.pos.z - 20.0f;
        EXPECT_GE(std::sqrt(dx * dx + dy * dy + dz * dz), 20.0f) << "monster " << i;
        EXPECT_TRUE(m.monsterType >= 0 && m.monsterType < 8);
        EXPECT_EQ(m.heading, std::trunc(m.heading));
        EXPECT_TRUE(m.heading >= 0.0f && m.heading <= 7.0f);
        EXPECT_EQ(m.wanderTimer, 15.0f);
        EXPECT_EQ(m.animClock, 0.0f);
        EXPECT_EQ(m.attackCooldown, 0.0f);
    }
}

TEST_F(Populate, PlantsSitJustBelowDryGroundAndLeavesHangOnTheirTree) {
    PopulateWorld();
    std::map<int, const Entity*> treesById;
    for (int i = 1000; i < EntityTable.count; ++i) {
        const Entity& e = EntityTable.records[i];
        if (e.kind == Leaves) continue;
        // The water check is written as "not waterlevel > z" so that a plant exactly at the water
        // line still passes.
        EXPECT_EQ(e.pos.z, SampleHeight(e.pos.x, e.pos.y) - 0.1f) << "record " << i;
        EXPECT_FALSE(Settings.waterlevel > e.pos.z) << "record " << i;
        if (e.kind == Tree) {
            // A tree's id equals its index; leaves find their tree through parentId.
            EXPECT_EQ(e.id, i);
            EXPECT_TRUE(e.variant == 0 || e.variant == 1);
            treesById[e.id] = &e;
        }
    }
    for (int i = 1000; i < 81000; ++i) {
        const Entity& leaves = EntityTable.records[i];
        if (leaves.kind != Leaves) continue;
        ASSERT_TRUE(treesById.count(leaves.parentId)) << "leaves " << i;
        const Entity& tree = *treesById[leaves.parentId];
        EXPECT_EQ(leaves.variant, tree.variant);
        EXPECT_LE(std::abs(leaves.pos.x - tree.pos.x), 1.0f);
        EXPECT_LE(std::abs(leaves.pos.y - tree.pos.y), 1.0f);
        const float above = leaves.pos.z - tree.pos.z;
        // The bounds allow 0.01 of float rounding around 2 and 4.
        EXPECT_TRUE(above > 1.99f && above < 4.01f) << "leaves " << i << " at " << above;
    }
}

// Worked out independently from the generator's formula and the island above.
TEST_F(Populate, FixedSeedGivesAFixedWorld) {
    PopulateWorld();
    struct Expected {
        int index;
        float x, y, z;
        int variantOrType;
        float heading;
    };
    // Record 1000 is at row 910, col 901: (910 * 31 + 901 * 17) % 50 = 27, so byte 67, ground
    // 16.75, and the tree sits 0.1 lower at 16.65 as a float.
    const Expected expected[] = {
        {0, 1106, 958, 15.5f, 3, 4.0f},        {999, 963, 914, 20.25f, 0, 4.0f},
        {1000, 910, 901, 16.6499996f, 0, 0},   {1001, 910, 900, 19.6499996f, 0, 0},
        {1009, 909, 901, 18.6499996f, 0, 0},   {83999, 931, 934, 19.6499996f, 0, 0},
    };
    for (const Expected& e : expected) {
        const Entity& r = EntityTable.records[e.index];
        EXPECT_EQ(r.pos.x, e.x) << "record " << e.index;
        EXPECT_EQ(r.pos.y, e.y) << "record " << e.index;
        EXPECT_EQ(r.pos.z, e.z) << "record " << e.index;
        if (r.kind == Monster) {
            EXPECT_EQ(r.monsterType, e.variantOrType) << "record " << e.index;
            EXPECT_EQ(r.heading, e.heading) << "record " << e.index;
        } else if (r.kind != Mushroom) {
            EXPECT_EQ(r.variant, e.variantOrType) << "record " << e.index;
        }
    }
}

TEST_F(Populate, ASecondGameStartsAfreshWhateverTheFirstLeft) {
    PopulateWorld();
    const std::vector<Entity> first(EntityTable.records, EntityTable.records + 84000);
    // Play leaves anything behind: changed fields everywhere and extra records.
    std::memset(static_cast<void*>(EntityTable.records), 0xA5, sizeof(Entity) * 90000);
    EntityTable.count = 90000;
    Srand(1234);
    PopulateWorld();
    ASSERT_EQ(EntityTable.count, 84000);
    EXPECT_EQ(std::memcmp(first.data(), EntityTable.records, sizeof(Entity) * 84000), 0);
}

using PopulateDeathTest = Populate;

TEST_F(PopulateDeathTest, StopsWithAMessageWhenNoPlaceCanBeFound) {
    struct Case {
        const char* name;
        uint8_t (*height)(int, int);
        const char* message;
    };
    // Byte 48 gives ground 48 / 4 = 12, exactly the water level, so monsters fit but a tree at
    // 11.9 does not.
    const Case cases[] = {
        {"all under water", [](int, int) -> uint8_t { return 0; }, "no place for a monster on dry ground at least 20"},
        // Dry only within 10 cells of the start: nowhere far enough.
        {"only near the start", [](int r, int c) -> uint8_t { return std::abs(r - 1024) < 10 && std::abs(c - 1024) < 10 ? 80 : 0; },
         "no place for a monster"},
        // Ground exactly at the water line: monsters may stand on it, but a
        // tree's foot 0.1 into it is wet.
        {"ground at the water line", [](int, int) -> uint8_t { return 48; }, "no place for a tree on dry ground"},
    };
    for (const Case& c : cases) {
        // The heights and the output redirect change only inside the child process that
        // EXPECT_EXIT creates, so the suite's island and the parent's standard output are left as
        // they were.
        EXPECT_EXIT(
            {
                FillHeights(c.height);
                dup2(STDERR_FILENO, STDOUT_FILENO);  // the message goes to standard output
                PopulateWorld();
            },
            testing::ExitedWithCode(1), c.message)
            << c.name;
    }
}

}  // namespace
