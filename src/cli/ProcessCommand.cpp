/*
 * Runs the `process` and `spline` subcommands. Each reads one chromatogram from a file or standard
 * input, transforms it, and writes chromatogramText to -o OUT or standard output, with --force
 * allowing OUT to be replaced. process applies the shared ProcessingOptions steps, while spline
 * calls SplineChromatogram directly with --factor. Any exception while reading, transforming or
 * writing is reported against the input name and gives kExitFailed.
 */
#include <CLI/CLI.hpp>

#include "chromatogram/ChromatogramImport.h"
#include "chromatogram/CubicSpline.h"
#include "chromatogram/EvaluationReport.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"

namespace kinetra::cli {

namespace {

// Reads a chromatogram; an empty result is an error, since there is nothing to process.
TDataArray readChromatogramInput(const std::string& name) {
    TDataArray data = ReadChromatogram(readInputBytes(name), name);
    if (data.empty()) throw std::runtime_error("no line holds a time and a signal value");
    return data;
}

void addOutputOptions(CLI::App& sub, std::string& output, bool& force) {
    sub.add_option("-o,--output", output, "Write to this file instead of standard output")->type_name("OUT");
    sub.add_flag("--force", force, "Replace OUT when it exists");
}

}  // namespace

void ProcessCommand::addTo(CLI::App& app) {
    sub_ = app.add_subcommand("process", "Process a chromatogram and write it as saved chromatogram text");
    sub_->add_option("FILE", file_, "Chromatogram file; - reads standard input")->required();
    addOutputOptions(*sub_, output_, force_);
    processing_.addTo(*sub_);
}

int ProcessCommand::run() {
    // Called outside the try, so a bad option value reaches runKinetraCli as a UsageError and
    // gives the usage exit code, not kExitFailed.
    const std::vector<ProcessingStep> steps = processing_.steps(*sub_);
    try {
        TDataArray data = readChromatogramInput(file_);
        // The unmodified copy is what any --spline step restarts from.
        const TDataArray asRead = data;
        std::vector<std::string> notes;
        applyProcessing(data, asRead, steps, notes);
        for (const std::string& n : notes) printNote(file_, n);
        writeOutput(output_, chromatogramText(data), force_);
    } catch (const std::exception& e) {
        printError(file_, e.what());
        return kExitFailed;
    }
    return kExitOk;
}

void SplineCommand::addTo(CLI::App& app) {
    sub_ = app.add_subcommand("spline", "Replace a chromatogram by a smoothing cubic spline and write it as saved text");
    sub_->add_option("FILE", file_, "Chromatogram file; - reads standard input")->required();
    sub_->add_option("--factor", factor_, "Spline factor (1 .. 99): near 99 the spline nearly interpolates")
        ->required()
        ->check(CLI::Range(1, 99));
    addOutputOptions(*sub_, output_, force_);
}

int SplineCommand::run() {
    try {
        TDataArray data = readChromatogramInput(file_);
        // A false return means 10 points or fewer; the trace is still written.
        if (!SplineChromatogram(data, factor_)) printNote(file_, "10 points or fewer; no spline computed");
        writeOutput(output_, chromatogramText(data), force_);
    } catch (const std::exception& e) {
        printError(file_, e.what());
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace kinetra::cli
