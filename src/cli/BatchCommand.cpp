/*
 * Implements the batch subcommand. It reads a job document, plain text or RTF, into paragraph
 * lines and parses them into evaluation rows. Each row is run through the batch evaluation as its
 * own parallel work item. A parse error is reported with the faulty line numbers, found by
 * re-reading the lines one at a time. Row faults are gathered per index during the parallel run
 * and printed afterwards in row order. The rows are then written as the result table,
 * tab-separated values or JSON, and faults still set the exit status.
 */
#include <CLI/CLI.hpp>

#include "batch/BatchJob.h"
#include "batch/RichText.h"
#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/Json.h"
#include "kinetics/SharedState.h"

namespace kinetra::cli {

namespace {

// Any kind other than "ez" or "ab" maps to enantiomerization; the option check allows only "rs"
// besides these, so "rs" lands here.
BatchKind parseBatchKind(const std::string& kind) {
    if (kind == "ez") return BatchKind::Isomerization;
    if (kind == "ab") return BatchKind::Reaction;
    return BatchKind::Enantiomerization;
}

// The 1-based line numbers of the job lines that do not read (a faulty or missing field,
// t0 <= 0), found by reading each row line on its own behind two empty header lines.
std::vector<int> faultyJobLines(const std::vector<std::string_view>& lines, bool readResponseFactors) {
    std::vector<int> faulty;
    for (size_t i = kBatchHeaderLines; i < lines.size(); ++i) {
        const std::vector<std::string_view> single = {std::string_view(), std::string_view(), lines[i]};
        if (readBatchJob(single, readResponseFactors).error) faulty.push_back(static_cast<int>(i) + 1);
    }
    return faulty;
}

}  // namespace

void BatchCommand::addTo(CLI::App& app) {
    sub_ = app.add_subcommand("batch", "Run a batch job (plain text or RTF) and print the result table");
    sub_->add_option("JOB", job_, "Batch job file; - reads standard input")->required();
    sub_->add_option("--kind", kind_, "Kind of interconversion: rs (R/S), ez (E/Z) or ab (A->B)")
        ->check(CLI::IsMember({"rs", "ez", "ab"}))
        ->capture_default_str();
    sub_->add_option("--micro-reversibility", microReversibility_, "Principle of micro-reversibility (E/Z, A->B)")
        ->check(CLI::IsMember({"on", "off"}))
        ->capture_default_str();
    sub_->add_option("--format", format_, "Output: table (the result table), tsv or json")
        ->check(CLI::IsMember({"table", "tsv", "json"}))
        ->capture_default_str();
    common_.addTo(*sub_, "Temperature [K]: adds the Gibbs activation energy and the half-life to tsv and json",
                  "Rows evaluated in parallel (default: all cores)");
}

int BatchCommand::run() {
    const BatchKind kind = parseBatchKind(kind_);
    // Response factors are read only for the A->B reaction kind.
    const bool readFactors = kind == BatchKind::Reaction;
    std::vector<RtfParagraph> paragraphs;
    try {
        // A failure to read or decode the job, including from standard input, ends the command
        // with exit status 1 before any parsing.
        paragraphs = readDocumentParagraphs(readInputBytes(job_));
    } catch (const std::exception& e) {
        printError(job_, e.what());
        return kExitFailed;
    }
    std::vector<std::string_view> lines;
    lines.reserve(paragraphs.size());
    for (const RtfParagraph& p : paragraphs) lines.push_back(p.text);

    BatchReadResult job = readBatchJob(lines, readFactors);
    if (job.error) {
        // With no rows, the message blames the job's shape; otherwise the faulty lines are located
        // one at a time.
        if (job.rows.empty()) {
            printError(job_, "Data error: the job holds no row after its two header lines");
        } else {
            printError(job_, "Data error: a faulty or missing field, or a dead time of 0 or less, in line " +
                                 lineList(faultyJobLines(lines, readFactors)));
        }
        return kExitFailed;
    }

    // Each row goes through the batch run on its own, so that a row whose routine fails
    // is reported and the others are still evaluated. Rows do not depend on each other:
    // the results are those of one run over all rows.
    const bool pmr = microReversibility_ == "on";
    // A reference, so each worker writes its finished record back into job.rows, which the output
    // then reads.
    std::vector<KinDataRec>& rows = job.rows;
    std::vector<std::string> faults(rows.size());
    // Each call touches only rows[i] and faults[i], which is the per-item rule parallelFor
    // requires; faults is sized up front so no worker resizes it.
    parallelFor(static_cast<int>(rows.size()), resolveJobs(common_.jobs), [&](int i) {
        // A fresh state per row keeps the workers from sharing evaluation data; it holds just this
        // one row.
        SharedState state;
        state.setRows({rows[static_cast<size_t>(i)]});
        try {
            RunBatchJob(state, kind, pmr);
        } catch (const ArithmeticError& e) {
            faults[static_cast<size_t>(i)] = e.what();
            // The state was given one row, so front() is that row; marking it not good leaves it
            // without an accepted rate constant.
            state.DData.front().good = false;  // no rate constant for this row
        }
        // Moves the evaluated record back whether or not the routine threw.
        rows[static_cast<size_t>(i)] = std::move(state.DData.front());
    });

    // Faults are printed only after all rows have run, in row order, each with its 1-based row
    // number and the row's file name.
    int failures = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (faults[i].empty()) continue;
        ++failures;
        printError(job_, "row " + std::to_string(i + 1) + " (" + rows[i].filename + "): " + faults[i]);
    }

