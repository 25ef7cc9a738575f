// The heap on a huge page: where the C library's own heap is in use, one
// page is laid, once, on a huge page's boundary inside the heap and marked
// for the kernel, and the next block the heap grows by starts on it. Where
// another allocator stands in for the C library's, nothing is laid.
#include "platform/memory.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

struct Mapping {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  QByteArray name;
  QList<QByteArray> flags;
};

// The mapping of this process that holds the address, as the kernel lists it.
Mapping mappingAt(std::uintptr_t address) {
  QFile smaps(QStringLiteral("/proc/self/smaps"));
  if (!smaps.open(QIODevice::ReadOnly))
    return {};
  Mapping found;
  bool inside = false;
  for (const QByteArray& line : smaps.readAll().split('\n')) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() >= 5 && fields[0].contains('-') && !fields[0].endsWith(':')) {
      const QList<QByteArray> range = fields[0].split('-');
      const std::uintptr_t start = range[0].toULongLong(nullptr, 16), end = range[1].toULongLong(nullptr, 16);
      inside = start <= address && address < end;
      if (inside)
        found = {start, end, fields.size() > 5 ? fields[5] : QByteArray(), {}};
    } else if (inside && fields[0] == "VmFlags:") {
      found.flags = fields.mid(1);
    }
  }
  return found;
}

#if defined(__SANITIZE_ADDRESS__)
TEST(HeapOnHugePage, IsNotLaidUnderAnotherAllocator) { EXPECT_EQ(platform::heapOnHugePage(), 0U); }
#else
TEST(HeapOnHugePage, IsLaidOnceOnAnAlignedPageOfTheHeapWhereItGrowsNext) {
  const std::uintptr_t page = platform::heapOnHugePage();
  // Before anything else takes from the heap: the next block starts on the page.
  void* volatile next = std::malloc(1 << 20);
  ASSERT_NE(page, 0U);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(next), page);
  std::free(next);
  EXPECT_EQ(page % platform::kHugePage, 0U);

  const Mapping mapping = mappingAt(page);
  EXPECT_EQ(mapping.name, "[heap]");
  EXPECT_EQ(mapping.start, page);
  EXPECT_EQ(mapping.end, page + platform::kHugePage);
  EXPECT_TRUE(mapping.flags.contains("hg")) << mapping.flags.join(' ').constData();

  EXPECT_EQ(platform::heapOnHugePage(), page);
}
#endif

}  // namespace
