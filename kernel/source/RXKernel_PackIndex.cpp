/*
 * Reads the segmented index of a pack, from memory or a stream, into hash maps or flat arrays, and
 * builds from either a name table for opening entries. One templated reader, ReadIndex, pulls
 * bytes from a source that refuses to pass the pack's end and pushes each key and name into a
 * sink; Finish empties the sink when the reading fails. Entries then joins names to locations by
 * key, and FindEntry puts a given name in stored form and looks it up. The open-addressed tables
 * store a record's place plus one, so that 0 marks a free slot.
 */
#include "RXKernel_PackIndex.h"

#include <cwchar>
#include <vector>

namespace {

// Entries read per batch, so a large count never asks for one large buffer.
constexpr size_t kBatch = 1024;
// 24 + 16 = 40 bytes. The type is 64 bits wide so that a 32-bit count times an entry size cannot
// overflow.
constexpr uint64_t kKeyEntry = sizeof(RXKernel_Key) + sizeof(RXKernel_Location);
// A name of no characters still takes its count and its key, 28 bytes, so this is the least that
// each announced name needs.
constexpr uint64_t kNameEntryMin = 4 + sizeof(RXKernel_Key);
constexpr uint64_t kCTableEntry = sizeof(RXKernel_Key) + 2;

class MemorySource {
public:
  MemorySource(const void* p, size_t size) : m_p(static_cast<const BYTE*>(p)), m_Size(size) {}
  uint64_t Pos() const { return m_Pos; }
  uint64_t Size() const { return m_Size; }
  uint64_t Left() const { return m_Size - m_Pos; }
  bool Read(void* out, size_t n) {
    // Compared with what is left, not as m_Pos + n > m_Size, which a huge n could wrap around. A
    // refused read leaves the position alone.
    if (n > Left()) return false;
    if (n) std::memcpy(out, m_p + m_Pos, n);
    m_Pos += n;
    return true;
  }
  bool Skip(uint64_t n) {
    if (n > Left()) return false;
    m_Pos += n;
    return true;
  }

private:
  const BYTE* m_p;
  uint64_t m_Size;
  uint64_t m_Pos = 0;
};

// The same interface over a stream. It must be handed over standing at file offset 0: Read goes on
// from where the stream stands, while Skip seeks to a position counted from the file's start.
class StreamSource {
public:
  StreamSource(FILE* f, uint64_t size) : m_f(f), m_Size(size) {}
  uint64_t Pos() const { return m_Pos; }
  uint64_t Size() const { return m_Size; }
  uint64_t Left() const { return m_Size - m_Pos; }
  bool Read(void* out, size_t n) {
    if (n > Left()) return false;
    if (n && std::fread(out, 1, n, m_f) != n) return false;
    m_Pos += n;
    return true;
  }
  bool Skip(uint64_t n) {
    // A seek beyond the end of a file can succeed, so this test is what rejects an area that is
    // too long.
    if (n > Left()) return false;
    if (n && _fseeki64(m_f, static_cast<__int64>(m_Pos + n), SEEK_SET) != 0) return false;
    m_Pos += n;
    return true;
  }

private:
  FILE* m_f;
  uint64_t m_Size;
  uint64_t m_Pos = 0;
};

// Put together byte by byte, so p needs no alignment: the second 26-byte chunk table entry, for
// one, starts at byte 26.
inline DWORD U32(const BYTE* p) { return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24); }
inline uint64_t U64(const BYTE* p) { return uint64_t(U32(p)) | (uint64_t(U32(p + 4)) << 32); }

template <class Source>
bool ReadU32(Source& src, DWORD& v) {
  BYTE b[4];
  if (!src.Read(b, 4)) return false;
  v = U32(b);
  return true;
}

inline RXKernel_Key KeyAt(const BYTE* p) {
  RXKernel_Key key;
  for (int i = 0; i < 5; ++i) key.m_dwHash[i] = U32(p + 4 * i);
  key.m_dwSize = U32(p + 20);
  return key;
}

