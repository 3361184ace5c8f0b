/*
 * Monotonic millisecond time wrapping at 32 bits, and a sleep that resumes the remaining time
 * after each interruption.
 */
#include "platform/clock.h"

#include <time.h>

uint32_t TimeGetTime() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint32_t(uint64_t(now.tv_sec) * 1000u + uint64_t(now.tv_nsec) / 1000000u);
}

void SleepMs(uint32_t milliseconds) {
    timespec wait{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000L};
    while (nanosleep(&wait, &wait) != 0) {
    }
}
