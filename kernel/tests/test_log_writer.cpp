// The log writer thread: day folders, numbered UTF-16 files, the size limit and the
// drop rule.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "RXKernel_Log.h"
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::string Today() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  char day[32];
  snprintf(day, sizeof(day), "%d-%02d-%02d", now.wYear, now.wMonth, now.wDay);
  return day;
}

// A UTF-16 log file as wide text, after checking its byte-order mark; CR LF becomes LF.
std::wstring ReadLogFile(const std::string& path) {
  const std::vector<uint8_t> bytes = tzt::ReadFile(path);
  if (bytes.size() < 2 || bytes[0] != 0xFF || bytes[1] != 0xFE) return L"<no byte-order mark>";
  std::u16string units;
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
  std::wstring text = tzp::Utf16ToWide(units);
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')) out += text[i];
  return out;
}

size_t CountLines(const std::wstring& text) {
  size_t lines = 0;
  for (wchar_t c : text) lines += c == L'\n';
  return lines;
}

template <class Pred>
bool WaitForLog(Pred pred) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

class LogWriter : public testing::Test {
protected:
  void SetUp() override {
    CRXKernel_Log::Quit();
    ASSERT_EQ(0u, CRXKernel_Log::m_Double.WriteSize()) << "lines left over by an earlier test";
  }
  void TearDown() override { CRXKernel_Log::Quit(); }
  std::wstring Stem(const std::string& rel) { return tzp::Utf8ToWide(m_Dir / rel); }

  tzt::ScratchDir m_Dir;
};

}  // namespace

TEST_F(LogWriter, InitClampsTheSizeLimit) {
  const struct {
    unsigned long given;
    DWORD kept;
  } cases[] = {{100, 0x100000}, {0x20000000, 0xA00000}, {0x200000, 0x200000}, {0, 0x100000}};
  for (const auto& c : cases) {
    ASSERT_NE(0, CRXKernel_Log::Init(Stem("logs").c_str(), c.given));
    EXPECT_EQ(c.kept, CRXKernel_Log::m_dwMaxSizePerFile) << c.given;
    EXPECT_NE(nullptr, CRXKernel_Log::m_hThread);
    CRXKernel_Log::Quit();
    EXPECT_EQ(nullptr, CRXKernel_Log::m_hThread);
  }
}

TEST_F(LogWriter, InitWithoutStemStartsNothing) {
  EXPECT_EQ(0, CRXKernel_Log::Init(nullptr, 0x100000));
  EXPECT_EQ(nullptr, CRXKernel_Log::m_hThread);
}

TEST_F(LogWriter, WritesDayFolderAndRotatesPastTheLimit) {
  // Parents of the stem are created too.
  const std::wstring stem = Stem("a/b/logs");
  ASSERT_NE(0, CRXKernel_Log::Init(stem.c_str(), 0));
  // Each line is 65536 characters and a line break: 131076 bytes with CR LF. After the
  // byte-order mark, the eighth line takes 0.txt past 1 MiB; the ninth opens 1.txt.
  const std::wstring line = std::wstring(65536, L'a') + L"\n";
  for (int i = 0; i < 8; ++i) CRXKernel_Log::Log(line.c_str());
  CRXKernel_Log::Log(L"第九 ninth\n");
  CRXKernel_Log::Quit();

  const std::string folder = m_Dir / ("a/b/logs/" + Today());
  ASSERT_TRUE(fs::is_directory(folder));
  const std::wstring first = ReadLogFile(folder + "/0.txt");
  EXPECT_EQ(8u, CountLines(first));
  EXPECT_EQ(8 * line.size(), first.size());
  EXPECT_GT(fs::file_size(folder + "/0.txt"), 0x100000u);
  EXPECT_EQ(L"第九 ninth\n", ReadLogFile(folder + "/1.txt"));
  EXPECT_FALSE(fs::exists(folder + "/2.txt"));
}

