// A program that installs the crash reporter as the client does and then fails on
// purpose, in the way its argument names: "null" (a write through a null pointer),
// "abort", "overflow" (endless recursion), "exception" (uncaught), "manual" (a report
// asked for, then a normal exit with 5), "cancel" (the callback refuses the report).
#include <CrashRpt.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

std::wstring g_Mode;

BOOL CALLBACK CrashCallback(LPVOID state) {
  const auto* info = static_cast<const CR_CRASH_CALLBACK_INFOW*>(state);
  crAddFile2W(L"version.ini", nullptr, L"version", 0);
  crAddFile2W(L"treeload.txt", nullptr, L"load tree", CR_AF_MISSING_FILE_OK);
  crAddFile2W(L"client.bug", nullptr, L"bug file", CR_AF_MISSING_FILE_OK);
  crAddScreenshot2(CR_AS_USE_JPEG_FORMAT, 30);
  crAddPropertyW(L"DumpReason", (L"\u5b95\u673a\uff01" + g_Mode).c_str());
  crAddPropertyW(L"MAP ERR", info != nullptr && info->nSignal != 0 ? L"signal" : L"none");
  return g_Mode == L"cancel" ? FALSE : TRUE;
}

__attribute__((noinline)) void CrashByNullWrite() {
  volatile int* volatile target = nullptr;
  *target = 1;
}

volatile int g_Limit = -1;  // never reached: the stack ends first

__attribute__((noinline)) int CrashByRecursion(int depth) {
  if (depth == g_Limit) return 0;
  volatile char frame[512];
  frame[depth % 512] = static_cast<char>(depth);
  return CrashByRecursion(depth + 1) + frame[(depth + 1) % 512];
}

__attribute__((noinline)) void CrashByException() { throw std::runtime_error("no way out"); }

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, LPWSTR commandLine, int) {
  g_Mode = commandLine;
  CR_INSTALL_INFOW info;
  memset(&info, 0, sizeof info);
  info.cb = 92;  // as the client writes it
  info.pszAppName = L"VLMClient";
  info.pszAppVersion = L"0.0.1";
  const char* url = getenv("PROBE_CRASH_URL");
  const std::wstring wideUrl = url != nullptr ? tzp::Utf8ToWide(url) : std::wstring();
  info.pszUrl = url != nullptr ? wideUrl.c_str() : nullptr;
  wchar_t folder[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, folder);
  info.pszCrashSenderPath = nullptr;
  info.pfnCrashCallback = CrashCallback;
  info.uPriorities[CR_HTTP] = 3;
  info.uPriorities[CR_SMTP] = 2;
  info.uPriorities[CR_SMAPI] = 1;
  info.dwFlags = 0x16000;
  info.pszErrorReportSaveDir = folder;
  if (crInstallW(&info) != 0) return 2;
  crAddPropertyW(L"Before", L"added before the crash");
  crAddPropertyW(L"Before", L"and replaced");

  if (g_Mode == L"null") CrashByNullWrite();
  if (g_Mode == L"abort") abort();
  if (g_Mode == L"overflow") return CrashByRecursion(0);
  if (g_Mode == L"exception") CrashByException();
  if (g_Mode == L"manual" || g_Mode == L"cancel") {
    CR_EXCEPTION_INFO e;
    memset(&e, 0, sizeof e);
    e.cb = sizeof e;
    e.exctype = CR_CPP_TERMINATE_CALL;
    e.bManual = TRUE;
    const int result = crGenerateErrorReport(&e);
    crUninstall();
    return result == 0 ? 5 : 6;
  }
  crUninstall();
  return 0;
}
