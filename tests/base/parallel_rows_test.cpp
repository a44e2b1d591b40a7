/*
 * Checks how passes over rows are split among threads: that each row is run exactly once, how many
 * threads take part, and that nested and concurrent passes stay correct. The thread count is
 * shared state set through SetRowThreads, so tests set it first and the fixture resets it
 * afterwards. Row bodies can run on several threads at once and therefore record into atomics or
 * under a mutex, and the results are read once the pass has returned.
 */
#include "base/parallel_rows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace kite::base {
namespace {

// Sets the pass threads for one test and puts the machine's count back after it.
class RowThreadsTest : public ::testing::Test {
protected:
    void TearDown() override { SetRowThreads(0); }
};

TEST_F(RowThreadsTest, EveryRowRunsOnceWhateverTheThreadsAndRows) {
    struct Case {
        int threads;
        int begin;
        int end;
    };
    // {8, 5, 12} has 7 rows for 8 threads, {4, -7, 50} begins below zero, and {2, 4, 4} is empty,
    // so no run may touch the empty visits vector.
    const Case cases[] = {{1, 0, 100}, {3, 0, 100}, {8, 5, 12}, {8, 0, 3}, {4, -7, 50}, {8, 0, 1}, {2, 4, 4}};
    for (const Case& c : cases) {
        SetRowThreads(c.threads);
        const int count = c.end > c.begin ? c.end - c.begin : 0;
        std::vector<std::atomic<int>> visits(static_cast<size_t>(count));
        ForRowRuns(c.begin, c.end, 1'000'000, [&](int runBegin, int runEnd) {
            EXPECT_LE(c.begin, runBegin);
            EXPECT_LE(runBegin, runEnd);
            EXPECT_LE(runEnd, c.end);
            for (int j = runBegin; j < runEnd; ++j) {
                // Subtracting begin maps row -7 to slot 0.
                ++visits[static_cast<size_t>(j - c.begin)];
            }
        });
        for (int j = 0; j < count; ++j) {
            EXPECT_EQ(visits[static_cast<size_t>(j)].load(), 1)
                << "row " << c.begin + j << " of [" << c.begin << ", " << c.end << ") on " << c.threads << " threads";
        }
    }
}

// The threads that ran the rows; each row waits, up to the deadline, for `wanted` threads to have started one.
std::set<std::thread::id> ThreadsOfRows(int rows, int cellsPerRow, size_t wanted,
                                        std::chrono::milliseconds deadline = std::chrono::seconds(5)) {
    std::mutex mutex;
    std::condition_variable arrived;
    std::set<std::thread::id> ids;
    ForRows(0, rows, cellsPerRow, [&](int) {
        std::unique_lock<std::mutex> lock(mutex);
        ids.insert(std::this_thread::get_id());
        arrived.notify_all();
        // Waiting releases the mutex so that other threads can register. Without the wait one
        // quick thread could finish the rows before others start, and the count would depend on
        // timing. When wanted is never reached, each row gives up at the deadline.
        arrived.wait_for(lock, deadline, [&] { return ids.size() >= wanted; });
    });
    return ids;
}

TEST_F(RowThreadsTest, ALargePassSharesItsRowsAndASmallOneStaysOnTheCaller) {
    SetRowThreads(4);
    EXPECT_EQ(ThreadsOfRows(4, 100'000, 4).size(), 4u);
    // Fewer threads than the pool holds from before: no more than that many take part, however long the rows wait.
    SetRowThreads(2);
    EXPECT_EQ(ThreadsOfRows(4, 100'000, 3, std::chrono::milliseconds(300)).size(), 2u);
    // 64 rows of 10 cells are 640 cells, and wanted = 1 is met by the first arrival, so nothing
    // waits.
    const std::set<std::thread::id> small = ThreadsOfRows(64, 10, 1);
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(*small.begin(), std::this_thread::get_id());
}

TEST_F(RowThreadsTest, APassInsideAPassStaysOnItsThread) {
    SetRowThreads(4);
    std::atomic<int> inner{0};
    std::atomic<int> strays{0};
    ForRows(0, 8, 100'000, [&](int) {
        const std::thread::id outer = std::this_thread::get_id();
        ForRows(0, 16, 100'000, [&](int) {
            ++inner;
            strays += std::this_thread::get_id() == outer ? 0 : 1;
        });
    });
    EXPECT_EQ(inner.load(), 8 * 16);
    EXPECT_EQ(strays.load(), 0);
}

TEST_F(RowThreadsTest, PassesFromSeveralThreadsAtOnceEachCoverTheirRows) {
    SetRowThreads(4);
    constexpr int callers = 4;
    constexpr int rows = 200;
    std::vector<std::atomic<int>> sums(callers);
    std::vector<std::thread> threads;
    threads.reserve(callers);
    for (int c = 0; c < callers; ++c) {
        // c is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&sums, c] {
            for (int pass = 0; pass < 20; ++pass) {
                ForRows(0, rows, 100'000, [&](int j) { sums[static_cast<size_t>(c)] += j; });
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (int c = 0; c < callers; ++c) {
        // The rows 0..199 add up to 19900, so 20 passes make 398000 per caller.
        EXPECT_EQ(sums[static_cast<size_t>(c)].load(), 20 * rows * (rows - 1) / 2) << "caller " << c;
    }
}

TEST_F(RowThreadsTest, ZeroGoesBackToTheMachinesCores) {
    SetRowThreads(3);
    EXPECT_EQ(RowThreads(), 3);
    SetRowThreads(0);
    EXPECT_GE(RowThreads(), 1);
    EXPECT_LE(RowThreads(), 8);
}

}  // namespace
}  // namespace kite::base
