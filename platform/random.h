// The game's random numbers: the classic 15-bit linear congruential generator,
// the same on every machine, so that a fixed seed replays a game exactly.
//   state = state * 214013 + 2531011 (mod 2^32), draw = (state >> 16) & 0x7FFF
#pragma once
#include <cstdint>

void Srand(uint32_t seed);
int Rand();  // 0 to 32767
