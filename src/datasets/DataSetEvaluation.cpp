#include "datasets/DataSetEvaluation.h"

#include <omp.h>

#include <atomic>
#include <climits>
#include <exception>
#include <mutex>

#include "common/ArithmeticError.h"
#include "kinetics/Kinetics.h"

namespace kinetra {

double simulatedForwardConstant(const KinDataRec& rec) {
    return checkedDiv(checkedAdd(rec.km, checkedMul(rec.k1, rec.ks1)), checkedAdd(rec.k1, 1.0));
}

double simulatedBackwardConstant(const KinDataRec& rec) {
    const double ratio = checkedDiv(rec.ca0, rec.cb0);
    const double mobile = checkedDiv(rec.km_1, checkedAdd(rec.k2, 1.0));
    const double stationary = checkedDiv(checkedMul(rec.k1, rec.ks_1), checkedAdd(rec.k2, 1.0));
    return checkedMul(ratio, checkedAdd(mobile, stationary));
}

bool withinAcceptedDeviation(double ksim, double kdc, int percent) {
    const double d = checkedDiv(checkedMul(ksim, static_cast<double>(percent)), 100.0);
    const double low = checkedSub(ksim, d);
    const double high = checkedAdd(ksim, d);
    // Closed band; written so that a NaN kdc does not pass.
    return kdc >= low && kdc <= high;
}

std::string rowFaultText(const std::string& fault, int row, const std::string& filename) {
    std::string text = fault + " in row " + std::to_string(row);
    if (!filename.empty()) text += " (" + filename + ")";
    return text;
}

std::string notEvaluatedLine(int count) {
    return std::to_string(count) + " records were not evaluated";
}

namespace {

int countNotGood(const std::vector<KinDataRec>& rows) {
    int n = 0;
    for (const KinDataRec& r : rows)
        if (!r.good) ++n;
    return n;
}

// Every field an evaluation may write: the numbers and the flag of a row.
struct RowValues {
    double v[29];
    bool good;
};

#define KINETRA_ROW_NUMBERS(X)                                                                 \
    X(0, t0) X(1, trA) X(2, trB) X(3, k1) X(4, k2) X(5, ca0) X(6, cb0) X(7, wh1) X(8, wh2)     \
    X(9, n1) X(10, n2) X(11, h1) X(12, hp) X(13, h2) X(14, a1) X(15, a2) X(16, ks1)            \
    X(17, ks_1) X(18, km) X(19, km_1) X(20, ksim) X(21, ksim_1) X(22, kdc) X(23, threshold)    \
    X(24, alpha) X(25, r) X(26, ratioAB) X(27, fa) X(28, fb)

RowValues captureValues(const KinDataRec& rec) {
    RowValues s;
#define KINETRA_CAPTURE(i, f) s.v[i] = rec.f;
    KINETRA_ROW_NUMBERS(KINETRA_CAPTURE)
#undef KINETRA_CAPTURE
    s.good = rec.good;
    return s;
}

void restoreValues(KinDataRec& rec, const RowValues& s) {
#define KINETRA_RESTORE(i, f) rec.f = s.v[i];
    KINETRA_ROW_NUMBERS(KINETRA_RESTORE)
#undef KINETRA_RESTORE
    rec.good = s.good;
}
#undef KINETRA_ROW_NUMBERS

void evaluateRow(KinDataRec& rec, bool enantiomerization, bool pmr, int percent) {
    if (enantiomerization) {
        Enantiomerization(rec);
        rec.ksim = simulatedForwardConstant(rec);
        rec.ksim_1 = simulatedBackwardConstant(rec);
        if (!(rec.kdc > 0)) rec.good = false;
    } else {
        Isomerization(rec, pmr);
    }
    if (rec.good && !withinAcceptedDeviation(rec.ksim, rec.kdc, percent)) rec.good = false;
}

}  // namespace

RowPassResult compareWithSimulation(std::vector<KinDataRec>& rows, int percent) {
    RowPassResult result;
    for (size_t i = 0; i < rows.size(); ++i) {
        KinDataRec& rec = rows[i];
        try {
            rec.ksim = simulatedForwardConstant(rec);
            rec.good = withinAcceptedDeviation(rec.ksim, rec.kdc, percent);
        } catch (const ArithmeticError& e) {
            result.failed = true;
            result.errorRow = static_cast<int>(i);
            result.errorText = rowFaultText(e.what(), result.errorRow, rec.filename);
            return result;
        }
    }
    result.notEvaluated = countNotGood(rows);
    return result;
}

RowPassResult evaluateDataSetRows(std::vector<KinDataRec>& rows, const std::string& kind,
                                  bool pmr, int percent, int threads) {
    RowPassResult result;
    const bool enantiomerization = kind == kKindEnantiomerization;
    const long long n = static_cast<long long>(rows.size());
    if (threads <= 0) threads = omp_get_max_threads();

    // Rows after a faulting row must end up untouched, as if the pass had stopped there;
    // their values before the pass are kept aside so they can be put back.
    std::vector<RowValues> before(rows.size());
    std::vector<unsigned char> started(rows.size(), 0);
    std::atomic<long long> firstFault{LLONG_MAX};
    std::mutex faultMutex;
    std::string faultText;
    // Keeps the fault of the lowest row: the one an in-order run would have stopped at.
    auto recordFault = [&](long long i, const char* what) {
        std::lock_guard<std::mutex> lock(faultMutex);
        if (i < firstFault.load(std::memory_order_relaxed)) {
            firstFault.store(i, std::memory_order_relaxed);
            faultText = rowFaultText(what, static_cast<int>(i), rows[static_cast<size_t>(i)].filename);
        }
    };

    // The E/Z routine's cost varies from row to row: small dynamic chunks keep both
    // cores busy to the end.
#pragma omp parallel for schedule(dynamic, 16) num_threads(threads)
    for (long long i = 0; i < n; ++i) {
        if (i > firstFault.load(std::memory_order_relaxed)) continue;
        KinDataRec& rec = rows[static_cast<size_t>(i)];
        before[static_cast<size_t>(i)] = captureValues(rec);
        started[static_cast<size_t>(i)] = 1;
        try {
            evaluateRow(rec, enantiomerization, pmr, percent);
        } catch (const std::exception& e) {
            recordFault(i, e.what());
        } catch (...) {  // nothing may leave a parallel region
            recordFault(i, "Evaluation error");
        }
    }

    const long long fault = firstFault.load();
    if (fault != LLONG_MAX) {
        // Rows after the fault that were started are put back; the others were skipped.
        for (long long i = fault + 1; i < n; ++i)
            if (started[static_cast<size_t>(i)])
                restoreValues(rows[static_cast<size_t>(i)], before[static_cast<size_t>(i)]);
        result.failed = true;
        result.errorRow = static_cast<int>(fault);
        result.errorText = faultText;
        return result;
    }
    result.notEvaluated = countNotGood(rows);
    return result;
}

}  // namespace kinetra
