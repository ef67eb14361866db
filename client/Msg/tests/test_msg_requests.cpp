// The client's request structures: every type filled with distinct values against the
// bytes its layout gives, its length inside the catalogue's registered bounds, and the
// text, fixed-byte and length rules on the cases that show them.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_CG.h"

namespace {

// Copies the object representation of the whole structure, so the result also holds the bytes
// behind m_wLength and its size is sizeof(T), not the message length.
template <class T>
std::vector<BYTE> Image(const T& msg) {
  std::vector<BYTE> bytes(sizeof(T));
  std::memcpy(bytes.data(), &msg, sizeof(T));
  return bytes;
}

// Writes two lower-case digits per byte, high half first, so 0x2e becomes "2e". A count beyond the
// vector stops at its end instead of reading past it.
std::string Hex(const std::vector<BYTE>& bytes, size_t count) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = 0; i < count && i < bytes.size(); ++i) {
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

// The header is little-endian: type in bytes 0 and 1, length in bytes 2 and 3. The bytes 2e 01 04
// 00 give type 0x012e = 302 and length 4. Both helpers need at least four bytes and do not check
// for them.
WORD Type(const std::vector<BYTE>& b) { return static_cast<WORD>(b[0] | (b[1] << 8)); }
WORD Length(const std::vector<BYTE>& b) { return static_cast<WORD>(b[2] | (b[3] << 8)); }

const wchar_t* const kLong =
    L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"
    L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"
    L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"
    L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"
    L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"
    L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
const char* const kLongA =
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA";

// Which table registers the type: the common block (both sides), the client-to-server block
// (registered by a game server) or a server layout the client builds for itself (registered
// by the client).
enum Block { kCommon, kClientToServer, kLocal };

// One row per request type. dwLength and pszBytes describe what Build returns, dwLongLength what
// BuildLong returns, and dwLongLength is not read when BuildLong is null. nSize is the size of the
// whole structure, which may exceed either length.
struct RequestCase {
  WORD wType;
  Block eBlock;
  const char* pszName;
  size_t nSize;
  std::vector<BYTE> (*Build)();
  std::vector<BYTE> (*BuildLong)();  // every text longer than its room; null without a text
  DWORD dwLength;
  const char* pszBytes;  // the first dwLength bytes
  DWORD dwLongLength;
};

const RequestCase kRequestCases[] = {
#include "VLMClient_Msg_RequestCases.inc"
};

// The registered bounds of both sides, each built from empty as a fresh process would.
struct Bounds {
  std::vector<CRXNetwork_Parser_Signer::SIGN> client, server;
};

// The static is filled on the first call and shared by the later ones. Building it changes global
// state: afterwards ms_IsGS is false and m_Signs holds the client's table.
const Bounds& GetBounds() {
  static const Bounds bounds = [] {
    Bounds b;
    ::testing::internal::CaptureStdout();
    // The flag has to be set before Init, and the table emptied, or the second pass would start
    // from the entries of the first and the two copies could not be told apart.
    CVLMCommon::ms_IsGS = true;
    CVLMCommon_Msg_CG::m_Singer.m_Signs.clear();
    CVLMCommon_Msg_CG::Init();
    b.server = CVLMCommon_Msg_CG::m_Singer.m_Signs;
    CVLMCommon::ms_IsGS = false;
    CVLMCommon_Msg_CG::m_Singer.m_Signs.clear();
    CVLMCommon_Msg_CG::Init();
    b.client = CVLMCommon_Msg_CG::m_Singer.m_Signs;
    ::testing::internal::GetCapturedStdout();
    return b;
  }();
  return bounds;
}

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in its
// messages instead of a dump of the structure's bytes.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.pszName; }

class RequestTable : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestTable, FilledBytesMatchTheLayout) {
  const RequestCase& c = GetParam();
  const std::vector<BYTE> bytes = c.Build();
  // The size is asserted before anything is indexed, because Type and Length read the first four
  // bytes unchecked.
  ASSERT_EQ(bytes.size(), c.nSize);
  EXPECT_EQ(Type(bytes), c.wType);
  EXPECT_EQ(Length(bytes), c.dwLength);
  EXPECT_EQ(Hex(bytes, c.dwLength), c.pszBytes);
  // Nothing is written behind the length: the rest of the structure stays 0.
  for (size_t i = c.dwLength; i < bytes.size(); ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
  if (c.BuildLong != nullptr) {
    // The overlong texts must be cut: the length has to equal the expected one and may not pass
    // the end of the structure.
    const std::vector<BYTE> full = c.BuildLong();
    EXPECT_EQ(Length(full), c.dwLongLength);
    EXPECT_LE(Length(full), c.nSize);
  }
}

// Makes two separate comparisons: the limits reported by Bounds must equal the registered ones,
// and the lengths of the built messages must lie within them, both ends included.
TEST_P(RequestTable, LengthLiesInsideTheRegisteredBounds) {
  const RequestCase& c = GetParam();
  const Bounds& b = GetBounds();
  // A request is received by a game server, common block included; only a server layout
  // the client builds for itself is checked against the client's own table.
  const std::vector<CRXNetwork_Parser_Signer::SIGN>& table = c.eBlock == kLocal ? b.client : b.server;
  // Guards the index below; a type past the end of the table fails here instead of reading outside
  // it.
  ASSERT_LT(c.wType, table.size());
  const CRXNetwork_Parser_Signer::SIGN sign = table[c.wType];
  // A maximum of 0 marks a slot in the table that no type has claimed.
  ASSERT_GT(sign.dwMax, 0u) << "type " << c.wType << " is not registered";
  DWORD dwMin = 0, dwMax = 0;
  // The direction follows the same split as the table above: kLocal rows ask for TO_CLIENT, common
  // and client-to-server rows for TO_SERVER.
  const auto eDirection = c.eBlock == kLocal ? CVLMCommon_Msg_CG::TO_CLIENT : CVLMCommon_Msg_CG::TO_SERVER;
  ASSERT_TRUE(CVLMCommon_Msg_CG::Bounds(eDirection, c.wType, dwMin, dwMax)) << c.pszName;
  EXPECT_EQ(dwMin, sign.dwMin) << c.pszName;
  EXPECT_EQ(dwMax, sign.dwMax) << c.pszName;
  std::vector<DWORD> lengths = {Length(c.Build())};
  if (c.BuildLong != nullptr) lengths.push_back(Length(c.BuildLong()));
  for (DWORD len : lengths) {
    EXPECT_GE(len, sign.dwMin) << c.pszName;
    EXPECT_LE(len, sign.dwMax) << c.pszName;
  }
}

// Shortens the test name by the shared prefix, so CVLMCommon_Msg_CG_Chat runs as CG_Chat.
// GoogleTest needs these names to be unique and made of letters, digits and underscores.
std::string RequestCaseName(const ::testing::TestParamInfo<RequestCase>& info) {
  std::string name = info.param.pszName;
  const std::string prefix = "CVLMCommon_Msg_";
  if (name.compare(0, prefix.size(), prefix) == 0) name = name.substr(prefix.size());
  return name;
}

INSTANTIATE_TEST_SUITE_P(AllTypes, RequestTable, ::testing::ValuesIn(kRequestCases), RequestCaseName);

TEST(RequestTypes, EveryTypeOnceInItsBlock) {
  std::set<std::pair<int, int>> seen;
  for (const RequestCase& c : kRequestCases) {
    // kClientToServer and kLocal share the key 1, so one type number used in both of them counts
    // as a duplicate.
    EXPECT_TRUE(seen.insert({c.eBlock == kCommon ? 0 : 1, c.wType}).second) << c.pszName;
    switch (c.eBlock) {
      case kCommon:
        EXPECT_TRUE(c.wType >= 1 && c.wType <= 128) << c.pszName;
        break;
      case kClientToServer:
        // The client-to-server block is 200-435 without 339.
        EXPECT_TRUE(c.wType >= 200 && c.wType <= 435 && c.wType != 339) << c.pszName;
        break;
      case kLocal:
        EXPECT_TRUE(c.wType >= 200 && c.wType <= 719) << c.pszName;
        break;
    }
  }
  // Pins the number of rows, so a row that is dropped or added without updating this figure fails.
  EXPECT_EQ(std::size(kRequestCases), 281u);
}

// ---- The rules on the cases that show them ----

TEST(RequestText, NameCutToItsRoom) {
  CVLMCommon_Msg_CG_FriendAddByName m;
  m.Fill(L"ABCDEFGHIJKL");
  // Twelve letters meet a room of ten units: nine are kept and the tenth is the terminator, giving
  // 4 + 20 = 24 bytes. The ninth letter, I, therefore sits at byte 20.
  EXPECT_EQ(m.m_wLength, 4 + 2 * 10);
  const std::vector<BYTE> b = Image(m);
  EXPECT_EQ(b[4 + 2 * 8], 'I');
  EXPECT_EQ(b[4 + 2 * 9], 0);
  EXPECT_EQ(b[4 + 2 * 9 + 1], 0);
}

TEST(RequestText, EmptyAndNullTextCarryTheTerminator) {
  CVLMCommon_Msg_CG_MsgBoxInput29 m;
  m.Fill(L"");
  // Four header bytes plus one two-byte terminator. A null pointer has to give the very same image
  // as an empty text.
  EXPECT_EQ(m.m_wLength, 6);
  CVLMCommon_Msg_CG_MsgBoxInput29 n;
  n.Fill(nullptr);
  EXPECT_EQ(n.m_wLength, 6);
  EXPECT_EQ(Image(n), Image(m));
}

TEST(RequestText, ChatTargetFillsItsRoomAndTheTextFollows) {
  CVLMCommon_Msg_CG_Chat m;
  m.Fill(7, 3, L"Bo", L"abc");
  // The target takes a fixed ten units, bytes 10 to 29, whatever its text; the message starts at
  // 30 and adds three letters and a terminator, 30 + 8 = 38.
  EXPECT_EQ(m.m_wLength, 38);
  const std::vector<BYTE> b = Image(m);
  EXPECT_EQ(b[8], 0);
  EXPECT_EQ(b[9], 3);
  EXPECT_EQ(b[10], 'B');
  EXPECT_EQ(b[12], 'o');
  for (int i = 14; i < 30; ++i) EXPECT_EQ(b[i], 0) << i;
  EXPECT_EQ(b[30], 'a');
  EXPECT_EQ(b[34], 'c');
  EXPECT_EQ(b[36], 0);

  CVLMCommon_Msg_CG_Chat big;
  big.Fill(7, 3, L"Bo", kLong);  // 600 characters
  // Behind byte 30 there is room for 1026 bytes, or 513 units, so 512 of the 600 characters stay
  // and the terminator ends exactly at the structure's end.
  EXPECT_EQ(big.m_wLength, 1056);
  EXPECT_EQ(sizeof(CVLMCommon_Msg_CG_Chat), 1056u);
}

TEST(RequestText, CharactersBeyondTheBasicPlaneTakeTwoUnitsAndAreNeverSplit) {
  CVLMCommon_Msg_C2G_MsgBoxInput405 m;  // name room 7 units
  m.Fill(1, L"abcde\U0001F600");        // 5 units + a pair would need 8 with the terminator
  // The pair is dropped whole, leaving five letters and the terminator, 8 + 12 = 20 bytes.
  EXPECT_EQ(m.m_wLength, 8 + 2 * 6);
  CVLMCommon_Msg_C2G_MsgBoxInput405 n;
  n.Fill(1, L"abcd\U0001F600");
  // Four letters, the pair and the terminator fill the seven units exactly, so the pair stays,
  // high half first at byte 16.
  EXPECT_EQ(n.m_wLength, 8 + 2 * 7);
  const std::vector<BYTE> b = Image(n);
  EXPECT_EQ(b[8 + 8] | (b[8 + 9] << 8), 0xD83D);
  EXPECT_EQ(b[8 + 10] | (b[8 + 11] << 8), 0xDE00);
}

TEST(RequestFixed, FixedBytesGoOutAsTheirValue) {
  CVLMCommon_Msg_CG_TradeSetItem t;
  t.Fill(1, 2);
  EXPECT_EQ(Image(t)[6], 0);
  CVLMCommon_Msg_CG_MsgBoxInput12 i;
  i.Fill(L"x");
  // Type 12, length 12, then four zero bytes; the letter and its terminator fill bytes 8 to 11.
  EXPECT_EQ(Hex(Image(i), 8), "0c000c0000000000");
  CVLMCommon_Msg_C2G_ChallengeRequest c;
  c.Fill(0x01020304);
  // The value goes out low byte first and is followed by one zero byte: 4 + 4 + 1 = 9.
  EXPECT_EQ(Hex(Image(c), c.m_wLength), "3901090004030201" "00");
  CVLMCommon_Msg_C2G_Menu356 n;
  n.Fill(L"ABCDEFGHIJK");
  // The text starts at byte 9 and keeps nine of its eleven letters plus the terminator: 9 + 20 =
  // 29.
  EXPECT_EQ(n.m_wLength, 29);
  EXPECT_EQ(Hex(Image(n), 9), "64011d000100000001");
  CVLMCommon_Msg_C2G_RepairAll r;  // no body to fill
  EXPECT_EQ(Hex(Image(r), r.m_wLength), "85010600" "0000");
  CVLMCommon_Msg_C2G_MsgBoxInfo254 z;
  EXPECT_EQ(z.m_wLength, 16);
}

// No Fill is called here, so construction alone must set type and length.
TEST(RequestFixed, HeaderOnlyTypesAreFourBytes) {
  CVLMCommon_Msg_CG_VendorClose a;
  CVLMCommon_Msg_CG_EquipBackClose b;
  CVLMCommon_Msg_C2G_LeaveServer c;
  EXPECT_EQ(Hex(Image(a), 4), "03000400");
  EXPECT_EQ(Hex(Image(b), 4), "06000400");
  EXPECT_EQ(Hex(Image(c), 4), "2e010400");
}

TEST(RequestFill, AutoFightChoiceByte) {
  // Each pair is the last argument of Fill and the byte expected from it; the length stays 21
  // whichever choice is made.
  const std::pair<DWORD, BYTE> cases[] = {{103, 4}, {104, 6}, {105, 12}, {100, 1}};
  for (const auto& c : cases) {
    CVLMCommon_Msg_C2G_GuaJiMap201 m;
    m.Fill(1, 2, 3, 4, c.first);
    EXPECT_EQ(m.m_byChoice, c.second) << c.first;
    EXPECT_EQ(m.m_wLength, 21);
  }
}

TEST(RequestFill, MaterialWithoutItem) {
  const BYTE slots[5] = {3, 255, 255, 255, 255};
  const DWORD ids[5] = {77, 0, 0, 0, 0};
  CVLMCommon_Msg_C2G_YuanShenQH m;
  m.Fill(1, 2, 3, slots, ids);
  const std::vector<BYTE> b = Image(m);
  // The five slot bytes lie at 7 to 11 and the five four-byte ids at 12 to 31. An unused place
  // carries slot 255 with id 0.
  EXPECT_EQ(m.m_wLength, 32);
  EXPECT_EQ(b[8], 255);
  EXPECT_EQ(b[16], 0);
  EXPECT_EQ(b[12], 77);
}

TEST(RequestFill, DigestTypesKeepTheirFixedLength) {
  CVLMCommon_Msg_C2G_PWD2Set s;
  s.Fill(kLongA);
  // Each text has a fixed 33 bytes, 32 characters and a terminator, so even an empty one gives 4 +
  // 33 = 37. The change request holds two of them, at bytes 4 and 37, which makes 70.
  EXPECT_EQ(s.m_wLength, 37);
  EXPECT_EQ(Image(s)[36], 0);
  CVLMCommon_Msg_C2G_PWD2Unlock u;
  u.Fill("");
  EXPECT_EQ(u.m_wLength, 37);
  CVLMCommon_Msg_C2G_PWD2Change c;
  c.Fill("old", kLongA);
  EXPECT_EQ(c.m_wLength, 70);
  EXPECT_EQ(Image(c)[4], 'o');
  EXPECT_EQ(Image(c)[37], 'A');
  EXPECT_EQ(Image(c)[69], 0);
}

TEST(RequestFill, LocalNoticeHasNoParametersByDefault) {
  CVLMCommon_Msg_G2C_ShowInfo m;
  m.Fill(6, 4321);
  EXPECT_EQ(m.m_wLength, 10);
  EXPECT_EQ(Hex(Image(m), 10), "38020a0006e110000000");
  const DWORD params[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  m.Fill(6, 4321, 9, params);  // more than the room
  // The length is 10 plus four bytes per parameter. Nine are cut to five, giving 30; a null
  // pointer counts as none whatever the count says, and the refilled message shrinks back to 10.
  EXPECT_EQ(m.m_wLength, 30);
  EXPECT_EQ(m.m_byCount, 5);
  m.Fill(6, 4321, 3, nullptr);
  EXPECT_EQ(m.m_wLength, 10);
  EXPECT_EQ(m.m_byCount, 0);

  CVLMCommon_Msg_G2C_TaskState648 t;
  t.Fill(99, 2);
  EXPECT_EQ(Hex(Image(t), t.m_wLength), "8802" "0a00" "63000000" "01" "02");
}

}  // namespace
