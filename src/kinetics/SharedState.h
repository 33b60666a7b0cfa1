#pragma once
// The state that the tabs of the main window share. The main window owns one
// instance for the program's lifetime and hands it to each tab by reference.
#include <string>
#include <vector>

#include "kinetics/KinDataRec.h"

namespace kinetra {

struct SharedState {
    // The current rows: one row after a single-chromatogram evaluation, a batch job's
    // or data-set table's rows after reading them. Whichever ran last owns them.
    std::vector<KinDataRec> DData;
    int DDataLength = 0;            // always DData.size()
    std::string typus;              // kind of the current rows
    bool DataEvaluated = false;     // rows hold valid data-set evaluation results
    bool pmr = true;                // principle of micro-reversibility switch
    int sp1 = 250;                  // file column width, normal view
    int sp2 = 250;                  // file column width, wide (toggled) view
    std::string myfolder;           // settings folder

    void setRows(std::vector<KinDataRec> rows) {
        DData = std::move(rows);
        DDataLength = static_cast<int>(DData.size());
    }
    void clearRows() {
        DData.clear();
        DDataLength = 0;
    }
};

}  // namespace kinetra
