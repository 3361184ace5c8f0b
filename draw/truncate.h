// Float to 32-bit integer toward zero, as the drawing passes and the terrain
// renderer convert: the processor's own conversion instruction, so values out
// of the int range and NaN give INT_MIN instead of undefined behaviour (a
// broken camera paints nothing; callers that keep the low 8 bits get 0).
#pragma once
#include <xmmintrin.h>

inline int TruncateToInt(float value) { return _mm_cvtt_ss2si(_mm_set_ss(value)); }
