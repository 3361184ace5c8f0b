// Small 3D maths for the creature renderer. Everything here is plain IEEE
// arithmetic (add, multiply, divide, sqrt, floor), so the pictures come out
// byte-identical on every machine; sine and cosine are our own polynomial
// instead of the C library's.
#pragma once
#include <cmath>

namespace creatures {

constexpr double Pi = 3.14159265358979323846;
constexpr double TwoPi = 2.0 * Pi;

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(double s, Vec3 a) { return a * s; }
inline Vec3 Mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
inline Vec3 Normalize(Vec3 a) {
    const double l = Length(a);
    return l > 0 ? a * (1.0 / l) : a;
}
inline Vec3 Lerp(Vec3 a, Vec3 b, double t) { return a + (b - a) * t; }
inline double Lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double Clamp(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline double Smooth(double e0, double e1, double v) {
    const double t = Clamp((v - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Sine by range reduction and an odd Taylor polynomial (error below 1e-7).
inline double Sin(double x) {
    x -= TwoPi * std::floor(x / TwoPi + 0.5);  // now in [-pi, pi]
    if (x > Pi / 2) x = Pi - x;
    if (x < -Pi / 2) x = -Pi - x;
    const double x2 = x * x;
    double t = 1.0 - x2 / 110.0;
    t = 1.0 - x2 / 72.0 * t;
    t = 1.0 - x2 / 42.0 * t;
    t = 1.0 - x2 / 20.0 * t;
    t = 1.0 - x2 / 6.0 * t;
    return x * t;
}
inline double Cos(double x) { return Sin(x + Pi / 2); }

// Rows are the local axes: Mat3 * v expresses v in the local frame.
struct Mat3 {
    Vec3 r0{1, 0, 0}, r1{0, 1, 0}, r2{0, 0, 1};
};
inline Vec3 operator*(const Mat3& m, Vec3 v) { return {Dot(m.r0, v), Dot(m.r1, v), Dot(m.r2, v)}; }
inline Mat3 Transpose(const Mat3& m) {
    return {{m.r0.x, m.r1.x, m.r2.x}, {m.r0.y, m.r1.y, m.r2.y}, {m.r0.z, m.r1.z, m.r2.z}};
}
inline Mat3 operator*(const Mat3& a, const Mat3& b) {
    const Mat3 bt = Transpose(b);
    return {{Dot(a.r0, bt.r0), Dot(a.r0, bt.r1), Dot(a.r0, bt.r2)},
            {Dot(a.r1, bt.r0), Dot(a.r1, bt.r1), Dot(a.r1, bt.r2)},
            {Dot(a.r2, bt.r0), Dot(a.r2, bt.r1), Dot(a.r2, bt.r2)}};
}
// Rotations that turn a vector by the angle (right-handed, y up).
inline Mat3 RotateX(double a) {
    const double c = Cos(a), s = Sin(a);
    return {{1, 0, 0}, {0, c, -s}, {0, s, c}};
}
inline Mat3 RotateY(double a) {
    const double c = Cos(a), s = Sin(a);
    return {{c, 0, s}, {0, 1, 0}, {-s, 0, c}};
}
inline Mat3 RotateZ(double a) {
    const double c = Cos(a), s = Sin(a);
    return {{c, -s, 0}, {s, c, 0}, {0, 0, 1}};
}

}  // namespace creatures
