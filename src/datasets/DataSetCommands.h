#pragma once
// The commands of the "Evaluation" page of the data-set tab on the shared rows:
// Open (replace the rows by a table), Add (append a table of the same kind) and
// Evaluate. Each returns what the page shows: lines for the message pane, texts for
// the status-bar panels and, after an arithmetic fault, the text for an error box.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kinetics/SharedState.h"

namespace kinetra {

inline constexpr const char* kDataFileErrorLine = "There is an error in your data file";
inline constexpr const char* kNoFileOpened = "No file opened";

enum class DataSetOutcome {
    Read,          // the table was read without a faulty field
    DataError,     // a faulty field, or no rows: "There is an error in your data file"
    KindMismatch,  // Add: the table's kind differs from the current rows' kind; nothing added
    Evaluated,     // Evaluate ran through all rows
    Fault,         // an arithmetic fault stopped the command at errorRow
};

struct DataSetCommandResult {
    DataSetOutcome outcome = DataSetOutcome::Read;
    std::vector<std::string> messages;                   // appended to the message pane
    std::array<std::optional<std::string>, 5> panels;    // status panels to set (0 to 4)
    bool plotAvailable = false;  // "Isomerization" rows: the per-row residual plot applies
    int elapsedMs = 0;           // file import or evaluation time
    int errorRow = -1;
    std::string errorText;       // Fault: the message naming the row
};

// Replaces the rows with the table at `path` (shown as given in the messages) and, when
// every row carries column 26, compares them with the simulation at once within
// `percent`. DataEvaluated is false unless that comparison ran through.
// Throws std::runtime_error naming the file when it cannot be read; the rows are then
// left as they were.
DataSetCommandResult openDataSet(SharedState& state, const std::string& path, int percent);

// Appends the rows of the table at `path` (columns 1 to 25) when its first row's kind is
// exactly the current typus; otherwise changes nothing (KindMismatch). DataEvaluated
// becomes false either way. Throws std::runtime_error like openDataSet.
DataSetCommandResult addDataSet(SharedState& state, const std::string& path);

// The same on the bytes of a table that is not a file (standard input); `name` stands
// for the path in the messages.
DataSetCommandResult openDataSetBytes(SharedState& state, std::string_view bytes, const std::string& name,
                                      int percent);
DataSetCommandResult addDataSetBytes(SharedState& state, std::string_view bytes, const std::string& name);

// Evaluates every row by the kind typus (Isomerization first takes `microReversibility`
// as pmr) and compares it with the simulation within `percent`. After a fault the rows
// before the faulting row keep their results and DataEvaluated is unchanged.
DataSetCommandResult evaluateDataSet(SharedState& state, int percent, bool microReversibility,
                                     int threads = 0);

}  // namespace kinetra
