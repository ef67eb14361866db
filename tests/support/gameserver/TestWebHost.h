#pragma once
// The web host of the scripted world on 127.0.0.1: the game's web server that the server
// list names (FuncServer, WebPort). It serves the files the features publish (mail bodies,
// ranking files, schedules, lists) to GET and records the portrait upload (a multipart POST
// to /avatar.php with the fields "playerid" and "avatar", answered "cding"). Every request
// carries the session token, as the query parameter "session" (or a form field of that
// name), or comes from the address of the game session that is in the world (the world
// tells the host, SetSessionPeer: the game server knows who logged in); any other request,
// and one with another token, is refused with 403 and serves nothing.
//   A file is found by its path with the query less the session parameter
//   ("/mail?mailid=1"), then by its path alone. One connection at a time, each closed after
//   its answer; heads up to 16 KiB, bodies up to 1 MiB (413 beyond), a request that does not
//   arrive within 5 seconds is dropped.
// The token is made at random for each host and never logged.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tzt {

class WebHost {
public:
  typedef std::function<void(const std::string&)> Log;
  struct Upload {
    std::string target;    // the request target without the token
    std::string playerId;  // the form's "playerid"
    std::string fileName;  // the file name of the "avatar" part
    std::string bytes;     // its content
  };
  static constexpr size_t kMaxBody = 1 << 20;

  explicit WebHost(Log log = nullptr);
  ~WebHost();
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  bool Start(uint16_t port = 0);
  void Stop();
  uint16_t Port() const { return m_Port; }
  const std::string& Token() const { return m_strToken; }
  // The IPv4 address (host order) of the session in the world; 0: none (the start).
  void SetSessionPeer(uint32_t address) { m_dwSessionPeer = address; }

  // Serves bytes at a target ("/rank/level.txt", "/mail?mailid=1").
  void SetFile(const std::string& target, std::string bytes);
  std::vector<Upload> Uploads() const;
  // The targets (without the token) of the requests refused for their token, in order.
  std::vector<std::string> Refused() const;

  // The value of a parameter in a query string ("a=1&session=x"), and whether it is there.
  static bool Param(const std::string& query, const std::string& name, std::string* value);
  // The parts of a multipart body: name -> (file name, content); false when it is malformed.
  static bool Multipart(const std::string& body, const std::string& boundary,
                        std::map<std::string, std::pair<std::string, std::string>>* parts);

  // One exchange with a web server on 127.0.0.1 (for the tests): the request's bytes as they
  // stand, and the answer as "<status line>|<body>" (empty when no answer came within 10 s).
  static std::string Exchange(uint16_t port, const std::string& request);

private:
  void Serve();
  void Handle(int fd, uint32_t peer);
  void Say(const std::string& text);

  Log m_Log;
  int m_Listen = -1;
  uint16_t m_Port = 0;
  std::atomic<bool> m_Stop{false};
  std::thread m_Thread;
  std::string m_strToken;
  std::atomic<uint32_t> m_dwSessionPeer{0};
  mutable std::mutex m_Lock;
  std::map<std::string, std::string> m_Files;
  std::vector<Upload> m_Uploads;
  std::vector<std::string> m_Refused;
};

}  // namespace tzt
