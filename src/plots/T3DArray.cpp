#include "plots/T3DArray.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace kinetra {

// Zeroed storage from calloc: the system hands out zero pages on first touch, so the
// grid costs memory only for the cells that drawings use.
T3DArray::T3DArray()
    : cells_(static_cast<std::uint32_t*>(std::calloc(static_cast<std::size_t>(kSize) * kSize, sizeof(std::uint32_t)))) {
    if (!cells_) throw std::bad_alloc();
}

void T3DArray::Free::operator()(std::uint32_t* p) const noexcept { std::free(p); }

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
