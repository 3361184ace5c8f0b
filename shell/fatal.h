// Start-up failures the player must read: the terminal is restored first, the
// message goes to standard output, and the process ends with code 1.
#pragma once

[[noreturn]] void FatalError(const char* format, ...)
    __attribute__((format(printf, 1, 2)));
