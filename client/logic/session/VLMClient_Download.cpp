/*
 * Fetches files and sends form posts on one worker thread while callers poll for the outcome. A
 * request is recorded in m_Results and pushed onto m_Queue under its URL or key; Serve takes the
 * queue in batches, and Work looks the key up in m_Posts to tell a post from a download. Results,
 * waiting posts and replies are shared under m_Mutex, which is held only for short map accesses
 * and not during a transfer or a message box.
 */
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

// The URL alone is the key: asking again with another path returns 1 and the new path is ignored.
int CVLMClient_Download::RequestDownload(std::string url, std::wstring path) {
  {
    // The check and the insertion share one lock, so two callers cannot both queue the same URL.
    // Recording before the push also keeps S_REQUESTED from overwriting a result the worker has
    // already written.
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

// Only failed entries age; the others stay until they are erased or taken. The comparison is
// strict: with steps of 0.5 seconds an entry survives at 60.0 and goes at 60.5.
void CVLMClient_Download::ProcessDownloads(double dt) {
  CRXKernel_MutexGuard guard(&m_Mutex);
  for (auto it = m_Results.begin(); it != m_Results.end();) {
    if (it->second.m_nState == S_FAILED) {
      it->second.m_dTimer += dt;
      if (it->second.m_dTimer > msc_dFailedLife) {
        // The reply goes first, because it->first is no longer valid once the result is erased.
        m_PostReplies.erase(it->first);
        it = m_Results.erase(it);
        continue;
      }
    }
    ++it;
  }
}

// Inserts the entry if it is absent, so a URL erased during its transfer gets a result again when
// the transfer ends. The age starts at zero.
void CVLMClient_Download::Record(const std::string& url, int state) {
  CRXKernel_MutexGuard guard(&m_Mutex);
  m_Results[url] = CResult{state, 0.0};
}

// The prefixes are compared with case, so a scheme in capitals is refused.
std::string CVLMClient_Download::EffectiveUrl(const std::string& url) const {
  if (StartsWith(url, "http://") || StartsWith(url, "https://")) return url;
  if (!url.empty() && url[0] == '/' && !m_strWebHost.empty()) {
    char buffer[512];
    const int n = snprintf(buffer, sizeof buffer, "http://%s:%d", m_strWebHost.c_str(), m_nWebPort);
    // snprintf returns the length it wanted to write, so a value of 512 or more means the prefix
    // was cut; the request is then refused instead of going to a shortened host.
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer) return std::string();
    return buffer + url;
  }
  return std::string();
}

// Splits at both kinds of slash and judges the first component that is not ".". For example
// ".\Avatar/a.png" gives ".", "Avatar" and "a.png"; first becomes 1 and "avatar" matches without
// regard to case.
bool CVLMClient_Download::IsAllowedPath(const std::wstring& path) const {
  if (path.empty() || path[0] == L'/' || path[0] == L'\\') return false;
  // A drive letter is refused even without a slash after it, since "C:x" is relative to that
  // drive's own current folder.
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
  // Something must follow the folder: "./avatar" has two parts, but first is 1 and 1 + 1 reaches
  // the size, so it is refused.
  if (first + 1 >= parts.size()) return false;
  for (const std::wstring& p : parts)
    if (p == L"..") return false;
  const std::wstring head = Lower(parts[first]);
  for (const std::wstring& folder : m_AllowedFolders)
    if (head == Lower(folder)) return true;
  return false;
}

bool CVLMClient_Download::Start() {
  // The handle serves as the started mark. It stays set even when Serve has returned by itself, so
  // a new worker can start only after Quit has cleared it.
  if (m_hThread != nullptr) return true;
  m_hThread = CreateThread(nullptr, 0, DownloadThread, this, 0, nullptr);
  return m_hThread != nullptr;
}


void CVLMClient_Download::SignalQuit() {
  // The flag is set before the queue is told, so a worker woken by the queue already sees it.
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
  // Cleared only after the join: earlier, the worker could miss the quit; left set, a worker
  // started later would end at once.
  InterlockedExchange(&m_bQuit, 0);
}

DWORD WINAPI CVLMClient_Download::DownloadThread(LPVOID pParam) {
  static_cast<CVLMClient_Download*>(pParam)->Serve();
  return 0;
}

// libcurl treats a return value different from the byte count as a write error and ends the
// transfer. The message box runs on the worker, so no other request proceeds until it is closed.
size_t CVLMClient_Download::DownloadWrite(void* data, size_t size, size_t count, void* file) {
  const size_t n = size * count;
  if (n == 0) return 0;
  if (fwrite(data, 1, n, static_cast<FILE*>(file)) == n) return n;
  MessageBoxW(nullptr, L"写入文件失败，是否磁盘空间不够！", kCaption, MB_OK);
  return 0;
}

// Comparing and exchanging 0 with 0 changes nothing; it is an atomic read of the flag.
int CVLMClient_Download::IsQuitting() { return InterlockedCompareExchange(&m_bQuit, 0, 0) != 0 ? 1 : 0; }

// A nonzero return makes libcurl abort the transfer, which then ends as a failure.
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
  // Keeps libcurl from using signals for its time-outs, which is needed outside a single-threaded
  // program.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // A quit aborts the transfer under way, so the worker can be joined.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, DownloadProgress);
  // The flag is tested again before each entry, so a quit does not work through the rest of a
  // batch.
  while (InterlockedCompareExchange(&m_bQuit, 0, 0) == 0 && m_Queue.Wait()) {
    CRXKernel_Vector<DOWNLOAD>* batch = m_Queue.Swap();
    for (DWORD i = 0; i < batch->Size() && InterlockedCompareExchange(&m_bQuit, 0, 0) == 0; ++i) Work(curl, (*batch)[i]);
  }
  curl_easy_cleanup(curl);
}

