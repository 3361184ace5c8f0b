// Creature bodies as signed-distance shapes: ellipsoids, tapered limbs and
// rounded boxes joined by smooth unions, each with its own paint.
#pragma once
#include <vector>

#include "tools/creatures/geometry.h"

namespace creatures {

struct Material {
    Vec3 colour{0.5, 0.5, 0.5};
    Vec3 stripeColour{0, 0, 0};
    double stripes = 0;   // bands per unit along the shape's own length; 0 = plain
    double emissive = 0;  // 1 = glows, ignores the light
    double shine = 0;     // strength of the highlight
};

inline Material Paint(Vec3 colour, double shine = 0.1) { return {colour, {0, 0, 0}, 0, 0, shine}; }
inline Material Glow(Vec3 colour) { return {colour, {0, 0, 0}, 0, 1, 0}; }
inline Material Striped(Vec3 colour, Vec3 stripe, double perUnit, double shine = 0.1) {
    return {colour, stripe, perUnit, 0, shine};
}

enum class ShapeKind { Ellipsoid, Limb, Box };

struct Shape {
    ShapeKind kind;
    Vec3 a, b;          // centre (ellipsoid, box) or the two ends (limb)
    Vec3 size;          // radii / half sizes; a limb uses x (radius at a), y (radius at b)
    double round = 0;   // box corner radius
    Mat3 basis;         // world to local axes (ellipsoid, box)
    Material paint;
    double blend = 0;   // smooth-union radius with the shapes before it
    Vec3 boundCentre;
    double boundRadius = 0;
};

struct Model {
    std::vector<Shape> shapes;

    void Sphere(Vec3 c, double r, const Material& m, double blend = 0);
    // rotation turns the shape's own axes into place.
    void Ellipsoid(Vec3 c, Vec3 radii, const Material& m, double blend = 0, const Mat3& rotation = {});
    void Limb(Vec3 a, Vec3 b, double ra, double rb, const Material& m, double blend = 0);
    void Box(Vec3 c, Vec3 half, double round, const Material& m, double blend = 0, const Mat3& rotation = {});
    // Moves every shape rigidly: p -> rotation * (p - pivot) + pivot + offset.
    // Applies to shapes from index `first` on.
    void Transform(const Mat3& rotation, Vec3 pivot, Vec3 offset, size_t first = 0);
    // Grows every shape from index `first` on about the pivot.
    void Scale(double factor, Vec3 pivot, size_t first = 0);
};

struct SurfaceSample {
    Vec3 colour;
    double emissive = 0;
    double shine = 0;
};

// Distance to the union of the listed shapes (indices into model.shapes).
double Distance(const Model& model, const int* shapes, int count, Vec3 p);
SurfaceSample SurfaceAt(const Model& model, const int* shapes, int count, Vec3 p);

}  // namespace creatures
