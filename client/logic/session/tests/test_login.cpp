// The login data: the server list with its error boxes and ordering, the role list, the
// login request's scramble and the password's life.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "RXKernel_String.h"
#include "TestGameServer.h"
#include "TestServerList.h"
#include "TestSupport.h"
#include "VLMClient_Login.h"
#include "VLMCommon_Msg_G2C.h"

namespace {

// Collects the boxes as "caption|text", so a test can compare both in one string. The reading runs
// on the test's own thread, so no lock is needed here.
class LoginListTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_Previous = tzp::SetMessageBoxHandler([this](const tzp::MessageBoxCall& call) {
      m_Boxes.push_back(call.caption + L"|" + call.text);
      return IDOK;
    });
  }
  // The handler captures this fixture and must be gone before the fixture is destroyed.
  void TearDown() override { tzp::SetMessageBoxHandler(m_Previous); }
  // Writes the list in the local code page and reads it.
  bool Load(const std::wstring& xml) {
    std::string ansi;
    CRXKernel_String::Unicode2Ansi(xml.c_str(), ansi);
    return LoadBytes(ansi);
  }
  // Reads a list of exactly these bytes.
  bool LoadBytes(const std::string& bytes) {
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function returning bool.
    EXPECT_TRUE(tzt::WriteFile(m_Dir / "sl.dat", bytes));
    const std::string path = m_Dir / "sl.dat";
    // The path is widened byte by byte, which holds for ASCII paths only.
    return m_Login.LoadServerList(std::wstring(path.begin(), path.end()).c_str());
  }
  tzt::ScratchDir m_Dir;
  CVLMClient_Login m_Login;
  std::vector<std::wstring> m_Boxes;
  tzp::MessageBoxHandler m_Previous;
};

// Server elements refer to a GS element by its ID, and the first one does so before that element
// appears, so references can be resolved only after the whole list is read. Values missing from a
// server come from its GS element. The server nested in Other must be ignored because only direct
// children of the root count.
const wchar_t* const kGoodList =
    L"<List>"
    L"<EnterWeb><StartTime>100</StartTime><EndTime>4294967396</EndTime></EnterWeb>"
    L"<LoginTip>欢迎</LoginTip>"
    L"<Server><ID>1</ID><Name>一区</Name><GS>10</GS><State>5</State><ShowType>7</ShowType></Server>"
    L"<GS><ID>10</ID><GSID>100</GSID><IP>127.0.0.1</IP><Port>7000</Port><IP_dx>10.0.0.1</IP_dx>"
    L"<Port_dx>7001</Port_dx><FuncServer>web.test</FuncServer><WebPort>8080</WebPort><State>2</State>"
    L"<ShowType>1</ShowType><Type>3</Type><ShowInfo>新</ShowInfo><Weight>2</Weight></GS>"
    L"<GS><ID>11</ID><GSID>101</GSID><IP>127.0.0.2</IP><Port>7100</Port><State>1</State>"
    L"<ShowType>-2</ShowType><Type>4</Type><Weight>1</Weight></GS>"
    L"<Server><ID>2</ID><Name>二区</Name><GS>11</GS><ShowInfo>自己</ShowInfo></Server>"
    L"<Server><ID>3</ID><Name>三区</Name><GS>11</GS><Type>9</Type><Weight>5</Weight></Server>"
    L"<Other><Server><ID>99</ID></Server></Other>"
    L"</List>";

