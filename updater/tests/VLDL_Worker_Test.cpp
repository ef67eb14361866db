// The update worker against two local mirrors.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "RXKernel_FileMgr.h"
#include "TestServerList.h"
#include "VLDL_Fixture.h"
#include "VLMAutoPatch_Parse.h"

namespace fs = std::filesystem;
using vldlt::Exists;
using vldlt::ReadText;

namespace {

// Expected both when neither mirror's archive carries a valid signature and when a correctly
// signed archive is not a zip at all, so the text alone does not tell the two apart.
const char kRetryText[] = "[70]读取补丁文件失败！";

// The segments written or published by the helpers are kept in members, so a test can state the
// expected pack as a plain concatenation and the expected end offset as the sum of their sizes.
class VldlWorker : public vldlt::UpdaterTest {
protected:
  // A game folder at version 1 with one pack segment and a recorded end offset.
  void BaseGame() {
    m_Base = vldlt::Segment(1, {{"table/item.txt", "item v1"}, {"gui/a.lua", "print(1)"}});
    WriteGameFile("res.pak", m_Base);
    // version.ini holds two lines, the version and the byte offset where the valid part of res.pak
    // ends. SetVersion(9, 0), for example, gives "9\n0\n". Here the offset is the whole length of
    // the base segment.
    SetVersion(1, static_cast<int64_t>(m_Base.size()));
  }
  // Three steps: a pack segment, loose files in folders, a replaced file and a second
  // segment.
  void PublishThreeSteps() {
    // table/item.txt is also in the base segment, so the patched pack holds it twice and the later
    // copy has to win when it is read.
    m_Seg2 = vldlt::Segment(2, {{"table/item.txt", "item v2"}, {"model/hero.mdl", std::string(300000, 'h')}});
    m_Seg4 = vldlt::Segment(4, {{"gui/a.lua", "print(4)"}});
    // The second mirror offers version 4 against 3 on the first, so it is chosen and a game at
    // version 1 needs the steps 1-2, 2-3 and 3-4.
    PublishList(1, vldlt::VersionList("Ver", "3", "9"));
    PublishList(2, vldlt::VersionList("Ver", "4", "0"));
    // A first argument of 0 publishes to both mirrors, 1 or 2 to one of them. Step n is the
    // archive n-(n+1).zip, so this is 1-2.zip. The mixed case is deliberate: Res.pak must reach
    // the existing res.pak, and Map/Start.MAP must end up as map/start.map.
    PublishPatch(0, 1, Zip({Entry("Res.pak", m_Seg2), Entry("Map/", ""), Entry("Map/Start.MAP", "map bytes")}));
    PublishPatch(0, 2, Zip({Entry("gui/res/", ""), Entry("gui/res/Button.png", std::string(70000, 'p')),
                            Entry("Readme.txt", "hello")}));
    // This readme.txt replaces the Readme.txt of the step before, so the final text "replaced"
    // also shows that the steps ran in order.
    PublishPatch(0, 3, Zip({Entry("res.pak", m_Seg4), Entry("readme.txt", "replaced")}));
  }
  // The client's reader sees every entry of the patched pack.
  void ExpectPackReadsAsPatched() {
    // Comparing bytes on disk would not show that the pack is usable. Opening it with the reader
    // checks that entries from different segments are found, and that item.txt and a.lua give the
    // newer of their two copies.
    CRXKernel_FileMgr mgr;
    ASSERT_EQ(mgr.Init(L"res.pak", 4), 1);
    const std::pair<const wchar_t*, std::string> expected[] = {{L"table/item.txt", "item v2"},
                                                               {L"model/hero.mdl", std::string(300000, 'h')},
                                                               {L"gui/a.lua", "print(4)"}};
    for (const auto& e : expected) {
      CRXKernel_File* f = mgr.Open(e.first);
      ASSERT_NE(f, nullptr);
      std::string bytes(f->Size(), '\0');
      EXPECT_EQ(f->Read(&bytes[0], f->Size(), 0, 1), f->Size());
      EXPECT_EQ(bytes, e.second);
      mgr.Close(&f);
    }
  }
  void ExpectThreeStepsApplied() {
    // The end offset has to grow by exactly one segment for each step that carries one. Step 2-3
    // has no res.pak entry and adds nothing.
    EXPECT_EQ(ReadText("version.ini"),
              "4\n" + std::to_string(m_Base.size() + m_Seg2.size() + m_Seg4.size()) + "\n");
    EXPECT_EQ(ReadText("res.pak"), m_Base + m_Seg2 + m_Seg4);
    EXPECT_EQ(ReadText("map/start.map"), "map bytes");
    EXPECT_EQ(ReadText("gui/res/button.png"), std::string(70000, 'p'));
    EXPECT_EQ(ReadText("readme.txt"), "replaced");
    for (const char* p : {"patch/1-2.zip", "patch/2-3.zip", "patch/3-4.zip"}) EXPECT_TRUE(Exists(p)) << p;
    // New content is first written under a name ending in .vldl-new. One left anywhere below the
    // game folder would mean a write that was not carried through.
    for (const auto& e : fs::recursive_directory_iterator("."))
      EXPECT_EQ(e.path().string().find(".vldl-new"), std::string::npos) << e.path();
    ExpectPackReadsAsPatched();
  }

