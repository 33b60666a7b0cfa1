#pragma once
// What the commands of kinetra-cli share: exit codes, reading inputs (a file or standard
// input), writing outputs without overwriting a user's file by accident, running work
// items on several threads with the results kept in input order, and the tab-separated
// and JSON renderings of an evaluation record.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kinetics/KinDataRec.h"

namespace kinetra::cli {

class JsonWriter;

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // some input could not be evaluated
inline constexpr int kExitUsage = 2;   // wrong command line

inline constexpr const char* kStdinName = "-";

// A command-line value that is out of range or malformed (exit status 2).
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads a whole input: "-" is standard input (it can be read only once per run).
// std::runtime_error naming the file when it cannot be read.
std::string readInputBytes(const std::string& name);

// The inputs named on the command line: a folder stands for its chromatogram files
// (the extensions the file list of the program shows), sorted by name.
std::vector<std::string> expandChromatogramInputs(const std::vector<std::string>& names);

// Writes `text` to standard output when `path` is empty or "-", otherwise atomically to
// the file. An existing file is only replaced when `force` is set; otherwise
// std::runtime_error explains why nothing was written.
void writeOutput(const std::string& path, std::string_view text, bool force);

// Prints "kinetra-cli: <where>: <message>" (or just the message when it already names
// `where`) on standard error.
void printError(std::string_view where, std::string_view message);
void printNote(std::string_view where, std::string_view message);

// The number of worker threads for `requested` (0: all cores).
int resolveJobs(int requested);
// Calls fn(i) for i = 0 .. count-1 on up to `jobs` threads. fn must only touch the
// work item i; the caller writes the results out in index order afterwards.
void parallelFor(int count, int jobs, const std::function<void(int)>& fn);

// One field of a KinDataRec: its name and its value as text, number or flag.
struct RecordField {
    enum class Type { Text, Number, Flag };
    const char* name;
    Type type;
    std::string text;
    double number = 0;
    bool flag = false;
};
// Every field of the record in declaration order.
std::vector<RecordField> recordFields(const KinDataRec& rec);

// The backward rate constant k-1 = kdc * ratioAB (equal to kdc for enantiomerization,
// where ratioAB is 1).
double backwardConstant(const KinDataRec& rec);

// Gibbs activation energy and half-life of an accepted rate constant at the temperature
// given with --temperature; absent for rows without one.
struct ActivationValues {
    bool present = false;
    double dG = 0;        // kJ/mol
    double halfLife = 0;  // s
};
ActivationValues activationValues(const KinDataRec& rec, std::optional<double> temperature);

// The activation values in tab-separated output: the column names (each behind a tab) and
// the two fields of a row, empty where the row has none.
inline constexpr const char* kActivationTsvColumns = "\tdG_kJ_per_mol\thalf_life_s";
std::string tsvActivation(const ActivationValues& a);
// The activation values as the members "dG_kJ_per_mol" and "half_life_s" of a JSON
// object, null where the row has none.
void writeActivationJson(JsonWriter& json, const ActivationValues& a);

// "3, 7, 12": line numbers for a message, the first ten and "and N more" for the rest.
std::string lineList(const std::vector<int>& lines);

// Numbers of tab-separated output: 17 significant digits.
std::string tsvNumber(double value);
// A field of tab-separated output: tabs and line ends inside text become blanks.
std::string tsvText(std::string_view text);

}  // namespace kinetra::cli
