// The file-backed registry store.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "TestSupport.h"

namespace {

// Runs the registry calls against a text file inside a scratch directory that each test gets for
// itself. The fixture names that file in RX_REGISTRY_FILE before the test body and removes the
// variable afterwards, so keys written by one test don't reach the next. The tests then check
// results both through the calls and by reading or writing the file directly.
class Win32Registry : public ::testing::Test {
protected:
  void SetUp() override { setenv("RX_REGISTRY_FILE", m_File.c_str(), 1); }
  void TearDown() override { unsetenv("RX_REGISTRY_FILE"); }
  // Must stay above m_File: members are initialised in declaration order, and m_File's initialiser
  // uses this one.
  tzt::ScratchDir m_Dir;
  std::string m_File = m_Dir / "config/tz/registry.txt";
};

std::u16string Utf16(const std::wstring& text) { return tzp::WideToUtf16(text); }

TEST_F(Win32Registry, ValueRoundTripsThroughTheFile) {
  HKEY key = nullptr;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes\\.tzr\\shell", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  const std::u16string command = Utf16(L"\"/opt/\u6e38\u620f/vl_bin\" \"%1\"");
  // The size is in bytes and includes the terminator: 21 UTF-16 units plus one, times 2, gives 44.
  const DWORD bytes = static_cast<DWORD>((command.size() + 1) * 2);
  // A null name writes the key's default value, which is read back below under both L"" and
  // nullptr.
  ASSERT_EQ(RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()), bytes),
            ERROR_SUCCESS);
  // Awkward names survive the file.
  const std::wstring odd = L"tab\there\nnew\\line \u4e2d";
  // Holds the bytes a line-based text file could trip over: zero, tab, newline, carriage return
  // and backslash.
  const BYTE binary[] = {0, 9, 10, 13, 92, 255};
  ASSERT_EQ(RegSetValueExW(key, odd.c_str(), 0, REG_BINARY, binary, sizeof binary), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(tzt::ReadFile(m_File).empty());

  // A fresh open, matched without regard to case, reads the file again.
  HKEY again = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\classes\\.TZR\\Shell", 0, KEY_READ, &again), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  // A null data pointer asks only for the type and the size.
  ASSERT_EQ(RegQueryValueExW(again, L"", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(size, bytes);
  // Too small: ERROR_MORE_DATA and the size needed.
  BYTE small[4];
  size = sizeof small;
  // Four bytes can't hold 44, so the call replaces size with the size needed; size must be set
  // again before each further read.
  EXPECT_EQ(RegQueryValueExW(again, nullptr, nullptr, &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, bytes);
  // One unit longer than the text, so that the stored terminator is compared too.
  std::u16string read(command.size() + 1, u'\0');
  size = bytes;
  ASSERT_EQ(RegQueryValueExW(again, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(&read[0]), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(read, command + u'\0');
  BYTE back[16] = {};
  // The buffer is larger than the value, so the call must lower size from 16 to 6 for the
  // comparison to hold.
  size = sizeof back;
  ASSERT_EQ(RegQueryValueExW(again, odd.c_str(), nullptr, &type, back, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
  EXPECT_EQ(std::string(back, back + size), std::string(binary, binary + sizeof binary));
  EXPECT_EQ(RegQueryValueExW(again, L"missing", nullptr, &type, back, &size), ERROR_FILE_NOT_FOUND);

  // Creating it again opens it.
  HKEY same = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"software\\CLASSES\\.tzr\\shell", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &same, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  RegCloseKey(same);
  RegCloseKey(again);
}

TEST_F(Win32Registry, MissingKeysAndDeletes) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Nothing", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  // Creates the missing parent "a" as well, which the deletes below depend on.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L"a\\b", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const DWORD value = 7;
  ASSERT_EQ(RegSetValueExW(key, L"n", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), ERROR_SUCCESS);
  // The roots are separate trees.
  HKEY other = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"a\\b", 0, KEY_READ, &other), ERROR_FILE_NOT_FOUND);
  // A key with subkeys stays; a leaf goes, and its open handle then finds nothing.
  EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, L"a"), ERROR_ACCESS_DENIED);
  // Value names ignore case too: "N" removes "n", so the second delete finds nothing.
  EXPECT_EQ(RegDeleteValueW(key, L"N"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(key, L"n"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, L"A\\B"), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(key, L"n", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, L"a"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, L"a"), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  // The same call now fails differently: before the close the handle was valid but its key was
  // gone.
  EXPECT_EQ(RegSetValueExW(key, L"n", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4), ERROR_INVALID_HANDLE);
}

TEST_F(Win32Registry, UnreadableLinesAreKept) {
  ASSERT_TRUE(tzt::WriteFile(m_File, std::string("tz-registry 1\nsomething from a later version\n")));
  HKEY key = nullptr;
  // Creating a key changes the store, so the file is written again with the unknown line in it.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"k", 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  const std::vector<uint8_t> bytes = tzt::ReadFile(m_File);
  EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("something from a later version\n"), std::string::npos);
}

}  // namespace
