// Generating each world from its description: the time it takes and the most heap memory it holds at once.
#include <benchmark/benchmark.h>

#include "bench/heap_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "content/world/world_catalogue.h"
#include "content/world/world_generator.h"

namespace {

// The description is looked up once, before the timed loop, so the measured time is that of
// GenerateWorld and the heap bookkeeping around it.
void GenerateNamedWorld(benchmark::State& state, const std::string& name) {
    const std::optional<kite::content::WorldDescription> description = kite::content::DescribeWorld(name);
    if (!description.has_value()) {
        state.SkipWithError("no such world");
        return;
    }
    long long peak = 0;
    for (auto _ : state) {
        // Heap already in use is subtracted from the peak below, so the figure counts only what
        // generation adds; max keeps the worst iteration.
        const long long before = kite::bench::HeapInUse();
        kite::bench::RestartHeapPeak();
        kite::content::WorldResult result = kite::content::GenerateWorld(*description);
        peak = std::max(peak, kite::bench::HeapPeak() - before);
        if (!result.world.has_value()) {
            state.SkipWithError("the description has problems");
            return;
        }
        // Keeps the compiler from dropping the generated heights as unused work.
        benchmark::DoNotOptimize(result.world->heights.Heights().data());
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    state.counters["cells"] = static_cast<double>(description->width) * static_cast<double>(description->depth);
}

// Initialising this constant registers the benchmarks before main runs. The lambda copies name
// because it is called long after the loop has ended.
const bool registered = [] {
    for (const std::string& name : kite::content::WorldNames()) {
        benchmark::RegisterBenchmark(("GenerateWorld/" + name).c_str(), [name](benchmark::State& state) {
            GenerateNamedWorld(state, name);
        })->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
