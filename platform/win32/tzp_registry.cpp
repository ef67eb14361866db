// The registry store: one text file, read whole on each call and written again (to a
// temporary file renamed over the old one) after each change, under one process lock.
//
// File format (UTF-8, one record a line, fields separated by TAB):
//   tz-registry 1
//   K <root> <key path>
//   V <root> <key path> <value name> <type> <data as hex>
// Key paths are components joined by '\'. Text fields escape '\', TAB, CR, LF and other
// control characters (\\, \t, \r, \n, \xHH), so any key or value name round-trips; data
// are kept as the exact bytes given. Lines this version cannot read are kept as they are.
#include "tzp_registry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "tzp_text.h"

namespace {

// Serves the registry calls from a Store that lives for one call: a call takes g_RegistryMutex,
// resolves its handle to a root and a path, loads the file, looks up or changes the record and,
// after a change, saves the whole Store. Handles hold a root and a path rather than a pointer into
// a Store, so a key deleted meanwhile is found missing at the next use. Lookups go by folded
// names, while the spelling to write is kept beside them. RegCloseKey touches just the table of
// open handles.
struct Value {
  std::wstring name;
  DWORD type = REG_NONE;
  std::string data;
};

// root is an index into kRootNames. An empty path marks either a record EnsureKey has just made or
// the root's own record, which exists once a value is set directly on the root.
struct Key {
  int root = 0;
  std::wstring path;                     // as first created
  std::map<std::wstring, Value> values;  // by folded name
};

// The map's order is the order of the written file: by root, then by folded path, so a parent
// comes before its subkeys. Unknown lines follow all the records.
struct Store {
  std::map<std::pair<int, std::wstring>, Key> keys;  // by root and folded path
  std::vector<std::string> unknownLines;
};

// The path keeps its spelling and is folded at each lookup; an empty path means the root itself.
struct OpenKey {
  int root;
  std::wstring path;
};

// Guards the handle table and g_NextKey, and is held from load to save. Were it released in
// between, two threads could load the same state and the later save would drop the other's change.
std::mutex g_RegistryMutex;
uintptr_t g_NextKey = 0x100;
// The table is allocated once and not destroyed, so handles can still be closed while static
// objects are being torn down. Use it with g_RegistryMutex held.
std::unordered_map<uintptr_t, OpenKey>& OpenKeys() {
  static auto* keys = new std::unordered_map<uintptr_t, OpenKey>;
  return *keys;
}

// The order must agree with the indices RootOf returns. The names are also what the file holds:
// after renaming one, its old lines would no longer be recognised and would be carried along as
// unknown.
const char* const kRootNames[] = {"HKCR", "HKCU", "HKLM"};

int RootOf(HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return 0;
  if (key == HKEY_CURRENT_USER) return 1;
  if (key == HKEY_LOCAL_MACHINE) return 2;
  return -1;
}

// Folds ASCII letters alone, so the result does not depend on the locale and two names differing
// in the case of an accented letter stay distinct.
std::wstring Fold(const std::wstring& text) {
  std::wstring folded = text;
  for (wchar_t& c : folded) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
  }
  return folded;
}

// Components joined by '\', empty components dropped.
std::wstring NormalisePath(const std::wstring& path) {
  std::wstring out;
  size_t pos = 0;
  while (pos <= path.size()) {
    size_t end = path.find(L'\\', pos);
    if (end == std::wstring::npos) end = path.size();
    if (end > pos) {
      if (!out.empty()) out += L'\\';
      out += path.substr(pos, end - pos);
    }
    pos = end + 1;
  }
  return out;
}

// base must already be normalised. A null or empty sub names the base key itself, so opening it
// gives a second handle on the same key.
std::wstring JoinPath(const std::wstring& base, const wchar_t* sub) {
  const std::wstring tail = NormalisePath(sub != nullptr ? sub : L"");
  if (base.empty()) return tail;
  if (tail.empty()) return base;
  return base + L"\\" + tail;
}

std::string Escape(const std::wstring& text) {
  const std::string utf8 = tzp::WideToUtf8(text);
  std::string out;
  // Unsigned, because a plain char may be negative for bytes above 0x7F and would then pass as a
  // control character. Those bytes of a UTF-8 sequence go out unchanged.
  for (unsigned char c : utf8) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          // Room for the backslash, the x, two digits and the terminator; byte 1 becomes \x01.
          char hex[5];
          snprintf(hex, sizeof hex, "\\x%02X", c);
          out += hex;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// False for a backslash at the end, an unknown escape or a bad hex pair; out is then untouched and
// Load keeps the line as it was.
bool Unescape(const std::string& text, std::wstring& out) {
  std::string utf8;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      utf8 += text[i];
      continue;
    }
    if (++i >= text.size()) return false;
    switch (text[i]) {
      case '\\': utf8 += '\\'; break;
      case 't': utf8 += '\t'; break;
      case 'r': utf8 += '\r'; break;
      case 'n': utf8 += '\n'; break;
      case 'x': {
        const int hi = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
        const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (hi < 0 || lo < 0) return false;
        utf8 += static_cast<char>(hi * 16 + lo);
        // Steps to the second digit, and the loop's own increment passes it. \x1F gives 1 * 16 +
        // 15 = 31.
        i += 2;
        break;
      }
      default:
        return false;
    }
  }
  out = tzp::Utf8ToWide(utf8);
  return true;
}

