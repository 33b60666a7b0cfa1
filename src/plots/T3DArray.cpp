#include "plots/T3DArray.h"

#include <algorithm>

namespace kinetra {

T3DArray::T3DArray() : cells_(new std::uint32_t[static_cast<std::size_t>(kSize) * kSize]()) {}

void T3DArray::reset(int lastI, int lastJ, std::uint32_t value) {
    lastI = std::min(lastI, kLast);
    lastJ = std::min(lastJ, kLast);
    if (lastI < 0 || lastJ < 0) return;
    for (int i = 0; i <= lastI; ++i) {
        std::uint32_t* row = &cells_[index(i, 0)];
        std::fill(row, row + lastJ + 1, value);
    }
}

}  // namespace kinetra
