/*
 * Samples f at even rows and columns into a half-size grid, then fills the full grid. Even cells
 * copy a sample, and odd cells take the cubic midpoint across columns, then across rows. Indices
 * wrap with & (half - 1), so half must be a power of two, and the field tiles.
 */
#include "tools/world/coarse_field.h"

#include "tools/world/world.h"

namespace world {

std::vector<float> CoarseField(const std::function<float(float row, float column)>& f) {
    const int n = MapSize, half = MapSize / 2;
    std::vector<float> coarse(size_t(half) * half);
    for (int r = 0; r < half; ++r)
        for (int c = 0; c < half; ++c) coarse[size_t(r) * half + c] = f(float(2 * r), float(2 * c));

    auto at = [&](int r, int c) { return coarse[size_t(r & (half - 1)) * half + size_t(c & (half - 1))]; };
    // Halfway between b and c: the cubic through a, b, c, d at t = 0.5.
    auto mid = [](float a, float b, float c, float d) { return (9.0f * (b + c) - (a + d)) * 0.0625f; };
    std::vector<float> field(size_t(n) * n);
    for (int r = 0; r < n; ++r) {
        const int r0 = r / 2;
        const bool oddRow = r & 1;
        for (int c = 0; c < n; ++c) {
            const int c0 = c / 2;
            const bool oddColumn = c & 1;
            // For samples 0, 1, 2, 3, mid gives (27 - 3) / 16 = 1.5, so a straight line stays
            // straight.
            auto rowValue = [&](int rr) {
                return oddColumn ? mid(at(rr, c0 - 1), at(rr, c0), at(rr, c0 + 1), at(rr, c0 + 2)) : at(rr, c0);
            };
            field[size_t(r) * n + c] =
                oddRow ? mid(rowValue(r0 - 1), rowValue(r0), rowValue(r0 + 1), rowValue(r0 + 2)) : rowValue(r0);
        }
    }
    return field;
}

}  // namespace world
