// tzpack: makes packs from a folder with the kernel's writers, lists and extracts them.
//
//   tzpack pack    <folder> <out.pak> [-v VERSION] [-m 0|1] [-k PREFIX]...
//       one pack segment of every file under the folder; mode 1 moves the contents into
//       download chunks (<stem>_<n><ext>, their lists and <stem>.ctable) except those of
//       the names starting with a -k prefix, which stay in the pack.
//   tzpack old     <folder> <out.pak> [-v VERSION]    the old pack layout
//   tzpack archive <folder> <out.arc>                 the archive layout
//   tzpack diff    <new.pak> <old.pak> <out.pak> [-v VERSION] [-x MAXVERSION]
//       an update segment that, appended to old.pak, makes it resolve as new.pak.
//   tzpack list    <pack> [-x MAXVERSION]             names, sizes and chunk numbers
//   tzpack extract <pack> <folder> [-x MAXVERSION]    every name into the folder
//
// list and extract read every layout written here: packs of segments (with the contents
// of download chunks read from the chunk files beside the pack), the old layout and the
// archive layout, told apart by their structure.
//
// Names are the files' paths below the folder, lower-cased, with '/' between folders.
// Exit status: 0 on success, 1 when the operation failed, 2 for a usage error.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include <windows.h>

#include "RXKernel_Archive.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Lzma.h"
#include "RXKernel_PackWriter.h"
#include "RXKernel_SHA1.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  std::vector<std::string> args;
  unsigned long version = 1;
  unsigned long maxVersion = 0xFFFFFFFFul;
  int mode = 0;
  std::vector<std::wstring> keep;
};

// The usage: on stdout with exit code 0 when asked for (--help), else on stderr with 2.
int Usage(FILE* out = stderr) {
  std::fprintf(out,
               "usage: tzpack pack <folder> <out.pak> [-v VERSION] [-m 0|1] [-k PREFIX]...\n"
               "       tzpack old <folder> <out.pak> [-v VERSION]\n"
               "       tzpack archive <folder> <out.arc>\n"
               "       tzpack diff <new.pak> <old.pak> <out.pak> [-v VERSION] [-x MAXVERSION]\n"
               "       tzpack list <pack> [-x MAXVERSION]\n"
               "       tzpack extract <pack> <folder> [-x MAXVERSION]\n");
  return out == stdout ? 0 : 2;
}

bool Number(const char* s, unsigned long& out) {
  char* end = nullptr;
  const unsigned long long v = std::strtoull(s, &end, 0);
  if (!*s || *end || v > 0xFFFFFFFFull) return false;
  out = static_cast<unsigned long>(v);
  return true;
}

std::wstring PackName(const std::string& utf8) {
  std::wstring name = tzp::Utf8ToWide(utf8);
  for (wchar_t& c : name) {
    if (c >= L'A' && c <= L'Z') c = c - L'A' + L'a';
    if (c == L'\\') c = L'/';
  }
  return name;
}

