/*
 * Provides percent-encoding, origin comparison and certificate settings, and a blocking GET built
 * on them. Get follows redirects itself, so SameOrigin judges a target before it is contacted. The
 * CA file path is shared between threads under g_Mutex.
 */
#include "VLMClient_Https.h"

#include <curl/curl.h>

#include <mutex>

namespace VLMClient_Https {

namespace {

std::mutex g_Mutex;
std::string g_CAFile;
constexpr size_t kMaxBody = 1u << 20;

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

struct COrigin {
  std::string scheme, host, port;
};

// Once a step fails, the chained ok skips the later ones, while the parser handle is still
// released.
bool Origin(const std::string& url, COrigin& origin) {
  CURLU* u = curl_url();
  if (u == nullptr) return false;
  bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
  char* part = nullptr;
  if (ok && (ok = curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK)) {
    origin.scheme = part;
    curl_free(part);
  }
  if (ok && (ok = curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK)) {
    origin.host = part;
    curl_free(part);
  }
  // The flag fills in the scheme's default port, so an https address with an explicit 443 equals
  // one without a port.
  if (ok && (ok = curl_url_get(u, CURLUPART_PORT, &part, CURLU_DEFAULT_PORT) == CURLUE_OK)) {
    origin.port = part;
    curl_free(part);
  }
  curl_url_cleanup(u);
  for (char& c : origin.host)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ok;
}

size_t Collect(char* data, size_t size, size_t count, void* user) {
  std::string* body = static_cast<std::string*>(user);
  const size_t n = size * count;
  // A short count makes libcurl fail the transfer, which Get reports as R_TRANSFER.
  if (body->size() + n > kMaxBody) return 0;
  body->append(data, n);
  return n;
}

}  // namespace

std::string PercentEncode(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(bytes.size() * 3);
  // The byte must be unsigned for the table index: 0xE9 gives 14 and 9, written as "%E9".
  for (unsigned char c : bytes) {
    if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool IsHttps(const std::string& url) {
  static const char kScheme[] = "https://";
  // sizeof counts the terminator, so the prefix is 8 characters long and a URL of just 8 has no
  // host.
  if (url.size() <= sizeof kScheme - 1) return false;
  for (size_t i = 0; i + 1 < sizeof kScheme; ++i) {
    char c = url[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kScheme[i]) return false;
  }
  const char first = url[sizeof kScheme - 1];
  // One of these characters directly after the prefix means that the host is empty.
  return first != '/' && first != '?' && first != '#' && first != ':';
}

bool SameOrigin(const std::string& a, const std::string& b) {
  COrigin x, y;
  if (!Origin(a, x) || !Origin(b, y)) return false;
  return x.scheme == y.scheme && x.host == y.host && x.port == y.port;
}

void SetCAFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_Mutex);
  g_CAFile = path;
}

std::string CAFile() {
  std::lock_guard<std::mutex> lock(g_Mutex);
  return g_CAFile;
}

void ApplyTls(void* handle) {
  CURL* curl = static_cast<CURL*>(handle);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 requires the certificate to match the host name.
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  const std::string ca = CAFile();
  // libcurl copies the path, so the local string may go out of scope.
  if (!ca.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca.c_str());
}

// Other 3xx codes, such as 304, count as final answers.
bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

CReply Get(const std::string& url, long lTimeoutSeconds) {
  CReply reply;
  if (!IsHttps(url)) {
    reply.m_nResult = R_REFUSED;
    return reply;
  }
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    reply.m_nResult = R_INIT;
    return reply;
  }
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // The limit holds per transfer: at 20 seconds, five redirects make six transfers and at most 120
  // seconds.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, lTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.m_strBody);
  ApplyTls(curl);
  std::string current = url;
  for (int hop = 0;; ++hop) {
    reply.m_strBody.clear();
    curl_easy_setopt(curl, CURLOPT_URL, current.c_str());
    if (curl_easy_perform(curl) != CURLE_OK ||
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply.m_lStatus) != CURLE_OK) {
      reply.m_nResult = R_TRANSFER;
      break;
    }
    if (!IsRedirect(reply.m_lStatus)) {
      reply.m_nResult = R_REPLY;
      break;
    }
    char* next = nullptr;
    // The comparison uses the address first asked for, so a chain of redirects cannot drift to
    // another origin.
    if (hop >= msc_nMaxRedirects || curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next) != CURLE_OK ||
        next == nullptr || !SameOrigin(url, next)) {
      reply.m_nResult = R_REDIRECT;
      break;
    }
    // Copied now, because the handle owns next and may release it in the next transfer.
    current = next;
  }
  curl_easy_cleanup(curl);
  return reply;
}

}  // namespace VLMClient_Https