TEST_F(LoginListTest, ReadsResolvesAndOrders) {
  ASSERT_TRUE(Load(kGoodList));
  EXPECT_TRUE(m_Boxes.empty());
  ASSERT_EQ(m_Login.m_Servers.size(), 3u);
  EXPECT_EQ(m_Login.FindServer(99), nullptr);
  const CVLMClient_Login::CServer* s1 = m_Login.FindServer(1);
  ASSERT_NE(s1, nullptr);
  // The file gives GS 10, the ID of the GS element. Resolving replaces it with that element's
  // GSID, 100.
  EXPECT_EQ(s1->GS, 100);
  EXPECT_EQ(s1->Name, L"一区");
  EXPECT_EQ(s1->State, 5);     // its own
  EXPECT_EQ(s1->ShowType, 0);  // 7 becomes 0
  // Server 1 states no type of its own, so it takes the 3 of GS element 10. The values checked
  // below it come from there too.
  EXPECT_EQ(s1->Type, 3);
  EXPECT_EQ(s1->ShowInfo, L"新");
  EXPECT_EQ(s1->FuncServer, L"web.test");
  EXPECT_EQ(s1->WebPort, 8080u);
  EXPECT_EQ(s1->Weight, 2);
  EXPECT_EQ(s1->Address[0].IP, "127.0.0.1");
  EXPECT_EQ(s1->Address[1].Port, 7001);
  // GS element 10 has a second address in its _dx fields, so the server has two lines. GS element
  // 11 has none, which makes server 2 a single-line server.
  EXPECT_FALSE(m_Login.IsSingleLine(1));
  const CVLMClient_Login::CServer* s2 = m_Login.FindServer(2);
  EXPECT_EQ(s2->State, 1);
  EXPECT_EQ(s2->ShowType, -2);
  EXPECT_EQ(s2->ShowInfo, L"自己");
  EXPECT_TRUE(m_Login.IsSingleLine(2));
  // Its own type 9 wins over the 4 of GS element 11.
  EXPECT_EQ(m_Login.FindServer(3)->Type, 9);
  EXPECT_TRUE(m_Login.HasServerType(9));
  EXPECT_TRUE(m_Login.HasServerType(4));
  // 103 occurs nowhere in the list, so this is the negative case.
  EXPECT_FALSE(m_Login.HasServerType(3 + 100));
  EXPECT_EQ(m_Login.GetServerName(2), L"二区");
  EXPECT_EQ(m_Login.GetServerName(7), L"");
  EXPECT_EQ(m_Login.m_LoginTip, L"欢迎");
  // Weights 1, 2, 5.
  ASSERT_EQ(m_Login.m_ServerOrder.size(), 3u);
  // Server 2 inherits weight 1 from GS element 11, server 1 inherits 2 from GS element 10, and
  // server 3 has its own 5. Lower weights come first.
  EXPECT_EQ(m_Login.m_ServerOrder[0]->ID, 2);
  EXPECT_EQ(m_Login.m_ServerOrder[1]->ID, 1);
  EXPECT_EQ(m_Login.m_ServerOrder[2]->ID, 3);
  // The window keeps the low 32 bits; both ends are inside.
  EXPECT_EQ(m_Login.m_EnterWebEnd, 100u);
  EXPECT_TRUE(m_Login.IsInEnterWeb(100));
  EXPECT_FALSE(m_Login.IsInEnterWeb(101));
  EXPECT_FALSE(m_Login.IsInEnterWeb(99));
  // The hook names the server chosen at login. Server 2 resolves to GSID 101, and an ID that is
  // not in the list gives 0.
  m_Login.m_fnLoginServerID = [] { return 2; };
  EXPECT_EQ(m_Login.GetCurGSID(), 101u);
  m_Login.m_fnLoginServerID = [] { return 8; };
  EXPECT_EQ(m_Login.GetCurGSID(), 0u);
}