// True with a null list means normal name resolution; false means the caller must fail the
// request. The caller frees a list it receives.
bool CVLMClient_Download::WebResolve(struct curl_slist** ppResolve) {
  *ppResolve = nullptr;
  if (!m_fnVisitWeb || m_fnVisitWeb() != 0) return true;
  const DWORD peer = m_fnPeerAddress ? m_fnPeerAddress() : 0;
  if (peer == 0) return false;
  char address[32];
  snprintf(address, sizeof address, "%d.%d.%d.%d", static_cast<int>((peer >> 24) & 0xFF),
           static_cast<int>((peer >> 16) & 0xFF), static_cast<int>((peer >> 8) & 0xFF), static_cast<int>(peer & 0xFF));
  // libcurl's format is host:port:address, and the entry overrides only that host and port; other
  // names resolve as usual. The list copies the string, so the local may go.
  const std::string entry = m_strWebHost + ":8888:" + address;
  *ppResolve = curl_slist_append(nullptr, entry.c_str());
  return true;
}

// Posts share m_Results with the downloads, so a key must not equal a URL in use. The body is
// stored before the push, because Work recognises a post by finding it in m_Posts.
int CVLMClient_Download::RequestPost(const std::string& key, CPost post) {
  {
    CRXKernel_MutexGuard guard(&m_Mutex);
    if (m_Results.count(key) != 0) return 1;
    m_Results[key] = CResult{S_REQUESTED, 0.0};
    m_Posts[key] = std::move(post);
    m_PostReplies.erase(key);
  }
  m_Queue.Push(DOWNLOAD(key, std::wstring()));
  return 0;
}

// The outputs are written only for a finished post; otherwise they keep their values. While the
// state is S_REQUESTED nothing is dropped, so the caller can poll again.
bool CVLMClient_Download::TakePostReply(const std::string& key, long* pStatus, std::string* pBody) {
  CRXKernel_MutexGuard guard(&m_Mutex);
  auto result = m_Results.find(key);
  if (result == m_Results.end() || result->second.m_nState == S_REQUESTED) return false;
  const bool done = result->second.m_nState == S_DONE;
  m_Results.erase(result);
  auto reply = m_PostReplies.find(key);
  if (reply == m_PostReplies.end()) return false;
  if (done) {
    if (pStatus != nullptr) *pStatus = reply->second.first;
    if (pBody != nullptr) *pBody = reply->second.second;
  }
  m_PostReplies.erase(reply);
  return done;
}

namespace {

size_t PostWrite(void* data, size_t size, size_t count, void* reply) {
  const size_t n = size * count;
  std::string* body = static_cast<std::string*>(reply);
  // Returning 0 fails the whole transfer, so an oversized reply is reported as a failure and not
  // as a shortened body. Exactly 65536 bytes still pass.
  if (body->size() + n > CVLMClient_Download::msc_nMaxReply) return 0;
  body->append(static_cast<const char*>(data), n);
  return n;
}

}  // namespace