TEST_F(LogWriter, LinesQueuedBeforeInitAreWrittenAndBounded) {
  // Without a writer only the first 10000 lines are kept.
  for (int i = 0; i < 10005; ++i) CRXKernel_Log::Log((L"early " + std::to_wstring(i) + L"\n").c_str());
  EXPECT_EQ(CRXKernel_Log::m_sdwMaxInfoWait, CRXKernel_Log::m_Double.WriteSize());
  ASSERT_NE(0, CRXKernel_Log::Init(Stem("logs").c_str(), 0xA00000));
  CRXKernel_Log::Quit();
  const std::wstring text = ReadLogFile(m_Dir / ("logs/" + Today() + "/0.txt"));
  EXPECT_EQ(10000u, CountLines(text));
  EXPECT_EQ(0u, text.find(L"early 0\n"));
  EXPECT_NE(std::wstring::npos, text.find(L"early 9999\n"));
  EXPECT_EQ(std::wstring::npos, text.find(L"early 10000\n"));
}

TEST_F(LogWriter, FolderThatCannotBeMadeLosesTheBatchOnly) {
  ASSERT_TRUE(tzt::WriteFile(m_Dir / "blocker", "a file where the stem should be"));
  ASSERT_NE(0, CRXKernel_Log::Init(Stem("blocker").c_str(), 0));
  CRXKernel_Log::Log(L"lost\n");
  CRXKernel_Log::Quit();
  EXPECT_TRUE(fs::is_regular_file(m_Dir / "blocker"));
  // The writer starts again cleanly afterwards.
  ASSERT_NE(0, CRXKernel_Log::Init(Stem("logs").c_str(), 0));
  CRXKernel_Log::Log(L"kept\n");
  CRXKernel_Log::Quit();
  EXPECT_EQ(L"kept\n", ReadLogFile(m_Dir / ("logs/" + Today() + "/0.txt")));
}

// The writer is held inside a batch of more than 10000 lines by making its file a FIFO
// that nobody reads yet: new lines are dropped meanwhile, and accepted again once the
// writer is through with that batch.
TEST_F(LogWriter, DropsNewLinesWhileABigBatchIsWritten) {
  const std::string folder = m_Dir / ("logs/" + Today());
  fs::create_directories(folder);
  const std::string fifo = folder + "/0.txt";
  ASSERT_EQ(0, mkfifo(fifo.c_str(), 0600));

  ASSERT_NE(0, CRXKernel_Log::Init(Stem("logs").c_str(), 0));
  CRXKernel_Log::Log(L"first\n");  // the writer takes it and blocks opening the FIFO
  ASSERT_TRUE(WaitForLog([] { return CRXKernel_Log::m_Double.ReadSize() == 1; }));
  for (int i = 0; i < 10001; ++i) CRXKernel_Log::Log((L"line " + std::to_wstring(i) + L"\n").c_str());

  const int reader = open(fifo.c_str(), O_RDONLY);  // lets the writer open its file
  ASSERT_GE(reader, 0);
  // The writer takes the 10001 lines and stalls once the FIFO is full.
  ASSERT_TRUE(WaitForLog([] { return CRXKernel_Log::m_Double.ReadSize() > CRXKernel_Log::m_sdwMaxInfoWait; }));
  CRXKernel_Log::Log(L"dropped\n");

  std::string bytes;
  std::thread drain([&] {
    char buffer[65536];
    ssize_t count;
    while ((count = read(reader, buffer, sizeof(buffer))) > 0) bytes.append(buffer, static_cast<size_t>(count));
  });
  ASSERT_TRUE(WaitForLog([] { return CRXKernel_Log::m_Double.ReadSize() <= CRXKernel_Log::m_sdwMaxInfoWait; }));
  CRXKernel_Log::Log(L"after\n");
  CRXKernel_Log::Quit();  // closes the file: the drain sees its end
  drain.join();
  close(reader);

  ASSERT_TRUE(tzt::WriteFile(m_Dir / "copy.txt", bytes));
  const std::wstring text = ReadLogFile(m_Dir / "copy.txt");
  EXPECT_EQ(10003u, CountLines(text));
  EXPECT_EQ(0u, text.find(L"first\nline 0\n"));
  EXPECT_EQ(std::wstring::npos, text.find(L"dropped"));
  EXPECT_NE(std::wstring::npos, text.find(L"line 10000\nafter\n"));
}
