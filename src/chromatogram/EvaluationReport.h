#pragma once
// The evaluation report (tab-separated lines for pasting into a spreadsheet), the lines
// the copy buttons pick from it, and the saved chromatogram text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chromatogram/DataArray.h"
#include "chromatogram/EvaluationKind.h"
#include "kinetics/KinDataRec.h"

namespace kinetra {

inline constexpr const char* kNoRateConstant = "No rate constant calculated!";

// "tR1 [min]\ttR2 [min]\twh1 [s]\twh2 [s]\th1 [%]\thp [%]\th2 [%]\tA1\tA2"
std::string reportTitleLine();
// The nine values trA, trB (3 decimals, width 9), wh1, wh2 (1 decimal, width 5),
// h1, hp, h2, a1, a2 (2 decimals, width 5), separated by tabs.
std::string reportValuesLine(const KinDataRec& rec);

// The report of an evaluated record: titles, values, then "k1 [1/s]" and kdc in the
// 12-character exponent form (and for E/Z "k-1 [1/s]" and kdc * ratioAB), or
// "No rate constant calculated!" when rec.good is false. Lines carry no line end.
std::vector<std::string> evaluationReport(const KinDataRec& rec, EvaluationKind kind);

// The report as one text, lines joined by "\n" (what "Copy retention data" copies).
std::string reportText(const std::vector<std::string>& lines);
// "Copy retention data for EXCEL spreadsheet": line 2 with its line end ("\n"), when
// the report has more than 2 lines; nothing otherwise.
std::optional<std::string> valuesLineForCopy(const std::vector<std::string>& lines);
// "Copy rate constants": line 4 (the k1 value) with its line end, when it exists.
std::optional<std::string> rateConstantLineForCopy(const std::vector<std::string>& lines);

// The saved chromatogram: per point the time, a tab and the signal in the general
// number format with the given decimal separator, each line ended by CR LF.
std::string chromatogramText(const TDataArray& data, char decimalSeparator = '.');
// Writes chromatogramText atomically; std::runtime_error naming the file on failure.
void saveChromatogramText(const std::string& path, const TDataArray& data,
                          char decimalSeparator = '.');

}  // namespace kinetra
