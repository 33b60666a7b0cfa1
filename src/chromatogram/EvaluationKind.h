#pragma once
// The kind of interconversion a chromatogram is evaluated for.
#include <string_view>

namespace kinetra {

enum class EvaluationKind {
    Enantiomerization,  // "R/S": one rate constant for both directions
    Isomerization,      // "E/Z": isomerization or epimerization, k-1 = k1 * ratioAB
    Reaction,           // "A->B": E/Z with detector response factors
};

// The record's `typ`: "Enantiomerization", "Isomerization" or "Reaction".
std::string_view kindName(EvaluationKind kind) noexcept;
// The mode label of the radio buttons: "R/S", "E/Z" or "A->B".
std::string_view kindLabel(EvaluationKind kind) noexcept;

}  // namespace kinetra
