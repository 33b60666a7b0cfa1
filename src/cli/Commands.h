#pragma once
// The commands of kinetra-cli. Each adds its subcommand with its options to the
// application and, once the command line is parsed, runs and returns the exit status.
#include <optional>
#include <string>
#include <vector>

#include "cli/Processing.h"

namespace CLI {
class App;
}

namespace kinetra::cli {

// Options several commands share.
struct CommonOptions {
    std::optional<double> temperature;  // --temperature K
    int jobs = 0;                       // --jobs N (0: all cores)

    // Adds --temperature and --jobs to the command, each with the command's own hint.
    void addTo(CLI::App& sub, const std::string& temperatureHint, const std::string& jobsHint);
};

// A subcommand of the tool; chosen when the parsed command line names it.
class Command {
public:
    bool selected() const;

protected:
    CLI::App* sub_ = nullptr;
};

class EvaluateCommand : public Command {
public:
    void addTo(CLI::App& app);
    int run();

private:
    std::vector<std::string> files_;
    std::string kind_ = "rs";
    double deadTime_ = 1.0;
    int noise_ = 20;
    int slope1_ = 0, slope2_ = 0;
    double width1_ = 0, width2_ = 0;
    double plateauShift_ = 0;
    std::optional<double> peakRatio_, equilibriumRatio_;
    std::string microReversibility_ = "off";
    std::optional<std::string> fa_, fb_;
    std::string window_;
    std::string format_ = "report";
    CommonOptions common_;
    ProcessingOptions processing_;
};

class BatchCommand : public Command {
public:
    void addTo(CLI::App& app);
    int run();

private:
    std::string job_;
    std::string kind_ = "rs";
    std::string microReversibility_ = "on";
    std::string format_ = "table";
    CommonOptions common_;
};

class DataSetCommand : public Command {
public:
    void addTo(CLI::App& app);
    int run();

private:
    std::string table_;
    std::vector<std::string> add_;
    int deviation_ = 20;
    std::string microReversibility_ = "on";
    bool noEvaluate_ = false;
    bool regression_ = false;
    int threshold_ = 100;
    std::string format_ = "tsv";
    CommonOptions common_;
};

// `spline` and `process`: write the processed chromatogram as saved text.
class ProcessCommand : public Command {
public:
    void addTo(CLI::App& app);
    int run();

private:
    std::string file_;
    std::string output_;
    bool force_ = false;
    ProcessingOptions processing_;
};

class SplineCommand : public Command {
public:
    void addTo(CLI::App& app);
    int run();

private:
    std::string file_;
    int factor_ = 20;
    std::string output_;
    bool force_ = false;
};

// The whole tool: parses the command line and runs the chosen command.
int runKinetraCli(int argc, char** argv);

}  // namespace kinetra::cli
