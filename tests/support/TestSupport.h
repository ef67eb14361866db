#pragma once
// Helpers shared by the libraries' tests: scratch folders and file fixtures.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace tzt {

// The folders of the tree the test program was built in: the source tree, the program's
// data folder (its tests' working folder) and the folder of the build's programs. Each test
// program defines them in a unit the build writes for it.
const char* SourceDir();
const char* TestDataDir();
const char* ProgramDir();
// A program of the build tree, such as "vl_bin".
inline std::string Program(const char* name) { return std::string(ProgramDir()) + "/" + name; }

// A fresh, empty folder under the test executable's data folder, named after the
// current test; removed again by the destructor.
class ScratchDir {
public:
  ScratchDir();
  explicit ScratchDir(const std::string& name);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& Path() const { return m_Path; }
  std::string operator/(const std::string& rel) const { return m_Path + "/" + rel; }

private:
  std::string m_Path;
};

// Writes bytes to a file (folders created as needed); false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
// The whole file, or an empty vector when it cannot be read.
std::vector<uint8_t> ReadFile(const std::string& path);
// UTF-16LE bytes of a text (with an optional byte-order mark).
std::string Utf16Bytes(const std::u16string& text, bool bom);

// Polls until done() holds; false once the time is up. The time only ends a hang: tests
// wait for a condition, never for a duration, and the default allows a loaded machine.
inline bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 60000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace tzt
