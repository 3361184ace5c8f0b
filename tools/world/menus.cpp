// The title, game-over and victory pictures: a painted scene with the
// game's name or the end message in large block letters. They are shown
// stretched over the whole screen, down to 80 x 25 cells.
#include <cmath>
#include <functional>
#include <string>

#include "tools/canvas.h"
#include "tools/world/font.h"
#include "tools/world/key.h"
#include "tools/world/noise.h"
#include "tools/world/world.h"

namespace world {

namespace {

// Size of every menu picture; AtSmallScreen samples it down to 80 x 25 cells.
constexpr int Width = 240, Height = 130;

using Scene = std::function<Colour(float x, float y)>;

// Piecewise blend: t below 0.5 runs top to middle, the rest middle to bottom. For example, t =
// 0.75 gives Mix(middle, bottom, 0.5).
Colour Gradient3(Colour top, Colour middle, Colour bottom, float t) {
    return t < 0.5f ? Mix(top, middle, t * 2.0f) : Mix(middle, bottom, t * 2.0f - 2.0f * 0.5f);
}

// A one-dimensional outline: Fractal sampled along x with the second coordinate held at 0.5.
// Callers scale x by 1/50 to 1/90, so it changes slowly across the 240 columns.
float Ridge(float x, float scale, int octaves, uint32_t seed) {
    return Fractal(x * scale, 0.5f, 1.0f, 1, octaves, 0.5f, seed);
}

// A dark fir: stacked tiers narrowing to the top.
bool InFir(float x, float y, float cx, float baseY, float h) {
    if (y > baseY || y < baseY - h) return false;
    // The fractional part of t * 4 splits the tree into four tiers. Each tier widens from 0.65 to
    // 1.0 of a width that shrinks to zero at the tip. For h = 80 at t = 0.5, half = 80 * 0.22 *
    // 0.5 * 0.65 = 5.72.
    const float t = (baseY - y) / h;  // 0 at the foot, 1 at the tip
    const float tier = t * 4.0f - std::floor(t * 4.0f);
    const float half = h * 0.22f * (1.0f - t) * (0.65f + 0.35f * tier);
    // Below t = 0.08 the tree is one pixel wider on each side, so its foot stays visible.
    return std::fabs(x - cx) < half + (t < 0.08f ? 1.0f : 0.0f);
}

bool InDisc(float x, float y, float cx, float cy, float r) {
    // Cells are twice as tall as wide on screen, so discs are drawn wider
    // than tall in pixels of this picture.
    const float dx = (x - cx) * 0.55f, dy = y - cy;
    // x is scaled by 0.55, so a disc of radius r spans about r / 0.55 pixels across and r pixels
    // down.
    return dx * dx + dy * dy < r * r;
}

Colour Dusk(float x, float y) {
    const float horizon = 84.0f;
    Colour c = y < horizon ? Gradient3({24, 20, 56}, {118, 46, 74}, {238, 124, 62}, y / horizon)
                           : Colour{20, 16, 24};
    if (InDisc(x, y, 198.0f, 64.0f, 9.0f)) c = {250, 236, 206};
    else {
        const float dx = (x - 198.0f) * 0.55f, dy = y - 64.0f;
        // A glow around the sun that falls off with squared distance: 0.35 at the centre and 0.175
        // at a scaled distance of 10.
        c = Mix(c, {230, 170, 150}, 0.35f / (1.0f + (dx * dx + dy * dy) * 0.01f));
    }
    // The far range reaches 8 to 24 rows above the horizon. Its colour is blended over 30 rows
    // downward.
    const float far = horizon - 8.0f - 16.0f * std::fabs(Ridge(x, 1.0f / 90.0f, 4, 5101));
    if (y > far && y < horizon + 2.0f) c = Mix({70, 38, 72}, {150, 70, 80}, (y - far) / 30.0f);
    const float near = horizon - 2.0f - 9.0f * (0.5f + 0.5f * Ridge(x, 1.0f / 50.0f, 4, 5102));
    // The near ridge is painted after the far range, so it covers it.
    if (y > near) c = {36, 24, 42};
    // A still lake mirrors the sky.
    if (y > 96.0f && y < 112.0f) {
        // Reflects the row about y = 96 and repaints the sky colour found there, darkened by a
        // rippled blend.
        const float mirror = 2.0f * 96.0f - y;
        Colour sky = Gradient3({24, 20, 56}, {118, 46, 74}, {238, 124, 62}, mirror / horizon);
        const float ripple = 0.5f + 0.5f * Gradient(x * 0.08f, y * 0.9f, 0, 0, 5103);
        c = Mix(sky, {30, 24, 50}, 0.35f + 0.3f * ripple);
    }
    if (y >= 112.0f) c = {14, 16, 20};
    // Each entry is {centre x, foot y, height}. The feet sit near the bottom edge, so the firs
    // frame the scene.
    const float firs[][3] = {{8, 126, 86}, {24, 128, 70}, {40, 124, 52}, {206, 126, 80}, {224, 128, 96}, {236, 122, 60}};
    for (const auto& f : firs)
        if (InFir(x, y, f[0], f[1], f[2])) c = {10, 12, 16};
    return c;
}

Colour Night(float x, float y) {
    const float horizon = 90.0f;
    Colour c = Gradient3({6, 10, 20}, {16, 34, 44}, {44, 82, 80}, Clamp(y / horizon, 0.0f, 1.0f));
    // About one pixel in 256 above row 70 becomes a star. It is hashed on whole pixel coordinates,
    // so the pattern is the same on every run.
    if ((Hash(int(x), int(y), 5201) & 255u) == 0u && y < 70.0f) c = {220, 226, 240};  // stars
    if (InDisc(x, y, 58.0f, 64.0f, 11.0f)) {
        const float crater = Gradient(x * 0.2f, y * 0.3f, 0, 0, 5202);
        c = Mix({236, 238, 216}, {170, 176, 160}, Clamp(crater, 0.0f, 1.0f));
    } else {
        const float dx = (x - 58.0f) * 0.55f, dy = y - 64.0f;
        c = Mix(c, {120, 150, 140}, 0.4f / (1.0f + (dx * dx + dy * dy) * 0.006f));
    }
    // A ridge with the shapes of creatures against the moonlit sky.
    auto ridgeAt = [&](float px) { return horizon - 6.0f - 10.0f * (0.5f + 0.5f * Ridge(px, 1.0f / 70.0f, 4, 5203)); };
    bool dark = y > ridgeAt(x);
    // Three figures, each standing on the ridge at its own x, with the body centre 10 rows above
    // the foot.
    for (const float bx : {150.0f, 176.0f, 206.0f}) {
        const float foot = ridgeAt(bx);
        const float by = foot - 10.0f;
        const float dx = (x - bx) / 7.0f, dy = (y - by) / 8.0f;
        const bool body = dx * dx + dy * dy < 1.0f;
        const float hx = (x - bx) / 4.0f, hy = (y - (by - 10.0f)) / 3.6f;
        const bool head = hx * hx + hy * hy < 1.0f;
        const bool horns = (std::fabs(x - (bx - 4.0f) + (y - (by - 12.0f)) * 0.6f) < 1.0f && y > by - 18.0f && y < by - 11.0f) ||
                           (std::fabs(x - (bx + 4.0f) - (y - (by - 12.0f)) * 0.6f) < 1.0f && y > by - 18.0f && y < by - 11.0f);
        const bool legs = y > by && y < foot + 1.0f && (std::fabs(x - bx + 3.5f) < 1.5f || std::fabs(x - bx - 3.5f) < 1.5f);
        // Two arms slope up away from the body in a V, 12 pixels out on each side.
        const bool arms = std::fabs(y - (by - 2.0f) - std::fabs(x - bx) * 0.5f) < 1.5f && std::fabs(x - bx) < 12.0f;
        if (body || head || horns || legs || arms) dark = true;
        // Returned at once, so the mist and firs below never cover the eyes.
        if (std::fabs(y - (by - 10.0f)) < 1.0f && (std::fabs(x - bx + 1.6f) < 1.0f || std::fabs(x - bx - 1.6f) < 1.0f))
            return {255, 40, 24};  // glowing eyes
    }
    if (dark) c = {8, 12, 14};
    // Mist in the valley.
    if (y > horizon - 4.0f) {
        const float mist = SmoothStep(horizon + 30.0f, horizon, y) * (0.5f + 0.3f * Gradient(x * 0.05f, y * 0.2f, 0, 0, 5204));
        // This replaces the colour outright below horizon - 4. The next line restores the dark
        // silhouettes in the four rows above the horizon.
        c = Mix({10, 14, 16}, {70, 100, 96}, Clamp(mist, 0.0f, 1.0f));
        if (y < horizon && dark) c = {8, 12, 14};
    }
    const float firs[][3] = {{10, 130, 110}, {30, 128, 84}, {226, 130, 104}};
    for (const auto& f : firs)
        if (InFir(x, y, f[0], f[1], f[2])) c = {6, 8, 10};
    return c;
}

Colour Doom(float x, float y) {
    const float horizon = 96.0f;
    Colour c = Gradient3({30, 2, 4}, {110, 14, 10}, {196, 60, 24}, Clamp(y / horizon, 0.0f, 1.0f));
    // y is stretched three times, so the clouds lie in flat horizontal streaks.
    const float cloud = Fractal(x, y * 3.0f, 256.0f, 4, 4, 0.5f, 5301);
    c = Mix(c, {20, 4, 6}, SmoothStep(0.0f, 0.4f, cloud) * 0.7f);
    const float hill = horizon - 6.0f * (0.5f + 0.5f * Ridge(x, 1.0f / 60.0f, 3, 5302));
    if (y > hill) c = {22, 10, 10};
    // Grave crosses on the hill.
    const float crosses[][2] = {{30, 104}, {62, 100}, {176, 101}, {210, 106}};
    for (const auto& k : crosses) {
        const bool post = std::fabs(x - k[0]) < 1.6f && y > k[1] - 18.0f && y < k[1];
        const bool bar = std::fabs(y - (k[1] - 13.0f)) < 1.6f && std::fabs(x - k[0]) < 6.0f;
        if (post || bar) c = {8, 2, 2};
    }
    return c;
}

Colour Dawn(float x, float y) {
    const float horizon = 92.0f;
    Colour c = Gradient3({70, 128, 200}, {150, 176, 210}, {252, 206, 130}, Clamp(y / horizon, 0.0f, 1.0f));
    // The sun rising in the middle, with rays.
    const float dx = (x - 120.0f) * 0.55f, dy = y - horizon;
    const float d2 = dx * dx + dy * dy;
    c = Mix(c, {255, 240, 190}, 0.6f / (1.0f + d2 * 0.004f));
    // Scaled distance under 12 gives the solid sun disc; the glow above surrounds it.
    if (d2 < 144.0f) c = {255, 250, 220};
    const float hills = horizon - 4.0f - 8.0f * (0.5f + 0.5f * Ridge(x, 1.0f / 70.0f, 4, 5401));
    // The hills darken over the 40 rows below their outline.
    if (y > hills) c = Mix({90, 150, 70}, {40, 90, 40}, Clamp((y - hills) / 40.0f, 0.0f, 1.0f));
    const float grass = 0.5f + 0.5f * Gradient(x * 0.3f, y * 0.6f, 0, 0, 5402);
    if (y > hills) c = Mix(c, {120, 170, 80}, grass * 0.25f);
    const float firs[][3] = {{14, 126, 60}, {32, 128, 48}, {212, 128, 56}, {230, 126, 44}};
    for (const auto& f : firs)
        if (InFir(x, y, f[0], f[1], f[2])) c = {30, 60, 36};
    return c;
}

// Top-left position of the text, the colours its fill blends between from top to bottom, and the
// outline colour.
struct Title {
    BlockText text;
    int x, y;
    Colour top, bottom, outline;
};

Canvas Paint(const Scene& scene, const Title& title, bool menuPanel) {
    Canvas out(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            // Sampled at pixel centres.
            Colour c = scene(float(x) + 0.5f, float(y) + 0.5f);
            // A dark panel behind the menu lines the game writes over the middle.
            if (menuPanel && x >= 94 && x < 154 && y >= 52 && y < 100) {
                const bool border = x < 96 || x >= 152 || y < 54 || y >= 98;
                c = border ? Colour{120, 24, 20} : Mix(c, {0, 0, 0}, 0.8f);
            }
            const int tx = x - title.x, ty = y - title.y;
            const BlockText& t = title.text;
            // Shadow, outline and fill are applied in that order, each over the last. The shadow
            // is the text shifted 3 pixels right and down.
            if (TextCovers(t, tx - 3, ty - 3)) c = Mix(c, {0, 0, 0}, 0.8f);  // drop shadow
            bool edge = false;
            // Any stroke within 2 pixels outlines this pixel. The fill then overwrites the stroke
            // itself, leaving a 2-pixel ring.
            for (int oy = -2; oy <= 2 && !edge; ++oy)
                for (int ox = -2; ox <= 2 && !edge; ++ox) edge = TextCovers(t, tx + ox, ty + oy);
            if (edge) c = title.outline;
            if (TextCovers(t, tx, ty)) {
                // 0 at the top of the letters, 1 at the bottom of their seven cell rows.
                const float v = float(ty) / float(7 * t.cellHeight);
                c = Mix(title.top, title.bottom, v);
                // A bright upper lip on every stroke.
                if (!TextCovers(t, tx, ty - 2)) c = Mix(c, {255, 255, 240}, 0.45f);
            }
            out.at(x, y) = {uint8_t(Clamp(c.r, 0.0f, 255.0f)), uint8_t(Clamp(c.g, 0.0f, 255.0f)),
                            uint8_t(Clamp(c.b, 0.0f, 255.0f))};
        }
    // The game sees only the corner pixel as transparent.
    MakeKeyUnique(out);
    return out;
}

Title Centred(const std::string& text, int cellWidth, int cellHeight, int gap, int y, Colour top, Colour bottom) {
    BlockText t{text, cellWidth, cellHeight, gap};
    return {t, (Width - TextWidth(t)) / 2, y, top, bottom, {16, 6, 6}};
}

// How the picture looks on an 80 x 25 screen: nearest sampling as the game
// stretches it, each cell drawn 3 x 6 so the shape matches a terminal.
Canvas AtSmallScreen(const Canvas& picture, bool menuText, bool statusLine) {
    // Nearest sampling: i * 240 / 80 = 3i, and for j = 24 the row is 24 * 130 / 25 = 124.
    const int W = 80, H = 25;
    Canvas out(W * 3, H * 6);
    for (int j = 0; j < H; ++j)
        for (int i = 0; i < W; ++i) {
            Rgb c = picture.at(i * picture.width / W, j * picture.height / H);
            if (menuText && j >= H / 2 - 1 && j <= H / 2 + 5 && i >= W / 2 - 7 && i <= W / 2 + 8)
                c = (i + j) % 3 ? Rgb{255, 80, 80} : Rgb{0, 0, 0};
            // Row 0 stands for the game's status line on the game-over screen.
            if (statusLine && j == 0) c = (i % 4) ? Rgb{200, 200, 200} : Rgb{0, 0, 0};
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 3; ++x) out.at(i * 3 + x, j * 6 + y) = c;
        }
    return out;
}

}  // namespace

