#include "VLMClient_Download.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <cwctype>

#include "RXKernel_String.h"
#include "VLMClient_Https.h"

namespace {

const wchar_t* const kCaption = L"错误！";

bool StartsWith(const std::string& text, const char* prefix) {
  return text.compare(0, strlen(prefix), prefix) == 0;
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

}  // namespace


CVLMClient_Download::CVLMClient_Download()
    : m_nWebPort(0), m_AllowedFolders{L"avatar", L"billboard", L"weibo", L"mail"}, m_hThread(nullptr), m_bQuit(0) {}

CVLMClient_Download::~CVLMClient_Download() { Quit(); }

int CVLMClient_Download::RequestDownload(std::string url, std::wstring path) {
  {
    CRXKernel_MutexGuard guard(&m_Mutex);
    if (m_Results.count(url) != 0) return 1;
    m_Results[url] = CResult{S_REQUESTED, 0.0};
  }
  m_Queue.Push(DOWNLOAD(std::move(url), std::move(path)));
  return 0;
}

int CVLMClient_Download::GetState(const std::string& url) {
  CRXKernel_MutexGuard guard(&m_Mutex);
  auto it = m_Results.find(url);
  return it == m_Results.end() ? -1 : it->second.m_nState;
}

int CVLMClient_Download::IsDownloadDone(std::string url) { return GetState(url) == S_DONE ? 1 : 0; }
int CVLMClient_Download::IsDownloadFailed(std::string url) { return GetState(url) == S_FAILED ? 1 : 0; }
int CVLMClient_Download::IsDownloadMarked(std::string url, std::wstring) {
  return GetState(url) == S_MARKED ? 1 : 0;
}

void CVLMClient_Download::EraseDownload(std::string url) {
  CRXKernel_MutexGuard guard(&m_Mutex);
  m_Results.erase(url);
}

void CVLMClient_Download::ProcessDownloads(double dt) {
  CRXKernel_MutexGuard guard(&m_Mutex);
  for (auto it = m_Results.begin(); it != m_Results.end();) {
    if (it->second.m_nState == S_FAILED) {
      it->second.m_dTimer += dt;
      if (it->second.m_dTimer > msc_dFailedLife) {
        it = m_Results.erase(it);
        continue;
      }
    }
    ++it;
  }
}

void CVLMClient_Download::Record(const std::string& url, int state) {
  CRXKernel_MutexGuard guard(&m_Mutex);
  m_Results[url] = CResult{state, 0.0};
}

std::string CVLMClient_Download::EffectiveUrl(const std::string& url) const {
  if (StartsWith(url, "http://") || StartsWith(url, "https://")) return url;
  if (!url.empty() && url[0] == '/' && !m_strWebHost.empty()) {
    char buffer[512];
    const int n = snprintf(buffer, sizeof buffer, "http://%s:%d", m_strWebHost.c_str(), m_nWebPort);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return std::string();
    return buffer + url;
  }
  return std::string();
}

bool CVLMClient_Download::IsAllowedPath(const std::wstring& path) const {
  if (path.empty() || path[0] == L'/' || path[0] == L'\\') return false;
  if (path.size() >= 2 && path[1] == L':') return false;
  std::vector<std::wstring> parts;
  std::wstring part;
  for (wchar_t c : path) {
    if (c == L'/' || c == L'\\') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  // A folder alone is no file; every component but "." must be a name.
  if (parts.size() < 2 || parts.back().empty()) return false;
  size_t first = 0;
  while (first < parts.size() && parts[first] == L".") ++first;
  if (first + 1 >= parts.size()) return false;
  for (const std::wstring& p : parts)
    if (p == L"..") return false;
  const std::wstring head = Lower(parts[first]);
  for (const std::wstring& folder : m_AllowedFolders)
    if (head == Lower(folder)) return true;
  return false;
}

bool CVLMClient_Download::Start() {
  if (m_hThread != nullptr) return true;
  m_hThread = CreateThread(nullptr, 0, DownloadThread, this, 0, nullptr);
  return m_hThread != nullptr;
}


void CVLMClient_Download::SignalQuit() {
  InterlockedExchange(&m_bQuit, 1);
  m_Queue.Quit();
}

void CVLMClient_Download::Quit() {
  if (m_hThread == nullptr) return;
  InterlockedExchange(&m_bQuit, 1);
  m_Queue.Quit();
  WaitForSingleObject(m_hThread, INFINITE);
  CloseHandle(m_hThread);
  m_hThread = nullptr;
  InterlockedExchange(&m_bQuit, 0);
}

DWORD WINAPI CVLMClient_Download::DownloadThread(LPVOID pParam) {
  static_cast<CVLMClient_Download*>(pParam)->Serve();
  return 0;
}

size_t CVLMClient_Download::DownloadWrite(void* data, size_t size, size_t count, void* file) {
  const size_t n = size * count;
  if (n == 0) return 0;
  if (fwrite(data, 1, n, static_cast<FILE*>(file)) == n) return n;
  MessageBoxW(nullptr, L"写入文件失败，是否磁盘空间不够！", kCaption, MB_OK);
  return 0;
}

int CVLMClient_Download::IsQuitting() { return InterlockedCompareExchange(&m_bQuit, 0, 0) != 0 ? 1 : 0; }

static int DownloadProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<CVLMClient_Download*>(self)->IsQuitting();
}

void CVLMClient_Download::Serve() {
  if (m_fnHaveNetWork && m_fnHaveNetWork() == 0) return;
  curl_global_init(CURL_GLOBAL_ALL);
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    MessageBoxW(nullptr, L"无法初始化头像下载网络！", kCaption, MB_OK);
    return;
  }
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, msc_nMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // A quit aborts the transfer under way, so the worker can be joined.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, DownloadProgress);
  while (InterlockedCompareExchange(&m_bQuit, 0, 0) == 0 && m_Queue.Wait()) {
    CRXKernel_Vector<DOWNLOAD>* batch = m_Queue.Swap();
    for (DWORD i = 0; i < batch->Size() && InterlockedCompareExchange(&m_bQuit, 0, 0) == 0; ++i) Work(curl, (*batch)[i]);
  }
  curl_easy_cleanup(curl);
}

