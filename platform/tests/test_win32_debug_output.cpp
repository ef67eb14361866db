// Debugger output: on stderr only when someone can read it (a terminal, a debugger, or
// RX_DEBUG_OUTPUT).
#include <windows.h>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// What the calls write to stderr while it is the given descriptor.
std::string Captured(int fd, int readFrom) {
  fflush(stderr);
  const int saved = dup(STDERR_FILENO);
  dup2(fd, STDERR_FILENO);
  OutputDebugStringW(L"wide \u4e2d\n");
  OutputDebugStringA("narrow\n");
  OutputDebugStringW(nullptr);
  fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string out;
  char buffer[256];
  pollfd p{readFrom, POLLIN, 0};
  while (poll(&p, 1, 100) > 0) {
    const ssize_t n = read(readFrom, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  return out;
}

TEST(Win32DebugOutput, OnlyWhereSomeoneReads) {
  if (getenv("RX_DEBUG_OUTPUT") != nullptr || IsDebuggerPresent()) GTEST_SKIP() << "output asked for";
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  EXPECT_EQ(Captured(pipeFds[1], pipeFds[0]), "");  // a pipe: nobody is looking
  setenv("RX_DEBUG_OUTPUT", "1", 1);
  EXPECT_EQ(Captured(pipeFds[1], pipeFds[0]), "wide \xe4\xb8\xad\nnarrow\n");
  unsetenv("RX_DEBUG_OUTPUT");
  close(pipeFds[0]);
  close(pipeFds[1]);

  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) GTEST_SKIP() << "no terminal to be had";
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  EXPECT_EQ(Captured(slave, master), "wide \xe4\xb8\xad\nnarrow\n");
  close(slave);
  close(master);
}

}  // namespace
