// Global memory blocks and the clipboard: checked handles, ownership, the open rule, both
// text formats made from each other, and the store headless.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

// Exercises movable memory blocks and the clipboard that takes them over, through a fixture that
// starts and ends each test with a reset clipboard. Tests build a block from text or raw bytes,
// hand it over while the clipboard is open, and read back what the clipboard returns. A block that
// was accepted belongs to the clipboard, while a refused one must be freed by the test. The
// fixture compares the number of live blocks before and after, so a block lost on either side
// fails the test.
class ClipboardTest : public testing::Test {
protected:
  // The count is taken after the reset, so blocks left on the clipboard earlier are not part of
  // the baseline.
  void SetUp() override {
    ASSERT_TRUE(tzp::ResetClipboard());
    m_Blocks = tzp::GlobalBlockCount();
  }
  // The reset comes first because blocks still on the clipboard would otherwise count as leaked.
  void TearDown() override {
    EXPECT_TRUE(tzp::ResetClipboard());
    EXPECT_EQ(tzp::GlobalBlockCount(), m_Blocks);
  }

  // Returns an unlocked block of exactly the given size, with no terminator added. The caller owns
  // it until the clipboard accepts it.
  static HGLOBAL Block(const void* bytes, size_t size) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, size);
    EXPECT_NE(h, nullptr);
    memcpy(GlobalLock(h), bytes, size);
    GlobalUnlock(h);
    return h;
  }
  // The + 1 takes in the terminator that c_str() supplies, so "first" becomes 6 units.
  static HGLOBAL Wide(const std::wstring& text) { return Block(text.c_str(), (text.size() + 1) * sizeof(wchar_t)); }
  static HGLOBAL Narrow(const std::string& text) { return Block(text.c_str(), text.size() + 1); }

  // Reads up to the terminator, so the block must have one. A null handle fails to lock and gives
  // an empty string, which makes a missing format look like empty text.
  static std::wstring ReadWide(HANDLE h) {
    const wchar_t* p = static_cast<const wchar_t*>(GlobalLock(h));
    std::wstring s = p ? p : L"";
    GlobalUnlock(h);
    return s;
  }
  static std::string ReadNarrow(HANDLE h) {
    const char* p = static_cast<const char*>(GlobalLock(h));
    std::string s = p ? p : "";
    GlobalUnlock(h);
    return s;
  }

  size_t m_Blocks = 0;
};

TEST_F(ClipboardTest, GlobalMemoryHandlesAreCheckedAndLocksCounted) {
  HGLOBAL h = GlobalAlloc(GHND, 16);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(GlobalSize(h), 16u);
  uint8_t* p = static_cast<uint8_t*>(GlobalLock(h));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(p[i], 0) << i;  // zero-filled
  EXPECT_NE(static_cast<void*>(p), h);                    // a handle is no address
  EXPECT_EQ(GlobalLock(h), p);
  // Two locks are outstanding here. The first unlock returns true because one remains; the second
  // returns false with ERROR_SUCCESS, meaning the count reached zero. Only the error code tells
  // that false from the failure of the third call.
  EXPECT_TRUE(GlobalUnlock(h));  // still locked once
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_FALSE(GlobalUnlock(h));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_LOCKED));
  EXPECT_EQ(GlobalFree(h), nullptr);
  // A freed or made-up handle fails everywhere.
  HGLOBAL bogus = reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(0x1234));
  for (HGLOBAL bad : {h, bogus, static_cast<HGLOBAL>(nullptr)}) {
    EXPECT_EQ(GlobalLock(bad), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(GlobalUnlock(bad));
    EXPECT_EQ(GlobalSize(bad), 0u);
    // GlobalFree returns null on success and the handle itself on failure.
    EXPECT_EQ(GlobalFree(bad), bad);
  }
  // A block of size 0 is still a real handle that can be locked and must be freed.
  HGLOBAL empty = GlobalAlloc(GMEM_FIXED, 0);
  ASSERT_NE(empty, nullptr);
  EXPECT_NE(GlobalLock(empty), nullptr);
  GlobalUnlock(empty);
  EXPECT_EQ(GlobalFree(empty), nullptr);
}

TEST_F(ClipboardTest, DataNeedsTheClipboardOpenOnThisThread) {
  HGLOBAL h = Wide(L"x");
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN));
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, h), nullptr);
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);
  EXPECT_FALSE(CloseClipboard());
  // The refused block is still the caller's.
  EXPECT_EQ(GlobalFree(h), nullptr);

  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(OpenClipboard(nullptr));  // again on the same thread
  BOOL other = TRUE;
  // The result starts as TRUE, so the check passes only if the other thread was really refused.
  // Joining first makes the read free of a race.
  std::thread([&] { other = OpenClipboard(nullptr); }).join();
  EXPECT_FALSE(other);
  // One close undoes both opens: they do not nest, and the other thread can now open the
  // clipboard.
  EXPECT_TRUE(CloseClipboard());
  std::thread([&] {
    other = OpenClipboard(nullptr);
    // The clipboard is held per thread, so the thread that opened it has to close it before it
    // ends.
    if (other) CloseClipboard();
  }).join();
  EXPECT_TRUE(other);

  // The clipboard is closed at this point, so the refusal comes from the made-up window handle and
  // not from another holder.
  EXPECT_FALSE(OpenClipboard(reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7FFFFFF0))));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

