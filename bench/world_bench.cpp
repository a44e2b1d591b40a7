// Generating each world from its description: the time it takes and the most heap memory it holds at once.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "content/world/world_catalogue.h"
#include "content/world/world_generator.h"

namespace {

// Heap bytes in use and the most in use since the last reset, counted by the replaced operators below.
std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void Count(void* block) {
    if (block == nullptr) {
        return;
    }
    const long long now = liveBytes.fetch_add(static_cast<long long>(malloc_usable_size(block))) +
                          static_cast<long long>(malloc_usable_size(block));
    long long peak = peakBytes.load();
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
}

void* Allocate(std::size_t size) {
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    Count(block);
    return block;
}

void Release(void* block) {
    if (block != nullptr) {
        liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(block)));
        std::free(block);
    }
}

void GenerateNamedWorld(benchmark::State& state, const std::string& name) {
    const std::optional<kite::content::WorldDescription> description = kite::content::DescribeWorld(name);
    if (!description.has_value()) {
        state.SkipWithError("no such world");
        return;
    }
    long long peak = 0;
    for (auto _ : state) {
        const long long before = liveBytes.load();
        peakBytes.store(before);
        kite::content::WorldResult result = kite::content::GenerateWorld(*description);
        peak = std::max(peak, peakBytes.load() - before);
        if (!result.world.has_value()) {
            state.SkipWithError("the description has problems");
            return;
        }
        benchmark::DoNotOptimize(result.world->heights.Heights().data());
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    state.counters["cells"] = static_cast<double>(description->width) * static_cast<double>(description->depth);
}

const bool registered = [] {
    for (const std::string& name : kite::content::WorldNames()) {
        benchmark::RegisterBenchmark(("GenerateWorld/" + name).c_str(), [name](benchmark::State& state) {
            GenerateNamedWorld(state, name);
        })->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}

void* operator new[](std::size_t size) {
    return Allocate(size);
}

// The standard library asks for temporary buffers without exceptions and gives them back through plain delete, so
// these must come from the same place.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    void* block = std::malloc(size == 0 ? 1 : size);
    Count(block);
    return block;
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    void* block = std::malloc(size == 0 ? 1 : size);
    Count(block);
    return block;
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
    Release(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept {
    Release(block);
}

void operator delete(void* block) noexcept {
    Release(block);
}

void operator delete[](void* block) noexcept {
    Release(block);
}

void operator delete(void* block, std::size_t) noexcept {
    Release(block);
}

void operator delete[](void* block, std::size_t) noexcept {
    Release(block);
}
