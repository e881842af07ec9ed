// Simplified-to-traditional conversion of 1 MB of screen texts: our converter, and OpenCC's own
// converter on the same text when OpenCC is installed (phrase-level s2t, for comparison).
#include "bench/BenchDataDir.h"
#include "kernel/texts/LanguageSimplifiedChinese.h"
#include "kernel/texts/ZMChineseConvert.h"
#include "platform/foundation/Environment.h"

#include <benchmark/benchmark.h>

#if defined(ZENTHO_HAVE_OPENCC)
#include <opencc/SimpleConverter.hpp>
#endif

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// 1 << 20 is 1,048,576 bytes; the built text ends at the last line break near this size, so it can
// differ slightly.
constexpr std::size_t benchTextBytes = 1 << 20;

struct ConvertBenchEnvironment {
    ConvertBenchEnvironment()
        : dataDir("convert")
        , environment(Fnd::Environment::Options {
              .dataDir = dataDir.path,
              .resourceDir = std::filesystem::path(ZENTHO_SOURCE_DIR) / "resources",
              .clock = Fnd::Environment::ClockKind::Virtual,
          })
    {
        // The home, user-centre and recharge tables: Chinese mixed with digits, Latin and "%@".
        LanguageSimplifiedChinese tables;
        std::string all;
        for (auto* table : { &tables.homeTextData, &tables.userCenterTextData, &tables.rechargeTextData }) {
            for (auto& entry : **table)
                all += entry + "\n";
        }
        // Whole copies of the tables are appended until the size is reached, so the tables must
        // yield at least one entry or this loop would not end.
        while (text.size() < benchTextBytes)
            text += all;
        // Cuts just after the last line break at or before index 1,048,576, so no multi-byte
        // character is split and the text is at most 1,048,577 bytes.
        text.resize(text.rfind('\n', benchTextBytes) + 1);
    }

    // Must stay declared before environment, whose initializer reads dataDir.path.
    BenchDataDir dataDir;
    Fnd::Environment environment;
    std::string text;
};

ConvertBenchEnvironment& convertBench()
{
    // Built on the first call and then shared, so each benchmark calls this before its loop to
    // keep the setup untimed.
    static ConvertBenchEnvironment bench;
    return bench;
}

void BM_ZMChineseConvert(benchmark::State& state)
{
    auto& bench = convertBench();
    auto& convert = ZMChineseConvert::getInstance();
    // Made once outside the loop, so building the Str is not timed.
    Fnd::Str input(bench.text);
    for (auto _ : state)
        benchmark::DoNotOptimize(convert.convertSimplifiedToTraditional(input));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench.text.size()));
}
BENCHMARK(BM_ZMChineseConvert)->Unit(benchmark::kMillisecond);

void BM_ZMChineseConvertLoadLists(benchmark::State& state)
{
    auto& bench = convertBench();
    // Each pass constructs a fresh converter instead of using getInstance(), and the temporary's
    // destruction is timed too.
    for (auto _ : state)
        benchmark::DoNotOptimize(std::make_unique<ZMChineseConvert>(bench.environment));
}
BENCHMARK(BM_ZMChineseConvertLoadLists)->Unit(benchmark::kMicrosecond);

#if defined(ZENTHO_HAVE_OPENCC)
void BM_OpenCCSimpleConverter(benchmark::State& state)
{
    auto& bench = convertBench();
    // Constructed before the loop, so only Convert is measured.
    opencc::SimpleConverter converter("s2t.json");
    for (auto _ : state)
        benchmark::DoNotOptimize(converter.Convert(bench.text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bench.text.size()));
}
BENCHMARK(BM_OpenCCSimpleConverter)->Unit(benchmark::kMillisecond);
#endif

}