// Little-endian UTF-16 to wide characters, as tzp::Utf16ToWide turns them (a pair of
// surrogates is one character, a lone surrogate U+FFFD), written to out (room for units
// characters); returns how many were written.
size_t DecodeUtf16Into(const BYTE* p, size_t units, wchar_t* out) {
  size_t n = 0;
  for (size_t i = 0; i < units; ++i) {
    const uint32_t u = p[2 * i] | (uint32_t(p[2 * i + 1]) << 8);
    if (u < 0xD800 || u > 0xDFFF) {  // the usual name: one character per unit
      out[n++] = static_cast<wchar_t>(u);
      continue;
    }
    // For the last unit next is 0, which is no low surrogate, so nothing past the name is read and
    // a pair cut off there becomes U+FFFD.
    const uint32_t next = i + 1 < units ? p[2 * i + 2] | (uint32_t(p[2 * i + 3]) << 8) : 0;
    if (u <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
      out[n++] = static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00));
      ++i;
    } else {
      // Uses up one unit only: in D800 0041 the first becomes U+FFFD and 0041 is decoded on the
      // next turn.
      out[n++] = static_cast<wchar_t>(0xFFFD);
    }
  }
  return n;
}

// The same into a reused string.
void DecodeUtf16(const BYTE* p, size_t units, std::wstring& out) {
  // Decoding never writes more characters than there are units, so this is room enough; the second
  // resize cuts off what surrogate pairs left over.
  out.resize(units);
  out.resize(DecodeUtf16Into(p, units, &out[0]));
}

// The index reader's output into the maps.
class MapSink {
public:
  MapSink(RXKernel_Locations& locations, RXKernel_Names& names) : m_Locations(locations), m_Names(names) {}
  void ReserveKeys(size_t n) { m_Locations.reserve(m_Locations.size() + n); }
  void SetKey(const RXKernel_Key& key, const RXKernel_Location& location) { m_Locations[key] = location; }
  void ReserveNames(size_t n) { m_Names.reserve(m_Names.size() + n); }
  void SetName(const BYTE* units, size_t count, const RXKernel_Key& key) {
    DecodeUtf16(units, count, m_Name);
    m_Names[m_Name] = key;
  }
  void clear() {
    m_Locations.clear();
    m_Names.clear();
  }

private:
  RXKernel_Locations& m_Locations;
  RXKernel_Names& m_Names;
  // Kept between names so that its storage is used again; the map copies a name that is new to it.
  std::wstring m_Name;
};

// Walks the segments in file order, which is what lets later entries replace earlier ones. failAt
// moves along with the reading, so on an error it holds the start of the segment, field, batch or
// entry at fault. Entries already handed to the sink stay there on an error; Finish removes them.
template <class Source, class Sink>
CRXKernel_PackIndex::RESULT ReadIndex(Source& src, DWORD maxVersion, Sink& sink, uint64_t& failAt) {
  typedef CRXKernel_PackIndex P;
  std::vector<BYTE> batch;
  while (src.Left() > 0) {
    const uint64_t segStart = src.Pos();
    failAt = segStart;
    DWORD version;
    if (!ReadU32(src, version)) return P::RESULT_TRUNCATED;
    // A later version ends the reading with RESULT_OK and keeps the segments before it. Its layout
    // is not assumed, so no segment behind it is looked at either.
    if (version > maxVersion) break;
    BYTE d8[8];
    if (!src.Read(d8, 8)) return P::RESULT_TRUNCATED;
    const uint64_t dataLen = U64(d8);
    failAt = src.Pos();
    if (!src.Skip(dataLen)) return P::RESULT_TRUNCATED;

    failAt = src.Pos();
    DWORD keys;
    if (!ReadU32(src, keys)) return P::RESULT_TRUNCATED;
    // Tested before reserving, so a damaged count cannot ask for more memory than the pack's size
    // warrants: 1000 keys need 40000 bytes still to come.
    if (keys * kKeyEntry > src.Left()) return P::RESULT_TRUNCATED;
    sink.ReserveKeys(keys);
    for (DWORD done = 0; done < keys;) {
      // 2500 keys are read as batches of 1024, 1024 and 452.
      const size_t n = keys - done < kBatch ? keys - done : kBatch;
      batch.resize(n * kKeyEntry);
      failAt = src.Pos();
      if (!src.Read(batch.data(), batch.size())) return P::RESULT_TRUNCATED;
      for (size_t i = 0; i < n; ++i) {
        const BYTE* e = batch.data() + i * kKeyEntry;
        RXKernel_Location loc;
        // The offset follows the 24-byte key and the size follows at 32; the last four bytes are
        // not used. The test below first holds the offset against the rest of the pack, so that
        // the sum after it cannot wrap.
        const int64_t offset = static_cast<int64_t>(U64(e + 24));
        loc.m_dwSize = U32(e + 32);
        loc.m_dwPad = 0;
        // A location must lie inside the pack.
        if (offset < 0 || static_cast<uint64_t>(offset) > src.Size() - segStart ||
            segStart + static_cast<uint64_t>(offset) + loc.m_dwSize > src.Size()) {
          // The source already stands behind the batch, so its size is taken off again: entry 3
          // starts 120 bytes into the batch.
          failAt = src.Pos() - batch.size() + i * kKeyEntry;
          return P::RESULT_CORRUPT;
        }
        // In a segment that starts at 1000, offset 12 (just behind the version and the data
        // length) becomes 1012, the first data byte.
        loc.m_i64Offset = static_cast<int64_t>(segStart) + offset;
        sink.SetKey(KeyAt(e), loc);
      }
      done += static_cast<DWORD>(n);
    }

    failAt = src.Pos();
    DWORD count;
    if (!ReadU32(src, count)) return P::RESULT_TRUNCATED;
    if (count * kNameEntryMin > src.Left()) return P::RESULT_TRUNCATED;
    sink.ReserveNames(count);
    for (DWORD i = 0; i < count; ++i) {
      failAt = src.Pos();
      DWORD chars;
      if (!ReadU32(src, chars)) return P::RESULT_TRUNCATED;
      // Multiplied in 64 bits: in 32 bits a count of 0x80000000 would double to 0 and pass.
      if (uint64_t(chars) * 2 + sizeof(RXKernel_Key) > src.Left()) return P::RESULT_TRUNCATED;
      batch.resize(size_t(chars) * 2 + sizeof(RXKernel_Key));
      if (!src.Read(batch.data(), batch.size())) return P::RESULT_TRUNCATED;
      // The key lies behind the units, so where it starts depends on the count: at byte 10 for a
      // name of five units.
      sink.SetName(batch.data(), chars, KeyAt(batch.data() + size_t(chars) * 2));
    }
  }
  return P::RESULT_OK;
}

