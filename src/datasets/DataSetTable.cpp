#include "datasets/DataSetTable.h"

#include <algorithm>
#include <climits>

#include "common/NumberFormat.h"
#include "common/FieldReaders.h"
#include "common/TextDecoding.h"

namespace kinetra {

std::string_view TableFieldReader::text(bool& error) { return ExtractStringView(rest_, error); }

double TableFieldReader::number(bool& error) { return ExtractValue(rest_, error); }

namespace {

// A table that cannot hold this many good rows is not kept: a file of line breaks
// alone would otherwise ask for hundreds of bytes of rows per byte read.
constexpr long long kMaxRowsOfFaultyTable = 1000000;

// Walks the lines of a text: they end at CR LF, LF or CR, and a line end at the very
// end of the text does not start another line.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}
    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        size_t end = pos_;
        while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
        line = text_.substr(pos_, end - pos_);
        if (end < text_.size() && text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n')
            ++end;
        pos_ = end + 1;
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

long long countLines(std::string_view text) {
    long long n = 0;
    std::string_view line;
    LineCursor cursor(text);
    while (cursor.next(line)) ++n;
    return n;
}

// The line after the header, or an empty line when there is none.
std::string_view firstLineAfterHeader(std::string_view text) {
    LineCursor cursor(text);
    std::string_view line;
    if (!cursor.next(line) || !cursor.next(line)) return {};
    return line;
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
    const long long lines = countLines(text);
    const long long afterHeader = lines > 0 ? lines - 1 : 0;
    long long rowCount = afterHeader >= 2 ? afterHeader - 2 : 0;
    table.lineCount = static_cast<int>(std::min<long long>(afterHeader, INT_MAX));
    if (rowCount > kMaxRowsOfFaultyTable) {
        // A good row holds at least 24 tabs; with fewer tabs in the whole text some row
        // is faulty for certain, and the rows are not worth their memory.
        const long long tabs = std::count(text.begin(), text.end(), '\t');
        if (tabs < 24 * rowCount || rowCount > INT_MAX) rowCount = 0;
    }
    table.rows.resize(static_cast<size_t>(rowCount));
    LineCursor cursor(text);
    std::string_view line;
    cursor.next(line);  // header
    for (KinDataRec& rec : table.rows) {
        cursor.next(line);
        readRow(line, rec, readKdc, table.rowError, table.kdcMissing);
    }
    if (rowCount == 0) table.rowError = true;
    // The kind of the first line after the header, whether or not it is a row.
    TableFieldReader f(firstLineAfterHeader(text));
    bool ignored = false;
    f.text(ignored);
    f.text(ignored);
    table.firstKind = std::string(f.text(ignored));
    return table;
}

DataSetTable readDataSetTable(const std::string& path, bool readKdc) {
    return parseDataSetTable(decodeText(readFileBytes(path)), readKdc);
}

DataSetTable peekDataSetTable(std::string_view text) {
    DataSetTable table;
    const long long lines = countLines(text);
    table.lineCount = static_cast<int>(std::min<long long>(lines > 0 ? lines - 1 : 0, INT_MAX));
    TableFieldReader f(firstLineAfterHeader(text));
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
