#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/headless/control.h"
#include "platform/keys.h"
#include "player/player.h"
#include "shell/config.h"
#include "shell/frame.h"
#include "tests/world/world_fixture.h"

namespace {

constexpr float Pi = 3.1415927f;

class Player : public testing::Test {
protected:
    static void SetUpTestSuite() { FillFlat(80); }  // ground at 20, above the water
    void SetUp() override {
        Settings.waterlevel = 12.0f;
        Settings.L_BombThrowHor = 1.0f;
        Settings.L_BombThrowVert = 0.8f;
        Settings.L_BombThrowTimer = 1.5f;
        HeadlessReleaseAllKeys();
        HeadlessSetDesktopSize(800, 600);
        HeadlessSetCursor(400, 300);
        PlayerPos = Vec4{1024.0f, 1024.0f, 23.5f, 7.0f};
        PlayerHeading = 0.0f;
        MoveAccumulator = 0.0f;
        WalkAngle = 0.0f;
        HandTimer = 0.0f;
        Throwing = 0;
        ThrowCooldown = 0.0f;
        FrameStep = 1.0f;
    }
    void TearDown() override { FillFlat(80); }

    static void Hold(std::initializer_list<int> keys) {
        for (int key : keys) HeadlessHoldKey(key, true);
    }

