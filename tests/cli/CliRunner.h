/*
 * CliTest gives each test its own folder under the system temp directory, named by process id,
 * suite and test name, and empties it before the test and removes it after. file writes a text
 * into that folder and returns the full path that tests pass to the tool. run writes the standard
 * input text to .stdin in the folder, starts the tool from there through the shell with every
 * argument quoted, and reads .stdout and .stderr back into a CliRun, so a test must not name its
 * own files .stdin, .stdout or .stderr.
 */
#pragma once
// Runs the built kinetra-cli in a scratch folder and captures its exit status, standard
// output and standard error.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kinetra::clitest {

// status stays -1 unless the shell exited normally; out and err hold the captured bytes unchanged.
struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps line ends byte for byte, so a test can check for "\r\n" in a written file.
inline std::string readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeWhole(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

inline std::string shellQuote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) {
        if (c == '\'') q += "'\\''";
        else q += c;
    }
    return q + "'";
}

// A scratch folder per test, removed afterwards.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("kinetra-cli-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        // Clears what a run with the same process id and test name may have left behind.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path path(const std::string& name) const { return dir_ / name; }
    std::string file(const std::string& name, const std::string& text) const {
        writeWhole(path(name), text);
        return path(name).string();
    }

    // Runs the tool with `args`; `stdinText` is fed to its standard input.
    CliRun run(const std::vector<std::string>& args, const std::string& stdinText = {}) const {
        // Written even when empty, so the tool's standard input is always a file and never the
        // terminal.
        writeWhole(dir_ / ".stdin", stdinText);
        std::string cmd = "cd " + shellQuote(dir_.string()) + " && " + shellQuote(KINETRA_CLI_PATH);
        for (const std::string& a : args) cmd += " " + shellQuote(a);
        cmd += " <.stdin >.stdout 2>.stderr";
        const int raw = std::system(cmd.c_str());
        CliRun r;
        // A tool ended by a signal reports -1, which no test expects as an exit status.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = readWhole(dir_ / ".stdout");
        r.err = readWhole(dir_ / ".stderr");
        return r;
    }

    std::filesystem::path dir_;
};

}  // namespace kinetra::clitest
