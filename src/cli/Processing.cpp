/*
 * Turns the processing options into an ordered list of steps and applies them. addTo registers the
 * options and keeps their CLI::Option pointers. steps walks app.parse_order(), which lists an
 * option once for each time it was given, identifies each entry by pointer, and uses the
 * per-option counter in used to take the next stored value of that option. applyProcessing then
 * runs the steps in that order on data, with asRead as the starting point of any spline.
 */
#include "cli/Processing.h"

#include <CLI/CLI.hpp>
#include <map>

#include "chromatogram/CubicSpline.h"
#include "chromatogram/TraceTools.h"
#include "cli/CliSupport.h"
#include "common/NumberParse.h"

namespace kinetra::cli {

void parseTimeWindow(const std::string& text, const std::string& optionName, double& tmin, double& tmax) {
    // The text is split at the first colon: "2:5" gives tmin 2 and tmax 5, while "5:2" and "3:3"
    // are rejected by the check below.
    const size_t colon = text.find(':');
    if (colon == std::string::npos ||
        !tryParseNumber(std::string_view(text).substr(0, colon), tmin) ||
        !tryParseNumber(std::string_view(text).substr(colon + 1), tmax))
        throw UsageError(optionName + ": '" + text + "' is not a time window TMIN:TMAX in minutes");
    if (!(tmin < tmax))
        throw UsageError(optionName + ": '" + text + "': TMIN must be less than TMAX");
}

void ProcessingOptions::addTo(CLI::App& app) {
    removePeakOpt_ = app.add_option("--remove-peak", removePeak_,
                                     "Replace the trace between TMIN and TMAX [min] by the straight line joining its ends")
                         ->type_name("TMIN:TMAX")
                         ->allow_extra_args(false)
                         ->group("Processing (applied in the order given)");
    baselineOpt_ = app.add_option("--baseline", baseline_,
                                  "Level the baseline between TMIN and TMAX [min] at the height of its left edge")
                       ->type_name("TMIN:TMAX")
                       ->allow_extra_args(false)
                       ->group("Processing (applied in the order given)");
    // smoothCount_ counts the flag, but steps() takes each --smooth from parse_order instead, so
    // the position of every repetition is kept.
    smoothOpt_ = app.add_flag("--smooth", smoothCount_, "Smooth the trace with a moving mean of five points (may be repeated)")
                     ->group("Processing (applied in the order given)");
    splineOpt_ = app.add_option("--spline", spline_,
                                "Replace the trace as read by a smoothing cubic spline with this factor (1..99)")
                     ->type_name("FACTOR")
                     ->allow_extra_args(false)
                     ->check(CLI::Range(1, 99))
                     ->group("Processing (applied in the order given)");
}

std::vector<ProcessingStep> ProcessingOptions::steps(const CLI::App& app) const {
    std::vector<ProcessingStep> steps;
    std::map<const CLI::Option*, size_t> used;
    // For example, "--smooth --remove-peak 1:2 --smooth" yields Smooth, RemovePeak over 1 .. 2,
    // then Smooth.
    for (const CLI::Option* opt : app.parse_order()) {
        ProcessingStep step;
        if (opt == removePeakOpt_ || opt == baselineOpt_) {
            const bool removal = opt == removePeakOpt_;
            const std::vector<std::string>& values = removal ? removePeak_ : baseline_;
            const size_t i = used[opt]++;
            // An occurrence beyond the stored values is skipped rather than read out of range.
            if (i >= values.size()) continue;
            step.kind = removal ? ProcessingStep::Kind::RemovePeak : ProcessingStep::Kind::Baseline;
            step.option = std::string(removal ? "--remove-peak " : "--baseline ") + values[i];
            // A bad window throws a UsageError naming the option, before any data is touched.
            parseTimeWindow(values[i], removal ? "--remove-peak" : "--baseline", step.tmin, step.tmax);
        } else if (opt == smoothOpt_) {
            step.kind = ProcessingStep::Kind::Smooth;
            step.option = "--smooth";
        } else if (opt == splineOpt_) {
            const size_t i = used[opt]++;
            if (i >= spline_.size()) continue;
            step.kind = ProcessingStep::Kind::Spline;
            step.factor = spline_[i];
            // The option text is rebuilt from the parsed integer, for use in notes.
            step.option = "--spline " + std::to_string(step.factor);
        } else {
            continue;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

void applyProcessing(TDataArray& data, const TDataArray& asRead, const std::vector<ProcessingStep>& steps,
                     std::vector<std::string>& notes) {
    bool processed = false;
    for (const ProcessingStep& step : steps) {
        switch (step.kind) {
            case ProcessingStep::Kind::RemovePeak:
                if (!RemovePeak(data, step.tmin, step.tmax))
                    notes.push_back(step.option + ": the window reaches past the last point; nothing changed");
                break;
            case ProcessingStep::Kind::Baseline:
                if (!BaselineCorrection(data, step.tmin, step.tmax))
                    notes.push_back(step.option + ": the window reaches past the last point; nothing changed");
                break;
            case ProcessingStep::Kind::Smooth:
                // The note is added beside the call; SmoothPlot runs in both cases.
                if (data.size() <= 10) notes.push_back("--smooth: 10 points or fewer; nothing changed");
                SmoothPlot(data);
                break;
            case ProcessingStep::Kind::Spline:
                // processed is set after any earlier step, so a spline given first adds no note,
                // while "--smooth --spline 50" notes that the smoothing is discarded.
                if (processed)
                    notes.push_back(step.option + " starts from the chromatogram as read; the processing before it is discarded");
                // Resetting to asRead drops every earlier step, including an earlier spline.
                data = asRead;
                if (!SplineChromatogram(data, step.factor))
                    notes.push_back(step.option + ": 10 points or fewer; no spline computed");
                break;
        }
        processed = true;
    }
}

}  // namespace kinetra::cli