// Adds to what the map holds, and may have stored some batches before it returns false; both
// callers clear the map then.
template <class Source>
bool ReadTable(Source& src, RXKernel_CTableMap& table) {
  DWORD count;
  if (!ReadU32(src, count)) return false;
  if (count * kCTableEntry > src.Left()) return false;
  std::vector<BYTE> batch;
  for (DWORD done = 0; done < count;) {
    const size_t n = count - done < kBatch ? count - done : kBatch;
    batch.resize(n * kCTableEntry);
    if (!src.Read(batch.data(), batch.size())) return false;
    for (size_t i = 0; i < n; ++i) {
      const BYTE* e = batch.data() + i * kCTableEntry;
      table[KeyAt(e)] = WORD(e[24] | (e[25] << 8));
    }
    done += static_cast<DWORD>(n);
  }
  return true;
}

// Makes a failed reading leave nothing behind: the sink is emptied, including what its tables held
// before the call. *pFailAt is written only on failure.
template <class Source, class Sink>
CRXKernel_PackIndex::RESULT Finish(Source& src, DWORD maxVersion, Sink& sink, uint64_t* pFailAt) {
  uint64_t failAt = 0;
  const CRXKernel_PackIndex::RESULT result = ReadIndex(src, maxVersion, sink, failAt);
  if (result != CRXKernel_PackIndex::RESULT_OK) {
    sink.clear();
    if (pFailAt) *pFailAt = failAt;
  }
  return result;
}

// The first free slot of a key's run, or the slot holding it (same() tells).
template <class Same>
size_t Probe(const std::vector<uint32_t>& slots, uint32_t hash, const Same& same) {
  // The slot count must be a power of two for the mask to work, and one slot must be free to end
  // the search. In 16 slots, hash 31 starts at slot 15 and goes on at 0.
  const size_t mask = slots.size() - 1;
  size_t i = hash & mask;
  while (slots[i] && !same(slots[i] - 1)) i = (i + 1) & mask;
  return i;
}

// Slots for at least count records, at most two thirds full.
size_t SlotsFor(size_t count) {
  // 1000 records ask for 1500 slots and get 2048. The result is always above count, so a free slot
  // remains for Probe to stop at.
  size_t slots = 16;
  while (slots < count + count / 2) slots <<= 1;
  return slots;
}

// Folds the 64-bit hash to 32 bits, so that the first digest word, which sits in the upper half,
// also affects the slot.
uint32_t KeyHash(const RXKernel_Key& key) {
  return static_cast<uint32_t>(RXKernel_KeyHash()(key) ^ (RXKernel_KeyHash()(key) >> 32));
}

}  // namespace