void CVLMClient_Download::Post(const std::string& key, const CPost& post) {
  // Takes m_Mutex itself, so it must be called without the lock held.
  auto fail = [&]() {
    CRXKernel_MutexGuard guard(&m_Mutex);
    m_Results[key] = CResult{S_FAILED, 0.0};
    m_PostReplies[key] = std::make_pair(0L, std::string());
  };
  const bool secure = VLMClient_Https::IsHttps(post.m_strUrl);
  if (!secure && !StartsWith(post.m_strUrl, "http://")) {
    fail();
    return;
  }
  struct curl_slist* resolve = nullptr;
  if (!WebResolve(&resolve)) {
    fail();
    return;
  }
  // A handle of its own: the downloads' handle keeps its options.
  CURL* curl = curl_easy_init();
  curl_mime* form = curl != nullptr ? curl_mime_init(curl) : nullptr;
  if (curl == nullptr || form == nullptr) {
    if (curl != nullptr) curl_easy_cleanup(curl);
    if (resolve != nullptr) curl_slist_free_all(resolve);
    fail();
    return;
  }
  for (const auto& field : post.m_Fields) {
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, field.first.c_str());
    // The length is passed explicitly, so values containing zero bytes arrive whole.
    curl_mime_data(part, field.second.data(), field.second.size());
  }
  if (!post.m_strFileField.empty()) {
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, post.m_strFileField.c_str());
    curl_mime_filename(part, post.m_strFileName.c_str());
    if (!post.m_strFileType.empty()) curl_mime_type(part, post.m_strFileType.c_str());
    curl_mime_data(part, post.m_strFileBytes.data(), post.m_strFileBytes.size());
  }
  std::string body;
  curl_easy_setopt(curl, CURLOPT_MIMEPOST, form);
  // Redirects are followed by the loop below, so the target's origin is checked before the form is
  // sent there.
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, post.m_lConnectSeconds);
  // The limit applies to each perform call. With the default 30 seconds and five followed
  // redirects there are six calls, at most 180 seconds together.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, post.m_lTotalSeconds);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, DownloadProgress);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, PostWrite);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_RESOLVE, resolve);
  if (secure) VLMClient_Https::ApplyTls(curl);
  std::string current = post.m_strUrl;
  CURLcode performed = CURLE_OK;
  long status = 0;
  // Each pass sends the whole form again to the current address and starts with an empty body, so
  // only the last answer is kept.
  for (int hop = 0;; ++hop) {
    body.clear();
    curl_easy_setopt(curl, CURLOPT_URL, current.c_str());
    performed = curl_easy_perform(curl);
    status = 0;
    if (performed != CURLE_OK || curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK) {
      performed = performed != CURLE_OK ? performed : CURLE_RECV_ERROR;
      break;
    }
    if (!VLMClient_Https::IsRedirect(status)) break;
    char* next = nullptr;
    if (hop >= msc_nMaxRedirects || curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) != CURLE_OK ||
        next == nullptr || !VLMClient_Https::SameOrigin(post.m_strUrl, next)) {
      break;  // the redirect's own answer is the reply
    }
    // The string behind next belongs to the handle, so it is copied before the next transfer.
    current = next;
  }
  // The handle refers to the form and the resolve list, so it is closed before they are freed.
  curl_easy_cleanup(curl);
  curl_mime_free(form);
  if (resolve != nullptr) curl_slist_free_all(resolve);
  if (performed != CURLE_OK) {
    fail();
    return;
  }
  // Result and reply are stored under one lock, so a poller that sees S_DONE also finds the reply.
  CRXKernel_MutexGuard guard(&m_Mutex);
  m_Results[key] = CResult{S_DONE, 0.0};
  m_PostReplies[key] = std::make_pair(status, std::move(body));
}

void CVLMClient_Download::Work(void* handle, const DOWNLOAD& request) {
  CURL* curl = static_cast<CURL*>(handle);
  const std::string& url = request.first;
  {
    CPost post;
    bool isPost = false;
    {
      // Moving the post out under the lock leaves the transfer itself free of it and makes sure
      // the post runs once.
      CRXKernel_MutexGuard guard(&m_Mutex);
      auto it = m_Posts.find(url);
      if (it != m_Posts.end()) {
        post = std::move(it->second);
        m_Posts.erase(it);
        isPost = true;
      }
    }
    if (isPost) {
      Post(url, post);
      return;
    }
  }
  const std::wstring& path = request.second;

  const std::string effective = EffectiveUrl(url);
  if (effective.empty() || !IsAllowedPath(path)) {
    Record(url, S_FAILED);
    return;
  }

  // Without the web switch the web host is reached at the game server's address.
  struct curl_slist* resolve = nullptr;
  if (!WebResolve(&resolve)) {
    Record(url, S_FAILED);
    return;
  }

  const std::wstring part = path + L".part";
  // Opening creates the file but no folders, so the target folder must already exist.
  FILE* file = _wfopen(part.c_str(), L"wb");
  if (file == nullptr) {
    if (resolve != nullptr) curl_slist_free_all(resolve);
    MessageBoxW(nullptr, L"读取下载文件失败，本地磁盘空间不够或者没有权限", kCaption, MB_OK);
    Record(url, S_FAILED);
    return;
  }

  // The handle is shared by the downloads, so options that differ between requests are set anew
  // each time.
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
  // Without strict this runs once, since libcurl has already followed the redirects.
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
  // The handle outlives the list, so its pointer is cleared before the list is freed.
  curl_easy_setopt(curl, CURLOPT_RESOLVE, static_cast<curl_slist*>(nullptr));
  if (resolve != nullptr) curl_slist_free_all(resolve);
  // Buffered data may fail to reach the disk only at the close, so its result counts towards
  // success. The file must also be closed before it is renamed.
  const bool closed = fclose(file) == 0;

  // The rename comes last in the chain, so it is tried only when everything before it succeeded.
  if (performed == CURLE_OK && info == CURLE_OK && status == 200 && closed &&
      _wrename(part.c_str(), path.c_str()) == 0) {
    Record(url, S_DONE);
    return;
  }
  _wremove(part.c_str());
  Record(url, S_FAILED);
}
