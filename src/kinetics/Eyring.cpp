/*
 * Computes the Eyring Gibbs activation energy and the first-order half-life with checked
 * arithmetic.
 */
#include "kinetics/Eyring.h"

#include <cmath>

#include "common/ArithmeticError.h"

namespace kinetra {

double GibbsActivationEnergy(double k, double temperature) {
    const double x = checkedDiv(checkedMul(kBoltzmann, temperature), checkedMul(kPlanck, k));
    // The final division converts J/mol to kJ/mol.
    return checkedMul(checkedMul(kGasConstant, temperature), checkedLn(x)) / 1000.0;
}

double HalfLife(double k) { return checkedDiv(std::log(2.0), k); }

}  // namespace kinetra
