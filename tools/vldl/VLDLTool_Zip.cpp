/*
 * Builds zip archives through minizip, either from prepared entries or from a folder tree. The
 * folder path loads every file into memory, sorts the entries by name and hands them to the
 * writer, which adds them in the order given. Failures return false with a message in error, and
 * whatever was already written stays at the path.
 */
#include "VLDLTool_Zip.h"

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

bool VLDLTool_WriteZip(const std::string& path, const std::vector<VLDLTool_ZipEntry>& entries, std::string& error) {
  zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  if (!zf) {
    error = path + ": cannot be created";
    return false;
  }
  for (const VLDLTool_ZipEntry& e : entries) {
    zip_fileinfo zi{};
    const bool folder = !e.m_Name.empty() && e.m_Name.back() == '/';
    // A file type given with the mode (as S_IFLNK) is kept; else the name decides.
    const unsigned type = (e.m_Mode & 0170000u) ? (e.m_Mode & 0170000u) : (folder ? 040000u : 0100000u);
    // The high 16 bits hold the Unix mode, the low ones the DOS attributes, where 0x10 marks a
    // directory. A plain file with 0644 gives 0x81A40000, a folder with 0755 gives 0x41ED0010.
    zi.external_fa = (static_cast<uLong>(type | (e.m_Mode & 0777)) << 16) | (folder ? 0x10 : 0);
    // Must be known before the data is written; 0xFFFFFFFF itself counts as too big because zip
    // reserves it as the zip64 marker.
    const int zip64 = e.m_Data.size() >= 0xFFFFFFFFull ? 1 : 0;
    // The 3 in the version's high byte names Unix as the host, so that extractors read the mode
    // above; 45 is zip version 4.5.
    if (zipOpenNewFileInZip4_64(zf, e.m_Name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr,
                                e.m_bStored || folder ? 0 : Z_DEFLATED, e.m_bStored ? 0 : Z_DEFAULT_COMPRESSION, 0,
                                -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, (3 << 8) | 45,
                                e.m_bUtf8 ? 0x800 : 0, zip64) != ZIP_OK) {
      zipClose(zf, nullptr);
      error = path + ": cannot add " + e.m_Name;
      return false;
    }
    bool ok = true;
    for (size_t done = 0; ok && done < e.m_Data.size();) {
      // minizip takes an unsigned length, so data goes in pieces of at most 1 MiB; empty data
      // skips the loop.
      const size_t n = std::min<size_t>(1 << 20, e.m_Data.size() - done);
      ok = zipWriteInFileInZip(zf, e.m_Data.data() + done, static_cast<unsigned>(n)) == ZIP_OK;
      done += n;
    }
    // The entry is closed even after a failed write, hence the order of this test.
    if (zipCloseFileInZip(zf) != ZIP_OK || !ok) {
      zipClose(zf, nullptr);
      error = path + ": cannot write " + e.m_Name;
      return false;
    }
  }
  if (zipClose(zf, nullptr) != ZIP_OK) {
    error = path + ": cannot be finished";
    return false;
  }
  return true;
}

bool VLDLTool_ZipFolder(const std::string& folder, const std::string& path, std::string& error) {
  std::vector<VLDLTool_ZipEntry> entries;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    VLDLTool_ZipEntry e;
    e.m_Name = fs::relative(it->path(), folder, ec).generic_string();
    e.m_bUtf8 = std::any_of(e.m_Name.begin(), e.m_Name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    struct stat st {};
    // stat follows links, so a link gets its target's permissions; if it fails, the default 0644
    // stays.
    if (::stat(it->path().c_str(), &st) == 0) e.m_Mode = st.st_mode & 0777;
    if (it->is_directory()) {
      // The writer recognises a folder by this slash alone, as the mode carries no type here.
      e.m_Name += '/';
    } else {
      std::ifstream in(it->path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      // An empty file sets the fail bit on bytes, not on in, so it still becomes an entry.
      if (!in) {
        error = it->path().string() + ": cannot be read";
        return false;
      }
      e.m_Data = bytes.str();
    }
    entries.push_back(std::move(e));
  }
  if (ec) {
    error = folder + ": " + ec.message();
    return false;
  }
  // Directory iteration order is unspecified; sorting fixes it and puts "a/" before "a/b".
  std::sort(entries.begin(), entries.end(),
            [](const VLDLTool_ZipEntry& a, const VLDLTool_ZipEntry& b) { return a.m_Name < b.m_Name; });
  return VLDLTool_WriteZip(path, entries, error);
}