// The documented example of docs/server-list.md, the bytes the updater's tests publish and
// see saved unchanged, as the client reads them: Ver and SubVer are the updater's and are
// passed over, the GBK texts arrive whole.
TEST_F(LoginListTest, ReadsTheDocumentedList) {
  const std::string bytes = tzt::DocumentedServerList();
  // Stops here when the example could not be obtained, so that it does not show up as a reading
  // error further down.
  ASSERT_FALSE(bytes.empty());
  ASSERT_TRUE(LoadBytes(bytes));
  EXPECT_TRUE(m_Boxes.empty()) << (m_Boxes.empty() ? "" : tzp::WideToUtf8(m_Boxes[0]));
  EXPECT_EQ(m_Login.m_LoginTip, L"欢迎来到演示服务器");
  // The window is 86400 seconds long, one day, and both its first and its last second belong to
  // it.
  EXPECT_TRUE(m_Login.IsInEnterWeb(1700000000u));
  EXPECT_TRUE(m_Login.IsInEnterWeb(1700086400u));
  EXPECT_FALSE(m_Login.IsInEnterWeb(1700086401u));
  ASSERT_EQ(m_Login.m_Servers.size(), 2u);
  const CVLMClient_Login::CServer* one = m_Login.FindServer(1);
  const CVLMClient_Login::CServer* two = m_Login.FindServer(2);
  ASSERT_NE(one, nullptr);
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(one->Name, L"一区");
  EXPECT_EQ(one->GS, 1);
  EXPECT_EQ(one->State, 1);  // the GS element's
  EXPECT_EQ(one->Type, 0);
  EXPECT_EQ(one->Weight, 1);
  EXPECT_EQ(one->ShowInfo, L"新区");
  EXPECT_EQ(one->Address[0].IP, "127.0.0.1");
  EXPECT_EQ(one->Address[0].Port, 7000);
  EXPECT_EQ(one->Address[1].IP, "127.0.0.2");
  EXPECT_EQ(one->Address[1].Port, 7001);
  EXPECT_EQ(one->FuncServer, L"127.0.0.1");
  EXPECT_EQ(one->WebPort, 8080u);
  EXPECT_FALSE(m_Login.IsSingleLine(1));
  EXPECT_EQ(two->Name, L"二区");
  EXPECT_EQ(two->State, 3);  // its own
  EXPECT_EQ(two->Type, 5);
  EXPECT_EQ(two->Weight, 0);
  EXPECT_EQ(two->Address[0].Port, 7000);
  EXPECT_TRUE(m_Login.HasServerType(5));
  // Weight 0 before weight 1.
  ASSERT_EQ(m_Login.m_ServerOrder.size(), 2u);
  // Comparing pointers shows that the order refers to the very entries FindServer returns and not
  // to copies. The order is therefore valid only as long as those entries stay in place.
  EXPECT_EQ(m_Login.m_ServerOrder[0], two);
  EXPECT_EQ(m_Login.m_ServerOrder[1], one);
}

// The demo's list (tzgameserver --sl-dat, tzclientdata) in the same format.
TEST_F(LoginListTest, ReadsTheDemoList) {
  // The port passed in must come back in the first address, which ties the demo's writer to this
  // reader.
  ASSERT_TRUE(LoadBytes(tzt::DemoServerList(41234, 4, 1)));
  EXPECT_TRUE(m_Boxes.empty());
  const CVLMClient_Login::CServer* demo = m_Login.FindServer(1);
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->Name, L"Demo");
  EXPECT_EQ(demo->Address[0].IP, "127.0.0.1");
  EXPECT_EQ(demo->Address[0].Port, 41234);
  EXPECT_FALSE(demo->FuncServer.empty());
  ASSERT_EQ(m_Login.m_ServerOrder.size(), 1u);
}

TEST_F(LoginListTest, EmptyWindowHoldsOnlyTimeZero) {
  // A list without servers is valid and raises no box. Both ends of the window then stay 0, and as
  // the ends are inclusive, time 0 alone lies inside.
  ASSERT_TRUE(Load(L"<L></L>"));
  EXPECT_TRUE(m_Login.IsInEnterWeb(0));
  EXPECT_FALSE(m_Login.IsInEnterWeb(1));
  EXPECT_TRUE(m_Login.m_ServerOrder.empty());
}

