/*
 * Runs the pack writers on small files and checks the result twice: byte by byte at fixed offsets,
 * and by reading it back through the file managers. The fixture keeps each file's content in a
 * map, which serves as the expected value for both checks. A segment starts with a 4-byte version
 * and an 8-byte data length, so its data begins at offset 12, and many numbers below build on
 * that. Chunk mode, diffs, the old layout, the archive and the Ex manager each have a test of
 * their own.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_set>

#include "RXKernel_Archive.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_FileMgrEx.h"
#include "RXKernel_Lzma.h"
#include "RXKernel_SHA1.h"
#include "TestSupport.h"
#include "test_pack_fixture.h"

using namespace packtest;

namespace {

// Returns a string so that GetU32, GetU64 and substr can work on it. A file that does not exist is
// expected to read as empty, which the tests use to show that no output was left.
std::string Slurp(const std::string& path) {
  const std::vector<uint8_t> v = tzt::ReadFile(path);
  return std::string(v.begin(), v.end());
}

std::string ReadAll(CRXKernel_FileMgr& mgr, const std::wstring& name) {
  CRXKernel_File* f = mgr.Open(name.c_str());
  // The marker differs from each content used here, so a name that does not open fails the
  // comparison instead of crashing the test.
  if (!f) return "<null>";
  std::string s(f->Size(), '\0');
  // Cutting the string to the count Read returns makes a short read show up as a wrong content and
  // not as trailing zeros.
  s.resize(f->Read(&s[0], static_cast<unsigned long>(s.size()), 0, 1));
  mgr.Close(&f);
  return s;
}

// The writers read names relative to the working folder: each test works inside its
// scratch folder.
class PackWriterTest : public ::testing::Test {
protected:
  PackWriterTest() : cwd(dir.Path()) {}
  // A failed ASSERT only leaves this function, not the test, and then contents stays as it was.
  // Putting a name again replaces both the file and the expected content.
  void Put(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(tzt::WriteFile(dir / name, bytes));
    contents[name] = bytes;
  }
  // dir must be declared before cwd: members are built in this order, and cwd enters the folder
  // dir made. They are destroyed in reverse, so the old working folder is back before dir goes
  // away.
  tzt::ScratchDir dir;
  Cwd cwd;
  std::map<std::string, std::string> contents;
};

TEST_F(PackWriterTest, PackExStoresIdenticalContentsOnceAndReadsBack) {
  Put("data/a.txt", "same bytes");
  Put("data/b.txt", "same bytes");
  Put("data/c.txt", "other");
  Put("data/empty", "");
  std::set<std::wstring> files;
  for (const auto& c : contents) files.insert(W(c.first));
  CRXKernel_FileMgr writer;
  ASSERT_EQ(1, writer.PackEx(L"res.pak", files, 3, CRXKernel_FileMgr::MODE_PACK, nullptr));

  const std::string pack = Slurp(dir / "res.pak");
  EXPECT_EQ(3u, GetU32(pack, 0));
  // "same bytes" counts once (10) and "other" adds 5, so the data is 15 bytes long although the
  // four files hold 25.
  EXPECT_EQ(std::string("same bytes").size() + 5, GetU64(pack, 4));  // each content once
  CRXKernel_FileMgr mgr;
  ASSERT_EQ(1, mgr.Init(L"res.pak", 3));
  // Three contents, not four files: the two equal ones share a key, and the empty file has a key
  // and a location of its own.
  EXPECT_EQ(3u, mgr.Locations().size());
  EXPECT_TRUE(mgr.Names().at(L"data/a.txt") == mgr.Names().at(L"data/b.txt"));
  for (const auto& c : contents) EXPECT_EQ(c.second, ReadAll(mgr, W(c.first))) << c.first;
  // A second Init replaces the index of the first. A segment whose version is above the limit is
  // passed over without an error, so the call still returns 1.
  ASSERT_EQ(1, mgr.Init(L"res.pak", 2));  // the only segment is above the cut-off
  EXPECT_TRUE(mgr.Names().empty());
}

TEST_F(PackWriterTest, UnwritableOutputOrUnreadableInputFails) {
  Put("a", "a");
  std::set<std::wstring> files = {L"a"};
  CRXKernel_FileMgr writer;
  EXPECT_EQ(0, writer.PackEx(L"no/such/folder/res.pak", files, 1, CRXKernel_FileMgr::MODE_PACK, nullptr));
  // The set is sorted, so "a" comes before "missing" and the failure strikes after a readable
  // file.
  files.insert(L"missing");
  EXPECT_EQ(0, writer.PackEx(L"res.pak", files, 1, CRXKernel_FileMgr::MODE_PACK, nullptr));
  EXPECT_TRUE(tzt::ReadFile(dir / "res.pak").empty());  // a failed output is removed
  std::unordered_set<std::wstring> set = {L"missing"};
  EXPECT_EQ(0, CRXKernel_Archive::Pack(L"res.arc", set));
}

// A chunk is closed after the content that takes it past 1 MiB, and contents are not split. a and
// b make 1200 KiB together and form chunk 0; c then starts chunk 1.
TEST_F(PackWriterTest, ChunkModeCutsChunksAtOneMegabyte) {
  Put("a.bin", Pattern(600 * 1024, 1));
  Put("b.bin", Pattern(600 * 1024, 2));
  Put("c.bin", Pattern(100 * 1024, 3));
  Put("d.bin", Pattern(100 * 1024, 3));  // same as c: shipped once, in chunk 1
  Put("keep.txt", "kept in the pack");
  std::set<std::wstring> files = {L"a.bin", L"b.bin", L"c.bin", L"d.bin", L"keep.txt"};
  std::set<std::wstring> second = {L"keep.txt"};
  CRXKernel_FileMgr writer;
  // Names in the last argument stay in the pack itself instead of going to a chunk. PackEx also
  // takes them out of files, so the caller's set is changed.
  ASSERT_EQ(1, writer.PackEx(L"res.pak", files, 1, CRXKernel_FileMgr::MODE_CHUNK, &second));
  EXPECT_EQ(0u, files.count(L"keep.txt"));

  std::string pack = Slurp(dir / "res.pak");
  // Length of the kept text. Kept contents come first in the data, so chunk 0 begins at 16 and
  // chunk 1 at 16 + 1228800 = 1228816.
  const uint64_t keepLen = 16;
  EXPECT_EQ(keepLen + 1200 * 1024 + 100 * 1024, GetU64(pack, 4));

  // Each chunk: where its stretch begins, its length, then LZMA data and a SHA-1 trailer.
  struct Want {
    const char* file;
    // at counts from the start of the pack's data, not of the file; 12 is added wherever it is
    // used on the pack.
    uint32_t at, length;
    std::string bytes;
  } chunks[] = {{"res_0.pak", uint32_t(keepLen), 1200 * 1024, contents["a.bin"] + contents["b.bin"]},
                {"res_1.pak", uint32_t(keepLen + 1200 * 1024), 100 * 1024, contents["c.bin"]}};
  for (const Want& w : chunks) {
    SCOPED_TRACE(w.file);
    const std::string chunk = Slurp(dir / w.file);
    // 14 bytes come before the compressed data: start (4), length (4), a flag (1) and the LZMA
    // properties (5). The digest takes the last 20.
    ASSERT_GT(chunk.size(), 14u + 20u);
    EXPECT_EQ(w.at, GetU32(chunk, 0));
    EXPECT_EQ(w.length, GetU32(chunk, 4));
    // 1 means LZMA data with its properties at offset 9; 0 means the bytes are stored as they are.
    ASSERT_EQ(1, chunk[8]);
    DWORD digest[5];
    // The digest covers the header as well as the data, so a changed start or length is noticed
    // too.
    CRXKernel_SHA1::Digest(chunk.data(), chunk.size() - 20, digest);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(digest[i], GetU32(chunk, chunk.size() - 20 + 4 * i));
    std::string out(w.length, '\0');
    size_t outLen = out.size(), inLen = chunk.size() - 14 - 20;
    ASSERT_EQ(RX_LZMA_OK, LzmaUncompress(reinterpret_cast<unsigned char*>(&out[0]), &outLen,
                                         reinterpret_cast<const unsigned char*>(chunk.data() + 14), &inLen,
                                         reinterpret_cast<const unsigned char*>(chunk.data() + 9), 5));
    EXPECT_EQ(w.length, outLen);
    EXPECT_TRUE(out == w.bytes);
    // The pack holds zeros in the chunk's stretch until the chunk is filled in.
    EXPECT_EQ(std::string(w.length, '\0'), pack.substr(12 + w.at, w.length));
    // Puts the unpacked bytes where the zeros were. The replacement has the same length, so the
    // tables behind the data keep their offsets.
    pack.replace(12 + w.at, w.length, out);
  }
  EXPECT_TRUE(tzt::ReadFile(dir / "res_2.pak").empty());

  // List files: UTF-16 with a byte-order mark, CR LF line ends.
  EXPECT_EQ(tzt::Utf16Bytes(u"a.bin\r\nb.bin\r\n", true), Slurp(dir / "res_0.pak.txt"));
  EXPECT_EQ(tzt::Utf16Bytes(u"c.bin\r\n", true), Slurp(dir / "res_1.pak.txt"));

  // Filled in, the pack reads back every file; the chunk table names each content's chunk.
  ASSERT_TRUE(tzt::WriteFile(dir / "res.pak", pack));
  CRXKernel_FileMgr mgr;
  ASSERT_EQ(1, mgr.Init(L"res.pak", 1));
  for (const auto& c : contents) EXPECT_TRUE(ReadAll(mgr, W(c.first)) == c.second) << c.first;
  // The name leads to a key and the key to a chunk number, so d.bin answers with the chunk of
  // c.bin. A content that is in no chunk gives 0xFFFF.
  EXPECT_EQ(0, mgr.CTable(L"a.bin"));
  EXPECT_EQ(0, mgr.CTable(L"b.bin"));
  EXPECT_EQ(1, mgr.CTable(L"d.bin"));
  EXPECT_EQ(0xFFFF, mgr.CTable(L"keep.txt"));
  // A 4-byte start and 26 bytes for each of the three chunked contents: 82 bytes. keep.txt has no
  // entry.
  EXPECT_EQ(4u + 3 * 26, Slurp(dir / "res.ctable").size());  // a, b and c (d shares c's key)
}

TEST_F(PackWriterTest, IncompressibleChunkIsStored) {
  Put("noise.bin", Noise(64 * 1024, 7));
  std::set<std::wstring> files = {L"noise.bin"};
  CRXKernel_FileMgr writer;
  ASSERT_EQ(1, writer.PackEx(L"out.dat", files, 1, CRXKernel_FileMgr::MODE_CHUNK, nullptr));
  const std::string chunk = Slurp(dir / "out_0.dat");
  // Packing would not make noise smaller, so the chunk holds it raw. There are no properties then:
  // data starts at 9, and 9 + 65536 + 20 gives 65565 bytes.
  ASSERT_EQ(9u + 64 * 1024 + 20, chunk.size());
  EXPECT_EQ(0, chunk[8]);
  EXPECT_TRUE(chunk.substr(9, 64 * 1024) == contents["noise.bin"]);
  EXPECT_FALSE(tzt::ReadFile(dir / "out.ctable").empty());
}

TEST_F(PackWriterTest, DiffMakesTheOldPackResolveAsTheNewOne) {
  Put("keep.txt", "unchanged");
  Put("change.txt", "version one");
  Put("gone.txt", "dropped later");
  std::set<std::wstring> oldFiles = {L"keep.txt", L"change.txt", L"gone.txt"};
  CRXKernel_FileMgr writer;
  ASSERT_EQ(1, writer.PackEx(L"old.pak", oldFiles, 1, CRXKernel_FileMgr::MODE_PACK, nullptr));
  Put("change.txt", "version two");
  Put("new.txt", "brand new");
  // This adds a name to the diff but neither a key nor data, which is why three names go with two
  // keys below.
  Put("alias.txt", "unchanged");  // a new name for a content the old pack has
  std::set<std::wstring> newFiles = {L"keep.txt", L"change.txt", L"new.txt", L"alias.txt"};
  ASSERT_EQ(1, writer.PackEx(L"new.pak", newFiles, 2, CRXKernel_FileMgr::MODE_PACK, nullptr));

  CRXKernel_FileMgr oldMgr, newMgr;
  // 9 is above both pack versions, so no segment is left out.
  ASSERT_EQ(1, oldMgr.Init(L"old.pak", 9));
  ASSERT_EQ(1, newMgr.Init(L"new.pak", 9));
  // The odd start values show that Diff sets the counts itself and does not add to them.
  unsigned long keys = 99, names = 99;
  ASSERT_EQ(1, newMgr.Diff(&oldMgr, L"diff.pak", 2, &keys, &names));
  EXPECT_EQ(2u, keys);   // "version two", "brand new"
  EXPECT_EQ(3u, names);  // change, new, alias
  const std::string diff = Slurp(dir / "diff.pak");
  EXPECT_EQ(std::string("version two").size() + std::string("brand new").size(), GetU64(diff, 4));

  // A pack is a row of segments, so a patch is applied by appending it. Names in a later segment
  // win over earlier ones, and names the diff leaves out, such as keep.txt, still resolve through
  // the old segment.
  ASSERT_TRUE(tzt::WriteFile(dir / "patched.pak", Slurp(dir / "old.pak") + diff));
  CRXKernel_FileMgr patched;
  ASSERT_EQ(1, patched.Init(L"patched.pak", 2));
  for (const wchar_t* name : {L"keep.txt", L"change.txt", L"new.txt", L"alias.txt"})
    EXPECT_EQ(ReadAll(newMgr, name), ReadAll(patched, name)) << tzp::WideToUtf8(name);
  // With limit 1 the appended segment of version 2 is ignored and the old content comes back.
  ASSERT_EQ(1, patched.Init(L"patched.pak", 1));
  EXPECT_EQ("version one", ReadAll(patched, L"change.txt"));

  // Against a manager of the same pack: no data, no entries.
  ASSERT_EQ(1, newMgr.Diff(&newMgr, L"none.pak", 3, &keys, &names));
  EXPECT_EQ(0u, keys);
  EXPECT_EQ(0u, names);
  // An empty segment is still a full one: version 4, data length 8, key count 4 and name count 4
  // make 20 bytes.
  EXPECT_EQ(20u, Slurp(dir / "none.pak").size());
}

TEST_F(PackWriterTest, DiffCopiesKeysThatNoNewNameUses) {
  // The newer pack's first segment holds a content that its second segment replaced: the
  // key is still indexed, and the diff must carry its bytes too.
  Segment s1, s2;
  s1.files = {{u"x", "stale"}};
  s2.version = 2;
  s2.files = {{u"x", "fresh"}};
  ASSERT_TRUE(tzt::WriteFile(dir / "new.pak", s1.Bytes() + s2.Bytes()));
  // An empty file is a valid pack without segments, so each key of the newer pack counts as new.
  ASSERT_TRUE(tzt::WriteFile(dir / "old.pak", ""));
  CRXKernel_FileMgr oldMgr, newMgr;
  ASSERT_EQ(1, oldMgr.Init(L"old.pak", 9));
  ASSERT_EQ(1, newMgr.Init(L"new.pak", 9));
  unsigned long keys = 0, names = 0;
  ASSERT_EQ(1, newMgr.Diff(&oldMgr, L"diff.pak", 2, &keys, &names));
  // Both "stale" and "fresh" are copied, while x is one name that leads to "fresh".
  EXPECT_EQ(2u, keys);
  EXPECT_EQ(1u, names);
  RXKernel_Locations locations;
  RXKernel_Names index;
  const std::string diff = Slurp(dir / "diff.pak");
  ASSERT_EQ(CRXKernel_PackIndex::RESULT_OK, CRXKernel_PackIndex::Read(diff.data(), diff.size(), 9, locations, index));
  for (const auto& l : locations) {
    // Offsets in the index count from the start of the file, so they can be used on diff directly.
    // Hashing the bytes found there proves that each offset belongs to its key.
    const std::string bytes = diff.substr(size_t(l.second.m_i64Offset), l.second.m_dwSize);
    EXPECT_TRUE(KeyOf(bytes) == l.first);  // every location holds its content
  }
}

TEST_F(PackWriterTest, OldLayoutAndArchive) {
  Put("one", "11");
  Put("two", "2222");
  std::unordered_map<std::wstring, RXKernel_Location> map = {{L"one", {}}, {L"two", {}}};
  CRXKernel_FileMgr writer;
  // Pack fills in the empty locations of the map, and the loop below compares them with what the
  // file says.
  ASSERT_EQ(1, writer.Pack(L"old.pak", map, 7));
  const std::string old = Slurp(dir / "old.pak");
  EXPECT_EQ(7u, GetU32(old, 0));
  EXPECT_EQ(6u, GetU64(old, 4));
  // The data is 6 bytes long, so the entry count follows at 12 + 6 = 18 and the first entry at 22.
  // This layout has no key table.
  ASSERT_EQ(2u, GetU32(old, 18));
  size_t at = 22;
  for (int i = 0; i < 2; ++i) {
    const uint32_t chars = GetU32(old, at);
    std::u16string name;
    // GetU32 reads four bytes and the mask keeps the one UTF-16 unit wanted. Reading two bytes
    // further stays inside the file, because 16 more bytes follow each name.
    for (uint32_t c = 0; c < chars; ++c) name += char16_t(GetU32(old, at + 4 + 2 * c) & 0xFFFF);
    at += 4 + 2 * chars;
    const std::wstring wname = tzp::Utf16ToWide(name);
    // The map has no fixed order, so entries are matched by name. at() throws on a name that was
    // not packed.
    const RXKernel_Location& loc = map.at(wname);
    EXPECT_EQ(uint64_t(loc.m_i64Offset), GetU64(old, at));
    EXPECT_EQ(loc.m_dwSize, GetU32(old, at + 8));
    EXPECT_EQ(contents[tzp::WideToUtf8(wname)], old.substr(size_t(loc.m_i64Offset), loc.m_dwSize));
    // Offset (8), size (4) and 4 more bytes that are not compared.
    at += 16;
  }
  // Ending exactly at the file's size shows that nothing follows the last entry.
  EXPECT_EQ(old.size(), at);

  std::unordered_set<std::wstring> set = {L"one", L"two"};
  ASSERT_EQ(1, CRXKernel_Archive::Pack(L"res.arc", set));
  const std::string arc = Slurp(dir / "res.arc");
  // The archive has no version: a 4-byte data length, the data at 4, the entry count at 4 + 6 = 10
  // and entries from 14.
  ASSERT_EQ(6u, GetU32(arc, 0));
  ASSERT_EQ(2u, GetU32(arc, 10));
  at = 14;
  for (int i = 0; i < 2; ++i) {
    const uint32_t chars = GetU32(arc, at);
    std::string name;
    // Taking the low byte of each UTF-16 unit is enough, as both names are plain ASCII.
    for (uint32_t c = 0; c < chars; ++c) name += char(arc[at + 4 + 2 * c]);
    at += 4 + 2 * chars;
    // Offsets here count from the start of the data, so 4 is added, unlike in the old pack layout
    // above. Offset and size take 4 bytes each.
    EXPECT_EQ(contents[name], arc.substr(4 + GetU32(arc, at), GetU32(arc, at + 4)));
    at += 8;
  }
  EXPECT_EQ(arc.size(), at);
}

TEST_F(PackWriterTest, FileMgrExIndexesReadsAndDiffs) {
  Put("a.txt", "alpha");
  Put("b.txt", "beta");
  std::unordered_set<std::wstring> files = {L"a.txt", L"b.txt"};
  CRXKernel_FileMgrEx& ex = CRXKernel_FileMgrEx::Instance();
  EXPECT_EQ(1, ex.Init(0, 2));
  ASSERT_EQ(1, ex.PackEx(L"ex.pak", files, 1));
  ASSERT_EQ(1, ex.Bind(L"ex.pak", 1));
  // The file was packed as a.txt, so this open succeeds only because the lookup ignores case.
  CRXKernel_FileEx* f = ex.Open(L"A.TXT");
  ASSERT_NE(nullptr, f);
  char buf[16];
  // The buffer has room for 16 bytes; Read returns the 5 that the file holds.
  EXPECT_EQ(5u, ex.Read(f, buf, sizeof(buf), 0, 1));
  EXPECT_EQ("alpha", std::string(buf, 5));
  ex.Close(&f);
  EXPECT_EQ(nullptr, f);
  EXPECT_EQ(nullptr, ex.Open(L"a-loose-file-is-not-served"));

  // A second manager, apart from the shared instance, serves as the empty old side of the diff.
  CRXKernel_FileMgrEx empty;
  ASSERT_TRUE(tzt::WriteFile(dir / "empty.pak", ""));
  ASSERT_EQ(1, empty.Bind(L"empty.pak", 1));
  unsigned long keys = 0, names = 0;
  ASSERT_EQ(1, ex.Diff(&empty, L"diff.pak", 2, &keys, &names));
  EXPECT_EQ(2u, keys);
  EXPECT_EQ(2u, names);
  // The plain manager reads the Ex manager's diff, so both must agree on the segment layout.
  CRXKernel_FileMgr mgr;
  ASSERT_EQ(1, mgr.Init(L"diff.pak", 2));
  EXPECT_EQ("beta", ReadAll(mgr, L"b.txt"));
  // The instance is shared by the whole process, so its index is dropped here; a.txt, found above
  // in another case, no longer opens.
  ex.Quit();
  EXPECT_EQ(nullptr, ex.Open(L"a.txt"));
  EXPECT_EQ(0, ex.Bind(L"no-such.pak", 1));
}

}  // namespace
