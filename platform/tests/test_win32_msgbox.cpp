// Message boxes without a display: handler, defaults and RX_MSGBOX_ANSWER.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace {

class Win32MessageBox : public ::testing::Test {
protected:
  void SetUp() override {
    setenv("RX_TEST", "1", 1);
    unsetenv("RX_MSGBOX_ANSWER");
  }
  void TearDown() override {
    tzp::SetMessageBoxHandler(nullptr);
    unsetenv("RX_MSGBOX_ANSWER");
  }
};

TEST_F(Win32MessageBox, HeadlessGivesSafeDefaults) {
  const struct {
    UINT type;
    int answer;
  } cases[] = {{MB_OK, IDOK},         {MB_OKCANCEL, IDCANCEL},    {MB_ABORTRETRYIGNORE | MB_ICONERROR, IDIGNORE},
               {MB_YESNO, IDNO},      {MB_YESNOCANCEL, IDCANCEL}, {MB_RETRYCANCEL, IDCANCEL}};
  for (const auto& c : cases) {
    EXPECT_EQ(MessageBoxW(nullptr, L"\u4e2d\u6587 text", L"caption", c.type), c.answer) << c.type;
  }
  EXPECT_EQ(MessageBoxA(nullptr, "\xD6\xD0", nullptr, MB_OK), IDOK);
}

TEST_F(Win32MessageBox, EnvironmentOverridesWithButtonsOfTheBox) {
  setenv("RX_MSGBOX_ANSWER", "retry", 1);
  EXPECT_EQ(MessageBoxW(nullptr, L"t", L"c", MB_ABORTRETRYIGNORE), IDRETRY);
  EXPECT_EQ(tzp::DefaultMessageBoxAnswer(MB_RETRYCANCEL), IDRETRY);
  // A box without that button keeps its default.
  EXPECT_EQ(tzp::DefaultMessageBoxAnswer(MB_OK), IDOK);
  setenv("RX_MSGBOX_ANSWER", "3", 1);
  EXPECT_EQ(tzp::DefaultMessageBoxAnswer(MB_ABORTRETRYIGNORE), IDABORT);
  setenv("RX_MSGBOX_ANSWER", "nonsense", 1);
  EXPECT_EQ(tzp::DefaultMessageBoxAnswer(MB_YESNO), IDNO);
}

TEST_F(Win32MessageBox, HandlerScriptsAnswersFromAnyThread) {
  std::mutex mutex;
  std::vector<tzp::MessageBoxCall> calls;
  tzp::SetMessageBoxHandler([&](const tzp::MessageBoxCall& call) {
    std::lock_guard<std::mutex> lock(mutex);
    calls.push_back(call);
    return IDABORT;
  });
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    threads.emplace_back([] { EXPECT_EQ(MessageBoxW(nullptr, L"load failed", nullptr, MB_ABORTRETRYIGNORE), IDABORT); });
  }
  for (auto& t : threads) t.join();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].text, L"load failed");
  EXPECT_EQ(calls[0].caption, L"Error");
  EXPECT_EQ(calls[0].type, static_cast<UINT>(MB_ABORTRETRYIGNORE));
}

TEST_F(Win32MessageBox, HandlerMayShowABoxItself) {
  int depth = 0;
  tzp::SetMessageBoxHandler([&](const tzp::MessageBoxCall& call) {
    if (++depth == 1) {
      // A nested box and a handler swap from inside a handler do not dead-lock.
      const int inner = MessageBoxW(nullptr, L"inner", call.caption.c_str(), MB_YESNO);
      tzp::SetMessageBoxHandler(nullptr);
      return inner == IDYES ? IDOK : IDCANCEL;
    }
    return IDYES;
  });
  EXPECT_EQ(MessageBoxW(nullptr, L"outer", L"c", MB_OKCANCEL), IDOK);
  EXPECT_EQ(depth, 2);
  // The handler is gone: the default answers.
  EXPECT_EQ(MessageBoxW(nullptr, L"after", L"c", MB_OKCANCEL), IDCANCEL);
}

}  // namespace
