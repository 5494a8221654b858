#pragma once

// The byte counts of the program's allocator (jemalloc), for the tests and benchmarks linked
// with it.

#include <cstddef>
#include <cstdint>

// jemalloc's control entry; null where the C library's allocator serves.
extern "C" int mallctl(const char* name, void* oldp, size_t* oldlenp, void* newp, size_t newlen)
    __attribute__((weak));

namespace TestSupport {

// Whether the program's allocator serves this process.
inline bool hasProgramAllocator() { return mallctl != nullptr; }

// One of the allocator's byte counts ("stats.allocated", "stats.resident"), brought up to
// date first; -1 without the allocator or the count.
inline long long allocatorBytes(const char* name)
{
    if (!mallctl)
        return -1;
    std::uint64_t epoch = 1;
    size_t size = sizeof epoch;
    mallctl("epoch", &epoch, &size, &epoch, size);
    size_t bytes = 0;
    size = sizeof bytes;
    return mallctl(name, &bytes, &size, nullptr, 0) == 0 ? static_cast<long long>(bytes) : -1;
}

} // namespace TestSupport
