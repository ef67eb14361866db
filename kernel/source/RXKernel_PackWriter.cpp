/*
 * Turns lists of files, or the difference between two sets of tables, into pack files. A content
 * is read whole, its place is recorded from the output's current position, its bytes are appended,
 * and the tables follow once the length field ahead of the data has been patched. Out carries the
 * position and a sticky failure flag, so callers chain writes unchecked and test the result at
 * Close. WriteSegment can also gather contents in a Chunk, which writes them to side files and
 * leaves equally long stretches of zeros in the pack.
 */
#include "RXKernel_PackWriter.h"

#include <cstdarg>
#include <cstdio>
#include <unordered_set>

#include "RXKernel_Log.h"
#include "RXKernel_Lzma.h"
#include "RXKernel_SHA1.h"

namespace {

// LZMA settings of a chunk.
constexpr int kLzmaLevel = 9;
constexpr unsigned kLzmaDict = 0x4000000;
constexpr int kLzmaLc = 3, kLzmaLp = 0, kLzmaPb = 2, kLzmaFb = 64, kLzmaThreads = 2;

std::string Utf8(const std::wstring& s) { return tzp::WideToUtf8(s); }

// Little-endian whatever the host order: 0x00100000 is stored as 00 00 10 00.
void PutU32(BYTE* p, DWORD v) {
  for (int i = 0; i < 4; ++i) p[i] = BYTE(v >> (8 * i));
}

// An output file that remembers its first failure and its position.
class Out {
public:
  // Covers early returns; Close and Fail null m_f, so the file is not closed twice.
  ~Out() {
    if (m_f) std::fclose(m_f);
  }
  bool Create(const std::wstring& path, const wchar_t* mode) {
    m_Path = path;
    m_f = _wfopen(path.c_str(), mode);
    return m_f != nullptr;
  }
  bool Ok() const { return m_Ok; }
  uint64_t Pos() const { return m_Pos; }
  // After the first failure nothing more is written or hashed, so the result of the last write in
  // a chain speaks for all before it. An empty write skips fwrite, whose 0 result is no error
  // here.
  bool Write(const void* p, size_t n) {
    if (!m_Ok) return false;
    if (n && std::fwrite(p, 1, n, m_f) != n) m_Ok = false;
    m_Pos += n;
    if (m_Sha) m_Sha->Update(p, n);
    return m_Ok;
  }
  bool U8(BYTE v) { return Write(&v, 1); }
  bool U16(WORD v) {
    const BYTE b[2] = {BYTE(v), BYTE(v >> 8)};
    return Write(b, 2);
  }
  bool U32(DWORD v) {
    BYTE b[4];
    PutU32(b, v);
    return Write(b, 4);
  }
  bool U64(uint64_t v) { return U32(DWORD(v)) && U32(DWORD(v >> 32)); }
  bool Key(const RXKernel_Key& k) {
    for (DWORD w : k.m_dwHash) U32(w);
    return U32(k.m_dwSize);
  }
  bool Location(int64_t offset, DWORD size) { return U64(static_cast<uint64_t>(offset)) && U32(size) && U32(0); }
  // The count is in UTF-16 units, not bytes, and no terminator follows: "ab.txt" gives the count 6
  // and then 12 bytes.
  bool Name(const std::wstring& name) {
    const std::u16string units = tzp::WideToUtf16(name);
    U32(static_cast<DWORD>(units.size()));
    std::vector<BYTE> b(units.size() * 2);
    for (size_t i = 0; i < units.size(); ++i) {
      b[2 * i] = BYTE(units[i]);
      b[2 * i + 1] = BYTE(units[i] >> 8);
    }
    return Write(b.data(), b.size());
  }
  // Written in steps of at most 64 KiB: 150000 zeros go out as 65536, 65536 and 18928.
  bool Zeros(uint64_t n) {
    static const BYTE zero[65536] = {};
    while (n && m_Ok) {
      const size_t step = n < sizeof(zero) ? size_t(n) : sizeof(zero);
      Write(zero, step);
      n -= step;
    }
    return m_Ok;
  }
  // Seeks to an absolute position (for length placeholders) and back to the end.
  bool PatchU64(uint64_t at, uint64_t v) { return Patch(at, v, 8); }
  bool PatchU32(uint64_t at, DWORD v) { return Patch(at, v, 4); }
  // Feeds later writes to sha as well, until called with null. The object is borrowed and must
  // outlive that stretch.
  void HashFromHere(CRXKernel_SHA1* sha) { m_Sha = sha; }
  // Closes the file; true when every write succeeded.
  bool Close() {
    // fclose flushes the buffered tail, so a full disk may show only here; its result has to count
    // as a write.
    if (m_f && std::fclose(m_f) != 0) m_Ok = false;
    m_f = nullptr;
    return m_Ok;
  }
  // Closes and removes a failed output.
  int Fail(const char* method, const char* why, const std::wstring& what) {
    CRXKernel_PackWriter::Report("%s: %s %s; %s not written", method, why, Utf8(what).c_str(), Utf8(m_Path).c_str());
    // The file is closed before removal because Windows refuses to delete one that is still open
    // this way. The 0 returned lets a writer return this call directly.
    if (m_f) std::fclose(m_f);
    m_f = nullptr;
    _wremove(m_Path.c_str());
    return 0;
  }

private:
  // Goes round Write on purpose: m_Pos and a running digest must not count overwritten bytes. The
  // final seek to the end matters, since the next Write continues wherever the file pointer
  // stands.
  bool Patch(uint64_t at, uint64_t v, int bytes) {
    if (!m_Ok) return false;
    BYTE b[8];
    for (int i = 0; i < bytes; ++i) b[i] = BYTE(v >> (8 * i));
    if (_fseeki64(m_f, static_cast<__int64>(at), SEEK_SET) != 0 || std::fwrite(b, 1, bytes, m_f) != size_t(bytes) ||
        _fseeki64(m_f, 0, SEEK_END) != 0)
      m_Ok = false;
    return m_Ok;
  }

