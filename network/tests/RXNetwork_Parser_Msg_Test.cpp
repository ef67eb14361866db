#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "NetTestSupport.h"
#include "RXNetwork_Parser_Msg.h"
#include "RXNetwork_Stuff.h"

namespace {

typedef CRXNetwork_Parser_Msg ParserMsg;

std::u16string UnitsAt(const BYTE* buf, DWORD pos, DWORD n) {
  std::u16string units;
  for (DWORD i = 0; i < n; ++i) units += static_cast<char16_t>(buf[pos + 2 * i] | (buf[pos + 2 * i + 1] << 8));
  return units;
}

// A short string field with the given stored count and units.
std::string Field(BYTE count, const std::u16string& units) {
  std::string bytes(1, static_cast<char>(count));
  for (char16_t u : units) {
    bytes += static_cast<char>(u & 0xFF);
    bytes += static_cast<char>(u >> 8);
  }
  return bytes;
}

const BYTE* B(const std::string& s) { return reinterpret_cast<const BYTE*>(s.data()); }
DWORD N(const std::string& s) { return static_cast<DWORD>(s.size()); }

TEST(Msg, ConstructorSetsOnlyTheLength) {
  // The length starts at 0; the type is the message structure's to set, and both fields
  // lie on the wire as type then length, little-endian.
  alignas(ParserMsg) unsigned char raw[sizeof(ParserMsg)];
  ParserMsg* msg = new (raw) ParserMsg;
  EXPECT_EQ(msg->m_wLength, 0);
  msg->m_wType = 0x0102;
  EXPECT_EQ(msg->m_wLength, 0);
  msg->m_wLength = 0x0304;
  EXPECT_EQ(msg->m_wType, 0x0102);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(raw), 4), std::string("\x02\x01\x04\x03", 4));
  ParserMsg copy;
  copy = *msg;
  EXPECT_EQ(copy.m_wType, 0x0102);
  EXPECT_EQ(copy.m_wLength, 0x0304);
}

TEST(Msg, PushAndPopData) {
  BYTE buf[16] = {};
  DWORD pos = 2;
  const DWORD value = 0x11223344;
  ParserMsg::PushData(&value, 4, buf, pos);
  EXPECT_EQ(pos, 6u);
  EXPECT_EQ(buf[2], 0x44);
  EXPECT_EQ(buf[5], 0x11);

  DWORD out = 0;
  pos = 2;
  EXPECT_TRUE(ParserMsg::PopData(buf, pos, &out, 4, sizeof buf));
  EXPECT_EQ(out, value);
  EXPECT_EQ(pos, 6u);
}

TEST(Msg, PopDataNeverReadsPastItsData) {
  const std::string data = "\x01\x02\x03";
  DWORD pos = 1;
  DWORD out = 0xFFFFFFFF;
  EXPECT_FALSE(ParserMsg::PopData(B(data), pos, &out, 4, N(data)));
  EXPECT_EQ(out, 0u);
  EXPECT_EQ(pos, 3u);
  // Once at the end every further read fails too.
  BYTE one = 7;
  EXPECT_FALSE(ParserMsg::PopData(B(data), pos, &one, 1, N(data)));
  EXPECT_EQ(one, 0);
  // A position already beyond the data is pulled back to its end.
  pos = 10;
  EXPECT_FALSE(ParserMsg::PopData(B(data), pos, &one, 1, N(data)));
  EXPECT_EQ(pos, 3u);
  // Exactly the bytes left is fine.
  pos = 0;
  char three[3];
  EXPECT_TRUE(ParserMsg::PopData(B(data), pos, three, 3, N(data)));
  EXPECT_EQ(pos, 3u);
}

TEST(Msg, PushStringNullWritesOnlyTheCount) {
  BYTE buf[8];
  std::memset(buf, 0xEE, sizeof buf);
  DWORD pos = 1;
  ParserMsg::PushStringLess256(nullptr, buf, pos, 10);
  EXPECT_EQ(pos, 2u);
  EXPECT_EQ(buf[1], 0);
  EXPECT_EQ(buf[2], 0xEE);
  EXPECT_EQ(buf[3], 0xEE);
}

