// Time: a millisecond clock that wraps as an unsigned 32-bit number, and sleep.
// The headless implementation lets tests set the clock (see headless/control.h).
#pragma once
#include <cstdint>

uint32_t TimeGetTime();
void SleepMs(uint32_t milliseconds);
