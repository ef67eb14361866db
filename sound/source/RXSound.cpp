#include "RXSound.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <windows.h>

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#include "RXKernel_Log.h"
#include "RXSound_Local.h"

ALCdevice* CRXSound::m_pDevice = nullptr;
ALCcontext* CRXSound::m_pContext = nullptr;

namespace {

// Runs the call with the process's standard error caught in a temporary file, and gives what
// was written there meanwhile. Without a temporary file the call runs as it is.
template <class F>
auto CaughtStderr(F call, std::string* pCaught) -> decltype(call()) {
  std::fflush(stderr);
  FILE* caught = std::tmpfile();
  const int saved = caught != nullptr ? dup(2) : -1;
  if (saved < 0 || dup2(fileno(caught), 2) < 0) {
    if (saved >= 0) close(saved);
    if (caught != nullptr) std::fclose(caught);
    return call();
  }
  auto result = call();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  std::rewind(caught);
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, caught)) > 0 && pCaught->size() < (1u << 16)) pCaught->append(buffer, n);
  std::fclose(caught);
  return result;
}

// One line into the kernel log only (not the debugger output, which may be stderr).
void LogOnly(const wchar_t* pszFormat, ...) {
  std::wstring line;
  va_list args;
  va_start(args, pszFormat);
  CRXKernel_Log::FormatLog(line, L"SOUND", pszFormat, args);
  va_end(args);
  line += L"\n";
  CRXKernel_Log::Log(line.c_str());
}

}  // namespace

int CRXSound::Init() {
  if (m_pDevice) return 1;
  // On a machine without a sound card every backend that tries says so on stderr, in many
  // lines: they are caught, and one line says what they mean. When a device opens after
  // all, what was said goes on to stderr as it was.
  std::string said;
  m_pDevice = CaughtStderr([] { return alcOpenDevice(nullptr); }, &said);
  if (!m_pDevice) {
    std::fputs("no sound device; sound off\n", stderr);
    std::wstring wide;
    for (unsigned char c : said) wide += static_cast<wchar_t>(c < 0x80 ? c : '?');
    LogOnly(L"no sound device; sound off%s%s", wide.empty() ? L"" : L"\n", wide.c_str());
    return 0;
  }
  if (!said.empty()) std::fputs(said.c_str(), stderr);
  m_pContext = alcCreateContext(m_pDevice, nullptr);
  alcMakeContextCurrent(m_pContext);
  return 1;
}

void CRXSound::Quit() {
  alcMakeContextCurrent(nullptr);
  if (m_pContext) alcDestroyContext(m_pContext);
  if (m_pDevice) alcCloseDevice(m_pDevice);
  m_pContext = nullptr;
  m_pDevice = nullptr;
}

namespace rxsound {

void Log(const wchar_t* pszFormat, ...) {
  std::wstring line;
  va_list args;
  va_start(args, pszFormat);
  CRXKernel_Log::FormatLog(line, L"SOUND", pszFormat, args);
  va_end(args);
  line += L"\n";
  CRXKernel_Log::Log(line.c_str());
  OutputDebugStringW(line.c_str());
}

}  // namespace rxsound