  std::string m_Base, m_Seg2, m_Seg4;
};

// Ver decides first and SubVer only on equal Ver: 5.0 beats 4.9, and 5.3 beats 5.2. A mirror that
// answers with an error, or whose list has no Ver, drops out however high its numbers are, as the
// 9.0 lists in the two failure cases show.
TEST_F(VldlWorker, MirrorChoiceByVerAndSubVer) {
  struct Case {
    const char* what;
    std::string list1, list2;
    bool fail1, fail2;
    int chosen;  // 1 or 2
    uint32_t version;
  } cases[] = {
      {"higher first", vldlt::VersionList("Ver", "5", "0"), vldlt::VersionList("Ver", "4", "9"), false, false, 1, 5},
      {"higher second", vldlt::VersionList("Ver", "4", "9"), vldlt::VersionList("Ver", "5", "0"), false, false, 2, 5},
      {"tie, first SubVer higher", vldlt::VersionList("Ver", "5", "3"), vldlt::VersionList("Ver", "5", "2"), false,
       false, 1, 5},
      {"full tie", vldlt::VersionList("Ver", "5", "3"), vldlt::VersionList("Ver", "5", "3"), false, false, 2, 5},
      {"first fails", vldlt::VersionList("Ver", "9", "0"), vldlt::VersionList("Ver", "5", "0"), true, false, 2, 5},
      {"second fails", vldlt::VersionList("Ver", "5", "0"), vldlt::VersionList("Ver", "9", "0"), false, true, 1, 5},
      {"VER in capitals", vldlt::VersionList("VER", "5", "0"), vldlt::VersionList("Ver", "4", "0"), false, false, 1, 5},
      {"no Ver counts as no answer", vldlt::VersionList("", "", "7"), vldlt::VersionList("ver", "5", "0"), false,
       false, 2, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The local version is set to the one the chosen list should offer, so each case ends as up to
    // date and no patch has to be published for it.
    SetVersion(c.version, 0);
    // Without this, a list saved by the previous case could satisfy the comparison below.
    std::remove("sl.dat");
    PublishList(1, c.list1);
    PublishList(2, c.list2);
    if (c.fail1) m_Server.FailNext("/m1/sl.dat", 1, 500);
    if (c.fail2) m_Server.FailNext("/m2/sl.dat", 1, 404);
    m_Server.ClearRequests();
    EXPECT_EQ(Run(), 0u);
    EXPECT_EQ(m_pDlg->m_ServerVersion.load(), c.version);
    EXPECT_EQ(ReadText("sl.dat"), c.chosen == 1 ? c.list1 : c.list2);
    // Up to date: nothing downloaded, bar full, done, start enabled.
    EXPECT_EQ(m_Server.CountRequests(".zip"), 0u);
    EXPECT_EQ(m_pDlg->m_ProgressBar.GetPercent(), 100);
    EXPECT_EQ(m_pDlg->m_Speed.load(), CVLMAutoPatchDlg::SPEED_DONE);
    EXPECT_FALSE(m_pDlg->m_StartButton.IsDisabled());
    // Both mirrors are asked, each with a seed that defeats caches.
    std::vector<std::string> lists;
    // The seed differs from request to request, so the text is cut behind the first '=':
    // "/m1/sl.dat?seed=123" becomes "/m1/sl.dat?seed=". Searching for "/sl.dat?" with the question
    // mark leaves out requests for sl.dat.sig.
    for (const std::string& r : m_Server.Requests())
      if (r.find("/sl.dat?") != std::string::npos) lists.push_back(r.substr(0, r.find('=') + 1));
    EXPECT_EQ(lists, (std::vector<std::string>{"/m1/sl.dat?seed=", "/m2/sl.dat?seed="}));
    // The faults belong to one case; one still pending would hit the next case's requests.
    m_Server.ClearFaults();
  }
  EXPECT_TRUE(Messages().empty());
}

// The documented example of docs/server-list.md, which the client's session tests read
// with the client's reader: the worker takes its version and saves it unchanged.
TEST_F(VldlWorker, TheDocumentedServerListIsSavedAsPublished) {
  const std::string list = tzt::DocumentedServerList();
  ASSERT_FALSE(list.empty());
  uint32_t ver = 0, sub = 0;
  EXPECT_TRUE(VLMAutoPatch_ParseVersionList(list, ver, sub));
  EXPECT_EQ(ver, 3u);
  EXPECT_EQ(sub, 2u);
  // The game is already at the documented version 3, so the run ends after saving the list and
  // needs no patches.
  SetVersion(3, 0);
  PublishList(0, list);
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(m_pDlg->m_ServerVersion.load(), 3u);
  EXPECT_EQ(ReadText("sl.dat"), list);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(VldlWorker, ServerListIsSavedByteForByteAndOnlyWhenSigned) {
  SetVersion(5, 0);
  // The extra bytes are ones a careless save would change: a non-ASCII character, a CR LF pair, a
  // tab and a control byte. Any re-encoding or newline translation would break the comparison.
  const std::string list = vldlt::VersionList("Ver", "5", "0", "<Server Name=\"\xE4\xB8\x80\"/>\r\n\t \x01");
  PublishList(2, list);
  // The first mirror's list is newer but tampered with after signing: it is refused.
  PublishList(1, vldlt::VersionList("Ver", "6", "0"));
  // Only the list itself is swapped. The signature beside it still belongs to the 6.0 list, so the
  // 7.0 list fails the check and the lower but correctly signed 5.0 list wins.
  m_Server.SetFile("/m1/sl.dat", vldlt::VersionList("Ver", "7", "0"));
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(ReadText("sl.dat"), list);
  EXPECT_EQ(m_pDlg->m_ServerVersion.load(), 5u);

  // Without any signature no list is believed.
  m_Server.RemoveFile("/m2/sl.dat.sig");
  m_Server.RemoveFile("/m1/sl.dat.sig");
  // The first run saved a good list. It has to go, so that a file found afterwards could only come
  // from the unsigned run.
  std::remove("sl.dat");
  EXPECT_EQ(Run(), 1u);
  EXPECT_FALSE(Exists("sl.dat"));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "[40]无法得到服务器版本！");
}

TEST_F(VldlWorker, ThreeStepsAppliedInOrder) {
  BaseGame();
  // A leftover tail of an earlier, interrupted append lies beyond the recorded end.
  WriteGameFile("res.pak", m_Base + std::string(5000, '\x7F'));
  PublishThreeSteps();
  EXPECT_EQ(Run(), 0u);
  EXPECT_TRUE(Messages().empty());
  ExpectThreeStepsApplied();
  EXPECT_EQ(m_pDlg->m_LocalVersion.load(), 4u);
  EXPECT_EQ(m_pDlg->m_ServerVersion.load(), 4u);
  EXPECT_FALSE(m_pDlg->m_StartButton.IsDisabled());
  // The file "report" is what the first run leaves behind after its first-launch request; the
  // second run below must not send that request again.
  EXPECT_EQ(ReadText("report"), ".");
  // Patches from the second mirror, in order; a rate report after each download.
  std::vector<std::string> zips;
  // The match is on the end of the request, so signature requests such as 1-2.zip.sig are not
  // taken for archives.
  for (const std::string& r : m_Server.Requests())
    if (r.size() > 4 && r.compare(r.size() - 4, 4, ".zip") == 0) zips.push_back(r);
  EXPECT_EQ(zips, (std::vector<std::string>{"/m2/1-2.zip", "/m2/2-3.zip", "/m2/3-4.zip"}));
  EXPECT_EQ(m_Server.CountRequests("/firstlaunch.php"), 1u);
  EXPECT_EQ(m_Server.CountRequests("/downloadrate.php"), 3u);
  for (const std::string& r : m_Server.Requests())
    if (r.find("downloadrate") != std::string::npos) {
      EXPECT_NE(r.find("?rate="), std::string::npos);
    }

  // A second run: up to date, and no second first-launch report.
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(m_Server.CountRequests("/firstlaunch.php"), 1u);
}

// An offset of 0, a missing second line and text that is no number are treated alike: the worker
// has to find the end of the last whole segment in the pack itself.
TEST_F(VldlWorker, MissingEndOffsetAppendsBehindTheLastWholeSegment) {
  for (const char* second : {"0\n", "", "junk\n"}) {
    SCOPED_TRACE(second);
    const std::string base = vldlt::Segment(1, {{"a.txt", "a"}});
    // The four bytes "torn" stand for an append that broke off. The result must be base + seg, so
    // the new segment starts at base.size() and not at the end of the file.
    WriteGameFile("res.pak", base + "torn");
    WriteGameFile("version.ini", std::string("1\n") + second);
    const std::string seg = vldlt::Segment(2, {{"b.txt", "b"}});
    PublishList(0, vldlt::VersionList("Ver", "2", "0"));
    PublishPatch(0, 1, Zip({Entry("res.pak", seg)}));
    EXPECT_EQ(Run(), 0u);
    EXPECT_EQ(ReadText("res.pak"), base + seg);
    EXPECT_EQ(ReadText("version.ini"), "2\n" + std::to_string(base.size() + seg.size()) + "\n");
  }
}

// The move from the second mirror to the first happens once and lasts for the rest of the run. A
// failure on the first mirror then ends the run, without going back to the second.
TEST_F(VldlWorker, RetryOnTheFirstMirrorAndItsFinality) {
  BaseGame();
  PublishThreeSteps();
  // Each fault hits one request. The 503 sends step 1-2 to the first mirror; the 500 there on step
  // 2-3 is the number that ends the message below.
  m_Server.FailNext("/m2/1-2.zip", 1, 503);
  m_Server.FailNext("/m1/2-3.zip", 1, 500);
  EXPECT_EQ(Run(), 1u);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "[60]下载补丁过程中异常错误！0 0 500");
  EXPECT_TRUE(m_pDlg->QuitPosted());
  // Step 1-2 came from the first mirror after the second failed; 2-3 was asked only there.
  EXPECT_EQ(m_Server.CountRequests("/m2/1-2.zip"), 1u);
  EXPECT_EQ(m_Server.CountRequests("/m1/1-2.zip"), 1u);
  EXPECT_EQ(m_Server.CountRequests("/m2/2-3.zip"), 0u);
  EXPECT_EQ(m_Server.CountRequests("/m1/2-3.zip"), 1u);
  // The completed step stays recorded with its offset, so the next start goes on from version 2
  // and does not repeat 1-2.
  EXPECT_EQ(ReadText("version.ini"), "2\n" + std::to_string(m_Base.size() + m_Seg2.size()) + "\n");
  EXPECT_TRUE(m_pDlg->m_StartButton.IsDisabled());
}

TEST_F(VldlWorker, StalledMirrorIsGivenUp) {
  BaseGame();
  PublishList(0, vldlt::VersionList("Ver", "2", "0"));
  PublishPatch(0, 1, Zip({Entry("stalled.txt", std::string(200000, 's'))}));
  // The mirrors offer the same list, and on a tie the second is asked first. It stalls, so the run
  // can only succeed by giving it up and fetching the archive from the first.
  m_Server.Stall("/m2/1-2.zip", 10);
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(ReadText("stalled.txt"), std::string(200000, 's'));
  EXPECT_EQ(m_Server.CountRequests("/m1/1-2.zip"), 1u);
}

TEST_F(VldlWorker, RepeatedStepLeavesOneCopyOfItsSegment) {
  // Whatever version.ini records as the end (the end, 0, nothing), the retry of the step
  // writes its segment over the first attempt's copy.
  for (const char* second : {"end", "0\n", ""}) {
    SCOPED_TRACE(second);
    // The first character selects the folder name: 'e' gives repeat_end, '0' gives repeat_zero,
    // and the terminating null of "" gives repeat_none.
    NewGame(std::string("repeat_") + (second[0] == 'e' ? "end" : second[0] == '0' ? "zero" : "none"));
    m_Boxes.clear();
    m_Server.ClearRequests();
    BaseGame();
    // The "end" case keeps the offset that BaseGame recorded; the other two replace it.
    if (second[0] != 'e') WriteGameFile("version.ini", std::string("1\n") + second);
    const std::string seg = vldlt::Segment(2, {{"x.txt", std::string(4096, 'x')}});
    PublishList(0, vldlt::VersionList("Ver", "2", "0"));
    // On the second mirror the entry after the segment is damaged (a wrong CRC); the first
    // mirror has the sound archive.
    VLDLTool_ZipEntry a = Entry("res.pak", seg), b = Entry("after.txt", std::string(3000, 'a'));
    // Stored entries lie uncompressed in the archive, so the run of 3000 'a' can be found there
    // and one byte changed without touching the zip structure.
    a.m_bStored = b.m_bStored = true;
    const std::string good = Zip({a, b});
    std::string bad = good;
    const size_t data = bad.find(std::string(3000, 'a'));
    ASSERT_NE(data, std::string::npos);
    // The damaged entry comes after res.pak, so its wrong CRC shows up only once the segment has
    // been appended. The retry then has to overwrite that copy: the pack must be base + seg, not
    // base + seg + seg.
    bad[data + 10] = 'b';
    PublishPatch(1, 1, good);
    PublishPatch(2, 1, bad);
    EXPECT_EQ(Run(), 0u);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ReadText("res.pak"), m_Base + seg);
    EXPECT_EQ(ReadText("version.ini"), "2\n" + std::to_string(m_Base.size() + seg.size()) + "\n");
    EXPECT_EQ(ReadText("after.txt"), std::string(3000, 'a'));
    EXPECT_EQ(m_Server.CountRequests("/m2/1-2.zip"), 1u);
    EXPECT_EQ(m_Server.CountRequests("/m1/1-2.zip"), 1u);
  }
}