  FILE* m_f = nullptr;
  std::wstring m_Path;
  uint64_t m_Pos = 0;
  bool m_Ok = true;
  CRXKernel_SHA1* m_Sha = nullptr;
};

// Writes the list text as UTF-16LE with a byte-order mark, lines ending in CR LF.
void WriteList(const std::wstring& path, const std::vector<std::wstring>& names) {
  Out out;
  if (!out.Create(path, L"wb")) {
    CRXKernel_PackWriter::Report("CRXKernel_PackWriter::WriteList: cannot create %s", Utf8(path).c_str());
    return;
  }
  out.U16(0xFEFF);
  for (const std::wstring& name : names) {
    for (char16_t u : tzp::WideToUtf16(name)) out.U16(u);
    out.U16(u'\r');
    out.U16(u'\n');
  }
  if (!out.Close()) CRXKernel_PackWriter::Report("CRXKernel_PackWriter::WriteList: cannot write %s", Utf8(path).c_str());
}

// The pending chunk of a mode-1 segment.
struct Chunk {
  std::wstring stem, ext;
  // Goes up with each Flush, even when the chunk file could not be written, so the numbers in the
  // chunk table stay in step with the stretches of the pack.
  int number = 0;
  std::vector<BYTE> bytes;
  std::vector<std::wstring> list;

  // Writes the chunk file and its list, then the chunk's stretch of zeros into the pack.
  bool Flush(Out& pack, uint64_t dataLen) {
    const DWORD n = static_cast<DWORD>(bytes.size());
    // With the stem "data/base", the extension ".pak" and number 0 this is "data/base_0.pak", and
    // its list is "data/base_0.pak.txt".
    const std::wstring path = stem + L"_" + std::to_wstring(number) + ext;
    Out file;
    if (file.Create(path, L"w+b")) {
      CRXKernel_SHA1 sha;
      // The digest covers both header words, the flag byte and the payload.
      file.HashFromHere(&sha);
      file.U32(DWORD(dataLen));
      file.U32(n);
      // The output gets no more room than the input, so contents that would grow under compression
      // make the call fail and are stored raw with flag 0. The packed length is not stored in the
      // chunk file.
      std::vector<BYTE> packed(n);
      size_t packedLen = packed.size();
      BYTE props[RX_LZMA_PROPS_SIZE];
      size_t propsLen = sizeof(props);
      const int res = LzmaCompress(packed.data(), &packedLen, bytes.data(), bytes.size(), props, &propsLen, kLzmaLevel,
                                   kLzmaDict, kLzmaLc, kLzmaLp, kLzmaPb, kLzmaFb, kLzmaThreads);
      if (res == RX_LZMA_OK) {
        file.U8(1);
        file.Write(props, sizeof(props));
        file.Write(packed.data(), packedLen);
      } else {
        file.U8(0);
        file.Write(bytes.data(), bytes.size());
      }
      // Hashing stops before the digest is written, since the digest cannot cover itself.
      file.HashFromHere(nullptr);
      DWORD digest[5];
      sha.Final(digest);
      for (DWORD w : digest) file.U32(w);
      if (!file.Close()) CRXKernel_PackWriter::Report("CRXKernel_PackWriter::Chunk: cannot write %s", Utf8(path).c_str());
    } else {
      CRXKernel_PackWriter::Report("CRXKernel_PackWriter::Chunk: cannot create %s", Utf8(path).c_str());
    }
    WriteList(path + L".txt", list);
    bytes.clear();
    list.clear();
    ++number;
    // The zeros keep the pack's offsets true: locations recorded for these contents already point
    // into this stretch, so it must be exactly n bytes long. n was taken before bytes was cleared.
    return pack.Zeros(n);
  }
};

// Key and name tables of a segment, in the order they were recorded.
struct Tables {
  std::vector<std::pair<RXKernel_Key, RXKernel_Location>> keys;
  std::vector<std::pair<std::wstring, RXKernel_Key>> names;

