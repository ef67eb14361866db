#pragma once
// Patch archives for the updater, written with minizip: entries with their raw name
// bytes (UTF-8 flag optional), stored or deflated, with Unix permissions.
#include <string>
#include <vector>

struct VLDLTool_ZipEntry {
  std::string m_Name;   // raw name bytes as stored in the archive
  std::string m_Data;   // the entry's bytes (none for a folder)
  bool m_bUtf8 = false; // sets the archive's UTF-8 name flag
  bool m_bStored = false;
  unsigned m_Mode = 0644;  // permissions, with a Unix file type (S_IFLNK...) when one is given
};

bool VLDLTool_WriteZip(const std::string& path, const std::vector<VLDLTool_ZipEntry>& entries, std::string& error);

// Every folder and file below a folder as entries named by their relative paths ('/'
// between folders; folders end in '/'), in name order; non-ASCII names are flagged UTF-8.
bool VLDLTool_ZipFolder(const std::string& folder, const std::string& path, std::string& error);
