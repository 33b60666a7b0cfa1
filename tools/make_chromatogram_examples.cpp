// Writes the example chromatograms shipped in examples/chromatograms/.
//
//   make_chromatogram_examples <output folder>
//
// Each file is a synthetic dynamic chromatogram (src/chromatogram/SyntheticChromatogram.h):
// two Gaussian peaks joined by the plateau of molecules that interconverted on the
// column, on a drifting baseline with reproducible noise. The parameters and seeds are
// fixed, so running the program again writes the same files.
#include <cstdio>
#include <exception>
#include <functional>
#include <string>

#include "chromatogram/SyntheticChromatogram.h"
#include "common/TextDecoding.h"

namespace {

using kinetra::SyntheticChromatogramParams;
using kinetra::TDataArray;

// "time<separator>signal" lines with the given line end.
std::string twoColumnText(const TDataArray& points, const char* separator, const char* header,
                          const char* lineEnd) {
    std::string s;
    if (header) s += std::string(header) + lineEnd;
    char buf[96];
    for (const auto& p : points) {
        std::snprintf(buf, sizeof buf, "%.4f%s%.3f%s", p.x, separator, p.y, lineEnd);
        s += buf;
    }
    return s;
}

// The headed single-column format of data-station exports: 15 header lines, the
// sampling rate on line 10, then one signal value per line.
std::string headedText(const TDataArray& points, double rateHz) {
    std::string s;
    const char* header[] = {"Chromatogram Export Version 1.4", "Sample: ester E/Z, 254 nm",
                            "Operator: lab 2", "Date: 2026-11-02 14:31",
                            "Detector: UV 254 nm", "Column: cellulose carbamate, 250 x 4.6 mm",
                            "Flow: 1.0 ml/min", "Temperature: 18 C", "Injection: 5 ul"};
    for (const char* line : header) s += std::string(line) + "\r\n";
    char buf[96];
    std::snprintf(buf, sizeof buf, "Sampling Rate:\t%9.6f Hz\r\n", rateHz);
    s += buf;
    std::snprintf(buf, sizeof buf, "Points: %zu\r\n", points.size());
    s += buf;
    s += "Start Time: 0.000 min\r\nUnits: mV\r\nScale: 1\r\nData:\r\n";
    for (const auto& p : points) {
        std::snprintf(buf, sizeof buf, "%.4f\r\n", p.y);
        s += buf;
    }
    return s;
}

void write(const std::string& dir, const char* name, const std::string& text) {
    const std::string path = dir + "/" + name;
    kinetra::writeFileAtomic(path, text);
    std::printf("%s: %zu bytes\n", path.c_str(), text.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    try {
        // Enantiomers (R/S): two peaks of equal area, a pronounced plateau.
        SyntheticChromatogramParams rs;
        rs.tEnd = 16;
        rs.dt = 0.01;
        rs.tR1 = 6.2;
        rs.tR2 = 8.9;
        rs.sigma1 = 0.13;
        rs.sigma2 = 0.19;
        rs.height1 = 620;
        rs.height2 = 424;
        rs.plateau = 95;
        rs.baseline = 12;
        rs.drift = 0.4;
        rs.noise = 1.2;
        rs.seed = 101;
        write(dir, "enantiomers-rs.txt",
              twoColumnText(kinetra::makeSyntheticChromatogram(rs), "\t", nullptr, "\r\n"));

        // E/Z isomers: the first-eluting isomer dominates the equilibrium.
        SyntheticChromatogramParams ez;
        ez.tEnd = 20;
        ez.dt = 0.01;
        ez.tR1 = 7.4;
        ez.tR2 = 11.6;
        ez.sigma1 = 0.16;
        ez.sigma2 = 0.24;
        ez.height1 = 880;
        ez.height2 = 260;
        ez.plateau = 70;
        ez.baseline = 25;
        ez.drift = 0.8;
        ez.noise = 1.5;
        ez.seed = 202;
        write(dir, "isomers-ez.csv",
              twoColumnText(kinetra::makeSyntheticChromatogram(ez), ",", "Time [min],Signal [mV]", "\n"));

        // Headed single-column export, 5 points per second.
        SyntheticChromatogramParams headed;
        headed.tEnd = 14;
        headed.dt = 1.0 / 5.0 / 60.0;
        headed.tR1 = 5.1;
        headed.tR2 = 7.3;
        headed.sigma1 = 0.11;
        headed.sigma2 = 0.15;
        headed.height1 = 310;
        headed.height2 = 228;
        headed.plateau = 38;
        headed.baseline = 3;
        headed.drift = 0.1;
        headed.noise = 0.6;
        headed.seed = 303;
        write(dir, "headed-export.asc", headedText(kinetra::makeSyntheticChromatogram(headed), 5.0));

        // A drifting baseline and visible noise: try the baseline correction, the
        // smoothing and the spline before evaluating.
        SyntheticChromatogramParams drift;
        drift.tEnd = 18;
        drift.dt = 0.01;
        drift.tR1 = 6.8;
        drift.tR2 = 9.6;
        drift.sigma1 = 0.15;
        drift.sigma2 = 0.21;
        drift.height1 = 400;
        drift.height2 = 290;
        drift.plateau = 55;
        drift.baseline = 40;
        drift.drift = 9.0;
        drift.noise = 5.0;
        drift.seed = 404;
        write(dir, "drift-noise.dat",
              twoColumnText(kinetra::makeSyntheticChromatogram(drift), "  ", nullptr, "\r\n"));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