CRXKernel_PackIndex::RESULT CRXKernel_PackIndex::Read(const void* pData, size_t size, DWORD maxVersion,
                                                      RXKernel_Locations& locations, RXKernel_Names& names,
                                                      uint64_t* pFailAt) {
  MemorySource src(pData, pData ? size : 0);
  MapSink sink(locations, names);
  return Finish(src, maxVersion, sink, pFailAt);
}

CRXKernel_PackIndex::RESULT CRXKernel_PackIndex::Read(FILE* pStream, uint64_t size, DWORD maxVersion,
                                                      RXKernel_Locations& locations, RXKernel_Names& names,
                                                      uint64_t* pFailAt) {
  StreamSource src(pStream, size);
  MapSink sink(locations, names);
  return Finish(src, maxVersion, sink, pFailAt);
}

CRXKernel_PackIndex::RESULT CRXKernel_PackIndex::Read(FILE* pStream, uint64_t size, DWORD maxVersion,
                                                      RXKernel_FlatIndex& index, uint64_t* pFailAt) {
  StreamSource src(pStream, size);
  // Unlike the map versions, which add to their tables, this one starts from an empty index.
  index.clear();
  return Finish(src, maxVersion, index, pFailAt);
}

void RXKernel_FlatIndex::clear() {
  m_Keys.clear();
  m_KeySlots.clear();
  m_Names.clear();
  m_NameSlots.clear();
  m_Pool.clear();
}

void RXKernel_FlatIndex::ReserveKeys(size_t n) {
  const size_t slots = SlotsFor(m_Keys.size() + n);
  // Repeated keys take no new slot, so counting all n as new can only ask for too much.
  if (slots <= m_KeySlots.size()) return;
  m_Keys.reserve(m_Keys.size() + n);
  m_KeySlots.assign(slots, 0);
  // A changed slot count changes where each key belongs, so all are placed afresh. The stored keys
  // are distinct, hence the comparison that never matches.
  for (size_t k = 0; k < m_Keys.size(); ++k)
    m_KeySlots[Probe(m_KeySlots, KeyHash(m_Keys[k].m_Key), [](uint32_t) { return false; })] = uint32_t(k + 1);
}

// ReserveKeys must have made room first: Probe needs a table that has slots, and nothing here
// enlarges it.
void RXKernel_FlatIndex::SetKey(const RXKernel_Key& key, const RXKernel_Location& location) {
  const size_t i = Probe(m_KeySlots, KeyHash(key), [&](uint32_t k) { return m_Keys[k].m_Key == key; });
  if (m_KeySlots[i]) {
    m_Keys[m_KeySlots[i] - 1].m_Location = location;
    return;
  }
  m_Keys.push_back({key, location});
  m_KeySlots[i] = static_cast<uint32_t>(m_Keys.size());
}

void RXKernel_FlatIndex::ReserveNames(size_t n) {
  const size_t slots = SlotsFor(m_Names.size() + n);
  if (slots <= m_NameSlots.size()) return;
  m_Names.reserve(m_Names.size() + n);
  m_Pool.reserve(m_Pool.size() + n * 16);  // names of usual length
  m_NameSlots.assign(slots, 0);
  // The hash kept with each name spares reading its characters again.
  for (size_t k = 0; k < m_Names.size(); ++k)
    m_NameSlots[Probe(m_NameSlots, m_Names[k].m_dwHash, [](uint32_t) { return false; })] = uint32_t(k + 1);
}

void RXKernel_FlatIndex::SetName(const BYTE* pUnits, size_t count, const RXKernel_Key& key) {
  // Decoded at the pool's end; kept there only when the name is new.
  const size_t at = m_Pool.size();
  // May move the pool, which is why records hold offsets into it and name is taken only after the
  // resizing is done.
  m_Pool.resize(at + count);
  const size_t n = DecodeUtf16Into(pUnits, count, m_Pool.data() + at);
  m_Pool.resize(at + n);
  const wchar_t* name = m_Pool.data() + at;
  const uint32_t hash = RXKernel_Entries::Hash(name, n);
  // Hash and length are compared first, so characters are seldom read for a different name.
  const size_t i = Probe(m_NameSlots, hash, [&](uint32_t k) {
    const Name& r = m_Names[k];
    return r.m_dwHash == hash && r.m_nLength == n && std::wmemcmp(m_Pool.data() + r.m_nAt, name, n) == 0;
  });
  if (m_NameSlots[i]) {
    m_Names[m_NameSlots[i] - 1].m_Key = key;
    // The earlier copy of the name stays in use with the new key; the one just decoded is dropped,
    // so repeats do not make the pool grow.
    m_Pool.resize(at);
    return;
  }
  m_Names.push_back({at, static_cast<uint32_t>(n), hash, key});
  m_NameSlots[i] = static_cast<uint32_t>(m_Names.size());
}

