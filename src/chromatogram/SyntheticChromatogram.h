#pragma once
// Synthetic dynamic chromatograms for tests, benchmarks and the shipped examples: two
// Gaussian peaks joined by a plateau of interconverted molecules, on a drifting
// baseline with reproducible noise (own generator, identical on every platform).
#include <cstdint>
#include <string>

#include "chromatogram/DataArray.h"

namespace kinetra {

struct SyntheticChromatogramParams {
    double tEnd = 20.0;      // last time [min]; samples from 0 on
    double dt = 0.005;       // sampling step [min]
    double tR1 = 6.0;        // apex of peak A [min]
    double tR2 = 10.0;       // apex of peak B [min]
    double sigma1 = 0.12;    // standard deviation of peak A [min]
    double sigma2 = 0.18;    // standard deviation of peak B [min]
    double height1 = 1000;   // apex heights above the baseline (raw units)
    double height2 = 900;
    double plateau = 120;    // plateau height between the peaks
    double baseline = 50;    // baseline at t = 0
    double drift = 2.0;      // baseline drift per minute
    double noise = 1.0;      // peak-to-peak noise amplitude
    std::uint64_t seed = 1;
};

// The raw (unscaled) samples.
TDataArray makeSyntheticChromatogram(const SyntheticChromatogramParams& params);

// The same as a two-column file text ("time<TAB>signal", LF line ends, "%.6f").
std::string syntheticChromatogramText(const SyntheticChromatogramParams& params);

}  // namespace kinetra