  bool Write(Out& out) const {
    out.U32(static_cast<DWORD>(keys.size()));
    for (const auto& k : keys) {
      out.Key(k.first);
      out.Location(k.second.m_i64Offset, k.second.m_dwSize);
    }
    out.U32(static_cast<DWORD>(names.size()));
    for (const auto& n : names) {
      out.Name(n.first);
      out.Key(n.second);
    }
    return out.Ok();
  }
};

RXKernel_Location MakeLocation(uint64_t offset, DWORD size) {
  RXKernel_Location loc;
  loc.m_i64Offset = static_cast<int64_t>(offset);
  loc.m_dwSize = size;
  loc.m_dwPad = 0;
  return loc;
}

}  // namespace

void CRXKernel_PackWriter::Report(const char* pszFormat, ...) {
  char line[1024];
  va_list args;
  va_start(args, pszFormat);
  // Arguments for %s must be UTF-8, as the whole line is widened from it below. Longer lines are
  // cut at 1023 bytes.
  std::vsnprintf(line, sizeof(line), pszFormat, args);
  va_end(args);
  CRXKernel_Log::Printf(CRXKernel_Log::COLOR(4 | 8), tzp::Utf8ToWide(line) + L"\n");  // the line is UTF-8
}

std::wstring CRXKernel_PackWriter::Stem(const std::wstring& path) {
  const size_t sep = path.find_last_of(L"/\\");
  const size_t dot = path.rfind(L'.');
  // A dot ahead of the last separator belongs to a folder: "v1.2/data" is returned whole, while
  // "v1.2/data.pak" gives "v1.2/data".
  if (dot == std::wstring::npos || (sep != std::wstring::npos && dot < sep)) return path;
  return path.substr(0, dot);
}

std::wstring CRXKernel_PackWriter::Ext(const std::wstring& path) { return path.substr(Stem(path).size()); }