TEST_F(LoginListTest, EqualWeightsShuffleAndRestrictedServersStayOut) {
  // GS element 1 gives its weight 0 to six servers, which therefore tie. Servers 7 and 8 belong to
  // the restricted GSID 2. Their weights -1 and 9 would place them first and last, so a leak would
  // show at either end.
  std::wstring xml = L"<L><GS><ID>1</ID><GSID>1</GSID><Weight>0</Weight></GS>"
                     L"<GS><ID>2</ID><GSID>2</GSID><Weight>-1</Weight></GS>";
  for (int i = 1; i <= 6; ++i) xml += L"<Server><ID>" + std::to_wstring(i) + L"</ID><GS>1</GS></Server>";
  xml += L"<Server><ID>7</ID><GS>2</GS></Server><Server><ID>8</ID><GS>2</GS><Weight>9</Weight></Server></L>";
  std::set<std::vector<int>> orders;
  // Each run loads the same file into a new object. Six equal servers have 720 possible orders, so
  // 40 fair shuffles giving the same one every time is practically impossible.
  for (int run = 0; run < 40; ++run) {
    CVLMClient_Login login;
    // The hooks are set before loading because the order is built, and the refresh called, during
    // the load.
    login.m_fnIsRestricted = [](DWORD gsid) { return gsid == 2; };
    int refreshed = 0;
    login.m_fnRefreshList = [&refreshed] { ++refreshed; };
    std::string ansi;
    CRXKernel_String::Unicode2Ansi(xml.c_str(), ansi);
    ASSERT_TRUE(tzt::WriteFile(m_Dir / "sl.dat", ansi));
    const std::string path = m_Dir / "sl.dat";
    ASSERT_TRUE(login.LoadServerList(std::wstring(path.begin(), path.end()).c_str()));
    EXPECT_EQ(refreshed, 1);
    ASSERT_EQ(login.m_ServerOrder.size(), 6u);  // 7 and 8 are restricted
    // Restricted servers are left out of the order only. They can still be found by ID.
    EXPECT_NE(login.FindServer(7), nullptr);
    std::vector<int> ids;
    for (auto* s : login.m_ServerOrder) ids.push_back(s->ID);
    orders.insert(ids);
  }
  EXPECT_GT(orders.size(), 1u);
}

TEST_F(LoginListTest, ErrorBoxesStopTheReading) {
  // Lists the XML reader would take a call level per element for, or compare every attribute
  // with every earlier one: refused before they are read.
  std::wstring deep = L"<L>", wide = L"<L><GS";
  for (int i = 0; i < 100000; ++i) deep += L"<a>";
  for (int i = 0; i < 100000; ++i) deep += L"</a>";
  deep += L"</L>";
  // The attribute names a0 to a99999 all differ, so the refusal cannot be due to a repeated name.
  for (int i = 0; i < 100000; ++i) wide += L" a" + std::to_wstring(i) + L"=\"1\"";
  wide += L"/></L>";
  // Each list has one fault, and the box names it. In the sixth, the server refers to 5, which is
  // the GSID of the element and not its ID 1, so no GS is found. Text that cannot be read as XML
  // gets the same box as a missing file.
  const struct {
    const wchar_t* xml;
    const wchar_t* box;
  } cases[] = {
      {L"<L><GS><GSID>1</GSID></GS></L>", L"Load sl.dat Failure GS ID未填写"},
      {L"<L><GS><ID>1</ID></GS></L>", L"Load sl.dat Failure GS GSID未填写"},
      {L"<L><GS><ID>1</ID><GSID>1</GSID></GS><GS><ID>1</ID><GSID>2</GSID></GS></L>", L"Load sl.dat Failure 有重复GS配置"},
      {L"<L><GS><ID>1</ID><GSID>1</GSID></GS><Server><Name>x</Name></Server></L>", L"Load sl.dat Failure ServerID未填写"},
      {L"<L><GS><ID>1</ID><GSID>1</GSID></GS><Server><ID>4</ID><GS>1</GS></Server><Server><ID>4</ID><GS>1</GS></Server></L>",
       L"Load sl.dat Failure 有重复Server"},
      {L"<L><GS><ID>1</ID><GSID>5</GSID></GS><Server><ID>4</ID><GS>5</GS></Server></L>",
       L"Load sl.dat Failure Server对应的GS配置未找到"},
      {L"not xml at all <", L"Not Found sl.dat Failure"},
      {deep.c_str(), L"Not Found sl.dat Failure"},
      {wide.c_str(), L"Not Found sl.dat Failure"},
  };
  for (const auto& c : cases) {
    // A new object for each case keeps entries of an earlier list from causing a duplicate.
    CVLMClient_Login login;
    m_Boxes.clear();
    std::string ansi;
    CRXKernel_String::Unicode2Ansi(c.xml, ansi);
    ASSERT_TRUE(tzt::WriteFile(m_Dir / "sl.dat", ansi));
    const std::string path = m_Dir / "sl.dat";
    EXPECT_FALSE(login.LoadServerList(std::wstring(path.begin(), path.end()).c_str()));
    // Exactly one box, because reading stops at the first error.
    ASSERT_EQ(m_Boxes.size(), 1u);
    EXPECT_EQ(m_Boxes[0], std::wstring(L"Error|") + c.box);
    EXPECT_TRUE(login.m_ServerOrder.empty());
  }
  m_Boxes.clear();
  // A file that cannot be opened ends the same way: false and a single box.
  EXPECT_FALSE(m_Login.LoadServerList(L"/nonexistent/sl.dat"));
  ASSERT_EQ(m_Boxes.size(), 1u);
  EXPECT_EQ(m_Boxes[0], L"Error|Not Found sl.dat Failure");
}

