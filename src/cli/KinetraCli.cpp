/*
 * Entry point of the command-line tool. It registers five subcommands, of which exactly one is
 * required, parses argv, runs the selected subcommand and maps the outcome to an exit code.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/CliSupport.h"
#include "cli/Commands.h"

namespace kinetra::cli {

int runKinetraCli(int argc, char** argv) {
    CLI::App app{"kinetra-cli: kinetic evaluation of dynamic chromatograms (rate constant k1 of R/S, E/Z and A->B "
                 "interconversions) with the same evaluation as the program"};
    app.set_version_flag("--version", std::string("Version ") + KINETRA_VERSION, "Print the version text and exit");
    app.require_subcommand(1);

    EvaluateCommand evaluate;
    BatchCommand batch;
    DataSetCommand dataset;
    SplineCommand spline;
    ProcessCommand process;
    evaluate.addTo(app);
    batch.addTo(app);
    dataset.addTo(app);
    spline.addTo(app);
    process.addTo(app);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints the help, the version or the parse error. Code 0 (help or version) maps
        // to kExitOk, and any other code to kExitUsage.
        const int code = app.exit(e);
        return code == 0 ? kExitOk : kExitUsage;
    }
    try {
        if (evaluate.selected()) return evaluate.run();
        if (batch.selected()) return batch.run();
        if (dataset.selected()) return dataset.run();
        if (spline.selected()) return spline.run();
        if (process.selected()) return process.run();
    } catch (const UsageError& e) {
        std::cerr << "kinetra-cli: " << e.what() << "\nRun with --help for more information.\n";
        return kExitUsage;
    } catch (const std::exception& e) {
        std::cerr << "kinetra-cli: " << e.what() << '\n';
        return kExitFailed;
    }
    // Reached only when no subcommand reports itself selected.
    return kExitUsage;
}

}  // namespace kinetra::cli