std::string ToHex(const std::string& bytes) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// Empty text is valid and gives empty data, so a value of no bytes survives a save and a load.
// After a failure out may hold part of the bytes.
bool FromHex(const std::string& hex, std::string& out) {
  if (hex.size() % 2 != 0) return false;
  out.clear();
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
  }
  return true;
}

// Empty fields are kept. The default value has an empty name, and a value may have no data, yet
// both lines must still count six fields in Load.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t pos = 0;
  for (;;) {
    const size_t tab = line.find('\t', pos);
    fields.push_back(line.substr(pos, tab == std::string::npos ? std::string::npos : tab - pos));
    if (tab == std::string::npos) break;
    pos = tab + 1;
  }
  return fields;
}

// Read from the environment at each load and save: RX_REGISTRY_FILE first, then XDG_CONFIG_HOME if
// it is an absolute path, then .config under HOME, or under the working folder when HOME is unset.
std::string StorePath() {
  const char* file = getenv("RX_REGISTRY_FILE");
  if (file != nullptr && *file != '\0') return file;
  const char* config = getenv("XDG_CONFIG_HOME");
  if (config != nullptr && *config == '/') return std::string(config) + "/tz/registry.txt";
  const char* home = getenv("HOME");
  return std::string(home != nullptr ? home : ".") + "/.config/tz/registry.txt";
}

int RootByName(const std::string& name) {
  for (int i = 0; i < 3; ++i) {
    if (name == kRootNames[i]) return i;
  }
  return -1;
}

// For A\B\C it makes A, A\B and A\B\C where missing and returns the last. Keys already there keep
// their spelling and values. The reference stays valid while other keys are added, as std::map
// does not move its elements.
Key& EnsureKey(Store& store, int root, const std::wstring& path) {
  // Every ancestor of a key exists too.
  size_t pos = 0;
  for (;;) {
    const size_t slash = path.find(L'\\', pos);
    const std::wstring prefix = path.substr(0, slash);
    auto& key = store.keys[{root, Fold(prefix)}];
    if (key.path.empty()) {
      key.root = root;
      key.path = prefix;
    }
    if (slash == std::wstring::npos) return key;
    pos = slash + 1;
  }
}

// A missing file gives an empty store, which is how a first run starts.
Store Load() {
  Store store;
  std::ifstream in(StorePath(), std::ios::binary);
  std::string line;
  bool first = true;
  while (std::getline(in, line)) {
    if (first) {
      first = false;
      // A first line other than the header is parsed like the rest, so nothing in it is lost.
      if (line == "tz-registry 1") continue;
    }
    const std::vector<std::string> f = SplitTabs(line);
    std::wstring path, name;
    std::string data;
    const int root = f.size() >= 3 ? RootByName(f[1]) : -1;
    if (f.size() == 3 && f[0] == "K" && root >= 0 && Unescape(f[2], path)) {
      EnsureKey(store, root, path);
    } else if (f.size() == 6 && f[0] == "V" && root >= 0 && Unescape(f[2], path) &&
               Unescape(f[3], name) && FromHex(f[5], data) && !f[4].empty() &&
               f[4].find_first_not_of("0123456789") == std::string::npos) {
      Value value{name, static_cast<DWORD>(strtoul(f[4].c_str(), nullptr, 10)), data};
      // Makes the key even if the file has no K line for it. Of two lines whose value names fold
      // alike, the later one wins.
      EnsureKey(store, root, path).values[Fold(name)] = value;
    } else if (!line.empty()) {
      // Save writes these back, so records of a kind not understood here outlive a rewrite; blank
      // lines are dropped.
      store.unknownLines.push_back(line);
    }
  }
  return store;
}

void MakeFolders(const std::string& file) {
  // Starts past the leading slash: /a/b/registry.txt makes /a, then /a/b. Results are ignored
  // because an existing folder also fails; a folder that is really missing shows when the
  // temporary file is opened.
  for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
    mkdir(file.substr(0, slash).c_str(), 0700);
  }
}

