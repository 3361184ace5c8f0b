#include "tests/simulation/sim_fixture.h"

namespace {

using Bodies = SimulationTest;

TEST_F(Bodies, LandingSplatsOnlyWhenSunkBelowTheGroundAndTheTrailPaintsTheCellUnder) {
    struct Case {
        float x, z, vz;
        bool flies, splat;
        int paintedRow;  // trunc toward zero: -0.5 paints row 0, not 2047
    } cases[] = {
        {300.5f, 10.5f, -5.0f, true, false, 300},  // first sub-step ends exactly on the ground
        {300.5f, 10.5f, -6.0f, true, true, 300},
        {-0.5f, 10.5f, -6.0f, true, true, 0},
        {300.5f, 10.0f, -6.0f, false, false, 300},  // lying on the ground: nothing at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.z << " " << c.vz);
        SetUp();
        Entity& body = At(Add(Body, {c.x, 300.5f, c.z, 0.0f}));
        body.velocity.z = c.vz;
        BodyStep(body);
        EXPECT_EQ(CountPlayed(SplatSound), c.splat ? 1 : 0);
        if (c.splat) {
            EXPECT_FLOAT_EQ(PlayedSounds[0].position.z, c.z + c.vz * 0.1f);  // where the sub-step took it
            EXPECT_EQ(PlayedSounds[0].position.w, 0.0f);
        }
        const TerrainCell& cell = Cell(c.paintedRow, 300);
        if (c.flies) {
            EXPECT_EQ(body.pos.z, 10.0f);
            EXPECT_FLOAT_EQ(body.velocity.z, -0.2f);
            EXPECT_EQ(cell.red, 230);
            EXPECT_LT(cell.green, 64);
            EXPECT_LT(cell.blue, 64);
        } else {
            EXPECT_EQ(body.velocity.z, c.vz);
            EXPECT_EQ(cell.red, 0);
        }
        EXPECT_EQ(Cell(2047, 300).red, 0);
    }
}

TEST_F(Bodies, KilledMonsterHopsAndLandsWithASplatOnItsTrail) {
    const int bomb = Add(Bomb, {500.0f, 500.0f, 10.0f, 0.0f});
    const int victim = Add(Monster, {504.0f, 500.0f, 10.0f, 0.0f});  // on the rim, where the ground stays
    Explode(At(bomb));
    ASSERT_EQ(At(victim).kind, Body);
    PlayedSounds.clear();
    FrameStep = 0.25f;
    int frames = 0;
    while (At(victim).velocity.x != 0.0f && frames < 40) {
        UpdateEntities();
        ++frames;
    }
    const Entity& body = At(victim);
    EXPECT_GE(frames * 0.25f, 0.5f);  // about one time unit in the air
    EXPECT_LE(frames * 0.25f, 2.0f);
    EXPECT_EQ(CountPlayed(SplatSound), 1);
    EXPECT_EQ(body.pos.z, SampleHeight(body.pos.x, body.pos.y));
    EXPECT_GT(body.pos.x, 504.0f);  // thrown away from the bomb
    EXPECT_EQ(Cell(int(body.pos.x), int(body.pos.y)).red, 230);
    // Lying now: further frames change nothing.
    const Entity lying = body;
    UpdateEntities();
    EXPECT_EQ(At(victim).pos.x, lying.pos.x);
    EXPECT_EQ(At(victim).pos.z, lying.pos.z);
    EXPECT_EQ(CountPlayed(SplatSound), 1);
}

TEST_F(Bodies, ShrubInADentFallsToTheNewGroundOneOnTheRimStays) {
    const int dent = Add(Tuya, {501.0f, 500.0f, 9.9f, 0.0f});
    const int mushroom = Add(Mushroom, {500.0f, 499.0f, 9.9f, 0.0f});
    const int rim = Add(Tuya, {504.0f, 500.0f, 9.9f, 0.0f});
    At(Add(Bomb, {500.0f, 500.0f, 10.0f, 0.0f})).fuse = 0.05f;
    UpdateEntities();  // explodes after the shrubs were stepped
    UpdateEntities();  // the dented ones gain downward speed
    EXPECT_FLOAT_EQ(At(dent).pos.z, 9.9f);
    EXPECT_FLOAT_EQ(At(dent).velocity.z, -0.2f);
    for (int frame = 0; frame < 10; ++frame) UpdateEntities();
    EXPECT_EQ(At(dent).pos.z, 8.5f);      // byte 34 at offset (1, 0)
    EXPECT_EQ(At(mushroom).pos.z, 8.5f);  // offset (0, -1)
    EXPECT_EQ(At(dent).pos.x, 501.0f);
    EXPECT_FLOAT_EQ(At(rim).pos.z, 9.9f);
    EXPECT_EQ(At(rim).velocity.z, 0.0f);
}

}  // namespace
