/*
 * Checks the allocator behind RX_NEW, RX_DELETE, RX_ALLOC and RX_FREE: construction order,
 * alignment, empty and oversized requests, and cleanup after a constructor throws. Small helper
 * types record their own construction and destruction in statics, which the tests reset before
 * they compare them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "RXKernel_Memory.h"

namespace {

std::vector<int> g_Events;  // +id constructed, -id destroyed

struct Tracked {
  static int s_Next;
  int id;
  std::string text;
  Tracked() : id(++s_Next), text("object") { g_Events.push_back(id); }
  ~Tracked() { g_Events.push_back(-id); }
};
int Tracked::s_Next = 0;

// s_Built counts the objects alive. The third constructor throws before it counts itself, so
// destroying the two finished ones brings the count back to 0.
struct Thrower {
  static int s_Built;
  Thrower() {
    if (s_Built == 2) throw std::runtime_error("third fails");
    ++s_Built;
  }
  ~Thrower() { --s_Built; }
};
int Thrower::s_Built = 0;

struct alignas(16) Aligned {
  double v[2];
};

TEST(KernelMemory, NewConstructsInOrderAndDeleteDestroysLastFirst) {
  g_Events.clear();
  Tracked::s_Next = 0;
  Tracked* objects = RX_NEW(Tracked, 3);
  ASSERT_NE(objects, nullptr);
  EXPECT_EQ(g_Events, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(objects[2].text, "object");
  g_Events.clear();
  RX_DELETE(objects);
  EXPECT_EQ(g_Events, (std::vector<int>{-3, -2, -1}));
}

TEST(KernelMemory, BlocksKeepSixteenByteAlignment) {
  // The odd counts and the look at the last element show that the whole array, not only its first
  // object, was initialised.
  for (unsigned count : {1u, 2u, 7u}) {
    Aligned* a = CRXKernel_Memory::Instance().New<Aligned>(__FILE__, __LINE__, count);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 16, 0u);
    EXPECT_EQ(a[count - 1].v[1], 0.0);  // value-initialised
    CRXKernel_Memory::Instance().Delete(a);
  }
}

TEST(KernelMemory, CountZeroAndNull) {
  g_Events.clear();
  Tracked* none = RX_NEW(Tracked, 0);
  // A count of 0 still gives a real block, which has to be deleted, but no constructor or
  // destructor runs for it.
  ASSERT_NE(none, nullptr);
  RX_DELETE(none);
  EXPECT_TRUE(g_Events.empty());
  Tracked* null = nullptr;
  RX_DELETE(null);
  RX_FREE(nullptr);
}

TEST(KernelMemory, SizesBeyondThirtyTwoBitsFail) {
  struct Big {
    char bytes[1 << 16];
  };
  // 65536 * 65536 + header does not fit in 32 bits.
  EXPECT_EQ(CRXKernel_Memory::Instance().New<Big>(__FILE__, __LINE__, 65536, 0), nullptr);
  // The header alone tips it over.
  EXPECT_EQ(CRXKernel_Memory::Instance().New<char>(__FILE__, __LINE__, UINT32_MAX - 15, 0), nullptr);
  // The product is about 2^35, so it must be worked out in more than 32 bits to be noticed.
  EXPECT_EQ(CRXKernel_Memory::Instance().New<uint64_t>(__FILE__, __LINE__, UINT32_MAX, 0), nullptr);
}

TEST(KernelMemory, ThrowingConstructorUndoesTheBlock) {
  Thrower::s_Built = 0;
  EXPECT_THROW(RX_NEW(Thrower, 5), std::runtime_error);
  EXPECT_EQ(Thrower::s_Built, 0);  // the two built ones were destroyed; the sanitizer sees no leak
}

TEST(KernelMemory, AllocAndFree) {
  char* bytes = static_cast<char*>(RX_ALLOC(100));
  ASSERT_NE(bytes, nullptr);
  // Touching the first and last byte shows that all 100 are usable.
  bytes[0] = 1;
  bytes[99] = 2;
  RX_FREE(bytes);
  EXPECT_EQ(&CRXKernel_Memory::Instance(), &CRXKernel_Memory::Instance());
}

TEST(KernelMemory, DumpSwitchFollowsTheMarkerFile) {
  // The path is relative, so the expected value depends on the directory the test runs in.
  const bool marker = access("dumpswitcher.ini", R_OK) == 0;
  EXPECT_EQ(CRXKernel_Memory_Dump::Instance().m_bDump, marker ? 1 : 0);
  EXPECT_EQ(&CRXKernel_Memory_Dump::Instance(), &CRXKernel_Memory_Dump::Instance());
}

}  // namespace
