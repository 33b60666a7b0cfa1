/*
 * Reads a tab-separated batch job into KinDataRec rows, runs one kinetic routine over every row,
 * and formats the resulting rate constants as a table. readBatchJob skips the header lines and
 * fills one row per remaining line through readRow, collecting a single error flag. ImportBatchJob
 * then puts those rows into SharedState. RunBatchJob stamps the kind on the state and on every
 * row, then evaluates the rows, serially for small jobs and with OpenMP for large ones, and turns
 * an ArithmeticError into a BatchRowError naming the row. batchResultTable uses only filename,
 * good and kdc of the evaluated rows.
 */
#include "batch/BatchJob.h"

#include <exception>

#include "common/FieldReaders.h"
#include "common/NumberFormat.h"
#include "common/Stopwatch.h"
#include "common/TextDecoding.h"
#include "kinetics/Kinetics.h"

namespace kinetra {

// The Enantiomerization case breaks out of the switch, so its name is also returned for any value
// outside the three enumerators.
const char* batchKindName(BatchKind kind) {
    switch (kind) {
    case BatchKind::Isomerization: return kKindIsomerization;
    case BatchKind::Reaction: return kKindReaction;
    case BatchKind::Enantiomerization: break;
    }
    return kKindEnantiomerization;
}

namespace {

// Every extractor consumes from the front of `rest` and gets the same error flag. The row is
// filled whatever they report, so one bad field does not stop the rest of the row or the other
// rows.
void readRow(std::string_view rest, bool readResponseFactors, KinDataRec& rec, bool& error) {
    rec.filename = std::string(ExtractStringView(rest, error));
    // Every imported row uses the unified-equation model, whatever the job file holds.
    rec.model = kModelUnifiedEquation;
    // Columns 5 to 9 are not in the record's field order: widths, amounts, then ratioAB.
    rec.t0 = ExtractValue(rest, error);
    // These are the retention factors computed below. For example, t0 = 60 and trA = 300 give k1 =
    // (300 - 60) / 60 = 4.
    rec.trA = ExtractValue(rest, error);
    rec.trB = ExtractValue(rest, error);
    rec.wh1 = ExtractValue(rest, error);
    rec.wh2 = ExtractValue(rest, error);
    rec.ca0 = ExtractValue(rest, error);
    rec.cb0 = ExtractValue(rest, error);
    rec.ratioAB = ExtractValue(rest, error);
    rec.h1 = ExtractValue(rest, error);
    rec.hp = ExtractValue(rest, error);
    rec.h2 = ExtractValue(rest, error);
    rec.n1 = ExtractValue(rest, error);
    rec.n2 = ExtractValue(rest, error);
    if (readResponseFactors) {
        rec.fa = ExtractValue(rest, error);
        rec.fb = ExtractValue(rest, error);
    }
    // A dead time that is not positive gives no retention factors (and no division).
    if (rec.t0 > 0) rec.k1 = (rec.trA - rec.t0) / rec.t0;
    else error = true;
    if (rec.t0 > 0) rec.k2 = (rec.trB - rec.t0) / rec.t0;
    else error = true;
    // The computed constants and thresholds start from zero for every imported row.
    rec.ks1 = 0;
    rec.ks_1 = 0;
    rec.km = 0;
    rec.threshold = 0;
    rec.alpha = 0;
    rec.r = 0;
}

}  // namespace

BatchReadResult readBatchJob(const std::vector<std::string_view>& lines, bool readResponseFactors) {
    BatchReadResult result;
    // The first two lines are the header. For example, 5 lines give 3 rows. With 2 lines or fewer
    // there are no rows, and the error flag is set below.
    const size_t n = lines.size() > static_cast<size_t>(kBatchHeaderLines)
                         ? lines.size() - kBatchHeaderLines
                         : 0;
    result.rows.resize(n);
    for (size_t i = 0; i < n; ++i)
        readRow(lines[i + kBatchHeaderLines], readResponseFactors, result.rows[i], result.error);
    // An empty job counts as an error even though no field failed.
    if (n == 0) result.error = true;
    return result;
}

BatchReadResult readBatchJobText(std::string_view text, bool readResponseFactors) {
    return readBatchJob(splitLines(text), readResponseFactors);
}

bool ImportBatchJob(SharedState& state, const std::vector<std::string_view>& lines,
                    bool readResponseFactors) {
    // The new rows replace the old ones even when the read reported an error. DataEvaluated is
    // cleared because none of the new rows has been evaluated yet.
    state.clearRows();
    BatchReadResult read = readBatchJob(lines, readResponseFactors);
    state.setRows(std::move(read.rows));
    state.DataEvaluated = false;
    return read.error;
}

namespace {

// Below this many rows a parallel run costs more than it saves.
constexpr int kParallelRows = 2048;

// The fields the kinetic routines write into a row.
struct WrittenFields {
    double km_1, ksim, ksim_1, kdc;
    bool good;
    // Takes a snapshot of exactly the fields the routines overwrite, so that an evaluated row can
    // be put back as it was.
    static WrittenFields of(const KinDataRec& r) { return {r.km_1, r.ksim, r.ksim_1, r.kdc, r.good}; }
    void restore(KinDataRec& r) const {
        r.km_1 = km_1;
        r.ksim = ksim;
        r.ksim_1 = ksim_1;
        r.kdc = kdc;
        r.good = good;
    }
};

}  // namespace

BatchRowError::BatchRowError(const ArithmeticError& fault, int row, std::string rowName)
    : ArithmeticError(fault.kind(), fault.what()), row_(row), rowName_(std::move(rowName)) {}

int RunBatchJob(SharedState& state, BatchKind kind, bool pmrButtonDown) {
    // For R/S the previous pmr stays. The value is copied into a local below, before evaluation,
    // so the routines never read it from the state while they run.
    if (kind != BatchKind::Enantiomerization) state.pmr = pmrButtonDown;
    state.typus = batchKindName(kind);
    for (KinDataRec& rec : state.DData) {
        rec.typ = state.typus;
        if (kind == BatchKind::Enantiomerization) rec.ratioAB = 1.0;
    }

    const Stopwatch watch;
    const bool pmr = state.pmr;
    const int count = static_cast<int>(state.DData.size());
    // A raw pointer is used because the rows are neither added nor removed during the run, and the
    // parallel loop indexes them directly.
    KinDataRec* const rows = state.DData.data();
    auto evaluate = [kind, pmr](KinDataRec& rec) {
        switch (kind) {
        case BatchKind::Enantiomerization: Enantiomerization(rec); break;
        case BatchKind::Isomerization: Isomerization(rec, pmr); break;
        case BatchKind::Reaction: Reaction(rec, pmr); break;
        }
    };

    // The serial path stops at the first fault by itself, so later rows are untouched. Exceptions
    // other than ArithmeticError pass through unchanged.
    if (count < kParallelRows) {
        for (int i = 0; i < count; ++i) {
            try {
                evaluate(rows[i]);
            } catch (const ArithmeticError& fault) {
                throw BatchRowError(fault, i, rows[i].filename);
            }
        }
        return watch.elapsedMs();
    }

    // Rows are independent, so they are evaluated in parallel. The result must be that of
    // an in-order run also when a row faults: the rows after the first faulting one get
    // back the fields the routines write, as if they had never been reached.
    std::vector<WrittenFields> before(static_cast<size_t>(count));
    // The snapshot is taken before any row is evaluated, so rows evaluated past a fault can be
    // restored afterwards.
    for (int i = 0; i < count; ++i) before[i] = WrittenFields::of(rows[i]);
    int firstFault = count;
    std::exception_ptr fault;
#pragma omp parallel for schedule(dynamic, 256)
    for (int i = 0; i < count; ++i) {
        // firstFault only decreases, so every row below its final value was evaluated. Rows above
        // it may have run before the fault was recorded, and those are restored after the loop.
        int known;
#pragma omp atomic read
        known = firstFault;
        if (i > known) continue;
        try {
            evaluate(rows[i]);
        } catch (...) {
#pragma omp critical(kinetra_batch_fault)
            {
                // The index is tested again inside the critical section, because another thread
                // may have recorded a lower faulting row meanwhile. Only the lowest row's
                // exception is kept.
                if (i < firstFault) {
#pragma omp atomic write
                    firstFault = i;
                    fault = std::current_exception();
                }
            }
        }
    }
    if (firstFault < count) {
        // For example, with 5000 rows and faults at rows 3000 and 3100, firstFault is 3000 and
        // rows 3001 to 4999 get their snapshot back.
        for (int i = firstFault + 1; i < count; ++i) before[i].restore(rows[i]);
        try {
            // An exception that is not an ArithmeticError leaves here unchanged, after the restore
            // has been done.
            std::rethrow_exception(fault);
        } catch (const ArithmeticError& e) {
            throw BatchRowError(e, firstFault, rows[firstFault].filename);
        }
    }
    return watch.elapsedMs();
}

// The table has the two header lines followed by one line per row, in row order.
std::vector<std::string> batchResultTable(std::string_view firstLine,
                                          const std::vector<KinDataRec>& rows) {
    std::vector<std::string> table;
    table.reserve(rows.size() + kBatchHeaderLines);
    table.emplace_back(firstLine);
    table.emplace_back(kBatchResultHeader);
    for (const KinDataRec& rec : rows) {
        std::string line;
        // The extra 13 characters are the tab plus the 12-character exponent form.
        line.reserve(rec.filename.size() + 13);
        line += rec.filename;
        line += '\t';
        line += rec.good ? formatExponent12(rec.kdc) : std::string("#");
        table.push_back(std::move(line));
    }
    return table;
}

}  // namespace kinetra
