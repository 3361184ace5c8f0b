/*
 * Restores the terminal before printing, and flushes standard output so the whole message is out
 * before exit.
 */
#include "shell/fatal.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/console_out.h"

void FatalError(const char* format, ...) {
    ConsoleRestore();
    std::va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
    std::exit(1);
}