TEST_F(VldlWorker, DamagedEntryLeavesTheOldContent) {
  // A wrong CRC in the last bytes of an entry, on both mirrors: the old file and the old
  // version stay, nothing is left under a temporary name.
  struct Case {
    const char* text;
    bool pack;
  } cases[] = {{"[170]读取补丁文件失败！", false}, {"[140]读取补丁文件失败！", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A fresh folder per case keeps one case's files and version out of the next.
    NewGame(std::string("damaged_") + (c.pack ? "pack" : "loose"));
    m_Boxes.clear();
    BaseGame();
    WriteGameFile("loose.txt", "old");
    PublishList(0, vldlt::VersionList("Ver", "2", "0"));
    VLDLTool_ZipEntry e = c.pack ? Entry("res.pak", vldlt::Segment(2, {{"p.txt", std::string(2000, 'l')}}))
                                 : Entry("loose.txt", std::string(2000, 'l'));
    e.m_bStored = true;
    std::string zip = Zip({e});
    const size_t at = zip.find(std::string(2000, 'l'));
    ASSERT_NE(at, std::string::npos);
    // Byte 1990 of 2000 is changed, so nearly the whole entry has been read before the CRC can
    // show the damage. A check made only after replacing the old file would be caught here.
    zip[at + 1990] = 'm';
    PublishPatch(0, 1, zip);
    EXPECT_EQ(Run(), 1u);
    EXPECT_EQ(Messages(), std::vector<std::string>{c.text});
    EXPECT_EQ(ReadText("loose.txt"), "old");
    EXPECT_EQ(ReadText("version.ini"), "1\n" + std::to_string(m_Base.size()) + "\n");
    // Only the old part of the pack is compared. Bytes behind it may remain from the failed
    // append; they do no harm because version.ini still records the old end, where the next append
    // starts.
    EXPECT_EQ(ReadText("res.pak").substr(0, m_Base.size()), m_Base);
    for (const auto& d : fs::recursive_directory_iterator("."))
      EXPECT_EQ(d.path().string().find(".vldl-new"), std::string::npos) << d.path();
  }
}

TEST_F(VldlWorker, ArchivesThatCannotBeAppliedWholeAreRefusedBeforeAnyWrite) {
  VLDLTool_ZipEntry link = Entry("lnk", "/tmp");
  // The file type bits in the entry's Unix mode make it a symbolic link, and the entry's data is
  // the link target.
  link.m_Mode = S_IFLNK | 0777;
  VLDLTool_ZipEntry linkToFile = Entry("victim.txt", "../outside.txt");
  linkToFile.m_Mode = S_IFLNK | 0777;
  // Names are compared without regard to case, so "lnk" and "LNK/evil.txt" clash: one name cannot
  // be both a file and a folder. The same holds for "Sub" after "sub/deeper/".
  const struct {
    const char* what;
    std::vector<VLDLTool_ZipEntry> entries;
  } cases[] = {
      {"a link, then a file through it", {link, Entry("lnk/evil.txt", "escaped")}},
      {"a link alone", {linkToFile}},
      {"a file, then a file beneath it", {Entry("lnk", "plain"), Entry("LNK/evil.txt", "x")}},
      {"a file and a folder of one name", {Entry("dir", "plain"), Entry("dir/", "")}},
      {"a folder, then a file of its name", {Entry("sub/deeper/", ""), Entry("Sub", "plain")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NewGame(std::string("whole_") + std::to_string(&c - cases));
    m_Boxes.clear();
    BaseGame();
    WriteGameFile("victim.txt", "old");
    PublishList(0, vldlt::VersionList("Ver", "2", "0"));
    // Two harmless entries go ahead of the offending ones. If entries were checked one at a time
    // while being applied, first.txt would exist and res.pak would have grown before the refusal.
    std::vector<VLDLTool_ZipEntry> entries = {Entry("first.txt", "written first?"),
                                              Entry("res.pak", vldlt::Segment(2, {{"e", "e"}}))};
    entries.insert(entries.end(), c.entries.begin(), c.entries.end());
    PublishPatch(0, 1, Zip(entries));
    EXPECT_EQ(Run(), 1u);
    EXPECT_EQ(Messages(), std::vector<std::string>{"[80]读取补丁文件失败！"});
    EXPECT_FALSE(Exists("first.txt"));
    EXPECT_FALSE(Exists("lnk"));
    EXPECT_FALSE(Exists("dir"));
    EXPECT_FALSE(Exists("sub"));
    EXPECT_EQ(ReadText("victim.txt"), "old");
    EXPECT_EQ(ReadText("res.pak"), m_Base);
    EXPECT_EQ(ReadText("version.ini"), "1\n" + std::to_string(m_Base.size()) + "\n");
  }
  // Unix permissions alone (an executable) are no reason to refuse.
  NewGame("whole_executable");
  m_Boxes.clear();
  BaseGame();
  VLDLTool_ZipEntry tool = Entry("tool.sh", "#!/bin/sh\n");
  // The mode has permission bits but no file type bits, unlike the links above. The list offering
  // version 2 is still published from the loop, so only the archive needs replacing.
  tool.m_Mode = 0755;
  PublishPatch(0, 1, Zip({tool}));
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(ReadText("tool.sh"), "#!/bin/sh\n");
}

TEST_F(VldlWorker, SignaturesRefuseForgedAndReplayedArchives) {
  BaseGame();
  PublishList(0, vldlt::VersionList("Ver", "3", "0"));
  const std::string step1 = Zip({Entry("one.txt", "1")});
  PublishPatch(0, 1, step1);
  // The second step's archive is the first one again, with the first step's signature.
  PublishPatchSignedAs(0, 2, step1, Sign(1, step1));
  EXPECT_EQ(Run(), 1u);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], kRetryText);
  // Step 1-2 had no pack entry, so the version moves to 2 while the end offset stays at the base
  // size.
  EXPECT_EQ(ReadText("version.ini"), "2\n" + std::to_string(m_Base.size()) + "\n");
  // Both mirrors were tried for the replayed step.
  EXPECT_EQ(m_Server.CountRequests("/m2/2-3.zip"), 1u);
  EXPECT_EQ(m_Server.CountRequests("/m1/2-3.zip"), 1u);
}

TEST_F(VldlWorker, ForgedArchiveIsNeverOpened) {
  BaseGame();
  // The list has to be published before the key changes below, so that it still carries a
  // signature the worker accepts and only the archive is refused.
  PublishList(0, vldlt::VersionList("Ver", "2", "0"));
  const std::string archive = Zip({Entry("evil.txt", "x"), Entry("res.pak", vldlt::Segment(2, {{"e", "e"}}))});
  // Signed by another key.
  VLMAutoPatch_PublicKey pub;
  // This overwrites the fixture's signing key. The new public half is dropped, so the worker goes
  // on checking against the old one and the archive's signature cannot match.
  ASSERT_TRUE(VLMAutoPatch_Sign::GenerateKey(m_Priv, pub));
  PublishPatch(0, 1, archive);
  EXPECT_EQ(Run(), 1u);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], kRetryText);
  EXPECT_FALSE(Exists("evil.txt"));
  EXPECT_EQ(ReadText("res.pak"), m_Base);
  EXPECT_TRUE(Exists("patch/1-2.zip"));  // downloaded archives stay
}

