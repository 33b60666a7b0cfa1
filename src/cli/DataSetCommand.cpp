/*
 * Implements the dataset subcommand, which opens a data-set table, appends further tables and
 * evaluates the rows against the simulation, all in one shared state. The steps run in that order
 * and stop early in two cases. A data error blocks later adds and the evaluation. A fault sets
 * rowsShown, which stops further adds and the evaluation and limits the output to the rows before
 * the fault. Messages from every step are gathered and written in front of the tsv rows or as a
 * JSON array, with an optional regression report over the evaluated rows.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "common/TextDecoding.h"
#include "datasets/DataSetCommands.h"
#include "datasets/DataSetTable.h"
#include "kinetics/SharedState.h"
#include "plots/Correlation.h"

namespace kinetra::cli {

namespace {

// 1-based line numbers of the table rows with a faulty field in columns 1 to 25, found
// by reading each row line on its own between a header and a two-line trailer.
std::vector<int> faultyTableLines(std::string_view bytes) {
    // Line numbers count the lines of the decoded text.
    const std::string text = decodeText(bytes);
    const std::vector<std::string_view> lines = splitLines(text);
    std::vector<int> faulty;
    for (size_t i = 1; i + 2 < lines.size(); ++i) {
        // Wraps the one row in a header line and two trailer lines, so the parser reads it as a
        // table with a single row.
        const std::string single = "header\n" + std::string(lines[i]) + "\ntrailer\ntrailer\n";
        if (parseDataSetTable(single, /*readKdc=*/false).rowError) faulty.push_back(static_cast<int>(i) + 1);
    }
    return faulty;
}

void reportDataError(const std::string& name, std::string_view bytes) {
    const std::vector<int> lines = faultyTableLines(bytes);
    // When no single row fails on its own, the message blames the table's layout instead.
    if (lines.empty())
        printError(name, "Data error: the table holds no row between its header and its two closing lines");
    else
        printError(name, "Data error: a faulty or missing field in line " + lineList(lines));
}

void writeFamily(JsonWriter& json, const char* name, const FamilyRegression& f) {
    json.key(name);
    json.beginObject();
    json.key("n").value(f.n);
    // n is always written; slope, intercept, r and sy are written only when the family's fit was
    // computed.
    if (f.computed()) {
        json.key("slope").value(f.a);
        json.key("intercept").value(f.b);
        json.key("r").value(f.r);
        json.key("sy").value(f.sy);
    }
    json.endObject();
}

}  // namespace

void DataSetCommand::addTo(CLI::App& app) {
    sub_ = app.add_subcommand("dataset", "Open a data-set table, add further ones and evaluate the rows against the simulation");
    sub_->add_option("TABLE", table_, "Data-set table (*.tab); - reads standard input")->required();
    sub_->add_option("--add", add_, "Append the rows of a further table of the same kind (may be repeated)")
        ->allow_extra_args(false)
        ->type_name("TABLE");
    sub_->add_option("--deviation", deviation_, "Accepted deviation from the simulation [%] (0 .. 500)")
        ->check(CLI::Range(0, 500))
        ->capture_default_str();
    sub_->add_option("--micro-reversibility", microReversibility_, "Principle of micro-reversibility (Isomerization sets)")
        ->check(CLI::IsMember({"on", "off"}))
        ->capture_default_str();
    sub_->add_flag("--no-evaluate", noEvaluate_, "Keep what opening the table computed; do not evaluate the rows");
    sub_->add_flag("--regression", regression_, "Add the linear regression report of the correlation plot");
    sub_->add_option("--threshold", threshold_, "Largest |h1 - h2| [%] of the rows in the regression (1 .. 100)")
        ->check(CLI::Range(1, 100))
        ->capture_default_str();
    sub_->add_option("--format", format_, "Output of the rows: tsv or json")
        ->check(CLI::IsMember({"tsv", "json"}))
        ->capture_default_str();
    common_.addTo(*sub_, "Temperature [K]: adds the Gibbs activation energy and the half-life of each row",
                  "Rows evaluated in parallel (default: all cores)");
}

