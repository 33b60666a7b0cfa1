/*
 * Builds the evaluation report as separate lines: a title row, a tab-separated values row, then
 * either the rate-constant heading and value or a single notice. The copy helpers pick lines from
 * that vector by fixed position, so they rely on the order evaluationReport produces: values at
 * index 1, the k1 value at index 3. chromatogramText turns the trace into CR LF text, which
 * saveChromatogramText passes to writeFileAtomic.
 */
#include "chromatogram/EvaluationReport.h"

#include "common/ArithmeticError.h"
#include "common/NumberFormat.h"
#include "common/TextDecoding.h"

namespace kinetra {

std::string reportTitleLine() {
    return "tR1 [min]\ttR2 [min]\twh1 [s]\twh2 [s]\th1 [%]\thp [%]\th2 [%]\tA1\tA2";
}

std::string reportValuesLine(const KinDataRec& rec) {
    std::string s;
    s += formatFixed(rec.trA, 3, 9);
    s += '\t';
    s += formatFixed(rec.trB, 3, 9);
    s += '\t';
    s += formatFixed(rec.wh1, 1, 5);
    s += '\t';
    s += formatFixed(rec.wh2, 1, 5);
    // The three heights and two areas share one format, so they are appended in column order in
    // one loop, each preceded by its tab.
    for (double v : {rec.h1, rec.hp, rec.h2, rec.a1, rec.a2}) {
        s += '\t';
        s += formatFixed(v, 2, 5);
    }
    return s;
}

std::vector<std::string> evaluationReport(const KinDataRec& rec, EvaluationKind kind) {
    std::vector<std::string> lines{reportTitleLine(), reportValuesLine(rec)};
    if (!rec.good) {
        lines.emplace_back(kNoRateConstant);
        return lines;
    }
    lines.emplace_back("k1 [1/s]");
    lines.push_back(formatExponent12(rec.kdc));
    if (kind == EvaluationKind::Isomerization) {
        lines.emplace_back("k-1 [1/s]");
        lines.push_back(formatExponent12(checkedMul(rec.kdc, rec.ratioAB)));
    }
    return lines;
}

std::string reportText(const std::vector<std::string>& lines) {
    std::string s;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) s += '\n';
        s += lines[i];
    }
    return s;
}

std::optional<std::string> valuesLineForCopy(const std::vector<std::string>& lines) {
    // A report from evaluationReport always has at least three lines, so only a shorter vector,
    // such as an empty report, yields nothing here.
    if (lines.size() <= 2) return std::nullopt;
    return lines[1] + "\n";
}

std::optional<std::string> rateConstantLineForCopy(const std::vector<std::string>& lines) {
    // A report without a rate constant has three lines and no fourth: nothing to copy.
    if (lines.size() < 4) return std::nullopt;
    return lines[3] + "\n";
}

std::string chromatogramText(const TDataArray& data, char decimalSeparator) {
    std::string s;
    s.reserve(data.size() * 24);
    for (const TDataPoint& p : data) {
        s += formatGeneral(p.x, decimalSeparator);
        s += '\t';
        s += formatGeneral(p.y, decimalSeparator);
        s += "\r\n";
    }
    return s;
}

void saveChromatogramText(const std::string& path, const TDataArray& data, char decimalSeparator) {
    writeFileAtomic(path, chromatogramText(data, decimalSeparator));
}

}  // namespace kinetra
