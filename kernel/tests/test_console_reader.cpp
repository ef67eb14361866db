// The console command reader, fed through a pipe.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "RXKernel_Console.h"

namespace {

// Runs the reader on a pipe in place of standard input. The console's state is static and shared
// by all tests, so SetUp resets it before Init and TearDown restores it.
class ConsoleReader : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(0, pipe(m_Pipe));
    CRXKernel_Console::SetInput(m_Pipe[0]);
    CRXKernel_Console::m_bCanQuit = 0;
    // Discards lines an earlier test may have left queued, before the reader starts.
    CRXKernel_Console::Cmds();
    CRXKernel_Console::Cmds();
    ASSERT_NE(0, CRXKernel_Console::Init());
  }
  void TearDown() override {
    // Quit comes first, so the reader has stopped before its input is switched and the pipe
    // closed. Some tests have already called Quit, so a second call must be harmless.
    CRXKernel_Console::Quit();
    CRXKernel_Console::SetInput(0);
    CRXKernel_Console::m_bCanQuit = 0;
    CloseWriter();
    close(m_Pipe[0]);
  }

  void Type(const std::string& bytes) {
    ASSERT_EQ(static_cast<ssize_t>(bytes.size()), write(m_Pipe[1], bytes.data(), bytes.size()));
  }
  void CloseWriter() {
    if (m_Pipe[1] >= 0) close(m_Pipe[1]);
    // Marks the end as closed, since TearDown calls this again after a test that closed it to
    // signal end of input.
    m_Pipe[1] = -1;
  }

  // Collects batches until count lines have arrived (or a generous time has passed).
  std::vector<std::wstring> Collect(size_t count) {
    std::vector<std::wstring> lines;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (lines.size() < count && std::chrono::steady_clock::now() < deadline) {
      CRXKernel_Vector<std::wstring>* batch = CRXKernel_Console::Cmds();
      // The lines are copied out before the next Cmds call, as the batch stays the console's own.
      for (uint32_t i = 0; i < batch->Size(); ++i) lines.push_back((*batch)[i]);
      if (lines.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return lines;
  }

  // The wait is limited to 20 seconds, so a stuck reader fails the test instead of hanging it.
  static bool ReaderEnds() { return WaitForSingleObject(CRXKernel_Console::m_hThread, 20000) == WAIT_OBJECT_0; }

  int m_Pipe[2] = {-1, -1};
};

}  // namespace

TEST_F(ConsoleReader, QueuesLinesInOrderAndQuitStopsItWhileBlocked) {
  // Three lines end in a newline, so three arrive; the carriage return before the second newline
  // is dropped.
  Type("help\nQUIT\r\n中文 text\npartial");
  const std::vector<std::wstring> lines = Collect(3);
  EXPECT_EQ((std::vector<std::wstring>{L"help", L"QUIT", L"中文 text"}), lines);
  // "QUIT" did not stop it: m_bCanQuit is 0. It now waits for the rest of "partial".
  EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(CRXKernel_Console::m_hThread, 0));
  CRXKernel_Console::Quit();
  EXPECT_EQ(nullptr, CRXKernel_Console::m_hThread);
  EXPECT_EQ(0u, CRXKernel_Console::Cmds()->Size());
}

TEST_F(ConsoleReader, QuitCommandStopsTheReaderWhenAllowed) {
  // Set before anything is typed, so the reader finds it when the quit command arrives.
  CRXKernel_Console::m_bCanQuit = 1;
  Type("x\nQuit\nafter\n");
  ASSERT_TRUE(ReaderEnds());
  // The quit command is itself queued, while "after" is never delivered. "Quit" in mixed case is
  // enough to stop the reader.
  EXPECT_EQ((std::vector<std::wstring>{L"x", L"Quit"}), Collect(2));
  EXPECT_EQ(0u, CRXKernel_Console::Cmds()->Size());
  EXPECT_NE(0, CRXKernel_Console::m_bQuit.load());
}

TEST_F(ConsoleReader, EndOfInputEndsTheReader) {
  Type("one\nlast");
  CloseWriter();
  ASSERT_TRUE(ReaderEnds());
  // At end of input the unterminated "last" still counts as a line.
  EXPECT_EQ((std::vector<std::wstring>{L"one", L"last"}), Collect(2));
}

TEST_F(ConsoleReader, CmdsTwiceWithoutInputGivesAnEmptyBatch) {
  Type("a\n");
  ASSERT_EQ(1u, Collect(1).size());
  EXPECT_EQ(0u, CRXKernel_Console::Cmds()->Size());
  EXPECT_EQ(0u, CRXKernel_Console::Cmds()->Size());
}

TEST_F(ConsoleReader, InitAgainAfterQuitReadsAgain) {
  CRXKernel_Console::Quit();
  // SetInput is not repeated: the new reader goes on with the same pipe.
  ASSERT_NE(0, CRXKernel_Console::Init());
  Type("again\n");
  EXPECT_EQ(std::vector<std::wstring>{L"again"}, Collect(1));
}
