#pragma once
// The client's HTTP download service: features ask for a file by URL and local path and
// poll each frame whether it is done or failed; one worker thread fetches the requests one
// after another with libcurl and records each result under the download mutex.
//
// Results (by request URL, compared exactly): 1 requested, 0 done (status 200, file in
// place), 2 failed, 3 marked (reported, never set here). Failed results age by the frame
// time given to ProcessDownloads and disappear after more than 60 seconds, so the next
// request tries again.
//
// A transfer goes to "<path>.part" and replaces the path only after an answer 200, so a
// failed transfer or an error page never touches a file already there. Only URLs that
// begin with "http://" or "https://" are taken as they stand; one that begins with "/" is
// a path on the chosen server's web server; anything else fails. Redirects are limited and
// stay on http and https; an https:// request checks the server's certificate and follows a
// redirect only to its own scheme, host and port (VLMClient_Https). The local path must be relative and lie inside one of the
// allowed data folders (the portraits "avatar", the leaderboard data "billboard", the mail bodies "mail" unless
// the owner says otherwise).
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RXKernel_Double.h"
#include "RXKernel_Mutex.h"

struct curl_slist;

class CVLMClient_Download {
public:
  typedef std::pair<std::string, std::wstring> DOWNLOAD;
  enum E_STATE { S_DONE = 0, S_REQUESTED = 1, S_FAILED = 2, S_MARKED = 3 };
  struct CResult {
    int m_nState;
    double m_dTimer;
  };
  static constexpr double msc_dFailedLife = 60.0;
  static constexpr long msc_nMaxRedirects = 5;

  CVLMClient_Download();
  ~CVLMClient_Download();
  CVLMClient_Download(const CVLMClient_Download&) = delete;
  CVLMClient_Download& operator=(const CVLMClient_Download&) = delete;

  // 1 when the URL already has a result (any state); otherwise records it as requested,
  // queues it and returns 0.
  int RequestDownload(std::string url, std::wstring path);
  int IsDownloadDone(std::string url);
  int IsDownloadFailed(std::string url);
  int IsDownloadMarked(std::string url, std::wstring path);
  void EraseDownload(std::string url);
  // Ages the failed results by dt seconds and drops those older than 60 seconds.
  void ProcessDownloads(double dt);
  // The state of a URL's result, or -1 when it has none.
  int GetState(const std::string& url);

  // Starts the worker (once). The worker reads the switches and the peer address through
  // the functions below, which must be set before.
  bool Start();
  // Signals the worker to end and joins it; a second call does nothing.
  void Quit();
  // Only signals the worker to end (for a worker that its owner started and joins).
  void SignalQuit();

  // The URL a request is fetched from, or empty when the request is refused.
  std::string EffectiveUrl(const std::string& url) const;
  // True when the path is relative, has no ".." component and its first component is one
  // of the allowed folders (compared without regard to case).
  bool IsAllowedPath(const std::wstring& path) const;

  // HaveNetWork (switch 6) and VisitWeb (switch 28); unset, each counts as on.
  std::function<int()> m_fnHaveNetWork;
  std::function<int()> m_fnVisitWeb;
  // The game server's address in host order, 0 when there is no connection.
  std::function<DWORD()> m_fnPeerAddress;
  // A multipart form POST that runs on the worker like a download (the portrait upload):
  // the text fields, then one file part; the address must begin with http:// or https://.
  // It follows a redirect only to its own scheme, host and port (the form carries the
  // session token), checks an https:// server's certificate, and ends after the time limits.
  struct CPost {
    std::string m_strUrl;
    std::vector<std::pair<std::string, std::string>> m_Fields;
    std::string m_strFileField;
    std::string m_strFileName;
    std::string m_strFileType;
    std::string m_strFileBytes;
    long m_lConnectSeconds = 10;
    long m_lTotalSeconds = 30;
  };
  static constexpr size_t msc_nMaxReply = 64 * 1024;
  // Queues the post under the key (whose result it becomes: requested, then done when an
  // answer came, with any status, or failed); 1 when the key already has a result.
  int RequestPost(const std::string& key, CPost post);
  // The answer of a post that is done (its status and up to 64 KiB of its body); the key's
  // result is dropped. False while it runs, after a failure (dropped too) or for no key.
  bool TakePostReply(const std::string& key, long* pStatus, std::string* pBody);

  // The chosen server's web server (set when the player chooses a server).
  std::string m_strWebHost;
  int m_nWebPort;
  // The session's token on the game's web server: the queries that need the session (mail
  // bodies) and the portrait upload carry it; empty while the session has none. Never logged.
  std::string m_strSessionToken;
  std::vector<std::wstring> m_AllowedFolders;

  // The worker's thread function and the libcurl write callback.
  static DWORD WINAPI DownloadThread(LPVOID pParam);
  static size_t DownloadWrite(void* data, size_t size, size_t count, void* file);
  // 1 once Quit was called: a transfer under way is then aborted.
  int IsQuitting();

private:
  void Serve();
  void Work(void* curl, const DOWNLOAD& request);
  void Record(const std::string& url, int state);
  void Post(const std::string& key, const CPost& post);
  // The resolve entry that sends the web host to the game server's address without the web
  // switch (null with it); false when that address is unknown.
  bool WebResolve(struct curl_slist** ppResolve);

  CRXKernel_Double<DOWNLOAD> m_Queue;
  std::map<std::string, CResult> m_Results;
  std::map<std::string, CPost> m_Posts;
  std::map<std::string, std::pair<long, std::string>> m_PostReplies;
  CRXKernel_Mutex m_Mutex;
  HANDLE m_hThread;
  // Set by Quit: the queue hands out data before quit, and a quit must not wait for the
  // rest of a batch.
  volatile LONG m_bQuit;
};
