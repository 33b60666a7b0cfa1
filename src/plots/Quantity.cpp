/*
 * Maps selector texts to quantity items and computes each item from one row. The items sit in one
 * static array that findQuantity scans by exact text. quantityValue is the bare formula.
 * scatterQuantity and statisticsQuantity add each page's guards in front of it and turn non-finite
 * results into no value.
 */
#include "plots/Quantity.h"

#include <cmath>

#include "plots/PlotMath.h"

namespace kinetra {

const std::array<QuantityInfo, 11>& quantityTable() {
    // Built once on first call, so the references and the pointers findQuantity returns stay
    // valid.
    static const std::array<QuantityInfo, 11> table{{
        {Quantity::Alpha, "Alpha", "Separation factor"},
        {Quantity::AvgPlatenumber, "Avg. platenumber", "Avg. platenumber [1000]"},
        {Quantity::C0RatioByKRatio, "(c0(A)/c0(B))/(k-1/k1)", "(c0(A)/c0(B))/(k-1/k1)"},
        {Quantity::C0RatioByAreaRatio, "(c0(A)/c0(B))/(A(A)/A(B))", "(c0(A)/c0(B))/(A(A)/A(B))"},
        {Quantity::HeightDifference, "|hA-hB|", "|hA-hB|"},
        {Quantity::KnetRatio, "knet ratio", "knet ratio"},
        {Quantity::LogC0Ratio, "log(c0(A)/c0(B))", "log(c0(A)/c0(B))"},
        {Quantity::LogKsKm, "log(ks/km)", "log(ks/km)"},
        {Quantity::LogK2K1, "log(k2/k1)", "log(k2/k1)"},
        {Quantity::PlateauHeight, "Plateau height", "Plateau height [%]"},
        {Quantity::Resolution, "Resolution", "Resolution R"},
    }};
    return table;
}

const QuantityInfo* findQuantity(std::string_view text) {
    for (const QuantityInfo& info : quantityTable())
        if (info.name == text) return &info;
    return nullptr;
}

double quantityValue(Quantity q, const KinDataRec& r) {
    switch (q) {
    case Quantity::Alpha: return r.alpha;
    // Mean plate number in thousands: n1 3000 and n2 5000 give 4.
    case Quantity::AvgPlatenumber: return (r.n1 + r.n2) / 2000;
    case Quantity::C0RatioByKRatio: return (r.ca0 / r.cb0) / (r.ksim_1 / r.ksim);
    case Quantity::C0RatioByAreaRatio: return (r.ca0 / r.cb0) / (r.a1 / r.a2);
    case Quantity::HeightDifference: return std::fabs(r.h1 - r.h2);
    case Quantity::KnetRatio:
        // Net reverse over net forward constant: mobile-phase constant weighted by
        // 1/(k+1) plus stationary-phase constant weighted by k/(k+1).
        return (r.km_1 / (r.k2 + 1) + r.k2 * r.ks_1 / (r.k2 + 1)) /
               (r.km / (r.k1 + 1) + r.k1 * r.ks1 / (r.k1 + 1));
    case Quantity::LogC0Ratio: return decimalLog(r.ca0 / r.cb0);
    case Quantity::LogKsKm: return decimalLog(r.ks1 / r.km);
    case Quantity::LogK2K1: return decimalLog(r.k2 / r.k1);
    case Quantity::PlateauHeight: return r.hp;
    case Quantity::Resolution: return r.r;
    }
    // Reached only for a value outside the listed enumerators; the NaN is then refused by
    // finiteOrNone.
    return std::nan("");
}

namespace {
std::optional<double> finiteOrNone(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}
}  // namespace

std::optional<double> scatterQuantity(Quantity q, const KinDataRec& r) {
    // Refused before the formula runs, whatever the other fields give.
    if (q == Quantity::LogC0Ratio && (r.cb0 == 0 || r.ca0 == 0)) return std::nullopt;
    if (q == Quantity::C0RatioByKRatio &&
        (r.cb0 == 0 || r.ca0 == 0 || r.ksim_1 == 0 || r.ksim == 0))
        return std::nullopt;
    return finiteOrNone(quantityValue(q, r));
}

std::optional<double> statisticsQuantity(Quantity q, const KinDataRec& r, RatioForm form) {
    if (q == Quantity::C0RatioByKRatio) {
        // A zero cb0 or ksim_1 refuses the row in both forms; a zero ca0 or ksim is not refused
        // here and can yield 0.
        if (r.cb0 * r.ksim_1 == 0) return std::nullopt;
        // The quotient form falls through to quantityValue's formula.
        if (form == RatioForm::Product) return finiteOrNone((r.ca0 * r.ksim) / (r.cb0 * r.ksim_1));
    }
    return finiteOrNone(quantityValue(q, r));
}

}  // namespace kinetra
