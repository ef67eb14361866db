/*
 * Checks the processor and memory queries, then the registration of a file type in the registry.
 * The registry tests run on a fixture that redirects the store to a scratch file through an
 * environment variable. They register a relation, check it, and read or alter the stored values
 * through the Win32 registry calls to verify their exact form.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <string>

#include "RXKernel_System.h"
#include "TestSupport.h"

namespace {

TEST(KernelSystem, CpusAndMemory) {
  EXPECT_GE(CRXKernel_System::CPUs(), 1u);
  unsigned long total = 0, avail = 0, working = 0, peak = 0;
  CRXKernel_System::Memory(&total, &avail, &working, &peak);
  EXPECT_GT(total, 0u);
  EXPECT_GT(avail, 0u);
  EXPECT_LE(avail, total);
  EXPECT_GT(working, 0u);
  EXPECT_GE(peak, working);
  CRXKernel_System::Memory(nullptr, &avail, nullptr, nullptr);  // outputs may be skipped
}

// Gives each test its own registry file and puts the environment back afterwards. GoogleTest
// builds a new fixture object per test, so no test sees the keys of another.
class KernelSystemRegistry : public ::testing::Test {
protected:
  void SetUp() override {
    const char* old = std::getenv("RX_REGISTRY_FILE");
    m_Had = old != nullptr;
    // Copied at once, because the setenv below may invalidate the pointer from getenv. m_Had
    // separates a variable that was unset from one that was empty.
    if (m_Had) m_Old = old;
    setenv("RX_REGISTRY_FILE", (m_Dir / "registry.txt").c_str(), 1);
  }
  void TearDown() override {
    if (m_Had)
      setenv("RX_REGISTRY_FILE", m_Old.c_str(), 1);
    else
      unsetenv("RX_REGISTRY_FILE");
  }
  tzt::ScratchDir m_Dir;
  bool m_Had = false;
  std::string m_Old;
};

const wchar_t kExt[] = L".vlr";
const wchar_t kType[] = L"VLClient.Replay";
const wchar_t kIcon[] = L"C:\\游戏\\vl_bin.exe,0";
// The text is "C:\游戏\vl_bin.exe" "%1" with its quotes; the Chinese folder name makes the round
// trip cover non-ASCII characters.
const wchar_t kCommand[] = L"\"C:\\游戏\\vl_bin.exe\" \"%1\"";

TEST_F(KernelSystemRegistry, RoundTrip) {
  // Nothing is registered yet in the new file, so the check must fail first; otherwise the success
  // below would prove little.
  EXPECT_EQ(CRXKernel_System::CheckFileRelation(kExt, kType, kIcon, kCommand), 0);
  CRXKernel_System::RegFileRelation(kExt, kType, kIcon, kCommand);
  EXPECT_EQ(CRXKernel_System::CheckFileRelation(kExt, kType, kIcon, kCommand), 1);
  // Stored as UTF-16 without a terminator.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"VLClient.Replay\\shell\\open\\command", 0, KEY_QUERY_VALUE, &key),
            ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // Without a data buffer the query reports just the type and the size in bytes.
  EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // Two bytes per UTF-16 unit; a stored terminator would make the size 2 larger.
  EXPECT_EQ(size, tzp::WideToUtf16(std::wstring(kCommand)).size() * sizeof(WCHAR));
  RegCloseKey(key);
}

TEST_F(KernelSystemRegistry, AnyDifferenceFails) {
  CRXKernel_System::RegFileRelation(kExt, kType, kIcon, kCommand);
  EXPECT_EQ(CRXKernel_System::CheckFileRelation(kExt, L"VLClient.Other", kIcon, kCommand), 0);
  EXPECT_EQ(CRXKernel_System::CheckFileRelation(kExt, L"vlclient.replay", kIcon, kCommand), 0);  // case counts
  EXPECT_EQ(CRXKernel_System::CheckFileRelation(kExt, kType, L"other.ico", kCommand), 0);
  EXPECT_EQ(CRXKernel_System::CheckFileRelation(kExt, kType, kIcon, L"\"C:\\游戏\\vl_bin.exe\""), 0);
  EXPECT_EQ(CRXKernel_System::CheckFileRelation(L".other", kType, kIcon, kCommand), 0);
  // Changing one stored value breaks the check; registering again mends it.
  CRXKernel_System::RegFileRelation(kExt, kType, L"other.ico", kCommand);
  // The extension and type still match; the changed icon alone fails the check.
  EXPECT_EQ(CRXKernel_System::CheckFileRelation(kExt, kType, kIcon, kCommand), 0);
  CRXKernel_System::RegFileRelation(kExt, kType, kIcon, kCommand);
  EXPECT_EQ(CRXKernel_System::CheckFileRelation(kExt, kType, kIcon, kCommand), 1);
}

TEST_F(KernelSystemRegistry, StoredTerminatorIsNotPartOfTheText) {
  CRXKernel_System::RegFileRelation(kExt, kType, kIcon, kCommand);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L"VLClient.Replay\\defaulticon", 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_SET_VALUE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // Overwrites the icon value with one whose size counts the terminator, a form REG_SZ values
  // often have. The check must still find the texts equal.
  const std::u16string withNul = tzp::WideToUtf16(std::wstring(kIcon)) + u'\0';
  RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(withNul.data()),
                 static_cast<DWORD>(withNul.size() * sizeof(WCHAR)));
  RegCloseKey(key);
  EXPECT_EQ(CRXKernel_System::CheckFileRelation(kExt, kType, kIcon, kCommand), 1);
}

}  // namespace