// 0 and 1 are the title pictures, 2 is game over, and any other value gives victory.
Canvas MakeMenuPicture(int which) {
    switch (which) {
        case 0: return Paint(Dusk, Centred("GLOOMWAKE", 4, 6, 4, 5, {255, 226, 130}, {206, 56, 30}), true);
        case 1: return Paint(Night, Centred("GLOOMWAKE", 4, 6, 4, 5, {210, 255, 190}, {40, 150, 90}), true);
        case 2: return Paint(Doom, Centred("GAME OVER", 4, 6, 4, 40, {255, 110, 90}, {150, 10, 10}), false);
        default: return Paint(Dawn, Centred("VICTORY", 5, 6, 5, 30, {255, 244, 160}, {220, 130, 20}), false);
    }
}

}  // namespace world

void GenerateMenus(const GeneratorContext& context) {
    using namespace world;
    // The order matches MakeMenuPicture's numbers. The small previews add menu text to the two
    // titles and a status line to game over.
    const char* names[4] = {"menu/title1.bmp", "menu/title2.bmp", "menu/gameover.bmp", "menu/victory.bmp"};
    Canvas pictures[4], small[4];
    for (int i = 0; i < 4; ++i) {
        pictures[i] = MakeMenuPicture(i);
        WriteBmp(context.dataDir + "/" + names[i], pictures[i]);
        small[i] = AtSmallScreen(pictures[i], i < 2, i == 2);
    }
    // Full-size pictures in a 2 x 2 sheet, then their 80 x 25 versions.
    WritePng(context.previewDir + "/world/menus.png",
             ContactSheet({&pictures[0], &pictures[1], &pictures[2], &pictures[3]}, 2, 2));
    WritePng(context.previewDir + "/world/menus_80x25.png", ContactSheet({&small[0], &small[1], &small[2], &small[3]}, 2, 2));
}