// Every regular file below the folder, as pack names. False when two files share a name.
bool Collect(const std::string& folder, std::set<std::wstring>& names) {
  std::error_code ec;
  std::map<std::wstring, std::string> seen;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string rel = fs::relative(it->path(), folder).generic_string();
    const std::wstring name = PackName(rel);
    const auto [at, fresh] = seen.emplace(name, rel);
    if (!fresh) {
      std::fprintf(stderr, "tzpack: %s and %s have the same pack name\n", at->second.c_str(), rel.c_str());
      return false;
    }
    names.insert(name);
  }
  if (ec) {
    std::fprintf(stderr, "tzpack: cannot read folder %s: %s\n", folder.c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

// Runs a writer inside the folder (the writers read names relative to the working folder).
template <class F>
int InFolder(const std::string& folder, F&& write) {
  const fs::path old = fs::current_path();
  std::error_code ec;
  fs::current_path(folder, ec);
  if (ec) {
    std::fprintf(stderr, "tzpack: cannot enter %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  const int ok = write();
  fs::current_path(old, ec);
  return ok ? 0 : 1;
}

std::wstring Absolute(const std::string& path) { return tzp::Utf8ToWide(fs::absolute(path).string()); }

int CmdPack(const Options& o) {
  if (o.args.size() != 2) return Usage();
  std::set<std::wstring> files;
  if (!Collect(o.args[0], files)) return 1;
  std::set<std::wstring> second;
  for (const std::wstring& name : files)
    for (const std::wstring& prefix : o.keep)
      if (name.compare(0, prefix.size(), prefix) == 0) second.insert(name);
  const std::wstring out = Absolute(o.args[1]);
  CRXKernel_FileMgr mgr;
  const auto mode = o.mode ? CRXKernel_FileMgr::MODE_CHUNK : CRXKernel_FileMgr::MODE_PACK;
  return InFolder(o.args[0], [&] { return mgr.PackEx(out.c_str(), files, o.version, mode, &second); });
}

int CmdOld(const Options& o) {
  if (o.args.size() != 2) return Usage();
  std::set<std::wstring> files;
  if (!Collect(o.args[0], files)) return 1;
  std::unordered_map<std::wstring, RXKernel_Location> map;
  for (const std::wstring& name : files) map[name] = RXKernel_Location{};
  const std::wstring out = Absolute(o.args[1]);
  CRXKernel_FileMgr mgr;
  return InFolder(o.args[0], [&] { return mgr.Pack(out.c_str(), map, o.version); });
}

int CmdArchive(const Options& o) {
  if (o.args.size() != 2) return Usage();
  std::set<std::wstring> files;
  if (!Collect(o.args[0], files)) return 1;
  std::unordered_set<std::wstring> set(files.begin(), files.end());
  const std::wstring out = Absolute(o.args[1]);
  return InFolder(o.args[0], [&] { return CRXKernel_Archive::Pack(out.c_str(), set); });
}

bool Index(CRXKernel_FileMgr& mgr, const std::string& pack, unsigned long maxVersion) {
  if (mgr.Init(tzp::Utf8ToWide(pack).c_str(), maxVersion)) return true;
  std::fprintf(stderr, "tzpack: cannot index %s\n", pack.c_str());
  return false;
}

int CmdDiff(const Options& o) {
  if (o.args.size() != 3) return Usage();
  CRXKernel_FileMgr fresh, old;
  if (!Index(fresh, o.args[0], o.maxVersion) || !Index(old, o.args[1], o.maxVersion)) return 1;
  unsigned long keys = 0, names = 0;
  if (!fresh.Diff(&old, tzp::Utf8ToWide(o.args[2]).c_str(), o.version, &keys, &names)) return 1;
  std::printf("%lu keys, %lu names\n", keys, names);
  return 0;
}

// size bytes of the file from offset; false when they cannot all be read.
bool ReadRange(const std::string& path, uint64_t offset, size_t size, std::vector<BYTE>& out) {
  out.resize(size);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  const bool ok = fseeko(f, static_cast<off_t>(offset), SEEK_SET) == 0 && std::fread(out.data(), 1, size, f) == size;
  std::fclose(f);
  return ok;
}

uint32_t U32At(const std::vector<BYTE>& b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(b[at + 3]) << 24;
}
uint64_t U64At(const std::vector<BYTE>& b, size_t at) {
  return U32At(b, at) | static_cast<uint64_t>(U32At(b, at + 4)) << 32;
}

// The names of a pack in any of the layouts written here, and their bytes.
class CPackReader {
public:
  bool Open(const std::string& path, unsigned long maxVersion);
  std::vector<std::wstring> Names() const;
  // The name's content key, and where the content is: "pack", a chunk number or "-" (none).
  RXKernel_Key Key(const std::wstring& name) const;
  std::string Where(const std::wstring& name);
  // The content; false with the reason when it cannot be had.
  bool Read(const std::wstring& name, std::vector<char>& out, std::string& why);

private:
  enum Layout { SEGMENTS, OLD, ARCHIVE };
  struct Flat {
    uint64_t offset;  // from the start of the file
    uint32_t size;
  };
  // The old and archive layouts: a head giving the data length, the data, then the name
  // table, which must end exactly at the end of the file.
  bool ParseOld(uint64_t fileSize, unsigned long maxVersion);
  bool ParseArchive(uint64_t fileSize);
  bool ParseNames(uint64_t at, uint64_t fileSize, size_t entryTail, uint64_t dataStart, uint64_t dataEnd,
                  bool oldLocations);
  bool Chunk(unsigned short number, std::string& why);

  Layout m_Layout = SEGMENTS;
  std::string m_Path;
  std::map<std::wstring, Flat> m_Flat;
  CRXKernel_FileMgr m_Mgr;
  struct Decoded {
    uint32_t at;  // where the chunk's stretch begins in the pack's data area
    std::vector<BYTE> bytes;
  };
  std::map<unsigned short, Decoded> m_Chunks;
};

bool CPackReader::Open(const std::string& path, unsigned long maxVersion) {
  m_Path = path;
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (!ec) {
    if (ParseOld(size, maxVersion)) {
      m_Layout = OLD;
      return true;
    }
    if (ParseArchive(size)) {
      m_Layout = ARCHIVE;
      return true;
    }
  }
  m_Flat.clear();
  if (m_Mgr.Init(tzp::Utf8ToWide(path).c_str(), maxVersion)) return true;
  std::fprintf(stderr, "tzpack: cannot index %s\n", path.c_str());
  return false;
}

// N (u32) at `at`, then N entries of a character count (u32), the UTF-16 name and a tail
// (old: a 16-byte location from the start of the file; archive: u32 offset from the first
// data byte and u32 size), ending exactly at the end of the file.
bool CPackReader::ParseNames(uint64_t tableStart, uint64_t fileSize, size_t entryTail, uint64_t dataStart,
                             uint64_t dataEnd, bool oldLocations) {
  // The table is held whole; a table larger than this is no table of these layouts.
  if (fileSize - tableStart > (256u << 20)) return false;
  std::vector<BYTE> table;
  if (!ReadRange(m_Path, tableStart, static_cast<size_t>(fileSize - tableStart), table)) return false;
  const size_t end = table.size();
  size_t at = 0;
  if (end - at < 4) return false;
  const uint32_t n = U32At(table, at);
  at += 4;
  if (static_cast<uint64_t>(n) * (4 + entryTail) > end - at) return false;
  std::map<std::wstring, Flat> names;
  for (uint32_t k = 0; k < n; ++k) {
    if (end - at < 4) return false;
    const uint32_t chars = U32At(table, at);
    at += 4;
    if (static_cast<uint64_t>(chars) * 2 + entryTail > end - at) return false;
    std::u16string name(chars, u'\0');
    for (uint32_t i = 0; i < chars; ++i)
      name[i] = static_cast<char16_t>(table[at + 2 * i] | table[at + 2 * i + 1] << 8);
    at += static_cast<size_t>(chars) * 2;
    Flat f;
    if (oldLocations) {
      f.offset = U64At(table, at);
      f.size = U32At(table, at + 8);
    } else {
      f.offset = dataStart + U32At(table, at);
      f.size = U32At(table, at + 4);
    }
    at += entryTail;
    if (f.offset < dataStart || f.offset > dataEnd || f.size > dataEnd - f.offset) return false;
    names[tzp::Utf16ToWide(name)] = f;
  }
  if (at != end) return false;
  m_Flat.swap(names);
  return true;
}

bool CPackReader::ParseOld(uint64_t fileSize, unsigned long maxVersion) {
  std::vector<BYTE> head;
  if (fileSize < 12 || !ReadRange(m_Path, 0, 12, head)) return false;
  const uint64_t length = U64At(head, 4);
  if (length > fileSize - 12) return false;
  if (!ParseNames(12 + length, fileSize, 16, 12, 12 + length, true)) return false;
  if (U32At(head, 0) > maxVersion) m_Flat.clear();  // a later version than accepted
  return true;
}

bool CPackReader::ParseArchive(uint64_t fileSize) {
  std::vector<BYTE> head;
  if (fileSize < 4 || !ReadRange(m_Path, 0, 4, head)) return false;
  const uint64_t length = U32At(head, 0);
  if (length > fileSize - 4) return false;
  return ParseNames(4 + length, fileSize, 8, 4, 4 + length, false);
}

std::vector<std::wstring> CPackReader::Names() const {
  std::vector<std::wstring> names;
  if (m_Layout == SEGMENTS) {
    for (const auto& n : m_Mgr.Names()) names.push_back(n.first);
    std::sort(names.begin(), names.end());
  } else {
    for (const auto& n : m_Flat) names.push_back(n.first);
  }
  return names;
}

RXKernel_Key CPackReader::Key(const std::wstring& name) const {
  if (m_Layout == SEGMENTS) return m_Mgr.Names().at(name);
  const Flat& f = m_Flat.at(name);
  std::vector<BYTE> bytes;
  if (!ReadRange(m_Path, f.offset, f.size, bytes)) return RXKernel_Key{};
  return CRXKernel_PackWriter::KeyOf(bytes.data(), bytes.size());
}

std::string CPackReader::Where(const std::wstring& name) {
  if (m_Layout != SEGMENTS) return "pack";
  if (m_Mgr.Locations().find(m_Mgr.Names().at(name)) == m_Mgr.Locations().end()) return "-";
  const unsigned short chunk = m_Mgr.CTable(name.c_str());
  return chunk == 0xFFFF ? "pack" : std::to_string(chunk);
}

// A chunk file beside the pack: where its stretch begins, its length n, the flag (1 LZMA
// with 5 property bytes, 0 stored), the bytes and a SHA-1 trailer over all before it.
bool CPackReader::Chunk(unsigned short number, std::string& why) {
  if (m_Chunks.count(number)) return true;
  const std::wstring pack = tzp::Utf8ToWide(m_Path);
  const std::wstring file = CRXKernel_PackWriter::Stem(pack) + L"_" + std::to_wstring(number) +
                            CRXKernel_PackWriter::Ext(pack);
  why = "chunk " + tzp::WideToUtf8(file) + " ";
  std::vector<BYTE> c;
  if (!CRXKernel_PackWriter::ReadWhole(file, c)) {
    why += "cannot be read";
    return false;
  }
  if (c.size() < 9 + 20 || (c[8] == 1 && c.size() < 14 + 20) || c[8] > 1) {
    why += "is damaged";
    return false;
  }
  DWORD digest[5];
  CRXKernel_SHA1::Digest(c.data(), c.size() - 20, digest);
  for (int i = 0; i < 5; ++i)
    if (digest[i] != U32At(c, c.size() - 20 + 4 * i)) {
      why += "fails its digest";
      return false;
    }
  Decoded d;
  d.at = U32At(c, 0);
  const uint32_t n = U32At(c, 4);
  // The chunk's stretch lies in the pack's data area, which holds zeros for it.
  std::error_code ec;
  const uintmax_t packSize = fs::file_size(m_Path, ec);
  if (ec || static_cast<uint64_t>(d.at) + n > packSize) {
    why += "claims more than the pack holds";
    return false;
  }
  if (c[8] == 0) {
    if (c.size() - 9 - 20 != n) {
      why += "is damaged";
      return false;
    }
    d.bytes.assign(c.begin() + 9, c.end() - 20);
  } else {
    d.bytes.resize(n);
    size_t outLen = n, inLen = c.size() - 14 - 20;
    if (LzmaUncompress(d.bytes.data(), &outLen, c.data() + 14, &inLen, c.data() + 9, RX_LZMA_PROPS_SIZE) !=
            RX_LZMA_OK ||
        outLen != n) {
      why += "does not decompress";
      return false;
    }
  }
  m_Chunks.emplace(number, std::move(d));
  return true;
}

bool CPackReader::Read(const std::wstring& name, std::vector<char>& out, std::string& why) {
  if (m_Layout != SEGMENTS) {
    const Flat& f = m_Flat.at(name);
    std::vector<BYTE> bytes;
    if (!ReadRange(m_Path, f.offset, f.size, bytes)) {
      why = "cannot be read";
      return false;
    }
    out.assign(bytes.begin(), bytes.end());
    return true;
  }
  const auto loc = m_Mgr.Locations().find(m_Mgr.Names().at(name));
  if (loc == m_Mgr.Locations().end()) {
    why = "no content";
    return false;
  }
  const unsigned short chunk = m_Mgr.CTable(name.c_str());
  if (chunk != 0xFFFF) {
    // The pack holds zeros for it: the content comes from its chunk. Chunked packs are one
    // segment, so its offset counts from the start of the file, behind the 12-byte head.
    if (!Chunk(chunk, why)) return false;
    const Decoded& d = m_Chunks.at(chunk);
    const int64_t within = loc->second.m_i64Offset - 12 - d.at;
    if (within < 0 || static_cast<uint64_t>(within) + loc->second.m_dwSize > d.bytes.size()) {
      why = "content outside its chunk";
      return false;
    }
    out.assign(d.bytes.begin() + within, d.bytes.begin() + within + loc->second.m_dwSize);
    return true;
  }
  CRXKernel_File* f = m_Mgr.Open(name.c_str());
  if (!f) {
    why = "cannot be opened";
    return false;
  }
  out.resize(f->Size());
  const bool read = f->Read(out.data(), f->Size(), 0, 0) == f->Size();
  m_Mgr.Close(&f);
  if (!read) why = "cannot be read";
  return read;
}

int CmdList(const Options& o) {
  if (o.args.size() != 1) return Usage();
  CPackReader pack;
  if (!pack.Open(o.args[0], o.maxVersion)) return 1;
  for (const std::wstring& name : pack.Names()) {
    const RXKernel_Key key = pack.Key(name);
    std::printf("%s\t%u\t%s\t%08x%08x%08x%08x%08x\n", tzp::WideToUtf8(name).c_str(), key.m_dwSize,
                pack.Where(name).c_str(), key.m_dwHash[0], key.m_dwHash[1], key.m_dwHash[2], key.m_dwHash[3],
                key.m_dwHash[4]);
  }
  return 0;
}

// A pack name that stays inside the folder it is extracted to.
bool SafeName(const std::wstring& name) {
  if (name.empty() || name[0] == L'/' || name.find(L'\\') != std::wstring::npos || name.find(L':') != std::wstring::npos)
    return false;
  for (const auto& part : fs::path(tzp::WideToUtf8(name)))
    if (part == ".." || part == ".") return false;
  return true;
}

int CmdExtract(const Options& o) {
  if (o.args.size() != 2) return Usage();
  CPackReader pack;
  if (!pack.Open(o.args[0], o.maxVersion)) return 1;
  int failed = 0;
  std::vector<char> buf;
  for (const std::wstring& name : pack.Names()) {
    const std::string utf8 = tzp::WideToUtf8(name);
    std::string why;
    if (!SafeName(name) || !pack.Read(name, buf, why)) {
      std::fprintf(stderr, "tzpack: %s skipped (%s)\n", utf8.c_str(), SafeName(name) ? why.c_str() : "unsafe name");
      ++failed;
      continue;
    }
    const fs::path out = fs::path(o.args[1]) / utf8;
    std::error_code ec;
    fs::create_directories(out.parent_path(), ec);
    FILE* w = std::fopen(out.string().c_str(), "wb");
    bool ok = w && std::fwrite(buf.data(), 1, buf.size(), w) == buf.size();
    if (w && std::fclose(w) != 0) ok = false;
    if (!ok) {
      std::fprintf(stderr, "tzpack: cannot extract %s to %s\n", utf8.c_str(), out.string().c_str());
      ++failed;
    }
  }
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string cmd = argv[1];
  if (cmd == "--help" || cmd == "-h") return Usage(stdout);
  Options o;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if ((a == "-v" || a == "-x" || a == "-m") && hasValue) {
      unsigned long v;
      if (!Number(argv[++i], v)) return Usage();
      if (a == "-v") o.version = v;
      if (a == "-x") o.maxVersion = v;
      if (a == "-m") {
        if (v > 1) return Usage();
        o.mode = static_cast<int>(v);
      }
    } else if (a == "-k" && hasValue) {
      o.keep.push_back(PackName(argv[++i]));
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      o.args.push_back(a);
    }
  }
  if (cmd == "pack") return CmdPack(o);
  if (cmd == "old") return CmdOld(o);
  if (cmd == "archive") return CmdArchive(o);
  if (cmd == "diff") return CmdDiff(o);
  if (cmd == "list") return CmdList(o);
  if (cmd == "extract") return CmdExtract(o);
  return Usage();
}
