/*
 * Adds the --temperature and --jobs options the commands share, and tells whether a command's
 * subcommand was parsed.
 */
#include "cli/Commands.h"

#include <CLI/CLI.hpp>

namespace kinetra::cli {

void CommonOptions::addTo(CLI::App& sub, const std::string& temperatureHint, const std::string& jobsHint) {
    sub.add_option("--temperature", temperature, temperatureHint)->check(CLI::PositiveNumber);
    sub.add_option("--jobs", jobs, jobsHint)->check(CLI::PositiveNumber);
}

// False before addTo has set sub_.
bool Command::selected() const { return sub_ && sub_->parsed(); }

}  // namespace kinetra::cli
