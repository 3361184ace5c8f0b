// The two pictures the frame loop draws itself: the sky panorama behind
// everything and the player's hands in front of everything.
#include <cmath>

#include "console/screen.h"
#include "draw/image.h"
#include "draw/sprite.h"
#include "player/player.h"
#include "shell/config.h"
#include "shell/frame.h"
#include "terrain/terrain.h"

namespace {

// Used for the width of a sky copy that is still on screen.
int Min(int a, int b) { return a < b ? a : b; }

// One copy of the panorama (5 screens wide for a full turn) with its left edge
// at screen column left.
void DrawSkyCopy(int left, int panorama, Vec4 forward) {
    const int W = ScreenWidth, H = ScreenHeight;
    // Nothing is drawn when the copy lies wholly left or right of the screen, or the screen has no
    // size.
    if (left + panorama <= 0 || H <= 0 || left >= W || W <= 0) return;
    const int dstX = left >= 1 ? left : 0;
    // Example with W = 80, panorama 400, left = -100: dstX 0, visible = Min(300, 80) = 80, srcX a
    // quarter of the image width, srcW a fifth of it.
    const int visible = left >= 1 ? Min(panorama, W - left) : Min(left + panorama, W);
    if (visible <= 0) return;
    const int srcX = left >= 0 ? 0 : -(SkyImage->width * left / panorama);
    const int srcW = SkyImage->width * visible / panorama;
    // Always the full image height, since H > 0 here.
    const int srcH = SkyImage->height * H / H;
    BlitImage(SkyImage, srcX, 0, srcW, srcH, dstX, 0, visible, H, float(Settings.view_dist),
              Vec4{0.0f, 0.0f, 0.0f, 0.0f}, forward);
}

}  // namespace

void DrawSky() {
    const int W = ScreenWidth;
    const int panorama = 5 * W;
    // 0.15915494 is 1 / (2 pi), so one full turn moves the panorama by 5 W. Example: heading pi /
    // 2 with W = 80 gives u = 100.
    const float u = float(W) * PlayerHeading * 5.0f * 0.15915494f;
    const Vec4 forward = ForwardVector();
    DrawSkyCopy(int(u), panorama, forward);
    // The second copy sits one panorama to the left and fills the columns the first leaves open.
    // In the example the first copy at column 100 is off screen, and the copy at -300 covers
    // columns 0 .. 79.
    DrawSkyCopy(int(u - float(panorama)), panorama, forward);
}

void DrawHands() {
    const int W = ScreenWidth, H = ScreenHeight;
    const Vec4 forward = ForwardVector();
    // The hands are anchored 3 units ahead, on the ground or the water, whichever is higher.
    Vec4 q{PlayerPos.x + 3.0f * forward.x, PlayerPos.y + 3.0f * forward.y, 0.0f, 0.0f};
    const float ground = SampleHeight(q.x, q.y);
    q.z = (ground > Settings.waterlevel ? ground : Settings.waterlevel) + 0.01f;

    const float dx = q.x - PlayerPos.x, dy = q.y - PlayerPos.y, dz = q.z - PlayerPos.z;
    // The offset is turned by minus the heading, giving its distance along the view and sideways.
    const float c = std::cos(-PlayerHeading), s = std::sin(-PlayerHeading);
    const float depth = dy * c + dx * s;
    const float lateral = dx * c - dy * s;

    const float hs = ViewPlaneDistance * float(H) / depth;
    const float ws = hs * ViewPlaneWidth * 0.33333334f;
    const float ox = float(W) * lateral * ViewPlaneDistance / depth * 0.25f;
    const float oy = dz * float(H) * ViewPlaneDistance / depth * 0.33333334f;
    const int dstX = int(float(W / 2) - ws * 0.5f + ox);
    const int dstY = int(float(H / 2) - hs - oy);
    const int dstW = int(ws);
    const int dstH = int(hs);

    float a = PlayerHeading - WalkAngle - 3.1415927f;
    if (a < 0.0f) a += 6.2831855f;
    if (a > 6.2831855f) a -= 6.2831855f;
    // Eight sectors with rounding; the & 7 folds the sector next to a full turn back onto 0.
    // Example: a = pi gives 4.5, so animation 4.
    int animation = int(a * 0.15915494f * 8.0f + 0.5f) & 7;
    if (Throwing) animation = 9;
    const int frame = int(HandTimer) % MonsterFrameCount[8][animation];
    DrawSprite(MonsterFrames[8][animation][frame], dstX, dstY, dstW, dstH, depth, q, forward);
}