LSTATUS Save(const Store& store) {
  std::ostringstream out;
  out << "tz-registry 1\n";
  for (const auto& entry : store.keys) {
    const Key& key = entry.second;
    // The root's own record has no K line, but its values are still written, with an empty path
    // field.
    if (!key.path.empty()) {
      out << "K\t" << kRootNames[key.root] << '\t' << Escape(key.path) << '\n';
    }
    for (const auto& v : key.values) {
      out << "V\t" << kRootNames[key.root] << '\t' << Escape(key.path) << '\t' << Escape(v.second.name) << '\t'
          << v.second.type << '\t' << ToHex(v.second.data) << '\n';
    }
  }
  for (const std::string& line : store.unknownLines) {
    out << line << '\n';
  }
  const std::string path = StorePath();
  MakeFolders(path);
  // Beside the store, because rename works within one file system; the process id keeps two
  // processes from writing the same temporary file.
  const std::string temp = path + ".tmp." + std::to_string(getpid());
  FILE* file = fopen(temp.c_str(), "wbe");
  if (file == nullptr) {
    fprintf(stderr, "RegSetValueExW: cannot write the registry store %s: %s\n", temp.c_str(), strerror(errno));
    return ERROR_ACCESS_DENIED;
  }
  const std::string text = out.str();
  bool ok = fwrite(text.data(), 1, text.size(), file) == text.size();
  // The call stands before ok in each of these lines, so it runs even after an earlier failure and
  // the file does get closed.
  ok = fflush(file) == 0 && ok;
  // The bytes must reach the disk before the rename gives them the store's name; otherwise a crash
  // could leave an empty or partial store.
  ok = fsync(fileno(file)) == 0 && ok;
  ok = fclose(file) == 0 && ok;
  // rename replaces the store in one step, so a reader sees either the old text or the new. On
  // failure the old store stays.
  if (!ok || rename(temp.c_str(), path.c_str()) != 0) {
    fprintf(stderr, "RegSetValueExW: cannot write the registry store %s: %s\n", path.c_str(), strerror(errno));
    unlink(temp.c_str());
    return ERROR_ACCESS_DENIED;
  }
  return ERROR_SUCCESS;
}

// The root and path a handle names (g_RegistryMutex held).
bool Resolve(HKEY key, OpenKey& out) {
  // The predefined roots are usable without being opened and have no entry in the table.
  const int root = RootOf(key);
  if (root >= 0) {
    out = OpenKey{root, std::wstring()};
    return true;
  }
  auto it = OpenKeys().find(reinterpret_cast<uintptr_t>(key));
  if (it == OpenKeys().end()) return false;
  out = it->second;
  return true;
}

// Needs g_RegistryMutex held. Each call gives a new handle (0x100, 0x104, ...), even for a key
// already open, so each one is closed by itself.
HKEY NewHandle(int root, const std::wstring& path) {
  const uintptr_t id = g_NextKey;
  g_NextKey += 4;
  OpenKeys()[id] = OpenKey{root, path};
  return reinterpret_cast<HKEY>(id);
}

// The record of a key, or null; the root itself is always there.
Key* Find(Store& store, int root, const std::wstring& path, Key& rootKey) {
  // When nothing is stored for the root, the result points at the caller's rootKey and not into
  // the store: good for reading, but a change made there would not be saved.
  if (path.empty()) {
    rootKey.root = root;
    auto it = store.keys.find({root, std::wstring()});
    return it != store.keys.end() ? &it->second : &rootKey;
  }
  auto it = store.keys.find({root, Fold(path)});
  return it != store.keys.end() ? &it->second : nullptr;
}

// A null name and an empty one both mean the key's default value.
std::wstring ValueKey(LPCWSTR name) { return Fold(name != nullptr ? name : L""); }

}  // namespace

LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY result,
                        LPDWORD disposition) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard<std::mutex> lock(g_RegistryMutex);
  OpenKey base;
  if (!Resolve(key, base)) return ERROR_INVALID_HANDLE;
  const std::wstring path = JoinPath(base.path, subKey);
  Store store = Load();
  Key rootKey;
  Key* existing = Find(store, base.root, path, rootKey);
  // An existing key is opened without writing the file, and the handle takes the spelling it was
  // created with.
  if (existing != nullptr) {
    if (disposition != nullptr) *disposition = REG_OPENED_EXISTING_KEY;
    *result = NewHandle(base.root, path.empty() ? path : existing->path);
    return ERROR_SUCCESS;
  }
  EnsureKey(store, base.root, path);
  const LSTATUS saved = Save(store);
  // The store is dropped with the failed save, so the caller gets no handle and disposition is
  // left alone.
  if (saved != ERROR_SUCCESS) return saved;
  if (disposition != nullptr) *disposition = REG_CREATED_NEW_KEY;
  *result = NewHandle(base.root, path);
  return ERROR_SUCCESS;
}

LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD, REGSAM, PHKEY result) {
  if (result == nullptr) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard<std::mutex> lock(g_RegistryMutex);
  OpenKey base;
  if (!Resolve(key, base)) return ERROR_INVALID_HANDLE;
  const std::wstring path = JoinPath(base.path, subKey);
  Store store = Load();
  Key rootKey;
  Key* existing = Find(store, base.root, path, rootKey);
  if (existing == nullptr) return ERROR_FILE_NOT_FOUND;
  *result = NewHandle(base.root, path.empty() ? path : existing->path);
  return ERROR_SUCCESS;
}

LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if (data == nullptr && size != 0) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> lock(g_RegistryMutex);
  OpenKey base;
  if (!Resolve(key, base)) return ERROR_INVALID_HANDLE;
  Store store = Load();
  Key rootKey;
  Key* record = Find(store, base.root, base.path, rootKey);
  if (record == nullptr) return ERROR_FILE_NOT_FOUND;  // deleted since it was opened
  // Find may have returned the scratch root record; this gives the one inside the store, so that
  // the value is saved.
  Key& target = EnsureKey(store, base.root, base.path);
  Value& value = target.values[ValueKey(valueName)];
  // The name takes the spelling of the latest call, whereas a key keeps its first.
  value.name = valueName != nullptr ? valueName : L"";
  value.type = type;
  value.data.assign(reinterpret_cast<const char*>(data), size);
  return Save(store);
}

LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (data != nullptr && size == nullptr) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::mutex> lock(g_RegistryMutex);
  OpenKey base;
  if (!Resolve(key, base)) return ERROR_INVALID_HANDLE;
  Store store = Load();
  Key rootKey;
  Key* record = Find(store, base.root, base.path, rootKey);
  if (record == nullptr) return ERROR_FILE_NOT_FOUND;
  auto it = record->values.find(ValueKey(valueName));
  if (it == record->values.end()) return ERROR_FILE_NOT_FOUND;
  const Value& value = it->second;
  if (type != nullptr) *type = value.type;
  const DWORD needed = static_cast<DWORD>(value.data.size());
  // Without a buffer the call just reports the size, so a caller can ask first and then allocate.
  if (data == nullptr) {
    if (size != nullptr) *size = needed;
    return ERROR_SUCCESS;
  }
  // With 8 bytes offered for a 12-byte value, *size becomes 12 and data is untouched, though the
  // type has already been given.
  if (*size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  memcpy(data, value.data.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey) {
  std::lock_guard<std::mutex> lock(g_RegistryMutex);
  OpenKey base;
  if (!Resolve(key, base)) return ERROR_INVALID_HANDLE;
  const std::wstring path = JoinPath(base.path, subKey);
  if (path.empty()) return ERROR_ACCESS_DENIED;  // a root cannot go
  Store store = Load();
  auto it = store.keys.find({base.root, Fold(path)});
  if (it == store.keys.end()) return ERROR_FILE_NOT_FOUND;
  // As on Windows, a key with subkeys stays.
  const std::wstring prefix = Fold(path) + L"\\";
  // The prefix ends in a separator, so deleting A is stopped by A\B but not by a neighbour named
  // AB.
  for (const auto& entry : store.keys) {
    if (entry.first.first == base.root && entry.first.second.compare(0, prefix.size(), prefix) == 0) {
      return ERROR_ACCESS_DENIED;
    }
  }
  // The values go with the record. Handles still open on the key stay in the table, and using them
  // for its values gives ERROR_FILE_NOT_FOUND.
  store.keys.erase(it);
  return Save(store);
}

LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName) {
  std::lock_guard<std::mutex> lock(g_RegistryMutex);
  OpenKey base;
  if (!Resolve(key, base)) return ERROR_INVALID_HANDLE;
  Store store = Load();
  Key rootKey;
  Key* record = Find(store, base.root, base.path, rootKey);
  // A missing key and a missing value give the same error, and neither writes the file.
  if (record == nullptr || record->values.erase(ValueKey(valueName)) == 0) return ERROR_FILE_NOT_FOUND;
  return Save(store);
}

LSTATUS RegCloseKey(HKEY key) {
  // Closing a root succeeds and changes nothing. Any other handle leaves the table, so closing it
  // twice gives ERROR_INVALID_HANDLE.
  if (RootOf(key) >= 0) return ERROR_SUCCESS;
  std::lock_guard<std::mutex> lock(g_RegistryMutex);
  return OpenKeys().erase(reinterpret_cast<uintptr_t>(key)) != 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
