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

namespace fs = std::filesystem;

namespace {

struct Options {
  std::vector<std::string> args;
  unsigned long version = 1;
  unsigned long maxVersion = 0xFFFFFFFFul;
  int mode = 0;
  std::vector<std::wstring> keep;
};

int Usage() {
  std::fprintf(stderr,
               "usage: tzpack pack <folder> <out.pak> [-v VERSION] [-m 0|1] [-k PREFIX]...\n"
               "       tzpack old <folder> <out.pak> [-v VERSION]\n"
               "       tzpack archive <folder> <out.arc>\n"
               "       tzpack diff <new.pak> <old.pak> <out.pak> [-v VERSION] [-x MAXVERSION]\n"
               "       tzpack list <pack> [-x MAXVERSION]\n"
               "       tzpack extract <pack> <folder> [-x MAXVERSION]\n");
  return 2;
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

std::vector<std::wstring> SortedNames(const CRXKernel_FileMgr& mgr) {
  std::vector<std::wstring> names;
  for (const auto& n : mgr.Names()) names.push_back(n.first);
  std::sort(names.begin(), names.end());
  return names;
}

int CmdList(const Options& o) {
  if (o.args.size() != 1) return Usage();
  CRXKernel_FileMgr mgr;
  if (!Index(mgr, o.args[0], o.maxVersion)) return 1;
  for (const std::wstring& name : SortedNames(mgr)) {
    const RXKernel_Key& key = mgr.Names().at(name);
    const auto loc = mgr.Locations().find(key);
    const unsigned short chunk = mgr.CTable(name.c_str());
    std::printf("%s\t%u\t%s\t%08x%08x%08x%08x%08x\n", tzp::WideToUtf8(name).c_str(), key.m_dwSize,
                loc == mgr.Locations().end() ? "-" : chunk == 0xFFFF ? "pack" : std::to_string(chunk).c_str(),
                key.m_dwHash[0], key.m_dwHash[1], key.m_dwHash[2], key.m_dwHash[3], key.m_dwHash[4]);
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
  CRXKernel_FileMgr mgr;
  if (!Index(mgr, o.args[0], o.maxVersion)) return 1;
  int failed = 0;
  std::vector<char> buf;
  for (const std::wstring& name : SortedNames(mgr)) {
    const std::string utf8 = tzp::WideToUtf8(name);
    if (!SafeName(name) || mgr.Locations().find(mgr.Names().at(name)) == mgr.Locations().end()) {
      std::fprintf(stderr, "tzpack: %s skipped (%s)\n", utf8.c_str(), SafeName(name) ? "no content" : "unsafe name");
      ++failed;
      continue;
    }
    CRXKernel_File* f = mgr.Open(name.c_str());
    if (!f) {
      ++failed;
      continue;
    }
    buf.resize(f->Size());
    const bool read = f->Read(buf.data(), f->Size(), 0, 0) == f->Size();
    mgr.Close(&f);
    const fs::path out = fs::path(o.args[1]) / utf8;
    std::error_code ec;
    fs::create_directories(out.parent_path(), ec);
    FILE* w = read ? std::fopen(out.string().c_str(), "wb") : nullptr;
    const bool ok = w && std::fwrite(buf.data(), 1, buf.size(), w) == buf.size();
    if (w && std::fclose(w) != 0) ++failed;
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
