// The benchmark program's entry: it names the game to the engine before any
// benchmark loads an asset; the report alone on standard output (the
// game's own log lines go to standard error, so that --benchmark_format=json
// stays valid JSON), and a failing exit when any benchmark reported an error
// (a lost message, a missing map, a program that did not run).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/ApplicationIdentity.h"
#include "shell/GameIdentity.h"

#include <ext/stdio_filebuf.h>
#include <iostream>
#include <memory>
#include <vector>

namespace {

// Passes everything to the chosen display reporter and counts failed runs.
class CountingReporter : public benchmark::BenchmarkReporter {
  public:
    explicit CountingReporter(benchmark::BenchmarkReporter* inner) : inner_(inner) {}
    bool ReportContext(const Context& context) override { return inner_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& reports) override {
        for (const Run& run : reports) failures_ += run.error_occurred ? 1 : 0;
        inner_->ReportRuns(reports);
    }
    void Finalize() override { inner_->Finalize(); }
    int failures() const { return failures_; }

  private:
    benchmark::BenchmarkReporter* inner_;
    int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int report = dup(STDOUT_FILENO);
    if (report < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;
    __gnu_cxx::stdio_filebuf<char> buffer(report, std::ios::out);
    std::ostream out(&buffer);
    eng::setApplicationIdentity(gameIdentity(KV2_BUILD_ASSET_DIR));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::unique_ptr<benchmark::BenchmarkReporter> display(benchmark::CreateDefaultDisplayReporter());
    display->SetOutputStream(&out);
    display->SetErrorStream(&std::cerr);
    CountingReporter counting(display.get());
    counting.SetOutputStream(&out);
    counting.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&counting);
    benchmark::Shutdown();
    out.flush();
    if (counting.failures() > 0) std::cerr << counting.failures() << " benchmark(s) failed\n";
    return counting.failures() > 0 ? 1 : 0;
}
