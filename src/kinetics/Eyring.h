#pragma once
// Quantities chemists report beside a first-order rate constant: the Gibbs activation
// energy from the Eyring equation and the half-life.
namespace kinetra {

// Physical constants (exact values of the SI since 2019).
inline constexpr double kBoltzmann = 1.380649e-23;       // J/K
inline constexpr double kPlanck = 6.62607015e-34;         // J s
inline constexpr double kGasConstant = 8.31446261815324;  // J/(mol K), N_A * k_B

// Gibbs activation energy [kJ/mol] of the rate constant k [1/s] at the temperature T [K],
// Eyring equation with transmission coefficient 1: R T ln(k_B T / (h k)) / 1000.
// k <= 0 or T <= 0 raise ArithmeticError (logarithm of zero or of a negative number).
double GibbsActivationEnergy(double k, double temperature);

// Half-life [s] of a first-order reaction with rate constant k [1/s]: ln 2 / k.
// k = 0 raises ArithmeticError (division by zero).
double HalfLife(double k);

}  // namespace kinetra
