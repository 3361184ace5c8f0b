// Float to 32-bit integer toward zero, as the drawing passes convert. Out of
// range and NaN give INT_MIN, as the processor's own conversion instruction
// does, instead of undefined behaviour; callers keep the low 8 bits.
#pragma once
#include <climits>

inline int TruncateToInt(float v) { return v > -2147483648.0f && v < 2147483648.0f ? int(v) : INT_MIN; }
