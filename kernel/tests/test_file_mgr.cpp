/*
 * Tests a file manager that serves named entries from one pack file and falls back to loose files
 * on disk. Init reads the pack's segments in order into two maps, name to key and key to location,
 * stopping at the first segment whose version exceeds the given cut-off. Open looks a name up
 * through both maps, ignoring case and accepting either slash, and the returned file object keeps
 * its own position for reads. The tests build packs in memory with the fixture's Segment, write
 * them to a scratch directory and then compare contents, maps, disk stamps and chunk numbers.
 * Damaged packs and tables are fed in as well, to check that they are rejected without leaving
 * entries behind.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "RXKernel_FileMgr.h"
#include "TestSupport.h"
#include "test_pack_fixture.h"

using namespace packtest;

namespace {

// Returns the whole content of a name, or a marker text when Open gives null, so that a missing
// file and an empty one stay distinguishable. Origin 1 with offset 0 reads from the current
// position, which is the start for a newly opened file.
std::string ReadAll(CRXKernel_FileMgr& mgr, const wchar_t* name) {
  CRXKernel_File* f = mgr.Open(name);
  if (!f) return "<null>";
  std::string s(f->Size(), '\0');
  const unsigned long n = f->Read(&s[0], static_cast<unsigned long>(s.size()), 0, 1);
  // Shrinks the text to the bytes really delivered, so a short read shows up as a mismatch instead
  // of as trailing zeros.
  s.resize(n);
  mgr.Close(&f);
  return s;
}

class FileMgrTest : public ::testing::Test {
protected:
  // Writes the bytes as a pack in the scratch directory and returns its path in the form Init
  // takes. Calling it again with the default name replaces the earlier pack.
  std::wstring Pack(const std::string& bytes, const std::string& name = "res.pak") {
    EXPECT_TRUE(tzt::WriteFile(dir / name, bytes));
    return W(dir / name);
  }
  // Declared before the manager, so it is destroyed after it: the manager lets go of its files
  // before the directory goes away.
  tzt::ScratchDir dir;
  CRXKernel_FileMgr mgr;
};

TEST_F(FileMgrTest, OpenFindsEntryThroughCapitalsAndBackslashes) {
  Segment s;
  s.files = {{u"data/table/item.txt", "items"}, {u"data/map/a.map", "map"}};
  ASSERT_EQ(1, mgr.Init(Pack(s.Bytes()).c_str(), 10));
  EXPECT_EQ(&mgr, CRXKernel_FileMgr::getSingletonPtr());
  EXPECT_EQ("items", ReadAll(mgr, L"Data\\Table\\ITEM.txt"));
  EXPECT_EQ("map", ReadAll(mgr, L"data/map/a.map"));
  EXPECT_EQ("<null>", ReadAll(mgr, L"data/map/b.map"));
}

TEST_F(FileMgrTest, LongNamesAreFoundWhateverTheirLength) {
  // Names of usual length are put in entry form in place; longer ones take another road.
  Segment s;
  // The lengths surround 256, counted without the two characters of the folder prefix, and add a
  // very short and a very long name.
  std::vector<size_t> lengths = {1, 255, 256, 257, 1000};
  for (size_t n : lengths) s.files.push_back({u"d/" + std::u16string(n, u'a'), "len" + std::to_string(n)});
  ASSERT_EQ(1, mgr.Init(Pack(s.Bytes()).c_str(), 10));
  for (size_t n : lengths) {
    EXPECT_EQ("len" + std::to_string(n), ReadAll(mgr, (L"D\\" + std::wstring(n, L'A')).c_str())) << n;
    // The wrong name has the same length and differs only in its last character, so a lookup that
    // cut long names short would wrongly find the entry.
    EXPECT_EQ("<null>", ReadAll(mgr, (L"d/" + std::wstring(n - 1, L'a') + L"b").c_str())) << n;
  }
}

TEST_F(FileMgrTest, EveryNameOfALargeTableIsFoundAndNoNearMiss) {
  Segment s;
  const int count = 3000;
  for (int i = 0; i < count; ++i) {
    const std::string n = "d" + std::to_string(i % 7) + "/f" + std::to_string(i) + ".bin";
    // With 3000 files and 1000 distinct texts, three names share each content. For example f5,
    // f1005 and f2005 all hold c5.
    s.files.push_back({std::u16string(n.begin(), n.end()), "c" + std::to_string(i % 1000)});  // shared contents too
  }
  ASSERT_EQ(1, mgr.Init(Pack(s.Bytes()).c_str(), 10));
  for (int i = 0; i < count; ++i) {
    const std::wstring n = L"D" + std::to_wstring(i % 7) + L"\\F" + std::to_wstring(i) + L".BIN";
    ASSERT_EQ("c" + std::to_string(i % 1000), ReadAll(mgr, n.c_str())) << i;
    // One character too many and, below, one too few must both miss, which shows that names are
    // compared over their full length.
    ASSERT_EQ("<null>", ReadAll(mgr, (n + L"x").c_str())) << i;
    ASSERT_EQ("<null>", ReadAll(mgr, n.substr(0, n.size() - 1).c_str())) << i;
  }
}

TEST_F(FileMgrTest, NamesOutsideTheBasicPlaneAreReadAsTheTextLayerDecodesThem) {
  // A surrogate pair is one character; a lone surrogate reads as U+FFFD.
  struct Case {
    // The stored name is UTF-16 and the opened one is wide text, in which the emoji is a single
    // character. Literals such as the one with D800 are split in two because a following b would
    // otherwise be taken as another hex digit of the escape.
    std::u16string stored;
    const wchar_t* open;
  } cases[] = {
      {u"d/\U0001F600.txt", L"D\\\U0001F600.TXT"}, {u"a\xD800" u"b", L"a\xFFFD" L"b"},
      {u"\xDC00", L"\xFFFD"},                    {u"x\xDBFF", L"X\xFFFD"},
      {u"\xDC00\xD800" u"y", L"\xFFFD\xFFFDy"},   {u"", L""},
  };
  Segment s;
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    s.files.push_back({cases[i].stored, "n" + std::to_string(i)});
  ASSERT_EQ(1, mgr.Init(Pack(s.Bytes()).c_str(), 10));
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i) {
    SCOPED_TRACE(i);
    // The name map is keyed by the decoded text, so a stored lone surrogate is found there under
    // its replacement character.
    EXPECT_EQ(1u, mgr.Names().count(tzp::Utf16ToWide(cases[i].stored)));
    EXPECT_EQ("n" + std::to_string(i), ReadAll(mgr, cases[i].open));
  }
  // Equal sizes prove that no two cases decoded to the same name and overwrote each other.
  EXPECT_EQ(sizeof(cases) / sizeof(cases[0]), mgr.Names().size());
}

TEST_F(FileMgrTest, LaterSegmentsOverrideUpToTheVersionCutOff) {
  Segment a, b, c;
  a.version = 1;
  a.files = {{u"x.txt", "one"}, {u"y.txt", "why"}};
  b.version = 5;
  b.files = {{u"x.txt", "five"}};
  c.version = 2;  // lower than b, but after it: never read when b is cut off
  c.files = {{u"x.txt", "two"}, {u"z.txt", "zed"}};
  // A pack is simply its segments one after the other, with no header around them, so joining the
  // byte strings is enough.
  const std::wstring pack = Pack(a.Bytes() + b.Bytes() + c.Bytes());
  struct Case {
    unsigned long version;
    const char* x;
    const char* z;
  } cases[] = {{0, "<null>", "<null>"}, {1, "one", "<null>"}, {4, "one", "<null>"}, {5, "two", "zed"},
               {0xFFFFFFFFul, "two", "zed"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // A cut-off that admits no segment is still a success. With 4, reading stops at the segment of
    // version 5, so the later one of version 2 is not reached; with 5 all three are read and the
    // last x.txt wins.
    ASSERT_EQ(1, mgr.Init(pack.c_str(), c.version));
    EXPECT_EQ(c.x, ReadAll(mgr, L"x.txt"));
    EXPECT_EQ(c.z, ReadAll(mgr, L"z.txt"));
    EXPECT_EQ(c.version ? "why" : "<null>", ReadAll(mgr, L"y.txt"));
  }
}

TEST_F(FileMgrTest, TheManagersTablesAreThoseTheIndexReaderFills) {
  // Names and keys repeated within and across segments, names that decode alike, a name
  // without a location: the manager's own index gives the reader's maps, cut-off or not.
  Segment a, b;
  a.version = 1;
  // The two names with lone surrogates both decode to a, U+FFFD, b, so the second takes over the
  // first one's place in the map. The repeated x.txt does the same within one segment.
  a.files = {{u"x.txt", "one"}, {u"y.txt", "why"}, {u"a\xD800" u"b", "lone"}, {u"a\xD801" u"b", "other"},
             {u"x.txt", "again"}};
  a.danglingNames = {{u"gone.txt", KeyOf("nowhere")}};
  b.version = 2;
  b.files = {{u"x.txt", "five"}, {u"w.txt", "why"}, {u"\U0001F600", "face"}};
  // In the second segment y.txt is given a key that has no location, so the names map must hold
  // the later key even though nothing can be read through it.
  b.danglingNames = {{u"y.txt", KeyOf("nowhere")}};
  const std::string bytes = a.Bytes() + b.Bytes();
  const std::wstring pack = Pack(bytes);
  for (const unsigned long version : {1ul, 2ul}) {
    SCOPED_TRACE(version);
    RXKernel_Locations locations;
    RXKernel_Names names;
    ASSERT_EQ(CRXKernel_PackIndex::RESULT_OK,
              CRXKernel_PackIndex::Read(bytes.data(), bytes.size(), DWORD(version), locations, names));
    ASSERT_EQ(1, mgr.Init(pack.c_str(), version));
    EXPECT_TRUE(names == mgr.Names());
    // Equal sizes plus a successful lookup of every reader key make the two maps hold the same
    // keys; the fields are then compared one by one.
    ASSERT_EQ(locations.size(), mgr.Locations().size());
    for (const auto& l : locations) {
      const auto m = mgr.Locations().find(l.first);
      ASSERT_NE(mgr.Locations().end(), m);
      EXPECT_EQ(l.second.m_i64Offset, m->second.m_i64Offset);
      EXPECT_EQ(l.second.m_dwSize, m->second.m_dwSize);
    }
    EXPECT_EQ(version == 1 ? "again" : "five", ReadAll(mgr, L"x.txt"));
    EXPECT_EQ("other", ReadAll(mgr, L"a\xFFFD" L"b"));
  }
}

TEST_F(FileMgrTest, EmptyPackAndMissingPackServeLooseFiles) {
  ASSERT_TRUE(tzt::WriteFile(dir / "loose.txt", "on disk"));
  Cwd cwd(dir.Path());
  // Zero bytes are a valid pack with no segments, so Init succeeds, whereas a pack that is not
  // there makes it return 0. Loose files are served in both cases.
  ASSERT_EQ(1, mgr.Init(Pack("").c_str(), 1));
  EXPECT_EQ("on disk", ReadAll(mgr, L"loose.txt"));
  EXPECT_EQ(0, mgr.Init(L"no-such.pak", 1));
  EXPECT_EQ("on disk", ReadAll(mgr, L"loose.txt"));
  EXPECT_EQ("<null>", ReadAll(mgr, L"absent.txt"));
}

TEST_F(FileMgrTest, LooseFilesFoundThroughMixedCaseAndBackslashes) {
  ASSERT_TRUE(tzt::WriteFile(dir / "Data/Sub/File.TXT", "mixed"));
  Cwd cwd(dir.Path());
  // Neither spelling matches the disk name exactly, so both the folders and the file must be
  // matched without regard to case.
  EXPECT_EQ("mixed", ReadAll(mgr, L"data\\SUB\\file.txt"));
  EXPECT_EQ("mixed", ReadAll(mgr, L"DATA/sub\\FILE.txt"));
}

TEST_F(FileMgrTest, NameWithoutLocationFallsBackToLooseFile) {
  Segment s;
  s.files = {{u"a.txt", "packed"}};
  // The name is listed in the pack but its key leads to no location. Open must treat that as not
  // packed and go on to the disk.
  s.danglingNames = {{u"b.txt", KeyOf("not stored")}};
  ASSERT_TRUE(tzt::WriteFile(dir / "b.txt", "loose b"));
  Cwd cwd(dir.Path());
  ASSERT_EQ(1, mgr.Init(Pack(s.Bytes()).c_str(), 1));
  EXPECT_EQ("packed", ReadAll(mgr, L"a.txt"));
  EXPECT_EQ("loose b", ReadAll(mgr, L"b.txt"));
}

// A loose file's stamp is taken under the name the platform's open tries first (either
// separator); a pack entry, a folder, a missing file or a name the open takes another way
// (its case otherwise, a doubled or trailing separator) has none. A file written just now is
// not settled; a rewrite, a file put in its place or a change of its times alone gives
// another stamp.
TEST_F(FileMgrTest, DiskStampsOfLooseFilesAndTheirChanges) {
  Segment s;
  s.files = {{u"packed.txt", "packed"}};
  ASSERT_TRUE(tzt::WriteFile(dir / "packed.txt", "loose too"));
  ASSERT_TRUE(tzt::WriteFile(dir / "sub/file.txt", "12345"));
  Cwd cwd(dir.Path());
  ASSERT_EQ(1, mgr.Init(Pack(s.Bytes()).c_str(), 1));
  RXKernel_DiskStamp stamp, again;
  // Starts as true so that the check below proves the call wrote false into it.
  bool settled = true;
  ASSERT_TRUE(mgr.DiskStamp(L"sub/file.txt", &stamp, &settled));
  EXPECT_FALSE(settled);
  EXPECT_EQ(5u, stamp.m_u64Size);
  ASSERT_TRUE(mgr.DiskStamp(L"sub\\file.txt", &again, &settled));
  EXPECT_TRUE(again == stamp);
  // The first two names also exist as a loose file, but the pack entry takes precedence, so no
  // disk stamp may be given for them.
  for (const wchar_t* name : {L"packed.txt", L"PACKED.TXT", L"sub", L"sub/", L"sub//file.txt", L"SUB/file.txt",
                              L"sub/none.txt", L""}) {
    EXPECT_FALSE(mgr.DiskStamp(name, &again, &settled)) << tzp::WideToUtf8(name);
    EXPECT_FALSE(settled);
  }
  EXPECT_FALSE(mgr.DiskStamp(nullptr, &again, &settled));
  const std::string path = dir / "sub/file.txt";
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // Each change leaves the length at 5, so the size can't reveal it and the other fields of the
  // stamp have to.
  const Change changes[] = {
      {"rewritten, its times put back",
       [&] {
         ASSERT_TRUE(tzt::WriteFile(path, "54321"));
         // UTIME_OMIT leaves the access time alone. The written time is held in nanoseconds and is
         // split back into seconds and remainder, which restores it exactly and hides the rewrite
         // from that field.
         const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(stamp.m_i64Written / 1000000000),
                                                      static_cast<long>(stamp.m_i64Written % 1000000000)}};
         ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, 0));
       }},
      {"another file put in its place", [&] {
         ASSERT_TRUE(tzt::WriteFile(dir / "sub/next.txt", "12345"));
         // The rename replaces the file with another one of the same length and text, so comparing
         // contents would find no difference.
         ASSERT_EQ(0, std::rename((dir / "sub/next.txt").c_str(), path.c_str()));
       }},
      {"its times changed", [&] {
         const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
         ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, 0));
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    // The stamp is taken anew for every change. The first change reads it through its reference
    // capture, so it puts back the time of the file as it is now.
    ASSERT_TRUE(mgr.DiskStamp(L"sub/file.txt", &stamp, &settled));
    // The file system's clock may not have moved since the last change: wait until it does.
    for (int i = 0; i < 200; ++i) {
      // Writing a helper file in the same directory shows what time the file system gives to
      // changes. The loop ends once that is later than the stamp's change time, or after 200
      // tries.
      ASSERT_TRUE(tzt::WriteFile(dir / "tick.txt", ""));
      struct stat st;
      ASSERT_EQ(0, ::stat((dir / "tick.txt").c_str(), &st));
      if (static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec > stamp.m_i64Changed) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    change.make();
    ASSERT_TRUE(mgr.DiskStamp(L"sub/file.txt", &again, &settled));
    EXPECT_FALSE(again == stamp);
  }
}

// One read of a file: its length, offset and origin, the bytes it gives and the position after it.
struct ReadCase {
  unsigned long length;
  int offset, origin;
  const char* want;
  DWORD posAfter;
};

// Runs the cases in order on one open file. Every case starts where the one before it ended, so
// reordering or removing a row alters the results expected from the rows after it.
template <size_t N>
void ExpectReads(CRXKernel_File* f, const ReadCase (&cases)[N]) {
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.offset) + "/" + std::to_string(c.origin) + "/" + std::to_string(c.length));
    // Must hold the longest read a case can deliver. The text is built from the returned count, so
    // it doesn't depend on a terminating zero.
    char buf[128] = {};
    const unsigned long n = f->Read(buf, c.length, c.offset, c.origin);
    EXPECT_EQ(c.want, std::string(buf, n));
    EXPECT_EQ(c.posAfter, f->Pos());
  }
}

TEST_F(FileMgrTest, ReadMovesAndClampsThePosition) {
  Segment s;
  // The pack holds more bytes than the ten of this entry, so a read of 100 has to be cut by the
  // entry's own length, not by the end of the file.
  s.files = {{u"a", "0123456789"}, {u"b", "NEXTENTRY"}};
  ASSERT_EQ(1, mgr.Init(Pack(s.Bytes()).c_str(), 1));
  // Origin 0 counts from the start, 1 from the current position and 2 from the end, with the
  // offset added. From position 3, offset 2 with origin 1 moves to 5, reads two bytes and ends at
  // 7; offset -4 with origin 2 moves to 6.
  const ReadCase cases[] = {
      {4, 0, 1, "0123", 4},   {100, 0, 1, "456789", 10}, {5, 0, 1, "", 10},     // never past the entry
      {3, 0, 0, "012", 3},    {2, 2, 1, "56", 7},        {100, -4, 2, "6789", 10},
      {3, 4, 2, "", 10},      {3, -40, 2, "012", 3},     {3, -100, 1, "012", 3},  // clamped to [0, length]
      {2, 99, 0, "", 10},     {2, 0, 7, "", 10},         {3, 0, 0, "012", 3},
      {2, 5, 9, "34", 5},  // an unknown origin leaves the position
  };
  // The first open reads through the pack's descriptor, a later one from the mapping.
  for (const bool mapped : {false, true}) {
    SCOPED_TRACE(mapped ? "mapped" : "descriptor");
    CRXKernel_File* f = mgr.Open(L"a");
    ASSERT_NE(nullptr, f);
    // The data pointer is set only for a file read from the mapping, so it tells which of the two
    // ways is being tested.
    EXPECT_EQ(mapped, f->m_pData != nullptr);
    ExpectReads(f, cases);
    mgr.Close(&f);
    EXPECT_EQ(nullptr, f);
  }
  CRXKernel_File* f = nullptr;
  mgr.Close(&f);  // null is ignored
  mgr.Close(nullptr);
}

TEST_F(FileMgrTest, ClosingAnEntryKeepsThePackOpen) {
  Segment s;
  s.files = {{u"a", "alpha"}, {u"b", "beta"}};
  ASSERT_TRUE(tzt::WriteFile(dir / "loose", "loose"));
  Cwd cwd(dir.Path());
  ASSERT_EQ(1, mgr.Init(Pack(s.Bytes()).c_str(), 1));
  CRXKernel_File* a = mgr.Open(L"a");
  CRXKernel_File* b = mgr.Open(L"b");
  CRXKernel_File* loose = mgr.Open(L"loose");
  ASSERT_TRUE(a && b && loose);
  // Entries of one pack share its stream, while a loose file has its own. Closing an entry must
  // therefore leave the stream open, or the read from b below would fail.
  EXPECT_EQ(a->m_pFile, b->m_pFile);
  EXPECT_NE(a->m_pFile, loose->m_pFile);
  mgr.Close(&a);
  mgr.Close(&loose);
  char buf[8];
  // Eight bytes are asked for, but the entry has four, and the count says so.
  EXPECT_EQ(4u, b->Read(buf, 8, 0, 1));
  EXPECT_EQ("beta", std::string(buf, 4));
  mgr.Close(&b);
}

// A loose file's reads of the whole rest go past its stream (one positioned read), the others
// through it: mixed, with seeks back, they read and move as a pack entry's do.
TEST_F(FileMgrTest, LooseFileReadsMixStreamAndPositionedReads) {
  ASSERT_TRUE(tzt::WriteFile(dir / "loose", "0123456789"));
  Cwd cwd(dir.Path());
  CRXKernel_File* f = mgr.Open(L"loose");
  ASSERT_NE(nullptr, f);
  // A loose file carries no lock, as its stream is not shared with other open files the way a
  // pack's is.
  EXPECT_EQ(nullptr, f->m_pLock);
  // A request that covers everything left, such as 100 bytes from position 4, takes the positioned
  // read, and a shorter one uses the stream. A stream read right after a positioned one would
  // return wrong bytes if the stream were not moved to the tracked position.
  const ReadCase cases[] = {
      {4, 0, 1, "0123", 4},  {100, 0, 1, "456789", 10}, {5, 0, 1, "", 10},  {3, 0, 0, "012", 3},
      {2, 2, 1, "56", 7},    {100, -4, 2, "6789", 10},  {3, -40, 2, "012", 3}, {5, 0, 1, "34567", 8},
      {4, 2, 0, "2345", 6},  {4, 0, 1, "6789", 10},     {10, 0, 0, "0123456789", 10}, {1, 9, 0, "9", 10},
  };
  ExpectReads(f, cases);
  mgr.Close(&f);
}

TEST_F(FileMgrTest, ChunkTableAnswersOnlySlashNamesAndIsClearedByQuit) {
  Segment s;
  s.files = {{u"data/a.txt", "a"}, {u"data/b.txt", "b"}};
  std::string table;
  // The table starts with its record count, followed by pairs of a key and a 16-bit number.
  PutU32(table, 2);
  PutKey(table, KeyOf("a"));
  PutU16(table, 3);
  PutKey(table, KeyOf("a"));  // a repeated key keeps the last number
  PutU16(table, 7);
  // The table is found by the pack's own name with another extension, so res.pak goes with
  // res.ctable.
  ASSERT_TRUE(tzt::WriteFile(dir / "res.ctable", table));
  const std::wstring pack = Pack(s.Bytes());
  ASSERT_EQ(1, mgr.Init(pack.c_str(), 1));
  // The lookup goes from name to key and from key to number. Capitals are accepted, but a
  // backslash is not converted here as it is in Open, and any miss gives 0xFFFF.
  EXPECT_EQ(7, mgr.CTable(L"DATA/A.TXT"));
  EXPECT_EQ(0xFFFF, mgr.CTable(L"data\\a.txt"));
  // This name is in the pack, but its key is not in the table.
  EXPECT_EQ(0xFFFF, mgr.CTable(L"data/b.txt"));
  EXPECT_EQ(0xFFFF, mgr.CTable(L"data/none.txt"));

  // A second Init whose pack has no chunk table keeps nothing of the first one.
  Pack(s.Bytes(), "other.pak");
  ASSERT_EQ(1, mgr.Init(W(dir / "other.pak").c_str(), 1));
  EXPECT_EQ(0xFFFF, mgr.CTable(L"data/a.txt"));
  mgr.Quit();
  EXPECT_EQ(0xFFFF, mgr.CTable(L"data/a.txt"));
}

TEST_F(FileMgrTest, SecondInitForgetsTheFirstPack) {
  Segment a, b;
  a.files = {{u"only-in-a", "A"}};
  b.files = {{u"only-in-b", "B"}};
  ASSERT_EQ(1, mgr.Init(Pack(a.Bytes(), "a.pak").c_str(), 1));
  ASSERT_EQ(1, mgr.Init(Pack(b.Bytes(), "b.pak").c_str(), 1));
  EXPECT_EQ("<null>", ReadAll(mgr, L"only-in-a"));
  EXPECT_EQ("B", ReadAll(mgr, L"only-in-b"));
  // One name left shows that the second Init replaced the map rather than adding to it.
  EXPECT_EQ(1u, mgr.Names().size());
}

TEST_F(FileMgrTest, DamagedPackFailsInitAndServesNoEntry) {
  Segment a, b;
  a.files = {{u"a", "first"}};
  b.version = 2;
  b.files = {{u"b", "second"}, {u"c", "third"}};
  const std::string good = a.Bytes() + b.Bytes();
  // Every cut of the pack: whole segments index, anything else fails, nothing crashes.
  for (size_t cut = 0; cut <= good.size(); ++cut) {
    const std::string bytes = good.substr(0, cut);
    // The only valid lengths are nothing at all, the first segment alone and both segments. Every
    // other cut ends inside a segment.
    const bool boundary = cut == 0 || cut == a.Bytes().size() || cut == good.size();
    const std::wstring pack = Pack(bytes);
    ASSERT_EQ(boundary ? 1 : 0, mgr.Init(pack.c_str(), 9)) << cut;
    if (!boundary) {
      // A cut within the second segment must not leave the first one's entries behind, although
      // that segment was complete.
      EXPECT_TRUE(mgr.Names().empty());
      EXPECT_TRUE(mgr.Locations().empty());
    }
  }
  // The same manager accepts the whole pack after all those failures, so a failed Init leaves
  // nothing that blocks the next one.
  ASSERT_EQ(1, mgr.Init(Pack(good).c_str(), 9));
  EXPECT_EQ("third", ReadAll(mgr, L"c"));
}

TEST(PackIndex, RejectsImpossibleCountsAndLocations) {
  Segment s;
  s.files = {{u"name", "content"}};
  const std::string good = s.Bytes();
  // A segment begins with a 4-byte version and an 8-byte data length, so the data starts at 12 and
  // the key count is at 19. Each key entry takes 40 bytes, with its offset at byte 24 and its size
  // at byte 32. That puts the offset at 47, the name count at 63 and the name's length at 67.
  const size_t kAt = 12 + 7;                  // K, after the 7 data bytes
  const size_t offAt = kAt + 4 + 24;          // the key entry's offset
  const size_t nAt = kAt + 4 + 40;            // N
  const size_t cAt = nAt + 4;                 // the name's character count
  struct Case {
    const char* what;
    size_t at;
    uint64_t value;
    int width;
    CRXKernel_PackIndex::RESULT want;
  } cases[] = {
      {"huge data length", 4, 0xFFFFFFFFFFFFFFF0ull, 8, CRXKernel_PackIndex::RESULT_TRUNCATED},
      {"huge key count", kAt, 0xFFFFFFFFu, 4, CRXKernel_PackIndex::RESULT_TRUNCATED},
      {"huge name count", nAt, 0x7FFFFFFFu, 4, CRXKernel_PackIndex::RESULT_TRUNCATED},
      {"huge name length", cAt, 0xFFFFFFFFu, 4, CRXKernel_PackIndex::RESULT_TRUNCATED},
      {"offset past the end", offAt, 1u << 20, 8, CRXKernel_PackIndex::RESULT_CORRUPT},
      {"negative offset", offAt, 0xFFFFFFFFFFFFFFFFull, 8, CRXKernel_PackIndex::RESULT_CORRUPT},
      {"offset overflowing", offAt, 0x7FFFFFFFFFFFFFFFull, 8, CRXKernel_PackIndex::RESULT_CORRUPT},
      {"size past the end", offAt + 8, 0xFFFFFFF0u, 4, CRXKernel_PackIndex::RESULT_CORRUPT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bad = good;
    // Numbers are stored with the low byte first, so byte i of the field receives bits 8*i and up
    // of the value.
    for (int i = 0; i < c.width; ++i) bad[c.at + i] = char(c.value >> (8 * i));
    RXKernel_Locations locations;
    RXKernel_Names names;
    uint64_t failAt = 0;
    EXPECT_EQ(c.want, CRXKernel_PackIndex::Read(bad.data(), bad.size(), 1, locations, names, &failAt));
    // A rejected pack must leave both maps empty, even when the fault comes late in the segment.
    EXPECT_TRUE(locations.empty());
    EXPECT_TRUE(names.empty());
    EXPECT_LE(failAt, bad.size());
  }
  RXKernel_Locations locations;
  RXKernel_Names names;
  ASSERT_EQ(CRXKernel_PackIndex::RESULT_OK, CRXKernel_PackIndex::Read(good.data(), good.size(), 1, locations, names));
  ASSERT_EQ(1u, names.count(L"name"));
  // Offsets in the map count from the start of the pack, so the first content lies just behind the
  // 12-byte header.
  EXPECT_EQ(12, locations.at(names.at(L"name")).m_i64Offset);
  // A version above the cut-off ends the index, whatever follows it.
  const std::string tail = good + std::string("\x09\x00\x00\x00garbage", 11);
  names.clear();
  EXPECT_EQ(CRXKernel_PackIndex::RESULT_OK, CRXKernel_PackIndex::Read(tail.data(), tail.size(), 1, locations, names));
  EXPECT_EQ(1u, names.size());
}

TEST(PackIndex, ChunkTableTruncationsAreRejected) {
  std::string table;
  PutU32(table, 2);
  PutKey(table, KeyOf("x"));
  PutU16(table, 1);
  PutKey(table, KeyOf("y"));
  PutU16(table, 2);
  RXKernel_CTableMap map;
  ASSERT_TRUE(CRXKernel_PackIndex::ReadCTable(table.data(), table.size(), map));
  EXPECT_EQ(2u, map.size());
  // Starts at zero bytes: unlike an empty pack, an empty table is an error, because even the
  // record count is missing.
  for (size_t cut = 0; cut < table.size(); ++cut) {
    map.clear();
    EXPECT_FALSE(CRXKernel_PackIndex::ReadCTable(table.data(), cut, map)) << cut;
    // Records read before the cut are dropped too, so the caller sees either the full table or
    // none of it.
    EXPECT_TRUE(map.empty());
  }
}

TEST_F(FileMgrTest, TwoThreadsReadDifferentEntriesAtOnce) {
  Segment s;
  // The lengths differ and neither is a multiple of the read size, so both entries end in a short
  // read: 262144 bytes take 263 reads of up to 997, the last one giving 930.
  const std::string a = Noise(256 * 1024, 1), b = Noise(192 * 1024 + 17, 2);
  s.files = {{u"a.bin", a}, {u"b.bin", b}};
  ASSERT_EQ(1, mgr.Init(Pack(s.Bytes()).c_str(), 1));

  std::atomic<int> ready{0};
  std::atomic<int> mismatches{0};
  auto reader = [&](const wchar_t* name, const std::string& want) {
    ready.fetch_add(1);
    while (ready.load() < 2) std::this_thread::yield();  // start together
    // Every round opens the entry afresh, so the reads that come from the mapping after a first
    // open are covered as well.
    for (int round = 0; round < 20; ++round) {
      CRXKernel_File* f = mgr.Open(name);
      if (!f) {
        mismatches.fetch_add(1);
        return;
      }
      std::string got;
      char buf[997];  // odd reads interleave the two threads' seeks
      unsigned long n;
      while ((n = f->Read(buf, sizeof(buf), 0, 1)) > 0) got.append(buf, n);
      if (got != want) mismatches.fetch_add(1);
      mgr.Close(&f);
    }
  };
  std::thread t1(reader, L"a.bin", std::cref(a));
  std::thread t2(reader, L"B.BIN", std::cref(b));
  t1.join();
  t2.join();
  // The threads only count their mismatches, and the result is checked here once both have joined.
  EXPECT_EQ(0, mismatches.load());
}

}  // namespace
