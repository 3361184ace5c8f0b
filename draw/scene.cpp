// DrawEntities: every record of the entity table as an upright billboard. Each
// record is turned into view space; those in front of the eye and nearer than
// the view distance are projected onto the image plane (3 ahead, 4 wide, 3
// high) and drawn with the sprite blitter, whose depth test sorts them.
#include <cmath>

#include "console/screen.h"
#include "draw/image.h"
#include "draw/scene.h"
#include "draw/sprite.h"
#include "player/player.h"
#include "shell/config.h"
#include "shell/frame.h"
#include "world/entity.h"

namespace {

struct Billboard {
    const Image* picture;
    float size;  // times the height of a record one unit tall
};

// The walk animation faces the viewer (0) when the monster looks back along
// the view and faces away (4) when it looks the same way as the viewer.
int MonsterDirection(float viewHeading, float monsterHeading) {
    float a = viewHeading - monsterHeading - 3.1415927f;
    if (a < 0.0f) a += 6.2831855f;
    if (a > 6.2831855f) a -= 6.2831855f;
    return int(a * 0.15915494f * 8.0f + 0.5f) & 7;
}

// The picture and size of one record, or a null picture when it is not drawn
// this frame. Advances a monster's walk clock.
Billboard PickPicture(Entity& e, float viewHeading) {
    switch (e.kind) {
    case Monster: {
        const int d = MonsterDirection(viewHeading, e.heading);
        // The clock runs whether or not the animation has pictures, so that a
        // monster's walk stays in step with the others.
        e.animClock += FrameStep * 0.18f;
        const int frames = MonsterFrameCount[e.monsterType][d];
        if (frames <= 0) return {nullptr, 0.0f};
        int frame = int(e.animClock) % frames;
        if (frame < 0) frame += frames;
        return {MonsterFrames[e.monsterType][d][frame], 1.0f};
    }
    case Body: {
        const int n = MonsterFrameCount[e.monsterType][8];
        return {n > 0 ? MonsterFrames[e.monsterType][8][n - 1] : BodyImage, 1.0f};
    }
    case Bomb:
        return {BombImage, 0.5f};
    case Boom: {
        const int picture = int(e.animClock);
        if (picture < 0 || picture > 10) return {nullptr, 0.0f};  // never past the 11 pictures
        return {ExplosionFrames[picture], 2.0f};
    }
    case Tree:
        return {TreeImages[e.variant], 3.0f};
    case Leaves:
    case FallingLeaves:
        return {LeavesImages[e.variant], 3.0f};
    case Mushroom:
        return {MushroomImage, 0.3f};
    case Tuya:
        return {TuyaImage, 3.0f};
    }
    return {nullptr, 0.0f};
}

}  // namespace

void DrawEntities() {
    const float h = PlayerHeading;
    const float c = std::cos(-h);
    const float s = std::sin(-h);
    const int W = ScreenWidth;
    const int H = ScreenHeight;
    const int n = EntityTable.count;
    if (n < 1) return;
    const float viewDist = float(Settings.view_dist);
    const float halfWidth = float(W / 2);
    const float halfHeight = float(H / 2);
    const Vec4 forward = ForwardVector();

    for (int i = 0; i < n; ++i) {
        Entity& e = EntityTable.records[i];
        const float vx = e.pos.x - PlayerPos.x;
        const float vy = e.pos.y - PlayerPos.y;
        const float up = e.pos.z - PlayerPos.z;
        const float across = c * vx - s * vy;
        const float depth = c * vy + s * vx;
        e.viewPos = {across, depth, up, 0.0f};
        if (!(depth > 0.1f && depth < viewDist)) continue;

        const float r = 1.0f / depth;
        const float offsetX = float(W) * across * 3.0f * r * 0.25f;
        const float footY = up * float(H) * 3.0f * r * 0.33333334f;
        const float baseSize = float(H) * 3.0f * r;

        const Billboard b = PickPicture(e, h);
        if (b.picture == nullptr) continue;
        const float size = baseSize * b.size;
        const int dstX = int(halfWidth - 0.5f * size + offsetX);
        const int dstY = int(halfHeight - size - footY);
        const int dstSize = int(size);
        DrawSprite(b.picture, dstX, dstY, dstSize, dstSize, depth, e.pos, forward);
    }
}