TEST_F(VldlWorker, ZipSlipNamesAreRefusedWithNothingWritten) {
  // These are the ways a name can leave the game folder: a parent step, an absolute path, a drive
  // prefix, backslashes as separators, and a path that goes down first. In "sub/../../outside.txt"
  // the first ".." cancels "sub" and the second one leaves.
  const char* names[] = {"../outside.txt", "/tmp/vldl-abs.txt", "C:evil.txt", "a\\..\\..\\outside.txt",
                         "sub/../../outside.txt"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    m_Boxes.clear();
    // The cases share one game folder, so the pack and version.ini are put back for each name.
    BaseGame();
    PublishList(0, vldlt::VersionList("Ver", "2", "0"));
    PublishPatch(0, 1, Zip({Entry("first.txt", "written first?"), Entry(name, "escaped")}));
    EXPECT_EQ(Run(), 1u);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "[80]读取补丁文件失败！");
    EXPECT_FALSE(Exists("first.txt"));
    EXPECT_FALSE(Exists("../outside.txt"));
    EXPECT_FALSE(Exists("/tmp/vldl-abs.txt"));
    EXPECT_EQ(ReadText("version.ini"), "1\n" + std::to_string(m_Base.size()) + "\n");
  }
}

TEST_F(VldlWorker, GbkNamesAreDecodedBeforeLowerCasing) {
  BaseGame();
  PublishList(0, vldlt::VersionList("Ver", "2", "0"));
  VLDLTool_ZipEntry utf8 = Entry("\xE7\x95\x8C\xE9\x9D\xA2/Start.PNG", "utf8");
  utf8.m_bUtf8 = true;
  // In GBK the bytes 81 41 are one character whose second byte equals ASCII 'A'. Lower-casing the
  // raw bytes would turn it into 81 61, another character, so the name must be decoded first. The
  // literal is split because "\x41ABC" would be read as one long hex escape.
  PublishPatch(0, 1, Zip({Entry("\x81\x41" "ABC.TXT", "gbk"), utf8}));
  EXPECT_EQ(Run(), 0u);
  EXPECT_EQ(ReadText("\xE4\xB8\x84" "abc.txt"), "gbk");
  EXPECT_EQ(ReadText("\xE7\x95\x8C\xE9\x9D\xA2/start.png"), "utf8");
}

