// What the system can still give, and giving a large block back to it.
#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace platform {

// Bytes the system reports as available for new allocations without
// swapping, or -1 where it does not say. An allocation that merely fits the
// address space can still bring the out-of-memory killer; this figure is
// what a program that grows by gigabytes should stay under.
qint64 availableMemory();

// Drops text. When it is the last holder of a large text, the memory goes
// back to the system on a worker thread: unmapping gigabytes takes a
// noticeable part of a second, which the window should not wait for.
void releaseLater(QString&& text);

// The size of the huge page heapOnHugePage() lays.
inline constexpr std::size_t kHugePage = std::size_t(2) << 20;

// Lays the heap's next growth on one huge page of the system, once per
// process, and returns the address where that page starts: 0 where the heap
// is not the C library's own brk heap (under a sanitizer's or a debugger's
// allocator), where its layout is not the one expected, or off Linux. A
// window's start-up grows the heap by about a huge page; in pages of 4 KiB
// that is some 500 page faults, and on a virtual machine each can cost 16
// microseconds, where one fault of a huge page fills all 2 MiB. The address
// space skipped to reach the page's boundary is never touched, so it costs
// no memory. Where the kernel has no huge page to give, the heap grows as
// before. Call it before any thread starts.
std::uintptr_t heapOnHugePage();

}  // namespace platform