TEST_F(ClipboardTest, TheClipboardOwnsWhatItIsGiven) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL h = Wide(L"first");
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, h), h);
  EXPECT_EQ(GlobalFree(h), h);                        // no longer the caller's
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, h), nullptr);  // nor given twice
  HGLOBAL refused = Wide(L"refused");
  // Format 0 is not accepted, so ownership does not pass and the free below succeeds.
  EXPECT_EQ(SetClipboardData(0, refused), nullptr);
  EXPECT_EQ(GlobalFree(refused), nullptr);
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), h);
  EXPECT_EQ(ReadWide(h), L"first");
  // Replacing a format frees its old block.
  const size_t before = tzp::GlobalBlockCount();
  // The new block adds one and the replaced "first" takes one away, so the count returns to its
  // earlier value.
  HGLOBAL h2 = Wide(L"second");
  SetClipboardData(CF_UNICODETEXT, h2);
  EXPECT_EQ(tzp::GlobalBlockCount(), before);
  EXPECT_EQ(ReadWide(GetClipboardData(CF_UNICODETEXT)), L"second");
  // Other formats are kept as given.
  const uint8_t raw[3] = {1, 2, 3};
  SetClipboardData(49000, Block(raw, 3));
  EXPECT_TRUE(IsClipboardFormatAvailable(49000));
  EXPECT_EQ(GlobalSize(GetClipboardData(49000)), 3u);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));  // no open clipboard needed
  ASSERT_TRUE(OpenClipboard(nullptr));
  EXPECT_TRUE(EmptyClipboard());
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(49000));
  // With the store empty there is no Unicode text to make CF_TEXT from.
  EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
  EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, EachTextFormatIsMadeFromTheOther) {
  struct Case {
    const char* name;
    UINT set;
    std::wstring wide;
    std::string narrow;  // CP936
  };
  const Case cases[] = {
      {"ascii as unicode", CF_UNICODETEXT, L"abc", "abc"},
      {"chinese as unicode", CF_UNICODETEXT, L"中文", "\xD6\xD0\xCE\xC4"},
      {"chinese as ansi", CF_TEXT, L"中文", "\xD6\xD0\xCE\xC4"},
      {"beyond the code page as unicode", CF_UNICODETEXT, L"a\U0001F600", "a?"},
      {"empty", CF_UNICODETEXT, L"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(OpenClipboard(nullptr));
    ASSERT_TRUE(EmptyClipboard());
    // Only one format is set; the other column is what the conversion must produce. In the emoji
    // case the character has no CP936 form and becomes one "?", while the Unicode text reads back
    // unchanged because it is the block that was given.
    SetClipboardData(c.set, c.set == CF_TEXT ? Narrow(c.narrow) : Wide(c.wide));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(ReadWide(GetClipboardData(CF_UNICODETEXT)), c.wide);
    EXPECT_EQ(ReadNarrow(GetClipboardData(CF_TEXT)), c.narrow);
    EXPECT_TRUE(CloseClipboard());
  }
  // A format set by the program replaces one that was made.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, Wide(L"wide"));
  EXPECT_EQ(ReadNarrow(GetClipboardData(CF_TEXT)), "wide");
  // The narrow text made from "wide" must not outlive its source, so the next read gives "again".
  SetClipboardData(CF_UNICODETEXT, Wide(L"again"));
  EXPECT_EQ(ReadNarrow(GetClipboardData(CF_TEXT)), "again");
  SetClipboardData(CF_TEXT, Narrow("own"));
  EXPECT_EQ(ReadWide(GetClipboardData(CF_UNICODETEXT)), L"again");  // both set by the program
  EXPECT_TRUE(CloseClipboard());
}

TEST_F(ClipboardTest, ABlockWithoutTerminatorIsReadToItsEndOnly) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const wchar_t units[2] = {L'o', L'k'};
  SetClipboardData(CF_UNICODETEXT, Block(units, sizeof units));
  // The conversion must stop at the block's size, since no zero follows "ok". The made block needs
  // its own terminator because ReadNarrow relies on one; reading the original block with ReadWide
  // would run past its end.
  EXPECT_EQ(ReadNarrow(GetClipboardData(CF_TEXT)), "ok");
  EmptyClipboard();
  const char bytes[3] = {'a', 'b', 'c'};
  SetClipboardData(CF_TEXT, Block(bytes, sizeof bytes));
  EXPECT_EQ(ReadWide(GetClipboardData(CF_UNICODETEXT)), L"abc");
  EXPECT_TRUE(CloseClipboard());
}

}  // namespace
