// The updater's readers of outside input: version lists, entry names, version.ini, the
// configuration, signatures and pack segments.
#include <gtest/gtest.h>

#include <cstdio>

#include "VLDL_Fixture.h"
#include "VLMAutoPatch_Config.h"
#include "VLMAutoPatch_Parse.h"
#include "VLMAutoPatch_Sign.h"

namespace {

// Feeds literal inputs straight to the updater's parsers and compares results, output values and
// error texts, mostly through tables of cases walked by one loop. These are plain TESTs without
// the UpdaterTest fixture, so no server or game folder is set up; only the pack segment test
// writes files, in a scratch folder of its own. Output variables often start with a value that
// differs from the expected one, which shows that a parser also sets them when it refuses the
// input.
TEST(VldlVersionList, VerAndSubVerByName) {
  struct Case {
    std::string body;
    bool ok;
    uint32_t ver, sub;
  } cases[] = {
      {vldlt::VersionList("Ver", "12", "3"), true, 12, 3},
      {vldlt::VersionList("VER", "7", ""), true, 7, 0},
      {vldlt::VersionList("ver", "8abc", "x9"), true, 8, 0},
      {vldlt::VersionList("Ver", "abc", "4"), true, 0, 4},
      {vldlt::VersionList("Ver", "99999999999", "1"), true, 0xFFFFFFFFu, 1},
      {vldlt::VersionList("", "", "5"), false, 0, 0},
      {"<a><b><Ver>5</Ver></b></a>", false, 0, 0},  // only children of the first element
      {"not xml at all", false, 0, 0},
      {"", false, 0, 0},
      {"<a><Ver>5</Ver>", false, 0, 0},  // unclosed
  };
  for (const Case& c : cases) {
    // Both start at 1, so the zeros in the table must have been written by the parser. A number is
    // read up to its first other character ("8abc" gives 8, "x9" gives 0) and one too large stops
    // at 0xFFFFFFFF. What decides the result is whether a version element is there: "abc" still
    // succeeds with 0, while a list with only SubVer 5 fails and reports 0 for both.
    uint32_t ver = 1, sub = 1;
    EXPECT_EQ(VLMAutoPatch_ParseVersionList(c.body, ver, sub), c.ok) << c.body;
    EXPECT_EQ(ver, c.ver) << c.body;
    EXPECT_EQ(sub, c.sub) << c.body;
  }
}

// Both bodies are well-formed and begin with a good Ver of 1: tags are balanced and attribute
// names differ. So the refusal can only come from depth or width, and the zeros show that the
// early Ver is not handed out.
TEST(VldlVersionList, DeepAndWideListsAreRefusedBeforeTheyAreRead) {
  // 100,000 nested elements (700 KB) would overflow the XML reader's stack; 100,000
  // attributes (1 MB) take it quadratic time, each compared with every earlier one.
  std::string deep = "<sl><Ver>1</Ver>", wide = "<sl><Ver>1</Ver><x";
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  for (int i = 0; i < 100000; ++i) deep += "</a>";
  deep += "</sl>";
  for (int i = 0; i < 100000; ++i) wide += " a" + std::to_string(i) + "=\"1\"";
  wide += "/></sl>";
  for (const std::string* body : {&deep, &wide}) {
    uint32_t ver = 1, sub = 1;
    EXPECT_FALSE(VLMAutoPatch_ParseVersionList(*body, ver, sub));
    EXPECT_EQ(ver, 0u);
    EXPECT_EQ(sub, 0u);
  }
  // The same shapes within the limits are read.
  std::string fine = "<sl><Ver>4</Ver><x";
  // 200 attributes and 200 nested elements must pass, so limits may lie anywhere from there up to
  // 100,000. The single quotes check that this form is accepted too, and SubVer after the nested
  // block must still be found as a child of the first element.
  for (int i = 0; i < 200; ++i) fine += " a" + std::to_string(i) + "='1'";
  fine += "/>";
  for (int i = 0; i < 200; ++i) fine += "<a>";
  for (int i = 0; i < 200; ++i) fine += "</a>";
  fine += "<SubVer>2</SubVer></sl>";
  uint32_t ver = 0, sub = 0;
  EXPECT_TRUE(VLMAutoPatch_ParseVersionList(fine, ver, sub));
  EXPECT_EQ(ver, 4u);
  EXPECT_EQ(sub, 2u);
}

// Without the UTF-8 flag a name is read as GBK. Lowering has to follow decoding and touch only
// ASCII letters: done on the raw bytes, 0x81 0x41 would become 0x81 0x61, a different character.
// The kind follows from the lowered path: a trailing slash is a folder, .pak a pack, the rest
// files. The literal after "\x81\x41" is split because a hex escape would otherwise swallow the
// letters A, B and C.
TEST(VldlEntryPath, NamesBecomeLowerCaseUtf8Paths) {
  struct Case {
    std::string raw;
    bool utf8;
    std::string path;
    VLMAutoPatch_EntryKind kind;
  } cases[] = {
      {"Data/Res.PAK", false, "data/res.pak", ENTRY_PACK},
      {"GUI/Res/", false, "gui/res/", ENTRY_FOLDER},
      {"Table\\Item.TXT", false, "table/item.txt", ENTRY_FILE},
      {"VLDL", false, "vldl", ENTRY_FILE},
      // GBK "丄" is 0x81 0x41: its trail byte is an ASCII capital and must stay as it is.
      {"\x81\x41" "ABC.TXT", false, "\xE4\xB8\x84" "abc.txt", ENTRY_FILE},
      {"\xBD\xE7\xC3\xE6.png", false, "\xE7\x95\x8C\xE9\x9D\xA2.png", ENTRY_FILE},  // 界面
      {"\xC3\x84/B.txt", true, "\xC3\x84/b.txt", ENTRY_FILE},  // Ä stays, B is lowered
  };
  for (const Case& c : cases) {
    std::string path;
    VLMAutoPatch_EntryKind kind;
    // ASSERT rather than EXPECT: after a refusal path and kind may hold nothing to compare.
    ASSERT_TRUE(VLMAutoPatch_EntryPath(c.raw, c.utf8, path, kind)) << c.raw;
    EXPECT_EQ(path, c.path);
    EXPECT_EQ(kind, c.kind) << c.raw;
  }
}

// Either slash counts as a separator, and a ".." part is refused even where the path would stay
// inside, as in "x/..". The names are plain ASCII, so they must fail under both encodings. Drive
// letters, leading slashes, control characters and the empty name are refused as well.
TEST(VldlEntryPath, NamesOutsideTheGameFolderAreRefused) {
  const char* bad[] = {"../x",  "/etc/passwd", "\\etc\\passwd", "C:evil.dll", "c:\\windows\\x", "a\\..\\b",
                       "a/../../b", "..",        "./..",         "",           "a/\x01b",      "x/.."};
  for (const char* name : bad) {
    std::string path;
    VLMAutoPatch_EntryKind kind;
    EXPECT_FALSE(VLMAutoPatch_EntryPath(name, false, path, kind)) << name;
    EXPECT_FALSE(VLMAutoPatch_EntryPath(name, true, path, kind)) << name;
  }
  std::string path;
  VLMAutoPatch_EntryKind kind;
  // The explicit length keeps the zero byte in the name; built from a plain literal it would end
  // there and be the harmless name "a".
  EXPECT_FALSE(VLMAutoPatch_EntryPath(std::string("a\0b", 3), false, path, kind));
  EXPECT_FALSE(VLMAutoPatch_EntryPath("\xFF\xFE", true, path, kind));  // not UTF-8
}

TEST(VldlVersionIni, TwoLinesReadAndWritten) {
  uint32_t v;
  int64_t off;
  // 5000000000 does not fit in 32 bits, so this also checks that the offset is read as a 64-bit
  // number.
  EXPECT_TRUE(VLMAutoPatch_ParseVersionIni("3\n5000000000\n", v, off));
  EXPECT_EQ(v, 3u);
  EXPECT_EQ(off, 5000000000ll);
  // The offset is optional: off still holds 5000000000 here and must be set to 0. A second line
  // that is no number counts as 0 too, but a bad version fails the whole file.
  EXPECT_TRUE(VLMAutoPatch_ParseVersionIni("4", v, off));
  EXPECT_EQ(off, 0);
  EXPECT_TRUE(VLMAutoPatch_ParseVersionIni("4\nxyz\n", v, off));
  EXPECT_EQ(off, 0);
  EXPECT_FALSE(VLMAutoPatch_ParseVersionIni("abc\n12\n", v, off));
  EXPECT_EQ(v, 0u);
  EXPECT_EQ(VLMAutoPatch_FormatVersionIni(7, 5000000000ll), "7\n5000000000\n");
}

TEST(VldlConfig, ParsesTheDeploymentValues) {
  // 64 hex digits make 32 bytes, each 0xAA.
  const std::string key(64, 'a');
  VLMAutoPatch_Config cfg;
  std::string error;
  ASSERT_TRUE(VLMAutoPatch_Config::Parse("# mirrors\nmirror1 = http://a.example/x/\nmirror2=https://b.example\r\n"
                                         "report = http://r.example\npublic_key = " + key + "\nlow_speed_time = 9\n",
                                         cfg, error))
      << error;
  // The trailing slash is dropped, so a path can be appended with its own slash. The text also
  // mixes blanks around '=', a comment line and a CRLF ending.
  EXPECT_EQ(cfg.m_Mirror[0], "http://a.example/x");
  EXPECT_EQ(cfg.m_Mirror[1], "https://b.example");
  EXPECT_EQ(cfg.m_Report, "http://r.example");
  EXPECT_EQ(cfg.m_PublicKey[0], 0xAA);
  EXPECT_EQ(cfg.m_LowSpeedTime, 9);
  // Not set in the text, so this is the default.
  EXPECT_EQ(cfg.m_LowSpeedLimit, 1);
}

TEST(VldlConfig, MalformedFilesGiveClearErrors) {
  const std::string key = "public_key = " + std::string(64, '0') + "\n";
  const std::string base = "mirror1 = http://a\nmirror2 = http://b\nreport = http://r\n";
  struct Case {
    std::string text, error;
  } cases[] = {
      {base, "'public_key' is missing"},
      {"mirror1 = http://a\nreport = http://r\n" + key, "'mirror2' is missing"},
      {base + key + "colour = red\n", "line 5: unknown key 'colour'"},
      {base + key + "mirror1 = http://c\n", "line 5: 'mirror1' given twice"},
      {"mirror1 = ftp://a\n", "line 1: 'mirror1' is not an http:// or https:// address"},
      {"mirror1 = http://\n", "line 1: 'mirror1' has no host"},
      {"mirror1 = http://a b\n", "line 1: 'mirror1' contains a blank, a control character, '?', '#', '\"' or '\\'"},
      {base + "public_key = 1234\n", "line 4: 'public_key' must be 64 hex digits (an Ed25519 public key)"},
      {base + key + "low_speed_time = 0\n", "line 5: 'low_speed_time' must be a whole number of seconds from 1 to 3600"},
      {"just words\n", "line 1: expected 'key = value'"},
  };
  for (const Case& c : cases) {
    VLMAutoPatch_Config cfg;
    std::string error;
    EXPECT_FALSE(VLMAutoPatch_Config::Parse(c.text, cfg, error)) << c.text;
    // The whole text is compared, so rewording a message means changing it here as well.
    EXPECT_EQ(error, c.error);
  }
  VLMAutoPatch_Config cfg;
  std::string error;
  EXPECT_FALSE(VLMAutoPatch_Config::Load("no-such-folder/vldl.cfg", cfg, error));
  EXPECT_EQ(error, "no-such-folder/vldl.cfg: cannot be opened");
}

// Keys are made anew on each run, so the checks rest on relations between them and not on fixed
// bytes: the private key yields its own public key again, and another pair's public key must
// refuse the signature.
TEST(VldlSignature, BindsTheBytesAndTheStep) {
  VLMAutoPatch_PrivateKey priv;
  VLMAutoPatch_PublicKey pub, other;
  ASSERT_TRUE(VLMAutoPatch_Sign::GenerateKey(priv, pub));
  VLMAutoPatch_PrivateKey priv2;
  ASSERT_TRUE(VLMAutoPatch_Sign::GenerateKey(priv2, other));
  VLMAutoPatch_PublicKey again;
  ASSERT_TRUE(VLMAutoPatch_Sign::PublicFromPrivate(priv, again));
  EXPECT_EQ(again, pub);

  const std::string list = "<ServerList><Ver>3</Ver></ServerList>";
  VLMAutoPatch_Signature sig;
  ASSERT_TRUE(VLMAutoPatch_Sign::SignServerList(priv, list, sig));
  EXPECT_TRUE(VLMAutoPatch_Sign::VerifyServerList(pub, list, sig));
  EXPECT_FALSE(VLMAutoPatch_Sign::VerifyServerList(other, list, sig));
  // One added blank is enough to break it: the list is signed as raw bytes, not as parsed XML.
  EXPECT_FALSE(VLMAutoPatch_Sign::VerifyServerList(pub, list + " ", sig));

  uint8_t digest[64];
  VLMAutoPatch_Sign::DigestBytes("zip", 3, digest);
  // From here on sig is the patch signature for step 4. The same digest with step 5 must fail, or
  // an archive could be served for a step it was not made for.
  ASSERT_TRUE(VLMAutoPatch_Sign::SignMessage(priv, VLMAutoPatch_Sign::PatchMessage(4, digest), sig));
  EXPECT_TRUE(VLMAutoPatch_Sign::Verify(pub, VLMAutoPatch_Sign::PatchMessage(4, digest), sig));
  EXPECT_FALSE(VLMAutoPatch_Sign::Verify(pub, VLMAutoPatch_Sign::PatchMessage(5, digest), sig));
  // A list signature never passes for an archive with the same digest.
  EXPECT_FALSE(VLMAutoPatch_Sign::Verify(pub, VLMAutoPatch_Sign::ServerListMessage(digest), sig));

  VLMAutoPatch_Signature parsed;
  EXPECT_TRUE(VLMAutoPatch_Sign::ParseSignature(VLMAutoPatch_Sign::FormatSignature(sig), parsed));
  EXPECT_EQ(parsed, sig);
  // The text form is exactly 128 hex digits: 127 are too few, 'g' is no hex digit, and a trailing
  // character is not ignored.
  EXPECT_FALSE(VLMAutoPatch_Sign::ParseSignature(std::string(127, 'a'), parsed));
  EXPECT_FALSE(VLMAutoPatch_Sign::ParseSignature(std::string(128, 'g'), parsed));
  EXPECT_FALSE(VLMAutoPatch_Sign::ParseSignature(std::string(128, 'a') + "x", parsed));
  EXPECT_FALSE(VLMAutoPatch_Sign::ParseSignature("", parsed));
}

// The expected end is where the last complete segment stops. Here a has 190 bytes and b 1098, so a
// + b ends at 1288, but with one byte missing from b the end falls back to 190. Eleven bytes of b
// are less than its 12-byte header, and three zero bytes less than a version field.
TEST(VldlPackSegments, CompleteSegmentsEndStopsAtATornTail) {
  tzt::ScratchDir dir;
  const std::string a = vldlt::Segment(1, {{"a.txt", "alpha"}, {"b/c.txt", "gamma"}});
  const std::string b = vldlt::Segment(2, {{"d.txt", std::string(1000, 'd')}});
  struct Case {
    std::string bytes;
    uint64_t end;
  } cases[] = {
      {"", 0},
      {a, a.size()},
      {a + b, a.size() + b.size()},
      {a + b.substr(0, b.size() - 1), a.size()},
      {a + b.substr(0, 11), a.size()},
      {a + std::string(3, '\0'), a.size()},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(tzt::WriteFile(dir / "res.pak", c.bytes));
    FILE* f = std::fopen((dir / "res.pak").c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(VLMAutoPatch_CompleteSegmentsEnd(f, c.bytes.size()), c.end);
    std::fclose(f);
  }
}

// The unit is chosen before rounding: 1048575 bytes are just under 1 MB, so they are shown in KB,
// where 1023.999 rounds to 1024.00. The SPEED_ constants are passed in place of a speed and select
// a fixed text.
TEST(VldlStates, TextsOfTheWindow) {
  EXPECT_EQ(CVLMAutoPatchDlg::SpeedText(1048575), L"下载速度：1024.00 KB/秒");
  EXPECT_EQ(CVLMAutoPatchDlg::SpeedText(1048576), L"下载速度：1.00 MB/秒");
  EXPECT_EQ(CVLMAutoPatchDlg::SpeedText(512), L"下载速度：512.00 B/秒");
  EXPECT_EQ(CVLMAutoPatchDlg::SpeedText(CVLMAutoPatchDlg::SPEED_WAITING), L"等待初始化...");
  EXPECT_EQ(CVLMAutoPatchDlg::SpeedText(CVLMAutoPatchDlg::SPEED_APPLYING), L"更新资源中...");
  EXPECT_EQ(CVLMAutoPatchDlg::SpeedText(CVLMAutoPatchDlg::SPEED_DONE), L"更新完成！");
  VLMAutoPatch_Config cfg;
  // No worker is run on this dialog, so it shows its initial state: versions still being fetched
  // and the start button disabled.
  CVLMAutoPatchDlg dlg(cfg);
  EXPECT_EQ(dlg.ServerVersionText(), L"最新版本：获取中");
  EXPECT_EQ(dlg.LocalVersionText(), L"本地版本：获取中");
  dlg.m_ServerVersion = 12;
  EXPECT_EQ(dlg.ServerVersionText(), L"最新版本：12");
  EXPECT_TRUE(dlg.m_StartButton.IsDisabled());
  // Values above 100 are cut to 100.
  dlg.m_ProgressBar.SetPercent(250);
  EXPECT_EQ(dlg.m_ProgressBar.GetPercent(), 100);
}

}  // namespace