    ScopedTable table_{4};
};

TEST_F(Player, WalkingSlowsDownAsTheAccumulatorGrows) {
    Hold({VK_UP});
    UpdatePlayer();
    EXPECT_NEAR(PlayerPos.y, 1024.6f, 1e-4);
    EXPECT_NEAR(PlayerPos.x, 1024.0f, 1e-4);
    EXPECT_EQ(PlayerPos.w, 0.0f);
    EXPECT_EQ(MoveAccumulator, 1.0f);
    UpdatePlayer();  // k = 1 - 0.009 x 1
    EXPECT_NEAR(PlayerPos.y - 1024.6f, 0.6f * 0.991f, 1e-4);
    EXPECT_FLOAT_EQ(MoveAccumulator, 1.95f);

    // At 100 ms a frame the accumulator settles at 20; at a second a frame it
    // would pass 100 but stops there, and walking slows to a tenth.
    FrameStep = 10.0f;
    for (int i = 0; i < 50; ++i) UpdatePlayer();
    EXPECT_EQ(MoveAccumulator, 100.0f);
    const float before = PlayerPos.y;
    UpdatePlayer();
    EXPECT_NEAR(PlayerPos.y - before, 6.0f * 0.1f, 1e-3);
}

TEST_F(Player, OnlyTheLastHeldMovementKeyMovesButEveryOneCounts) {
    struct Case {
        std::vector<int> keys;
        float dx, dy;
        float walkAngle;
        float accumulated;  // MoveAccumulator and HandTimer both
    };
    const float quarter = 1.5707964f;
    const Case cases[] = {
        {{'W'}, 0.0f, 0.6f, 0.0f, 1.0f},
        {{VK_DOWN}, 0.0f, -0.6f, Pi, 1.0f},
        {{'S'}, 0.0f, -0.6f, Pi, 1.0f},
        {{'Z'}, -0.6f, 0.0f, quarter, 1.0f},
        {{'A'}, -0.6f, 0.0f, quarter, 1.0f},
        {{'X'}, 0.6f, 0.0f, -quarter, 1.0f},
        {{'D'}, 0.6f, 0.0f, -quarter, 1.0f},
        {{VK_UP, 'A'}, -0.6f, 0.0f, quarter, 2.0f},
        {{'W', 'S', 'A', 'D'}, 0.6f, 0.0f, -quarter, 4.0f},
        {{VK_UP, 'W'}, 0.0f, 0.6f, 0.0f, 1.0f},  // two keys of one action count once
        {{}, 0.0f, 0.0f, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        WalkAngle = 0.5f;
        for (int key : c.keys) HeadlessHoldKey(key, true);
        UpdatePlayer();
        const std::string label = "keys " + std::to_string(c.keys.size()) + " first " +
                                  (c.keys.empty() ? "none" : std::to_string(c.keys[0]));
        EXPECT_NEAR(PlayerPos.x - 1024.0f, c.dx, 1e-4) << label;
        EXPECT_NEAR(PlayerPos.y - 1024.0f, c.dy, 1e-4) << label;
        EXPECT_FLOAT_EQ(WalkAngle, c.walkAngle) << label;
        EXPECT_EQ(MoveAccumulator, c.accumulated) << label;
        EXPECT_EQ(HandTimer, c.accumulated) << label;
        EXPECT_EQ(PlayerPos.w, c.keys.empty() ? 7.0f : 0.0f) << label;  // w is carried when standing
    }
}

TEST_F(Player, AsksTheSecondKeyOnlyWhenTheFirstIsUp) {
    // W was tapped while Up was held: W is not asked, so its press is still
    // waiting after the first frame and moves the player in the second.
    Hold({VK_UP});
    HeadlessTapKey('W');
    UpdatePlayer();
    HeadlessHoldKey(VK_UP, false);
    UpdatePlayer();
    EXPECT_NEAR(PlayerPos.y, 1024.0f + 0.6f + 0.6f * 0.991f, 1e-4);
    UpdatePlayer();  // the tap is used up now
    EXPECT_NEAR(PlayerPos.y, 1024.0f + 0.6f + 0.6f * 0.991f, 1e-4);
}

TEST_F(Player, TurnsByKeysAndMouseAndKeepsTheHeadingInOneTurn) {
    struct Case {
        float heading;
        std::vector<int> keys;
        int cursorX, cursorY;
        float expected;
        float handTimer;
    };
    const Case cases[] = {
        {1.0f, {VK_LEFT}, 400, 300, 1.2f, 1.0f},
        {1.0f, {'Q'}, 400, 300, 1.2f, 1.0f},
        {1.0f, {VK_RIGHT}, 400, 300, 0.8f, 1.0f},
        {1.0f, {'E'}, 400, 300, 0.8f, 1.0f},
        {1.0f, {VK_LEFT, VK_RIGHT}, 400, 300, 1.0f, 2.0f},
        {0.1f, {VK_RIGHT}, 400, 300, 6.1831855f, 1.0f},  // -0.1 wraps up
        {6.3f, {}, 400, 300, 6.3f - 6.2831855f, 0.0f},    // 6.3 wraps down
        {1.0f, {}, 450, 300, 0.5f, 0.0f},                 // 50 pixels right turn right by 0.5
        {1.0f, {}, 350, 300, 1.5f, 0.0f},
        {1.0f, {}, 400, 100, 1.0f, 0.0f},                 // up and down do nothing
        {0.2f, {}, 450, 300, 0.2f - 0.5f + 6.2831855f, 0.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        PlayerHeading = c.heading;
        for (int key : c.keys) HeadlessHoldKey(key, true);
        HeadlessSetCursor(c.cursorX, c.cursorY);
        UpdatePlayer();
        EXPECT_NEAR(PlayerHeading, c.expected, 2e-6) << "from " << c.heading << " cursor " << c.cursorX;
        EXPECT_EQ(HandTimer, c.handTimer) << "from " << c.heading;
        int x, y;
        HeadlessGetCursor(&x, &y);
        EXPECT_EQ(x, 400);  // the cursor is put back at the centre every frame
        EXPECT_EQ(y, 300);
    }
}

TEST_F(Player, MouseCentreFollowsTheDesktopSize) {
    HeadlessSetDesktopSize(1001, 701);
    HeadlessSetCursor(500, 350);  // the centre of this desktop: no turn
    PlayerHeading = 1.0f;
    UpdatePlayer();
    EXPECT_EQ(PlayerHeading, 1.0f);
    EXPECT_EQ(ScreenCentreX, 500);
    EXPECT_EQ(ScreenCentreY, 350);
}

TEST_F(Player, WrapsAroundTheWorldButKeeps2048) {
    struct Case {
        float x, y;
        float expectedX, expectedY;
    };
    const Case cases[] = {
        {2048.5f, 10.0f, 0.5f, 10.0f},
        {-0.25f, 10.0f, 2047.75f, 10.0f},
        {2048.0f, 2048.0f, 2048.0f, 2048.0f},
        {10.0f, 4097.0f, 10.0f, 1.0f},
        {10.0f, -2049.0f, 10.0f, 2047.0f},
    };
    for (const Case& c : cases) {
        SetUp();
        PlayerPos.x = c.x;
        PlayerPos.y = c.y;
        UpdatePlayer();
        EXPECT_EQ(PlayerPos.x, c.expectedX) << c.x << ", " << c.y;
        EXPECT_EQ(PlayerPos.y, c.expectedY) << c.x << ", " << c.y;
    }
}

TEST_F(Player, EyeStaysAboveTheGroundOrFloatsOnTheWater) {
    struct Case {
        uint8_t ground;
        float eye;
    };
    const Case cases[] = {{80, 23.5f}, {49, 15.75f}, {48, 15.5f}, {20, 15.5f}, {0, 15.5f}};
    for (const Case& c : cases) {
        SetUp();
        FillFlat(c.ground);
        PlayerPos.z = 99.0f;
        UpdatePlayer();
        EXPECT_EQ(PlayerPos.z, c.eye) << "ground byte " << int(c.ground);
    }
    // Between cells the ground is blended: halfway between 20 and 21.
    FillHeights([](int row, int) -> uint8_t { return row == 1025 ? 84 : 80; });
    PlayerPos = Vec4{1024.5f, 1024.0f, 0.0f, 0.0f};
    UpdatePlayer();
    EXPECT_FLOAT_EQ(PlayerPos.z, 24.0f);
}

TEST_F(Player, ThrowsABombThreeCellsAheadAndHalfRight) {
    struct Case {
        uint8_t ground;
        float z;
    };
    const Case cases[] = {{80, 21.0f}, {20, 13.0f}};  // on land g + 1, over water waterlevel + 1
    for (const Case& c : cases) {
        SetUp();
        FillFlat(c.ground);
        EntityTable.count = 1;
        EntityTable.records[1].id = 42;  // fields the throw does not set keep what the slot held
        Hold({VK_SPACE});
        UpdatePlayer();
        ASSERT_EQ(EntityTable.count, 2);
        const Entity& bomb = EntityTable.records[1];
        EXPECT_EQ(bomb.kind, Bomb);
        EXPECT_NEAR(bomb.pos.x, 1024.5f, 1e-4);
        EXPECT_NEAR(bomb.pos.y, 1027.0f, 1e-4);
        EXPECT_EQ(bomb.pos.z, c.z);
        EXPECT_EQ(bomb.pos.w, 0.0f);
        EXPECT_EQ(bomb.fuse, 1.5f);
        EXPECT_NEAR(bomb.velocity.x, 0.0f, 1e-6);
        EXPECT_NEAR(bomb.velocity.y, 1.0f, 1e-6);
        EXPECT_EQ(bomb.velocity.z, 0.8f);
        EXPECT_EQ(bomb.velocity.w, 0.0f);
        EXPECT_EQ(bomb.id, 42);
        EXPECT_EQ(HandTimer, 0.0f);
        EXPECT_EQ(Throwing, 1);
        EXPECT_EQ(ThrowCooldown, 4.0f);  // 5, less this frame
    }
}

TEST_F(Player, ThrowsFromTheNewPositionAndHeading) {
    // A quarter turn left by the mouse and a step forward, then the throw:
    // the bomb leaves from where the player now stands, looking along -x.
    PlayerHeading = 1.5707964f + 0.5f;
    HeadlessSetCursor(450, 300);
    Hold({VK_UP, VK_SPACE});
    UpdatePlayer();
    ASSERT_EQ(EntityTable.count, 1);
    const Entity& bomb = EntityTable.records[0];
    // The step was taken along the old heading (+0.5 rad further left).
    const float stepX = -0.6f * std::sin(2.0707964f), stepY = 0.6f * std::cos(2.0707964f);
    EXPECT_NEAR(bomb.pos.x, 1024.0f + stepX - 3.0f, 1e-3);
    EXPECT_NEAR(bomb.pos.y, 1024.0f + stepY + 0.5f, 1e-3);  // right of the view is +y
    EXPECT_NEAR(bomb.velocity.x, -1.0f, 1e-5);
    EXPECT_NEAR(WalkAngle, 1.5707964f, 1e-6);
}

TEST_F(Player, HoldingSpaceThrowsEveryFifthFrame) {
    Hold({VK_SPACE});
    std::vector<int> throwFrames;
    for (int frame = 1; frame <= 11; ++frame) {
        EntityTable.count = 0;  // keep room in the small table
        PlayerHeading = 0.1f * frame;  // the mouse would do this
        UpdatePlayer();
        if (EntityTable.count == 1) throwFrames.push_back(frame);
        // Every frame with Space down faces the hands forward.
        EXPECT_FLOAT_EQ(WalkAngle, 0.1f * frame) << "frame " << frame;
    }
    EXPECT_EQ(throwFrames, (std::vector<int>{1, 6, 11}));
}

TEST_F(Player, AFullTableThrowsNothingButTheHandsStillMove) {
    EntityTable.count = EntityTable.capacity;
    PlayerHeading = 2.0f;
    Hold({VK_SPACE});
    UpdatePlayer();
    EXPECT_EQ(EntityTable.count, EntityTable.capacity);
    EXPECT_TRUE(table_.SentinelIntact());
    EXPECT_EQ(Throwing, 1);
    EXPECT_EQ(HandTimer, 0.0f);
    EXPECT_EQ(ThrowCooldown, 4.0f);
    EXPECT_EQ(WalkAngle, 2.0f);
}

}  // namespace