const RXKernel_Location* RXKernel_FlatIndex::FindKey(const RXKernel_Key& key) const {
  // An index that was never filled has no slots, and Probe needs at least one.
  if (m_KeySlots.empty()) return nullptr;
  const size_t i = Probe(m_KeySlots, KeyHash(key), [&](uint32_t k) { return m_Keys[k].m_Key == key; });
  return m_KeySlots[i] ? &m_Keys[m_KeySlots[i] - 1].m_Location : nullptr;
}

const RXKernel_Key* RXKernel_FlatIndex::FindName(const wchar_t* pszName, size_t length, uint32_t hash) const {
  if (m_NameSlots.empty()) return nullptr;
  const size_t i = Probe(m_NameSlots, hash, [&](uint32_t k) {
    const Name& r = m_Names[k];
    return r.m_dwHash == hash && r.m_nLength == length && std::wmemcmp(m_Pool.data() + r.m_nAt, pszName, length) == 0;
  });
  return m_NameSlots[i] ? &m_Names[m_NameSlots[i] - 1].m_Key : nullptr;
}

void RXKernel_FlatIndex::Maps(RXKernel_Locations& locations, RXKernel_Names& names) const {
  locations.clear();
  names.clear();
  locations.reserve(m_Keys.size());
  // Keys and names are already unique here, so emplace into the emptied maps drops none of them.
  for (const Key& k : m_Keys) locations.emplace(k.m_Key, k.m_Location);
  names.reserve(m_Names.size());
  for (const Name& n : m_Names) names.emplace(std::wstring(m_Pool.data() + n.m_nAt, n.m_nLength), n.m_Key);
}

bool CRXKernel_PackIndex::ReadCTable(const void* pData, size_t size, RXKernel_CTableMap& table) {
  MemorySource src(pData, pData ? size : 0);
  if (ReadTable(src, table)) return true;
  table.clear();
  return false;
}

bool CRXKernel_PackIndex::ReadCTable(FILE* pStream, uint64_t size, RXKernel_CTableMap& table) {
  StreamSource src(pStream, size);
  if (ReadTable(src, table)) return true;
  table.clear();
  return false;
}

// Only A to Z are folded, whatever the locale: "Data\Ui.TGA" becomes "data/ui.tga". pszName must
// not be null.
std::wstring CRXKernel_PackIndex::EntryName(const wchar_t* pszName) {
  std::wstring s(pszName);
  for (wchar_t& c : s) {
    if (c >= L'A' && c <= L'Z') c = c - L'A' + L'a';
    if (c == L'\\') c = L'/';
  }
  return s;
}

// The count must go to 0 with the arrays, since Find relies on it to return before it touches
// m_Slots.
void RXKernel_Entries::clear() {
  m_Records.reset();
  m_Slots.reset();
  m_nCount = 0;
  m_nMask = 0;
}

uint32_t RXKernel_Entries::Hash(const wchar_t* pszName, size_t length) {
  uint64_t h = 0xcbf29ce484222325ull;  // FNV-1a over the characters, folded
  for (size_t i = 0; i < length; ++i) h = (h ^ static_cast<uint32_t>(pszName[i])) * 0x100000001b3ull;
  // Slots are picked by the low bits, so the upper half is mixed into them.
  return static_cast<uint32_t>(h ^ (h >> 32));
}

const RXKernel_Entry* RXKernel_Entries::Find(const wchar_t* pszName, size_t length, uint32_t hash) const {
  if (m_nCount == 0) return nullptr;
  for (size_t i = hash & m_nMask;; i = (i + 1) & m_nMask) {
    const uint32_t slot = m_Slots[i];
    // A name is stored in the first free slot from its hash onward and none is removed singly, so
    // a free slot proves that it is absent.
    if (slot == 0) return nullptr;
    const Record& r = m_Records[slot - 1];
    if (r.m_dwHash == hash && r.m_nLength == length && std::wmemcmp(r.m_pszName, pszName, length) == 0)
      return &r.m_Entry;
  }
}

