/*
 * Runs Open, Add and Evaluate on the shared rows and turns each outcome into a
 * DataSetCommandResult. Open and Add take a lambda that yields the decoded text, so files and raw
 * bytes share one path: read and parse under a stopwatch, store the rows, then fill the panels and
 * messages through reportDataError or reportRead. Evaluate hands all rows to evaluateDataSetRows.
 */
#include "datasets/DataSetCommands.h"

#include "common/Stopwatch.h"
#include "common/TextDecoding.h"
#include "datasets/DataSetEvaluation.h"
#include "datasets/DataSetTable.h"

namespace kinetra {

namespace {

std::string importTimeText(int ms) { return "File import: " + std::to_string(ms) + " ms"; }

// Clears the file-name, count and kind panels but leaves panel 2, so the import time still shows;
// the rows read so far stay stored.
void reportDataError(DataSetCommandResult& result) {
    result.outcome = DataSetOutcome::DataError;
    result.panels[0] = kNoFileOpened;
    result.panels[1] = "0 Records";
    result.panels[3] = "";
    result.messages.emplace_back(kDataFileErrorLine);
}

// Panel 1 counts all stored rows, so after Add it is the total: 10 rows plus 5 added gives "15
// Records".
void reportRead(DataSetCommandResult& result, const SharedState& state, const std::string& path) {
    result.outcome = DataSetOutcome::Read;
    result.panels[0] = path;
    result.panels[1] = std::to_string(state.DDataLength) + " Records";
    result.panels[3] = state.typus;
    result.plotAvailable = state.typus == kKindIsomerization;
}

// Open with the table's text from `readText` (called once, timed with the import).
template <class ReadText>
DataSetCommandResult openTable(SharedState& state, ReadText readText, const std::string& path, int percent) {
    // Cleared first, so even when readText throws, the old rows are no longer marked as evaluated.
    state.DataEvaluated = false;
    DataSetCommandResult result;
    const Stopwatch clock;
    // The file is read completely before the rows are touched, so a file that cannot
    // be read leaves the current rows as they are.
    DataSetTable table = parseDataSetTable(readText(), /*readKdc=*/true);
    // The time covers reading, decoding and parsing, not the storing of the rows.
    result.elapsedMs = clock.elapsedMs();
    result.panels[2] = importTimeText(result.elapsedMs);

    state.setRows(std::move(table.rows));
    // With an empty table, typus keeps the previous rows' kind.
    if (state.DDataLength > 0) state.typus = state.DData.front().typ;
    // A faulty field still replaces the rows; it only skips reportRead and the comparison.
    if (table.rowError) {
        reportDataError(result);
        return result;
    }
    reportRead(result, state, path);
    result.messages.push_back("File " + path + " opened");
    // After a comparison fault the result keeps the "opened" message and panels, the rows before
    // errorRow keep their ksim and good values, and DataEvaluated stays false.
    if (!table.kdcMissing) {
        const RowPassResult pass = compareWithSimulation(state.DData, percent);
        if (pass.failed) {
            result.outcome = DataSetOutcome::Fault;
            result.errorRow = pass.errorRow;
            result.errorText = pass.errorText;
            return result;
        }
        if (pass.notEvaluated > 0) result.messages.push_back(notEvaluatedLine(pass.notEvaluated));
        state.DataEvaluated = true;
    }
    return result;
}

// Add reads the text once but parses it twice: a quick peek checks the first row's kind against
// typus by exact string comparison. On a mismatch it returns before any panel is set or any row is
// appended.
template <class ReadText>
DataSetCommandResult addTable(SharedState& state, ReadText readText, const std::string& path) {
    state.DataEvaluated = false;
    DataSetCommandResult result;
    const Stopwatch clock;
    const std::string text = readText();
    const DataSetTable first = peekDataSetTable(text);
    if (first.firstKind != state.typus) {
        result.outcome = DataSetOutcome::KindMismatch;
        return result;
    }
    DataSetTable table = parseDataSetTable(text, /*readKdc=*/false);
    result.elapsedMs = clock.elapsedMs();
    result.panels[2] = importTimeText(result.elapsedMs);

    // Rows are appended even when a field is faulty; the data error is reported only afterwards.
    state.DData.reserve(state.DData.size() + table.rows.size());
    for (KinDataRec& rec : table.rows) state.DData.push_back(std::move(rec));
    state.DDataLength = static_cast<int>(state.DData.size());
    if (first.rowError || table.rowError) {
        reportDataError(result);
        return result;
    }
    reportRead(result, state, path);
    result.messages.push_back("File " + path + " added");
    return result;
}

}  // namespace

DataSetCommandResult openDataSet(SharedState& state, const std::string& path, int percent) {
    return openTable(state, [&] { return decodeText(readFileBytes(path)); }, path, percent);
}

DataSetCommandResult openDataSetBytes(SharedState& state, std::string_view bytes, const std::string& name,
                                      int percent) {
    return openTable(state, [&] { return decodeText(bytes); }, name, percent);
}

DataSetCommandResult addDataSet(SharedState& state, const std::string& path) {
    return addTable(state, [&] { return decodeText(readFileBytes(path)); }, path);
}

DataSetCommandResult addDataSetBytes(SharedState& state, std::string_view bytes, const std::string& name) {
    return addTable(state, [&] { return decodeText(bytes); }, name);
}

DataSetCommandResult evaluateDataSet(SharedState& state, int percent, bool microReversibility,
                                     int threads) {
    DataSetCommandResult result;
    const Stopwatch clock;
    // Other kinds pass the stored pmr on unchanged.
    if (state.typus == kKindIsomerization) state.pmr = microReversibility;
    const RowPassResult pass =
        evaluateDataSetRows(state.DData, state.typus, state.pmr, percent, threads);
    result.elapsedMs = clock.elapsedMs();
    // plotAvailable is set before the fault check, so a Fault result also carries it.
    result.plotAvailable = state.typus == kKindIsomerization;
    // On a fault, panel 4 and DataEvaluated keep their earlier values.
    if (pass.failed) {
        result.outcome = DataSetOutcome::Fault;
        result.errorRow = pass.errorRow;
        result.errorText = pass.errorText;
        return result;
    }
    result.outcome = DataSetOutcome::Evaluated;
    result.panels[4] = "Evaluation time: " + std::to_string(result.elapsedMs) + " ms";
    if (pass.notEvaluated > 0) result.messages.push_back(notEvaluatedLine(pass.notEvaluated));
    state.DataEvaluated = true;
    return result;
}

}  // namespace kinetra
