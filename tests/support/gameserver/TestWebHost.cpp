/*
 * Runs a small HTTP/1.1 server on the loopback interface that hands out registered files and
 * records portrait uploads. One serving thread polls the listening socket and handles each
 * connection from head to answer before it accepts the next, so a slow client delays those behind
 * it. A request passes through head parsing, form parsing and the session check before it reaches
 * a file or an upload. The file table and the recorded requests are shared with the callers'
 * threads and guarded by one mutex, which is released before anything is logged or sent.
 */
#include "TestWebHost.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace tzt {

namespace {

// Loops because send may take only part of the text. A client that leaves no room for 5 seconds
// fails the call, and MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE
// that would end the process.
bool SendAll(int fd, const std::string& s) {
  const char* p = s.data();
  size_t n = s.size();
  while (n > 0) {
    pollfd pfd{fd, POLLOUT, 0};
    const int r = ::poll(&pfd, 1, 5000);
    if (r <= 0) return false;
    const ssize_t w = ::send(fd, p, n, MSG_NOSIGNAL);
    if (w < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

// Content-Length counts the bytes of body, and the head announces the close that Serve performs
// after each request.
std::string Answer(int status, const char* reason, const std::string& body, const char* type = "text/plain") {
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::string Lower(std::string s) {
  // The cast matters: tolower is undefined for negative values, which a plain char above 127 can
  // be.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The value of a header (name in lower case), or empty.
std::string Header(const std::string& head, const std::string& name) {
  // The search starts at the first line break, so the request line is skipped; text without such a
  // first line needs a leading "\r\n". A line counts only if a "\r\n" ends it, an empty line stops
  // the search, and the first match wins.
  size_t at = head.find("\r\n");
  while (at != std::string::npos && at + 2 < head.size()) {
    const size_t from = at + 2;
    const size_t end = head.find("\r\n", from);
    if (end == std::string::npos || end == from) break;
    const std::string line = head.substr(from, end - from);
    const size_t colon = line.find(':');
    if (colon != std::string::npos && Lower(line.substr(0, colon)) == name) {
      size_t v = colon + 1;
      while (v < line.size() && line[v] == ' ') ++v;
      return line.substr(v);
    }
    at = end;
  }
  return std::string();
}

// The query without the session parameter.
std::string WithoutSession(const std::string& query) {
  // Empty pairs are dropped too: "a=1&&session=ab&b=2" becomes "a=1&b=2". The last pass sets from
  // to size + 1, which ends the loop.
  std::string out;
  size_t from = 0;
  while (from <= query.size()) {
    size_t end = query.find('&', from);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(from, end - from);
    if (!pair.empty() && pair.compare(0, 8, "session=") != 0 && pair != "session") out += (out.empty() ? "" : "&") + pair;
    from = end + 1;
  }
  return out;
}

// Equal texts, in a time that does not depend on where they differ.
bool SameToken(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char d = 0;
  // Differing bits accumulate in d, so one mismatch anywhere leaves it non-zero without ending the
  // loop early.
  for (size_t i = 0; i < a.size(); ++i) d |= static_cast<unsigned char>(a[i] ^ b[i]);
  return d == 0;
}

}  // namespace

WebHost::WebHost(Log log) : m_Log(std::move(log)) {
  std::random_device random;
  static const char digits[] = "0123456789abcdef";
  // Each draw adds one hex digit, 4 random bits, which makes a token of 32 characters.
  for (int i = 0; i < 32; ++i) m_strToken += digits[random() % 16];
}

WebHost::~WebHost() { Stop(); }

void WebHost::Say(const std::string& text) {
  if (m_Log) m_Log(text);
}

bool WebHost::Start(uint16_t port) {
  // A second call while listening succeeds but keeps the old port, whatever port is asked for.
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
  // getsockname has filled addr with the bound address, so port 0 yields here the free port the
  // system picked.
  m_Port = ntohs(addr.sin_port);
  // Cleared before the thread starts, so that a host stopped earlier can serve again.
  m_Stop = false;
  m_Thread = std::thread([this] { Serve(); });
  return true;
}

// The thread is joined before the socket is closed because Serve polls that descriptor. Call this
// from another thread, so not from the log function, since a thread cannot join itself. Repeated
// calls, or one without a Start, do nothing harmful to the state.
void WebHost::Stop() {
  m_Stop = true;
  if (m_Thread.joinable()) m_Thread.join();
  if (m_Listen >= 0) {
    ::close(m_Listen);
    m_Listen = -1;
  }
}

// Handle looks files up without the session parameter, so target must not contain it. An existing
// entry is replaced.
void WebHost::SetFile(const std::string& target, std::string bytes) {
  std::lock_guard<std::mutex> lock(m_Lock);
  m_Files[target] = std::move(bytes);
}

std::vector<WebHost::Upload> WebHost::Uploads() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Uploads;
}

std::vector<std::string> WebHost::Refused() const {
  std::lock_guard<std::mutex> lock(m_Lock);
  return m_Refused;
}

// The first pair of the name wins and its value is returned as written, with no percent-decoding.
// A pair without "=" counts as present with an empty value: "a&b=2" has "a". On false, value is
// left untouched.
bool WebHost::Param(const std::string& query, const std::string& name, std::string* value) {
  size_t from = 0;
  while (from <= query.size()) {
    size_t end = query.find('&', from);
    if (end == std::string::npos) end = query.size();
    const std::string pair = query.substr(from, end - from);
    const size_t eq = pair.find('=');
    if (pair.substr(0, eq) == name) {
      if (value != nullptr) *value = eq == std::string::npos ? std::string() : pair.substr(eq + 1);
      return true;
    }
    from = end + 1;
  }
  return false;
}

// Walks from delimiter to delimiter and succeeds only at the closing one. Parts read before a
// failure stay in the map, and a repeated name keeps its last part. Each entry holds the file name
// first, then the content.
bool WebHost::Multipart(const std::string& body, const std::string& boundary,
                        std::map<std::string, std::pair<std::string, std::string>>* parts) {
  if (boundary.empty() || boundary.size() > 200) return false;
  const std::string delimiter = "--" + boundary;
  size_t at = body.find(delimiter);
  if (at == std::string::npos) return false;
  for (;;) {
    at += delimiter.size();
    if (body.compare(at, 2, "--") == 0) return true;  // the closing delimiter
    if (body.compare(at, 2, "\r\n") != 0) return false;
    const size_t head = at + 2;
    const size_t headEnd = body.find("\r\n\r\n", head);
    if (headEnd == std::string::npos) return false;
    // The "\r\n" before a delimiter belongs to the delimiter, not to the content. Searching from
    // headEnd + 4 lets an empty part match at once, with length 0.
    const size_t next = body.find("\r\n" + delimiter, headEnd + 4);
    if (next == std::string::npos) return false;
    // The leading "\r\n" stands in for the request line that Header skips; without it the part's
    // first header would be missed.
    const std::string partHead = "\r\n" + body.substr(head, headEnd - head) + "\r\n";
    const std::string disposition = Header(partHead + "\r\n", "content-disposition");
    auto field = [&](const std::string& key) {
      const std::string marker = key + "=\"";
      const size_t from = disposition.find(marker);
      if (from == std::string::npos) return std::string();
      const size_t to = disposition.find('"', from + marker.size());
      return to == std::string::npos ? std::string() : disposition.substr(from + marker.size(), to - from - marker.size());
    };
    const std::string name = field("name");
    if (name.empty()) return false;
    (*parts)[name] = std::make_pair(field("filename"), body.substr(headEnd + 4, next - headEnd - 4));
    // Steps over the "\r\n" so that at is again the start of a delimiter, as the top of the loop
    // expects.
    at = next + 2;
  }
}

void WebHost::Serve() {
  while (!m_Stop.load()) {
    pollfd pfd{m_Listen, POLLIN, 0};
    // The short wait bounds how long an idle server takes to notice m_Stop.
    if (::poll(&pfd, 1, 50) <= 0) continue;
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    const int fd = ::accept4(m_Listen, reinterpret_cast<sockaddr*>(&from), &fromSize, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // The address goes on in host order; 0 stands for unknown and never matches a session peer.
    Handle(fd, from.sin_family == AF_INET ? ntohl(from.sin_addr.s_addr) : 0);
    ::close(fd);
  }
}

void WebHost::Handle(int fd, uint32_t peer) {
  // The head, then the body by its length, within 5 seconds.
  std::string data;
  char buf[4096];
  size_t headEnd = std::string::npos;
  size_t want = 0;
  for (int waited = 0;;) {
    if (headEnd == std::string::npos) {
      headEnd = data.find("\r\n\r\n");
      if (headEnd == std::string::npos && data.size() > 16384) {
        SendAll(fd, Answer(431, "Request Header Fields Too Large", ""));
        return;
      }
      if (headEnd != std::string::npos) {
        // The cut keeps the "\r\n" of the last header, which Header needs to see that line as
        // complete.
        const std::string length = Header(data.substr(0, headEnd + 2), "content-length");
        char* end = nullptr;
        const unsigned long long n = length.empty() ? 0 : std::strtoull(length.c_str(), &end, 10);
        // Rejects a length with trailing text, such as "12a".
        if (!length.empty() && (end == nullptr || *end != '\0')) {
          SendAll(fd, Answer(400, "Bad Request", ""));
          return;
        }
        // Checked before the sum below, so a huge length cannot overflow want; strtoull returns
        // its maximum for numbers out of range.
        if (n > kMaxBody) {
          SendAll(fd, Answer(413, "Payload Too Large", ""));
          return;
        }
        // With the head ending at 96 and a length of 10, want is 110. Bytes beyond it are ignored.
        want = headEnd + 4 + static_cast<size_t>(n);
      }
    }
    if (headEnd != std::string::npos && data.size() >= want) break;
    if (m_Stop.load() || waited > 5000) return;
    pollfd pfd{fd, POLLIN, 0};
    const int r = ::poll(&pfd, 1, 50);
    if (r <= 0) {
      // Only silent polls count towards the limit; received data does not add to waited.
      waited += 50;
      continue;
    }
    const ssize_t n = ::recv(fd, buf, sizeof(buf), 0);
    if (n <= 0) return;
    data.append(buf, static_cast<size_t>(n));
  }
  const std::string head = data.substr(0, headEnd + 2);
  const std::string body = data.substr(headEnd + 4, want - headEnd - 4);
  const size_t sp1 = head.find(' ');
  const size_t sp2 = sp1 == std::string::npos ? std::string::npos : head.find(' ', sp1 + 1);
  // Both spaces must lie in the request line, otherwise a space from a later header would pass for
  // the end of the target.
  if (sp2 == std::string::npos || sp2 > head.find("\r\n")) {
    SendAll(fd, Answer(400, "Bad Request", ""));
    return;
  }
  const std::string method = head.substr(0, sp1);
  const std::string target = head.substr(sp1 + 1, sp2 - sp1 - 1);
  const size_t q = target.find('?');
  const std::string path = target.substr(0, q);
  const std::string query = q == std::string::npos ? std::string() : target.substr(q + 1);
  // The target without its token is what gets logged, recorded and looked up.
  const std::string rest = WithoutSession(query);
  const std::string shown = path + (rest.empty() ? "" : "?" + rest);

  std::map<std::string, std::pair<std::string, std::string>> parts;
  const std::string type = Header(head, "content-type");
  const bool form = method == "POST" && Lower(type).compare(0, 19, "multipart/form-data") == 0;
  if (form) {
    const size_t b = type.find("boundary=");
    std::string boundary = b == std::string::npos ? std::string() : type.substr(b + 9);
    // For "abc" in quotes the closing quote is at 4, so 3 characters are taken from 1.
    if (!boundary.empty() && boundary.front() == '"') boundary = boundary.substr(1, boundary.find('"', 1) - 1);
    if (!Multipart(body, boundary, &parts)) {
      Say("web: " + method + " " + shown + ": 400, a malformed form");
      SendAll(fd, Answer(400, "Bad Request", ""));
      return;
    }
  }
  std::string token;
  // The form is parsed before this check because the token may come in a form field; the query's
  // token takes precedence.
  bool carried = Param(query, "session", &token);
  if (!carried && parts.count("session") != 0) {
    carried = true;
    token = parts["session"].second;
  }
  const uint32_t session = m_dwSessionPeer.load();
  // A token that is carried must match, even from the session's peer. The address decides only
  // when no token came and a session peer is set.
  const bool admitted = carried ? SameToken(token, m_strToken) : session != 0 && peer == session;
  if (!admitted) {
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      m_Refused.push_back(shown);
    }
    Say("web: " + method + " " + shown + ": 403, " + (carried ? "another session token" : "no session token"));
    SendAll(fd, Answer(403, "Forbidden", ""));
    return;
  }
  if (method == "GET") {
    std::string file;
    bool found = false;
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      auto it = m_Files.find(shown);
      // An entry with the exact query goes first: "/a?v=1" is served for itself, while "/a?v=2"
      // falls back to "/a".
      if (it == m_Files.end()) it = m_Files.find(path);
      if (it != m_Files.end()) {
        // Copied under the lock so that sending to a slow client does not hold up SetFile.
        file = it->second;
        found = true;
      }
    }
    Say("web: GET " + shown + (found ? ": 200, " + std::to_string(file.size()) + " bytes" : ": 404"));
    SendAll(fd, found ? Answer(200, "OK", file, "application/octet-stream") : Answer(404, "Not Found", ""));
    return;
  }
  if (method == "POST" && path == "/avatar.php") {
    if (!form || parts.count("avatar") == 0 || parts.count("playerid") == 0) {
      Say("web: POST " + shown + ": 400, no playerid and avatar");
      SendAll(fd, Answer(400, "Bad Request", ""));
      return;
    }
    Upload upload;
    upload.target = shown;
    upload.playerId = parts["playerid"].second;
    upload.fileName = parts["avatar"].first;
    upload.bytes = parts["avatar"].second;
    {
      std::lock_guard<std::mutex> lock(m_Lock);
      m_Uploads.push_back(upload);
    }
    Say("web: POST " + shown + ": the portrait of player " + upload.playerId + ", " +
        std::to_string(upload.bytes.size()) + " bytes, recorded");
    SendAll(fd, Answer(200, "OK", "cding"));
    return;
  }
  Say("web: " + method + " " + shown + ": 405");
  SendAll(fd, Answer(405, "Method Not Allowed", ""));
}

// Reads until the server closes the connection or 10 seconds of silence add up. The result is the
// status line, "|" and the body, as in "HTTP/1.1 404 Not Found|"; it is empty when connecting or
// sending fails or nothing arrives.
std::string WebHost::Exchange(uint16_t port, const std::string& request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::string();
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::string answer;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 && SendAll(fd, request)) {
    char buffer[4096];
    for (int waited = 0; waited < 10000;) {
      pollfd pfd{fd, POLLIN, 0};
      const int r = ::poll(&pfd, 1, 100);
      if (r == 0) {
        waited += 100;
        continue;
      }
      const ssize_t n = r < 0 ? -1 : ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      answer.append(buffer, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  const size_t body = answer.find("\r\n\r\n");
  if (answer.empty()) return answer;
  return answer.substr(0, answer.find("\r\n")) + "|" + (body == std::string::npos ? "" : answer.substr(body + 4));
}

}  // namespace tzt
