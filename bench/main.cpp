/*
 * Runs the benchmarks registered by static BenchRegistration objects in the other files. Each
 * object's constructor appends its name and function to one shared list before main starts. main
 * then calls, in list order, every run whose name contains the first argument. Report flushes
 * after each line, so figures appear as they are measured.
 */
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench.h"

namespace {
// A function-local static is created on first use, so registrations from any file's static
// initialisers find it ready.
std::vector<std::pair<const char*, BenchFunction>>& Registry() {
    static std::vector<std::pair<const char*, BenchFunction>> runs;
    return runs;
}
}  // namespace

BenchRegistration::BenchRegistration(const char* name, BenchFunction run) { Registry().emplace_back(name, run); }

void Report(const char* name, double value, const char* unit) {
    std::printf("%s %.3f %s\n", name, value, unit);
    std::fflush(stdout);
}

int main(int argc, char** argv) {
    // With no argument the filter is empty, and strstr matches an empty string in every name, so
    // all runs are called.
    const char* filter = argc > 1 ? argv[1] : "";
    for (auto& [name, run] : Registry())
        if (std::strstr(name, filter)) run();
    return 0;
}
