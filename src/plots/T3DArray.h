#pragma once
// The counter grid Corr3D: 3001 x 3001 counters, the scratch storage of the density
// surface and of the 2D and 3D statistics. Allocated once by its owner and reused by
// every drawing; each drawing resets the cells it shows before counting.
// The counters are 32 bits wide, so a cell does not wrap at 65536 rows.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace kinetra {

class T3DArray {
public:
    static constexpr int kSize = 3001;  // cells per index, 0 ... 3000
    static constexpr int kLast = kSize - 1;

    T3DArray();

    // First index i (x cell, deviation column, or 0 for the bins), second index j.
    std::uint32_t& at(int i, int j) noexcept { return cells_[index(i, j)]; }
    std::uint32_t at(int i, int j) const noexcept { return cells_[index(i, j)]; }

    // Sets cells i = 0 ... lastI, j = 0 ... lastJ to value; indexes beyond the grid
    // are clipped to it.
    void reset(int lastI, int lastJ, std::uint32_t value);

private:
    static std::size_t index(int i, int j) noexcept {
        return static_cast<std::size_t>(i) * kSize + static_cast<std::size_t>(j);
    }
    struct Free {
        void operator()(std::uint32_t* p) const noexcept;
    };
    std::unique_ptr<std::uint32_t[], Free> cells_;
};

}  // namespace kinetra
