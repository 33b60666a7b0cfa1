/*
 * Copies the tool-bar settings into detection parameters and lets DetectPeaks measure the two
 * peaks in the time window. Only when both peaks are found does it fill one evaluation record and
 * run the kinetic routine of the selected kind on it. The flags in EvaluationResult are set before
 * the step they announce, so after an error the caller can tell which steps took effect.
 */
#include "chromatogram/Integrate.h"

#include "chromatogram/EvaluationReport.h"
#include "common/ArithmeticError.h"
#include "common/NumberParse.h"
#include "kinetics/Kinetics.h"

namespace kinetra {

namespace {

// Plate number 5.545 ((tR - T) / (wh / 60))^2; 0 when the width is 0.
double plateNumber(double tR, double T, double wh) {
    if (wh == 0) return 0;
    // The width is in seconds and tR and T are in minutes, hence wh / 60. For example, tR = 5, T =
    // 1 and wh = 12 give q = 4 / 0.2 = 20 and 5.545 * 400 = 2218.
    const double q = checkedDiv(checkedSub(tR, T), wh / 60);
    return checkedMul(5.545, checkedMul(q, q));
}

}  // namespace

void Integrate(const TDataArray& data, double tmin, double tmax, const EvaluationParams& params,
               EvaluationResult& result) {
    // Resetting first ensures that nothing from an earlier evaluation survives an early return.
    result = EvaluationResult{};
    if (data.empty()) return;
    result.ran = true;

    const bool isoOrReaction = params.kind != EvaluationKind::Enantiomerization;
    DetectionParams dp;
    dp.noise = params.noise;
    dp.slope1 = params.slope1;
    dp.slope2 = params.slope2;
    dp.widthCorr1 = params.widthCorr1;
    dp.widthCorr2 = params.widthCorr2;
    dp.plateauShift = params.plateauShift;
    dp.ratioOverride = params.ratioOverride;
    dp.peakRatio = params.peakRatio;
    dp.isomerizationOrReaction = isoOrReaction;
    result.measurement = DetectPeaks(data, tmin, tmax, dp, &result.markers);
    const PeakMeasurement& mp = result.measurement;
    if (!mp.found) return;

    // The rows become this one record, filled field by field so that a fault leaves
    // what was already written.
    result.rowsReplaced = true;
    KinDataRec& rec = result.record;
    // deadTime counts tenths of a minute, so the default 10 gives T = 1 min. Then k1 = (tR1 - T) /
    // T, so tR1 = 3 gives k1 = 2.
    const double T = params.deadTime / 10.0;
    rec.typ = std::string(kindName(params.kind));
    rec.model = kModelUnifiedEquation;
    rec.t0 = 1.0;
    rec.trA = mp.tR1;
    rec.trB = mp.tR2;
    rec.k1 = checkedDiv(checkedSub(mp.tR1, T), T);
    rec.k2 = checkedDiv(checkedSub(mp.tR2, T), T);
    rec.ca0 = mp.amountA;
    rec.cb0 = mp.amountB;
    if (params.kind == EvaluationKind::Reaction) {
        rec.fa = params.fa;
        rec.fb = params.fb;
    } else {
        rec.fa = 1;
        rec.fb = 1;
    }
    rec.ratioAB = 1;
    rec.wh1 = mp.wh1;
    rec.wh2 = mp.wh2;
    rec.n1 = plateNumber(mp.tR1, T, mp.wh1);
    rec.n2 = plateNumber(mp.tR2, T, mp.wh2);
    rec.h1 = mp.h1;
    rec.hp = mp.hp;
    rec.h2 = mp.h2;
    rec.a1 = mp.a1;
    rec.a2 = mp.a2;
    rec.alpha = checkedDiv(mp.tR1, mp.tR2);

    switch (params.kind) {
        case EvaluationKind::Enantiomerization:
            Enantiomerization(rec);
            break;
        case EvaluationKind::Isomerization:
        case EvaluationKind::Reaction:
            // Without an override, the equilibrium ratio is the ratio of the measured amounts. A B
            // amount of 0 or less gives the fixed 10000 instead of a division by zero.
            rec.ratioAB = rec.cb0 > 0 ? checkedDiv(rec.ca0, rec.cb0) : 10000;
            if (params.equilibriumOverride) rec.ratioAB = params.equilibriumRatio / 1000.0;
            result.pmrSet = true;
            if (params.kind == EvaluationKind::Isomerization) {
                Isomerization(rec, params.pmr);
                result.residualCleared = true;
                if (rec.good) result.residual = DrawIsomerizationResidual(rec, params.pmr);
            } else {
                Reaction(rec, params.pmr);
                result.residualCleared = true;
                if (rec.good) result.residual = DrawReactionResidual(rec, params.pmr);
            }
            break;
    }
    // A rate constant of 0 or less is no result.
    if (rec.kdc <= 0) rec.good = false;

    // The report is built after the kdc check, so a rate constant of 0 or less produces the
    // no-rate-constant line instead of k1.
    result.report = evaluationReport(rec, params.kind);
}

EvaluationResult Integrate(const TDataArray& data, double tmin, double tmax,
                           const EvaluationParams& params) {
    EvaluationResult result;
    Integrate(data, tmin, tmax, params, result);
    return result;
}

bool parseResponseFactor(std::string_view text, double& value) noexcept {
    return tryParseNumber(text, value);
}

std::string invalidNumberMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid number";
}

}  // namespace kinetra
