#pragma once
// Reading the data-set tables of the chromatogram simulation: tab-separated text, one
// simulated chromatogram per row. Line 1 is a header, the last two lines are a trailer;
// neither is parsed. Columns 1 to 25 hold name, model, kind and the retention data and
// simulation constants in the field order of KinDataRec (km_1, ksim, ksim_1 and kdc
// skipped); an optional column 26 holds an evaluated rate constant kdc.
#include <string>
#include <string_view>
#include <vector>

#include "kinetics/KinDataRec.h"

namespace kinetra {

// Field cursor over one table line. Fields are separated by one tab each; text after
// the last field taken is ignored. Any empty or malformed field raises `error`, which
// is only ever set, so one flag can serve a whole reading pass.
class TableFieldReader {
public:
    explicit TableFieldReader(std::string_view line) : rest_(line) {}
    // Text up to the next tab (all of the rest when there is none); empty is faulty.
    std::string_view text(bool& error);
    // A number with "." as decimal point that fills the whole field; faulty: 0.0.
    double number(bool& error);
    std::string_view rest() const { return rest_; }

private:
    std::string_view rest_;
};

struct DataSetTable {
    std::vector<KinDataRec> rows;
    int lineCount = 0;        // lines after the header, trailer included
    bool rowError = false;    // a faulty field in columns 1 to 25, or a table without rows
    bool kdcMissing = false;  // column 26 missing or faulty in some row (not an error)
    std::string firstKind;    // the kind column of the first line after the header
};

// Reads a table from decoded text. With readKdc false column 26 is not read (and
// kdcMissing stays false). The rows are complete even when rowError is set: faulty
// numbers read as 0 and the fields after them are still read.
DataSetTable parseDataSetTable(std::string_view text, bool readKdc);

// Reads a table file (8-bit code page or UTF-8/UTF-16 with a byte-order mark).
// Throws std::runtime_error naming the file when it cannot be read.
DataSetTable readDataSetTable(const std::string& path, bool readKdc);

// Only the kind of the first row and the line count, as a quick look before appending
// a table: the three text fields of the first line after the header are read and an
// empty one sets rowError.
DataSetTable peekDataSetTable(std::string_view text);

// The table text of rows (header, rows, two trailer lines), with kdc as column 26
// when withKdc is true. Numbers are written so that they read back to the same value.
std::string formatDataSetTable(const std::vector<KinDataRec>& rows, bool withKdc);

}  // namespace kinetra
