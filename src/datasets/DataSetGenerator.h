#pragma once
// Synthetic data sets for examples, tests and benchmarks: rows of retention data with
// known simulation rate constants, made consistent with the kinetic model. Each row
// draws plausible retention times, plate numbers, widths and heights and the
// simulation's constants, then sets the plateau height so that the evaluation of the
// row's kind returns the simulation's apparent rate constant ksim multiplied by a
// log-normal scatter. The rows scatter around the ideal correlation as data from a
// simulation program do.
#include <cstdint>
#include <string>
#include <vector>

#include "kinetics/KinDataRec.h"

namespace kinetra {

struct DataSetGeneratorOptions {
    std::string kind = kKindEnantiomerization;  // "Enantiomerization" or "Isomerization"
    int rows = 100;
    std::uint64_t seed = 1;
    double scatter = 0.1;           // standard deviation of ln(kdc / ksim)
    std::string namePrefix = "sim";
    std::string model = "Plate Model";
};

// Rows in the table's fields (ksim, km_1, ksim_1, good cleared), with kdc holding the
// rate constant that the evaluation of the row gives, so that a table written with
// column 26 can be compared at once. Deterministic for a given seed.
std::vector<KinDataRec> generateDataSetRows(const DataSetGeneratorOptions& options);

}  // namespace kinetra
