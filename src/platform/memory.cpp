#include "memory.h"

#include "resumenext.h"

#include <QFile>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <thread>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#include <unistd.h>
#endif
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

qint64 availableMemory() {
  QFile info(QStringLiteral("/proc/meminfo"));
  if (!info.open(QIODevice::ReadOnly))
    return -1;
  // One small read; the file is generated afresh at every open.
  const QByteArray all = info.read(4096);
  const qsizetype at = all.indexOf("MemAvailable:");
  if (at < 0)
    return -1;
  const qsizetype end = all.indexOf('\n', at);
  const QByteArray field = all.mid(at + 13, end < 0 ? -1 : end - at - 13).trimmed();  // "123456 kB"
  bool ok = false;
  const qint64 kilobytes = field.left(field.indexOf(' ')).toLongLong(&ok);
  return ok ? kilobytes * 1024 : -1;
}

namespace {

// Unmapping a large block holds the process's memory map locked for the
// whole time, and the window's thread waits on that lock as soon as it asks
// for memory itself. So the pages go back a slice at a time, each slice
// holding the lock for about a millisecond, and the emptied block is then
// unmapped at once.
void giveBackPages([[maybe_unused]] const QString& text) {
#ifdef Q_OS_LINUX
  constexpr std::size_t kSlice = 8 << 20;
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Only whole pages inside the text are given back; the arithmetic stays on
  // the text's own pointer, which madvise() takes as it is.
  char* const begin = const_cast<char*>(reinterpret_cast<const char*>(text.constData()));
  char* const end = begin + static_cast<std::size_t>(text.size()) * sizeof(QChar);
  const std::size_t misalign = reinterpret_cast<quintptr>(begin) % page;
  for (char* at = begin + (page - misalign) % page; end - at >= static_cast<std::ptrdiff_t>(page); at += kSlice) {
    const std::size_t length = std::min(kSlice, static_cast<std::size_t>(end - at) / page * page);
    madvise(at, length, MADV_DONTNEED);
  }
#endif
}

}  // namespace

void releaseLater(QString&& text) {
  // Below this (64 MB), freeing takes a few milliseconds, and the allocator
  // may keep the pages for the next run.
  constexpr qsizetype kWorthAThread = 32 << 20;
  QString held = std::move(text);
  if (held.size() < kWorthAThread || !held.isDetached())
    return;
  // With no thread to be had (std::system_error), the text goes here and now.
  resumeNext([&held] {
    std::thread([held = std::move(held)]() mutable {
      giveBackPages(held);
      held = QString();
    }).detach();
  });
}

namespace {

#if defined(Q_OS_LINUX) && defined(__GLIBC__)
// Where the C library carves the next block from the top of its brk heap,
// the heap is grown to a huge page's boundary and one page beyond it, and
// that page is marked for the kernel. Each step checks that the allocator
// did what this layout expects, and leaves everything as it was if not.
std::uintptr_t layHeapOnHugePage() {
  constexpr std::uintptr_t kHuge = kHugePage;
  constexpr std::size_t kChunkHeader = 2 * sizeof(std::size_t);
  // A freed mapped block raises the size below which the allocator takes
  // blocks from the heap rather than mapping them (its own dynamic rule), so
  // that the steps below come from the heap.
  // (Through a volatile pointer, as a compiler may drop a block freed unused.)
  void* volatile mapped = std::malloc(kHuge + (64 << 10));
  std::free(mapped);
  // The top chunk, the heap's free end, reaches up to the program break.
  const auto brk = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::size_t top = mallinfo2().keepcost;
  if (top == 0 || top > brk)
    return 0;
  const std::uintptr_t topStart = brk - top;
  const std::uintptr_t boundary = (topStart + 4 * kChunkHeader + kHuge - 1) & ~(kHuge - 1);
  // A block ending one header short of the boundary: its address space is
  // never written beyond the header, so it costs no memory. It is kept for
  // the process's life.
  static void* skipped = nullptr;
  skipped = std::malloc(boundary - topStart - 2 * kChunkHeader);
  if (reinterpret_cast<std::uintptr_t>(skipped) != topStart + kChunkHeader) {
    std::free(skipped);
    skipped = nullptr;
    return 0;
  }
  // One huge page of room past the boundary, marked for the kernel; freed,
  // it stays the heap's free end, below the size at which the allocator
  // gives memory back.
  void* const room = std::malloc(kHuge);
  const bool laid = reinterpret_cast<std::uintptr_t>(room) == boundary && madvise(room, kHuge, MADV_HUGEPAGE) == 0;
  std::free(room);
  if (!laid) {
    std::free(skipped);
    skipped = nullptr;
    return 0;
  }
  return boundary;
}
#endif

}  // namespace

std::uintptr_t heapOnHugePage() {
#if defined(Q_OS_LINUX) && defined(__GLIBC__)
  static const std::uintptr_t page = layHeapOnHugePage();
  return page;
#else
  return 0;
#endif
}

}  // namespace platform
