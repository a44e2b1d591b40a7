// Passes over the rows of a grid split across a few threads. Each thread takes a fixed run of whole rows, so a pass
// whose rows each write only their own cells, or their own part of the output, gives the same result bit for bit on
// any number of threads and in any order the threads happen to run.
#pragma once

#include <functional>

namespace kite::base {

// The threads a pass uses at most: the machine's cores up to eight, or what SetRowThreads asked for.
int RowThreads();
// Sets RowThreads for the whole process (tests compare one thread with many); 0 goes back to the machine's cores.
void SetRowThreads(int threads);

// Calls rows(begin, end) on runs of consecutive rows that together cover [begin, end) once each, on up to RowThreads()
// threads at once, and returns when every run has been done. `cells` is about how many cells the whole pass visits:
// a pass of a few thousand runs on the calling thread alone, where threads would cost more than they save. So does a
// pass started inside another, or while another thread's pass has the threads.
void ForRowRuns(int begin, int end, long long cells, const std::function<void(int runBegin, int runEnd)>& rows);

// ForRowRuns over the whole rows of a grid cellsPerRow wide, calling row(j) for every row j of [begin, end).
template <typename Row>
void ForRows(int begin, int end, int cellsPerRow, Row row) {
    const long long cells = static_cast<long long>(end - begin) * cellsPerRow;
    ForRowRuns(begin, end, cells, [&row](int runBegin, int runEnd) {
        for (int j = runBegin; j < runEnd; ++j) {
            row(j);
        }
    });
}

}  // namespace kite::base
