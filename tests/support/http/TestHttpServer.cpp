/*
 * Answers HTTP requests on the loopback address from one background thread, following a script
 * that the test sets up. Start binds the socket and launches Serve, which accepts a connection,
 * has Handle read one request and answer it, and closes it before taking the next. The setters run
 * on the test's side and change the file, root, redirect, fault and hold tables under m_Lock.
 * Handle takes that lock briefly for each look and sleeps or sends without it, so the script can
 * change during a transfer. Stop sets m_Stop, which the waiting loops watch, and then joins the
 * thread.
 */
#include "TestHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <future>

namespace tzt {

namespace {

// The size test must come first: for a longer suffix the subtraction would wrap round. An empty
// suffix matches every path.
bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Sends all bytes; false when the peer went away or the server stops.
bool SendAll(int fd, const char* p, size_t n, const std::atomic<bool>& stop) {
  while (n > 0) {
    // Tested on each pass; the poll below waits at most 100 ms, so a stop is noticed while the
    // peer leaves no room to write.
    if (stop.load()) return false;
    pollfd pfd{fd, POLLOUT, 0};
    const int r = ::poll(&pfd, 1, 100);
    if (r < 0 && errno != EINTR) return false;
    if (r <= 0) continue;
    if (pfd.revents & (POLLERR | POLLHUP)) return false;
    // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it SIGPIPE
    // would by default end the test process.
    const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
    if (w < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    // send may take fewer bytes than offered, so the loop goes on from the first unsent byte.
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool SendText(int fd, const std::string& s, const std::atomic<bool>& stop) { return SendAll(fd, s.data(), s.size(), stop); }

// Rejects a backslash anywhere and any component that is exactly "..", while a name such as "a..b"
// passes. For "a/.." the first pass compares "a" and the second, from index 2, finds "..". The
// loop bound is <= so that the component after the last slash is examined too.
bool SafePath(const std::string& rel) {
  size_t start = 0;
  while (start <= rel.size()) {
    size_t end = rel.find('/', start);
    if (end == std::string::npos) end = rel.size();
    if (rel.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return rel.find('\\') == std::string::npos;
}

}  // namespace

HttpServer::HttpServer() = default;

HttpServer::~HttpServer() { Stop(); }

bool HttpServer::Start(uint16_t port) {
  // A second Start on a listening server changes nothing, and its port argument is ignored.
  if (m_Listen >= 0) return true;
  m_Listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (m_Listen < 0) return false;
  const int one = 1;
  ::setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof(addr);
  if (::bind(m_Listen, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(m_Listen, 16) != 0 ||
      ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(m_Listen);
    m_Listen = -1;
    return false;
  }
  // Read back from the socket, because with port 0 the system picks the number during bind.
  m_Port = ntohs(addr.sin_port);
  // Stop leaves the flag set, so it must be cleared before the thread exists or Serve would return
  // at once.
  m_Stop = false;
  // Start returns once the serving thread runs its loop: a thread still starting allocates
  // (the sanitizers' thread set-up does), and a test that forks right after Start would
  // otherwise fork while another thread holds the allocator's lock, and its child would
  // wait for that lock for ever.
  std::promise<void> serving;
  std::future<void> started = serving.get_future();
  m_Thread = std::thread([this, &serving] {
    serving.set_value();
    Serve();
  });
  started.wait();
  return true;
}

void HttpServer::Stop() {
  m_Stop = true;
  // The join comes before the close, so Serve no longer uses the descriptor when it is released.
  // Both steps are guarded, which makes a repeated Stop harmless, including the one from the
  // destructor.
  if (m_Thread.joinable()) m_Thread.join();
  if (m_Listen >= 0) {
    ::close(m_Listen);
    m_Listen = -1;
  }
}

std::string HttpServer::BaseUrl(const std::string& prefix) const {
  return "http://127.0.0.1:" + std::to_string(m_Port) + prefix;
}

void HttpServer::SetFile(const std::string& path, std::string bytes) {
  std::lock_guard<std::mutex> lock(m_Lock);
  // Stores a new string instead of changing the old one: a transfer already under way holds its
  // own shared_ptr and finishes with the earlier bytes.
  m_Files[path] = std::make_shared<const std::string>(std::move(bytes));
}

void HttpServer::RemoveFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Files.erase(path);
}

void HttpServer::SetRoot(const std::string& prefix, const std::string& folder) {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Roots[prefix] = folder;
}

void HttpServer::Redirect(const std::string& path, const std::string& location, int status) {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Redirects[path] = {location, status};
}

void HttpServer::FailNext(const std::string& suffix, int count, int status) {
  std::lock_guard<std::mutex> lock(m_Lock);
  Fault f;
  f.suffix = suffix;
  f.failCount = count;
  f.status = status;
  // Faults are kept in the order they were added, and Handle applies the first one that matches a
  // request.
  m_Faults.push_back(f);
}

void HttpServer::Hold(const std::string& suffix) {
  std::lock_guard<std::mutex> lock(m_Lock);
  // There is one held suffix at a time; a new call replaces it, and Handle sees the change at its
  // next look.
  m_Held = suffix;
}

void HttpServer::Stall(const std::string& suffix, size_t bytesBefore) {
  std::lock_guard<std::mutex> lock(m_Lock);
  Fault f;
  f.suffix = suffix;
  f.stall = true;
  f.stallAfter = bytesBefore;
  m_Faults.push_back(f);
}

void HttpServer::Truncate(const std::string& suffix, size_t bytesSent) {
  std::lock_guard<std::mutex> lock(m_Lock);
  Fault f;
  f.suffix = suffix;
  f.truncate = true;
  f.truncateAt = bytesSent;
  m_Faults.push_back(f);
}

void HttpServer::Pause(const std::string& suffix, size_t bytesBefore) {
  std::lock_guard<std::mutex> lock(m_Lock);
  Fault f;
  f.suffix = suffix;
  f.pause = true;
  f.pauseAt = bytesBefore;
  m_Faults.push_back(f);
}

void HttpServer::Resume() {
  std::lock_guard<std::mutex> lock(m_Lock);
  // Drops all pauses, whatever their suffix. A transfer waiting in Handle notices through Paused,
  // which then finds no match.
  m_Faults.erase(std::remove_if(m_Faults.begin(), m_Faults.end(), [](const Fault& f) { return f.pause; }),
                 m_Faults.end());
}

bool HttpServer::Paused(const std::string& path) const {
  std::lock_guard<std::mutex> lock(m_Lock);
  for (const Fault& f : m_Faults)
    if (f.pause && EndsWith(path, f.suffix)) return true;
  return false;
}

void HttpServer::ClearFaults() {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Faults.clear();
}

std::vector<std::string> HttpServer::Requests() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Requests;
}

size_t HttpServer::CountRequests(const std::string& suffix) const {
  std::lock_guard<std::mutex> lock(m_Lock);
  size_t n = 0;
  for (const std::string& r : m_Requests) {
    // Cuts off the query, so "/m1/sl.dat?v=2" counts for the suffix "sl.dat".
    const std::string path = r.substr(0, r.find('?'));
    if (EndsWith(path, suffix)) ++n;
  }
  return n;
}

void HttpServer::ClearRequests() {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Requests.clear();
}

void HttpServer::Serve() {
  while (!m_Stop.load()) {
    pollfd pfd{m_Listen, POLLIN, 0};
    const int r = ::poll(&pfd, 1, 50);
    // The 50 ms limit brings the loop back to its m_Stop test when no client connects.
    if (r <= 0) continue;
    const int fd = ::accept4(m_Listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    Handle(fd);
    ::close(fd);
  }
}

// On success exactly one output is set: body for a file in memory, filePath for one on disk.
// Memory wins over folders. The path is used as sent, without percent-decoding.
bool HttpServer::Lookup(const std::string& path, std::shared_ptr<const std::string>& body, std::string& filePath) {
  std::lock_guard<std::mutex> lock(m_Lock);
  auto it = m_Files.find(path);
  if (it != m_Files.end()) {
    body = it->second;
    return true;
  }
  for (const auto& root : m_Roots) {
    const std::string& prefix = root.first;
    // The character after the prefix must be a slash with something behind it: prefix "/m1" takes
    // "/m1/sl.dat" and gives "sl.dat", but "/m10/x" fails because index 3 is "0". Roots are tried
    // in sorted order and the first match decides, even if its file is missing.
    if (path.size() > prefix.size() + 1 && path.compare(0, prefix.size(), prefix) == 0 && path[prefix.size()] == '/') {
      const std::string rel = path.substr(prefix.size() + 1);
      if (!SafePath(rel)) return false;
      filePath = root.second + "/" + rel;
      return ::access(filePath.c_str(), R_OK) == 0;
    }
  }
  return false;
}

void HttpServer::Handle(int fd) {
  // The request head, up to 16 KiB, within 5 seconds.
  std::string head;
  char buf[4096];
  for (int waited = 0; head.find("\r\n\r\n") == std::string::npos;) {
    // waited grows by 50 for each idle poll only, so arriving data does not count towards the
    // limit. Leaving here sends no answer; Serve just closes the connection.
    if (m_Stop.load() || head.size() > 16384 || waited > 5000) return;
    pollfd pfd{fd, POLLIN, 0};
    const int r = ::poll(&pfd, 1, 50);
    if (r <= 0) {
      waited += 50;
      continue;
    }
    const ssize_t n = ::recv(fd, buf, sizeof(buf), 0);
    if (n <= 0) return;
    head.append(buf, static_cast<size_t>(n));
  }
  // For "GET /m1/sl.dat?v=2 HTTP/1.1" the spaces are at 3 and 18, so the target is the 14
  // characters from index 4 and the path its first 10.
  const size_t sp1 = head.find(' ');
  const size_t sp2 = sp1 == std::string::npos ? std::string::npos : head.find(' ', sp1 + 1);
  if (sp2 == std::string::npos) {
    SendText(fd, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", m_Stop);
    return;
  }
  const std::string method = head.substr(0, sp1);
  const std::string target = head.substr(sp1 + 1, sp2 - sp1 - 1);
  const std::string path = target.substr(0, target.find('?'));
  // A held answer waits until the test releases it.
  for (;;) {
    std::string held;
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      // Copied in a short scope so the lock is free during the sleep; otherwise the call that
      // releases the hold could not get in.
      held = m_Held;
    }
    if (held.empty() || !EndsWith(path, held) || m_Stop.load()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Fault fault;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    // Recorded after the hold, so a held request does not show in Requests until it is released.
    // Failed and redirected requests are recorded too.
    m_Requests.push_back(target);
    for (Fault& f : m_Faults) {
      if (!EndsWith(path, f.suffix)) continue;
      if (f.failCount > 0) {
        --f.failCount;
        fault = f;
        // The copy is marked as failing by hand: with FailNext count 1 the stored counter has just
        // dropped to 0, and the test below would miss it. A used-up entry stays in the list but
        // matches no more.
        fault.failCount = 1;
        break;
      }
      if (f.stall || f.truncate || f.pause) {
        fault = f;
        break;
      }
    }
  }
  if (fault.failCount > 0) {
    char line[160];
    std::snprintf(line, sizeof(line), "HTTP/1.1 %d Failing\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
                  fault.status);
    SendText(fd, line, m_Stop);
    return;
  }
  std::pair<std::string, int> redirect;
  {
    std::lock_guard<std::mutex> lock(m_Lock);
    auto it = m_Redirects.find(path);
    if (it != m_Redirects.end()) redirect = it->second;
  }
  // An empty location counts as no redirect. This comes before the method check, so a redirect
  // answers any method, and a pending failure comes before both.
  if (!redirect.first.empty()) {
    SendText(fd,
             "HTTP/1.1 " + std::to_string(redirect.second) + " Moved\r\nLocation: " + redirect.first +
                 "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n",
             m_Stop);
    return;
  }
  if (method != "GET") {
    SendText(fd, "HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", m_Stop);
    return;
  }
  std::shared_ptr<const std::string> body;
  std::string filePath;
  if (!Lookup(path, body, filePath)) {
    SendText(fd, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", m_Stop);
    return;
  }
  FILE* file = nullptr;
  uint64_t length = 0;
  // Tests the pointer, not the size, so an empty file in memory is still served from here.
  if (body) {
    length = body->size();
  } else {
    file = std::fopen(filePath.c_str(), "rb");
    if (!file || std::fseek(file, 0, SEEK_END) != 0) {
      if (file) std::fclose(file);
      SendText(fd, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", m_Stop);
      return;
    }
    length = static_cast<uint64_t>(ftello(file));
    std::fseek(file, 0, SEEK_SET);
  }
  char line[200];
  std::snprintf(line, sizeof(line),
                "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: %llu\r\n"
                "Connection: close\r\n\r\n",
                static_cast<unsigned long long>(length));
  // The header above already announces the full length; only the body is cut, which is how the
  // client sees a short transfer.
  uint64_t limit = length;
  if (fault.stall) limit = std::min<uint64_t>(length, fault.stallAfter);
  if (fault.truncate) limit = std::min<uint64_t>(length, fault.truncateAt);
  bool ok = SendText(fd, line, m_Stop);
  std::vector<char> chunk(1 << 20);
  const size_t rate = m_Rate.load();
  // With a rate, tenth-second pieces at a steady pace.
  const size_t piece = rate ? std::max<size_t>(1, std::min<size_t>(chunk.size(), rate / 10)) : chunk.size();
  const auto start = std::chrono::steady_clock::now();
  for (uint64_t sent = 0; ok && sent < limit;) {
    if (fault.pause && sent == fault.pauseAt) {
      // Held here until the test resumes it.
      while (!m_Stop.load() && Paused(path)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (rate) {
      // Due times count from the start of the body, so delays do not add up: at 1000000 bytes per
      // second, byte 300000 is due after 300 ms. After a pause the sending catches up without
      // waiting.
      const auto due = start + std::chrono::microseconds(sent * 1000000 / rate);
      while (!m_Stop.load() && std::chrono::steady_clock::now() < due) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    uint64_t upTo = limit;
    // Ends a piece exactly at the pause point, since the test above needs equality. With pauseAt
    // 1500000 and no rate, the pieces are 1048576 and then 451424 bytes.
    if (fault.pause && sent < fault.pauseAt) upTo = std::min<uint64_t>(limit, fault.pauseAt);
    const size_t n = static_cast<size_t>(std::min<uint64_t>(piece, upTo - sent));
    if (body) {
      ok = SendAll(fd, body->data() + sent, n, m_Stop);
    } else {
      // A short read, as when the file shrank after its length was taken, ends the answer early.
      ok = std::fread(chunk.data(), 1, n, file) == n && SendAll(fd, chunk.data(), n, m_Stop);
    }
    sent += n;
  }
  if (file) std::fclose(file);
  if (ok && fault.stall) {
    // Hold the connection open until the client gives up or the server stops.
    while (!m_Stop.load()) {
      pollfd pfd{fd, POLLIN, 0};
      if (::poll(&pfd, 1, 50) > 0) {
        // A result of 0 means the client closed; further bytes from it are read and dropped.
        if (::recv(fd, buf, sizeof(buf), 0) <= 0) break;
      }
    }
  }
}

}  // namespace tzt
