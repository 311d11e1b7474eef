// The shared 32,000-row data file of the list benchmarks, read once before
// any timing: from the file VIREO_BENCH_ROWS names, else from
// ../shared/bench/rows-32000.txt beside the checkout (or two levels up from
// a worktree). A benchmark program without its data refuses to run instead
// of timing empty lists: benchRowsMain checks before any benchmark starts.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace benchrows {

// Where the rows came from, or what went wrong: for the message.
inline std::string& source() {
    static std::string text;
    return text;
}

inline const std::vector<std::string>& rows() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> out;
        std::vector<std::string> candidates;
        if (const char* env = std::getenv("VIREO_BENCH_ROWS")) {
            // A file named on purpose is the only one tried.
            candidates.push_back(env);
        } else {
            candidates.push_back(VIREO_SOURCE_DIR "/../shared/bench/rows-32000.txt");
            candidates.push_back(VIREO_SOURCE_DIR "/../../shared/bench/rows-32000.txt");
        }
        for (const std::string& path : candidates) {
            std::ifstream in(path);
            if (!in) continue;
            for (std::string line; std::getline(in, line);) out.push_back(line);
            if (in.bad()) out.clear();
            source() = path;
            break;
        }
        if (source().empty()) {
            std::string tried;
            for (const std::string& path : candidates) tried += (tried.empty() ? "" : ", ") + path;
            source() = "cannot open " + tried;
        }
        return out;
    }();
    return lines;
}

// main() of a benchmark program that needs the rows: a clear message and
// status 2 when they cannot be read or are none.
inline int benchRowsMain(int argc, char** argv) {
    if (rows().empty()) {
        std::fprintf(stderr,
                     "%s: no rows to measure (%s%s); set VIREO_BENCH_ROWS to the file of rows "
                     "(rows-32000.txt of the shared data)\n",
                     argc > 0 ? argv[0] : "benchmark", source().c_str(),
                     source().rfind("cannot", 0) == 0 ? "" : ": empty or unreadable");
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace benchrows
