#pragma once
// Replaces the global allocation functions to count heap allocations, so a test can check
// that a steady frame allocates nothing. Include it in exactly one source file of a test
// executable. Every plain, array and nothrow form is replaced, so each allocation and its
// release go through one matching pair (libraries such as Mesa's use the nothrow forms).
// They stay out of line, so the optimiser never pairs an inlined malloc with a delete.
#include <atomic>
#include <cstdlib>
#include <new>

namespace testsupport {
inline std::atomic<long> g_allocationCount{0};
inline long AllocationCount() {
    return g_allocationCount.load(std::memory_order_relaxed);
}
}  // namespace testsupport

[[gnu::noinline]] void* operator new(std::size_t size) {
    testsupport::g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) {
    return operator new(size);
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    testsupport::g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
