// UpdatePlayer: mouse and keys turn and move the camera over the wrapped
// landscape, keep the eye 3.5 above the ground or the water, and throw bombs.
#include <cmath>

#include "platform/keys.h"
#include "player/player.h"
#include "shell/config.h"
#include "shell/frame.h"
#include "shell/title_menu.h"
#include "terrain/terrain.h"
#include "world/entity.h"

namespace {

constexpr float FullTurn = 6.2831855f;
constexpr float HalfTurn = 3.1415927f;
constexpr float QuarterTurn = 1.5707964f;

// The second key of an action is asked only when the first reads as not
// pressed: a query also consumes a "pressed since the last query" mark.
bool ActionPressed(int firstKey, int secondKey) { return KeyState(firstKey) != 0 || KeyState(secondKey) != 0; }

int ReadMouseStep() {
    int width = 0, height = 0;
    GetDesktopSize(&width, &height);
    ScreenCentreX = width / 2;
    ScreenCentreY = height / 2;
    int cursorX = 0, cursorY = 0;
    const bool haveCursor = GetCursorPos(&cursorX, &cursorY);
    SetCursorPos(ScreenCentreX, ScreenCentreY);
    return haveCursor ? cursorX - ScreenCentreX : 0;
}

Vec4 StepAlong(Vec4 direction, float length, float stepLength) {
    return {direction.x / length * stepLength, direction.y / length * stepLength,
            direction.z / length * stepLength, 0.0f};
}

void ThrowBomb() {
    HandTimer = 0.0f;
    Throwing = 1;
    ThrowCooldown = 5.0f;
    const Vec4 ahead = PointAhead();
    Entity* bomb = AppendEntity();
    if (bomb == nullptr) return;  // a full table: the hands throw, nothing flies
    const Vec4 left = LeftVector();
    bomb->pos = {ahead.x - 0.5f * left.x, ahead.y - 0.5f * left.y, ahead.z - 0.5f * left.z, 0.0f};
    const float g = SampleHeight(bomb->pos.x, bomb->pos.y);
    bomb->pos.z = Settings.waterlevel + 1.0f > g + 1.0f ? Settings.waterlevel + 1.0f : g + 1.0f;
    bomb->fuse = Settings.L_BombThrowTimer;
    bomb->kind = Bomb;
    const Vec4 d = ForwardVector();
    bomb->velocity = {d.x * Settings.L_BombThrowHor, d.y * Settings.L_BombThrowHor,
                      d.z * Settings.L_BombThrowHor + Settings.L_BombThrowVert, 0.0f};
}

}  // namespace

void UpdatePlayer() {
    const int mouseStep = ReadMouseStep();

    const float stepLength = 0.6f * FrameStep;
    const Vec4 forward = ForwardVector();
    const Vec4 left = LeftVector();
    const Vec4 forwardStep =
        StepAlong(forward, std::sqrt(forward.x * forward.x + forward.y * forward.y) + NormaliseGuard, stepLength);
    const Vec4 leftStep = StepAlong(
        left, std::sqrt(left.x * left.x + left.y * left.y + left.z * left.z) + NormaliseGuard, stepLength);

    if (KeyState(VK_ESCAPE)) RunTitleMenu();

    const float accumulated = MoveAccumulator;
    const float slowDown = 1.0f - 0.01f * accumulated + 0.1f * (0.01f * accumulated);
    MoveAccumulator = accumulated * 0.95f;

    // Every candidate starts from the old position, so of several held keys
    // only the last one tested moves; each one still counts as walking.
    const Vec4 from = PlayerPos;
    Vec4 candidate = from;
    auto walk = [&](float angle, Vec4 step, float sign) {
        WalkAngle = angle;
        candidate = {from.x + sign * (step.x * slowDown), from.y + sign * (step.y * slowDown),
                     from.z + sign * (step.z * slowDown), from.w};
        MoveAccumulator += FrameStep;
        if (MoveAccumulator > 100.0f) MoveAccumulator = 100.0f;
        candidate.w = 0.0f;
        HandTimer += FrameStep;
    };
    if (ActionPressed(VK_UP, 'W')) walk(PlayerHeading, forwardStep, 1.0f);
    if (ActionPressed(VK_DOWN, 'S')) walk(PlayerHeading + HalfTurn, forwardStep, -1.0f);
    if (ActionPressed('Z', 'A')) walk(PlayerHeading + QuarterTurn, leftStep, 1.0f);
    if (ActionPressed('X', 'D')) walk(PlayerHeading - QuarterTurn, leftStep, -1.0f);
    PlayerPos = candidate;

    if (ActionPressed(VK_LEFT, 'Q')) {
        PlayerHeading += 0.2f * FrameStep;
        HandTimer += FrameStep;
    }
    if (ActionPressed(VK_RIGHT, 'E')) {
        PlayerHeading -= 0.2f * FrameStep;
        HandTimer += FrameStep;
    }
    if (mouseStep != 0) PlayerHeading -= float(mouseStep) * 0.01f;

    while (PlayerHeading < 0.0f) PlayerHeading += FullTurn;
    while (PlayerHeading >= FullTurn) PlayerHeading -= FullTurn;

    // 2048 itself stays: the terrain reads it as cell 0.
    while (PlayerPos.x > 2048.0f) PlayerPos.x -= 2048.0f;
    while (PlayerPos.y > 2048.0f) PlayerPos.y -= 2048.0f;
    while (PlayerPos.y < 0.0f) PlayerPos.y += 2048.0f;
    while (PlayerPos.x < 0.0f) PlayerPos.x += 2048.0f;

    const float g = SampleHeight(PlayerPos.x, PlayerPos.y);
    PlayerPos.z = Settings.waterlevel + 3.5f > g + 3.5f ? Settings.waterlevel + 3.5f : g + 3.5f;

    if (KeyState(VK_SPACE)) {
        WalkAngle = PlayerHeading;
        if (ThrowCooldown <= 0.0f) ThrowBomb();
    }
    if (ThrowCooldown > 0.0f) ThrowCooldown -= FrameStep;
}
