// Skill-play descriptions, the cache's lookups and the marker and HDR files.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>

#include "VLMClient_Tables.h"
#include "test_client_support.h"

namespace {

using SkillPlay = ClientTableTest;

// A refused text only marks the test as failed and still returns the description, because EXPECT
// does not stop the caller. Code that uses the result must therefore check the node count before
// it indexes.
CVLMClient_Skill_Data Parsed(const std::string& xml) {
  CVLMClient_Skill_Data d;
  EXPECT_TRUE(d.Parse(xml)) << xml;
  return d;
}

// The reference points into the description passed in, so it is valid only as long as that object
// lives. Any other shape than one node with one track records a failure and yields a default
// track, which keeps the callers' checks from indexing an empty vector.
const CVLMClient_Skill_TrackInfo& OnlyTrack(const CVLMClient_Skill_Data& d) {
  static const CVLMClient_Skill_TrackInfo none;
  if (d.m_vecNodes.size() != 1 || d.m_vecNodes[0].m_vecTracks.size() != 1) {
    ADD_FAILURE() << "not one track";
    return none;
  }
  return d.m_vecNodes[0].m_vecTracks[0];
}

TEST_F(SkillPlay, GeneratedFileParses) {
  const CVLMClient_Skill_Data d = Parsed(tzt::SkillPlayXml1());
  // This has to be an ASSERT, since the lines below index nodes 0 and 1 directly.
  ASSERT_EQ(2u, d.m_vecNodes.size());
  EXPECT_EQ(-1, d.m_vecNodes[0].m_nPreNode);
  EXPECT_EQ(0, d.m_vecNodes[1].m_nPreNode);
  EXPECT_EQ(std::vector<int>{300}, d.m_vecNodes[0].m_vecFlyFont);
  // The at() call throws on a missing track, so a shorter list fails this test instead of being
  // read past its end.
  const CVLMClient_Skill_TrackInfo& action = d.m_vecNodes[0].m_vecTracks.at(0);
  EXPECT_EQ(0, action.m_nType);
  EXPECT_EQ(std::vector<std::wstring>{L"attack"}, action.m_vecParams);
  EXPECT_EQ(0, action.m_nActionBind);
  EXPECT_EQ(11, action.m_nEffectBind);
  EXPECT_EQ(2, action.m_nPriority);
  const std::vector<CVLMClient_Skill_TrackInfo::WINDOW> windows = {{0, 20}};
  EXPECT_EQ(windows, action.m_vecRepeat);
  const CVLMClient_Skill_TrackInfo& effect = d.m_vecNodes[0].m_vecTracks.at(1);
  EXPECT_EQ(L"effect/skill/hit", effect.m_wstrPath);
  EXPECT_EQ(L"Bip01", effect.m_wstrBonename);
  EXPECT_FLOAT_EQ(1.5f, effect.m_fScale);
  EXPECT_DOUBLE_EQ(0.2, effect.m_dDelay);
  EXPECT_FLOAT_EQ(0.5f, effect.m_fOffsetY);
  EXPECT_EQ(1, effect.m_nEffectBind);
}

TEST_F(SkillPlay, AttributesByTrackType) {
  // Each check receives the single track parsed from its text. An attribute that is not read shows
  // up as the field's default, so the expected defaults matter as much as the values that were
  // read.
  struct Case {
    const char* what;
    std::string track;
    std::function<void(const CVLMClient_Skill_TrackInfo&)> check;
  };
  // Attributes are taken in written order: Scale counts only once Path has been read, so the first
  // case keeps 1.0 and the second gets 3.0. The track type decides which groups of attributes are
  // looked at, and Delay belongs to the common group.
  const std::vector<Case> cases = {
      {"scale written before the path is not read", "<Trackinfo Type=\"1\" Scale=\"3\" Path=\"p\"/>",
       [](const CVLMClient_Skill_TrackInfo& t) { EXPECT_FLOAT_EQ(1.0f, t.m_fScale); }},
      {"scale written last is read", "<Trackinfo Type=\"5\" Path=\"p\" Scale=\"3\"/>",
       [](const CVLMClient_Skill_TrackInfo& t) { EXPECT_FLOAT_EQ(3.0f, t.m_fScale); }},
      {"type 3 reads only the common group",
       "<Trackinfo Type=\"3\" Bind=\"1\" Match=\"4\" Path=\"p\" Repeat=\"1\" Start1=\"1\" End1=\"2\" Scale=\"3\" "
       "Delay=\"1.5\"/>",
       [](const CVLMClient_Skill_TrackInfo& t) {
         // Bind, Match, Path, Repeat and Scale all stand in the text with other values, yet the
         // fields keep their defaults of 11, -1, empty and 1.0. Only Delay is taken for this type.
         EXPECT_EQ(11, t.m_nActionBind);
         EXPECT_EQ(11, t.m_nEffectBind);
         EXPECT_EQ(-1, t.m_nMatch);
         EXPECT_TRUE(t.m_wstrPath.empty());
         EXPECT_TRUE(t.m_vecRepeat.empty());
         EXPECT_FLOAT_EQ(1.0f, t.m_fScale);
         EXPECT_DOUBLE_EQ(1.5, t.m_dDelay);
       }},
      {"two repeat windows and second windows",
       "<Trackinfo Type=\"2\" Repeat=\"2\" Start1=\"1\" End1=\"2\" Start2=\"3\" End2=\"4\" RepeatW=\"1\" StartW1=\"5\" "
       "EndW1=\"6\" MatchSex=\"1\"/>",
       [](const CVLMClient_Skill_TrackInfo& t) {
         // Repeat="2" makes the reader take the numbered pairs 1 and 2, giving {1, 2} and {3, 4}.
         // RepeatW counts its own StartW and EndW pairs and fills a separate list.
         const std::vector<CVLMClient_Skill_TrackInfo::WINDOW> w = {{1, 2}, {3, 4}}, w2 = {{5, 6}};
         EXPECT_EQ(w, t.m_vecRepeat);
         EXPECT_EQ(w2, t.m_vecRepeatW);
         EXPECT_EQ(1, t.m_nMatchSex);
       }},
      {"ParamCount 0 reads no Param", "<Trackinfo Type=\"0\" ParamCount=\"0\" Param1=\"x\"/>",
       [](const CVLMClient_Skill_TrackInfo& t) { EXPECT_TRUE(t.m_vecParams.empty()); }},
      {"parameters in count order whatever their order, texts from the ANSI code page",
       "<Trackinfo Param3=\"c\" Type=\"0\" ParamCount=\"3\" Param2=\"\xCC\xD8\" Param1=\"\"/>",
       [](const CVLMClient_Skill_TrackInfo& t) {
         // The count drives the reading, so Param1 to Param3 land in that order although Param3 is
         // written first. An empty value still takes its place in the list, unlike a missing
         // parameter, which refuses the file. The two bytes of Param2 become one wide character.
         EXPECT_EQ((std::vector<std::wstring>{L"", L"特", L"c"}), t.m_vecParams);
       }},
      {"no Type: no track kind", "<Trackinfo Delay=\" 2.5 \"/>",
       [](const CVLMClient_Skill_TrackInfo& t) {
         // 10 is what the type field holds when the attribute is absent, and the common group is
         // still read. Blanks on both sides of the delay are accepted.
         EXPECT_EQ(10, t.m_nType);
         EXPECT_DOUBLE_EQ(2.5, t.m_dDelay);
       }},
      {"Repeat 0 ignores the window attributes, a missing end reads 0",
       "<Trackinfo Type=\"6\" Repeat=\"0\" Start1=\"4\" End1=\"5\" RepeatW=\"1\" StartW1=\"7\"/>",
       [](const CVLMClient_Skill_TrackInfo& t) {
         // The counts decide, not the presence of the windows: Start1 and End1 are ignored under a
         // count of 0. StartW1="7" without EndW1 gives {7, 0}, whereas an end that is present but
         // no number refuses the file.
         EXPECT_TRUE(t.m_vecRepeat.empty());
         const std::vector<CVLMClient_Skill_TrackInfo::WINDOW> w = {{7, 0}};
         EXPECT_EQ(w, t.m_vecRepeatW);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The parsed description is a temporary that lives until the end of this full expression.
    // Storing the result of OnlyTrack in a reference first would leave it dangling when the check
    // runs.
    c.check(OnlyTrack(Parsed("<r><node>" + c.track + "</node></r>")));
  }
}

// A delay reads as the C library reads the number, in every form it takes; a form it does
// not take refuses the file.
TEST_F(SkillPlay, RealAttributesReadAsTheCLibraryReadsThem) {
  // The list mixes short decimals, digit runs of 15 and more, exponents, a hexadecimal form, signs
  // and blanks. It closes with forms that have to be refused.
  const char* const texts[] = {"0.25", "-0.0", "1.", ".5", "007.50", "123456789012345", "0.123456789012345",
                               "1234567890123456", "0.1234567890123456789", "1e-1", "2.5E2", "0x1p-2", " 2.5",
                               "+3", "1.5 ", "inf", "1.5.3", "1x", "-", ".", "0x"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    char* end = nullptr;
    // The expected value is computed at run time by the C library itself, so no rounded constants
    // stand in the test. strtod skips leading blanks, and the loop after it skips the trailing
    // ones.
    const double expected = std::strtod(text, &end);
    while (*end == ' ') ++end;
    // Each condition catches different texts. "-" and "." convert nothing, so end stays at the
    // start. "1.5.3" stops at ".3" and "0x" reads 0 and stops at the x, so text is left over.
    // "inf" converts fully but is not finite.
    const bool valid = end != text && *end == '\0' && std::isfinite(expected);
    CVLMClient_Skill_Data d;
    ASSERT_EQ(d.Parse(std::string("<r><node><Trackinfo Delay=\"") + text + "\"/></node></r>"), valid);
    if (valid) {
      const double got = OnlyTrack(d).m_dDelay;
      // The bytes are compared because == would accept 0.0 for "-0.0". This way a lost sign fails,
      // and so does a result that differs only in its last bit.
      EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << got << " " << expected;
    }
  }
}

TEST_F(SkillPlay, MalformedAttributesRefuseTheFile) {
  // The limits are probed by value: 4294967296 is 2^32 and no longer fits 32 bits, and 1e999
  // overflows a double to infinity. Param01 does not count as Param1, so with a count of 1 the
  // parameter is missing.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"a count above the limit", "<Trackinfo Type=\"0\" ParamCount=\"2000000000\"/>"},
      {"a negative count", "<Trackinfo Type=\"0\" Repeat=\"-5\"/>"},
      {"a count that is no number", "<Trackinfo Type=\"2\" RepeatW=\"two\"/>"},
      {"a parameter missing up to the count", "<Trackinfo Type=\"0\" ParamCount=\"2\" Param2=\"x\"/>"},
      {"a parameter named with a leading zero", "<Trackinfo Type=\"0\" ParamCount=\"1\" Param01=\"x\"/>"},
      {"a delay that is no number", "<Trackinfo Delay=\"x\"/>"},
      {"an infinite delay", "<Trackinfo Delay=\"1e999\"/>"},
      {"a type beyond 32 bits", "<Trackinfo Type=\"4294967296\"/>"},
      {"a window end that is no number", "<Trackinfo Type=\"0\" Repeat=\"1\" Start1=\"1\" End1=\"2x\"/>"},
      {"an effect track without its file", "<Trackinfo Type=\"4\" Bonename=\"b\"/>"},
      {"a scale that is no number", "<Trackinfo Type=\"5\" Path=\"p\" Scale=\"big\"/>"},
      {"a bind that is no number", "<Trackinfo Type=\"7\" Path=\"p\" Bind=\"1.5\"/>"},
      {"a node type that is no number", "</node><node TYPE=\"a\">"},
      {"a predecessor that is no number", "</node><node PreNode=\"-\">"},
      {"a floating-text time that is no number", "<FlyFontinfo StartMS=\"soon\"/>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    CVLMClient_Skill_Data d;
    // A good node precedes the bad one, so the empty list checked next proves that a refusal also
    // drops what was already parsed. Cases that begin with a closing tag end the open node and put
    // their bad attribute on a new one.
    EXPECT_FALSE(d.Parse("<r><node TYPE=\"0\"/><node>" + c.second + "</node></r>"));
    EXPECT_TRUE(d.m_vecNodes.empty());
  }
}

TEST_F(SkillPlay, ElementsAndDamagedFiles) {
  // Element names match in either case but only as whole names, so NODE and TRACKINFO count while
  // Nodes, Other and x are skipped. A floating text without StartMS reads as 0.
  const CVLMClient_Skill_Data d =
      Parsed("<r><Other/><NODE TYPE=\"3\"><TRACKINFO/><x/><flyfontinfo/><FlyFontinfo StartMS=\"5\"/></NODE>"
             "<Nodes/></r>");
  ASSERT_EQ(1u, d.m_vecNodes.size());
  EXPECT_EQ(3, d.m_vecNodes[0].m_nType);
  EXPECT_EQ(1u, d.m_vecNodes[0].m_vecTracks.size());
  EXPECT_EQ((std::vector<int>{0, 5}), d.m_vecNodes[0].m_vecFlyFont);
  std::string deep, hidden = "<r><!x \"", wide = "<r><NODE";
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  // Hidden from a reader of tags and quotes: the unknown node ends at its first '>'.
  for (int i = 0; i < 100000; ++i) hidden += "<a>";
  // A reader that honours the quotes sees one harmless unknown node here. With the node ending at
  // the first '>', that of the first <a>, 99999 nested open elements remain, and the nesting must
  // be refused all the same.
  hidden += "\"></r>";
  for (int i = 0; i < 100000; ++i) wide += " a" + std::to_string(i) + "=\"1\"";
  // This text is well formed and its attribute names all differ, so only the sheer number of
  // attributes can cause the refusal.
  wide += "/></r>";
  for (const std::string& bad : {std::string(), std::string("<r>"), std::string("no xml"), std::string("<r></x>"),
                                 std::string("<?xml version=\"1.0\"?>"), deep, hidden, wide}) {
    CVLMClient_Skill_Data data;
    // The message is cut to 20 characters because three of the texts are hundreds of thousands of
    // characters long.
    EXPECT_FALSE(data.Parse(bad)) << bad.substr(0, 20);
    EXPECT_TRUE(data.m_vecNodes.empty());
  }
  CVLMClient_Skill_Data missing;
  EXPECT_FALSE(missing.Load(L"table/client/skillplay/none.xml"));
}

TEST_F(SkillPlay, CacheLookups) {
  WriteWholeSet();
  // The last two columns are the x and z offsets. Id 3 appears twice with different files, which
  // shows that the first row is kept.
  WriteClient("ItemEffect.txt", 4,
              {{L"1", tzt::kSkillPlay1, L"0", L"2"},
               {L"2", tzt::kSkillPlay1, L"-1", L"0"},
               {L"3", tzt::kSkillPlay1, L"0", L"0"},
               {L"3", tzt::kSkillPlay2, L"4", L"4"}});
  WriteClient("ShizhuangEffect.txt", 7,
              {{L"1", tzt::kSkillPlay1, tzt::kSkillPlay2, L"a", L"b", L"c", L"d"}});
  WriteClient("Buffer.txt", 6, {{L"1", L"b", L"d", L"i", L"0", L"."}, {L"2", L"b", L"d", L"i", L"0", L"x"}});
  CVLMClient_Table_BufferMgr buffs;
  ASSERT_TRUE(buffs.Init());
  CVLMClient_Table_SkillPlay cache;
  // The buff table has to be loaded before this call, because the cache takes the play names of
  // the buffs from it.
  ASSERT_TRUE(cache.Init(buffs));
  // Unloadable names are each reported once: "a" to "d" and the buff's "x".
  EXPECT_EQ(5u, m_Boxes.size());
  const auto one = cache.Find(tzt::kSkillPlay1), two = cache.Find(tzt::kSkillPlay2);
  ASSERT_NE(nullptr, one);
  ASSERT_NE(nullptr, two);
  EXPECT_EQ(one, cache.GetSkillPlay(33002, 0));  // the same file parsed once
  EXPECT_EQ(two, cache.GetSkillPlay(33002, 1));
  EXPECT_EQ(nullptr, cache.GetSkillPlay(1, 0));  // "." buff
  EXPECT_EQ(nullptr, cache.GetSkillPlay(1, 1));
  EXPECT_EQ(nullptr, cache.GetSkillPlay(2, 0));  // a file that failed
  EXPECT_EQ(nullptr, cache.GetSkillPlay(777, 0));
  // Offsets: any non-zero component is written, along z alone and negative too.
  D3DXVECTOR3 v(9, 9, 9);
  EXPECT_EQ(one, cache.GetItemEffect(1, v));
  EXPECT_EQ(D3DXVECTOR3(0, 0, 2), v);
  EXPECT_EQ(one, cache.GetItemEffect(2, v));
  EXPECT_EQ(D3DXVECTOR3(-1, 0, 0), v);
  // The vector is refilled because the previous lookup wrote to it. Row 3 has two zero offsets and
  // leaves the caller's values alone, so a caller must set the vector before asking.
  v = D3DXVECTOR3(9, 9, 9);
  EXPECT_EQ(one, cache.GetItemEffect(3, v));  // the first row of id 3
  EXPECT_EQ(D3DXVECTOR3(9, 9, 9), v);
  EXPECT_EQ(nullptr, cache.GetItemEffect(4, v));
  // Fashion files by slot kind and the player type's index.
  EXPECT_EQ(one, cache.GetFashionEffect(1, 4, 100001));
  EXPECT_EQ(two, cache.GetFashionEffect(1, 8, 100001));
  EXPECT_EQ(nullptr, cache.GetFashionEffect(1, 2, 100001));
  EXPECT_EQ(nullptr, cache.GetFashionEffect(1, 4, 100002));
  EXPECT_EQ(nullptr, cache.GetFashionEffect(2, 4, 100001));
}

TEST_F(SkillPlay, MarkerFile) {
  // Marker id 1 comes twice, around id 2. Both entries are kept under that id in file order, so
  // index 1 is the one with 30 and 40.
  const std::wstring info = tzt::ConfigInfo({{1, 0, 0, 10, 20, 16, 16}, {2, 1, 1, 1, 1, 1, 1}, {1, 16, 0, 30, 40, 8, 8}});
  ASSERT_TRUE(tzt::WriteUtf16File("table/client/Config.txt", info, true));
  CVLMClient_Table_ConfigMgr config;
  ASSERT_TRUE(config.Init());
  ASSERT_NE(nullptr, config.Query(1));
  ASSERT_EQ(2u, config.Query(1)->size());
  EXPECT_EQ(30, config.Query(1)->at(1).m_nDesX);
  EXPECT_EQ(8, config.Query(1)->at(1).m_nHeight);
  EXPECT_EQ(nullptr, config.Query(3));
  config.Clear();
  ASSERT_TRUE(config.Init());
  EXPECT_EQ(2u, config.Query(1)->size());  // a reload after Clear does not duplicate
  // Rejected files add nothing.
  struct Bad {
    const char* what;
    // Raw bytes are stored instead of text so that a case can leave out the byte-order mark or be
    // empty.
    std::string bytes;
    const char* line;
  };
  // The first two fail at the encoding check, as an empty file has no mark either. The others
  // carry the mark and get as far as the marker list, where the message names the file.
  const std::vector<Bad> bad = {
      {"no byte-order mark", tzt::Utf16Bytes(u"MinimapTransports\n{\n}\n", false), "不是unicode编码"},
      {"empty", std::string(), "不是unicode编码"},
      {"no marker list", tzt::Utf16Bytes(u"Other 1\n", true), "Config.txt"},
      {"a key missing", tzt::Utf16Bytes(u"MinimapTransports\n{\n a\n {\n ID 5\n }\n}\n", true), "Config.txt"},
      {"not INFO", tzt::Utf16Bytes(u"MinimapTransports\n{\n{{{\n", true), "Config.txt"},
      {"not a number", tzt::Utf16Bytes(u"MinimapTransports\n{\n a\n {\n ID x\n }\n}\n", true), "Config.txt"},
  };
  for (const Bad& b : bad) {
    ASSERT_TRUE(tzt::WriteFile("table/client/Config.txt", b.bytes));
    // This table reports on standard output and not in a message box. Each capture has to be
    // fetched before the next one starts, since the test library allows only one at a time.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(config.Init()) << b.what;
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find(b.line)) << b.what << ": " << out;
    // A failed Init keeps the two markers loaded earlier, so an emptied table needs an explicit
    // Clear.
    EXPECT_EQ(2u, config.Query(1)->size()) << b.what;
  }
  std::filesystem::remove("table/client/Config.txt");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(config.Init());
  EXPECT_NE(std::string::npos, testing::internal::GetCapturedStdout().find(" 失败"));
}

TEST_F(SkillPlay, HDRFile) {
  // 4294967297 is 2^32 + 1, so its low 32 bits give id 1 and the second element is a duplicate
  // that is ignored. HDRX is a different name and adds no row.
  ASSERT_TRUE(tzt::WriteFile("table/client/maphdr.txt",
                             std::string("<x><HDR Type=\"4294967297\" factor1=\"2\" factor2=\"0.25\"/>"
                                         "<hdr Type=\"1\" factor1=\"9\" factor2=\"9\"/><HDRX Type=\"3\" factor1=\"1\"/>"
                                         "<hdr Type=\"2\" factor1=\"1.5\"/></x>")));
  CVLMClient_Table_MapHDR hdr;
  ASSERT_TRUE(hdr.Init());
  float a = 1.2f, b = 0.5f;
  EXPECT_EQ(1, hdr.Query(1, a, b));  // Type kept in its low 32 bits; the first of an id wins
  EXPECT_FLOAT_EQ(2.0f, a);
  EXPECT_FLOAT_EQ(0.25f, b);
  EXPECT_EQ(0, hdr.Query(3, a, b));
  EXPECT_EQ(1, hdr.Query(2, a, b));
  EXPECT_FLOAT_EQ(0.0f, b);  // a missing factor reads 0
  EXPECT_EQ(2u, hdr.Size());
  ASSERT_TRUE(tzt::WriteFile("table/client/maphdr.txt", std::string("<x><HDR")));
  EXPECT_FALSE(hdr.Init());
  // Unlike the marker table, this one loses its earlier rows when a load fails: the size goes from
  // 2 to 0.
  EXPECT_EQ(0u, hdr.Size());
  std::filesystem::remove("table/client/maphdr.txt");
  EXPECT_FALSE(hdr.Init());
}

}  // namespace
