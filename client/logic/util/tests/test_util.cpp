// The utilities: the formatters, the server-name helpers over the shared game-server data
// and the working folder's error and trace files.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "RXKernel.h"
#include "RXKernel_String.h"
#include "TableGen_Base.h"
#include "TableSupport.h"
#include "VLMClient_Util.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_GSDataMgr.h"
#include "test_util_support.h"
#include "tzp_msgbox_observer.h"

namespace {

using U = CVLMClient_Util;

struct FormatCase {
  uint32_t value;
  int arg;
  const wchar_t* text;
};

TEST(ClientUtilFormat, HourMinSec) {
  const FormatCase cases[] = {
      {0, 0, L"0分钟0秒"},           {59, 0, L"0分钟59秒"},         {61, 0, L"1分钟1秒"},
      {3599, 0, L"59分钟59秒"},      {3600, 0, L"1小时0分钟0秒"},   {3725, 0, L"1小时2分钟5秒"},
      {90061, 0, L"25小时1分钟1秒"}, {4294967295u, 0, L"1193046小时28分钟15秒"},
  };
  for (const auto& t : cases) EXPECT_EQ(t.text, U::FormatHourMinSec(t.value)) << t.value;
}

// Hours round up; below an hour the flag picks "within an hour" or minutes and seconds.
TEST(ClientUtilFormat, TimeLeft) {
  const FormatCase cases[] = {
      {3600, 0, L"1小时"},      {3601, 0, L"2小时"},          {3601, 1, L"2小时"},
      {82800, 0, L"23小时"},    {82801, 0, L"1天0小时"},      {86400, 0, L"1天0小时"},
      {86401, 1, L"1天1小时"},  {4294967295u, 0, L"49710天7小时"},
      {3599, 0, L"1小时内"},    {0, 0, L"1小时内"},           {60, 1, L"60秒"},
      {61, 1, L"01分钟01秒"},   {3599, 7, L"59分钟59秒"},     {5, 1, L"05秒"},
      {0, 1, L"00秒"},
  };
  for (const auto& t : cases) EXPECT_EQ(t.text, U::FormatTimeLeft(t.value, t.arg)) << t.value << " " << t.arg;
}

TEST(ClientUtilFormat, Clock) {
  const FormatCase cases[] = {
      {3700, 0, L"01:40"},    {3700, 1, L"01:01:40"}, {0, 1, L"00:00:00"}, {0, 0, L"00:00"},
      {59, 0, L"00:59"},      {7200, 0, L"00:00"},    {360000, 1, L"100:00:00"}, {86399, 2, L"23:59:59"},
  };
  for (const auto& t : cases) EXPECT_EQ(t.text, U::FormatClock(t.value, t.arg)) << t.value << " " << t.arg;
}

TEST(ClientUtilFormat, IP) {
  const FormatCase cases[] = {
      {0x0A000001u, 0, L"10.0.0.1"},       {0x7F000001u, 0, L"127.0.0.1"}, {1, 0, L"0.0.0.1"},
      {0xFFFFFFFFu, 0, L"255.255.255.255"}, {0xC0A80A14u, 0, L"192.168.10.20"}, {0, 0, L"未知IP"},
  };
  for (const auto& t : cases) EXPECT_EQ(t.text, U::FormatIP(t.value)) << t.value;
}

// Dates in a fixed zone (UTC+8, no zone database needed).
class ClientUtilLocalTime : public testing::Test {
protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    m_bHadTZ = tz != nullptr;
    if (tz) m_strOldTZ = tz;
    setenv("TZ", "CST-8", 1);
    tzset();
  }
  void TearDown() override {
    if (m_bHadTZ) {
      setenv("TZ", m_strOldTZ.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

private:
  bool m_bHadTZ = false;
  std::string m_strOldTZ;
};

const uint32_t kNewYear2021 = 1609430400u;  // 2021-01-01 00:00:00 UTC+8, a Friday

TEST_F(ClientUtilLocalTime, DateTime) {
  const FormatCase cases[] = {
      {kNewYear2021 + 3661, 0, L"2021年01月01日01:01"},
      {kNewYear2021 + 3661, 1, L"2021-01-01"},
      {kNewYear2021 + 3661, 2, L"01:01:01"},
      {kNewYear2021 - 1, 0, L"2020年12月31日23:59"},
      {kNewYear2021 - 1, 2, L"23:59:59"},
      {1, 1, L"1970-01-01"},
      {kNewYear2021, 3, L""},
      {kNewYear2021, -1, L""},
      {0, 0, L"未知时间"},
      {0, 1, L"未知时间"},
      {0, 2, L"未知时间"},
      {0, 9, L"未知时间"},
  };
  for (const auto& t : cases) EXPECT_EQ(t.text, U::FormatDateTime(t.value, t.arg)) << t.value << " " << t.arg;
}

TEST_F(ClientUtilLocalTime, Weekday) {
  EXPECT_EQ(5, U::LocalWeekday(kNewYear2021));
  EXPECT_EQ(4, U::LocalWeekday(kNewYear2021 - 1));
  EXPECT_EQ(0, U::LocalWeekday(kNewYear2021 + 2 * 86400));
  EXPECT_EQ(4, U::LocalWeekday(0));  // 1970-01-01 08:00 local
}

// The game-server data of the server-name tests: 101 restricted, 102 not; the login data's
// names of servers 101 and 102.
class ClientUtilServers : public ClientUtilTest {
protected:
  static void SetUpTestSuite() {
    static bool s_bLoaded = false;
    if (s_bLoaded) return;
    s_bLoaded = true;
    const std::string dir = "gsdata_" + std::to_string(getpid());
    std::vector<std::wstring> restricted = tzt::GSDataRow(101);
    restricted[5] = L"1";
    std::vector<std::wstring> open = tzt::GSDataRow(102);
    open[5] = L"0";
    tzt::TableText t = tzt::TableText::WithColumns(28);
    t.Row(restricted).Row(open);
    ASSERT_TRUE(tzt::WriteTable(dir + "/common/GSData.txt", t));
    const std::wstring old = CVLMCommon::ms_wstrTableDir;
    CVLMCommon::ms_wstrTableDir = tzp::Utf8ToWide(dir);
    ASSERT_TRUE(CVLMCommon::m_Table_GSDataMgr.Init());
    CVLMCommon::ms_wstrTableDir = old;
    std::filesystem::remove_all(dir);
  }
  U::SERVER_NAMES Names() const {
    return [this](uint32_t id) {
      const auto it = m_Names.find(id);
      return it == m_Names.end() ? std::wstring() : it->second;
    };
  }
  std::map<uint32_t, std::wstring> m_Names{{101, L"一区"}, {102, L"S2"}};
};

TEST_F(ClientUtilServers, GameServerData) {
  ASSERT_NE(nullptr, U::QueryGSData(101));
  EXPECT_EQ(nullptr, U::QueryGSData(7));
  const struct {
    uint32_t gs;
    uint32_t serverId;
    bool restricted;
    const wchar_t* name;
  } cases[] = {{101, 101, true, L"一区"}, {102, 102, false, L"S2"}, {7, 0, false, L""}, {0, 0, false, L""}};
  for (const auto& t : cases) {
    EXPECT_EQ(t.serverId, U::GetGSServerID(t.gs)) << t.gs;
    EXPECT_EQ(t.restricted, U::IsGSRestricted(t.gs)) << t.gs;
    EXPECT_EQ(t.name, U::GetServerNameByGS(Names(), t.gs)) << t.gs;
  }
}

// Suffixes: a cross-server name (padded to six with "*", then three digits of its server)
// is cut to its plain name before "*server" is appended.
TEST_F(ClientUtilServers, NameSuffixes) {
  const struct {
    const char* op;
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {"suffix", L"abc", L"abc*S1"},
      {"suffix", L"abc***101", L"abc***101*S1"},
      {"suffix", L"", L"*S1"},
      {"kuafu", L"abc", L"abc*S1"},
      {"kuafu", L"abc***101", L"abc*S1"},
      {"kuafu", L"abcdef102", L"abcdef*S1"},
      {"kuafu", L"张三丰***101", L"张三丰*S1"},
      {"kuafu", L"abcdefgh", L"abcdefgh*S1"},  // eight characters: no cross-server name
  };
  for (const auto& t : cases) {
    std::wstring name = t.in;
    if (std::string(t.op) == "suffix") {
      U::AppendServerSuffix(L"S1", &name);
    } else {
      U::AppendKuaFuServer(L"S1", &name);
    }
    EXPECT_EQ(t.out, name) << t.op << " " << tzp::WideToUtf8(t.in);
  }
}

TEST_F(ClientUtilServers, NamesThroughTheServerList) {
  const struct {
    const char* op;
    uint32_t id;
    const wchar_t* in;
    const wchar_t* out;
  } cases[] = {
      {"server", 102, L"abc***101", L"abc*S2"},  // the given server, not the name's
      {"server", 101, L"bob", L"bob*一区"},
      {"gs", 101, L"abc***102", L"abc*一区"},
      {"kuafu", 0, L"abc***101", L"abc*一区"},  // the server from the name's digits
      {"kuafu", 0, L"lee***102", L"lee*S2"},
  };
  for (const auto& t : cases) {
    std::wstring name = t.in;
    const std::string op = t.op;
    if (op == "server") {
      U::AppendServerName(Names(), t.id, &name);
    } else if (op == "gs") {
      U::AppendServerNameByGS(Names(), t.id, &name);
    } else {
      U::MakeKuaFuName(Names(), &name);
    }
    EXPECT_EQ(t.out, name) << t.op << " " << tzp::WideToUtf8(t.in);
  }
}

using ClientUtilFiles = ClientUtilTest;

// The error file takes the bytes as given, appended.
TEST_F(ClientUtilFiles, ErrorFileAppendsTheTextAsGiven) {
  U::WriteErrInfo("first");
  U::WriteErrInfo(std::string("sec\0ond\n", 8));
  U::WriteErrInfo("");
  EXPECT_EQ(std::string("firstsec\0ond\n", 13), ReadText("ErrInfoByTables.txt"));
}

TEST_F(ClientUtilFiles, UnopenableFilesAreIgnored) {
  ASSERT_EQ(0, mkdir("ErrInfoByTables.txt", 0755));
  ASSERT_EQ(0, mkdir("client.log", 0755));
  ASSERT_EQ(0, mkdir("XL.txt", 0755));
  U::WriteErrInfo("x");
  WriteClientLog("x");
  WriteProfileLog("x");
  EXPECT_EQ(0, U::CheckTableResource("npcres", L"none.mdl", 1, 1));
  EXPECT_EQ(1u, m_Boxes.size());
  rmdir("ErrInfoByTables.txt");
  rmdir("client.log");
  rmdir("XL.txt");
}

// A missing resource: one line of the error file each (in the ANSI code page), one box
// each; a present one (found with either separator and any case) reports nothing.
TEST_F(ClientUtilFiles, TableCheckWritesOneLinePerMissingResource) {
  ASSERT_TRUE(tzt::WriteFile("model/NPC/Wolf.mdl", std::string("m")));
  EXPECT_EQ(1, U::CheckTableResource("npcres", L"model/NPC/Wolf.mdl", 2, 4));
  EXPECT_EQ(1, U::CheckTableResource("npcres", L"model\\npc\\wolf.MDL", 2, 5));
  EXPECT_TRUE(m_Boxes.empty());
  EXPECT_EQ("", ReadText("ErrInfoByTables.txt"));

  EXPECT_EQ(0, U::CheckTableResource("npcres", L"model/npc/狼.mdl", 3, 4));
  EXPECT_EQ(0, U::CheckTableResource("itemres", L"icon\\a.dds", 12, 0));
  const std::wstring first = L"表格[npcres]中第[3]行第[4]列中的资源model/npc/狼.mdl未找到!\n";
  const std::wstring second = L"表格[itemres]中第[12]行第[0]列中的资源icon\\a.dds未找到!\n";
  std::string ansi;
  CRXKernel_String::Unicode2Ansi((first + second).c_str(), ansi);
  EXPECT_EQ(ansi, ReadText("ErrInfoByTables.txt"));
  std::string literal;
  CRXKernel_String::Unicode2Ansi(L"未找到!/n", literal);
  EXPECT_EQ(std::string::npos, ReadText("ErrInfoByTables.txt").find(literal));
  ASSERT_EQ(2u, m_Boxes.size());
  EXPECT_EQ(first, m_Boxes[0].text);
  EXPECT_EQ(L"错误", m_Boxes[0].caption);
  EXPECT_EQ(static_cast<UINT>(MB_OK), m_Boxes[0].type);
  EXPECT_EQ(second, m_Boxes[1].text);
}

TEST_F(ClientUtilFiles, TraceFilesAppend) {
  WriteClientLog("LoadMap 1");
  WriteClientLog("LoadMap 2");
  EXPECT_EQ(" LoadMap 1\n LoadMap 2\n", ReadText("client.log"));
  WriteProfileLog("step=1;");
  WriteProfileLog("step=2\n");
  EXPECT_EQ("step=1;step=2\n", ReadText("XL.txt"));
}

}  // namespace

// Every box goes into client.log as one error line with its caption and text, whoever
// raises it and however it is answered: the kernel's error box (a file not found), a
// script error's box, a box of another thread; breaks inside a text stay on the line.
TEST_F(ClientUtilFiles, MessageBoxesAreErrorLinesOfTheClientLog) {
  LogMessageBoxes();
  CRXKernel::MessageBox(L"File not found ...gui/image/a.tga");
  MessageBoxW(nullptr, L"gui/script/Login.lua:3: 'end' expected\r\nnear <eof>\n", L"脚本错误", MB_OK);
  std::thread([] { MessageBoxW(nullptr, L"assertion failed", nullptr, MB_OK); }).join();
  tzp::SetMessageBoxObserver(nullptr);
  MessageBoxW(nullptr, L"after", L"c", MB_OK);
  EXPECT_EQ(ReadText("client.log"),
            " error: message box [CRXKernel::MessageBox] File not found ...gui/image/a.tga\n"
            " error: message box [脚本错误] gui/script/Login.lua:3: 'end' expected | near <eof>\n"
            " error: message box [Error] assertion failed\n");
  EXPECT_EQ(m_Boxes.size(), 4u);  // the boxes were still answered
}
