// Files with the Windows path rules and the ccs text streams.
#include <windows.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

#include "TestSupport.h"

namespace {

std::wstring W(const std::string& utf8) { return tzp::Utf8ToWide(utf8); }

std::string FileBytes(const std::string& path) {
  const std::vector<uint8_t> data = tzt::ReadFile(path);
  return std::string(data.begin(), data.end());
}

TEST(Win32File, CcsUnicodeWritesBomUtf16AndCrLf) {
  tzt::ScratchDir dir;
  const std::string path = dir / "log.txt";
  FILE* f = _wfopen(W(path).c_str(), L"w, ccs=UNICODE");
  ASSERT_NE(f, nullptr);
  EXPECT_GE(fputws(L"\u4e2d\u6587\nabc", f), 0);
  EXPECT_EQ(fwprintf(f, L"[%s %d]", L"\u4e2d", 5), 5);
  // The position is the file's size in bytes, also while the text is still buffered.
  EXPECT_EQ(_ftelli64(f), 2 + 2 * 12);
  EXPECT_EQ(fflush(f), 0);
  EXPECT_EQ(_ftelli64(f), 2 + 2 * 12);
  EXPECT_EQ(fclose(f), 0);
  EXPECT_EQ(FileBytes(path), "\xFF\xFE" + tzt::Utf16Bytes(u"\u4e2d\u6587\r\nabc[\u4e2d 5]", false));

  // Appending to a file that has content adds no second mark.
  f = _wfopen(W(path).c_str(), L"a, ccs=UNICODE");
  ASSERT_NE(f, nullptr);
  fputwc(L'\n', f);
  fclose(f);
  EXPECT_EQ(FileBytes(path), "\xFF\xFE" + tzt::Utf16Bytes(u"\u4e2d\u6587\r\nabc[\u4e2d 5]\r\n", false));

  // Reading back: the mark is dropped and CR LF becomes LF.
  f = _wfopen(W(path).c_str(), L"r, ccs=UNICODE");
  ASSERT_NE(f, nullptr);
  wchar_t line[64];
  ASSERT_NE(fgetws(line, 64, f), nullptr);
  EXPECT_EQ(std::wstring(line), L"\u4e2d\u6587\n");
  ASSERT_NE(fgetws(line, 64, f), nullptr);
  EXPECT_EQ(std::wstring(line), L"abc[\u4e2d 5]\n");
  EXPECT_EQ(fgetws(line, 64, f), nullptr);
  fclose(f);
}

TEST(Win32File, CcsReadsSurrogatesAndCutInput) {
  tzt::ScratchDir dir;
  const std::string path = dir / "in.txt";
  // A pair, a lone CR kept, and an odd trailing byte.
  ASSERT_TRUE(tzt::WriteFile(path, tzt::Utf16Bytes(u"a\U0001F600\rb", true) + "x"));
  FILE* f = _wfopen(W(path).c_str(), L"rt, ccs=UTF-16LE");
  ASSERT_NE(f, nullptr);
  std::wstring all;
  for (wint_t c; (c = fgetwc(f)) != WEOF;) all += static_cast<wchar_t>(c);
  fclose(f);
  EXPECT_EQ(all, std::wstring(L"a") + static_cast<wchar_t>(0x1F600) + L"\rb\ufffd");

  // A UTF-8 mark wins over the requested encoding.
  ASSERT_TRUE(tzt::WriteFile(path, std::string("\xEF\xBB\xBF\xE4\xB8\xAD\r\n")));
  f = _wfopen(W(path).c_str(), L"r, ccs=UNICODE");
  ASSERT_NE(f, nullptr);
  wchar_t line[8];
  ASSERT_NE(fgetws(line, 8, f), nullptr);
  EXPECT_EQ(std::wstring(line), L"\u4e2d\n");
  fclose(f);

  f = _wfopen(W(path).c_str(), L"w, ccs=UTF-8");
  ASSERT_NE(f, nullptr);
  fputws(L"x\ny", f);
  fclose(f);
  EXPECT_EQ(FileBytes(path), "\xEF\xBB\xBFx\r\ny");
}

TEST(Win32File, PathsMatchWithoutCaseAndBothSeparators) {
  tzt::ScratchDir dir;
  ASSERT_TRUE(tzt::WriteFile(dir / "Data/Table/Item.txt", std::string("abc")));
  const std::wstring mixed = W(dir.Path()) + L"\\data\\TABLE/item.TXT";
  EXPECT_EQ(tzp::NativePath(mixed.c_str()), dir / "Data/Table/Item.txt");
  FILE* f = _wfopen(mixed.c_str(), L"rb");
  ASSERT_NE(f, nullptr);
  char buffer[4] = {};
  EXPECT_EQ(fread(buffer, 1, 3, f), 3u);
  EXPECT_STREQ(buffer, "abc");
  EXPECT_EQ(_fseeki64(f, 0, SEEK_END), 0);
  EXPECT_EQ(_ftelli64(f), 3);
  fclose(f);
  // A missing component is kept as given, so a new file goes where it was asked.
  EXPECT_EQ(tzp::NativePath((W(dir.Path()) + L"\\DATA\\New\\x.txt").c_str()), dir / "Data/New/x.txt");
  EXPECT_EQ(_wfopen(mixed.c_str(), L"q"), nullptr);
  EXPECT_EQ(_wfopen((W(dir.Path()) + L"/none.txt").c_str(), L"r"), nullptr);
  // Paths that exist as written, and the forms the walk part by part tidies.
  ASSERT_TRUE(tzt::WriteFile(dir / "Data/Table/item.txt", std::string("low")));
  const std::pair<std::string, std::string> forms[] = {
      {"/Data/Table/Item.txt", "/Data/Table/Item.txt"},
      {"/Data/Table/item.txt", "/Data/Table/item.txt"},  // the exact name before another case
      {"/Data/./Table/../Table/Item.txt", "/Data/./Table/../Table/Item.txt"},
      {"//Data//Table/Item.txt", "/Data/Table/Item.txt"},
      {"/Data/Table/", "/Data/Table/"},
      {"/data/table/", "/Data/Table/"},
  };
  for (const auto& form : forms) {
    EXPECT_EQ(tzp::NativePath(W(dir.Path() + form.first).c_str()), dir.Path() + form.second) << form.first;
  }
}

// A folder once matched without regard to case is looked in first for the next file in it; a
// folder renamed since, and the same relative folder under another working folder, are
// walked again.
TEST(Win32File, MatchedFoldersAreKeptAndWalkedAgainWhenTheyChange) {
  tzt::ScratchDir dir;
  ASSERT_TRUE(tzt::WriteFile(dir / "One/Effect/Water/a.txt", std::string("1a")));
  ASSERT_TRUE(tzt::WriteFile(dir / "One/Effect/Water/b.txt", std::string("1b")));
  ASSERT_TRUE(tzt::WriteFile(dir / "Two/EFFECT/water/a.txt", std::string("2a")));
  auto read = [](const std::string& path) {
    FILE* f = _wfopen(W(path).c_str(), L"rb");
    if (f == nullptr) return std::string("<none>");
    char buffer[8] = {};
    const size_t n = fread(buffer, 1, sizeof buffer, f);
    fclose(f);
    return std::string(buffer, n);
  };
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  const struct {
    const char* folder;  // the working folder under dir, or "" for absolute paths
    const char* path;
    const char* want;
    const char* rename;  // a rename under dir after the read, or ""
  } cases[] = {
      {"", "/one/effect/water/a.txt", "1a", ""},
      {"", "/one/effect/water/b.txt", "1b", ""},  // in the folder kept
      {"", "/one/effect/water/B.TXT", "1b", ""},  // a name not as written there: walked
      {"", "/one/effect/water/c.txt", "<none>", "One/Effect>One/eFFect"},
      {"", "/one/effect/water/a.txt", "1a", ""},  // renamed: walked again
      {"One", "effect/water/a.txt", "1a", ""},
      {"Two", "effect/water/a.txt", "2a", ""},    // the same folder, another working folder
      {"One", "effect/water/b.txt", "1b", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + c.path);
    std::string path = c.path;
    if (c.folder[0] != 0) {
      ASSERT_EQ(chdir((dir / c.folder).c_str()), 0);
    } else {
      path = dir.Path() + path;
    }
    EXPECT_EQ(read(path), c.want);
    const std::string rename = c.rename;
    if (!rename.empty()) {
      const size_t arrow = rename.find('>');
      ASSERT_EQ(std::rename((dir / rename.substr(0, arrow)).c_str(), (dir / rename.substr(arrow + 1)).c_str()), 0);
    }
  }
  ASSERT_EQ(chdir(cwd), 0);
}

// The walk's folder listings, once the folders have settled, answer later walks while the
// folders are unchanged: a file made, renamed or removed in a folder, or a folder renamed, is
// found (or missed) as the folder then holds it.
TEST(Win32File, SettledFoldersListedOnceFollowTheirChanges) {
  tzt::ScratchDir dir;
  ASSERT_TRUE(tzt::WriteFile(dir / "Data/Sub/File.txt", std::string("file")));
  ASSERT_TRUE(tzt::WriteFile(dir / "Data/Sub/Keep.txt", std::string("keep")));
  auto read = [&](const std::string& path) {
    FILE* f = _wfopen(W(dir / path).c_str(), L"rb");
    if (f == nullptr) return std::string(errno == ENOENT ? "<none>" : "<error>");
    char buffer[8] = {};
    const size_t n = fread(buffer, 1, sizeof buffer, f);
    fclose(f);
    return std::string(buffer, n);
  };
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  const struct {
    const char* path;
    const char* want;
    const char* change;  // after the read: "a>b" renames dir/a to dir/b, "+a" writes dir/a, "-a" removes it
  } cases[] = {
      {"data/sub/file.txt", "file", ""},
      {"DATA/SUB/keep.TXT", "keep", ""},
      {"data/sub/new.txt", "<none>", "+Data/Sub/NEW.txt"},
      {"data/sub/new.txt", "new", "-Data/Sub/File.txt"},
      {"data/sub/file.txt", "<none>", "Data/Sub/Keep.txt>Data/Sub/FILE.TXT"},
      {"data/sub/file.txt", "keep", "Data/Sub>Data/Other"},
      {"data/sub/file.txt", "<none>", ""},
      {"data/other/file.txt", "keep", "Data>Data2"},
      {"data/other/file.txt", "<none>", ""},
      {"DATA2/other/File.txt", "keep", ""},
      {"data2/missing/file.txt", "<none>", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(read(c.path), c.want);
    const std::string change = c.change;
    if (change.empty()) continue;
    if (change[0] == '+') {
      ASSERT_TRUE(tzt::WriteFile(dir / change.substr(1), std::string("new")));
    } else if (change[0] == '-') {
      ASSERT_EQ(std::remove((dir / change.substr(1)).c_str()), 0);
    } else {
      const size_t arrow = change.find('>');
      ASSERT_EQ(std::rename((dir / change.substr(0, arrow)).c_str(), (dir / change.substr(arrow + 1)).c_str()), 0);
    }
  }
}

TEST(Win32File, SixtyFourBitPositions) {
  tzt::ScratchDir dir;
  const std::wstring path = W(dir / "big.bin");
  FILE* f = _wfopen(path.c_str(), L"wb+");
  ASSERT_NE(f, nullptr);
  const __int64 far = (5ll << 30) + 7;  // past 4 GiB, sparse
  ASSERT_EQ(_fseeki64(f, far, SEEK_SET), 0);
  fputc('z', f);
  EXPECT_EQ(_ftelli64(f), far + 1);
  fclose(f);
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(path.c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ((static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow, static_cast<uint64_t>(far + 1));
  FindClose(find);
}

TEST(Win32File, FindFilesAndFileOperations) {
  tzt::ScratchDir dir;
  const std::wstring root = W(dir.Path());
  ASSERT_TRUE(CreateDirectoryW((root + L"\\Sub").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryW((root + L"\\sub").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  ASSERT_TRUE(tzt::WriteFile(dir / "b.TXT", std::string("12")));
  ASSERT_TRUE(tzt::WriteFile(dir / "a.txt", std::string("1")));
  ASSERT_TRUE(tzt::WriteFile(dir / "noext", std::string("")));

  WIN32_FIND_DATAW data;
  std::vector<std::wstring> names;
  HANDLE find = FindFirstFileW((root + L"\\*.txt").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  do names.push_back(data.cFileName);
  while (FindNextFileW(find, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(find));
  EXPECT_EQ(names, (std::vector<std::wstring>{L"a.txt", L"b.TXT"}));

  names.clear();
  find = FindFirstFileW((root + L"/*.*").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  do {
    names.push_back(data.cFileName);
    if (names.back() == L"Sub") {
      EXPECT_TRUE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    }
  } while (FindNextFileW(find, &data));
  FindClose(find);
  EXPECT_EQ(names, (std::vector<std::wstring>{L".", L"..", L"Sub", L"a.txt", L"b.TXT", L"noext"}));
  EXPECT_EQ(FindFirstFileW((root + L"\\*.dds").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  EXPECT_EQ(GetFileAttributesW((root + L"\\SUB").c_str()) & FILE_ATTRIBUTE_DIRECTORY,
            static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(GetFileAttributesW((root + L"\\missing").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_TRUE(CopyFileW((root + L"\\A.TXT").c_str(), (root + L"\\c.txt").c_str(), TRUE));
  EXPECT_FALSE(CopyFileW((root + L"\\a.txt").c_str(), (root + L"\\c.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_FALSE(MoveFileW((root + L"\\c.txt").c_str(), (root + L"\\b.txt").c_str()));
  EXPECT_TRUE(MoveFileW((root + L"\\c.txt").c_str(), (root + L"\\Sub\\d.txt").c_str()));
  EXPECT_EQ(FileBytes(dir / "Sub/d.txt"), "1");
  EXPECT_FALSE(RemoveDirectoryW((root + L"\\sub").c_str()));
  EXPECT_TRUE(DeleteFileW((root + L"\\SUB\\D.TXT").c_str()));
  EXPECT_TRUE(RemoveDirectoryW((root + L"\\sub").c_str()));
  EXPECT_EQ(_waccess((root + L"\\A.txt").c_str(), 0), 0);
  EXPECT_EQ(_wremove((root + L"\\A.txt").c_str()), 0);
  EXPECT_NE(_waccess((root + L"\\a.txt").c_str(), 0), 0);
}

TEST(Win32File, CurrentDirectoryAndModule) {
  wchar_t buffer[MAX_PATH * 4];
  const DWORD n = GetCurrentDirectoryW(MAX_PATH * 4, buffer);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(GetCurrentDirectoryW(0, nullptr), n + 1);
  EXPECT_EQ(GetCurrentDirectoryW(2, buffer), n + 1);
  wchar_t* cwd = _wgetcwd(nullptr, 0);
  ASSERT_NE(cwd, nullptr);
  free(cwd);
  const DWORD m = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
  ASSERT_GT(m, 0u);
  EXPECT_NE(std::wstring(buffer).find(L"tzp_"), std::wstring::npos);
  EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, 3), 3u);
  EXPECT_EQ(wcslen(buffer), 2u);
}

}  // namespace
