// Writes the example data-set tables shipped in examples/datasets/.
//
//   make_dataset_examples <output folder>
//
// The tables are synthetic: every row draws plausible retention data and simulation
// rate constants and gets the plateau height at which the program's own evaluation
// returns the simulation's apparent rate constant with a log-normal scatter of about
// 10 % (see src/datasets/DataSetGenerator.h). The seeds are fixed, so running the
// program again writes the same files.
#include <cstdio>
#include <exception>
#include <string>

#include "common/TextDecoding.h"
#include "datasets/DataSetGenerator.h"
#include "datasets/DataSetTable.h"

namespace {

void writeTable(const std::string& path, const kinetra::DataSetGeneratorOptions& options,
                bool withKdc) {
    const auto rows = kinetra::generateDataSetRows(options);
    kinetra::writeFileAtomic(path, kinetra::formatDataSetTable(rows, withKdc));
    std::printf("%s: %zu rows\n", path.c_str(), rows.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    try {
        kinetra::DataSetGeneratorOptions rs;
        rs.kind = kinetra::kKindEnantiomerization;
        rs.rows = 400;
        rs.seed = 20261212;
        rs.namePrefix = "RS_";
        writeTable(dir + "/enantiomerization.tab", rs, false);

        // A second table of the same kind to append with "Add dataset".
        rs.rows = 150;
        rs.seed = 20261213;
        rs.namePrefix = "RS2_";
        writeTable(dir + "/enantiomerization-more.tab", rs, false);

        // Rows that already carry the evaluated constant in column 26: compared with
        // the simulation as soon as the table is opened.
        rs.rows = 300;
        rs.seed = 20261214;
        rs.namePrefix = "RSK_";
        writeTable(dir + "/enantiomerization-evaluated.tab", rs, true);

        kinetra::DataSetGeneratorOptions ez;
        ez.kind = kinetra::kKindIsomerization;
        ez.rows = 200;
        ez.seed = 20261215;
        ez.namePrefix = "EZ_";
        writeTable(dir + "/isomerization.tab", ez, false);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
