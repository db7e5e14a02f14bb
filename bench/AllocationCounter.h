#pragma once
// Counts heap allocations for the benchmarks that promise none per frame. Include it in exactly one
// source file of a benchmark program: it replaces the global allocation functions.
#include <LinearMath/btAlignedAllocator.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace tavrel::bench {

inline std::atomic<long long> g_allocations{0};

inline long long AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}

inline void* CountedMalloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

// Out of line, so the compiler does not pair an inlined free with a new expression and warn.
[[gnu::noinline]] inline void Release(void* p) noexcept {
    std::free(p);
}

// Bullet allocates through its own hook, not operator new; route it through the counter too, before
// anything runs.
inline const bool g_bulletCounted = [] {
    btAlignedAllocSetCustom([](std::size_t size) { return CountedMalloc(size); },
                            [](void* p) { Release(p); });
    return true;
}();

} // namespace tavrel::bench

void* operator new(std::size_t size) {
    if (void* p = tavrel::bench::CountedMalloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    tavrel::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* p) noexcept {
    tavrel::bench::Release(p);
}
void operator delete[](void* p) noexcept {
    tavrel::bench::Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    tavrel::bench::Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    tavrel::bench::Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    tavrel::bench::Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    tavrel::bench::Release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    tavrel::bench::Release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    tavrel::bench::Release(p);
}
