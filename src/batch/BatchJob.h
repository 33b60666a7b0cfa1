#pragma once
// Batch jobs: a tab-separated list of retention data, one chromatogram per line after
// two header lines, read into the current rows, evaluated row by row with the routine of
// the selected kind of interconversion, and replaced by a table of one rate constant per row.
#include <string>
#include <string_view>
#include <vector>

#include "common/ArithmeticError.h"
#include "kinetics/KinDataRec.h"
#include "kinetics/SharedState.h"

namespace kinetra {

enum class BatchKind { Enantiomerization, Isomerization, Reaction };

// "Enantiomerization", "Isomerization" or "Reaction".
const char* batchKindName(BatchKind kind);

// Number of header lines before the first row, in a job and in a result table.
inline constexpr int kBatchHeaderLines = 2;
// The second header line of a result table.
inline constexpr const char* kBatchResultHeader = "#\tk1 [1/s]";

struct BatchReadResult {
    std::vector<KinDataRec> rows;  // one per line after the header lines, also when faulty
    bool error = false;            // a faulty or missing field, t0 <= 0, or no row at all
};

// Reads the lines of a job (the header lines included). Columns: filename, t0, trA, trB,
// wh1, wh2, ca0, cb0, ratioAB, h1, hp, h2, n1, n2 and, when `readResponseFactors` (A->B
// selected), fa and fb; whatever follows the last column read is ignored. k1 and k2 are the
// retention factors (tr - t0) / t0.
BatchReadResult readBatchJob(const std::vector<std::string_view>& lines, bool readResponseFactors);
// The same on a whole text: lines end at CR LF, LF or CR; a final line end starts no line.
BatchReadResult readBatchJobText(std::string_view text, bool readResponseFactors);

// Replaces the current rows by the job's rows (also when the job is faulty) and clears
// DataEvaluated. Returns the error flag of the read.
bool ImportBatchJob(SharedState& state, const std::vector<std::string_view>& lines,
                    bool readResponseFactors);

// An arithmetic fault while evaluating one row of a batch: the fault itself plus which row.
// Rows before it keep their results; it and the rows after it keep what they held.
class BatchRowError : public ArithmeticError {
public:
    BatchRowError(const ArithmeticError& fault, int row, std::string rowName);
    int row() const noexcept { return row_; }
    const std::string& rowName() const noexcept { return rowName_; }

private:
    int row_;
    std::string rowName_;
};

// The batch run over the current rows: pmr follows `pmrButtonDown` for E/Z and A->B (R/S
// leaves it alone), typus and every row's typ become the kind's name, R/S rows get
// ratioAB = 1.0, then each row in order goes through Enantiomerization, Isomerization or
// Reaction. DataEvaluated is not changed. Returns the elapsed evaluation time in ms.
// Throws BatchRowError at the first row whose routine raises an arithmetic fault.
int RunBatchJob(SharedState& state, BatchKind kind, bool pmrButtonDown);

// The result table: `firstLine` (the pane's former first line), "#\tk1 [1/s]", then per row
// its filename, a tab and kdc in the 12-character exponent form when good, else "#".
std::vector<std::string> batchResultTable(std::string_view firstLine,
                                          const std::vector<KinDataRec>& rows);

}  // namespace kinetra
