/*
 * Reads raw bytes on a thread of its own, cuts them into lines and queues them for one consumer.
 * The thread polls the input together with a pipe, so Quit can wake it with one byte and then wait
 * for it. Init and Quit change the thread handle and the pipe without a lock, so their calls must
 * not overlap.
 */
#include "RXKernel_Console.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cwctype>

CRXKernel_Double<std::wstring> CRXKernel_Console::m_Double;
std::atomic<int> CRXKernel_Console::m_bQuit(0);
std::atomic<int> CRXKernel_Console::m_bCanQuit(0);
HANDLE CRXKernel_Console::m_hThread = nullptr;

namespace {

int g_nInput = 0;
// Written by Quit to wake the reader out of its poll.
int g_Wake[2] = {-1, -1};

bool IsQuit(const std::wstring& line) {
  static const wchar_t kQuit[] = L"quit";
  if (line.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (std::towlower(static_cast<wint_t>(line[i])) != static_cast<wint_t>(kQuit[i])) return false;
  return true;
}

// Queues one line (without its line feed); true when it stops the reader.
bool QueueLine(std::string bytes) {
  if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  std::wstring line = tzp::Utf8ToWide(bytes);
  const bool quit = IsQuit(line) && CRXKernel_Console::m_bCanQuit != 0;
  // The line is queued before the flag is set, so the consumer also receives the "quit" that stops
  // the reader.
  CRXKernel_Console::m_Double.Push(std::move(line));
  if (quit) CRXKernel_Console::m_bQuit = 1;
  return quit;
}

void CloseWake() {
  for (int& fd : g_Wake) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

// Defined after m_Double, so it is destroyed before it, and the reader has ended by the time its
// queue goes away.
struct CShutdown {
  ~CShutdown() { CRXKernel_Console::Quit(); }
} g_Shutdown;

}  // namespace

void CRXKernel_Console::SetInput(int fd) { g_nInput = fd; }

int CRXKernel_Console::Init() {
  if (m_hThread) return 1;
  if (pipe2(g_Wake, O_CLOEXEC) != 0) {
    g_Wake[0] = g_Wake[1] = -1;
    return 0;
  }
  // Clears the flag left by an earlier Quit, which would end the new thread at once.
  m_bQuit = 0;
  m_hThread = CreateThread(nullptr, 0, &CRXKernel_Console::Thread, nullptr, 0, nullptr);
  if (!m_hThread) CloseWake();
  return m_hThread ? 1 : 0;
}

DWORD WINAPI CRXKernel_Console::Thread(LPVOID) {
  std::string pending;
  char buffer[4096];
  while (!m_bQuit) {
    pollfd fds[2] = {{g_nInput, POLLIN, 0}, {g_Wake[0], POLLIN, 0}};
    const int ready = poll(fds, 2, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[1].revents) break;  // Quit
    if (fds[0].revents & POLLNVAL) break;
    // A hang-up or error also goes on to read, which delivers the remaining bytes and then reports
    // the end or the failure.
    if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    const ssize_t count = read(g_nInput, buffer, sizeof(buffer));
    if (count < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      break;
    }
    if (count == 0) {  // end of input: a last unterminated line still counts
      if (!pending.empty()) QueueLine(pending);
      break;
    }
    pending.append(buffer, static_cast<size_t>(count));
    size_t start = 0;
    // If pending holds "ab\ncd\nef", this queues "ab" and "cd" and keeps "ef" for the next read.
    // Bytes are decoded only as whole lines, so a UTF-8 sequence split between two reads stays
    // intact.
    for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
      if (QueueLine(pending.substr(start, end - start))) return 0;
    }
    pending.erase(0, start);
  }
  return 0;
}

CRXKernel_Vector<std::wstring>* CRXKernel_Console::Cmds() { return m_Double.Swap(); }

void CRXKernel_Console::Quit() {
  m_bQuit = 1;
  if (!m_hThread) return;
  if (g_Wake[1] >= 0) {
    const char wake = 1;
    ssize_t written;
    do {
      written = write(g_Wake[1], &wake, 1);
    } while (written < 0 && errno == EINTR);
  }
  // A reader that ended by itself still has its handle, so this call is needed before Init can
  // start another.
  WaitForSingleObject(m_hThread, INFINITE);
  CloseHandle(m_hThread);
  m_hThread = nullptr;
  // The pipe is closed only after the thread has ended, since the thread polls its read end.
  CloseWake();
}
