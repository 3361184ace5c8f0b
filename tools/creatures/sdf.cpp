/*
 * Builds creature bodies as lists of shapes and evaluates their smooth union. Each adder fills a
 * Shape and calls Finish to set its bounding sphere, and Transform and Scale rerun Finish after
 * moving shapes so the bounds stay matched. Distance folds the listed shapes in list order through
 * a polynomial smooth minimum whose radius is each shape's own blend, so a shape melts only into
 * the running union of those listed before it. SurfaceAt repeats the same fold and mixes paint by
 * the same weights, so colour changes follow the blend zones.
 */
#include "tools/creatures/sdf.h"

#include <algorithm>

namespace creatures {

namespace {

// Ellipsoids use their largest radius, limbs half their length plus the thicker end, boxes the
// length of the half-size vector, which reaches the corner.
void Finish(Shape& s) {
    switch (s.kind) {
    case ShapeKind::Ellipsoid:
        s.boundCentre = s.a;
        s.boundRadius = std::max({s.size.x, s.size.y, s.size.z});
        break;
    case ShapeKind::Limb:
        s.boundCentre = (s.a + s.b) * 0.5;
        s.boundRadius = Length(s.b - s.a) * 0.5 + std::max(s.size.x, s.size.y);
        break;
    case ShapeKind::Box:
        s.boundCentre = s.a;
        s.boundRadius = Length(s.size);
        break;
    }
    // The smooth union pulls the surface out by at most blend / 4 (k·h·(1-h) peaks at h = 0.5), so
    // adding blend covers that bulge.
    s.boundRadius += s.blend;
}

// Distance to one shape and the coordinate along its length (for stripes).
double ShapeDistance(const Shape& s, Vec3 p, double* along) {
    switch (s.kind) {
    case ShapeKind::Ellipsoid: {
        const Vec3 q = s.basis * (p - s.a);
        if (along) *along = q.z;
        // Estimate k0(k0 - 1) / k1, where k0 is 1 on the surface; for a sphere of radius 0.5 at
        // distance 1, k0 = 2 and k1 = 4, giving 2·1/4 = 0.5, which is exact.
        const Vec3 q1{q.x / s.size.x, q.y / s.size.y, q.z / s.size.z};
        const Vec3 q2{q1.x / s.size.x, q1.y / s.size.y, q1.z / s.size.z};
        const double k0 = Length(q1), k1 = Length(q2);
        // At the exact centre k1 is 0, so it returns minus the smallest radius instead of dividing
        // by zero.
        if (k1 <= 0) return -std::min({s.size.x, s.size.y, s.size.z});
        return k0 * (k0 - 1.0) / k1;
    }
    case ShapeKind::Limb: {
        const Vec3 pa = p - s.a, ba = s.b - s.a;
        const double bb = Dot(ba, ba);
        // h is the clamped projection onto the segment; a limb with both ends equal uses h = 0 and
        // acts as a sphere of radius size.x.
        const double h = bb > 0 ? Clamp(Dot(pa, ba) / bb, 0.0, 1.0) : 0.0;
        if (along) *along = h * std::sqrt(bb);
        // The radius tapers linearly from size.x at a to size.y at b.
        return Length(pa - ba * h) - Lerp(s.size.x, s.size.y, h);
    }
    case ShapeKind::Box: {
        const Vec3 q = s.basis * (p - s.a);
        if (along) *along = q.z;
        const Vec3 e{std::fabs(q.x) - (s.size.x - s.round), std::fabs(q.y) - (s.size.y - s.round),
                     std::fabs(q.z) - (s.size.z - s.round)};
        const Vec3 outside{std::max(e.x, 0.0), std::max(e.y, 0.0), std::max(e.z, 0.0)};
        // Outside the shrunk core this is the corner distance; inside it is the least negative
        // face distance; round is then added back. For half sizes 1,1,1 and round 0, the point
        // (2,0,0) gives e = (1,-1,-1) and distance 1.
        return Length(outside) + std::min(std::max({e.x, e.y, e.z}), 0.0) - s.round;
    }
    }
    return 1e9;
}

// Polynomial smooth minimum; h is the weight of `a`.
double SmoothMin(double a, double b, double k, double* h) {
    if (k <= 0) {
        *h = a < b ? 1.0 : 0.0;
        return std::min(a, b);
    }
    *h = Clamp(0.5 + 0.5 * (b - a) / k, 0.0, 1.0);
    return Lerp(b, a, *h) - k * *h * (1.0 - *h);
}

}  // namespace

void Model::Sphere(Vec3 c, double r, const Material& m, double blend) {
    Ellipsoid(c, {r, r, r}, m, blend);
}

void Model::Ellipsoid(Vec3 c, Vec3 radii, const Material& m, double blend, const Mat3& rotation) {
    // The rotation turns local axes into the world, so its transpose maps world offsets into local
    // ones.
    Shape s{ShapeKind::Ellipsoid, c, c, radii, 0, Transpose(rotation), m, blend, {}, 0};
    Finish(s);
    shapes.push_back(s);
}

void Model::Limb(Vec3 a, Vec3 b, double ra, double rb, const Material& m, double blend) {
    Shape s{ShapeKind::Limb, a, b, {ra, rb, 0}, 0, {}, m, blend, {}, 0};
    Finish(s);
    shapes.push_back(s);
}

void Model::Box(Vec3 c, Vec3 half, double round, const Material& m, double blend, const Mat3& rotation) {
    Shape s{ShapeKind::Box, c, c, half, round, Transpose(rotation), m, blend, {}, 0};
    Finish(s);
    shapes.push_back(s);
}

void Model::Transform(const Mat3& rotation, Vec3 pivot, Vec3 offset, size_t first) {
    const Mat3 back = Transpose(rotation);
    for (size_t i = first; i < shapes.size(); ++i) {
        Shape& s = shapes[i];
        s.a = rotation * (s.a - pivot) + pivot + offset;
        s.b = rotation * (s.b - pivot) + pivot + offset;
        // Composing with the inverse rotation keeps the local axes turning with the moved shape.
        s.basis = s.basis * back;
        Finish(s);
    }
}

void Model::Scale(double factor, Vec3 pivot, size_t first) {
    for (size_t i = first; i < shapes.size(); ++i) {
        Shape& s = shapes[i];
        s.a = pivot + (s.a - pivot) * factor;
        s.b = pivot + (s.b - pivot) * factor;
        s.size = s.size * factor;
        s.round *= factor;
        s.blend *= factor;
        // Bands per unit shrink with the shape, so a striped limb keeps the same band count after
        // scaling.
        if (s.paint.stripes > 0) s.paint.stripes /= factor;
        Finish(s);
    }
}

double Distance(const Model& model, const int* shapes, int count, Vec3 p) {
    // Starting at 1e9 makes the first fold return the first shape's own distance.
    double d = 1e9, h;
    for (int i = 0; i < count; ++i) {
        const Shape& s = model.shapes[shapes[i]];
        d = SmoothMin(ShapeDistance(s, p, nullptr), d, s.blend, &h);
    }
    return d;
}

SurfaceSample SurfaceAt(const Model& model, const int* shapes, int count, Vec3 p) {
    double d = 1e9, h;
    SurfaceSample out;
    for (int i = 0; i < count; ++i) {
        const Shape& s = model.shapes[shapes[i]];
        double along = 0;
        const double di = ShapeDistance(s, p, &along);
        d = SmoothMin(di, d, s.blend, &h);
        Vec3 colour = s.paint.colour;
        if (s.paint.stripes > 0 && Sin(along * s.paint.stripes * TwoPi) > 0.3) colour = s.paint.stripeColour;
        // The first shape's paint is taken whole; later shapes mix in by the weight SmoothMin gave
        // them against the union so far.
        if (i == 0) h = 1.0;
        out.colour = Lerp(out.colour, colour, h);
        out.emissive = Lerp(out.emissive, s.paint.emissive, h);
        out.shine = Lerp(out.shine, s.paint.shine, h);
    }
    return out;
}

}  // namespace creatures
