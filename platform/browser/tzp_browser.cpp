/*
 * Checks that an address is that of a web page and starts an opener program for it. ShellExecuteW
 * goes through the wide OpenUrl to the std::string one, which asks IsWebUrl before it takes the
 * lock and then either calls the installed hook or spawns the opener. One mutex guards the hook
 * and the list of started process ids. No call waits for an opener to end; ended ones are reaped
 * by a later call that gets as far as spawning.
 */
#include "tzp_browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "shellapi.h"
#include "tzp_text.h"

extern char** environ;

namespace tzp {

namespace {

std::mutex g_Mutex;
UrlOpenHook g_Hook = nullptr;
std::vector<pid_t> g_Openers;  // started openers, reaped at later calls

// The prefix must be in lower case, since only the characters of s are folded.
bool StartsWithNoCase(const std::string& s, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    if (i >= s.size()) return false;
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsWebUrl(const std::string& url) {
  size_t scheme = 0;
  if (StartsWithNoCase(url, "http://")) scheme = 7;
  else if (StartsWithNoCase(url, "https://")) scheme = 8;
  else return false;
  if (url.size() > 8192) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7F || c == '\\' || c == '"') return false;
  // A host must follow: not empty, and not another slash (a path of the local machine).
  const size_t end = url.find_first_of("/?#", scheme);
  const std::string authority = url.substr(scheme, end == std::string::npos ? std::string::npos : end - scheme);
  const size_t at = authority.rfind('@');
  const std::string host = at == std::string::npos ? authority : authority.substr(at + 1);
  return !host.empty() && host[0] != ':';
}

bool OpenUrl(const std::string& url) {
  if (!IsWebUrl(url)) return false;
  std::lock_guard<std::mutex> lock(g_Mutex);
  // The hook runs with the mutex held, so it must not call SetUrlOpenHook or open an accepted
  // address itself.
  if (g_Hook) return g_Hook(url);
  for (auto it = g_Openers.begin(); it != g_Openers.end();) {
    int status = 0;
    // 0 means still running. An error such as an unknown child also drops the entry, or it would
    // stay in the list for good.
    if (::waitpid(*it, &status, WNOHANG) != 0) it = g_Openers.erase(it);
    else ++it;
  }
  const char* env = std::getenv("TZP_URL_OPENER");
  std::string opener = env && *env ? env : "xdg-open";
  std::string arg = url;
  char* argv[] = {&opener[0], &arg[0], nullptr};
  pid_t child = -1;
  if (::posix_spawnp(&child, opener.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  g_Openers.push_back(child);
  return true;
}

bool OpenUrl(const std::wstring& url) {
  // Checked before the conversion, so no wide character outside ASCII reaches WideToUtf8.
  for (wchar_t c : url)
    if (c <= 0x20 || c >= 0x7F) return false;
  return OpenUrl(WideToUtf8(url));
}

UrlOpenHook SetUrlOpenHook(UrlOpenHook hook) {
  std::lock_guard<std::mutex> lock(g_Mutex);
  UrlOpenHook old = g_Hook;
  g_Hook = hook;
  return old;
}

}  // namespace tzp

HINSTANCE ShellExecuteW(HWND, const wchar_t* verb, const wchar_t* file, const wchar_t*, const wchar_t*, int) {
  const bool open = verb == nullptr || std::wstring(verb) == L"open";
  if (!open || file == nullptr || !tzp::OpenUrl(std::wstring(file)))
    return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(SE_ERR_ACCESSDENIED));
  return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(42));
}
