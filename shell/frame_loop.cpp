// The frame loop: draw a whole frame into the screen buffers, hand it to the
// present thread, measure the frame, then advance the player and the world by
// that time. Drawing and simulation never overlap.
#include "console/screen.h"
#include "draw/effects.h"
#include "draw/lighting.h"
#include "draw/image.h"
#include "draw/scene.h"
#include "platform/clock.h"
#include "player/player.h"
#include "shell/config.h"
#include "shell/frame.h"
#include "shell/status_line.h"
#include "sound/sound.h"
#include "terrain/terrain.h"
#include "world/simulation.h"

float FrameStep;
uint32_t FrameTime;
uint32_t PrevFrameTime;

namespace {

void ClearDepth() {
    const float far = float(Settings.view_dist) + 2.0f;
    const int pixels = ScreenWidth * ScreenHeight;
    for (int i = 0; i < pixels; ++i) DepthBuffer[i] = far;
}

void MeasureFrame() {
    PrevFrameTime = FrameTime;
    FrameTime = TimeGetTime();
    FrameStep = float(FrameTime - PrevFrameTime) * 0.01f;  // unsigned: survives a clock wrap
}

void AdvanceThrowAnimation() {
    if (!Throwing) return;
    HandTimer += 1.5f * FrameStep;
    if (HandTimer > float(MonsterFrameCount[8][9])) Throwing = 0;
}

}  // namespace

void RunFrame() {
    ClearDepth();
    DrawSky();
    RenderTerrain(PlayerPos, ForwardVector());
    DrawEntities();
    DrawHands();
    PostProcess();
    DrawStatusLine();
    PresentFrame();
    AgeLights(FrameStep);
    MeasureFrame();
    AdvanceThrowAnimation();
    UpdatePlayer();
    UpdateEntities();
    UpdateSoundListener();
}

void RunFrameLoop() {
    PrevFrameTime = TimeGetTime();
    FrameTime = TimeGetTime();
    FrameStep = 0.0f;
    do {
        RunFrame();
    } while (Frags < 1000 && PlayerHP > 0);
}
