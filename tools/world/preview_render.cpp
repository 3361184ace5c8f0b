/*
 * Draws a preview view of a wrapping 2048 x 2048 height map and colour map from an eye point. All
 * the passes share one buffer of per-pixel depth, position, normal and colour. The sky is copied
 * in first, then the terrain is marched column by column, then billboards are depth-tested in. A
 * final pass turns the buffer into an image with water tint, sun light and fog. Later passes rely
 * on the depths the earlier ones leave.
 */
#include "tools/world/preview_render.h"

#include <algorithm>
#include <cmath>

#include "tools/world/noise.h"

namespace world {

namespace {

// Limit of the terrain march. In the final pass, pixels at this depth or beyond are copied without
// light or fog.
constexpr float ViewDist = 300.0f;
// Height below which a pixel is drawn as water. The eye is also kept at least this high.
constexpr float Water = 12.0f;
constexpr float Ambient = 0.6f;
// Colour toward which distant pixels fade. It has the same values as the sky's horizon colour.
const float Fog[3] = {168.0f, 186.0f, 204.0f};

struct V3 {
    float x, y, z;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The small epsilon makes a zero vector give zero instead of dividing by zero.
V3 Unit(V3 a) { return a * (1.0f / (std::sqrt(Dot(a, a)) + 0.0000001f)); }

struct Pixel {
    // The default depth lies past ViewDist, so a pixel that no pass touches falls into the final
    // pass's copy branch.
    float depth = ViewDist + 2.0f;
    V3 pos{0, 0, 0}, normal{0, 0, 0};
    Rgb albedo{0, 0, 0};
};

struct Land {
    const std::vector<uint8_t>& h;
    const Canvas& c;
    // Heights are row-major, 2048 per row. Masking with & 2047 wraps every index, negatives
    // included: -1 becomes 2047.
    float Height(int r, int col) const { return float(h[size_t(r & 2047) * 2048 + size_t(col & 2047)]); }
    V3 Normal(int i, int j) const {
        const float h0 = Height(i, j);
        const float a = Height(i + 1, j) - h0, b = Height(i, j + 1) - h0;
        const float c2 = Height(i - 1, j) - h0, d = Height(i, j - 1) - h0;
        // a and b are forward slopes and c2 and d are the negated backward slopes. Pairing them
        // four ways gives four normals around the point, and their sum is normalised.
        V3 s = Unit({-a, -b, 1}) + Unit({-a, d, 1}) + Unit({c2, -b, 1}) + Unit({c2, d, 1});
        return Unit(s);
    }
};

}  // namespace

Canvas RenderPreview(const PreviewScene& scene, float row, float column, float heading, int W, int H) {
    Land land{*scene.heights, *scene.colours};
    std::vector<Pixel> px(size_t(W) * H);

    auto sample = [&](float x, float y, float& h, float rgb[3], V3& n) {
        const float fx0 = std::floor(x), fy0 = std::floor(y);
        const int ix = int(fx0), iy = int(fy0);
        const float fx = x - fx0, fy = y - fy0;
        // Bilinear weights that sum to 1. With fx 0.25 and fy 0.5 they are 0.375, 0.125, 0.375 and
        // 0.125.
        const float w[4] = {(1 - fx) * (1 - fy), (1 - fx) * fy, fx * (1 - fy), fx * fy};
        const int cx[4] = {ix, ix, ix + 1, ix + 1}, cy[4] = {iy, iy + 1, iy, iy + 1};
        h = 0;
        rgb[0] = rgb[1] = rgb[2] = 0;
        n = {0, 0, 0};
        for (int k = 0; k < 4; ++k) {
            h += w[k] * land.Height(cx[k], cy[k]);
            const Rgb& c = land.c.at(cy[k] & 2047, cx[k] & 2047);
            rgb[0] += w[k] * c.r, rgb[1] += w[k] * c.g, rgb[2] += w[k] * c.b;
            n = n + land.Normal(cx[k], cy[k]) * w[k];
        }
        h *= 0.25f;
        n = Unit(n);
    };

    float groundRgb[3];
    float ground;
    V3 groundNormal;
    sample(row, column, ground, groundRgb, groundNormal);
    const V3 eye{row, column, std::max(ground, Water) + 3.5f};
    // Heading 0 gives (0, 1, 0), toward increasing columns, and heading pi/2 gives (-1, 0, 0),
    // toward decreasing rows.
    const V3 D = Unit({-Sin(heading), Cos(heading), 0});
    // D crossed with up. For D = (0, 1, 0) it is (1, 0, 0).
    const V3 R = Unit({D.y * 1 - D.z * 0, D.z * 0 - D.x * 1, 0});
    const V3 V{0, 0, 1};

    // Sky panorama: five screen widths per turn.
    if (scene.sky) {
        const int P = 5 * W;
        // heading / (2 pi) of a turn, times the 5W-pixel panorama. Heading pi shifts it by 2.5W.
        const float u = float(W) * heading * 5.0f * 0.15915494f;
        for (int s = 0; s < W; ++s) {
            // C++ % keeps the sign of a negative left side, so the next line moves the result into
            // [0, P).
            int pc = (s - int(u)) % P;
            if (pc < 0) pc += P;
            const int sx = pc * scene.sky->width / P;
            for (int y = 0; y < H; ++y) {
                Pixel& p = px[size_t(y) * W + s];
                // Terrain only writes where its distance is below the stored depth, and it never
                // goes past ViewDist - 1, so it always covers the sky.
                p.depth = ViewDist;
                p.albedo = scene.sky->at(sx, y * scene.sky->height / H);
            }
        }
    }

    // Terrain, column by column, as the game draws it.
    for (int c = 0; c < W; ++c) {
        const float t = float(c) / float(W - 1);
        // Forward 3, sideways from -2 at the left column to +2 at the right, and down 1.5. L, the
        // ray's length, enters the projection below.
        const V3 rd = D * 3.0f + R * (4.0f * t - 2.0f) - V * 1.5f;
        const float L = std::sqrt(Dot(rd, rd));
        const V3 u = rd * (1.0f / (L + 0.0000001f));
        int highest = 0;
        float prevRow = -1.0f, prevRgb[3] = {0, 0, 0};
        V3 prevPoint = eye - D * 6.0f;
        for (float dist = 1.0f; dist <= ViewDist - 1.0f; dist += 0.25f) {
            const V3 p = eye + u * dist;
            float h, rgb[3];
            V3 n;
            sample(p.x, p.y, h, rgb, n);
            // Screen row, counted from the bottom, of the ground under this step. It is the height
            // difference scaled by perspective.
            float proj = (h - p.z) * float(H) * L / (dist * 3.0f);
            // For the last two steps, 298.75 and 299, the water level is projected instead of the
            // ground.
            if (dist > ViewDist - 1.26f) proj = (Water - p.z) * float(H) * L / (dist * 3.0f);
            const int Y = std::min(int(proj), H - 1);
            // Fills the rows newly uncovered up to Y. A row that an earlier, nearer step already
            // drew fails the depth test, since dist only grows.
            for (int r = highest; r <= Y; ++r) {
                Pixel& q = px[size_t(H - 1 - r) * W + c];
                if (!(dist < q.depth)) continue;
                // Fraction of the way from the previous step's row to this one, used to blend
                // colour and position. With prevRow 10, proj 14 and r 12, s is 0.5.
                const float s = (float(r) - prevRow) / (proj - prevRow);
                q.albedo = {uint8_t(rgb[0] * s + prevRgb[0] * (1 - s)), uint8_t(rgb[1] * s + prevRgb[1] * (1 - s)),
                            uint8_t(rgb[2] * s + prevRgb[2] * (1 - s))};
                q.normal = n;
                q.pos = {p.x * s + prevPoint.x * (1 - s), p.y * s + prevPoint.y * (1 - s), prevPoint.z * (1 - s) + h * s};
                q.depth = dist;
            }
            highest = std::max(highest, Y);
            prevRow = proj;
            prevRgb[0] = rgb[0], prevRgb[1] = rgb[1], prevRgb[2] = rgb[2];
            prevPoint = {p.x, p.y, h};
        }
    }

    // Billboards, square, foot on the ground, facing the viewer.
    for (const PreviewBillboard& b : scene.billboards) {
        const V3 v = V3{b.x, b.y, b.z} - eye;
        const float across = Dot(v, R), depth = Dot(v, D);
        // Written as a negation, so a NaN depth is also skipped.
        if (!(depth > 0.1f && depth < ViewDist)) continue;
        const float r = 1.0f / depth;
        const float I = float(W) * across * 3.0f * r * 0.25f;
        const float F = v.z * float(H) * 3.0f * r * 0.33333334f;
        // Side of the square in pixels. With H 200, size 1 and depth 30 it is 20.
        const float J = float(H) * 3.0f * r * b.size;
        // Centred across at the offset I. The bottom edge sits at H/2 - F, so the foot rests at
        // the projected ground point.
        const int dx = int(float(W / 2) - 0.5f * J + I), dy = int(float(H / 2) - J - F), dw = int(J);
        if (dw < 1) continue;
        const Canvas& pic = *b.picture;
        // The bottom-left pixel's colour marks the picture's see-through pixels.
        const Rgb key = pic.at(0, pic.height - 1);
        for (int j = 0; j < dw; ++j)
            for (int i = 0; i < dw; ++i) {
                const int sx = dx + i, sy = dy + j;
                if (sx < 0 || sy < 0 || sx >= W || sy >= H) continue;
                // Nearest-neighbour scaling of the picture to dw x dw.
                const Rgb& src = pic.at(i * pic.width / dw, j * pic.height / dw);
                if (src == key) continue;
                Pixel& q = px[size_t(sy) * W + sx];
                // Keeps whatever is nearer, terrain or an earlier billboard.
                if (q.depth < depth) continue;
                q.depth = depth, q.albedo = src, q.pos = {b.x, b.y, b.z}, q.normal = D * -1.0f;
            }
    }

    // Sky light, water tint and fog.
    Canvas out(W, H);
    // A fixed point far toward -y. The sky picture places its sun glow in that direction.
    const V3 sun{0.0f, -2048.0f, 1000.0f};
    for (size_t i = 0; i < px.size(); ++i) {
        const Pixel& p = px[i];
        Rgb& o = out.pixels[i];
        if (p.depth >= ViewDist) {
            o = p.albedo;
            continue;
        }
        if (p.pos.z < Water) {
            // Water replaces the lit colour with a dim, blue-shifted one: albedo (120, 120, 120)
            // gives (10, 44, 79).
            o = {uint8_t(p.albedo.r / 12), uint8_t(p.albedo.g / 10 + 32), uint8_t(p.albedo.b / 8 + 64)};
            continue;
        }
        float f = Ambient;
        const V3 d = sun - p.pos;
        const float dd = Dot(d, d);
        // Sun light is added only within 4096 units of the sun point, so f runs from 0.6 up to
        // about 1.27 before clamping.
        if (dd < 16777216.0f) f += std::max(0.0f, Dot(p.normal, d * (1.0f / (std::sqrt(dd) + 0.0000001f)))) * 0.6666667f;
        const float lit[3] = {std::min(255.0f, float(p.albedo.r) * f), std::min(255.0f, float(p.albedo.g) * f),
                              std::min(255.0f, float(p.albedo.b) * f)};
        // Weight of the lit colour, which shrinks linearly with depth. At depth 150 the result is
        // about half lit colour and half fog colour.
        const int k = int(ViewDist - p.depth);
        uint8_t res[3];
        for (int ch = 0; ch < 3; ++ch)
            res[ch] = uint8_t(int(float(int(lit[ch]) * k) / ViewDist + float(int(p.depth * Fog[ch] * (1.0f / ViewDist)))));
        o = {res[0], res[1], res[2]};
    }
    return out;
}

}  // namespace world
