// Benchmarks: each file registers one or more runs; `gloomwake_bench` runs them
// all (or those whose name contains the first argument) and prints one figure
// per line, `name value unit`, dotted by stage and resolution.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using BenchFunction = void (*)();

struct BenchRegistration {
    BenchRegistration(const char* name, BenchFunction run);
};

// Prints "name value unit".
void Report(const char* name, double value, const char* unit);

// Median wall time of repeated calls, in milliseconds.
template <typename F>
double MedianMilliseconds(int repetitions, F&& body) {
    std::vector<double> times;
    times.reserve(repetitions);
    for (int i = 0; i < repetitions; ++i) {
        auto start = std::chrono::steady_clock::now();
        body(i);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}
