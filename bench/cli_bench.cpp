// Evaluating a folder of 1,000 chromatogram files of 10,000 points each as E/Z with
// kinetra-cli, on one and on two threads (--jobs 1, --jobs 2). The files are generated
// once into a scratch folder; each run starts the built tool on the whole folder, so the
// figure includes reading, parsing, detection, the rate constant and the tsv output.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "chromatogram/SyntheticChromatogram.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 1000;

// kinetra-cli sits in the build folder, one level above the benchmark programs.
fs::path cliPath() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "kinetra-cli";
}

const fs::path& chromatogramFolder() {
    static const fs::path folder = [] {
        const fs::path dir = fs::temp_directory_path() / ("kinetra-cli-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        for (int i = 0; i < kFiles; ++i) {
            kinetra::SyntheticChromatogramParams p;
            p.tEnd = 19.998;  // 10,000 samples at 0.002 min
            p.dt = 0.002;
            p.seed = static_cast<std::uint64_t>(i + 1);
            p.tR1 = 5.5 + 0.001 * (i % 500);
            p.tR2 = 9.5 + 0.002 * (i % 400);
            p.plateau = 60 + (i % 150);
            char name[32];
            std::snprintf(name, sizeof name, "c%04d.txt", i);
            std::ofstream(dir / name, std::ios::binary) << kinetra::syntheticChromatogramText(p);
        }
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(fs::temp_directory_path() / ("kinetra-cli-bench-" + std::to_string(::getpid())), ec);
        });
        return dir;
    }();
    return folder;
}

void BM_EvaluateFolderEZ(benchmark::State& state) {
    const fs::path cli = cliPath();
    if (!fs::exists(cli)) {
        state.SkipWithError("kinetra-cli is not built");
        return;
    }
    const fs::path& dir = chromatogramFolder();
    const std::string cmd = "'" + cli.string() + "' evaluate --kind ez --format tsv --jobs " +
                            std::to_string(state.range(0)) + " '" + dir.string() + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(cmd.c_str()) != 0) {
            state.SkipWithError("kinetra-cli failed");
            return;
        }
    }
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(kFiles) * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EvaluateFolderEZ)->ArgName("jobs")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
