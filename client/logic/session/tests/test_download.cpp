// The download service against a local HTTP server: done, failed, error pages, expiry,
// refused URLs and paths, and the worker that keeps serving.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <mutex>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

#include "TestHttpServer.h"
#include "TestSupport.h"
#include "VLMClient_Download.h"

namespace {

// Answers every request with a redirect to the given location; counts the requests.
class Redirector {
public:
  // The listening port is known when the constructor returns, so Url can be used at once. The
  // thread starts last because it reads m_Port and m_Fd without a lock.
  explicit Redirector(std::string location) : m_Location(std::move(location)) {
    m_Fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    // The zeroed address asks for port 0, so the system picks a free one. getsockname then reads
    // it back, which lets several redirectors live side by side.
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(m_Fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(m_Fd, 16);
    ::getsockname(m_Fd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_Port = ntohs(addr.sin_port);
    m_Thread = std::thread([this] {
      while (true) {
        pollfd p{m_Fd, POLLIN, 0};
        // The 50 ms wait bounds how long the destructor waits for the thread. A plain blocking
        // accept would not notice m_Stop while no client connects.
        if (m_Stop || ::poll(&p, 1, 50) < 0) return;
        if (!(p.revents & POLLIN)) continue;
        const int c = ::accept(m_Fd, nullptr, nullptr);
        if (c < 0) continue;
        char buffer[2048];
        // The request is not parsed. A connection that delivers at least one byte counts as one
        // request, and one that closes without data is not counted.
        if (::recv(c, buffer, sizeof buffer, 0) > 0) {
          ++m_Count;
          std::string location = m_Location;
          const size_t at = location.find("PORT");
          if (at != std::string::npos) location.replace(at, 4, std::to_string(m_Port));
          // Closing after an answer without a body forces a new connection for the next hop, so
          // m_Count equals the number of requests made.
          const std::string answer = "HTTP/1.1 302 Found\r\nLocation: " + location +
                                     "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
          ::send(c, answer.data(), answer.size(), MSG_NOSIGNAL);
        }
        ::close(c);
      }
    });
  }
  // The order matters: the thread must have ended before the descriptor is closed, otherwise it
  // could poll a closed descriptor or one reused by another socket.
  ~Redirector() {
    m_Stop = true;
    m_Thread.join();
    ::close(m_Fd);
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }
  int Count() const { return m_Count; }

private:
  std::string m_Location;
  int m_Fd;
  uint16_t m_Port = 0;
  // The flag and the counter are shared between the test's thread and the server thread without a
  // lock, hence atomic.
  std::atomic<bool> m_Stop{false};
  std::atomic<int> m_Count{0};
  std::thread m_Thread;
};

std::string Slurp(const std::string& path) {
  const std::vector<uint8_t> bytes = tzt::ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// Widens the path byte by byte, which is right for ASCII names only. Relative paths are looked up
// in the scratch folder, since SetUp makes it the working directory. A folder counts as existing
// too.
bool Exists(const std::string& path) { return GetFileAttributesW(std::wstring(path.begin(), path.end()).c_str()) != INVALID_FILE_ATTRIBUTES; }

// Gives each test its own scratch folder, HTTP server and service. The working directory and the
// message box handler belong to the whole process, so two of these tests cannot run at the same
// time in one process.
class DownloadTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_Http.Start());
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    m_Cwd = cwd;
    // The service is given relative targets such as avatar/1.png, so the scratch folder has to be
    // the working directory. The two folders are made here because opening a target in a folder
    // that does not exist fails.
    ASSERT_EQ(chdir(m_Dir.Path().c_str()), 0);
    CreateDirectoryW(L"avatar", nullptr);
    CreateDirectoryW(L"billboard", nullptr);
    // The box can be raised on the worker's thread, so the text is stored under the lock.
    // Answering IDOK at once keeps a test from waiting for a click.
    m_Previous = tzp::SetMessageBoxHandler([this](const tzp::MessageBoxCall& call) {
      std::lock_guard<std::mutex> guard(m_BoxLock);
      m_Boxes.push_back(call.text);
      return IDOK;
    });
    // By default there is a network and web access. Tests of the other cases replace these hooks,
    // mostly before Start.
    m_Service.m_fnHaveNetWork = [] { return 1; };
    m_Service.m_fnVisitWeb = [] { return 1; };
    m_Service.m_fnPeerAddress = [this] { return m_Peer; };
  }
  void TearDown() override {
    // Quit comes first because the hooks and the box handler capture this fixture, and the box
    // list and its lock are destroyed before the service. Quit must also cope with a service that
    // was not started and with a second call, as tests below do both.
    m_Service.Quit();
    tzp::SetMessageBoxHandler(m_Previous);
    ASSERT_EQ(chdir(m_Cwd.c_str()), 0);
  }
  // Polls like a feature until the URL is done or failed (or, after a minute, a hang).
  int WaitResult(const std::string& url) {
    // 6000 rounds of 10 ms make the minute. The result is 0 for done, 2 for failed and -1 for
    // neither in time. Posts are waited for in the same way, with their key in place of the URL.
    for (int i = 0; i < 6000; ++i) {
      if (m_Service.IsDownloadDone(url)) return 0;
      if (m_Service.IsDownloadFailed(url)) return 2;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  // Returns a copy taken under the lock, so the caller can look through it while the worker may
  // still add a box.
  std::vector<std::wstring> Boxes() {
    std::lock_guard<std::mutex> guard(m_BoxLock);
    return m_Boxes;
  }

  tzt::ScratchDir m_Dir;
  tzt::HttpServer m_Http;
  CVLMClient_Download m_Service;
  std::string m_Cwd;
  DWORD m_Peer = 0;
  std::mutex m_BoxLock;
  std::vector<std::wstring> m_Boxes;
  tzp::MessageBoxHandler m_Previous;
};

// A request returns 0 when it creates an entry and 1 when the URL already has one. The entry is
// found by URL alone, so the target path of a later request has no effect.
TEST_F(DownloadTest, CompletesAndStaysDoneUntilErased) {
  m_Http.SetFile("/face/1.png", "PORTRAIT");
  ASSERT_TRUE(m_Service.Start());
  const std::string url = m_Http.BaseUrl("/face/1.png");
  EXPECT_EQ(m_Service.RequestDownload(url, L"avatar/1.png"), 0);
  EXPECT_EQ(m_Service.RequestDownload(url, L"avatar/other.png"), 1);  // shares the entry
  ASSERT_EQ(WaitResult(url), 0);
  EXPECT_EQ(Slurp("avatar/1.png"), "PORTRAIT");
  // The bytes are collected under the .part name, which must be gone once the target is complete.
  EXPECT_FALSE(Exists("avatar/1.png.part"));
  EXPECT_FALSE(Exists("avatar/other.png"));
  // Done stays done: a second request fetches nothing.
  EXPECT_EQ(m_Service.RequestDownload(url, L"avatar/1.png"), 1);
  // 100 seconds is more than the 60 after which a failed entry is dropped, so this shows that a
  // done entry is treated differently.
  m_Service.ProcessDownloads(100.0);
  EXPECT_EQ(m_Service.IsDownloadDone(url), 1);
  // A single request at the server proves that the repeated calls were answered from the entry.
  EXPECT_EQ(m_Http.CountRequests("/face/1.png"), 1u);
  // Erased: the next request fetches a fresh copy.
  m_Http.SetFile("/face/1.png", "NEWER");
  m_Service.EraseDownload(url);
  EXPECT_EQ(m_Service.RequestDownload(url, L"avatar/1.png"), 0);
  ASSERT_EQ(WaitResult(url), 0);
  EXPECT_EQ(Slurp("avatar/1.png"), "NEWER");
}

TEST_F(DownloadTest, ErrorPageFailsAndLeavesTheCachedFile) {
  // The good copy is in place beforehand. A 404 answer has a body of its own, and writing that to
  // the target would destroy the cached picture.
  ASSERT_TRUE(tzt::WriteFile(m_Dir / "avatar/2.png", "GOOD"));
  ASSERT_TRUE(m_Service.Start());
  const std::string url = m_Http.BaseUrl("/face/2.png");  // not served: 404
  EXPECT_EQ(m_Service.RequestDownload(url, L"avatar/2.png"), 0);
  ASSERT_EQ(WaitResult(url), 2);
  EXPECT_EQ(Slurp("avatar/2.png"), "GOOD");
  EXPECT_FALSE(Exists("avatar/2.png.part"));
  m_Http.SetFile("/face/3.png", "X");
  // The file exists this time, so the failure can come only from the status 500 and not from a
  // missing path.
  m_Http.FailNext("/face/3.png", 1, 500);
  const std::string url3 = m_Http.BaseUrl("/face/3.png");
  m_Service.RequestDownload(url3, L"avatar/3.png");
  ASSERT_EQ(WaitResult(url3), 2);
  EXPECT_FALSE(Exists("avatar/3.png"));
}

TEST_F(DownloadTest, TransferErrorFails) {
  m_Http.SetFile("/face/4.png", std::string(4000, 'a'));
  // Only 100 of the 4000 bytes arrive. The cut transfer must leave neither the target nor the
  // partial file behind.
  m_Http.Truncate("/face/4.png", 100);
  ASSERT_TRUE(m_Service.Start());
  const std::string url = m_Http.BaseUrl("/face/4.png");
  m_Service.RequestDownload(url, L"avatar/4.png");
  ASSERT_EQ(WaitResult(url), 2);
  EXPECT_FALSE(Exists("avatar/4.png"));
  EXPECT_FALSE(Exists("avatar/4.png.part"));
  // Nothing listens on a closed port.
  tzt::HttpServer closed;
  // Starting and stopping a server gives a port that was free a moment ago, which is better than
  // guessing a number.
  ASSERT_TRUE(closed.Start());
  const std::string dead = closed.BaseUrl("/x.png");
  closed.Stop();
  m_Service.RequestDownload(dead, L"avatar/x.png");
  EXPECT_EQ(WaitResult(dead), 2);
}

TEST_F(DownloadTest, FailedEntryExpiresAfterSixtySeconds) {
  ASSERT_TRUE(m_Service.Start());
  const std::string url = m_Http.BaseUrl("/missing.png");
  m_Service.RequestDownload(url, L"avatar/m.png");
  ASSERT_EQ(WaitResult(url), 2);
  // While the failed entry lives, a new request returns 1 and starts nothing, so a missing picture
  // is not fetched over and over.
  EXPECT_EQ(m_Service.RequestDownload(url, L"avatar/m.png"), 1);
  // The age must exceed 60 for the entry to go: 30 + 30 = 60 keeps it, and 0.01 more removes it.
  m_Service.ProcessDownloads(30.0);
  m_Service.ProcessDownloads(30.0);  // exactly 60: not yet
  EXPECT_EQ(m_Service.IsDownloadFailed(url), 1);
  EXPECT_EQ(m_Service.RequestDownload(url, L"avatar/m.png"), 1);
  m_Service.ProcessDownloads(0.01);
  // State -1 means there is no entry, which is why the next request returns 0 and fetches again.
  EXPECT_EQ(m_Service.GetState(url), -1);
  m_Http.SetFile("/missing.png", "NOW");
  EXPECT_EQ(m_Service.RequestDownload(url, L"avatar/m.png"), 0);
  ASSERT_EQ(WaitResult(url), 0);
  EXPECT_EQ(Slurp("avatar/m.png"), "NOW");
}

TEST_F(DownloadTest, PendingAndDoneEntriesDoNotAge) {
  // Without a worker the request stays in its first state, so 1000 seconds of ageing act on a
  // pending entry and must not drop it.
  m_Service.RequestDownload("http://127.0.0.1:1/a", L"avatar/a");  // worker not started
  m_Service.ProcessDownloads(1000.0);
  EXPECT_EQ(m_Service.GetState("http://127.0.0.1:1/a"), CVLMClient_Download::S_REQUESTED);
  EXPECT_EQ(m_Service.IsDownloadMarked("http://127.0.0.1:1/a", L""), 0);
}

TEST_F(DownloadTest, RelativeUrlGoesToTheWebServer) {
  m_Http.SetFile("/board/top.txt", "TOP");
  // Host and port are set before the worker starts, so the request cannot be served with the
  // earlier values.
  m_Service.m_strWebHost = "127.0.0.1";
  m_Service.m_nWebPort = m_Http.Port();
  ASSERT_TRUE(m_Service.Start());
  m_Service.RequestDownload("/board/top.txt", L"billboard/top.txt");
  // The entry is kept under the text that was requested, not under the full address made from it,
  // so callers ask with the same short path.
  ASSERT_EQ(WaitResult("/board/top.txt"), 0);
  EXPECT_EQ(Slurp("billboard/top.txt"), "TOP");
}

TEST(DownloadUrl, OnlyHttpSchemesAtTheStartOrAPath) {
  CVLMClient_Download service;
  service.m_strWebHost = "web.example";
  service.m_nWebPort = 8080;
  const struct {
    const char* url;
    const char* effective;
  } cases[] = {
      {"http://a/b", "http://a/b"},
      {"https://a/b", "https://a/b"},
      {"/p/q.png", "http://web.example:8080/p/q.png"},
      {"ftp://a/http://b", ""},
      {"file:///etc/passwd?http://x", ""},
      {"xhttp://a", ""},
      {"", ""},
      {"relative/path", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(service.EffectiveUrl(c.url), c.effective) << c.url;
  // Without a web host a path cannot be completed, so it is refused as well.
  service.m_strWebHost.clear();
  EXPECT_EQ(service.EffectiveUrl("/p"), "");
}

// The first folder must be avatar or billboard, in either letter case and with either slash, after
// an optional "./". Something must follow the folder, and a ".." is refused even when the path
// begins with an allowed folder.
TEST(DownloadPath, InsideTheDataFolders) {
  CVLMClient_Download service;
  const struct {
    const wchar_t* path;
    bool allowed;
  } cases[] = {
      {L"avatar/1.png", true},     {L"Avatar\\1.png", true},       {L"./billboard/v.txt", true},
      {L"avatar/sub/1.png", true}, {L"avatar", false},             {L"avatar/", false},
      {L"/avatar/1.png", false},   {L"avatar/../client.exe", false}, {L"../avatar/1.png", false},
      {L"C:\\avatar\\1", false},   {L"table/client/x.txt", false}, {L"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(service.IsAllowedPath(c.path), c.allowed) << std::string(c.path, c.path + wcslen(c.path));
}

// Three requests fail for different reasons, namely scheme, target path and a file that cannot be
// opened. The fourth succeeds, which shows that the worker outlives all three.
TEST_F(DownloadTest, RefusedRequestsFailAndTheWorkerGoesOn) {
  m_Http.SetFile("/ok.png", "OK");
  ASSERT_TRUE(m_Service.Start());
  m_Service.RequestDownload("ftp://127.0.0.1/x", L"avatar/x");
  m_Service.RequestDownload(m_Http.BaseUrl("/ok.png"), L"../escape.png");
  // The folder does not exist: the file cannot be opened.
  m_Service.RequestDownload(m_Http.BaseUrl("/ok.png") + "?1", L"avatar/none/ok.png");
  // The suffixes ?1 and ?2 make different URLs and therefore separate entries, while the server
  // still finds the same file.
  m_Service.RequestDownload(m_Http.BaseUrl("/ok.png") + "?2", L"avatar/ok.png");
  EXPECT_EQ(WaitResult("ftp://127.0.0.1/x"), 2);
  EXPECT_EQ(WaitResult(m_Http.BaseUrl("/ok.png")), 2);
  EXPECT_EQ(WaitResult(m_Http.BaseUrl("/ok.png") + "?1"), 2);
  ASSERT_EQ(WaitResult(m_Http.BaseUrl("/ok.png") + "?2"), 0);
  EXPECT_FALSE(Exists("../escape.png"));
  const std::vector<std::wstring> boxes = Boxes();
  // Only one of the three failures raises a box, and its text speaks of the local disk. A refused
  // URL or path fails silently.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], L"读取下载文件失败，本地磁盘空间不够或者没有权限");
}

TEST_F(DownloadTest, WithoutWebAccessAndConnectionRequestsFailButServingGoesOn) {
  m_Http.SetFile("/a.png", "A");
  // With no web access and m_Peer still 0 there is no address to fall back on, and names under
  // .test are reserved and do not resolve, so the relative request has to fail.
  m_Service.m_fnVisitWeb = [] { return 0; };
  m_Service.m_strWebHost = "portrait.test";
  m_Service.m_nWebPort = 8888;
  ASSERT_TRUE(m_Service.Start());
  m_Service.RequestDownload("/a.png", L"avatar/a.png");
  EXPECT_EQ(WaitResult("/a.png"), 2);
  // With a connection the web host resolves to the game server's address (port 8888
  // only): here the address is 127.0.0.1, and the request is served by the mirror when it
  // listens on 8888 — which a test cannot rely on, so only the failure path and the
  // worker's survival are checked.
  m_Service.m_fnVisitWeb = [] { return 1; };
  // An absolute URL carries its own host, so it does not depend on the web host that failed above.
  m_Service.RequestDownload(m_Http.BaseUrl("/a.png"), L"avatar/a.png");
  EXPECT_EQ(WaitResult(m_Http.BaseUrl("/a.png")), 0);
}

TEST_F(DownloadTest, RedirectsAreLimitedAndStayOnHttp) {
  ASSERT_TRUE(m_Service.Start());
  // The server redirects to itself without end, so only the limit can stop the transfer.
  Redirector loop("http://127.0.0.1:PORT/again");
  m_Service.RequestDownload(loop.Url("/start"), L"avatar/loop.png");
  EXPECT_EQ(WaitResult(loop.Url("/start")), 2);
  // The first request is not a redirect, hence the 1. A limit of 5 would give 6 requests.
  EXPECT_EQ(loop.Count(), 1 + CVLMClient_Download::msc_nMaxRedirects);
  // The file really exists, so the failure below comes from the refused scheme and not from a
  // missing file.
  ASSERT_TRUE(tzt::WriteFile(m_Dir / "secret.txt", "SECRET"));
  Redirector local("file://" + m_Dir / "secret.txt");
  m_Service.RequestDownload(local.Url("/x"), L"avatar/stolen.txt");
  EXPECT_EQ(WaitResult(local.Url("/x")), 2);
  EXPECT_FALSE(Exists("avatar/stolen.txt"));
  // A redirect to another http server is followed.
  m_Http.SetFile("/real.png", "REAL");
  Redirector hop(m_Http.BaseUrl("/real.png"));
  m_Service.RequestDownload(hop.Url("/y"), L"avatar/real.png");
  ASSERT_EQ(WaitResult(hop.Url("/y")), 0);
  EXPECT_EQ(Slurp("avatar/real.png"), "REAL");
}

TEST_F(DownloadTest, OfflineWorkerEndsAndRequestsStayPending) {
  m_Service.m_fnHaveNetWork = [] { return 0; };
  ASSERT_TRUE(m_Service.Start());
  m_Service.RequestDownload(m_Http.BaseUrl("/a.png"), L"avatar/a.png");
  // Gives a worker that was still running time to take the request, so the unchanged state below
  // means something.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(m_Service.GetState(m_Http.BaseUrl("/a.png")), CVLMClient_Download::S_REQUESTED);
  EXPECT_EQ(m_Http.CountRequests("/a.png"), 0u);
}

TEST_F(DownloadTest, QuitAbortsAStalledTransfer) {
  m_Http.SetFile("/slow.png", std::string(10000, 's'));
  m_Http.Stall("/slow.png", 10);
  ASSERT_TRUE(m_Service.Start());
  m_Service.RequestDownload(m_Http.BaseUrl("/slow.png"), L"avatar/slow.png");
  // Waits up to 5 seconds until the server has seen the request. Quit then meets a transfer under
  // way and not one still in the queue.
  for (int i = 0; i < 500 && m_Http.CountRequests("/slow.png") == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  m_Service.Quit();  // returns: the transfer is aborted
  EXPECT_FALSE(Exists("avatar/slow.png"));
}

}  // namespace

namespace {

// A form post on the worker: a server that never answers ends it at its time limit (failed,
// no reply), a redirect to another origin is not followed (its answer is the reply), and an
// address of another scheme fails at once; the downloads keep being served.
TEST_F(DownloadTest, PostsEndAtTheirTimeLimitAndFollowNoRedirectElsewhere) {
  // Listening but never accepting: the connection is made, no answer ever comes.
  const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // The system completes connections up to the backlog without an accept, so the client connects
  // at once and only the total time limit can end the post.
  ASSERT_EQ(::listen(silent, 4), 0);
  ASSERT_EQ(::getsockname(silent, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  // The port stays the same and only the host differs, which is enough to make it another origin.
  Redirector elsewhere("http://127.0.0.2:PORT/avatar.php");
  ASSERT_TRUE(m_Service.Start());

  // The connection succeeds at once, so the total limit of 1 second ends a silent post before the
  // connect limit of 2 could matter.
  auto post = [](const std::string& url) {
    CVLMClient_Download::CPost p;
    p.m_strUrl = url;
    p.m_Fields = {{"playerid", "7"}};
    p.m_strFileField = "avatar";
    p.m_strFileName = "7.jpg";
    p.m_strFileBytes = std::string("\xFF\xD8\xFF\xD9", 4);
    p.m_lConnectSeconds = 2;
    p.m_lTotalSeconds = 1;
    return p;
  };
  const std::string silentUrl = "http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/avatar.php";
  // Posts are entered under a key of the caller's choice and not under their URL, so the same
  // address can be posted to under several keys.
  EXPECT_EQ(m_Service.RequestPost("post#1", post(silentUrl)), 0);
  EXPECT_EQ(m_Service.RequestPost("post#1", post(silentUrl)), 1);  // the key has its result already
  EXPECT_EQ(m_Service.RequestPost("post#2", post(elsewhere.Url("/avatar.php"))), 0);
  EXPECT_EQ(m_Service.RequestPost("post#3", post("ftp://127.0.0.1/avatar.php")), 0);
  m_Http.SetFile("/after.png", "png");
  m_Service.RequestDownload(m_Http.BaseUrl("/after.png"), L"avatar/after.png");

  long status = 0;
  // Starts non-empty so that the empty body checked for post#2 proves the reply was written here.
  std::string body = "kept";
  EXPECT_EQ(WaitResult("post#1"), 2);
  // A failed post gives no reply, yet taking it still removes the entry, as the state below shows.
  EXPECT_FALSE(m_Service.TakePostReply("post#1", &status, &body));
  EXPECT_EQ(m_Service.GetState("post#1"), -1);  // taken: a new post may use the key
  // The 302 counts as done because an answer did arrive. Judging the status is left to the caller.
  EXPECT_EQ(WaitResult("post#2"), 0);
  ASSERT_TRUE(m_Service.TakePostReply("post#2", &status, &body));
  EXPECT_EQ(status, 302);
  EXPECT_EQ(body, "");
  EXPECT_EQ(elsewhere.Count(), 1);
  EXPECT_EQ(WaitResult("post#3"), 2);
  EXPECT_EQ(WaitResult(m_Http.BaseUrl("/after.png")), 0);
  EXPECT_FALSE(m_Service.TakePostReply("unknown", &status, &body));
  // None of the failed posts may raise a message box.
  EXPECT_TRUE(Boxes().empty());
  ::close(silent);
}

}  // namespace
