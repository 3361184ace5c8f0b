/*
 * Keeps the one shared generator state, which starts at 1 until Srand.
 */
#include "platform/random.h"

namespace {
uint32_t RandomState = 1;
}

void Srand(uint32_t seed) { RandomState = seed; }

int Rand() {
    RandomState = RandomState * 214013u + 2531011u;
    return int((RandomState >> 16) & 0x7FFF);
}