TEST_F(LoginListTest, PartialListStaysUnresolved) {
  // Server 1 refers to GS 1 and becomes 50. Server 2 refers to GS 3, which does not exist, and
  // keeps the 3. After a failed load the entries are thus a mix of resolved and unresolved
  // numbers, so a caller must not use them.
  EXPECT_FALSE(Load(L"<L><GS><ID>1</ID><GSID>50</GSID></GS><Server><ID>1</ID><GS>1</GS></Server>"
                    L"<Server><ID>2</ID><GS>3</GS></Server></L>"));
  ASSERT_NE(m_Login.FindServer(1), nullptr);
  EXPECT_EQ(m_Login.FindServer(1)->GS, 50);  // resolved before the failing one
  EXPECT_EQ(m_Login.FindServer(2)->GS, 3);
  // The order is built only after all servers are resolved, so a failed load leaves it empty.
  EXPECT_TRUE(m_Login.m_ServerOrder.empty());
}

// Builds a role list message: the count at offset 106 and the records from 107. The count and the
// length can contradict the records that are really there, and a length of 0 means the true size.
// Record i gets ID 100 + i and last time 1000 * i. Record 1 carries the rename flag and record 2 a
// name of seven characters.
std::vector<BYTE> RoleList(BYTE count, size_t records, WORD length = 0) {
  std::vector<BYTE> m(107 + records * sizeof(CPlayer2Client));
  const WORD type = 515;
  const WORD len = length ? length : static_cast<WORD>(m.size());
  std::memcpy(&m[0], &type, 2);
  std::memcpy(&m[2], &len, 2);
  m[106] = count;
  for (size_t i = 0; i < records; ++i) {
    CPlayer2Client p;
    p.m_dwID = static_cast<DWORD>(100 + i);
    p.m_dwLastTime = static_cast<DWORD>(1000 * i);
    p.m_byRename = i == 1 ? 1 : 0;
    const char16_t* name = i == 2 ? u"七个字的名字呀" : u"短";
    // The record's constructor leaves the name's units after the first as they are.
    std::memset(p.m_wszName, 0, sizeof p.m_wszName);
    for (int k = 0; name[k] != 0; ++k) p.m_wszName[k] = name[k];
    // The records begin at an odd offset, so they are copied in bytewise and not written through a
    // record pointer.
    std::memcpy(&m[107 + i * sizeof p], &p, sizeof p);
  }
  return m;
}

