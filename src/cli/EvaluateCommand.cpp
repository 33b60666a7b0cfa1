/*
 * Runs the `evaluate` subcommand. addTo registers the options. run turns them into one
 * EvaluationParams, expands the inputs to chromatogram names, and reads, processes and integrates
 * each file on worker threads into its own FileOutcome slot. It then prints the notes and errors,
 * and builds a single output text as report, TSV or JSON. Standard input is read once, before any
 * thread starts, and each worker writes only the slot at its own index, so the outcomes keep the
 * input order. Failed files are left out of the report and TSV output but appear in JSON with an
 * error key, and any failure makes the exit code kExitFailed.
 */
#include <CLI/CLI.hpp>
#include <cmath>
#include <iostream>

#include "chromatogram/ChromatogramImport.h"
#include "chromatogram/EvaluationReport.h"
#include "chromatogram/Integrate.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "common/ArithmeticError.h"
#include "common/NumberFormat.h"

namespace kinetra::cli {

namespace {

// Any text other than "ez" or "ab", which includes "rs", falls through to Enantiomerization; addTo
// limits --kind to those three values.
EvaluationKind parseKind(const std::string& kind) {
    if (kind == "ez") return EvaluationKind::Isomerization;
    if (kind == "ab") return EvaluationKind::Reaction;
    return EvaluationKind::Enantiomerization;
}

// A value given in natural units as the integer position of its spin box: value / step,
// which must be a whole number within [lo, hi].
int toSteps(double value, double step, int lo, int hi, const std::string& option, const std::string& stepText,
            const std::string& rangeText) {
    // The 1e-6 tolerance absorbs the binary error of the division: --dead-time 1.5 with step 0.1
    // gives q just above 15, which rounds to 15 and passes, while 1.55 gives q of about 15.5 and
    // is rejected. A NaN or infinite value fails the isfinite test.
    const double q = value / step;
    const double n = std::round(q);
    if (!std::isfinite(q) || std::fabs(n - q) > 1e-6)
        throw UsageError(option + ": " + formatRoundTrip(value) + " is not a multiple of " + stepText);
    // The bounds are counted in steps, not in natural units: for the dead time, 1 .. 20000 steps
    // of 0.1 is 0.1 .. 2000 min.
    if (n < lo || n > hi) throw UsageError(option + ": " + formatRoundTrip(value) + " is outside " + rangeText);
    return static_cast<int>(n);
}

// The outcome of one chromatogram file.
struct FileOutcome {
    std::string name;
    // When set, error holds the exception text, and result, backward and activation keep whatever
    // they held when the failure was thrown.
    bool failed = false;
    std::string error;
    // Notes are collected during processing and are kept and printed even when the file fails
    // later.
    std::vector<std::string> notes;
    EvaluationResult result;
    // The backward rate constant, output as k-1, computed from the record after a successful
    // integration.
    double backward = 0;
    // Computed from the record and the optional temperature; it is only written out when a
    // temperature was given.
    ActivationValues activation;
};

// The names pair with measuredValues by position; writeOutcomeJson indexes both with the same i,
// so the two lists must keep the same 11 entries in the same order.
const char* const kMeasuredNames[] = {"tR1", "tR2", "wh1", "wh2", "h1", "hp", "h2", "a1", "a2", "amountA", "amountB"};

std::vector<double> measuredValues(const PeakMeasurement& m) {
    return {m.tR1, m.tR2, m.wh1, m.wh2, m.h1, m.hp, m.h2, m.a1, m.a2, m.amountA, m.amountB};
}

// The header is built from a default KinDataRec, so its columns match tsvLine only while
// recordFields yields the same fields in the same order for every record. Both functions skip kdc
// and good and append them at the end, with k-1 placed between them.
std::string tsvHeader(bool withTemperature) {
    std::string line = "file\tkind";
    for (const char* name : kMeasuredNames) line += std::string("\tmeasured_") + name;
    for (const RecordField& f : recordFields(KinDataRec{})) {
        if (std::string_view(f.name) == "kdc" || std::string_view(f.name) == "good") continue;
        line += '\t';
        line += f.name;
    }
    line += "\tkdc\tk-1\tgood";
    if (withTemperature) line += kActivationTsvColumns;
    line += '\n';
    return line;
}

std::string tsvLine(const FileOutcome& o, EvaluationKind kind, bool withTemperature) {
    const KinDataRec& rec = o.result.record;
    std::string line = tsvText(o.name);
    line += '\t';
    line += kindLabel(kind);
    // Each measured value becomes a column, in the order of kMeasuredNames used for the header.
    for (double v : measuredValues(o.result.measurement)) line += '\t' + tsvNumber(v);
    for (const RecordField& f : recordFields(rec)) {
        const std::string_view name(f.name);
        if (name == "kdc" || name == "good") continue;
        line += '\t';
        if (f.type == RecordField::Type::Text) line += tsvText(f.text);
        else line += tsvNumber(f.number);
    }
    // good is written as 1 or 0 rather than as text.
    line += '\t' + tsvNumber(rec.kdc) + '\t' + tsvNumber(o.backward) + '\t' + (rec.good ? "1" : "0");
    if (withTemperature) line += tsvActivation(o.activation);
    line += '\n';
    return line;
}

// Writes every field, kdc and good included, each as its own JSON type; writeOutcomeJson also
// repeats kdc and good at the outcome level.
void writeRecordJson(JsonWriter& json, const KinDataRec& rec) {
    json.beginObject();
    for (const RecordField& f : recordFields(rec)) {
        json.key(f.name);
        switch (f.type) {
            case RecordField::Type::Text: json.value(f.text); break;
            case RecordField::Type::Number: json.value(f.number); break;
            case RecordField::Type::Flag: json.value(f.flag); break;
        }
    }
    json.endObject();
}

void writeOutcomeJson(JsonWriter& json, const FileOutcome& o, EvaluationKind kind, bool withTemperature) {
    json.beginObject();
    json.key("file").value(o.name);
    json.key("kind").value(std::string(kindLabel(kind)));
    // A failed outcome carries only file, kind, error and, when present, notes: no measurement,
    // record or report.
    if (o.failed) {
        json.key("error").value(o.error);
    } else {
        const KinDataRec& rec = o.result.record;
        json.key("measurement");
        json.beginObject();
        const std::vector<double> values = measuredValues(o.result.measurement);
        // Keys come from kMeasuredNames and are paired with values by index.
        for (size_t i = 0; i < values.size(); ++i) json.key(kMeasuredNames[i]).value(values[i]);
        json.endObject();
        json.key("record");
        writeRecordJson(json, rec);
        json.key("kdc").value(rec.kdc);
        json.key("k-1").value(o.backward);
        json.key("good").value(rec.good);
        if (withTemperature) writeActivationJson(json, o.activation);
        json.key("report");
        json.beginArray();
        for (const std::string& line : o.result.report) json.value(line);
        json.endArray();
    }
    // The notes key is written for failed and successful files alike, but only when there is at
    // least one note.
    if (!o.notes.empty()) {
        json.key("notes");
        json.beginArray();
        for (const std::string& n : o.notes) json.value(n);
        json.endArray();
    }
    json.endObject();
}

}  // namespace

void EvaluateCommand::addTo(CLI::App& app) {
    sub_ = app.add_subcommand("evaluate", "Evaluate chromatogram files and print the report, a table or JSON");
    sub_->add_option("FILE", files_, "Chromatogram files or folders (their chromatogram files); - reads standard input")
        ->required();
    sub_->add_option("--kind", kind_, "Kind of interconversion: rs (R/S), ez (E/Z) or ab (A->B)")
        ->check(CLI::IsMember({"rs", "ez", "ab"}))
        ->capture_default_str();
    // This option is not range-checked here; run converts it with toSteps, which reports both the
    // step and the range errors.
    sub_->add_option("--dead-time", deadTime_, "Dead time [min], in steps of 0.1 (0.1 .. 2000)")->capture_default_str();
    sub_->add_option("--noise", noise_, "Noise level in 1/5000 of the signal range (0 .. 10000)")
        ->check(CLI::Range(0, 10000))
        ->capture_default_str();
    sub_->add_option("--slope1", slope1_, "Shoulder criterion of peak 1, 0 = off (-10000 .. 10000)")
        ->check(CLI::Range(-10000, 10000));
    sub_->add_option("--slope2", slope2_, "Shoulder criterion of peak 2, 0 = off (-10000 .. 10000)")
        ->check(CLI::Range(-10000, 10000));
    // The width and plateau options are checked only in run, by toSteps.
    sub_->add_option("--width1", width1_, "Width correction of peak 1 [%], in steps of 5 (-5000 .. 5000)");
    sub_->add_option("--width2", width2_, "Width correction of peak 2 [%], in steps of 5 (-5000 .. 5000)");
    sub_->add_option("--plateau-shift", plateauShift_, "Shift of the plateau point [min], in steps of 0.01 (-100 .. 100)");
    // Giving this option is what sets ratioOverride in run; when it is absent, the measured areas
    // are used.
    sub_->add_option("--peak-ratio", peakRatio_,
                     "Share of A [% of A + B], in steps of 0.1 (0.1 .. 100), instead of the measured areas (E/Z, A->B)");
    sub_->add_option("--equilibrium-ratio", equilibriumRatio_,
                     "Ratio A/B at equilibrium, in steps of 0.001 (0.001 .. 10), instead of the measured ratio");
    sub_->add_option("--micro-reversibility", microReversibility_, "Principle of micro-reversibility (E/Z, A->B)")
        ->check(CLI::IsMember({"on", "off"}))
        ->capture_default_str();
    sub_->add_option("--fa", fa_, "Response factor f(A) (A->B; default 1)");
    sub_->add_option("--fb", fb_, "Response factor f(B) (A->B; default 1)");
    sub_->add_option("--window", window_, "Evaluation window TMIN:TMAX [min] (default: the whole trace)")
        ->type_name("TMIN:TMAX");
    sub_->add_option("--format", format_, "Output: report (the report text), tsv or json")
        ->check(CLI::IsMember({"report", "tsv", "json"}))
        ->capture_default_str();
    // The help texts describe the temperature and the job count that run reads from common_.
    common_.addTo(*sub_, "Temperature [K]: adds the Gibbs activation energy and the half-life to tsv and json",
                  "Files evaluated in parallel (default: all cores)");
    processing_.addTo(*sub_);
}

int EvaluateCommand::run() {
    const EvaluationKind kind = parseKind(kind_);
    EvaluationParams params;
    params.kind = kind;
    // 1 .. 20000 steps of 0.1 min is the 0.1 .. 2000 min stated in the help text.
    params.deadTime = toSteps(deadTime_, 0.1, 1, 20000, "--dead-time", "0.1 min", "0.1 .. 2000 min");
    params.noise = noise_;
    params.slope1 = slope1_;
    params.slope2 = slope2_;
    // Steps of 5 %: -1000 .. 1000 steps is -5000 .. 5000 %.
    params.widthCorr1 = toSteps(width1_, 5, -1000, 1000, "--width1", "5 %", "-5000 .. 5000 %");
    params.widthCorr2 = toSteps(width2_, 5, -1000, 1000, "--width2", "5 %", "-5000 .. 5000 %");
    params.plateauShift = toSteps(plateauShift_, 0.01, -10000, 10000, "--plateau-shift", "0.01 min", "-100 .. 100 min");
    if (peakRatio_) {
        params.ratioOverride = true;
        params.peakRatio = toSteps(*peakRatio_, 0.1, 1, 1000, "--peak-ratio", "0.1 %", "0.1 .. 100 %");
    }
    if (equilibriumRatio_) {
        params.equilibriumOverride = true;
        params.equilibriumRatio = toSteps(*equilibriumRatio_, 0.001, 1, 10000, "--equilibrium-ratio", "0.001", "0.001 .. 10");
    }
    params.pmr = microReversibility_ == "on";
    // Each option pairs with its field in params. Only the options that were given are parsed, and
    // a text that cannot be parsed becomes a UsageError naming the option. When an option is
    // absent, the field keeps the EvaluationParams value.
    for (auto [opt, text, target] : {std::tuple{"--fa", &fa_, &params.fa}, std::tuple{"--fb", &fb_, &params.fb}}) {
        if (!*text) continue;
        if (!parseResponseFactor(**text, *target))
            throw UsageError(std::string(opt) + ": " + invalidNumberMessage(**text));
    }
    // tmin and tmax are used only when --window was given; otherwise each file is integrated over
    // its own first to last time.
    double tmin = 0, tmax = 0;
    if (!window_.empty()) parseTimeWindow(window_, "--window", tmin, tmax);
    // The steps are parsed once, on this thread, so a bad --remove-peak or --baseline value throws
    // a UsageError before any file is read.
    const std::vector<ProcessingStep> steps = processing_.steps(*sub_);

    // These options are reported as ignored, not rejected; evaluation goes on.
    if (kind == EvaluationKind::Enantiomerization && (peakRatio_ || microReversibility_ == "on"))
        printNote("", "--peak-ratio and --micro-reversibility apply to E/Z and A->B only; ignored for R/S");
    if (kind != EvaluationKind::Reaction && (fa_ || fb_))
        printNote("", "--fa and --fb apply to A->B only; ignored");

    const std::vector<std::string> names = expandChromatogramInputs(files_);
    if (names.empty()) {
        printError("", "no chromatogram files to evaluate");
        return kExitFailed;
    }
    // Standard input is read once, before the files are shared out to the threads.
    std::string stdinBytes;
    // Counts the "-" entries, because standard input can be read only once and its bytes are
    // shared by all threads.
    int stdinUses = 0;
    for (const std::string& n : names) stdinUses += n == kStdinName;
    if (stdinUses > 1) throw UsageError("standard input (-) can be given only once");
    if (stdinUses == 1) stdinBytes = readInputBytes(kStdinName);

    // Sized up front, so each thread writes its own index without locking and the input order is
    // kept.
    std::vector<FileOutcome> outcomes(names.size());
    parallelFor(static_cast<int>(names.size()), resolveJobs(common_.jobs), [&](int i) {
        FileOutcome& o = outcomes[static_cast<size_t>(i)];
        o.name = names[static_cast<size_t>(i)];
        try {
            // For standard input, fileBytes stays empty and the view points at stdinBytes, which
            // every thread only reads.
            const std::string fileBytes = o.name == kStdinName ? std::string() : readInputBytes(o.name);
            const std::string_view bytes = o.name == kStdinName ? std::string_view(stdinBytes) : fileBytes;
            TDataArray data = ReadChromatogram(bytes, o.name);
            if (data.empty()) throw std::runtime_error("no line holds a time and a signal value");
            if (!steps.empty()) {
                // A copy of the trace as read is kept, because a spline step restarts from it.
                const TDataArray asRead = data;
                applyProcessing(data, asRead, steps, o.notes);
            }
            const double lo = window_.empty() ? data.front().x : tmin;
            const double hi = window_.empty() ? data.back().x : tmax;
            Integrate(data, lo, hi, params, o.result);
            o.result.residual = {};  // the residual curve is drawn by the program only
            o.result.markers.clear();
            // Without both peaks the file counts as failed, with this text as its error.
            if (!o.result.measurement.found) throw std::runtime_error("the two peaks were not found in the evaluation window");
            o.backward = backwardConstant(o.result.record);
            o.activation = activationValues(o.result.record, common_.temperature);
        } catch (const std::exception& e) {
            o.failed = true;
            o.error = e.what();
        }
    });

    int failures = 0;
    // Notes and errors are printed after all threads have finished, in input order, so messages
    // from different files do not interleave.
    for (const FileOutcome& o : outcomes) {
        for (const std::string& n : o.notes) printNote(o.name, n);
        if (o.failed) {
            ++failures;
            printError(o.name, o.error);
        }
    }

    const bool withTemperature = common_.temperature.has_value();
    std::string out;
    if (format_ == "report") {
        // File names are printed as headings only when more than one input was named. first is
        // cleared only after a printed outcome, so if file 1 of 2 fails, file 2 starts without a
        // leading blank line.
        const bool several = names.size() > 1;
        bool first = true;
        for (const FileOutcome& o : outcomes) {
            if (o.failed) continue;
            if (several) {
                if (!first) out += '\n';
                out += o.name;
                out += '\n';
            }
            first = false;
            for (const std::string& line : o.result.report) {
                out += line;
                out += '\n';
            }
        }
    } else if (format_ == "tsv") {
        // The header is written even when every file failed.
        out = tsvHeader(withTemperature);
        for (const FileOutcome& o : outcomes)
            if (!o.failed) out += tsvLine(o, kind, withTemperature);
    } else {
        JsonWriter json;
        json.beginArray();
        // Unlike report and TSV, JSON lists failed outcomes too, each with its error.
        for (const FileOutcome& o : outcomes) writeOutcomeJson(json, o, kind, withTemperature);
        json.endArray();
        out = json.take();
    }
    writeOutput("", out, false);
    // Output is written even when some files failed; failures only change the exit code.
    return failures > 0 ? kExitFailed : kExitOk;
}

}  // namespace kinetra::cli
