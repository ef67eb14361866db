#pragma once
// The records of the pack file "res.pak" and its chunk table, and the bounded readers of
// both. All numbers are little-endian.
//
// A pack is a sequence of appended segments, each:
//   version (u32), D (u64), D bytes of data, K (u32), K key entries (key 24 + location 16),
//   N (u32), N name entries (count C of UTF-16 units (u32), C units, key 24).
// A location's offset counts from the start of its segment; the index reader makes it
// absolute within the pack. A chunk table is N (u32) and N entries of key (24) + chunk (u16).
//
// Every count read from a file is checked against the bytes that remain before anything is
// allocated or read; a location must lie inside the pack. A damaged pack is rejected whole.
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <windows.h>

#pragma pack(push, 1)
// The content key: the digest's five words, then the content's size in bytes.
struct RXKernel_Key {
  DWORD m_dwHash[5];
  DWORD m_dwSize;

  bool operator==(const RXKernel_Key& other) const { return std::memcmp(this, &other, sizeof(*this)) == 0; }
  bool operator!=(const RXKernel_Key& other) const { return !(*this == other); }
};

// Where a content lies: offset (from its segment's start in a file, absolute in memory) and size.
struct RXKernel_Location {
  int64_t m_i64Offset;
  DWORD m_dwSize;
  DWORD m_dwPad;
};
#pragma pack(pop)
static_assert(sizeof(RXKernel_Key) == 24, "content key is 24 bytes");
static_assert(sizeof(RXKernel_Location) == 16, "location is 16 bytes");
static_assert(offsetof(RXKernel_Location, m_dwSize) == 8, "location size follows the offset");

struct RXKernel_KeyHash {
  size_t operator()(const RXKernel_Key& key) const {
    // The digest words are already uniformly spread.
    return (static_cast<size_t>(key.m_dwHash[0]) << 32) ^ key.m_dwHash[1] ^ key.m_dwSize;
  }
};

typedef std::unordered_map<RXKernel_Key, RXKernel_Location, RXKernel_KeyHash> RXKernel_Locations;
typedef std::unordered_map<std::wstring, RXKernel_Key> RXKernel_Names;
typedef std::unordered_map<RXKernel_Key, WORD, RXKernel_KeyHash> RXKernel_CTableMap;
// An entry of the table used for opening: where its bytes lie, and a mark its user may set
// on the first open (it starts clear; setting it changes nothing else).
struct RXKernel_Entry {
  RXKernel_Location m_Location{};
  mutable std::atomic<unsigned char> m_bOpened{0};
};

// Name to entry in one step, for opening: an open-addressed table of views of the names of
// an RXKernel_Names table or an RXKernel_FlatIndex, valid as long as that table is left
// unchanged. Filled once by CRXKernel_PackIndex::Entries, in two allocations of known size.
class RXKernel_Entries {
public:
  bool empty() const { return m_nCount == 0; }
  size_t size() const { return m_nCount; }
  void clear();
  // The entry of a name in entry-name form and its hash (Hash), or null.
  const RXKernel_Entry* Find(const wchar_t* pszName, size_t length, uint32_t hash) const;
  static uint32_t Hash(const wchar_t* pszName, size_t length);

private:
  friend class CRXKernel_PackIndex;
  struct Record {
    const wchar_t* m_pszName = nullptr;
    uint32_t m_nLength = 0;
    uint32_t m_dwHash = 0;
    RXKernel_Entry m_Entry;
  };
  std::unique_ptr<Record[]> m_Records;   // m_nCount of them
  std::unique_ptr<uint32_t[]> m_Slots;   // one plus a record's place, or 0; m_nMask + 1 of them
  size_t m_nCount = 0;
  size_t m_nMask = 0;
};

