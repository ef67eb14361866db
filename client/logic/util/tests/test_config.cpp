// The settings file: every block's failure values, the read rules of its values, the saved
// layout and a save that reads back to the same bytes.
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <utility>

#include "VLMClient_Config.h"
#include "test_util_support.h"

namespace {

using ClientConfig = ClientUtilTest;

// Everything a load decides, for comparing whole configurations.
struct Snap {
  uint32_t flags = 0;  // bit n = switch n
  int music = 0, sound = 0, w = 0, h = 0, server = 0, hp = 0, mp = 0, tex = 0;
  unsigned range = 0;
  std::string account;
  float x = 0, z = 0;
  bool operator==(const Snap& o) const {
    return flags == o.flags && music == o.music && sound == o.sound && w == o.w && h == o.h && server == o.server &&
           hp == o.hp && mp == o.mp && tex == o.tex && range == o.range && account == o.account && x == o.x &&
           z == o.z;
  }
};
std::ostream& operator<<(std::ostream& os, const Snap& s) {
  return os << std::hex << "flags=" << s.flags << std::dec << " music=" << s.music << " sound=" << s.sound
            << " size=" << s.w << "x" << s.h << " server=" << s.server << " hp=" << s.hp << " mp=" << s.mp
            << " tex=" << s.tex << " range=" << s.range << " account=" << s.account << " x=" << s.x << " z=" << s.z;
}

Snap Take(const CVLMClient_Config& c) {
  Snap s;
  for (int n = 0; n < 32; ++n)
    if (c.GetFlag(n)) s.flags |= 1u << n;
  s.music = c.MusicValue;
  s.sound = c.SoundEffectValue;
  s.w = c.Client_W;
  s.h = c.Client_H;
  s.server = c.LoginServerID;
  s.hp = c.AutoHP;
  s.mp = c.AutoMP;
  s.tex = c.GUITexCache;
  s.range = c.AutoRange;
  s.account = c.AccountName;
  s.x = c.x;
  s.z = c.z;
  return s;
}

uint32_t Bit(int n) { return 1u << n; }
uint32_t Bits(int from, int to) {
  uint32_t b = 0;
  for (int n = from; n <= to; ++n) b |= Bit(n);
  return b;
}
// The switches that the first block reads besides the network switch.
const uint32_t kBlock1Flags = Bit(0) | Bit(1) | Bit(3) | Bit(4) | Bit(5);
void Set(Snap& s, int n, bool on) { s.flags = on ? (s.flags | Bit(n)) : (s.flags & ~Bit(n)); }

typedef std::vector<std::pair<std::string, std::string>> KEYS;

// A complete file whose every value differs from its default and its failure value.
KEYS FullKeys() {
  return {{"HaveNetWork", "0"}, {"x", "12.5"},        {"z", "7.25"},         {"Client_W", "1024"},
          {"Client_H", "768"},  {"Shadow", "1"},      {"Light", "1"},        {"FullWin", "1"},
          {"Music", "1"},       {"SoundEffect", "0"}, {"MusicValue", "70"},  {"SoundEffectValue", "30"},
          {"AccountName", "player01"}, {"LoginServerID", "5"},
          {"Auto1", "1"},       {"Auto2", "0"},       {"Auto3", "1"},        {"Auto4", "0"},
          {"Auto5", "1"},       {"Auto6", "0"},       {"Auto7", "1"},        {"Auto8", "0"},
          {"Auto9", "1"},       {"AutoJoinTeam", "0"}, {"AutoApplyTeam", "1"}, {"AutoExpend", "0"},
          {"AutoHP", "30"},     {"AutoMP", "40"},     {"AutoRange", "2"},    {"Simple", "1"},
          {"HideOther", "1"},   {"HideTeam", "0"},    {"HideGuild", "0"},    {"HideFaction", "1"},
          {"HideTitle", "0"},   {"SimpleEffect", "0"}, {"GUITexCache", "300"}, {"VisitWeb", "1"}};
}

// The full file as loaded.
Snap FullSnap() {
  Snap s;
  s.flags = Bit(0) | Bit(1) | Bit(3) | Bit(4) | Bit(8) | Bit(10) | Bit(12) | Bit(14) | Bit(16) | Bit(18) | Bit(2) |
            Bit(21) | Bit(24) | Bit(27) | Bit(28);
  s.music = 70;
  s.sound = 30;
  s.w = 1024;
  s.h = 768;
  s.server = 5;
  s.hp = 30;
  s.mp = 40;
  s.tex = 300;
  s.range = 2;
  s.account = "player01";
  s.x = 12.5f;
  s.z = 7.25f;
  return s;
}

// A missing or unreadable file: networked, framed, 40/40, 0 x 0, volumes 100, the failure
// values of every later block.
Snap FailedSnap() {
  Snap s;
  s.flags = Bit(6) | Bits(8, 19) | Bits(22, 26) | Bit(27);
  s.music = 100;
  s.sound = 100;
  s.hp = 50;
  s.mp = 50;
  s.tex = 600;
  s.range = 1;
  s.x = 40.0f;
  s.z = 40.0f;
  return s;
}

std::string Xml(const KEYS& keys) {
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
  for (const auto& k : keys) text += "\t<" + k.first + ">" + k.second + "</" + k.first + ">\n";
  return text + "</root>\n";
}

// keys with one key given another value ("" drops the key).
KEYS With(KEYS keys, const std::string& key, const std::string& value) {
  for (auto it = keys.begin(); it != keys.end(); ++it) {
    if (it->first != key) continue;
    if (value.empty()) {
      keys.erase(it);
    } else {
      it->second = value;
    }
    return keys;
  }
  ADD_FAILURE() << "no key " << key;
  return keys;
}

TEST_F(ClientConfig, ConstructionLeavesOnlySwitch27On) {
  CVLMClient_Config c;
  Snap s;
  s.flags = Bit(27);
  s.music = 100;
  s.sound = 100;
  s.x = 40.0f;
  s.z = 40.0f;
  EXPECT_EQ(s, Take(c));
  EXPECT_EQ(0, c.m_DialogSynced);
}

TEST_F(ClientConfig, SwitchNumbersOutsideTheSetReadZeroAndStoreNothing) {
  CVLMClient_Config c;
  c.SetFlag(31, 5);
  EXPECT_EQ(1, c.GetFlag(31));
  c.SetFlag(32, 1);
  c.SetFlag(-1, 1);
  EXPECT_EQ(0, c.GetFlag(32));
  EXPECT_EQ(0, c.GetFlag(-1));
  EXPECT_EQ(Bit(27) | Bit(31), Take(c).flags);
  c.SetFlag(27, 0);
  EXPECT_EQ(0, c.GetFlag(27));
}

TEST_F(ClientConfig, CompleteFileLoadsEveryValueWithoutBox) {
  ASSERT_TRUE(tzt::WriteFile("client_main.xml", Xml(FullKeys())));
  CVLMClient_Config c;
  c.Load();
  EXPECT_EQ(FullSnap(), Take(c));
  EXPECT_TRUE(m_Boxes.empty());
}

// Files that cannot be read at all: one box with the reader's text, then every block's
// failure values; switch 27 stays on.
TEST_F(ClientConfig, UnreadableFileGivesOneBoxAndEveryFailureValue) {
  const struct {
    const char* name;
    const char* text;  // null: no file
  } cases[] = {
      {"missing", nullptr},
      {"empty", ""},
      {"not XML", "HaveNetWork=1\n"},
      {"cut short", "<?xml version=\"1.0\"?>\n<root>\n\t<HaveNetWork>1</Have"},
      {"another root", "<config><HaveNetWork>0</HaveNetWork></config>\n"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    unlink("client_main.xml");
    if (t.text) {
      ASSERT_TRUE(tzt::WriteFile("client_main.xml", std::string(t.text)));
    }
    m_Boxes.clear();
    CVLMClient_Config c;
    c.Load();
    EXPECT_EQ(FailedSnap(), Take(c));
    ASSERT_EQ(1u, m_Boxes.size());
    EXPECT_EQ(L"client_main.xml读取失败！", m_Boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), m_Boxes[0].type);
    EXPECT_FALSE(m_Boxes[0].text.empty());
  }
}

// One key of the complete file changed or dropped: the block that reads it applies its
// failure values and only the first block shows a box.
TEST_F(ClientConfig, EachBlockAppliesItsFailureValues) {
  const Snap full = FullSnap();
  const struct {
    const char* key;
    const char* value;  // "" drops the key
    bool box;
    std::function<void(Snap&)> expect;
  } cases[] = {
      {"HaveNetWork", "true", false, [](Snap& s) { Set(s, 6, true); }},
      {"HaveNetWork", "false", false, [](Snap&) {}},
      // A failure at the first key: networked, framed, nothing of the block read.
      {"HaveNetWork", "", true,
       [](Snap& s) {
         s.flags &= ~kBlock1Flags;
         Set(s, 6, true);
         s.x = s.z = 40.0f;
         s.w = s.h = 0;
         s.music = s.sound = 100;
       }},
      // Shadow "true" is no number: the values before it stay, the rest keep their
      // construction values.
      {"Shadow", "true", true,
       [](Snap& s) {
         s.flags &= ~kBlock1Flags;
         Set(s, 6, true);
         s.music = s.sound = 100;
       }},
      {"SoundEffectValue", "loud", true,
       [](Snap& s) {
         Set(s, 3, false);
         Set(s, 6, true);
         s.sound = 100;
       }},
      {"Shadow", "2", false, [](Snap&) {}},  // non-zero is on
      {"AccountName", "", false, [](Snap& s) { s.account.clear(); }},
      {"LoginServerID", "", false, [](Snap& s) { s.server = 0; }},
      {"LoginServerID", "five", false, [](Snap& s) { s.server = 0; }},
      // Any automatic-fight switch failing turns all of 8 to 19 on, whatever the file says.
      {"Auto1", "", false, [](Snap& s) { s.flags |= Bits(8, 19); }},
      {"Auto9", "x", false, [](Snap& s) { s.flags |= Bits(8, 19); }},
      {"AutoExpend", "", false, [](Snap& s) { s.flags |= Bits(8, 19); }},
      {"AutoHP", "", false, [](Snap& s) { s.hp = s.mp = 50; }},
      {"AutoMP", "", false, [](Snap& s) { s.hp = s.mp = 50; }},
      {"AutoRange", "7", false, [](Snap& s) { s.range = 2; }},
      {"AutoRange", "255", false, [](Snap& s) { s.range = 2; }},
      {"AutoRange", "0", false, [](Snap& s) { s.range = 0; }},
      {"AutoRange", "300", false, [](Snap& s) { s.range = 1; }},
      {"AutoRange", "", false, [](Snap& s) { s.range = 1; }},
      {"Simple", "", false, [](Snap& s) { s.flags = (s.flags & ~(Bit(2) | Bit(21))) | Bits(22, 26); }},
      {"HideTitle", "", false, [](Snap& s) { s.flags = (s.flags & ~(Bit(2) | Bit(21))) | Bits(22, 26); }},
      {"GUITexCache", "", false, [](Snap& s) { s.tex = 600; }},
      {"VisitWeb", "", false, [](Snap& s) { Set(s, 28, false); }},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(std::string(t.key) + " = \"" + t.value + "\"");
    ASSERT_TRUE(tzt::WriteFile("client_main.xml", Xml(With(FullKeys(), t.key, t.value))));
    m_Boxes.clear();
    CVLMClient_Config c;
    c.Load();
    Snap want = full;
    t.expect(want);
    EXPECT_EQ(want, Take(c));
    EXPECT_EQ(t.box ? 1u : 0u, m_Boxes.size());
  }
}

// The saved layout: the declaration, then every key under root in a fixed order, one a line
// indented by a tab; switches as 1 or 0.
TEST_F(ClientConfig, SaveWritesEveryKeyInItsOrder) {
  ASSERT_TRUE(tzt::WriteFile("client_main.xml", Xml(FullKeys())));
  CVLMClient_Config c;
  c.Load();
  ASSERT_TRUE(c.Save());
  EXPECT_EQ(Xml(FullKeys()), ReadText("client_main.xml"));
}

// Load and save again: the same bytes, and the values that were read come back.
TEST_F(ClientConfig, SaveReadsBackToTheSameBytes) {
  const char* const files[] = {"full", "missing"};
  for (const char* name : files) {
    SCOPED_TRACE(name);
    unlink("client_main.xml");
    if (std::string(name) == "full") {
      ASSERT_TRUE(tzt::WriteFile("client_main.xml", Xml(FullKeys())));
    }
    CVLMClient_Config a;
    a.Load();
    a.x = 0.1f;  // a float that has no short decimal form
    a.AccountName = "a<b&c";
    ASSERT_TRUE(a.Save());
    const std::string first = ReadText("client_main.xml");
    m_Boxes.clear();
    CVLMClient_Config b;
    b.Load();
    EXPECT_TRUE(m_Boxes.empty());
    EXPECT_EQ(Take(a), Take(b));
    ASSERT_TRUE(b.Save());
    EXPECT_EQ(first, ReadText("client_main.xml"));
  }
}

TEST_F(ClientConfig, SaveDropsKeysTheClientDoesNotKnow) {
  KEYS keys = FullKeys();
  keys.insert(keys.begin() + 3, {"OldSetting", "9"});
  ASSERT_TRUE(tzt::WriteFile("client_main.xml", Xml(keys)));
  CVLMClient_Config c;
  c.Load();
  ASSERT_TRUE(c.Save());
  const std::string text = ReadText("client_main.xml");
  EXPECT_EQ(std::string::npos, text.find("OldSetting"));
  EXPECT_EQ(Xml(FullKeys()), text);
}

// FullWin follows the window mode in force, not switch 3.
TEST_F(ClientConfig, FullWinIsSavedFromTheWindowModeInForce) {
  for (int flag : {0, 1}) {
    CVLMClient_Config c;
    c.SetFlag(3, flag);  // no window code: the switch is written
    ASSERT_TRUE(c.Save());
    EXPECT_NE(std::string::npos,
              ReadText("client_main.xml").find("<FullWin>" + std::to_string(flag) + "</FullWin>"));
  }
  static int s_nMode = 0;
  CVLMClient_Config::ms_pfnFullWinInForce = [] { return s_nMode; };
  for (int mode : {0, 1, 5}) {
    s_nMode = mode;
    CVLMClient_Config c;
    c.SetFlag(3, !mode);  // switched in the dialog, the mode not applied
    ASSERT_TRUE(c.Save());
    EXPECT_NE(std::string::npos,
              ReadText("client_main.xml").find(std::string("<FullWin>") + (mode ? "1" : "0") + "</FullWin>"));
    CVLMClient_Config back;
    back.Load();
    EXPECT_EQ(mode ? 1 : 0, back.GetFlag(3));
  }
  CVLMClient_Config::ms_pfnFullWinInForce = nullptr;
}

// A file that cannot be written: Save reports it, the settings stay in memory, the old file
// is untouched.
TEST_F(ClientConfig, UnwritableFileKeepsTheSettings) {
  ASSERT_EQ(0, mkdir("client_main.xml", 0755));
  CVLMClient_Config c;
  c.MusicValue = 12;
  c.SetFlag(0, 1);
  EXPECT_FALSE(c.Save());
  EXPECT_EQ(12, c.MusicValue);
  EXPECT_EQ(1, c.GetFlag(0));
  rmdir("client_main.xml");
}

}  // namespace
