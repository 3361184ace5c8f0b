// Vec4: four 32-bit floats. Positions and directions use x, y, z; w is 0 or
// carries no meaning. Vectors are normalised by dividing by their length plus
// NormaliseGuard, so that a zero vector stays zero.
#pragma once

struct Vec4 {
    float x, y, z, w;
};

constexpr float NormaliseGuard = 0.0000001f;
