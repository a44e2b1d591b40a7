// Pictures painted on first use: a table from resource path to the function that paints it, with a cache of
// bounded size. A course map is tens of megabytes, so the cache lets go of the pictures used longest ago once it
// holds more than its budget, but never of one still held elsewhere (a scene showing it): that one would only be
// painted twice. A picture asked for later (LoadImageLater) may be painted on a worker thread while the game goes
// on, so the painters of such pictures must not share unguarded state with the rest of the game.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/resources/resources.h"

namespace kite::base {
class Log;
}

namespace kite::engine {

class PaintedResources final : public Resources {
public:
    // Paints the picture for one path, on its first load and again after the cache let go of it. It must give a
    // picture with a size and width × height × 4 bytes.
    using Painter = std::function<Picture()>;

    // How the pictures asked for later are painted: on a worker thread of these resources while the game goes on
    // (a game on screen); at once, as LoadImage does (tools and tests that look at every frame whole); or not at
    // all, where nothing shows them (a game played headless). LoadImage paints at once in every case.
    enum class Background { Worker, AtOnce, Off };

    // Room for several whole-screen pictures and the largest course maps but one or two.
    static constexpr size_t defaultBudgetBytes = size_t{96} << 20;

    explicit PaintedResources(base::Log& log, size_t budgetBytes = defaultBudgetBytes,
                              Background background = Background::AtOnce);
    // Waits for the picture being painted on the worker, if any; those still waiting are not painted.
    ~PaintedResources() override;
    PaintedResources(const PaintedResources&) = delete;
    PaintedResources& operator=(const PaintedResources&) = delete;

    // One line per path; a path may be added once.
    void Add(std::string path, Painter painter);
    bool Knows(std::string_view path) const;
    // Every path in the table, in sorted order.
    std::vector<std::string> Paths() const;

    // Paints the path's picture the first time and hands out that same picture after; a picture on its way on the
    // worker is waited for. An unknown path gives nullptr and one log line per call.
    PictureRef LoadImage(std::string_view path) override;
    // As the background painting says: with the worker, a future the worker makes ready; at once, a ready one;
    // off, one that never comes (not valid) unless the picture is painted already. An unknown path gives a ready
    // nullptr and one log line.
    PendingPicture LoadImageLater(std::string_view path) override;

    // The bytes of picture data the cache holds now, without the pictures the worker has not handed over yet.
    size_t CachedBytes() const { return cachedBytes_; }

private:
    struct Entry {
        Painter painter;
        PictureRef picture;
        // The picture on its way from the worker, until a load takes it into the cache.
        PendingPicture painting;
        // When the picture was last handed out, in loads since the start.
        uint64_t lastUse = 0;
    };
    struct Job {
        std::string path;
        Painter painter;
        std::promise<PictureRef> done;
    };

    static PictureRef Paint(const Painter& painter, const std::string& path);
    // The entry of a known path, with a picture the worker has finished taken into the cache; nullptr (and a log
    // line) for an unknown path.
    Entry* Find(std::string_view path);
    // Hands the entry's picture out, marked as used now.
    PictureRef HandOut(Entry& entry);
    void Keep(Entry& entry, PictureRef picture);
    void StartPainting(const std::string& path, Entry& entry);
    // The worker's loop: the jobs in order until the resources go.
    void PaintJobs();
    // Lets go of the least recently used pictures nobody else holds until the cache is within its budget.
    void Trim();

    base::Log* log_ = nullptr;
    size_t budgetBytes_ = defaultBudgetBytes;
    Background background_ = Background::AtOnce;
    size_t cachedBytes_ = 0;
    uint64_t loads_ = 0;
    std::map<std::string, Entry, std::less<>> entries_;

    // The worker and its queue, which is all it shares with the rest: it starts with the first job.
    std::mutex jobsMutex_;
    std::condition_variable jobsChanged_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace kite::engine