TEST(LoginPlayers, RoleListAndItsRecords) {
  CVLMClient_Login login;
  std::vector<BYTE> m = RoleList(3, 3);
  ASSERT_TRUE(login.SetPlayers(reinterpret_cast<CRXNetwork_Parser_Msg*>(m.data())));
  EXPECT_EQ(login.m_PlayerCount, 3);
  // Three roles have the indexes 0 to 2. Both 3 and -1 must give null and not read outside the
  // list.
  ASSERT_NE(login.GetPlayerByIndex(2), nullptr);
  EXPECT_EQ(DWORD(login.GetPlayerByIndex(2)->m_dwID), 102u);
  EXPECT_EQ(login.GetPlayerByIndex(3), nullptr);
  EXPECT_EQ(login.GetPlayerByIndex(-1), nullptr);
  EXPECT_EQ(DWORD(login.FindPlayer(101)->m_dwLastTime), 1000u);
  EXPECT_EQ(DWORD(login.FindRenamePlayer()->m_dwID), 101u);
  EXPECT_EQ(DWORD(login.FindLongNamePlayer()->m_dwID), 102u);
  // With every server restricted, neither search may offer a role, although the matching records
  // are still in the list.
  login.m_fnIsRestricted = [](DWORD) { return true; };
  EXPECT_EQ(login.FindRenamePlayer(), nullptr);
  EXPECT_EQ(login.FindLongNamePlayer(), nullptr);
  // Removing an unknown ID changes nothing. The count and the vector are kept separately and have
  // to agree after every change.
  login.RemovePlayer(555);
  EXPECT_EQ(login.m_PlayerCount, 3);
  EXPECT_EQ(login.m_Players.size(), 3u);
  login.RemovePlayer(101);
  EXPECT_EQ(login.m_PlayerCount, 2);
  EXPECT_EQ(login.FindPlayer(101), nullptr);
  login.ClearPlayers();
  EXPECT_EQ(login.m_PlayerCount, 0);
  EXPECT_TRUE(login.m_Players.empty());
}

TEST(LoginPlayers, HostileRoleListsChangeNothing) {
  CVLMClient_Login login;
  // Each entry breaks one bound. The count byte lies at offset 106, so a length of 106 ends just
  // before it. One role needs 107 + 2021 = 2128 bytes, and the last entry claims 2127.
  const std::vector<std::vector<BYTE>> hostile = {
      RoleList(2, 1),                        // count above the records present
      RoleList(11, 10),                      // above the room
      RoleList(1, 1, 106),                   // too short for the count
      RoleList(1, 1, static_cast<WORD>(107 + sizeof(CPlayer2Client) - 1)),
  };
  // The same object takes all the messages, so the checks also show that no refused list left
  // anything behind for the next one.
  for (const auto& m : hostile) {
    EXPECT_FALSE(login.SetPlayers(reinterpret_cast<const CRXNetwork_Parser_Msg*>(m.data())));
    EXPECT_EQ(login.m_PlayerCount, 0);
    EXPECT_TRUE(login.m_Players.empty());
  }
  EXPECT_FALSE(login.SetPlayers(nullptr));
}

