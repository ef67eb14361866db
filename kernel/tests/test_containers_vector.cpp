/*
 * Tests a growable array that keeps constructed objects in its whole capacity, not just in the
 * part counted by its size. Append and indexing past the end both enlarge it, moving old slots
 * into new storage. Resize to a smaller size keeps storage and objects, while Clear releases them.
 * A derived class exposes the capacity, and a counting element type records constructions, moves
 * and destructions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RXKernel_Vector.h"

namespace {

template <class T>
class CTestVector : public CRXKernel_Vector<T> {
public:
  uint32_t Capacity() const { return this->m_dwCapacity; }
};

// Counts how elements travel.
struct Counted {
  static int s_Copies, s_Moves, s_Defaults, s_Destroyed;
  int value = -1;
  Counted() { ++s_Defaults; }
  Counted(const Counted& o) : value(o.value) { ++s_Copies; }
  Counted(Counted&& o) noexcept : value(o.value) {
    // The moved-from object gets a marker value, so a slot read from old storage by mistake would
    // not look like a real element.
    o.value = -2;
    ++s_Moves;
  }
  Counted& operator=(const Counted& o) = default;
  Counted& operator=(Counted&& o) = default;
  ~Counted() { ++s_Destroyed; }
  static void Reset() { s_Copies = s_Moves = s_Defaults = s_Destroyed = 0; }
};
int Counted::s_Copies, Counted::s_Moves, Counted::s_Defaults, Counted::s_Destroyed;

TEST(KernelVector, GrowthByHalfWithWideStrings) {
  CTestVector<std::wstring> v;
  std::vector<uint32_t> capacities;
  for (int i = 0; i < 42; ++i) {
    v.Append() = L"元素 " + std::to_wstring(i) + L" with a text long enough to live on the heap";
    if (capacities.empty() || capacities.back() != v.Capacity()) capacities.push_back(v.Capacity());
  }
  // Each growth adds half the capacity, rounded down, but at least one slot: 1 becomes 2, 3
  // becomes 4, 9 becomes 13 and 28 becomes 42.
  EXPECT_EQ(capacities, (std::vector<uint32_t>{1, 2, 3, 4, 6, 9, 13, 19, 28, 42}));
  ASSERT_EQ(v.Size(), 42u);
  for (uint32_t i = 0; i < v.Size(); ++i)
    EXPECT_EQ(v[i], L"元素 " + std::to_wstring(i) + L" with a text long enough to live on the heap");
}

TEST(KernelVector, GrowthMovesAndNeverCopies) {
  Counted::Reset();
  {
    CTestVector<Counted> v;
    for (int i = 0; i < 20; ++i) v.Append().value = i;
    EXPECT_EQ(Counted::s_Copies, 0);
    EXPECT_EQ(Counted::s_Moves, 1 + 2 + 3 + 4 + 6 + 9 + 13 + 19);  // every old slot, at each growth
    for (uint32_t i = 0; i < 20; ++i) EXPECT_EQ(v[i].value, static_cast<int>(i));
    // Each growth default-constructs the new slots: 28 slots now hold objects.
    EXPECT_EQ(Counted::s_Defaults, 28);
  }
  // The moves total 57 and the default constructions 28, so 85 objects were built. Moved-from
  // objects still need their destructor, which is why all 85 must be destroyed.
  EXPECT_EQ(Counted::s_Destroyed, Counted::s_Moves + Counted::s_Defaults);  // every slot of every storage
}

TEST(KernelVector, IndexPastTheEndGrows) {
  CTestVector<std::wstring> v;
  EXPECT_TRUE(v[4].empty());
  EXPECT_EQ(v.Size(), 5u);
  // Growing by half from an empty vector would not reach index 4, so the capacity becomes exactly
  // the five slots needed.
  EXPECT_EQ(v.Capacity(), 5u);
  for (uint32_t i = 0; i < 5; ++i) EXPECT_TRUE(v.Data()[i].empty());
  v[6] = L"x";
  EXPECT_EQ(v.Size(), 7u);
  EXPECT_EQ(v.Capacity(), 7u);  // 5 + 2
  // The one index a 32-bit size cannot reach.
  EXPECT_THROW(v[UINT32_MAX], std::bad_alloc);
  // The failed growth leaves the size and the stored elements as they were.
  EXPECT_EQ(v.Size(), 7u);
  EXPECT_EQ(v[6], L"x");
}

TEST(KernelVector, ShrinkKeepsStorageAndObjects) {
  CTestVector<std::wstring> v;
  v.Append() = L"first";
  v.Append() = L"second";
  v.Resize(0);
  EXPECT_EQ(v.Size(), 0u);
  EXPECT_EQ(v.Capacity(), 2u);
  std::wstring& slot = v.Append();
  EXPECT_EQ(&slot, v.Data());
  EXPECT_EQ(slot, L"first");  // the object left in the slot
}

TEST(KernelVector, ExpandAndClear) {
  CTestVector<int> v;
  v.Clear();  // nothing to do
  EXPECT_EQ(v.Data(), nullptr);
  v.Expand(3);
  EXPECT_EQ(v.Size(), 3u);
  // New slots are value-initialized, so plain integers read as zero rather than as leftover
  // memory.
  EXPECT_EQ(v[2], 0);
  v.Expand(0);
  EXPECT_EQ(v.Size(), 3u);
  v.Clear();
  EXPECT_EQ(v.Size(), 0u);
  // Unlike Resize(0), which kept two slots above, Clear gives the storage back and leaves a null
  // data pointer.
  EXPECT_EQ(v.Capacity(), 0u);
  EXPECT_EQ(v.Data(), nullptr);
}

}  // namespace