int DataSetCommand::run() {
    // Counts the arguments that name standard input; each comparison adds 0 or 1.
    int stdinUses = table_ == kStdinName;
    for (const std::string& a : add_) stdinUses += a == kStdinName;
    // Thrown before anything is read.
    if (stdinUses > 1) throw UsageError("standard input (-) can be given only once");

    SharedState state;
    std::vector<std::string> messages;
    bool failed = false;
    bool dataError = false;
    int rowsShown = -1;  // all rows

    // Open
    {
        std::string bytes;
        try {
            bytes = readInputBytes(table_);
        } catch (const std::exception& e) {
            printError(table_, e.what());
            return kExitFailed;
        }
        // The deviation is given when opening; the messages of every step are collected in order
        // for the output.
        const DataSetCommandResult r = openDataSetBytes(state, bytes, table_, deviation_);
        messages.insert(messages.end(), r.messages.begin(), r.messages.end());
        if (r.outcome == DataSetOutcome::DataError) {
            dataError = true;
            // A data error re-reads the bytes to name the faulty lines.
            reportDataError(table_, bytes);
        } else if (r.outcome == DataSetOutcome::Fault) {
            failed = true;
            // The fault row becomes the row count shown: errorRow 4 shows rows 0 to 3.
            rowsShown = r.errorRow;
            printError(table_, r.errorText);
        }
    }
    // Add
    for (const std::string& name : add_) {
        // Tables are only appended to rows that were read without error, and the rows
        // after a fault were not compared.
        if (dataError || rowsShown >= 0) {
            printError(name, "not added: the data set before it could not be read or compared");
            // Each skipped table marks the run as failed, but the loop goes on so every skipped
            // name is reported.
            failed = true;
            continue;
        }
        std::string bytes;
        try {
            bytes = readInputBytes(name);
        } catch (const std::exception& e) {
            printError(name, e.what());
            failed = true;
            continue;
        }
        // Adds to the same state that the open step filled.
        const DataSetCommandResult r = addDataSetBytes(state, bytes, name);
        messages.insert(messages.end(), r.messages.begin(), r.messages.end());
        if (r.outcome == DataSetOutcome::KindMismatch) {
            failed = true;
            // The added table is peeked at only to name its kind in the message; state.typus holds
            // the data set's kind.
            const DataSetTable peek = peekDataSetTable(decodeText(bytes));
            printError(name, "its kind \"" + peek.firstKind + "\" differs from the data set's kind \"" + state.typus +
                                 "\"; not added");
        } else if (r.outcome == DataSetOutcome::DataError) {
            dataError = true;
            reportDataError(name, bytes);
        }
    }
    // Evaluate
    if (dataError) {
        failed = true;
        printError("", "the data set was not evaluated because of the data error");
    } else if (!noEvaluate_ && rowsShown < 0) {
        const DataSetCommandResult r =
            evaluateDataSet(state, deviation_, microReversibility_ == "on", resolveJobs(common_.jobs));
        messages.insert(messages.end(), r.messages.begin(), r.messages.end());
        if (r.outcome == DataSetOutcome::Fault) {
            failed = true;
            // A fault here also cuts the output at its row.
            rowsShown = r.errorRow;
            printError("", r.errorText + "; the rows from it on were not evaluated");
        }
    }

    // The number of rows written: all of them, or only those before the fault.
    const size_t count = rowsShown >= 0 ? static_cast<size_t>(rowsShown) : state.DData.size();
    const std::optional<double> temperature = common_.temperature;
    CorrelationStatistics stats;
    std::string regressionText;
    if (regression_) {
        // The regression needs evaluated rows; without them only a note is printed, and the run
        // does not fail.
        if (!state.DataEvaluated) {
            printNote("", "the rows hold no evaluation; no regression computed");
        } else {
            // The statistics feed the JSON and the report text feeds the tsv; both take every row,
            // not just the rows shown.
            stats = Statistic(state.DData, state.DataEvaluated, threshold_);
            regressionText = regressionReportText(state.DData, threshold_);
        }
    }

    std::string out;
    if (format_ == "tsv") {
        // In tsv, each collected message is a line above the header.
        for (const std::string& m : messages) out += m + '\n';
        out += "index\tfilename\ttyp\tkdc\tksim\tksim_1\tkm_1\tgood";
        if (temperature) out += kActivationTsvColumns;
        out += '\n';
        for (size_t i = 0; i < count; ++i) {
            const KinDataRec& rec = state.DData[i];
            // The tsv index is 0-based, unlike the 1-based lines in the error messages.
            out += std::to_string(i) + '\t' + tsvText(rec.filename) + '\t' + tsvText(rec.typ) + '\t' +
                   tsvNumber(rec.kdc) + '\t' + tsvNumber(rec.ksim) + '\t' + tsvNumber(rec.ksim_1) + '\t' +
                   tsvNumber(rec.km_1) + '\t' + (rec.good ? "1" : "0");
            if (temperature) out += tsvActivation(activationValues(rec, temperature));
            out += '\n';
        }
        // A blank line separates the regression report from the rows.
        if (!regressionText.empty()) out += '\n' + regressionText;
    } else {
        JsonWriter json;
        json.beginObject();
        json.key("kind").value(state.typus);
        // The state's evaluation flag, the same one that decides whether a regression is computed.
        json.key("evaluated").value(state.DataEvaluated);
        json.key("messages");
        json.beginArray();
        for (const std::string& m : messages) json.value(m);
        json.endArray();
        json.key("rows");
        json.beginArray();
        for (size_t i = 0; i < count; ++i) {
            const KinDataRec& rec = state.DData[i];
            json.beginObject();
            json.key("index").value(static_cast<int>(i));
            json.key("filename").value(rec.filename);
            json.key("typ").value(rec.typ);
            json.key("kdc").value(rec.kdc);
            json.key("ksim").value(rec.ksim);
            json.key("ksim_1").value(rec.ksim_1);
            json.key("km_1").value(rec.km_1);
            json.key("good").value(rec.good);
            if (temperature) writeActivationJson(json, activationValues(rec, temperature));
            json.endObject();
        }
        json.endArray();
        // The regression member appears only when it was computed, so it is missing when the rows
        // held no evaluation.
        if (regression_ && stats.computed) {
            json.key("regression");
            json.beginObject();
            json.key("threshold").value(threshold_);
            writeFamily(json, "functionA", stats.familyA);
            writeFamily(json, "functionB", stats.familyB);
            json.key("report");
            json.beginArray();
            for (const std::string& line : stats.reportLines) json.value(line);
            json.endArray();
            json.endObject();
        }
        json.endObject();
        out = json.take();
    }
    // Both formats go to standard output; any failure above, including a table that was not added,
    // gives exit status 1 after the output is written.
    writeOutput("", out, false);
    return failed ? kExitFailed : kExitOk;
}

}  // namespace kinetra::cli
