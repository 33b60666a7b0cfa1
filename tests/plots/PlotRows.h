#pragma once
// Small row tables for the plot computations.
#include <vector>

#include "kinetics/KinDataRec.h"

namespace kinetra::testing {

// An evaluated data-set row: rate constants in s-1, heights in percent.
inline KinDataRec evaluatedRow(double ksim, double kdc, double h1 = 60, double h2 = 40, bool good = true) {
    KinDataRec r;
    r.ksim = ksim;
    r.kdc = kdc;
    r.h1 = h1;
    r.h2 = h2;
    r.good = good;
    r.alpha = 1.2;
    r.ca0 = 1;
    r.cb0 = 1;
    r.ksim_1 = ksim;
    return r;
}

inline KinDataRec alphaRow(double alpha, double h1 = 60, double h2 = 40) {
    KinDataRec r = evaluatedRow(0.001, 0.001, h1, h2);
    r.alpha = alpha;
    return r;
}

}  // namespace kinetra::testing