TEST_F(VldlWorker, FilesInAnotherCaseAreReplacedNotDoubled) {
  BaseGame();
  WriteGameFile("Table/Common/Item.TXT", "old");
  PublishList(0, vldlt::VersionList("Ver", "2", "0"));
  PublishPatch(0, 1, Zip({Entry("TABLE/common/item.txt", "new"), Entry("table/Common/Extra.txt", "extra")}));
  EXPECT_EQ(Run(), 0u);
  // The existing file keeps its own spelling and gets the new content. Extra.txt has no
  // counterpart, so it is created in lower case, but inside the existing Table/Common.
  EXPECT_EQ(ReadText("Table/Common/Item.TXT"), "new");
  EXPECT_EQ(ReadText("Table/Common/extra.txt"), "extra");
  EXPECT_FALSE(Exists("table"));
}

TEST_F(VldlWorker, SelfUpdateStartsTheNewUpdater) {
  BaseGame();
  PublishList(0, vldlt::VersionList("Ver", "3", "0"));
  // The new updater is a small script that writes its first argument to started.txt, which shows
  // what the worker passes to the program it starts.
  PublishPatch(0, 1, Zip({Entry("VLDL", "#!/bin/sh\necho \"$1\" > started.txt\n")}));
  PublishPatch(0, 2, Zip({Entry("never.txt", "2")}));
  // The result is 1 although nothing failed: this process has to quit and leave the remaining
  // steps to the new updater, which is why 2-3.zip must not be requested.
  EXPECT_EQ(Run(), 1u);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(m_pDlg->QuitPosted());
  EXPECT_EQ(ReadText("version.ini"), "2\n" + std::to_string(m_Base.size()) + "\n");
  struct stat st {};
  ASSERT_EQ(::stat("vldl", &st), 0);
  EXPECT_NE(st.st_mode & 0100, 0u);
  const pid_t child = m_pDlg->m_SelfUpdatePid.load();
  ASSERT_GT(child, 0);
  int status = 0;
  // Waiting for the child also makes sure the script has finished, so started.txt is complete when
  // it is read below. It must hold the process id of the old updater.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_EQ(ReadText("started.txt"), std::to_string(::getpid()) + "\n");
  EXPECT_EQ(m_Server.CountRequests("/2-3.zip"), 0u);
}

