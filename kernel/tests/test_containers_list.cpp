/*
 * Tests an intrusive doubly linked list, whose links and owner pointer live in the items
 * themselves through the node base class. The list allocates and frees no items; pushing links an
 * item and records its list, and Remove undoes both. Forward and Backward walk the two link
 * directions separately, so a removal that repairs only one of them shows up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RXKernel_List.h"

namespace {

struct Item : public CRXKernel_List_Node<Item> {
  explicit Item(int n = 0) : id(n) {}
  int id;
};

std::vector<int> Forward(const CRXKernel_List<Item>& list) {
  std::vector<int> ids;
  // Next returns null after the last item, which ends the walk; an empty list has a null head and
  // yields an empty vector.
  for (Item* i = list.Head(); i; i = list.Next(i)) ids.push_back(i->id);
  return ids;
}

std::vector<int> Backward(const CRXKernel_List<Item>& list) {
  std::vector<int> ids;
  for (Item* i = list.Tail(); i; i = list.Prev(i)) ids.push_back(i->id);
  return ids;
}

TEST(KernelList, SingleItem) {
  CRXKernel_List<Item> list;
  Item a(1);
  EXPECT_EQ(a.List(), nullptr);
  list.PushTail(&a);
  EXPECT_EQ(list.Head(), &a);
  EXPECT_EQ(list.Tail(), &a);
  EXPECT_EQ(list.Prev(&a), nullptr);
  EXPECT_EQ(list.Next(&a), nullptr);
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_EQ(a.List(), &list);
  list.Remove(&a);
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Tail(), nullptr);
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(a.List(), nullptr);
}

TEST(KernelList, PushBothEndsAndRemoveHeadMiddleTail) {
  CRXKernel_List<Item> list;
  Item a(1), b(2), c(3), d(4);
  list.PushTail(&b);
  list.PushTail(&c);
  list.PushHead(&a);
  list.PushTail(&d);
  EXPECT_EQ(Forward(list), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Backward(list), (std::vector<int>{4, 3, 2, 1}));

  list.Remove(&a);  // head
  EXPECT_EQ(list.Head(), &b);
  EXPECT_EQ(list.Prev(&b), nullptr);
  list.Remove(&c);  // middle
  EXPECT_EQ(Forward(list), (std::vector<int>{2, 4}));
  EXPECT_EQ(Backward(list), (std::vector<int>{4, 2}));
  list.Remove(&d);  // tail
  EXPECT_EQ(list.Tail(), &b);
  EXPECT_EQ(list.Next(&b), nullptr);
  EXPECT_EQ(list.Count(), 1u);
}

TEST(KernelList, RemoveDuringAWalkThatTookTheNeighbourFirst) {
  CRXKernel_List<Item> list;
  Item items[6] = {Item(0), Item(1), Item(2), Item(3), Item(4), Item(5)};
  for (Item& i : items) list.PushTail(&i);
  for (Item* i = list.Head(); i;) {
    // The neighbour must be fetched before Remove, since removal unlinks the item and its next
    // pointer can no longer guide the walk.
    Item* next = list.Next(i);
    if (i->id % 2 == 0) list.Remove(i);
    i = next;
  }
  EXPECT_EQ(Forward(list), (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(Backward(list), (std::vector<int>{5, 3, 1}));
  EXPECT_EQ(list.Count(), 3u);
}

TEST(KernelList, RemovingAnItemOfAnotherListChangesNothing) {
  CRXKernel_List<Item> first, second;
  Item a(1), b(2), loose(9);
  first.PushTail(&a);
  second.PushTail(&b);
  first.Remove(&b);
  // This item was never pushed, so its owner is null and does not match the list; Remove compares
  // owners before it touches links or the count.
  first.Remove(&loose);
  first.Remove(&a);
  first.Remove(&a);  // twice
  EXPECT_EQ(first.Count(), 0u);
  EXPECT_EQ(second.Count(), 1u);
  EXPECT_EQ(second.Head(), &b);
  EXPECT_EQ(b.List(), &second);
}

TEST(KernelList, ListFreesNothingAndAssignmentCopiesFields) {
  Item a(1), b(2);
  {
    CRXKernel_List<Item> list;
    list.PushTail(&a);
    list.PushTail(&b);
  }
  EXPECT_EQ(a.id, 1);  // the items outlive the list untouched
  Item c;
  // Assigning through the base copies the raw links and owner without inserting c anywhere. The
  // values are only compared here: the list they point to is already gone, so following the owner
  // pointer would be invalid.
  static_cast<CRXKernel_List_Node<Item>&>(c) = a;
  EXPECT_EQ(c.m_pNext, &b);
  EXPECT_EQ(c.m_pList, a.m_pList);
  Item copy(a);
  EXPECT_EQ(copy.List(), nullptr);  // a copy is in no list
}

}  // namespace