    const std::optional<double> temperature = common_.temperature;
    std::string out;
    if (format_ == "table") {
        // The job's first line is handed to the result table as its heading line.
        const std::string firstLine = lines.empty() ? std::string() : std::string(lines.front());
        for (const std::string& line : batchResultTable(firstLine, rows)) {
            out += line;
            out += '\n';
        }
    } else if (format_ == "tsv") {
        // Column names come from a default record, so the header follows the same field order that
        // recordFields gives every row.
        for (const RecordField& f : recordFields(KinDataRec{})) {
            out += f.name;
            out += '\t';
        }
        // k-1 is not a record field; backwardConstant derives it per row, and it is appended after
        // the fields.
        out += "k-1";
        if (temperature) out += kActivationTsvColumns;
        out += '\n';
        for (const KinDataRec& rec : rows) {
            for (const RecordField& f : recordFields(rec)) {
                if (f.type == RecordField::Type::Text) out += tsvText(f.text);
                else if (f.type == RecordField::Type::Number) out += tsvNumber(f.number);
                else out += f.flag ? "1" : "0";
                out += '\t';
            }
            out += tsvNumber(backwardConstant(rec));
            if (temperature) out += tsvActivation(activationValues(rec, temperature));
            out += '\n';
        }
    } else {
        JsonWriter json;
        json.beginArray();
        for (size_t i = 0; i < rows.size(); ++i) {
            const KinDataRec& rec = rows[i];
            json.beginObject();
            // The JSON row number is 1-based, like the row numbers in the error messages.
            json.key("row").value(static_cast<int>(i) + 1);
            for (const RecordField& f : recordFields(rec)) {
                json.key(f.name);
                if (f.type == RecordField::Type::Text) json.value(f.text);
                else if (f.type == RecordField::Type::Number) json.value(f.number);
                else json.value(f.flag);
            }
            json.key("k-1").value(backwardConstant(rec));
            if (temperature) writeActivationJson(json, activationValues(rec, temperature));
            // Only rows whose routine threw carry an "error" member.
            if (!faults[i].empty()) json.key("error").value(faults[i]);
            json.endObject();
        }
        json.endArray();
        out = json.take();
    }
    // An empty path sends the output to standard output.
    writeOutput("", out, false);
    // The output is written even when rows failed; the exit status is 1 when at least one row
    // threw.
    return failures > 0 ? kExitFailed : kExitOk;
}

}  // namespace kinetra::cli
