#pragma once
// The reference chromatogram of the rate-constant tests and benchmarks: A at 10 min,
// B at 12 min, plateau at 20 %, equal starting amounts of A and B, peak heights h1 and h2.
#include "kinetics/KinDataRec.h"

namespace kinetra {

inline KinDataRec reference(double h1 = 100, double h2 = 90) {
    KinDataRec r;
    r.trA = 10;
    r.trB = 12;
    r.wh1 = 15;
    r.wh2 = 18;
    r.n1 = 4000;
    r.n2 = 6000;
    r.hp = 20;
    r.ca0 = 1E-8;
    r.cb0 = 1E-8;
    r.h1 = h1;
    r.h2 = h2;
    r.ratioAB = 1;
    return r;
}

}  // namespace kinetra
