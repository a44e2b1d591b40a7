/*
 * Paints pictures on demand and keeps each in its table entry until the byte budget pushes it out.
 * Both load calls go through Find, which first takes over a picture the worker has finished, and a
 * cached picture leaves through HandOut, which stamps its use and trims. The table and the
 * counters have no lock, so the loads belong on one thread. The worker touches just the job queue,
 * under the mutex, and hands its results back through promises.
 */
#include "engine/resources/painted_resources.h"

#include <chrono>
#include <memory>
#include <utility>

#include "base/assert.h"
#include "base/log.h"

namespace kite::engine {

PaintedResources::PaintedResources(base::Log& log, size_t budgetBytes, Background background)
    : log_(&log), budgetBytes_(budgetBytes), background_(background) {}

PaintedResources::~PaintedResources() {
    {
        // The flag changes under the mutex so that the worker cannot miss it between testing its
        // condition and going to sleep.
        const std::lock_guard lock(jobsMutex_);
        stopping_ = true;
        for (Job& job : jobs_) {
            // An answered promise wakes whoever still waits on this future; a dropped one would
            // make their get() throw.
            job.done.set_value(nullptr);
        }
        jobs_.clear();
    }
    jobsChanged_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

void PaintedResources::Add(std::string path, Painter painter) {
    KITE_ASSERT(!path.empty() && painter != nullptr);
    const bool added = entries_.emplace(std::move(path), Entry{std::move(painter), nullptr, {}, 0}).second;
    KITE_ASSERT(added);
    (void)added;
}

bool PaintedResources::Knows(std::string_view path) const {
    return entries_.find(path) != entries_.end();
}

std::vector<std::string> PaintedResources::Paths() const {
    std::vector<std::string> paths;
    paths.reserve(entries_.size());
    for (const auto& [path, entry] : entries_) {
        paths.push_back(path);
    }
    return paths;
}

PictureRef PaintedResources::Paint(const Painter& painter, const std::string& path) {
    auto picture = std::make_shared<Picture>(painter());
    KITE_ASSERT(picture->width > 0 && picture->height > 0);
    // A 640 × 480 picture, for example, must bring 1,228,800 bytes.
    KITE_ASSERT(picture->rgba.size() ==
                static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 4u);
    picture->name = path;
    return picture;
}

PaintedResources::Entry* PaintedResources::Find(std::string_view path) {
    const auto found = entries_.find(path);
    if (found == entries_.end()) {
        log_->Write("resources: no picture at \"" + std::string(path) + "\"");
        return nullptr;
    }
    Entry& entry = found->second;
    // A wait of zero seconds only asks whether the worker is done, so looking up a path does not
    // block.
    if (entry.painting.valid() && entry.painting.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        Keep(entry, entry.painting.get());
    }
    return &entry;
}

void PaintedResources::Keep(Entry& entry, PictureRef picture) {
    // The future's shared state holds a reference of its own. Were it kept, the use count would
    // stay above one and Trim could not let the picture go.
    entry.painting = {};
    if (picture != nullptr) {
        cachedBytes_ += picture->rgba.size();
        entry.picture = std::move(picture);
    }
}

PictureRef PaintedResources::HandOut(Entry& entry) {
    entry.lastUse = ++loads_;
    // Copied before Trim runs: with the entry's reference alone, the picture could be dropped
    // right here.
    PictureRef picture = entry.picture;
    Trim();
    return picture;
}

PictureRef PaintedResources::LoadImage(std::string_view path) {
    Entry* entry = Find(path);
    if (entry == nullptr) {
        return nullptr;
    }
    if (entry->picture == nullptr) {
        // A picture on its way is waited for rather than painted a second time.
        Keep(*entry, entry->painting.valid() ? entry->painting.get() : Paint(entry->painter, std::string(path)));
    }
    return HandOut(*entry);
}

PendingPicture PaintedResources::LoadImageLater(std::string_view path) {
    Entry* entry = Find(path);
    if (entry == nullptr) {
        return Ready(nullptr);
    }
    if (entry->picture != nullptr) {
        return Ready(HandOut(*entry));
    }
    switch (background_) {
        case Background::AtOnce:
            return Ready(LoadImage(path));
        case Background::Off:
            return {};
        case Background::Worker:
            // A valid future means the job is queued or being painted already, so further requests
            // share it.
            if (!entry->painting.valid()) {
                StartPainting(std::string(path), *entry);
            }
            return entry->painting;
    }
    return {};
}

void PaintedResources::StartPainting(const std::string& path, Entry& entry) {
    // The job takes copies of the path and the painter, so the worker has no need to read the
    // table.
    Job job{path, entry.painter, {}};
    entry.painting = job.done.get_future().share();
    {
        const std::lock_guard lock(jobsMutex_);
        jobs_.push_back(std::move(job));
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { PaintJobs(); });
        }
    }
    jobsChanged_.notify_one();
}

void PaintedResources::PaintJobs() {
    std::unique_lock lock(jobsMutex_);
    while (true) {
        // The condition is tested before sleeping, so a job queued before the worker first gets
        // here is not missed.
        jobsChanged_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Painting happens unlocked, so that the game can queue more jobs meanwhile.
        lock.unlock();
        job.done.set_value(Paint(job.painter, job.path));
        lock.lock();
    }
}

void PaintedResources::Trim() {
    while (cachedBytes_ > budgetBytes_) {
        Entry* oldest = nullptr;
        for (auto& [path, entry] : entries_) {
            // The picture being handed out is held by its caller's copy too, so it always stays.
            if (entry.picture != nullptr && entry.picture.use_count() == 1 &&
                (oldest == nullptr || entry.lastUse < oldest->lastUse)) {
                oldest = &entry;
            }
        }
        // Everything left is held elsewhere, so the cache stays over its budget until a later load
        // finds a picture free.
        if (oldest == nullptr) {
            return;
        }
        cachedBytes_ -= oldest->picture->rgba.size();
        oldest->picture = nullptr;
    }
}

}  // namespace kite::engine
