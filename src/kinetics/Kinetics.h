#pragma once
// The rate-constant routines for the three kinds of interconversion. Each takes one
// record by reference and writes kdc and good (E/Z and A->B also the derived
// simulation constants km_1, ksim, ksim_1). Arithmetic faults raise ArithmeticError
// at the faulting operation; fields written before it keep their new values.
#include "kinetics/KinDataRec.h"

namespace kinetra {

// Terms of the implicit rate equation of E/Z and A->B.
struct IsoTerms {
    double X = 0;    // constant part of the argument of the logarithm
    double B = 0;    // coefficient of the exponential part
    double L = 0;    // logarithm of the reference term C
    double c = 0;    // -1 / (60 trA) [1/s]
    double tau = 0;  // exponent factor [s]
    bool ok = false; // the terms could be formed
};

// R/S: closed-form approximation.
void Enantiomerization(KinDataRec& rec);

// E/Z: terms, residual, bisection step, evaluation. `pmr` is the micro-reversibility switch.
IsoTerms Iso_Terme(KinDataRec& rec, bool pmr);
double Isorate(double k, double tau, double X, double B, double L, double c);
void Newton(double& lo, double& hi, double& k, double f);
void Isomerization(KinDataRec& rec, bool pmr);

// A->B: E/Z with response-corrected amounts ca0/fa and cb0/fb.
IsoTerms Reaction_Terme(KinDataRec& rec, bool pmr);
double Reactionrate(double k, double tau, double X, double B, double L, double c);
void Reaction(KinDataRec& rec, bool pmr);

}  // namespace kinetra