// One scenario per failure text: the set-up, the text, and the version left behind.
TEST_F(VldlWorker, EveryFailureTextOfTheTable) {
  const std::string seg = vldlt::Segment(2, {{"s.txt", std::string(2000, 's')}});
  struct Case {
    const char* text;
    std::function<void()> setup;
    std::string version;  // version.ini afterwards ("" = not checked)
  };
  auto stored = [](const std::string& name, const std::string& data) {
    VLDLTool_ZipEntry e = Entry(name, data);
    e.m_bStored = true;
    return e;
  };
  // XOR with a value other than zero is certain to change the byte. A missing marker is reported
  // with EXPECT because gtest's ASSERT macros can only return from functions without a result.
  auto corrupt = [&](std::string zip, const std::string& marker, size_t delta) {
    const size_t at = zip.find(marker);
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos) zip[at + delta] ^= 0x5A;
    return zip;
  };
  // The text has no final newline because version.ini is compared only up to the length of the
  // expected string.
  const std::string v1 = "1\n" + std::to_string(vldlt::Segment(1, {}).size());
  // Each setup breaks one thing in an otherwise working update from version 1 to 2. For the
  // message about a large version jump, the local version 9 is simply higher than the 2 on the
  // server.
  Case cases[] = {
      {"[10]无法得到本地版本！", [&] { std::remove("version.ini"); }, ""},
      {"[20]无法得到本地版本！", [&] { WriteGameFile("version.ini", "abc\n"); }, "abc\n"},
      {"[40]无法得到服务器版本！",
       [&] {
         m_Server.RemoveFile("/m1/sl.dat");
         m_Server.RemoveFile("/m2/sl.dat");
       },
       ""},
      {"官方进行大规模版本提升，无法自动更新，请重新下载最新客户端！", [&] { SetVersion(9, 0); }, "9\n0\n"},
      {"[50]写入文件失败，是否磁盘空间不够！", [&] { WriteGameFile("patch", "a file"); }, v1},
      {"[60]下载补丁过程中异常错误！0 0 404",
       [&] {
         m_Server.RemoveFile("/m1/1-2.zip");
         m_Server.RemoveFile("/m2/1-2.zip");
       },
       v1},
      {"[70]读取补丁文件失败！", [&] { PublishPatchSignedAs(0, 1, "not a zip", Sign(1, "not a zip")); }, v1},
      {"[80]读取补丁文件失败！",
       [&] {
         // "PK\x01\x02" starts an entry of the zip's central directory. Damaging the first of them
         // makes the listing fail at once, while the next case leaves the first intact and breaks
         // the second.
         const std::string z = corrupt(Zip({Entry("a.txt", "a"), Entry("b.txt", "b")}), "PK\x01\x02", 1);
         PublishPatch(0, 1, z);
       },
       v1},
      {"[90]读取补丁文件失败！",
       [&] {
         std::string z = Zip({Entry("a.txt", "a"), Entry("b.txt", "b")});
         const size_t first = z.find("PK\x01\x02");
         const size_t second = z.find("PK\x01\x02", first + 4);
         z[second + 2] = 'X';
         PublishPatch(0, 1, z);
       },
       v1},
      {"[120]读取补丁文件失败！",
       [&] { PublishPatch(0, 1, corrupt(Zip({Entry("a.txt", "a")}), "PK\x03\x04", 2)); }, v1},
      {"[130]无法找到原始package文件！",
       [&] { PublishPatch(0, 1, Zip({Entry("other.pak", seg)})); }, v1},
      {"[140]读取补丁文件失败！",
       [&] { PublishPatch(0, 1, corrupt(Zip({stored("res.pak", seg)}), std::string(2000, 's'), 5)); }, v1},
      {"[150]更新文件失败，是否磁盘空间不够！",
       [&] {
         std::remove("res.pak");
         // Opening /dev/full works but writing to it fails as on a full disk. The link needs the
         // name to be free, hence the removal before it.
         ASSERT_EQ(::symlink("/dev/full", "res.pak"), 0);
         PublishPatch(0, 1, Zip({Entry("res.pak", std::string(3 << 20, 'z'))}));
       },
       ""},
      {"[160]更新文件失败，请先关闭所有正在运行的Vellmar游戏，并重新打开客户端进行更新！",
       [&] {
         // A folder that is not empty stands where the file should go, so the new content cannot
         // take its place.
         WriteGameFile("busy.txt/held", "a folder in the way");
         PublishPatch(0, 1, Zip({Entry("busy.txt", "new")}));
       },
       v1},
      {"[170]读取补丁文件失败！",
       [&] { PublishPatch(0, 1, corrupt(Zip({stored("loose.txt", std::string(2000, 'l'))}), std::string(2000, 'l'), 9)); },
       v1},
      {"[180]更新文件失败，是否磁盘空间不够！",
       [&] {
         // The link sits at the temporary name, so the write fails before loose.txt itself is
         // touched.
         ASSERT_EQ(::symlink("/dev/full", "loose.txt.vldl-new"), 0);
         PublishPatch(0, 1, Zip({Entry("loose.txt", std::string(3 << 20, 'l'))}));
       },
       v1},
      {"[200]无法得到本地版本！",
       [&] {
         // A folder at the temporary name of version.ini blocks recording the new version. The
         // step's files may already be in place by then, but the old version stays and the step
         // will be repeated.
         WriteGameFile("version.ini.vldl-new/x", "a folder in the way");
         PublishPatch(0, 1, Zip({Entry("a.txt", "a")}));
       },
       v1},
      {"写入文件失败，是否磁盘空间不够！",
       [&] {
         fs::create_directories("patch");
         ASSERT_EQ(::symlink("/dev/full", "patch/1-2.zip"), 0);
         PublishPatch(0, 1, Zip({Entry("a.txt", std::string(1 << 20, 'a'))}));
       },
       v1},
      {"启动更新器失败，请重新进入游戏！", [&] { PublishPatch(0, 1, Zip({Entry("vldl", "not a program")})); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    NewGame(std::string("failure_") + std::to_string(&c - cases));
    m_Boxes.clear();
    m_Server.ClearFaults();
    m_Server.ClearRequests();
    WriteGameFile("res.pak", vldlt::Segment(1, {}));
    SetVersion(1, static_cast<int64_t>(vldlt::Segment(1, {}).size()));
    PublishList(0, vldlt::VersionList("Ver", "2", "0"));
    PublishPatch(0, 1, Zip({Entry("res.pak", seg), Entry("a.txt", "a")}));
    // The setup runs last, so it can replace or damage the working list, archive and files
    // prepared above.
    c.setup();
    EXPECT_EQ(Run(), 1u);
    EXPECT_TRUE(m_pDlg->QuitPosted());
    EXPECT_TRUE(m_pDlg->m_StartButton.IsDisabled());
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], c.text);
    if (!c.version.empty()) {
      EXPECT_EQ(ReadText("version.ini").substr(0, c.version.size()), c.version);
    }
  }
}

