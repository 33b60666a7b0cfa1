#pragma once
// Small hand-made traces whose measurement is known exactly.
#include <algorithm>
#include <cmath>
#include <string>

#include "chromatogram/DataArray.h"

namespace kinetra::test {

// Two triangular peaks joined by a plateau, on a zero baseline, sampled at x = i / 20 min
// (i = 0 .. 300). Peak 1: apex 1000 at i = 100 (5.0 min), slope 250 per point, so the
// left half height is reached at i = 98 (wh1 = 12 s). Peak 2: apex 800 at i = 200
// (10.0 min), slope 200 per point, half height at i = 202 (wh2 = 12 s). Plateau 100
// between the peaks.
inline TDataArray triangleChromatogram(double apex1 = 1000, double apex2 = 800, double plateau = 100) {
    TDataArray d;
    for (int i = 0; i <= 300; ++i) {
        const double p1 = std::max(0.0, apex1 - apex1 / 4 * std::abs(i - 100));
        const double p2 = std::max(0.0, apex2 - apex2 / 4 * std::abs(i - 200));
        const double pl = (i > 100 && i < 200) ? plateau : 0.0;
        d.push_back({i / 20.0, std::max({p1, p2, pl})});
    }
    return d;
}

// Two-column file text from lines joined by LF.
inline std::string lines(std::initializer_list<std::string> ls) {
    std::string s;
    for (const auto& l : ls) s += l + "\n";
    return s;
}

}  // namespace kinetra::test