TEST(LoginRequest, DigestAndScramble) {
  CVLMClient_Login login;
  login.SetCredentials(L"demo", L"1234");
  EXPECT_EQ(login.m_PasswordMD5, "817DBB620833CA83C7E023DD08E9D302");
  EXPECT_EQ(login.m_Password, "1234");
  CVLMCommon_Msg_C2G_Login msg;
  login.BuildLoginRequest(7, msg);
  // 41 bytes stand before the account. "demo" and its terminator are 5 units of 2 bytes, so the
  // length is 51.
  ASSERT_EQ(WORD(msg.m_wLength), 41 + 2 * 5);
  EXPECT_EQ(DWORD(msg.m_dwVersion), 7u);  // the version stays plain
  // The key is length plus version, 51 + 7 = 58 or 0x3A, used one byte at a time by offset mod 4.
  // Offset 8 uses 0x3A, so the '8' (0x38) travels as 0x02. Offsets 9 and 41 use the second key
  // byte, which is 0 here, so those characters look unchanged.
  const DWORD key = msg.m_wLength + 7u;
  const BYTE* b = reinterpret_cast<const BYTE*>(&msg);
  EXPECT_EQ(b[8] ^ static_cast<BYTE>(key), '8');
  EXPECT_EQ(b[9] ^ static_cast<BYTE>(key >> 8), '1');
  EXPECT_EQ(b[41] ^ static_cast<BYTE>(key >> 8), 'd');  // 41 mod 4 = 1
  // XOR with the same key undoes itself, so a second pass restores the text. This works because
  // the length and the version, from which the key is made, are not scrambled themselves.
  CVLMClient_Login::ScrambleLogin(&msg);
  EXPECT_EQ(std::string(msg.m_szDigest), "817DBB620833CA83C7E023DD08E9D302");
  EXPECT_EQ(char16_t(msg.m_wszAccount[0]), u'd');
  // Eight bytes or fewer stay as they are.
  BYTE small[8] = {1, 0, 8, 0, 9, 9, 9, 9};
  CVLMClient_Login::ScrambleLogin(reinterpret_cast<CRXNetwork_Parser_Msg*>(small));
  EXPECT_EQ(small[7], 9);
  // Only the plain text goes at this point. The digest stays, so a login request can still be
  // built until ClearSecrets removes it too.
  login.ClearPassword();
  EXPECT_TRUE(login.m_Password.empty());
  EXPECT_FALSE(login.m_PasswordMD5.empty());
  login.ClearSecrets();
  EXPECT_TRUE(login.m_PasswordMD5.empty());
}

TEST(LoginVersion, SavedAsDecimalText) {
  tzt::ScratchDir dir;
  CVLMClient_Login login;
  // The file holds the digits alone, without a line end or terminator, as the exact comparison
  // below requires.
  const std::string path = dir / "ServerCurVersion.log";
  login.SaveServerVersion(1234567, std::wstring(path.begin(), path.end()).c_str());
  const std::vector<uint8_t> bytes = tzt::ReadFile(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "1234567");
  login.SaveServerVersion(1, L"/nonexistent/dir/v.log");  // nothing, no crash
}

}  // namespace

namespace {

// Makes a record with the given ID and soul index. The other fields keep the constructor's values,
// among them the soul level 1 that later checks rely on.
CPlayer2Client Role(DWORD id, BYTE soulIndex) {
  CPlayer2Client role;
  role.m_dwID = id;
  role.m_byYuanShenIndex = soulIndex;
  std::memset(role.m_wszName, 0, sizeof role.m_wszName);  // the constructor leaves the tail
  return role;
}

std::wstring NameOf(const CPlayer2Client* role) {
  std::wstring name;
  // The bound is needed because a name that fills the whole field has no terminator.
  for (DWORD i = 0; i < CPlayer2Client::msc_dwNameMax && role->m_wszName[i] != 0; ++i) name.push_back(role->m_wszName[i]);
  return name;
}

}  // namespace