TEST_F(VldlWorker, ShortPatchWriteIsFinal) {
  BaseGame();
  PublishList(0, vldlt::VersionList("Ver", "2", "0"));
  PublishPatch(0, 1, Zip({Entry("a.txt", std::string(1 << 20, 'a'))}));
  fs::create_directories("patch");
  // The downloaded archive is written to a full device. Another mirror could not help with that,
  // so the first one must not be asked and no download rate is reported.
  ASSERT_EQ(::symlink("/dev/full", "patch/1-2.zip"), 0);
  EXPECT_EQ(Run(), 1u);
  EXPECT_EQ(Messages(), std::vector<std::string>{"写入文件失败，是否磁盘空间不够！"});
  EXPECT_EQ(m_Server.CountRequests("/m1/1-2.zip"), 0u);
  EXPECT_EQ(m_Server.CountRequests("/downloadrate.php"), 0u);
}

// A kill at any of several points, then a rerun: the same state as one uninterrupted run.
int g_KillAt = 0;
const char* g_KillPoint = "";
void KillHook(const char* where) {
  // The count goes down only when the named point is reached: with 2, the first pass leaves 1 and
  // the second gives 0. _exit skips destructors and the flushing of open streams, much as a kill
  // would.
  if (std::strcmp(where, g_KillPoint) == 0 && --g_KillAt == 0) _exit(77);
}

