#pragma once
// The evaluation record: one dynamic chromatogram of two interconverting species,
// A (first-eluting peak) and B (second-eluting peak), joined by a plateau.
// Units: times in minutes, widths at half height in seconds, heights in percent,
// rate constants in 1/s.
#include <string>

namespace kinetra {

inline constexpr const char* kKindEnantiomerization = "Enantiomerization";  // R/S
inline constexpr const char* kKindIsomerization = "Isomerization";          // E/Z
inline constexpr const char* kKindReaction = "Reaction";                    // A->B
inline constexpr const char* kModelUnifiedEquation = "Unified Equation";

struct KinDataRec {
    std::string filename;  // source of the row; empty for the single chromatogram
    std::string model;     // evaluation model name
    std::string typ;       // "Enantiomerization", "Isomerization" or "Reaction"
    double t0 = 0;         // dead time [min]
    double trA = 0;        // retention time of peak A [min]
    double trB = 0;        // retention time of peak B [min]
    double k1 = 0;         // retention factor of A
    double k2 = 0;         // retention factor of B
    double ca0 = 0;        // initial amount of A (only the ratio ca0 : cb0 matters)
    double cb0 = 0;        // initial amount of B
    double wh1 = 0;        // width at half height of A [s]
    double wh2 = 0;        // width at half height of B [s]
    double n1 = 0;         // plate number of A (0: not available)
    double n2 = 0;         // plate number of B (0: not available)
    double h1 = 0;         // height of A [% of the higher peak]
    double hp = 0;         // plateau height [%]
    double h2 = 0;         // height of B [%]
    double a1 = 0;         // area of A [%]
    double a2 = 0;         // area of B [%]
    double ks1 = 0;        // A->B in the stationary phase [1/s] (simulation)
    double ks_1 = 0;       // B->A in the stationary phase [1/s] (simulation)
    double km = 0;         // A->B in the mobile phase [1/s] (simulation)
    double km_1 = 0;       // B->A in the mobile phase [1/s] (derived)
    double ksim = 0;       // apparent forward constant of the simulation [1/s] (derived)
    double ksim_1 = 0;     // apparent backward constant of the simulation [1/s] (derived)
    double kdc = 0;        // evaluated forward rate constant k1 [1/s]
    double threshold = 0;  // carried over from the data-set table
    double alpha = 0;      // separation factor
    double r = 0;          // resolution
    double ratioAB = 0;    // A : B at equilibrium; k-1 = kdc * ratioAB
    double fa = 0;         // detector response factor of A
    double fb = 0;         // detector response factor of B
    bool good = false;     // the evaluation produced an accepted rate constant
};

}  // namespace kinetra
