#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "console/screen.h"
#include "draw/image.h"
#include "draw/scene.h"
#include "player/player.h"
#include "shell/config.h"
#include "shell/frame.h"
#include "tests/world/world_fixture.h"

namespace {

constexpr float Far = 1000.0f;

// Picture ids: each picture slot the drawer can pick gets its own colour.
int MonsterPictureId(int type, int animation, int frame) { return 1000 + type * 100 + animation * 10 + frame; }
constexpr int BombId = 1, BodyId = 2, TreeId0 = 3, TreeId1 = 4, LeavesId0 = 5, LeavesId1 = 6, MushroomId = 7,
              TuyaId = 8, ExplosionId0 = 20;

struct Box {
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
};

class Scene : public testing::Test {
protected:
    void SetUp() override {
        ResizeScreen(80, 50);
        ClearBuffers();
        Settings.view_dist = 300;
        // Near the origin, so that small depths are exact in floats.
        PlayerPos = Vec4{0.0f, 0.0f, 5.0f, 0.0f};
        PlayerHeading = 0.0f;
        FrameStep = 1.0f;
        for (int t = 0; t < SpriteSets; ++t)
            for (int a = 0; a < AnimationsPerSet; ++a) {
                MonsterFrameCount[t][a] = 4;
                for (int f = 0; f < 4; ++f) MonsterFrames[t][a][f] = Picture(MonsterPictureId(t, a, f));
            }
        BombImage = Picture(BombId);
        BodyImage = Picture(BodyId);
        TreeImages[0] = Picture(TreeId0);
        TreeImages[1] = Picture(TreeId1);
        LeavesImages[0] = Picture(LeavesId0);
        LeavesImages[1] = Picture(LeavesId1);
        MushroomImage = Picture(MushroomId);
        TuyaImage = Picture(TuyaId);
        for (int k = 0; k < 11; ++k) ExplosionFrames[k] = Picture(ExplosionId0 + k);
    }

    Image* Picture(int id) {
        pictures_.push_back(std::make_unique<TestPicture>(id));
        return pictures_.back()->get();
    }

    static void ClearBuffers() {
        for (int p = 0; p < ScreenWidth * ScreenHeight; ++p) {
            DepthBuffer[p] = Far;
            AlbedoBuffer[p] = Pixel{0, 0, 0, 0};
        }
    }

    // A record `depth` ahead of the eye, `across` to the right, `up` above it.
    static Entity& Add(EntityKind kind, float across, float depth, float up = 0.0f) {
        Entity& e = EntityTable.records[EntityTable.count++];
        e = Entity{};
        e.kind = kind;
        e.pos = Vec4{PlayerPos.x + across, PlayerPos.y + depth, PlayerPos.z + up, 0.0f};
        return e;
    }

    static int PictureAt(int x, int y) {
        const Pixel& p = AlbedoBuffer[y * ScreenWidth + x];
        if (p.blue != 77) return -1;
        return p.red | p.green << 8;
    }

    static Box DrawnBox(int id) {
        Box box;
        for (int y = 0; y < ScreenHeight; ++y)
            for (int x = 0; x < ScreenWidth; ++x)
                if (PictureAt(x, y) == id) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }

    ScopedTable table_{16};
    std::vector<std::unique_ptr<TestPicture>> pictures_;
};

TEST_F(Scene, DrawsOnlyBetweenTheNearLimitAndTheViewDistance) {
    struct Case {
        float depth;
        bool drawn;
    };
    Settings.view_dist = 10;
    const Case cases[] = {{0.09f, false}, {0.11f, true}, {9.99f, true}, {10.0f, false}, {-5.0f, false}};
    for (const Case& c : cases) {
        ClearBuffers();
        EntityTable.count = 0;
        Entity& monster = Add(Monster, 0.0f, c.depth);
        Add(Tree, 0.0f, c.depth);  // drawn over the monster
        monster.animClock = 1.0f;
        DrawEntities();
        const bool treeDrawn = DrawnBox(TreeId0).right >= 0;
        EXPECT_EQ(treeDrawn, c.drawn) << "depth " << c.depth;
        // A monster's walk clock runs only while it passes the culling.
        EXPECT_FLOAT_EQ(monster.animClock, c.drawn ? 1.18f : 1.0f) << "depth " << c.depth;
        EXPECT_FLOAT_EQ(monster.viewPos.y, c.depth);  // written whether drawn or not
    }
}

TEST_F(Scene, ViewPositionFollowsTheHeading) {
    struct Case {
        float heading;
        Vec4 offset;  // from the eye, in world axes
        float across, depth, up;
    };
    const float quarter = 1.5707964f;
    const Case cases[] = {
        {0.0f, {2, 10, -3, 0}, 2, 10, -3},          // heading 0 looks along +y; +x is to the right
        {quarter, {-10, 0, 1, 0}, 0, 10, 1},        // a quarter turn left looks along -x
        {quarter, {0, 4, 0, 0}, 4, 0, 0},           // ... and +y is then on the right
        {2.0f * quarter, {1, -6, 0, 0}, -1, 6, 0},  // looking back along -y
    };
    for (const Case& c : cases) {
        PlayerHeading = c.heading;
        EntityTable.count = 0;
        Entity& e = Add(Bomb, 0.0f, 0.0f);
        e.pos = Vec4{PlayerPos.x + c.offset.x, PlayerPos.y + c.offset.y, PlayerPos.z + c.offset.z, 0.0f};
        DrawEntities();
        EXPECT_NEAR(e.viewPos.x, c.across, 1e-4) << "heading " << c.heading;
        EXPECT_NEAR(e.viewPos.y, c.depth, 1e-4) << "heading " << c.heading;
        EXPECT_EQ(e.viewPos.z, c.up);
        EXPECT_EQ(e.viewPos.w, 0.0f);
    }
}

TEST_F(Scene, PlacesTheSpriteFootOnItsProjectedPosition) {
    struct Case {
        float across, up;
        Box box;
    };
    const Case cases[] = {
        {0.0f, 0.0f, {32, 10, 46, 24}},   // straight ahead at eye height: 15 x 15 above the centre
        {2.0f, 0.0f, {44, 10, 58, 24}},   // 2 to the right: 12 columns right
        {0.0f, 2.0f, {32, 0, 46, 14}},    // 2 higher: 10 rows up
        {0.0f, -3.0f, {32, 25, 46, 39}},  // 3 lower: 15 rows down
    };
    for (const Case& c : cases) {
        ClearBuffers();
        EntityTable.count = 0;
        Entity& monster = Add(Monster, c.across, 10.0f, c.up);
        monster.heading = 3.1415927f;
        DrawEntities();
        const Box b = DrawnBox(MonsterPictureId(0, 0, 0));
        EXPECT_EQ(b.left, c.box.left) << "across " << c.across << " up " << c.up;
        EXPECT_EQ(b.top, c.box.top) << "across " << c.across << " up " << c.up;
        EXPECT_EQ(b.right, c.box.right) << "across " << c.across << " up " << c.up;
        EXPECT_EQ(b.bottom, c.box.bottom) << "across " << c.across << " up " << c.up;
        // The whole sprite is lit as one point at the record, facing the viewer.
        const int p = c.box.top * ScreenWidth + c.box.right;
        EXPECT_EQ(DepthBuffer[p], 10.0f);
        EXPECT_EQ(PositionBuffer[p].y, monster.pos.y);
        EXPECT_EQ(PositionBuffer[p].z, monster.pos.z);
        EXPECT_NEAR(NormalBuffer[p].y, -1.0f, 1e-6);
    }
}

TEST_F(Scene, EachKindHasItsPictureAndSize) {
    // Every depth is chosen so that the kind's size factor makes a 15 x 15
    // sprite centred like a plain one at depth 10. Where 1 / depth or the
    // factor rounds up in floats the sprite is a hair taller than 15, and its
    // truncated top lands one row higher.
    struct Case {
        EntityKind kind;
        float depth;
        int variant;
        float animClock;
        int bodyFrames;
        int picture;
        int top;
    };
    const Case cases[] = {
        {Bomb, 5.0f, 0, 0, 4, BombId, 10},
        {Tree, 30.0f, 1, 0, 4, TreeId1, 9},
        {Leaves, 30.0f, 0, 0, 4, LeavesId0, 9},
        {FallingLeaves, 30.0f, 1, 0, 4, LeavesId1, 9},
        {Tuya, 30.0f, 0, 0, 4, TuyaId, 9},
        {Mushroom, 3.0f, 0, 0, 4, MushroomId, 9},
        {Boom, 20.0f, 0, 10.99f, 4, ExplosionId0 + 10, 10},
        {Boom, 20.0f, 0, 0.5f, 4, ExplosionId0, 10},
        {Body, 10.0f, 0, 0, 5, MonsterPictureId(6, 8, 4), 10},  // the last death frame
        {Body, 10.0f, 0, 0, 0, BodyId, 10},                     // a type without death frames
    };
    for (const Case& c : cases) {
        ClearBuffers();
        EntityTable.count = 0;
        MonsterFrameCount[6][8] = c.bodyFrames;
        if (c.bodyFrames == 5) MonsterFrames[6][8][4] = Picture(MonsterPictureId(6, 8, 4));
        Entity& e = Add(c.kind, 0.0f, c.depth);
        e.variant = c.variant;
        e.animClock = c.animClock;
        e.monsterType = 6;
        DrawEntities();
        const Box b = DrawnBox(c.picture);
        EXPECT_EQ(b.left, 32) << "kind " << c.kind << " picture " << c.picture;
        EXPECT_EQ(b.right, 46) << "kind " << c.kind << " picture " << c.picture;
        EXPECT_EQ(b.top, c.top) << "kind " << c.kind << " picture " << c.picture;
        EXPECT_EQ(b.bottom, c.top + 14) << "kind " << c.kind << " picture " << c.picture;
        EXPECT_EQ(e.animClock, c.animClock);  // only monsters' clocks run here
    }
}

TEST_F(Scene, TreeHeightScalesWithDepth) {
    Add(Tree, 0.0f, 3.0f);  // 150 rows tall: its foot on the centre row, the rest clipped
    DrawEntities();
    Box b = DrawnBox(TreeId0);
    EXPECT_EQ(b.top, 0);
    EXPECT_EQ(b.bottom, 24);
    EXPECT_EQ(b.left, 0);
    EXPECT_EQ(b.right, 79);
}

TEST_F(Scene, MonsterAnimationFollowsItsHeadingAndWalkClock) {
    struct Case {
        float viewerHeading;
        float relativeHeading;  // monster heading minus the viewer's
        float clockBefore;
        int animation, frame;
    };
    const float pi = 3.1415927f;
    const Case cases[] = {
        {0.0f, pi, 0.0f, 0, 0},            // facing the viewer
        {1.0f, 0.0f, 0.0f, 4, 0},          // facing away
        {0.5f, pi / 2.0f, 0.0f, 2, 0},     // turned a quarter to its left
        {0.0f, -pi / 2.0f, 0.0f, 6, 0},    // a quarter to its right
        {0.0f, pi, 7.72f, 0, 3},           // clock 7.9 after this frame: the fourth of 4
        {0.0f, pi, 3.9f, 0, 0},            // clock 4.08: back to the first
    };
    for (const Case& c : cases) {
        ClearBuffers();
        EntityTable.count = 0;
        PlayerHeading = c.viewerHeading;
        Entity& monster = Add(Monster, 0.0f, 0.0f);
        monster.pos = Vec4{PlayerPos.x - 10.0f * std::sin(c.viewerHeading), PlayerPos.y + 10.0f * std::cos(c.viewerHeading),
                           PlayerPos.z, 0.0f};
        monster.monsterType = 3;
        monster.heading = c.viewerHeading + c.relativeHeading;
        monster.animClock = c.clockBefore;
        DrawEntities();
        EXPECT_EQ(PictureAt(40, 17), MonsterPictureId(3, c.animation, c.frame))
            << "relative heading " << c.relativeHeading << " clock " << c.clockBefore;
        EXPECT_FLOAT_EQ(monster.animClock, c.clockBefore + 0.18f);
    }
}

TEST_F(Scene, MonsterWithoutPicturesForItsDirectionIsSkipped) {
    MonsterFrameCount[2][0] = 0;
    Entity& monster = Add(Monster, 0.0f, 10.0f);
    monster.monsterType = 2;
    monster.heading = 3.1415927f;
    monster.animClock = 2.0f;
    Add(Bomb, 0.0f, 20.0f);  // a later record is still drawn
    DrawEntities();
    EXPECT_EQ(PictureAt(39, 22), BombId);  // the monster would hide the bomb
    EXPECT_FLOAT_EQ(monster.viewPos.y, 10.0f);
    EXPECT_FLOAT_EQ(monster.animClock, 2.18f);
}

TEST_F(Scene, LaterRecordWinsAtEqualDepth) {
    struct Case {
        EntityKind first, second;
        int shown;
    };
    const Case cases[] = {{Bomb, Mushroom, MushroomId}, {Mushroom, Bomb, BombId}};
    for (const Case& c : cases) {
        ClearBuffers();
        EntityTable.count = 0;
        Add(c.first, 0.0f, 5.0f);
        Add(c.second, 0.0f, 5.0f);
        DrawEntities();
        EXPECT_EQ(PictureAt(40, 24), c.shown);
    }
}

}  // namespace
