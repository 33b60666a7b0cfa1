#pragma once
// The eleven chromatographic and kinetic quantities of the quantity selectors (3D plot,
// 2D and 3D statistics): item text, formula over one row and axis title.
#include <array>
#include <optional>
#include <string_view>

#include "kinetics/KinDataRec.h"

namespace kinetra {

enum class Quantity {
    Alpha,
    AvgPlatenumber,
    C0RatioByKRatio,     // (c0(A)/c0(B))/(k-1/k1)
    C0RatioByAreaRatio,  // (c0(A)/c0(B))/(A(A)/A(B))
    HeightDifference,    // |hA-hB|
    KnetRatio,
    LogC0Ratio,
    LogKsKm,
    LogK2K1,
    PlateauHeight,
    Resolution,
};

struct QuantityInfo {
    Quantity id;
    std::string_view name;       // the selector item
    std::string_view axisTitle;  // the title of the quantity's axis
};

// The items in selector order.
const std::array<QuantityInfo, 11>& quantityTable();

// The item whose text equals `text` exactly (case-sensitive); nullptr for any other text.
const QuantityInfo* findQuantity(std::string_view text);

// The plain formula; may come out infinite or NaN (zero denominators, logarithms of
// non-positive numbers). The ratio item is (ca0 / cb0) / (ksim_1 / ksim).
double quantityValue(Quantity q, const KinDataRec& rec);

// The value as the 3D plot takes it: none when the item's guard refuses the row
// ("log(c0(A)/c0(B))": ca0 or cb0 is 0; "(c0(A)/c0(B))/(k-1/k1)": any of ca0, cb0,
// ksim_1, ksim is 0) or when the value is not finite.
std::optional<double> scatterQuantity(Quantity q, const KinDataRec& rec);

// The statistics plots compute the ratio item in two ways: the range pass as
// (ca0 * ksim) / (cb0 * ksim_1), the counting pass as (ca0 / cb0) / (ksim_1 / ksim).
enum class RatioForm { Product, Quotient };

// The value as the statistics plots take it: none for the ratio item when
// cb0 * ksim_1 is 0, and none whenever the value is not finite.
std::optional<double> statisticsQuantity(Quantity q, const KinDataRec& rec, RatioForm form);

}  // namespace kinetra