TEST(Msg, PushStringEmptyLeavesATerminatorBehind) {
  BYTE buf[8];
  std::memset(buf, 0xEE, sizeof buf);
  DWORD pos = 0;
  ParserMsg::PushStringLess256(L"", buf, pos, 10);
  EXPECT_EQ(pos, 1u);
  EXPECT_EQ(buf[0], 0);
  EXPECT_EQ(buf[1], 0);
  EXPECT_EQ(buf[2], 0);
  EXPECT_EQ(buf[3], 0xEE);
}

TEST(Msg, PushStringCutsAtCapacity) {
  BYTE buf[64];
  std::memset(buf, 0xEE, sizeof buf);
  DWORD pos = 0;
  ParserMsg::PushStringLess256(L"abcdefghijklmnopqrst", buf, pos, 10);
  EXPECT_EQ(buf[0], 9);
  EXPECT_EQ(pos, 19u);
  EXPECT_EQ(UnitsAt(buf, 1, 9), u"abcdefghi");
  EXPECT_EQ(buf[19], 0);  // the terminator behind the field
  EXPECT_EQ(buf[20], 0);
  EXPECT_EQ(buf[21], 0xEE);
}

TEST(Msg, PushStringWritesUtf16AndNeverSplitsAPair) {
  BYTE buf[64] = {};
  DWORD pos = 0;
  ParserMsg::PushStringLess256(L"中文", buf, pos, 10);
  EXPECT_EQ(buf[0], 2);
  EXPECT_EQ(UnitsAt(buf, 1, 2), u"中文");
  EXPECT_EQ(pos, 5u);

  // Eight letters and one character outside the BMP (two units) do not fit in nine units:
  // the pair is dropped whole.
  pos = 0;
  ParserMsg::PushStringLess256(L"abcdefgh\U0001F600", buf, pos, 10);
  EXPECT_EQ(buf[0], 8);
  EXPECT_EQ(pos, 17u);
  pos = 0;
  ParserMsg::PushStringLess256(L"abcdefg\U0001F600", buf, pos, 10);
  EXPECT_EQ(buf[0], 9);
  EXPECT_EQ(UnitsAt(buf, 15, 2), std::u16string(u"\U0001F600"));
}

TEST(Msg, PushStringCapacityAbove256IsCapped) {
  std::wstring text(300, L'x');
  std::vector<BYTE> buf(1024, 0);
  DWORD pos = 0;
  ParserMsg::PushStringLess256(text.c_str(), buf.data(), pos, 1000);
  EXPECT_EQ(buf[0], 255);
  EXPECT_EQ(pos, 1u + 2 * 255);
}

TEST(Msg, StringRoundTrip) {
  const wchar_t* texts[] = {L"", L"a", L"玩家名字", L"x\U0001F600y"};
  for (const wchar_t* text : texts) {
    BYTE buf[64] = {};
    DWORD wpos = 3;
    ParserMsg::PushStringLess256(text, buf, wpos, 17);
    DWORD rpos = 3;
    wchar_t out[17];
    EXPECT_TRUE(ParserMsg::PopStringLess256(buf, rpos, out, 17, wpos));
    EXPECT_EQ(rpos, wpos);
    EXPECT_EQ(std::wstring(out), std::wstring(text));
  }
}

// The reading table: stored count, units present, capacity -> text, position, result.
struct PopCase {
  const char* name;
  BYTE count;
  std::u16string units;
  DWORD cap;
  std::wstring text;
  DWORD pos;
  bool whole;
};

