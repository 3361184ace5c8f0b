/*
 * Draws a Model into a Canvas by casting one orthographic ray per pixel along the camera's forward
 * axis. Each ray keeps only shapes whose bounding spheres it crosses, then marches the
 * smooth-union distance of those shapes. A hit is lit by ambient, sky, wrapped diffuse, probe
 * occlusion, rim darkening and a halfway-vector highlight, while a miss keeps depth -1. A second
 * pass darkens pixels that border transparency or a much farther surface, and writes the key
 * colour everywhere else. The two measuring helpers scan a finished picture for pixels that differ
 * from the key.
 */
#include "tools/creatures/render.h"

#include <algorithm>
#include <vector>

namespace creatures {

namespace {

// Caps the shapes kept per ray; once it is full, later shapes in model order are not tested for
// that pixel.
constexpr int MaxCandidates = 96;
constexpr double HitDistance = 0.002;

// Rounds to the nearest byte, e.g. 0.5 gives 127.5 + 0.5, stored as 128.
uint8_t ToByte(double v) { return uint8_t(Clamp(v, 0.0, 1.0) * 255.0 + 0.5); }

// Estimates the gradient from four samples at tetrahedron corners a small step e away; summing
// each corner direction weighted by its distance cancels the unknown centre value, so four
// evaluations replace six.
Vec3 NormalAt(const Model& m, const int* list, int n, Vec3 p) {
    const double e = 0.008;
    const Vec3 k0{1, -1, -1}, k1{-1, -1, 1}, k2{-1, 1, -1}, k3{1, 1, 1};
    const Vec3 sum = k0 * Distance(m, list, n, p + k0 * e) + k1 * Distance(m, list, n, p + k1 * e) +
                     k2 * Distance(m, list, n, p + k2 * e) + k3 * Distance(m, list, n, p + k3 * e);
    return Normalize(sum);
}

// Repeated multiplication for the small highlight exponent; n <= 0 yields 1.
double PowInt(double v, int n) {
    double r = 1;
    for (int i = 0; i < n; ++i) r *= v;
    return r;
}

}  // namespace

Canvas Render(const Model& model, const View& view) {
    const int w = view.width, h = view.height;
    // Camera axes in view space, then turned into the model's own space.
    const double ct = Cos(view.tilt), st = Sin(view.tilt);
    const Mat3 toModel = RotateY(view.turn);
    const Vec3 right = toModel * Vec3{1, 0, 0};
    // With tilt 0, up is +y and forward is -z, so the camera looks from +z towards the model;
    // tilting turns both about x so the view dips down.
    const Vec3 up = toModel * Vec3{0, ct, -st};
    const Vec3 forward = toModel * Vec3{0, -st, -ct};
    const Vec3 toLight = Normalize(toModel * Vec3{view.light.x, view.light.y * ct + view.light.z * st,
                                                  -view.light.y * st + view.light.z * ct});
    const Vec3 toEye = -forward;
    const Vec3 halfway = Normalize(toLight + toEye);
    // Ray origins start 20 units behind the picture plane so the model lies ahead of them at t >=
    // 0; stored depths are measured from there.
    const double back = 20.0;

    std::vector<Vec3> colour(size_t(w) * h);
    std::vector<double> depth(size_t(w) * h, -1.0);  // < 0: transparent
    int list[MaxCandidates];

    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            const double sx = (px + 0.5 - view.originX) / view.pixelsPerUnit;
            // Rows grow downwards, so y is flipped; with the default originY 61, row 60 maps to sy
            // = 0.5 / pixelsPerUnit.
            const double sy = (view.originY - (py + 0.5)) / view.pixelsPerUnit;
            const Vec3 origin = right * sx + up * sy - forward * back;
            int n = 0;
            double tNear = 1e9, tFar = -1e9;
            // Ray against bounding sphere: tc is the distance to closest approach and miss the
            // squared gap there; the ray is inside from tc - half to tc + half, and tNear..tFar
            // spans all such intervals.
            for (size_t i = 0; i < model.shapes.size() && n < MaxCandidates; ++i) {
                const Shape& s = model.shapes[i];
                const Vec3 toCentre = s.boundCentre - origin;
                const double tc = Dot(toCentre, forward);
                const double miss = Dot(toCentre, toCentre) - tc * tc;
                const double r2 = s.boundRadius * s.boundRadius;
                if (miss >= r2) continue;
                const double half = std::sqrt(r2 - miss);
                tNear = std::min(tNear, tc - half);
                tFar = std::max(tFar, tc + half);
                list[n++] = int(i);
            }
            if (n == 0) continue;
            double t = std::max(tNear, 0.0);
            bool hit = false;
            // A march that spends 96 steps or passes tFar without coming within HitDistance leaves
            // the pixel transparent.
            for (int step = 0; step < 96 && t <= tFar; ++step) {
                const double d = Distance(model, list, n, origin + forward * t);
                if (d < HitDistance) {
                    hit = true;
                    break;
                }
                // Stepping only 80% of the field value guards against overshoot, since the
                // ellipsoid distance is an estimate; the 0.0015 floor keeps grazing rays moving.
                t += std::max(d * 0.8, 0.0015);
            }
            if (!hit) continue;
            const Vec3 p = origin + forward * t;
            const Vec3 normal = NormalAt(model, list, n, p);
            const SurfaceSample surface = SurfaceAt(model, list, n, p);

            // Wrapped diffuse: N·L of -0.2 gives 0 and 1 gives 1, so light bends a little past the
            // terminator.
            const double diffuse = Clamp((Dot(normal, toLight) + 0.2) / 1.2, 0.0, 1.0);
            // Base 0.30, up to 0.16 more for upward normals, up to 0.78 diffuse; the total can
            // reach 1.24 before the factors below.
            double light = 0.30 + 0.16 * (normal.y * 0.5 + 0.5) + 0.78 * diffuse;
            const double probe = 0.12;
            // In open space the field 0.12 out along the normal is about 0.12, so open = 1; where
            // another part sits closer, open falls and light drops towards half.
            const double open = Clamp(Distance(model, list, n, p + normal * probe) / probe, 0.0, 1.0);
            light *= 0.5 + 0.5 * open;
            const double facing = Dot(normal, toEye);
            // Surfaces turned edge-on to the eye get half light, rising smoothly to full at facing
            // 0.55, which darkens the rim.
            light *= 0.5 + 0.5 * Smooth(0.0, 0.55, facing);
            const double highlight = PowInt(std::max(Dot(normal, halfway), 0.0), 24) * surface.shine;
            Vec3 c = surface.colour * light + Vec3{1, 1, 1} * highlight;
            // Emissive 1 returns the flat paint colour, ignoring light and highlight.
            c = Lerp(c, surface.colour, surface.emissive);
            colour[size_t(py) * w + px] = c;
            depth[size_t(py) * w + px] = t;
        }
    }

    // Outlines: the silhouette, and the edge of a near part standing in front
    // of a far one (an arm across the body).
    Canvas out(w, h, SpriteKey);
    const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            if (depth[i] < 0) continue;
            double shade = 1.0;
            for (int k = 0; k < 4; ++k) {
                const int nx = x + dx[k], ny = y + dy[k];
                // Neighbours outside the picture count as transparent, so a figure touching the
                // border is still outlined there.
                const double nd = (nx < 0 || ny < 0 || nx >= w || ny >= h) ? -1.0 : depth[size_t(ny) * w + nx];
                // Silhouette pixels get 0.55 and inner edges (neighbour more than 0.3 units
                // deeper) 0.72; min keeps the darker when both apply.
                if (nd < 0) shade = std::min(shade, 0.55);
                else if (nd > depth[i] + 0.3) shade = std::min(shade, 0.72);
            }
            const Vec3 c = colour[i] * shade;
            Rgb rgb{ToByte(c.x), ToByte(c.y), ToByte(c.z)};
            // A lit pixel that lands exactly on the key colour would read as transparent, so its
            // red drops to 254.
            if (rgb == SpriteKey) rgb.r = 254;
            out.at(x, y) = rgb;
        }
    }
    return out;
}

int LowestOpaqueRow(const Canvas& picture) {
    for (int y = picture.height - 1; y >= 0; --y)
        for (int x = 0; x < picture.width; ++x)
            if (!(picture.at(x, y) == SpriteKey)) return y;
    return -1;
}

int OpaqueCentreX(const Canvas& picture) {
    int lo = picture.width, hi = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (!(picture.at(x, y) == SpriteKey)) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    // Midpoint of the horizontal extent with integer division, e.g. lo 10 and hi 53 give 31.
    return hi < 0 ? picture.width / 2 : (lo + hi) / 2;
}

}  // namespace creatures
