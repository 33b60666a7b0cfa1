#pragma once
// Elapsed wall time in whole milliseconds, as reported in the status bar after long
// commands ("Evaluation time: 12 ms").
#include <chrono>

namespace kinetra {

class Stopwatch {
public:
    Stopwatch() : start_(std::chrono::steady_clock::now()) {}
    void restart() { start_ = std::chrono::steady_clock::now(); }
    int elapsedMs() const {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now() - start_)
                                    .count());
    }

private:
    std::chrono::steady_clock::time_point start_;
};

}  // namespace kinetra
