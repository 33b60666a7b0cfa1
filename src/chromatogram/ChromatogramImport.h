#pragma once
// Reading chromatogram data files into the loaded chromatogram.
//
// Two formats, chosen by the first line:
//  - headed single-column: the first line contains "Version"; line 10 holds
//    "Sampling Rate:" and a tab, with the rate (points per second) in characters 16..24;
//    from line 16 on one signal value per line, the k-th accepted value at k / rate / 60 min;
//  - two-column: every other file; each line is split into time and signal at the
//    last of the separators "two blanks", tab, comma, semicolon (in that order) that
//    occurs in it, at that separator's first occurrence.
// Numbers follow the strict syntax of common/NumberParse.h. The signal is scaled with
// the smallest and largest value accepted in a first scan; a second scan, in which tabs
// are removed from the signal part of two-column lines, adds the points.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

#include "chromatogram/DataArray.h"

namespace kinetra {

// The extensions (dot included) of the files the file list shows. The comparison is
// case-sensitive: ".Dat" is not a chromatogram file.
inline constexpr std::array<std::string_view, 12> kChromatogramExtensions = {
    ".DAT", ".dat", ".TXT", ".txt", ".PRN", ".prn",
    ".CSV", ".csv", ".TIC", ".tic", ".ASC", ".asc"};

// True when the extension of the file name (from its last ".", in the last path
// component) is one of kChromatogramExtensions.
bool isChromatogramFileName(std::string_view fileName) noexcept;

// A file that cannot be read as a chromatogram although its bytes were read: a headed
// file whose line 10 holds no usable sampling rate. The message names the file.
class ChromatogramFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the bytes of a chromatogram file (a byte-order mark selects UTF-8 or UTF-16;
// without one, UTF-8 or the 8-bit code page). Returns the points sorted stably by time;
// an empty array when no line is accepted.
//
// Errors, in the order a caller has to handle them:
//  - ChromatogramFileError: a headed file without a usable sampling rate. Raised before
//    any value is scanned, so the caller can keep its previous trace.
//  - ArithmeticError (division by zero): all accepted values are equal (one accepted line
//    included), so the signal cannot be scaled. The import yields an empty trace.
//  - ArithmeticError (overflow): a number field holds a magnitude beyond the largest
//    double, or the scaling overflows.
// `fileName` is only used in messages.
TDataArray ReadChromatogram(std::string_view bytes, std::string_view fileName = {});

// Reads and parses a file: std::runtime_error naming the file when it cannot be read,
// then the errors of ReadChromatogram.
TDataArray ImportChromatogramFile(const std::string& path);

}  // namespace kinetra
