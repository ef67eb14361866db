/*
 * Checks that CRXNetwork_T::Quit prints the number of sockets still alive and does not finish
 * while one remains. The first test collects the output after Quit has returned. The second runs
 * Quit on its own thread and reads its lines through a pipe, so the first printed count tells the
 * test when to close the last socket.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "RXNetwork.h"
#include "RXNetwork_T.h"
#include "RXNetwork_T_Socket.h"

namespace {

// Standard output led into a pipe, so that a test reads what another thread prints while
// it prints.
class StdoutPipe {
public:
  StdoutPipe() {
    std::fflush(stdout);
    if (pipe(m_Fds) != 0) return;
    m_Saved = dup(1);
    // Descriptor 1 and m_Fds[1] now both hold the write end, so Line sees the end of the pipe only
    // after Restore has replaced one and closed the other.
    dup2(m_Fds[1], 1);
  }
  ~StdoutPipe() {
    Restore();
    if (m_Fds[0] >= 0) close(m_Fds[0]);
  }
  StdoutPipe(const StdoutPipe&) = delete;
  StdoutPipe& operator=(const StdoutPipe&) = delete;

  bool Ok() const { return m_Saved >= 0; }
  void Restore() {
    if (m_Saved < 0) return;
    std::fflush(stdout);
    dup2(m_Saved, 1);
    close(m_Saved);
    close(m_Fds[1]);
    m_Saved = -1;
  }
  // The next line, or "" at the end of the pipe.
  std::string Line() {
    std::string line;
    char c;
    while (read(m_Fds[0], &c, 1) == 1) {
      line += c;
      if (c == '\n') break;
    }
    return line;
  }

private:
  int m_Fds[2] = {-1, -1};
  int m_Saved = -1;
};

class LoopbackQuit : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_EQ(CRXNetwork::Init(), 1); }
  void TearDown() override { CRXNetwork::Quit(); }
};

TEST_F(LoopbackQuit, AllClosedWaitsOneSecondAndPrintsOnce) {
  CRXNetwork_T t;
  ASSERT_EQ(t.Init(2, 3), 1);
  EXPECT_EQ(t.m_Threads.Size(), 3u);
  ::testing::internal::CaptureStdout();
  const auto start = std::chrono::steady_clock::now();
  t.Quit();
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "left sockets: 0\n");
  EXPECT_GE(took, std::chrono::milliseconds(900));
  EXPECT_EQ(t.m_Threads.Size(), 0u);
  EXPECT_EQ(t.m_hIOCP, nullptr);
}

TEST_F(LoopbackQuit, KeepsWaitingWhileASocketLives) {
  CRXNetwork_T t;
  ASSERT_EQ(t.Init(1, 2), 1);
  CRXNetwork_T_Socket* s = t.NewSocket();
  ASSERT_NE(s, nullptr);
  s->Open(INVALID_SOCKET, CRXNetwork_T_Socket::S_CLOSE);

  StdoutPipe out;
  ASSERT_TRUE(out.Ok());
  std::thread quit([&] { t.Quit(); });
  const std::string first = out.Line();
  t.Close(&s, 0);
  std::string last = out.Line();
  int ones = 1;
  // Quit may print one more count before it notices the Close, so a second line of 1 is accepted.
  while (last == "left sockets: 1\n") {
    ++ones;
    last = out.Line();
  }
  quit.join();
  out.Restore();
  // Checked after Restore, since a failure message goes to standard output and would be lost in
  // the pipe.
  EXPECT_EQ(first, "left sockets: 1\n");
  EXPECT_EQ(last, "left sockets: 0\n");
  EXPECT_LE(ones, 2);
  EXPECT_EQ(t.m_Threads.Size(), 0u);
}

}  // namespace
