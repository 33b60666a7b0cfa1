/*
 * Maps each evaluation kind to its record type name and to its radio-button label.
 */
#include "chromatogram/EvaluationKind.h"

#include "kinetics/KinDataRec.h"

namespace kinetra {

std::string_view kindName(EvaluationKind kind) noexcept {
    switch (kind) {
        case EvaluationKind::Isomerization: return kKindIsomerization;
        case EvaluationKind::Reaction: return kKindReaction;
        // Enantiomerization leaves the switch, so it, and any value outside the enumerators, falls
        // through to the R/S name below.
        case EvaluationKind::Enantiomerization: break;
    }
    return kKindEnantiomerization;
}

std::string_view kindLabel(EvaluationKind kind) noexcept {
    switch (kind) {
        case EvaluationKind::Isomerization: return "E/Z";
        case EvaluationKind::Reaction: return "A->B";
        case EvaluationKind::Enantiomerization: break;
    }
    return "R/S";
}

}  // namespace kinetra
