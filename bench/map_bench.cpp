// Painting the course maps: each map's base (its world already generated; kite_world_bench times that) and each
// course's overprint on it, with the picture's size and the memory it takes. The first load of a course's picture
// costs its world's generation, the base map and the overprint; the other courses of the same map only the overprint.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <sys/resource.h>
#include "bench/heap_counter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "app/pictures/game_pictures.h"
#include "content/art/text_painter.h"
#include "content/map/map_painter.h"
#include "content/world/world_catalogue.h"
#include "content/world/world_generator.h"
#include "game/state/catalogue.h"

namespace {

constexpr double mebibyte = 1024.0 * 1024.0;

double SurfaceMiB(const kite::content::MapFrame& frame) {
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, frame.width);
    return static_cast<double>(stride) * frame.height / mebibyte;
}

// One generated world per map for the whole run, and the painter of its map.
const kite::content::World& WorldOf(const std::string& name) {
    static std::map<std::string, std::unique_ptr<kite::content::World>> worlds;
    std::unique_ptr<kite::content::World>& slot = worlds[name];
    if (slot == nullptr) {
        kite::content::WorldResult result = kite::content::GenerateWorld(*kite::content::DescribeWorld(name));
        slot = std::make_unique<kite::content::World>(std::move(*result.world));
    }
    return *slot;
}

const kite::content::MapPainter& PainterOf(const std::string& name) {
    static std::map<std::string, std::unique_ptr<kite::content::MapPainter>> painters;
    std::unique_ptr<kite::content::MapPainter>& slot = painters[name];
    if (slot == nullptr) {
        slot = std::make_unique<kite::content::MapPainter>(WorldOf(name));
    }
    return *slot;
}

void BaseMap(benchmark::State& state, const std::string& name) {
    const kite::content::World& world = WorldOf(name);
    long long peak = 0;
    kite::content::MapFrame frame;
    float interval = 0.0f;
    for (auto _ : state) {
        const long long before = kite::bench::HeapInUse();
        kite::bench::RestartHeapPeak();
        const kite::content::MapPainter painter(world);
        peak = std::max(peak, kite::bench::HeapPeak() - before);
        frame = painter.Frame();
        interval = painter.ContourInterval();
        benchmark::DoNotOptimize(&painter);
    }
    state.counters["width"] = frame.width;
    state.counters["height"] = frame.height;
    state.counters["interval_m"] = static_cast<double>(interval);
    state.counters["heap_peak_MiB"] = static_cast<double>(peak) / mebibyte;
    // The base map's surface, kept for the overprints.
    state.counters["surface_MiB"] = SurfaceMiB(frame);
}

void CourseMap(benchmark::State& state, const kite::game::CourseRow& course) {
    const kite::content::MapPainter& painter = PainterOf(std::string(course.map));
    const std::optional<kite::content::CourseOverprint> overprint =
        course.table == nullptr ? std::nullopt : kite::app::CourseOverprintOf(*course.table);
    long long peak = 0;
    for (auto _ : state) {
        const long long before = kite::bench::HeapInUse();
        kite::bench::RestartHeapPeak();
        kite::content::Raster raster = overprint.has_value() ? painter.CourseMap(*overprint) : painter.BaseMap();
        peak = std::max(peak, kite::bench::HeapPeak() - before);
        benchmark::DoNotOptimize(raster.rgba.data());
    }
    state.counters["controls"] = overprint.has_value() ? static_cast<double>(overprint->controls.size()) : 0.0;
    state.counters["picture_MiB"] =
        static_cast<double>(painter.Frame().width) * painter.Frame().height * 4.0 / mebibyte;
    // The picture itself, and while it is painted one more surface of the same size.
    state.counters["heap_peak_MiB"] = static_cast<double>(peak) / mebibyte;
    state.counters["surface_MiB"] = SurfaceMiB(painter.Frame());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The process's largest resident size so far, every world and base map made before this one included.
    state.counters["max_rss_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

const bool registered = [] {
    for (const std::string& name : kite::content::WorldNames()) {
        bool mapped = false;
        for (const kite::game::CourseRow& course : kite::game::Courses()) {
            mapped = mapped || course.map == name;
        }
        if (mapped) {
            benchmark::RegisterBenchmark(("BaseMap/" + name).c_str(), BaseMap, name)->Unit(benchmark::kMillisecond);
        }
    }
    for (const kite::game::CourseRow& course : kite::game::Courses()) {
        benchmark::RegisterBenchmark(("CourseMap/" + std::string(course.mapImage)).c_str(), CourseMap, course)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

// The fonts of the control numbers go at exit, so a leak checker sees a clean end.
struct TextCaches {
    ~TextCaches() { kite::content::ReleaseTextCaches(); }
} textCaches;

}  // namespace
