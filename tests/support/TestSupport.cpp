/*
 * Gives tests their own scratch folders and reads and writes whole files as raw bytes. A scratch
 * folder is by default named after the running test, emptied on construction and deleted with its
 * object, so its files last only as long as the ScratchDir.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace tzt {

namespace {
// Each test executable runs in its own data folder (see tz_add_test), so scratch folders
// live there; a run from elsewhere uses the current folder all the same.
std::string DataRoot() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return ec ? fs::temp_directory_path().string() : cwd.string();
}

std::string CurrentTestName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Outside a running test there is no test info, so a fixed name is used.
  if (!info) return "scratch";
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  // Parameterised tests have slashes in their names, which would otherwise make nested folders.
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}
}  // namespace

ScratchDir::ScratchDir() : ScratchDir(CurrentTestName()) {}

ScratchDir::ScratchDir(const std::string& name) {
  fs::path p = fs::path(DataRoot()) / ("scratch-" + name);
  std::error_code ec;
  // Leftovers of an earlier run go first. Two live objects with one name would share, and empty,
  // the same folder.
  fs::remove_all(p, ec);
  fs::create_directories(p, ec);
  m_Path = p.string();
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  fs::remove_all(m_Path, ec);
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  fs::path p(path);
  if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  return WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // An unreadable file and an empty one give the same result.
  if (!in) return {};
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Utf16Bytes(const std::u16string& text, bool bom) {
  std::string out;
  if (bom) out += "\xFF\xFE";
  for (char16_t c : text) {
    // Low byte first: 0x4E2D becomes 2D 4E.
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

}  // namespace tzt
