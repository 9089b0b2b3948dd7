// What the benchmarks share: the best of a number of rounds, the figure least disturbed by the
// rest of the machine, and the memcpy of a screen's pixels that the figures are set against.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

constexpr int rounds = 60;

// `prepare` runs before each round, outside the timing.
template <class P, class F>
double best_ms(P&& prepare, F&& f, int count = rounds) {
    double best = 1e30;
    for (int i = 0; i < count; ++i) {
        prepare();
        auto start = std::chrono::steady_clock::now();
        f();
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

template <class F>
double best_ms(F&& f) {
    return best_ms([] {}, f);
}

// The best rounds of two jobs run turn about, so that both meet the same moments of the
// machine's load: a figure and its reference measured side by side.
struct BestOfBoth {
    double first_ms = 1e30;
    double second_ms = 1e30;
};

template <class A, class B>
BestOfBoth best_ms_turn_about(A&& first, B&& second, int count = rounds) {
    BestOfBoth best;
    for (int i = 0; i < count; ++i) {
        best.first_ms = std::min(best.first_ms, best_ms([] {}, first, 1));
        best.second_ms = std::min(best.second_ms, best_ms([] {}, second, 1));
    }
    return best;
}

inline double memcpy_ms(const std::vector<uint32_t>& pixels) {
    std::vector<uint32_t> copy(pixels.size());
    return best_ms([&] {
        std::memcpy(copy.data(), pixels.data(), pixels.size() * sizeof(uint32_t));
        // Keeps the compiler from dropping a copy that nothing reads.
        asm volatile("" ::"r"(copy.data()) : "memory");
    });
}

}  // namespace bench