bool CRXKernel_PackWriter::ReadWhole(const std::wstring& name, std::vector<BYTE>& bytes) {
  bytes.clear();
  FILE* f = _wfopen(name.c_str(), L"rb");
  if (!f) return false;
  bool ok = _fseeki64(f, 0, SEEK_END) == 0;
  const __int64 size = ok ? _ftelli64(f) : -1;
  // Sizes are stored as 32-bit values in keys and locations, so a file of 4 GiB or more is refused
  // rather than cut.
  ok = ok && size >= 0 && size <= 0xFFFFFFFFll && _fseeki64(f, 0, SEEK_SET) == 0;
  if (ok) {
    // Caught here so that running out of memory becomes an ordinary read failure and the file
    // still gets closed.
    try {
      bytes.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  // An empty file passes: zero bytes wanted, zero read, and the result is true with bytes empty.
  ok = ok && std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  std::fclose(f);
  if (!ok) bytes.clear();
  return ok;
}

RXKernel_Key CRXKernel_PackWriter::KeyOf(const BYTE* p, size_t size) {
  RXKernel_Key key;
  CRXKernel_SHA1::Digest(p, size, key.m_dwHash);
  key.m_dwSize = static_cast<DWORD>(size);
  return key;
}

// Equal contents are stored once per name here, unlike in WriteSegment. Data and entries follow
// the map's own iteration order, which holds between the two loops because only the mapped values
// change.
int CRXKernel_PackWriter::WriteOld(const std::wstring& out, std::unordered_map<std::wstring, RXKernel_Location>& files,
                                   DWORD version) {
  Out pack;
  if (!pack.Create(out, L"wb")) {
    CRXKernel_PackWriter::Report("CRXKernel_FileMgr::Pack: cannot create %s", Utf8(out).c_str());
    return 0;
  }
  pack.U32(version);
  const uint64_t lengthAt = pack.Pos();
  pack.U64(0);
  std::vector<BYTE> bytes;
  for (auto& f : files) {
    if (!ReadWhole(f.first, bytes)) return pack.Fail("CRXKernel_FileMgr::Pack", "cannot read", f.first);
    f.second = MakeLocation(pack.Pos(), static_cast<DWORD>(bytes.size()));
    pack.Write(bytes.data(), bytes.size());
  }
  // Leaves out the version and the length field itself. With files of 10 and 20 bytes the field is
  // at 4, the data start at 12 and end at 42, so 42 - 4 - 8 = 30 is stored.
  pack.PatchU64(lengthAt, pack.Pos() - lengthAt - 8);
  pack.U32(static_cast<DWORD>(files.size()));
  for (const auto& f : files) {
    pack.Name(f.first);
    pack.Location(f.second.m_i64Offset, f.second.m_dwSize);
  }
  if (!pack.Close()) return pack.Fail("CRXKernel_FileMgr::Pack", "cannot write", out);
  return 1;
}

int CRXKernel_PackWriter::WriteSegment(const std::wstring& out, const std::vector<std::wstring>& names, DWORD version,
                                       bool chunk, const std::vector<std::wstring>& second) {
  Out pack;
  if (!pack.Create(out, L"wb")) {
    CRXKernel_PackWriter::Report("CRXKernel_FileMgr::PackEx: cannot create %s", Utf8(out).c_str());
    return 0;
  }
  pack.U32(version);
  const uint64_t lengthAt = pack.Pos();
  pack.U64(0);
  const uint64_t dataStart = pack.Pos();

  Tables tables;
  // Shared by both loops below, so a content is stored once however many names carry it; each name
  // still gets its own entry.
  std::unordered_map<RXKernel_Key, size_t, RXKernel_KeyHash> recorded;  // key -> index in tables.keys
  RXKernel_CTableMap chunkOf;
  std::vector<RXKernel_Key> chunkOrder;
  Chunk pending;
  pending.stem = Stem(out);
  pending.ext = Ext(out);
  std::vector<BYTE> bytes;

  // Stores what bytes holds at the moment, so it must run before the next ReadWhole. The location
  // is taken before the write moves the position.
  auto storeHere = [&](const RXKernel_Key& key) {
    recorded.emplace(key, tables.keys.size());
    tables.keys.emplace_back(key, MakeLocation(pack.Pos(), key.m_dwSize));
    pack.Write(bytes.data(), bytes.size());
  };

  // These go first so that their keys are already recorded: a file of names with the same content
  // then finds its key and stays out of the chunks.
  if (chunk) {
    for (const std::wstring& name : second) {
      if (!ReadWhole(name, bytes)) return pack.Fail("CRXKernel_FileMgr::PackEx", "cannot read", name);
      const RXKernel_Key key = KeyOf(bytes.data(), bytes.size());
      if (!recorded.count(key)) storeHere(key);
      tables.names.emplace_back(name, key);
    }
  }
  for (const std::wstring& name : names) {
    if (!ReadWhole(name, bytes)) return pack.Fail("CRXKernel_FileMgr::PackEx", "cannot read", name);
    const RXKernel_Key key = KeyOf(bytes.data(), bytes.size());
    if (!recorded.count(key)) {
      if (!chunk) {
        storeHere(key);
      } else {
        pending.list.push_back(name);
        if (chunkOf.emplace(key, static_cast<WORD>(pending.number)).second) chunkOrder.push_back(key);
        recorded.emplace(key, tables.keys.size());
        // The pack's position stands still while a chunk gathers, so position plus gathered bytes
        // is where this content's zeros will lie. With the position at 12 and 300 bytes pending,
        // the offset is 312. This must come before the bytes are appended.
        tables.keys.emplace_back(key, MakeLocation(pack.Pos() + pending.bytes.size(), key.m_dwSize));
        pending.bytes.insert(pending.bytes.end(), bytes.begin(), bytes.end());
        // Checked after a whole file is added, so no file is split between chunks and a chunk can
        // exceed CHUNK_SIZE by nearly the size of its last file.
        if (pending.bytes.size() >= CHUNK_SIZE) pending.Flush(pack, pack.Pos() - dataStart);
      }
    }
    tables.names.emplace_back(name, key);
  }
  if (!pending.bytes.empty()) pending.Flush(pack, pack.Pos() - dataStart);

  // Patched before the tables are written, so the length covers the data and the chunks' zeros but
  // not the tables.
  pack.PatchU64(lengthAt, pack.Pos() - dataStart);
  tables.Write(pack);
  if (!pack.Close()) return pack.Fail("CRXKernel_FileMgr::PackEx", "cannot write", out);

  if (chunk) {
    const std::wstring path = pending.stem + L".ctable";
    Out table;
    if (table.Create(path, L"wb")) {
      table.U32(static_cast<DWORD>(chunkOrder.size()));
      for (const RXKernel_Key& key : chunkOrder) {
        table.Key(key);
        table.U16(chunkOf[key]);
      }
      if (!table.Close()) CRXKernel_PackWriter::Report("CRXKernel_FileMgr::PackEx: cannot write %s", Utf8(path).c_str());
    } else {
      CRXKernel_PackWriter::Report("CRXKernel_FileMgr::PackEx: cannot create %s", Utf8(path).c_str());
    }
  }
  return 1;
}

int CRXKernel_PackWriter::WriteDiff(const std::wstring& out, DWORD version, const RXKernel_Locations& mine,
                                    const RXKernel_Names& myNames, const RXKernel_Locations& theirs,
                                    const RXKernel_Names& theirNames, const ContentReader& read,
                                    unsigned long* pdwKeys, unsigned long* pdwNames) {
  Tables tables;
  for (const auto& k : mine)
    if (!theirs.count(k.first)) tables.keys.emplace_back(k.first, k.second);
  // A renamed file whose content theirs already has gets only a name entry here, with no bytes.
  // Names found only in theirs leave no trace in the segment.
  for (const auto& n : myNames) {
    const auto t = theirNames.find(n.first);
    if (t == theirNames.end() || t->second != n.second) tables.names.emplace_back(n.first, n.second);
  }
  // Set before the output is opened, so the caller gets the counts even when writing fails.
  if (pdwKeys) *pdwKeys = static_cast<unsigned long>(tables.keys.size());
  if (pdwNames) *pdwNames = static_cast<unsigned long>(tables.names.size());

  Out pack;
  if (!pack.Create(out, L"wb")) {
    CRXKernel_PackWriter::Report("CRXKernel_FileMgr::Diff: cannot create %s", Utf8(out).c_str());
    return 0;
  }
  pack.U32(version);
  const uint64_t lengthAt = pack.Pos();
  pack.U64(0);
  const uint64_t dataStart = pack.Pos();
  // Every key written gets its bytes, so each location of the segment holds its content.
  std::vector<BYTE> bytes;
  for (auto& k : tables.keys) {
    // k.second is still the location in the source here; only after the read is it replaced by the
    // place in this segment. A size mismatch is refused because key and location both state the
    // size.
    if (!read(k.first, k.second, bytes) || bytes.size() != k.second.m_dwSize)
      return pack.Fail("CRXKernel_FileMgr::Diff", "cannot read the content of", L"a new key");
    k.second = MakeLocation(pack.Pos(), k.second.m_dwSize);
    pack.Write(bytes.data(), bytes.size());
  }
  pack.PatchU64(lengthAt, pack.Pos() - dataStart);
  tables.Write(pack);
  if (!pack.Close()) return pack.Fail("CRXKernel_FileMgr::Diff", "cannot write", out);
  return 1;
}

int CRXKernel_PackWriter::WriteArchive(const std::wstring& out, const std::vector<std::wstring>& names) {
  Out arc;
  if (!arc.Create(out, L"wb")) {
    CRXKernel_PackWriter::Report("CRXKernel_Archive::Pack: cannot create %s", Utf8(out).c_str());
    return 0;
  }
  arc.U32(0);
  std::vector<std::pair<DWORD, DWORD>> places;
  std::vector<BYTE> bytes;
  for (const std::wstring& name : names) {
    if (!ReadWhole(name, bytes)) return arc.Fail("CRXKernel_Archive::Pack", "cannot read", name);
    // Checked before the casts below, so offset and size both fit 32 bits. The 4 taken off is the
    // length field, as offsets count from the first data byte: files of 10 and 20 bytes get
    // offsets 0 and 10.
    if (arc.Pos() - 4 + bytes.size() > 0xFFFFFFFFull) return arc.Fail("CRXKernel_Archive::Pack", "4 GiB passed at", name);
    places.emplace_back(static_cast<DWORD>(arc.Pos() - 4), static_cast<DWORD>(bytes.size()));
    arc.Write(bytes.data(), bytes.size());
  }
  arc.PatchU32(0, static_cast<DWORD>(arc.Pos() - 4));
  arc.U32(static_cast<DWORD>(names.size()));
  for (size_t i = 0; i < names.size(); ++i) {
    arc.Name(names[i]);
    arc.U32(places[i].first);
    arc.U32(places[i].second);
  }
  if (!arc.Close()) return arc.Fail("CRXKernel_Archive::Pack", "cannot write", out);
  return 1;
}
