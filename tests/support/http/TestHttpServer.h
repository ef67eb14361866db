#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for mirrors in tests, benchmarks and the demo.
//   It answers GET with files held in memory or read from a folder (a query string is
//   ignored for the look-up), one connection at a time, each closed after its answer.
//   Scripted faults per path: fail the next n requests with a status, stall after a number
//   of body bytes (until the client gives up or the server stops), or cut the body short.
//   Every request target is recorded, so tests can check what was asked and in what order.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tzt {

class HttpServer {
public:
  HttpServer();
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Listens on 127.0.0.1 (port 0: a free port) and starts the serving thread.
  bool Start(uint16_t port = 0);
  // Stops serving and joins the thread; also done by the destructor.
  void Stop();
  uint16_t Port() const { return m_Port; }
  // "http://127.0.0.1:<port>" followed by the prefix (for example "/m1").
  std::string BaseUrl(const std::string& prefix = "") const;

  // Serves bytes at a path ("/m1/sl.dat"); replaces an earlier file of that path.
  void SetFile(const std::string& path, std::string bytes);
  void RemoveFile(const std::string& path);
  // Serves the files of a folder below a URL prefix ("/m1" → folder/...). Names with ".."
  // components are never served.
  void SetRoot(const std::string& prefix, const std::string& folder);

  // Requests of the path answer with the redirect status and the location (an absolute
  // address or a path).
  void Redirect(const std::string& path, const std::string& location, int status = 302);
  // The next count requests whose path ends with the suffix answer with the status.
  void FailNext(const std::string& suffix, int count, int status = 503);
  // Requests whose path ends with the suffix send the headers and bytesBefore body bytes,
  // then nothing more until the client closes or the server stops.
  void Stall(const std::string& suffix, size_t bytesBefore);
  // Requests whose path ends with the suffix announce the full length but send only
  // bytesSent body bytes, then close.
  void Truncate(const std::string& suffix, size_t bytesSent);
  // Requests whose path ends with the suffix send the headers and bytesBefore body bytes,
  // then wait until Resume (or ClearFaults, or Stop) releases them and send the rest: a
  // transfer held at a known point for as long as the test needs it there.
  void Pause(const std::string& suffix, size_t bytesBefore);
  void Resume();
  void ClearFaults();
  // Requests whose path ends with the suffix wait before they are answered until Hold("")
  // (or Stop) releases them.
  void Hold(const std::string& suffix);
  // Sends bodies at about this many bytes per second (0: as fast as possible).
  void SetRate(size_t bytesPerSecond) { m_Rate = bytesPerSecond; }

  // Every request target in order (path and query).
  std::vector<std::string> Requests() const;
  size_t CountRequests(const std::string& suffix) const;
  void ClearRequests();

private:
  struct Fault {
    std::string suffix;
    int failCount = 0;
    int status = 0;
    bool stall = false;
    size_t stallAfter = 0;
    bool truncate = false;
    size_t truncateAt = 0;
    bool pause = false;
    size_t pauseAt = 0;
  };
  void Serve();
  void Handle(int fd);
  bool Paused(const std::string& path) const;
  bool Lookup(const std::string& path, std::shared_ptr<const std::string>& body, std::string& filePath);

  int m_Listen = -1;
  uint16_t m_Port = 0;
  std::atomic<bool> m_Stop{false};
  std::atomic<size_t> m_Rate{0};
  std::thread m_Thread;
  mutable std::mutex m_Lock;
  std::map<std::string, std::shared_ptr<const std::string>> m_Files;
  std::map<std::string, std::string> m_Roots;
  std::map<std::string, std::pair<std::string, int>> m_Redirects;
  std::vector<Fault> m_Faults;
  std::string m_Held;
  std::vector<std::string> m_Requests;
};

}  // namespace tzt
