#include "bench/heap_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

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

}  // namespace

namespace kite::bench {

long long HeapInUse() {
    return liveBytes.load();
}

void RestartHeapPeak() {
    peakBytes.store(liveBytes.load());
}

long long HeapPeak() {
    return peakBytes.load();
}

}  // namespace kite::bench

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
