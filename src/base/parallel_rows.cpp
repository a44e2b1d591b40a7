#include "base/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace kite::base {

namespace {

// Phones have up to eight cores, and the passes are short: more threads would mostly wait for work.
constexpr int mostThreads = 8;
// The fewest cells worth a thread of their own: handing a run to a waiting thread costs about a few thousand cells.
constexpr long long cellsPerThread = 4096;

std::atomic<int> requestedThreads{0};

// Whether this thread is doing a run of a pass now: a pass inside it stays on this thread.
thread_local bool inPass = false;

// The runs a pass is cut into for each thread: the work of a pass is seldom spread evenly over its rows, and with
// several runs each a thread that finds its rows easy takes another run.
constexpr int runsPerThread = 4;
constexpr std::chrono::microseconds spinTime{200};

int MachineThreads() {
    static const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, mostThreads);
    return threads;
}

// Threads started on the first pass that wants them and kept until the program ends, each waiting for runs of the
// pass in hand. One pass at a time has them.
class RowPool final {
public:
    RowPool() = default;
    RowPool(const RowPool&) = delete;
    RowPool& operator=(const RowPool&) = delete;

    ~RowPool() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) {
            thread.join();
        }
    }

    // Calls run(r) for every r of [0, runs) on this thread and up to threads - 1 of the pool's, and returns when all
    // are done; false, with nothing run, when another thread's pass has the pool.
    bool Share(int runs, int threads, const std::function<void(int)>& run) {
        const std::unique_lock<std::mutex> pass(passMutex_, std::try_to_lock);
        if (!pass.owns_lock()) {
            return false;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            while (static_cast<int>(threads_.size()) < threads - 1) {
                threads_.emplace_back([this] { Wait(); });
            }
            run_ = &run;
            runs_ = runs;
            helpers_ = threads - 1;
            next_ = 0;
            done_ = 0;
            doneCount_.store(0);
            generation_.store(generation_.load() + 1);
        }
        wake_.notify_all();
        DoRuns(false);
        SpinWhile([this, runs] { return doneCount_.load() != runs; });
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [this] { return done_ == runs_; });
        run_ = nullptr;
        return true;
    }

private:
    // Passes come one after another, and a thread put to sleep takes long to wake on a busy machine: each thread
    // looks for the next change a short while before it sleeps.
    template <typename Condition>
    static void SpinWhile(Condition condition) {
        const auto until = std::chrono::steady_clock::now() + spinTime;
        while (condition() && std::chrono::steady_clock::now() < until) {
            std::this_thread::yield();
        }
    }

    void Wait() {
        uint64_t seen = 0;
        while (true) {
            SpinWhile([&] { return generation_.load() == seen && !stopping_; });
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || generation_.load() != seen; });
            if (stopping_) {
                return;
            }
            seen = generation_.load();
            lock.unlock();
            DoRuns(true);
        }
    }

    // Takes runs of the pass until none is left; a pool thread only while the pass wants more helpers.
    void DoRuns(bool helper) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (helper) {
            if (run_ == nullptr || helpers_ == 0) {
                return;
            }
            --helpers_;
        }
        inPass = true;
        while (run_ != nullptr && next_ < runs_) {
            const int r = next_++;
            const std::function<void(int)>& run = *run_;
            lock.unlock();
            run(r);
            lock.lock();
            doneCount_.store(++done_);
            if (done_ == runs_) {
                finished_.notify_all();
            }
        }
        inPass = false;
    }

    std::mutex passMutex_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    const std::function<void(int)>* run_ = nullptr;
    int runs_ = 0;
    // Pool threads the pass still takes on.
    int helpers_ = 0;
    int next_ = 0;
    int done_ = 0;
    // Written under mutex_, read without it while spinning.
    std::atomic<uint64_t> generation_{0};
    std::atomic<int> doneCount_{0};
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;
};

RowPool& SharedPool() {
    static RowPool pool;
    return pool;
}

}  // namespace

int RowThreads() {
    const int requested = requestedThreads.load();
    return requested > 0 ? requested : MachineThreads();
}

void SetRowThreads(int threads) {
    requestedThreads.store(std::max(threads, 0));
}

void ForRowRuns(int begin, int end, long long cells, const std::function<void(int runBegin, int runEnd)>& rows) {
    if (end <= begin) {
        return;
    }
    const int count = end - begin;
    const auto worth = static_cast<int>(std::clamp<long long>(cells / cellsPerThread, 1, count));
    const int threads = inPass ? 1 : std::min(RowThreads(), worth);
    if (threads <= 1) {
        rows(begin, end);
        return;
    }
    const int runs = std::min(count, threads * runsPerThread);
    // Run r covers rows [begin + count * r / runs, begin + count * (r + 1) / runs): every row once.
    const auto runStart = [&](int r) { return begin + static_cast<int>(static_cast<long long>(count) * r / runs); };
    const std::function<void(int)> run = [&](int r) { rows(runStart(r), runStart(r + 1)); };
    if (!SharedPool().Share(runs, threads, run)) {
        rows(begin, end);
    }
}

}  // namespace kite::base