TEST(LoginRoleScreen, UpdateCurPlayerFromTheHero) {
  CVLMClient_Login login;
  login.AddPlayer(Role(5, 1));
  login.AddPlayer(Role(6, 0));
  login.AddPlayer(Role(5, 200));  // a soul index outside the three entries
  // The hero hook is not set yet, so the call must leave the records alone and not fail on the
  // empty hook.
  login.UpdateCurPlayer();  // no hero: nothing
  EXPECT_EQ(DWORD(login.GetPlayerByIndex(0)->m_dwLastTime), 0u);

  int packed = 0;
  // Returning true tells the caller that a hero exists and that the fields have been filled in.
  login.m_fnHeroState = [](CVLMClient_Login::CHeroState& hero) {
    hero.dwID = 5;
    hero.bHasLevel = true;
    hero.wLevel = 42;
    return true;
  };
  login.m_fnNow = [] { return DWORD(1234); };
  // Adds up the IDs of the records handed over, so the sum tells which ones were packed: 5 + 5 =
  // 10, while record 6 would have made it 16.
  login.m_fnPackSouls = [&](CPlayer2Client& record) { packed += static_cast<int>(record.m_dwID); };
  login.UpdateCurPlayer();
  const CPlayer2Client* first = login.GetPlayerByIndex(0);
  // The level goes to the soul the record's index points at, here 1. Soul 0 keeps its initial
  // level.
  EXPECT_EQ(WORD(first->m_YuanShen[1].m_wLevel), 42);
  EXPECT_EQ(WORD(first->m_YuanShen[0].m_wLevel), 1);
  EXPECT_EQ(DWORD(first->m_dwLastTime), 1234u);
  const CPlayer2Client* other = login.GetPlayerByIndex(1);
  EXPECT_EQ(DWORD(other->m_dwLastTime), 0u);
  EXPECT_EQ(WORD(other->m_YuanShen[0].m_wLevel), 1);
  const CPlayer2Client* odd = login.GetPlayerByIndex(2);
  // Index 200 points outside the three souls, so no level is written, but the time is still
  // updated and the record is still packed.
  EXPECT_EQ(DWORD(odd->m_dwLastTime), 1234u);
  for (const auto& soul : odd->m_YuanShen) EXPECT_EQ(WORD(soul.m_wLevel), 1);
  EXPECT_EQ(packed, 10);  // both records of the hero
}

TEST(LoginRoleScreen, RenameThroughItsHooks) {
  CVLMClient_Login login;
  login.AddPlayer(Role(5, 0));
  login.GetPlayerByIndex(0)->m_byRename = 1;
  int state = 5;
  std::vector<DWORD> notices;
  int refreshed = 0;
  std::vector<std::wstring> world;
  // The state is captured by reference, so changing the variable below switches the behaviour
  // without a new hook.
  login.m_fnGameState = [&] { return state; };
  login.m_fnRollingText = [&](DWORD id) { notices.push_back(id); };
  login.m_fnRefreshRoles = [&] { ++refreshed; };
  login.m_fnHeroID = [] { return DWORD(5); };
  login.m_fnRenameInWorld = [&](DWORD id, const std::wstring& name, bool hero) {
    world.push_back(std::to_wstring(id) + L":" + name + (hero ? L":hero" : L""));
  };
  // In state 5 the record gets the new name and loses its rename flag, one notice appears and the
  // role display is refreshed. The world hook is not called.
  CVLMCommon_Msg_G2C_PlayerRenamed msg;
  msg.Fill_P(5, L"Neu");
  login.OnRename(&msg);
  EXPECT_EQ(NameOf(login.GetPlayerByIndex(0)), L"Neu");
  EXPECT_EQ(login.GetPlayerByIndex(0)->m_byRename, 0);
  EXPECT_EQ(notices, std::vector<DWORD>{2149});
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(world.empty());

  // In state 6 the world hook is called too. ID 5 equals the hero's ID and is marked as the hero.
  // ID 8 has no record and reaches the world hook only by its ID and name.
  state = 6;
  msg.Fill_P(5, L"Held");
  login.OnRename(&msg);
  msg.Fill_P(8, L"Gast");
  login.OnRename(&msg);
  EXPECT_EQ(NameOf(login.GetPlayerByIndex(0)), L"Held");
  // One notice came from state 5, so exactly one of the two renames in state 6 added another.
  EXPECT_EQ(notices.size(), 2u);
  EXPECT_EQ(world, (std::vector<std::wstring>{L"5:Held:hero", L"8:Gast"}));

  // In any state other than the two above, here 7, the message is ignored. A null message is
  // ignored as well, so name and notices stay as they were.
  state = 7;
  msg.Fill_P(5, L"Nie");
  login.OnRename(&msg);
  login.OnRename(nullptr);
  EXPECT_EQ(NameOf(login.GetPlayerByIndex(0)), L"Held");
  EXPECT_EQ(notices.size(), 2u);
}
