// Pieces of the terrain renderer that the game's renderer and its plain
// step-by-step twin (terrain/reference/, used by tests and benchmarks) share.
#pragma once

#include <cmath>

#include "draw/truncate.h"
#include "shell/vec4.h"
#include "terrain/terrain.h"

struct Vec3 {
    float x, y, z;
};

inline Vec3 Normalise(Vec3 v) {
    float g = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) + NormaliseGuard;
    return {v.x / g, v.y / g, v.z / g};
}

inline Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

struct CameraBasis {
    Vec3 forward, right, up;
};

inline CameraBasis MakeCameraBasis(Vec4 viewDirection) {
    CameraBasis basis;
    basis.forward = Normalise({viewDirection.x, viewDirection.y, viewDirection.z});
    Vec3 worldUp = Normalise({0.0f, 0.0f, 1.0f});
    basis.right = Normalise(Cross(basis.forward, worldUp));
    basis.up = Normalise(Cross(basis.right, basis.forward));
    return basis;
}

// The ray of one screen column through the bottom edge of the view plane.
struct ColumnRay {
    Vec3 unit;     // unit direction
    float length;  // length of the direction before normalising
};

inline ColumnRay MakeColumnRay(const CameraBasis& basis, int column, int screenWidth) {
    // A one-column screen looks along the left edge of the plane, like column 0
    // of any other width (c / (width - 1) would be 0 / 0).
    float t = screenWidth > 1 ? static_cast<float>(column) / static_cast<float>(screenWidth - 1) : 0.0f;
    float across = ViewPlaneWidth * t - 2.0f;
    Vec3 rd = {basis.forward.x * ViewPlaneDistance + basis.right.x * across - basis.up.x * 1.5f,
               basis.forward.y * ViewPlaneDistance + basis.right.y * across - basis.up.y * 1.5f,
               basis.forward.z * ViewPlaneDistance + basis.right.z * across - basis.up.z * 1.5f};
    float length = std::sqrt(rd.x * rd.x + rd.y * rd.y + rd.z * rd.z);
    float g = length + NormaliseGuard;
    return {{rd.x / g, rd.y / g, rd.z / g}, length};
}

// Screen row (counted from the bottom) of a height seen at dist along the ray.
inline float ProjectRow(float height, float eyeZ, float screenHeight, float rayLength, float dist) {
    return (height - eyeZ) * screenHeight * rayLength / (dist * ViewPlaneDistance);
}

// The last samples of a column (the last two with a whole view distance) show
// the water level instead of the ground, so that the column ends in a flat
// water line at the horizon.
inline float FarSampleLimit(int viewDist) { return static_cast<float>(viewDist) - 1.26f; }
inline float LastSampleDist(int viewDist) { return static_cast<float>(viewDist) - 1.0f; }
