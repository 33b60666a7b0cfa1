#include "datasets/DataSetTable.h"

#include "common/NumberFormat.h"
#include "common/NumberParse.h"
#include "common/TextDecoding.h"

namespace kinetra {

std::string_view TableFieldReader::take() {
    const size_t tab = rest_.find('\t');
    std::string_view field;
    if (tab == std::string_view::npos) {
        field = rest_;
        rest_ = {};
    } else {
        field = rest_.substr(0, tab);
        rest_.remove_prefix(tab + 1);
    }
    return field;
}

std::string_view TableFieldReader::text(bool& error) {
    const std::string_view field = take();
    if (field.empty()) error = true;
    return field;
}

double TableFieldReader::number(bool& error) {
    double value = 0.0;
    if (!tryParseNumber(take(), value)) {
        error = true;
        return 0.0;
    }
    return value;
}

namespace {

// Lines after the header; the last two of them are the trailer.
int linesAfterHeader(const std::vector<std::string_view>& lines) {
    return lines.empty() ? 0 : static_cast<int>(lines.size()) - 1;
}

void readRow(std::string_view line, KinDataRec& rec, bool readKdc, bool& rowError,
             bool& kdcMissing) {
    TableFieldReader f(line);
    rec.filename = f.text(rowError);
    rec.model = f.text(rowError);
    rec.typ = f.text(rowError);
    rec.t0 = f.number(rowError);
    rec.trA = f.number(rowError);
    rec.trB = f.number(rowError);
    rec.k1 = f.number(rowError);
    rec.k2 = f.number(rowError);
    rec.ca0 = f.number(rowError);
    rec.cb0 = f.number(rowError);
    rec.wh1 = f.number(rowError);
    rec.wh2 = f.number(rowError);
    rec.n1 = f.number(rowError);
    rec.n2 = f.number(rowError);
    rec.h1 = f.number(rowError);
    rec.hp = f.number(rowError);
    rec.h2 = f.number(rowError);
    rec.a1 = f.number(rowError);
    rec.a2 = f.number(rowError);
    rec.ks1 = f.number(rowError);
    rec.ks_1 = f.number(rowError);
    rec.km = f.number(rowError);
    rec.threshold = f.number(rowError);
    rec.alpha = f.number(rowError);
    rec.r = f.number(rowError);
    if (readKdc) rec.kdc = f.number(kdcMissing);
}

}  // namespace

DataSetTable parseDataSetTable(std::string_view text, bool readKdc) {
    DataSetTable table;
    const std::vector<std::string_view> lines = splitLines(text);
    table.lineCount = linesAfterHeader(lines);
    const int rowCount = table.lineCount >= 2 ? table.lineCount - 2 : 0;
    table.rows.resize(static_cast<size_t>(rowCount));
    for (int i = 0; i < rowCount; ++i)
        readRow(lines[static_cast<size_t>(i) + 1], table.rows[static_cast<size_t>(i)], readKdc,
                table.rowError, table.kdcMissing);
    if (rowCount == 0) table.rowError = true;
    if (table.lineCount >= 1) {
        // The kind of the first line after the header, whether or not it is a row.
        TableFieldReader f(lines[1]);
        bool ignored = false;
        f.text(ignored);
        f.text(ignored);
        table.firstKind = std::string(f.text(ignored));
    }
    return table;
}

DataSetTable readDataSetTable(const std::string& path, bool readKdc) {
    return parseDataSetTable(decodeText(readFileBytes(path)), readKdc);
}

DataSetTable peekDataSetTable(std::string_view text) {
    DataSetTable table;
    const std::vector<std::string_view> lines = splitLines(text);
    table.lineCount = linesAfterHeader(lines);
    TableFieldReader f(table.lineCount >= 1 ? lines[1] : std::string_view{});
    f.text(table.rowError);  // name
    f.text(table.rowError);  // model
    table.firstKind = std::string(f.text(table.rowError));
    return table;
}

std::string formatDataSetTable(const std::vector<KinDataRec>& rows, bool withKdc) {
    std::string out =
        "Name\tModel\tType\tt0\ttrA\ttrB\tk1\tk2\tcA0\tcB0\twh1\twh2\tN1\tN2\th1\thp\th2\t"
        "A1\tA2\tks1\tks-1\tkm\tthreshold\talpha\tR";
    if (withKdc) out += "\tkUE";
    out += "\r\n";
    for (const KinDataRec& r : rows) {
        out += r.filename;
        out += '\t';
        out += r.model;
        out += '\t';
        out += r.typ;
        for (double v : {r.t0, r.trA, r.trB, r.k1, r.k2, r.ca0, r.cb0, r.wh1, r.wh2, r.n1, r.n2,
                         r.h1, r.hp, r.h2, r.a1, r.a2, r.ks1, r.ks_1, r.km, r.threshold, r.alpha,
                         r.r}) {
            out += '\t';
            out += formatRoundTrip(v);
        }
        if (withKdc) {
            out += '\t';
            out += formatRoundTrip(r.kdc);
        }
        out += "\r\n";
    }
    out += "Rows\t" + std::to_string(rows.size()) + "\r\n";
    out += "End of data set\r\n";
    return out;
}

}  // namespace kinetra
