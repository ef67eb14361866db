// The kernel's abort/retry/ignore box, answered through the platform's test hook.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <utility>
#include <vector>

#include "RXKernel.h"

namespace {

// What ShowWindow was asked to do.
std::vector<std::pair<HWND, int>> g_Shown;
BOOL RecordShow(HWND window, int command) {
  g_Shown.emplace_back(window, command);
  return TRUE;
}
HWND const kWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(7));

class KernelMessageBox : public testing::Test {
protected:
  void SetUp() override {
    g_Shown.clear();
    tzp::SetActiveWindow(kWindow);
    m_PreviousHook = tzp::SetShowWindowHook(RecordShow);
  }
  void TearDown() override {
    tzp::SetMessageBoxHandler(tzp::MessageBoxHandler());
    tzp::SetShowWindowHook(m_PreviousHook);
    tzp::SetActiveWindow(nullptr);
  }
  tzp::ShowWindowHook m_PreviousHook = nullptr;

  // Every box is answered with answer and recorded.
  void AnswerWith(int answer) {
    tzp::SetMessageBoxHandler([this, answer](const tzp::MessageBoxCall& call) {
      m_Calls.push_back(call);
      return answer;
    });
  }

  std::vector<tzp::MessageBoxCall> m_Calls;
};

void NoteAbort(int) {
  static const char text[] = "abort raised\n";
  ssize_t ignored = write(2, text, sizeof(text) - 1);
  (void)ignored;
}

}  // namespace

TEST_F(KernelMessageBox, IgnoreReturnsWithTheActiveWindowShown) {
  AnswerWith(IDIGNORE);
  CRXKernel::MessageBox(L"File not found ...model/a.x");
  EXPECT_EQ((std::vector<std::pair<HWND, int>>{{kWindow, SW_SHOW}}), g_Shown);
  ASSERT_EQ(1u, m_Calls.size());
  EXPECT_EQ(L"File not found ...model/a.x", m_Calls[0].text);
  EXPECT_EQ(L"CRXKernel::MessageBox", m_Calls[0].caption);
  EXPECT_EQ(static_cast<UINT>(MB_ABORTRETRYIGNORE), m_Calls[0].type & 0xF);
}

TEST_F(KernelMessageBox, RetryWithoutDebuggerAndNoAnswerReturn) {
  if (IsDebuggerPresent()) GTEST_SKIP() << "Retry breaks into an attached debugger";
  for (int answer : {IDRETRY, 0, IDCANCEL}) {
    AnswerWith(answer);
    CRXKernel::MessageBox(L"go on");
  }
  EXPECT_EQ(3u, m_Calls.size());
  // Retry went on as Ignore; the others just returned.
  EXPECT_EQ((std::vector<std::pair<HWND, int>>{{kWindow, SW_SHOW}}), g_Shown);
}

TEST_F(KernelMessageBox, HeadlessDefaultIsIgnore) {
  unsetenv("RX_MSGBOX_ANSWER");
  EXPECT_EQ(IDIGNORE, tzp::DefaultMessageBoxAnswer(MB_ABORTRETRYIGNORE));
  CRXKernel::MessageBox(L"headless box answered at once");
}

// Abort raises SIGABRT for an installed crash handler; when the handler returns, the
// process ends with exit code 3.
TEST_F(KernelMessageBox, AbortRaisesTheSignalThenExitsWith3) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::signal(SIGABRT, NoteAbort);
        AnswerWith(IDABORT);
        CRXKernel::MessageBox(L"fatal");
      },
      testing::ExitedWithCode(3), "abort raised");
}
