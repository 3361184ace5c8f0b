// A smooth function over the 2048 x 2048 map evaluated on every second cell
// and filled in with a Catmull-Rom cubic: a quarter of the work for noise
// whose features are several cells wide.
#pragma once
#include <functional>
#include <vector>

namespace world {

// f(row, column) is sampled at even rows and columns; the result holds a
// value for every cell, row-major, and tiles like the map.
std::vector<float> CoarseField(const std::function<float(float row, float column)>& f);

}  // namespace world