// A pack's index read into a few arrays: the locations by key and the names (decoded, in one
// pool) with their keys, each behind an open-addressed table; later entries replace earlier
// ones, as in the maps that CRXKernel_PackIndex::Read fills, which Maps gives back.
class RXKernel_FlatIndex {
public:
  bool empty() const { return m_Keys.empty() && m_Names.empty(); }
  void clear();
  // The location of a key, or null.
  const RXKernel_Location* FindKey(const RXKernel_Key& key) const;
  // The key of a name as stored (hash from RXKernel_Entries::Hash), or null.
  const RXKernel_Key* FindName(const wchar_t* pszName, size_t length, uint32_t hash) const;
  // The same tables as maps.
  void Maps(RXKernel_Locations& locations, RXKernel_Names& names) const;

  // Filling, as the index reader does: room for n more, then each entry in the pack's order.
  void ReserveKeys(size_t n);
  void SetKey(const RXKernel_Key& key, const RXKernel_Location& location);
  void ReserveNames(size_t n);
  // A name of count little-endian UTF-16 units, decoded as tzp::Utf16ToWide decodes.
  void SetName(const BYTE* pUnits, size_t count, const RXKernel_Key& key);

private:
  friend class CRXKernel_PackIndex;
  struct Key {
    RXKernel_Key m_Key;
    RXKernel_Location m_Location;
  };
  struct Name {
    size_t m_nAt;  // in m_Pool
    uint32_t m_nLength;
    uint32_t m_dwHash;
    RXKernel_Key m_Key;
  };
  std::vector<Key> m_Keys;
  std::vector<uint32_t> m_KeySlots;  // one plus a key's place, or 0
  std::vector<Name> m_Names;
  std::vector<uint32_t> m_NameSlots;  // one plus a name's place, or 0
  std::vector<wchar_t> m_Pool;
};

class CRXKernel_PackIndex {
public:
  enum RESULT {
    RESULT_OK = 0,       // every segment read, or the reading stopped at a later version
    RESULT_TRUNCATED,    // a field or an area runs past the end of the pack
    RESULT_CORRUPT,      // a count or a location that cannot be right
  };

  // Indexes a whole pack held in memory: the segments up to the first whose version is
  // above maxVersion (unsigned comparison). Locations and names are added to the tables
  // (later entries replace earlier ones). On a result other than RESULT_OK the tables are
  // left empty. *pFailAt, when given, receives the pack offset of the fault.
  static RESULT Read(const void* pData, size_t size, DWORD maxVersion, RXKernel_Locations& locations,
                     RXKernel_Names& names, uint64_t* pFailAt = nullptr);
  // The same over a stream positioned at the pack's start, of size bytes.
  static RESULT Read(FILE* pStream, uint64_t size, DWORD maxVersion, RXKernel_Locations& locations,
                     RXKernel_Names& names, uint64_t* pFailAt = nullptr);

  // Reads a chunk table of size bytes into the map (a repeated key keeps the last number).
  // False, with the map left empty, when the table is truncated.
  static bool ReadCTable(const void* pData, size_t size, RXKernel_CTableMap& table);
  static bool ReadCTable(FILE* pStream, uint64_t size, RXKernel_CTableMap& table);

  // The same into flat tables (emptied on a result other than RESULT_OK).
  static RESULT Read(FILE* pStream, uint64_t size, DWORD maxVersion, RXKernel_FlatIndex& index,
                     uint64_t* pFailAt = nullptr);

  // The form names take in a pack's name table: ASCII letters lower-cased, '\\' made '/'.
  static std::wstring EntryName(const wchar_t* pszName);

  // Fills entries with every name whose key has a location (entries is emptied first).
  static void Entries(const RXKernel_Names& names, const RXKernel_Locations& locations, RXKernel_Entries& entries);
  // The same over flat tables (the names are views of its pool).
  static void Entries(const RXKernel_FlatIndex& index, RXKernel_Entries& entries);
  // The location of a name as given to Open (put in the entry-name form first, without
  // allocating for names of usual length), or null when the pack does not hold it.
  static const RXKernel_Entry* FindEntry(const RXKernel_Entries& entries, const wchar_t* pszName);
  static const RXKernel_Location* Find(const RXKernel_Entries& entries, const wchar_t* pszName) {
    const RXKernel_Entry* entry = FindEntry(entries, pszName);
    return entry ? &entry->m_Location : nullptr;
  }

  // A name for logs.
  static const char* ResultName(RESULT result);
};
