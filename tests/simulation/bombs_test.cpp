/*
 * Tests bomb explosions through the simulation fixture: crater depth and the scorched disc,
 * wrapping at the world edge and recomputed normals, the fuse in flight, which monsters and bodies
 * the blast reaches, removal of trees during the blast, the lifetime of the explosion record, and
 * one whole frame under a fixed seed. Each test builds entities with Add, then calls Explode
 * directly or runs UpdateEntities, and reads back terrain cells, records, lights and recorded
 * sounds.
 */
#include <cmath>

#include "tests/simulation/sim_fixture.h"

namespace {

using Bombs = SimulationTest;

// A cell counts as scorched when every colour channel lies in 64 to 116; the fixture's black cells
// fail this, since their channels are 0.
bool Scorched(const TerrainCell& c) {
    for (int channel : {c.red, c.green, c.blue})
        if (channel < 64 || channel > 116) return false;
    return true;
}

TEST_F(Bombs, CraterDepthFollowsTheBombsHeightAndEveryDiscCellIsScorched) {
    struct Case {
        float z;
        // Height bytes are quarter units, so the fixture's ground byte 40 is 10 units. In the
        // first case the centre falls 1.5 below the bomb to 8.5 units, which is byte 34, and the
        // rim limit 1.5 above it leaves the ground untouched.
        int centre, rim, threeOut, diagonal;  // height bytes at offsets (0,0), (4,0), (3,0), (2,2)
    } cases[] = {
        {10.0f, 34, 40, 38, 37},  // on the ground: the rim limit 11.5 is above the ground
        {8.0f, 26, 38, 30, 29},   // sunk in: even the rim is lowered
        {20.0f, 40, 40, 40, 40},  // high in the air: scorched only
        {-5.0f, 0, 0, 0, 0},      // limits below zero stop at zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        // Fixture state is reset for every case, since the framework calls SetUp only once before
        // the test body.
        SetUp();
        Entity& bomb = At(Add(Bomb, {500.0f, 500.0f, c.z, 0.0f}));
        Explode(bomb);
        EXPECT_EQ(Cell(500, 500).height, c.centre);
        EXPECT_EQ(Cell(504, 500).height, c.rim);
        EXPECT_EQ(Cell(500, 496).height, c.rim);
        EXPECT_EQ(Cell(497, 500).height, c.threeOut);
        EXPECT_EQ(Cell(502, 498).height, c.diagonal);
        // Scans a 13 by 13 square around the bomb: cells with a² + b² ≤ 16, a disc of radius 4,
        // must be scorched, and every cell outside it keeps the ground height 40.
        for (int a = -6; a <= 6; ++a)
            for (int b = -6; b <= 6; ++b) {
                const bool inDisc = a * a + b * b <= 16;
                const TerrainCell& cell = Cell(500 + a, 500 + b);
                EXPECT_EQ(Scorched(cell), inDisc) << a << "," << b;
                if (!inDisc) {
                    EXPECT_EQ(cell.height, 40) << a << "," << b;
                }
            }
    }
}

TEST_F(Bombs, CraterAtTheWorldEdgeWrapsCellsAndNormals) {
    constexpr Vec4 Marker = {7.0f, 7.0f, 7.0f, 7.0f};
    // Masking the row wraps negative rows to the far end of the map, the same way Cell does.
    for (int row = -8; row <= 10; ++row)
        for (int col = 990; col <= 1010; ++col) TerrainNormals[(row & TerrainMask) * TerrainSize + col] = Marker;
    // The bomb sits on row 1, so the crater's rows -3 to 5 reach across the edge to rows 2045 to
    // 2047.
    Entity& bomb = At(Add(Bomb, {1.0f, 1000.0f, 10.0f, 0.0f}));
    Explode(bomb);

    EXPECT_EQ(Cell(1, 1000).height, 34);
    // Row 1 - 2 = -1 wraps to 2047; the byte equals the diagonal value of the first case in the
    // crater test.
    EXPECT_EQ(Cell(2047, 1002).height, 37);  // offset (-2, 2)
    EXPECT_TRUE(Scorched(Cell(2045, 1000)));
    EXPECT_TRUE(Scorched(Cell(5, 1000)));
    // Row 2044 is offset -5, outside the radius-4 disc, while 2045 at offset -4 lies on its edge.
    EXPECT_FALSE(Scorched(Cell(2044, 1000)));
    EXPECT_FALSE(Scorched(Cell(6, 1000)));
    for (int row = -8; row <= 10; ++row)
        for (int col = 990; col <= 1010; ++col) {
            // Normals are expected to be recomputed over offsets -5 to 5 around the bomb's cell
            // (row 1, column 1000), one cell wider than the disc.
            const bool recomputed = row >= -4 && row <= 6 && col >= 995 && col <= 1005;
            const Vec4& n = TerrainNormals[(row & TerrainMask) * TerrainSize + col];
            EXPECT_EQ(n.x != Marker.x, recomputed) << row << "," << col;
        }
    // A dent has sloping normals on its side.
    EXPECT_NE(TerrainNormals[3 * TerrainSize + 1000].x, 0.0f);
}

TEST_F(Bombs, FuseBurnsInFlightThenTheBombExplodesWhereItIs) {
    Entity& bomb = At(Add(Bomb, {500.0f, 500.0f, 20.0f, 0.0f}));
    bomb.fuse = 0.15f;
    // At FrameStep 1 one update takes the fuse from 0.15 to 0.05 and gives the bomb gravity's -0.2
    // of downward speed; the next update uses up the fuse.
    UpdateEntities();
    EXPECT_EQ(At(0).kind, Bomb);
    EXPECT_FLOAT_EQ(At(0).fuse, 0.05f);
    EXPECT_FLOAT_EQ(At(0).velocity.z, -0.2f);
    UpdateEntities();
    ASSERT_EQ(At(0).kind, Boom);
    EXPECT_EQ(At(0).animClock, 0.0f);
    EXPECT_EQ(At(0).pos.z, 20.0f);  // the flight step was not taken on the frame it exploded

    ASSERT_EQ(LightList.count, 1);
    EXPECT_EQ(LightList.position[0].z, 20.0f);
    // A range squared of 225 is a light reach of 15 units.
    EXPECT_EQ(LightList.rangeSquared[0], 225.0f);
    EXPECT_EQ(LightList.brightness[0], 5.0f);
    EXPECT_EQ(LightList.lifetime[0], 1.0f);
    ASSERT_EQ(CountPlayed(BoomSound), 1);
    EXPECT_EQ(PlayedSounds[0].position.z, 20.0f);
}

// The blast reaches distance 4 exactly: the monster at 4 dies and the one at 4.01 lives. The one
// 10 units below is beyond reach in three dimensions even though it sits right under the bomb.
TEST_F(Bombs, BlastKillsMonstersWithinFourAndThrowsBodiesHarder) {
    const Vec4 p = {500.5f, 600.5f, 20.0f, 0.0f};
    const int bomb = Add(Bomb, p);
    const int atFour = Add(Monster, {p.x, p.y + 4.0f, 20.0f, 0.0f});
    const int beyond = Add(Monster, {p.x, p.y - 4.01f, 20.0f, 0.0f});
    const int below = Add(Monster, {p.x, p.y, 10.0f, 0.0f});  // on the ground 10 below
    const int body = Add(Body, {p.x + 3.0f, p.y, 20.0f, 0.0f});
    Frags = 7;
    Explode(At(bomb));

    EXPECT_EQ(Frags, 8);  // the body caught again counts nothing
    EXPECT_EQ(At(atFour).kind, Body);
    // The new body is lifted 0.01 and thrown 0.1 along the direction away from the bomb, here +y,
    // with 0.1 upward.
    EXPECT_FLOAT_EQ(At(atFour).pos.z, 20.01f);
    EXPECT_FLOAT_EQ(At(atFour).velocity.x, 0.0f);
    EXPECT_FLOAT_EQ(At(atFour).velocity.y, 0.1f);
    EXPECT_FLOAT_EQ(At(atFour).velocity.z, 0.1f);
    for (int a = 0; a <= 1; ++a)
        for (int b = 0; b <= 1; ++b) {
            // Blood covers a 2 by 2 patch from the victim's cell (500, 604).
            const TerrainCell& blood = Cell(500 + a, 604 + b);
            EXPECT_EQ(blood.red, 235);
            EXPECT_LT(blood.green, 64);
            EXPECT_LT(blood.blue, 64);
        }
    EXPECT_EQ(At(beyond).kind, Monster);
    EXPECT_EQ(At(below).kind, Monster);
    EXPECT_EQ(At(below).pos.z, 10.0f);

    EXPECT_EQ(At(body).kind, Body);
    // A body already lying is thrown with speed 1, ten times the speed of a fresh kill, away from
    // the bomb and upward.
    EXPECT_FLOAT_EQ(At(body).velocity.x, 1.0f);
    EXPECT_FLOAT_EQ(At(body).velocity.y, 0.0f);
    EXPECT_FLOAT_EQ(At(body).velocity.z, 1.0f);
    EXPECT_FLOAT_EQ(At(body).pos.z, 20.01f);
}

// Removing a record moves the table's last record into its slot, so the blast must test that slot
// again. Trace: tree 100 at index 1 goes, tree 300 moves from index 7 into slot 1 and also goes,
// then leaves 300 move in and are released, leaving six records.
TEST_F(Bombs, BlownTreesAreRemovedWithoutSkippingTheRecordsMovedIntoTheirPlace) {
    const Vec4 p = {500.0f, 500.0f, 10.0f, 0.0f};
    auto tree = [&](int id, Vec4 at) {
        At(Add(Tree, at)).id = id;
    };
    auto leaves = [&](int parent, Vec4 at) {
        Entity& e = At(Add(Leaves, at));
        e.parentId = parent;
        e.velocity = {0.5f, -0.5f, 0.0f, 0.0f};
    };
    const int bomb = Add(Bomb, p);
    tree(100, {501.0f, 500.0f, 9.9f, 0.0f});
    leaves(100, {501.0f, 501.0f, 13.0f, 0.0f});
    leaves(200, {520.0f, 521.0f, 13.0f, 0.0f});
    tree(200, {520.0f, 520.0f, 9.9f, 0.0f});
    Add(Monster, {500.0f, 498.0f, 10.0f, 0.0f});
    leaves(300, {499.0f, 502.0f, 12.0f, 0.0f});
    tree(300, {500.0f, 501.0f, 9.9f, 0.0f});  // last: moves into the first tree's place
    Explode(At(bomb));

    // Tree 300 took tree 100's place and went too; its leaves then took the place.
    ASSERT_EQ(EntityTable.count, 6);
    EXPECT_EQ(At(1).kind, FallingLeaves);
    EXPECT_EQ(At(5).kind, Body);
    EXPECT_EQ(Frags, 1);
    int falling = 0, hanging = 0, trees = 0;
    for (int k = 0; k < EntityTable.count; ++k) {
        const Entity& e = At(k);
        if (e.kind == Tree) {
            ++trees;
            EXPECT_EQ(e.id, 200);
        } else if (e.kind == FallingLeaves) {
            ++falling;
            EXPECT_NE(e.parentId, 200);
            // Released leaves lose their horizontal speed, so they fall straight down.
            EXPECT_EQ(e.velocity.x, 0.0f);
            EXPECT_EQ(e.velocity.y, 0.0f);
        } else if (e.kind == Leaves) {
            ++hanging;
            EXPECT_EQ(e.parentId, 200);
        }
    }
    EXPECT_EQ(trees, 1);
    EXPECT_EQ(falling, 2);
    EXPECT_EQ(hanging, 1);
}

TEST_F(Bombs, ReleasedLeavesFallFromRestToTheGroundOthersStay) {
    At(Add(Tree, {500.0f, 500.0f, 9.9f, 0.0f})).id = 1;
    At(Add(Leaves, {500.0f, 501.0f, 13.0f, 0.0f})).parentId = 1;
    // Leaves whose parent id names no tree, and which lie far from the blast, keep hanging.
    At(Add(Leaves, {530.0f, 531.0f, 13.0f, 0.0f})).parentId = 2;
    const int bomb = Add(Bomb, {500.0f, 499.0f, 10.0f, 0.0f});
    Explode(At(bomb));
    FrameStep = 0.5f;
    // At FrameStep 0.5 the released leaves still have no downward speed on this frame, so they
    // stay at 13.
    UpdateEntities();
    const auto find = [](int parent) -> Entity& {
        for (int k = 0; k < EntityTable.count; ++k)
            if (EntityTable.records[k].parentId == parent && EntityTable.records[k].kind != Tree)
                return EntityTable.records[k];
        throw std::runtime_error("leaves missing");
    };
    EXPECT_EQ(find(1).pos.z, 13.0f);  // the first frame only gains downward speed
    for (int frame = 0; frame < 60; ++frame) UpdateEntities();
    EXPECT_EQ(find(1).pos.z, SampleHeight(find(1).pos.x, find(1).pos.y));
    // The fall keeps x because the release cleared the horizontal speed.
    EXPECT_EQ(find(1).pos.x, 500.0f);
    EXPECT_EQ(find(2).kind, Leaves);
    EXPECT_EQ(find(2).pos.z, 13.0f);
}

// At FrameStep 0.5 each update adds 1 to the clock. The first record reaches 11 and is removed;
// the second record moves into slot 0 and is still stepped in the same update, reaching 10.
TEST_F(Bombs, ExplosionIsRemovedInTheFrameItsClockReachesElevenAndItsSuccessorIsStillStepped) {
    FrameStep = 0.5f;
    At(Add(Boom, {0.0f, 0.0f, 10.0f, 0.0f})).animClock = 10.0f;  // reaches exactly 11
    At(Add(Boom, {5.0f, 0.0f, 10.0f, 0.0f})).animClock = 9.0f;   // reaches 10: last picture, kept
    UpdateEntities();
    ASSERT_EQ(EntityTable.count, 1);
    EXPECT_EQ(At(0).pos.x, 5.0f);
    // A clock of 10 is kept; only reaching 11 removes the record, which the second update does.
    EXPECT_EQ(At(0).animClock, 10.0f);
    UpdateEntities();
    EXPECT_EQ(EntityTable.count, 0);
}

// Walker at (100, 100), victim at (502, 500) and a bomb with its fuse spent at
// (500, 500), seed 56. The figures were worked out by hand from the generator
// and the float steps: draws 0-1 jitter the walker, 2-3 the victim, 4-199
// scorch 49 cells, 200-207 paint the victim's blood, 208 gives the taunt
// chance (a hit) and 209 the taunt.
TEST_F(Bombs, FixedSeedGivesTheWorkedOutFrame) {
    Add(Monster, {100.0f, 100.0f, 10.0f, 0.0f});
    Add(Monster, {502.0f, 500.0f, 10.0f, 0.0f});
    At(Add(Bomb, {500.0f, 500.0f, 10.0f, 0.0f})).fuse = 0.05f;
    // The generator is seeded after the records are added, so draw 0 is the first draw the frame
    // makes.
    Srand(56);
    UpdateEntities();

    EXPECT_EQ(At(0).pos.x, 100.01000213623047f);
    EXPECT_EQ(At(0).pos.y, 100.29000091552734f);
    const Entity& victim = At(1);
    EXPECT_EQ(victim.kind, Body);
    EXPECT_EQ(victim.pos.x, 501.989990234375f);
    EXPECT_EQ(victim.pos.y, 500.30999755859375f);
    // The victim is thrown 0.1 along the unit vector from the bomb to its jittered place: the
    // offset is (1.99, 0.31), its length about 2.014, so x speed is 0.1 × 1.99 / 2.014 ≈ 0.0988.
    EXPECT_EQ(victim.velocity.x, 0.09880831092596054f);
    EXPECT_EQ(victim.velocity.y, 0.015392202883958817f);
    EXPECT_EQ(victim.velocity.z, 0.1f);

    auto colour = [](int row, int col) {
        const TerrainCell& c = Cell(row, col);
        return std::vector<int>{c.red, c.green, c.blue};
    };
    EXPECT_EQ(colour(500, 500), (std::vector<int>{79, 79, 80}));
    EXPECT_EQ(colour(496, 500), (std::vector<int>{79, 83, 83}));
    // Cells next to the victim carry blood red 235, while the cell under the bomb keeps its scorch
    // colour.
    EXPECT_EQ(colour(501, 500), (std::vector<int>{235, 14, 22}));
    EXPECT_EQ(colour(502, 501), (std::vector<int>{235, 12, 16}));

    EXPECT_EQ(Frags, 1);
    // One taunt out of the six plays, chosen by draw 209, and it is heard at the player's
    // position.
    ASSERT_EQ(CountPlayedOf(TauntSounds, 6), 1);
    EXPECT_EQ(PlayedSounds.back().sound, TauntSounds[2]);
    EXPECT_EQ(PlayedSounds.back().position.x, PlayerPos.x);
}

}  // namespace