void CRXKernel_PackIndex::Entries(const RXKernel_Names& names, const RXKernel_Locations& locations,
                                  RXKernel_Entries& entries) {
  entries.clear();
  const size_t count = names.size();  // at most this many have a location
  if (count == 0) return;
  size_t slots = 16;
  while (slots < count + count / 2) slots <<= 1;  // at most two thirds full
  // Allocated at full size at once: a record holds an atomic and cannot be moved, so the array
  // could not grow later.
  entries.m_Records.reset(new RXKernel_Entries::Record[count]);
  // The parentheses zero the slots, which marks them free.
  entries.m_Slots.reset(new uint32_t[slots]());
  entries.m_nMask = slots - 1;
  // Names are unique in their table: each goes into the first free slot of its run.
  for (const auto& name : names) {
    const auto l = locations.find(name.second);
    // A name whose key has no location gets no record, so m_nCount may end below count.
    if (l == locations.end()) continue;
    RXKernel_Entries::Record& r = entries.m_Records[entries.m_nCount];
    r.m_pszName = name.first.data();
    r.m_nLength = static_cast<uint32_t>(name.first.size());
    r.m_dwHash = RXKernel_Entries::Hash(r.m_pszName, r.m_nLength);
    r.m_Entry.m_Location = l->second;
    size_t i = r.m_dwHash & entries.m_nMask;
    while (entries.m_Slots[i]) i = (i + 1) & entries.m_nMask;
    // Raised first, so the slot gets the record's place plus one: record 0 is stored as 1.
    entries.m_Slots[i] = static_cast<uint32_t>(++entries.m_nCount);
  }
}

void CRXKernel_PackIndex::Entries(const RXKernel_FlatIndex& index, RXKernel_Entries& entries) {
  entries.clear();
  const size_t count = index.m_Names.size();  // at most this many have a location
  if (count == 0) return;
  const size_t slots = SlotsFor(count);
  entries.m_Records.reset(new RXKernel_Entries::Record[count]);
  entries.m_Slots.reset(new uint32_t[slots]());
  entries.m_nMask = slots - 1;
  for (const RXKernel_FlatIndex::Name& name : index.m_Names) {
    // Joins through the index's own key table; the hash stored with the name came from the same
    // function that Find's callers use, so it is taken over as it is.
    const RXKernel_Location* l = index.FindKey(name.m_Key);
    if (!l) continue;
    RXKernel_Entries::Record& r = entries.m_Records[entries.m_nCount];
    r.m_pszName = index.m_Pool.data() + name.m_nAt;
    r.m_nLength = name.m_nLength;
    r.m_dwHash = name.m_dwHash;
    r.m_Entry.m_Location = *l;
    size_t i = r.m_dwHash & entries.m_nMask;
    while (entries.m_Slots[i]) i = (i + 1) & entries.m_nMask;
    entries.m_Slots[i] = static_cast<uint32_t>(++entries.m_nCount);
  }
}

const RXKernel_Entry* CRXKernel_PackIndex::FindEntry(const RXKernel_Entries& entries, const wchar_t* pszName) {
  if (!pszName || entries.empty()) return nullptr;
  wchar_t buffer[256];
  size_t n = 0;
  // A name of exactly 256 characters still fits, as the buffer needs no terminator; at 257 the
  // loop stops on a character and the string version below takes over. The folding must match
  // EntryName, or names would be found or missed by their length.
  for (; pszName[n] && n < sizeof(buffer) / sizeof(buffer[0]); ++n) {
    wchar_t c = pszName[n];
    if (c >= L'A' && c <= L'Z') c = c - L'A' + L'a';
    if (c == L'\\') c = L'/';
    buffer[n] = c;
  }
  if (pszName[n]) {  // a longer name than the buffer holds
    const std::wstring name = EntryName(pszName);
    return entries.Find(name.data(), name.size(), RXKernel_Entries::Hash(name.data(), name.size()));
  }
  return entries.Find(buffer, n, RXKernel_Entries::Hash(buffer, n));
}

const char* CRXKernel_PackIndex::ResultName(RESULT result) {
  switch (result) {
    case RESULT_OK: return "ok";
    case RESULT_TRUNCATED: return "truncated";
    case RESULT_CORRUPT: return "corrupt";
  }
  // Reached only by a value outside the enumeration.
  return "unknown";
}
