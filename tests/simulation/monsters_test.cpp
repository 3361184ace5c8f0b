/*
 * Tests monster movement and attacks through MonsterStep and UpdateEntities: walking while out of
 * sight, wrapping at the world edges, standing at the goal spot, striking range and cooldown, the
 * spread of damage, growls, the wander timer, the sound played when no monster is near any more,
 * and coordinates far outside the world. Expected random values come from ExpectedDraws on the
 * same seed, so they match the draws MonsterStep makes in order.
 */
#include <cmath>
#include <set>

#include "tests/simulation/sim_fixture.h"

namespace {

// Pi is kept in single precision to match the float headings under test.
constexpr float Pi = 3.14159265f;

using Monsters = SimulationTest;

// Heading difference folded into (-pi, pi].
float AngleBetween(float a, float b) { return std::remainder(a - b, 2.0f * Pi); }

TEST_F(Monsters, OutOfSightKeepsHeadingAndWalksAtWalkingSpeed) {
    struct Case {
        float heading, frameStep;
    } cases[] = {{0.5f, 1.0f}, {2.0f, 0.25f}, {-1.0f, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        // Only the table is cleared between cases; the other fixture state is left as it was set
        // up.
        EntityTable.count = 0;
        FrameStep = c.frameStep;
        Entity& m = At(Add(Monster, {300.0f, 300.0f, 10.0f, 0.0f}));
        m.heading = c.heading;
        Srand(99);
        const std::vector<int> d = ExpectedDraws(99, 2);  // far from the goal: no growl draw, just the jitter
        MonsterStep(m);
        // A stride is 0.3 per time unit. Heading 0 walks toward +y, so x changes by -sin and y by
        // +cos, and each axis also gets a jitter of -0.01, 0 or 0.01 times the frame step.
        const float stride = 0.3f * c.frameStep;
        EXPECT_NEAR(m.pos.x, 300.0f - std::sin(c.heading) * stride + (d[0] % 3 - 1) * 0.01f * c.frameStep, 1e-4);
        EXPECT_NEAR(m.pos.y, 300.0f + std::cos(c.heading) * stride + (d[1] % 3 - 1) * 0.01f * c.frameStep, 1e-4);
        EXPECT_NEAR(AngleBetween(m.heading, c.heading), 0.0f, 1e-5);
        EXPECT_TRUE(PlayedSounds.empty());
    }
}

TEST_F(Monsters, WrapsAroundTheWorldEdgesKeepingCoordinatesAboveMinusOne) {
    // Stored coordinates between 2047 and 2048 become values between -1 and 0.
    struct Case {
        // Trace of the first case: 0.1 - 5 × 0.3 = -1.4, below -1, so 2048 is added, giving
        // 2046.6.
        float x, y, heading, endX, endY;
    } cases[] = {
        {0.1f, 500.0f, Pi / 2, 2046.6f, 500.0f},    // walking toward -x
        {2046.9f, 500.0f, -Pi / 2, 0.4f, 500.0f},   // toward +x
        {500.0f, 0.1f, Pi, 500.0f, 2046.6f},        // toward -y
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EntityTable.count = 0;
        Entity& m = At(Add(Monster, {c.x, c.y, 10.0f, 0.0f}));
        m.heading = c.heading;
        for (int frame = 0; frame < 5; ++frame) {
            MonsterStep(m);
            EXPECT_GE(m.pos.x, -1.0f);
            EXPECT_LE(m.pos.x, 2047.0f);
            EXPECT_GE(m.pos.y, -1.0f);
            EXPECT_LE(m.pos.y, 2047.0f);
        }
        EXPECT_NEAR(m.pos.x, c.endX, 0.051);  // five frames of 0.3, jitter at most 0.01 each
        EXPECT_NEAR(m.pos.y, c.endY, 0.051);
    }
}

TEST_F(Monsters, AtTheGoalsSpotPointsStraightUpAndOnlyJitters) {
    Settings.view_dist = 1;  // not near: the draws are the two jitters and the damage
    // PointAhead gives the spot the monsters head for; a monster placed on it has no direction
    // left to walk.
    const Vec4 goal = PointAhead();
    Entity& m = At(Add(Monster, {goal.x, goal.y, 10.0f, 0.0f}));
    Srand(5);
    const std::vector<int> d = ExpectedDraws(5, 3);
    MonsterStep(m);
    EXPECT_FLOAT_EQ(m.pos.x, goal.x + (d[0] % 3 - 1) * 0.01f);
    EXPECT_FLOAT_EQ(m.pos.y, goal.y + (d[1] % 3 - 1) * 0.01f);
    EXPECT_FLOAT_EQ(m.pos.z, 10.0f);
    // At the goal the heading becomes -pi/2.
    EXPECT_NEAR(m.heading, -Pi / 2, 1e-6);
    EXPECT_EQ(PlayerHP, 100 - d[2] % 5);  // 3.5 below the goal: within striking range
}

TEST_F(Monsters, StrikesWithinFourWhenCooledDown) {
    struct Case {
        float distance, cooldown;
        bool strikes;
        float cooldownAfter;
    } cases[] = {
        {4.0f, 0.0f, true, 9.0f},
        {4.01f, 0.0f, false, 0.0f},
        {2.0f, 0.5f, false, -0.5f},
        {2.0f, -0.5f, true, 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " " << c.cooldown);
        SetUp();
        Settings.view_dist = 1;
        PlayerPos.z = 10.0f;  // the goal at ground height, so distance is along y only
        const Vec4 goal = PointAhead();
        Entity& m = At(Add(Monster, {goal.x, goal.y - c.distance, 10.0f, 0.0f}));
        m.attackCooldown = c.cooldown;
        Srand(11);
        const std::vector<int> d = ExpectedDraws(11, 3);
        MonsterStep(m);
        EXPECT_FLOAT_EQ(m.attackCooldown, c.cooldownAfter);
        if (c.strikes) {
            EXPECT_EQ(PlayerHP, 100 - d[2] % 5);
            // A strike also sets the damage flash timer to 4.
            EXPECT_EQ(DamageFlashTimer, 4.0f);
            ASSERT_EQ(PlayedSounds.size(), 1u);
            EXPECT_EQ(PlayedSounds[0].sound, HitSound);
            EXPECT_EQ(PlayedSounds[0].position.x, PlayerPos.x);
            EXPECT_EQ(PlayedSounds[0].position.y, PlayerPos.y);
        } else {
            EXPECT_EQ(PlayerHP, 100);
            EXPECT_EQ(DamageFlashTimer, 0.0f);
            EXPECT_TRUE(PlayedSounds.empty());
        }
    }
}

// Sixty seeds give the damage draw modulo 5 every value from 0 to 4. Starting from 2 hit points,
// damage of 3 or 4 leaves the player below zero.
TEST_F(Monsters, DamageRangesOverZeroToFourAndHitPointsMayGoNegative) {
    Settings.view_dist = 1;
    PlayerPos.z = 10.0f;
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        EntityTable.count = 0;
        PlayerHP = 2;
        const Vec4 goal = PointAhead();
        Entity& m = At(Add(Monster, {goal.x, goal.y - 2.0f, 10.0f, 0.0f}));
        Srand(seed);
        MonsterStep(m);
        const int damage = 2 - PlayerHP;
        EXPECT_EQ(damage, ExpectedDraws(seed, 3)[2] % 5);
        seen.insert(damage);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
}

// At FrameStep 1 a strike leaves the cooldown at 9, it reaches 0 after nine more frames, and the
// next strike comes on frame 10, then on frame 20.
TEST_F(Monsters, StrikesAgainOnlyAfterTenTimeUnits) {
    Settings.view_dist = 1;
    PlayerPos.z = 10.0f;
    const Vec4 goal = PointAhead();
    Entity& m = At(Add(Monster, {goal.x, goal.y - 2.0f, 10.0f, 0.0f}));
    std::vector<int> strikeFrames;
    for (int frame = 0; frame < 21; ++frame) {
        PlayedSounds.clear();
        MonsterStep(m);
        if (CountPlayed(HitSound) == 1) strikeFrames.push_back(frame);
    }
    EXPECT_EQ(strikeFrames, (std::vector<int>{0, 10, 20}));
}

TEST_F(Monsters, EveryNearMonsterGrowlsWhenTheFrameIsShort) {
    // The growl divisor is FrameStep x 200 + 1 truncated: 1 for both steps below.
    for (float step : {0.0f, 0.004f}) {
        SCOPED_TRACE(step);
        SetUp();
        FrameStep = step;
        // Only the three monsters within view distance of the player growl; each plays one of the
        // seven growl sounds.
        const Vec4 near[] = {{1000.0f, 1010.0f, 10.0f, 0.0f}, {960.0f, 1000.0f, 10.0f, 0.0f}, {1050.0f, 1050.0f, 10.0f, 0.0f}};
        for (const Vec4& p : near) Add(Monster, p);
        Add(Monster, {1200.0f, 1200.0f, 10.0f, 0.0f});  // beyond view_dist
        UpdateEntities();
        ASSERT_EQ(CountPlayedOf(GrowlSounds, 7), 3);
        for (int k = 0; k < 3; ++k) {  // heard where the monster stood before it moved
            EXPECT_EQ(PlayedSounds[k].position.x, near[k].x);
            EXPECT_EQ(PlayedSounds[k].position.y, near[k].y);
        }
    }
}

TEST_F(Monsters, WanderTimerCountsDownAndRestartsOnlyFromExactlyZero) {
    struct Case {
        float timer;
        bool wet;
        float timerAfter;
        int stumblePair;  // which stumble candidate is taken, -1 for the planned step
    } cases[] = {
        {15.0f, false, 15.0f - 0.7f, 0},
        {0.5f, false, 0.5f - 0.7f, 0},
        {-0.2f, true, -0.2f, 10},  // negative stays negative, even when blocked
        {0.0f, true, 50.0f, 10},   // the eleventh candidate is taken untested
        {0.0f, false, 0.0f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.timer << (c.wet ? " wet" : " dry"));
        SetUp();
        FrameStep = 0.7f;
        Settings.view_dist = 1;
        if (c.wet) Settings.waterlevel = 50.0f;
        Entity& m = At(Add(Monster, {300.0f, 300.0f, 10.0f, 0.0f}));
        m.wanderTimer = c.timer;
        Srand(3);
        // Twenty-four draws cover the two jitter draws and eleven pairs of candidate steps.
        const std::vector<int> d = ExpectedDraws(3, 24);
        MonsterStep(m);
        EXPECT_FLOAT_EQ(m.wanderTimer, c.timerAfter);
        if (c.stumblePair >= 0) {
            // Candidate pairs start after the two jitter draws, so pair n uses draws 2 + 2n and 3
            // + 2n; each axis moves by -0.2, 0 or 0.2 times the frame step.
            const int k = 2 + 2 * c.stumblePair;
            EXPECT_FLOAT_EQ(m.pos.x, 300.0f + (d[k] % 3 - 1) * 0.2f * 0.7f);
            EXPECT_FLOAT_EQ(m.pos.y, 300.0f + (d[k + 1] % 3 - 1) * 0.2f * 0.7f);
        } else {
            // With the timer at zero on dry land the monster takes its planned step of 0.3 × 0.7
            // toward +y.
            EXPECT_NEAR(m.pos.y, 300.0f + 0.3f * 0.7f, 0.01);
        }
    }
}

TEST_F(Monsters, NoMonstersSoundPlaysOnceEachTimeTheLastNearMonsterLeaves) {
    // The flag starts true, so the sound plays only when the monster changes from near to far, not
    // on frames that begin far.
    MonstersWereNear = true;
    const int m = Add(Monster, {1000.0f, 1020.0f, 10.0f, 0.0f});
    const Vec4 nearSpot = At(m).pos, farSpot = {1500.0f, 1500.0f, 10.0f, 0.0f};
    const Vec4 spots[] = {nearSpot, farSpot, farSpot, nearSpot, farSpot, farSpot};
    std::vector<int> heard;
    for (const Vec4& spot : spots) {
        At(m).pos = spot;
        PlayedSounds.clear();
        UpdateEntities();
        heard.push_back(CountPlayed(NoMonstersSound));
        if (heard.back() == 1) {
            EXPECT_EQ(PlayedSounds.back().position.x, PlayerPos.x);
        }
    }
    // The sound plays on the first far frame of each far run and never on the frames that follow,
    // so the six frames give 0, 1, 0, 0, 1, 0.
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 0, 0, 1, 0}));
    EXPECT_FALSE(MonstersWereNear);
}

}  // namespace

namespace {

// Coordinates far outside the world (a corrupted record, an absurd frame time)
// must neither hang the wrap nor index outside the terrain.
TEST_F(Monsters, FarOutCoordinatesWrapInsteadOfHanging) {
    // The values run from huge positive to large negative, far beyond any count of single 2048
    // steps.
    for (float x : {1e30f, -3e9f, 5e7f}) {
        SCOPED_TRACE(x);
        EntityTable.count = 0;
        Entity& m = At(Add(Monster, {x, 300.0f, 10.0f, 0.0f}));
        MonsterStep(m);
        EXPECT_GE(m.pos.x, -1.0f);
        EXPECT_LE(m.pos.x, 2047.0f);
        // A height of 1e6 keeps the body in the air during its step.
        Entity& body = At(Add(Body, {x, 300.0f, 1e6f, 0.0f}));
        BodyStep(body);  // paints wherever it is without leaving the map
        Entity& bomb = At(Add(Bomb, {x, 300.0f, 10.0f, 0.0f}));
        Explode(bomb);
    }
}

}  // namespace
