#pragma once
// The chromatogram processing options shared by `evaluate` and `process`: peak removal,
// baseline correction, smoothing and the cubic spline, applied in the order given on
// the command line.
#include <string>
#include <vector>

#include "chromatogram/DataArray.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace kinetra::cli {

struct ProcessingStep {
    enum class Kind { RemovePeak, Baseline, Smooth, Spline };
    Kind kind = Kind::Smooth;
    double tmin = 0, tmax = 0;  // RemovePeak, Baseline: the time window [min]
    int factor = 0;             // Spline: spline factor 1..99
    std::string option;         // the option as given, for messages
};

// Parses "TMIN:TMAX" (numbers with "." as decimal point, TMIN < TMAX); UsageError otherwise.
void parseTimeWindow(const std::string& text, const std::string& optionName, double& tmin, double& tmax);

class ProcessingOptions {
public:
    // Adds --remove-peak, --baseline, --smooth and --spline to the command.
    void addTo(CLI::App& app);
    // The steps in the order of the command line (after parsing). UsageError on a bad value.
    std::vector<ProcessingStep> steps(const CLI::App& app) const;

private:
    std::vector<std::string> removePeak_, baseline_;
    std::vector<int> spline_;
    int smoothCount_ = 0;
    CLI::Option* removePeakOpt_ = nullptr;
    CLI::Option* baselineOpt_ = nullptr;
    CLI::Option* smoothOpt_ = nullptr;
    CLI::Option* splineOpt_ = nullptr;
};

// Applies the steps to `data`. The spline always starts from the chromatogram as read
// (`asRead`), as the spline tool of the program re-imports the file first; processing
// given before it is thereby discarded, which is noted. Steps that change nothing
// (a window past the last point, a spline of 10 points or fewer) are noted as well.
// Arithmetic faults propagate (a window of a single point).
void applyProcessing(TDataArray& data, const TDataArray& asRead, const std::vector<ProcessingStep>& steps,
                     std::vector<std::string>& notes);

}  // namespace kinetra::cli