TEST(Msg, PopStringTable) {
  const PopCase cases[] = {
      {"count 0", 0, u"", 10, L"", 1, true},
      {"fits", 3, u"abc", 10, L"abc", 7, true},
      {"exactly cap - 1", 9, u"abcdefghi", 10, L"abcdefghi", 19, true},
      // A count above cap - 1 is cut and the position stays inside the field.
      {"count 12, cap 10", 12, u"abcdefghijkl", 10, L"abcdefghi", 19, true},
      {"count 12, cap 10, only 9 units sent", 12, u"abcdefghi", 10, L"abcdefghi", 19, true},
      // Data that end inside the field: the units present, the position at the end.
      {"count 12, 5 units sent", 12, u"abcde", 20, L"abcde", 11, false},
      {"count 3, half a unit sent", 3, u"a", 20, L"a", 4, false},
      {"cap 1", 5, u"abcde", 1, L"", 1, true},
      {"pair", 2, u"\U0001F600", 10, L"\U0001F600", 5, true},
      {"plain units, then a pair", 4, u"ab\U0001F600", 10, L"ab\U0001F600", 9, true},
      {"a lone surrogate", 3, u"a\xD800" u"b", 10, L"a\xFFFD" L"b", 7, true},
  };
  for (const PopCase& c : cases) {
    std::string data = Field(c.count, c.units);
    if (std::string(c.name) == "count 3, half a unit sent") data += 'b';  // one odd byte
    wchar_t out[32];
    std::wmemset(out, L'#', 32);
    DWORD pos = 0;
    const bool whole = ParserMsg::PopStringLess256(B(data), pos, out, c.cap, N(data));
    EXPECT_EQ(whole, c.whole) << c.name;
    EXPECT_EQ(std::wstring(out), c.text) << c.name;
    EXPECT_EQ(pos, c.pos) << c.name;
  }
}

TEST(Msg, PopStringAtTheEndOfItsData) {
  const std::string data = Field(2, u"ab");
  DWORD pos = N(data);
  wchar_t out[8] = {L'#'};
  EXPECT_FALSE(ParserMsg::PopStringLess256(B(data), pos, out, 8, N(data)));
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(pos, N(data));
  // Capacity 0 has no room even for a terminator.
  out[0] = L'#';
  pos = 0;
  EXPECT_FALSE(ParserMsg::PopStringLess256(B(data), pos, out, 0, N(data)));
  EXPECT_EQ(out[0], L'#');
  EXPECT_EQ(pos, 0u);
}

TEST(Msg, PadNTAndWPadNT) {
  // The body bytes are written after the header is built: the bytes of an object's
  // storage from before its construction are not its values.
  alignas(ParserMsg) BYTE raw[40];
  ParserMsg* msg = new (raw) ParserMsg;
  msg->m_wType = 0xEEEE;
  msg->m_wLength = 40;
  std::memset(raw + 4, 0xEE, sizeof raw - 4);
  msg->WPadNT();
  EXPECT_EQ(raw[37], 0xEE);
  EXPECT_EQ(raw[38], 0);
  EXPECT_EQ(raw[39], 0);

  std::memset(raw + 4, 0xEE, sizeof raw - 4);
  msg->PadNT();
  EXPECT_EQ(raw[38], 0xEE);
  EXPECT_EQ(raw[39], 0);

  // A length of 0 (as constructed) touches nothing.
  msg = new (raw) ParserMsg;
  msg->m_wType = 0xEEEE;
  std::memset(raw + 4, 0xEE, sizeof raw - 4);
  msg->PadNT();
  msg->WPadNT();
  EXPECT_EQ(msg->m_wType, 0xEEEE);
  EXPECT_EQ(msg->m_wLength, 0);
  for (size_t i = 4; i < sizeof raw; ++i) EXPECT_EQ(raw[i], 0xEE) << i;
}

TEST(Stuff, PushAndRelease) {
  const int live = tznt::BytesDg::Live();
  CRXNetwork_Stuff stuff;
  stuff.Release();
  EXPECT_EQ(stuff.m_Dgs.Size(), 0u);
  EXPECT_EQ(stuff.m_dwTotal, 0u);

  stuff.Push(tznt::MakeDg(std::string(1024, 'a')));
  stuff.Push(tznt::MakeDg(std::string(300, 'b')));
  EXPECT_EQ(stuff.m_Dgs.Size(), 2u);
  EXPECT_EQ(stuff.m_dwTotal, 1324u);
  EXPECT_EQ(tznt::BytesDg::Live(), live + 2);

  stuff.Release();
  EXPECT_EQ(stuff.m_Dgs.Size(), 0u);
  EXPECT_EQ(stuff.m_dwTotal, 0u);
  EXPECT_EQ(tznt::BytesDg::Live(), live);

  // The destructor gives back what the bag still holds.
  {
    CRXNetwork_Stuff other;
    other.Push(tznt::MakeDg("xyz"));
    EXPECT_EQ(tznt::BytesDg::Live(), live + 1);
  }
  EXPECT_EQ(tznt::BytesDg::Live(), live);
}

}  // namespace
