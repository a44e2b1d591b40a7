// Heap use of a benchmark program, counted by replacing the global operators new and delete (heap_counter.cpp).
#pragma once

namespace kite::bench {

// Heap bytes in use now.
long long HeapInUse();
// Starts a new peak from what is in use now.
void RestartHeapPeak();
// The most heap bytes in use at once since the last restart.
long long HeapPeak();

}  // namespace kite::bench