TEST_F(VldlWorker, KillAndRerunGiveTheUninterruptedResult) {
  const struct {
    const char* point;
    int nth;
  } kills[] = {{"pack-chunk", 1}, {"pack-end", 1}, {"file-temp", 1}, {"file-done", 2},
               {"version-temp", 1}, {"step-done", 1}, {"pack-end", 2}, {"version-temp", 3}};
  for (const auto& k : kills) {
    SCOPED_TRACE(std::string(k.point) + " #" + std::to_string(k.nth));
    NewGame(std::string("kill_") + k.point + std::to_string(k.nth));
    BaseGame();
    PublishThreeSteps();
    // The step is published again with a larger segment of 3 MiB. m_Seg2 has to be replaced with
    // it, because the expected pack and end offset below are computed from that member.
    m_Seg2 = vldlt::Segment(2, {{"table/item.txt", "item v2"}, {"model/hero.mdl", std::string(3 << 20, 'h')}});
    PublishPatch(0, 1, Zip({Entry("Res.pak", m_Seg2), Entry("Map/", ""), Entry("Map/Start.MAP", "map bytes")}));
    // The worker is killed in a forked child, so the hook and its counters are set only there. The
    // rerun in the parent works without them on the folder the child left behind.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      g_KillPoint = k.point;
      g_KillAt = k.nth;
      VLMAutoPatch_SetCheckpointHook(KillHook);
      CVLMAutoPatchDlg dlg(m_Config);
      dlg.RunWorker();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // 77 comes only from the hook. The child's own _exit(0) would mean that the kill point was not
    // reached and the case tested nothing.
    EXPECT_EQ(WEXITSTATUS(status), 77);
    EXPECT_EQ(Run(), 0u);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ReadText("version.ini"),
              "4\n" + std::to_string(m_Base.size() + m_Seg2.size() + m_Seg4.size()) + "\n");
    EXPECT_EQ(ReadText("res.pak"), m_Base + m_Seg2 + m_Seg4);
    EXPECT_EQ(ReadText("map/start.map"), "map bytes");
    EXPECT_EQ(ReadText("gui/res/button.png"), std::string(70000, 'p'));
    EXPECT_EQ(ReadText("readme.txt"), "replaced");
    for (const auto& e : fs::recursive_directory_iterator("."))
      EXPECT_EQ(e.path().string().find(".vldl-new"), std::string::npos) << e.path();
  }
}

TEST_F(VldlWorker, CloseWaitsForTheLooseFileBeingWritten) {
  // Close ends the whole process with the given code, so it has to run in a child.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    CVLMAutoPatchDlg dlg(m_Config);
    dlg.m_Mutex.Lock();
    std::thread closer([&] { dlg.Close(5); });
    // The pause gives the other thread time to arrive at the lock. If Close did not wait there,
    // the process would be gone before the file below is created.
    Sleep(100);
    // Still running: the close waits for the lock the writer holds.
    FILE* f = std::fopen("closed-after.txt", "w");
    if (f) std::fclose(f);
    dlg.m_Mutex.Unlock();
    // Close(5) is expected to end the process while this waits. The _exit(0) is reached only if
    // Close returns, and the parent's check for status 5 would then fail.
    closer.join();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 5);
  EXPECT_TRUE(Exists("closed-after.txt"));
}

}  // namespace