void CVLMClient_Download::Work(void* handle, const DOWNLOAD& request) {
  CURL* curl = static_cast<CURL*>(handle);
  const std::string& url = request.first;
  const std::wstring& path = request.second;

  const std::string effective = EffectiveUrl(url);
  if (effective.empty() || !IsAllowedPath(path)) {
    Record(url, S_FAILED);
    return;
  }

  // Without the web switch the web host is reached at the game server's address.
  struct curl_slist* resolve = nullptr;
  if (m_fnVisitWeb && m_fnVisitWeb() == 0) {
    const DWORD peer = m_fnPeerAddress ? m_fnPeerAddress() : 0;
    if (peer == 0) {
      Record(url, S_FAILED);
      return;
    }
    char address[32];
    snprintf(address, sizeof address, "%d.%d.%d.%d", static_cast<int>((peer >> 24) & 0xFF),
             static_cast<int>((peer >> 16) & 0xFF), static_cast<int>((peer >> 8) & 0xFF),
             static_cast<int>(peer & 0xFF));
    const std::string entry = m_strWebHost + ":8888:" + address;
    resolve = curl_slist_append(nullptr, entry.c_str());
  }

  const std::wstring part = path + L".part";
  FILE* file = _wfopen(part.c_str(), L"wb");
  if (file == nullptr) {
    if (resolve != nullptr) curl_slist_free_all(resolve);
    MessageBoxW(nullptr, L"读取下载文件失败，本地磁盘空间不够或者没有权限", kCaption, MB_OK);
    Record(url, S_FAILED);
    return;
  }

  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, DownloadWrite);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, file);
  curl_easy_setopt(curl, CURLOPT_RESOLVE, resolve);
  // An https:// request (it may carry account values) checks the certificate and follows
  // a redirect only to its own scheme, host and port; the others keep libcurl's following.
  const bool strict = VLMClient_Https::IsHttps(effective);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, strict ? 0L : 1L);
  if (strict) VLMClient_Https::ApplyTls(curl);
  std::string current = effective;
  CURLcode performed = CURLE_OK;
  CURLcode info = CURLE_OK;
  long status = 0;
  for (int hop = 0;; ++hop) {
    curl_easy_setopt(curl, CURLOPT_URL, current.c_str());
    performed = curl_easy_perform(curl);
    status = 0;
    info = curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    if (!strict || performed != CURLE_OK || info != CURLE_OK || !VLMClient_Https::IsRedirect(status)) break;
    char* next = nullptr;
    if (hop >= msc_nMaxRedirects || curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) != CURLE_OK ||
        next == nullptr || !VLMClient_Https::SameOrigin(effective, next)) {
      break;  // the redirect's status is no 200: the request fails
    }
    current = next;
    // The redirect's own body is not the file.
    if (fflush(file) != 0 || ftruncate(fileno(file), 0) != 0 || fseek(file, 0, SEEK_SET) != 0) {
      performed = CURLE_WRITE_ERROR;
      break;
    }
  }
  curl_easy_setopt(curl, CURLOPT_RESOLVE, static_cast<curl_slist*>(nullptr));
  if (resolve != nullptr) curl_slist_free_all(resolve);
  const bool closed = fclose(file) == 0;

  if (performed == CURLE_OK && info == CURLE_OK && status == 200 && closed &&
      _wrename(part.c_str(), path.c_str()) == 0) {
    Record(url, S_DONE);
    return;
  }
  _wremove(part.c_str());
  Record(url, S_FAILED);
}
