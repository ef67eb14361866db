#pragma once
// Crash reports. crInstall starts a small monitor process beside the program; when the
// program crashes (a fatal signal, an uncaught exception, abort) or asks for a report
// (crGenerateErrorReport), the monitor stops every thread, takes its stack, and writes one
// report archive (zip) into the save folder with crashrpt.xml (application, time, signal,
// crashed thread, properties, files), stack.txt and the added files; with an upload URL
// (http or https) and a positive HTTP priority it then posts the archive with libcurl.
//   - The signal handler's own work is async-signal-safe (writes to a socket opened at
//     install, waits with poll). The callback runs after the monitor holds the stacks,
//     so a callback that hangs or crashes again cannot lose the report: the monitor waits
//     for it a bounded time and writes the report anyway.
//   - The callback's files and properties reach the report; it may return FALSE to cancel it.
//   - No screenshot is taken (there is no desktop to take it from); the request is
//     recorded in crashrpt.xml.
#include "windows.h"

// Install flags (dwFlags); the handlers are always all installed.
#define CR_INST_NO_GUI 0x2000u
#define CR_INST_HTTP_BINARY_ENCODING 0x4000u
#define CR_INST_DONT_SEND_REPORT 0x8000u
#define CR_INST_APP_RESTART 0x10000u

// Transports, as indexes of uPriorities; a priority of 0 or CR_NEGATIVE_PRIORITY is off.
#define CR_HTTP 0
#define CR_SMTP 1
#define CR_SMAPI 2
#define CR_NEGATIVE_PRIORITY (static_cast<UINT>(-1))

// crAddFile2 flags
#define CR_AF_TAKE_ORIGINAL_FILE 0x0u
#define CR_AF_MAKE_FILE_COPY 0x1u
#define CR_AF_MISSING_FILE_OK 0x2u
#define CR_AF_ALLOW_DELETE 0x4u

// crAddScreenshot2 flags
#define CR_AS_VIRTUAL_SCREEN 0x0u
#define CR_AS_MAIN_WINDOW 0x1u
#define CR_AS_PROCESS_WINDOWS 0x2u
#define CR_AS_GRAYSCALE_IMAGE 0x4u
#define CR_AS_USE_JPEG_FORMAT 0x8u

// Exception types of crGenerateErrorReport and of the report.
#define CR_SEH_EXCEPTION 0
#define CR_CPP_TERMINATE_CALL 1
#define CR_CPP_SIGABRT 7
#define CR_CPP_SIGFPE 8
#define CR_CPP_SIGILL 9
#define CR_CPP_SIGSEGV 11

typedef int MINIDUMP_TYPE;

// What the callback gets (lpvState).
typedef struct tagCR_CRASH_CALLBACK_INFOW {
  WORD cb;
  int nExceptionType;            // CR_* above
  int nSignal;                   // 0 for a report asked for
  LPCWSTR pszErrorReportFolder;  // where the archive goes
} CR_CRASH_CALLBACK_INFOW;

// Runs on the crashing thread before the report is written. TRUE: write it.
typedef BOOL(CALLBACK* LPGETLOGFILE)(LPVOID lpvState);

typedef struct tagCR_INSTALL_INFOW {
  DWORD cb;  // sizeof(CR_INSTALL_INFOW), or 92 as in 32-bit programs
  LPCWSTR pszAppName;
  LPCWSTR pszAppVersion;
  LPCWSTR pszEmailTo;
  LPCWSTR pszEmailSubject;
  LPCWSTR pszUrl;               // upload address, or null
  LPCWSTR pszCrashSenderPath;   // folder of the monitor program, or null: beside the program
  LPGETLOGFILE pfnCrashCallback;
  UINT uPriorities[5];
  DWORD dwFlags;
  LPCWSTR pszPrivacyPolicyURL;
  LPCWSTR pszDebugHelpDLL;
  MINIDUMP_TYPE uMiniDumpType;
  LPCWSTR pszErrorReportSaveDir;  // null: the working folder
  LPCWSTR pszRestartCmdLine;
  LPCWSTR pszLangFilePath;
  LPCWSTR pszEmailText;
  LPCWSTR pszSmtpProxy;
  LPCWSTR pszCustomSenderIcon;
} CR_INSTALL_INFOW, *PCR_INSTALL_INFOW;
typedef CR_INSTALL_INFOW CR_INSTALL_INFO;
typedef PCR_INSTALL_INFOW PCR_INSTALL_INFO;

typedef struct tagCR_EXCEPTION_INFO {
  WORD cb;  // sizeof(CR_EXCEPTION_INFO)
  void* pexcptrs;
  int exctype;
  DWORD code;
  unsigned int fpe_subcode;
  LPCWSTR expression;
  LPCWSTR function;
  LPCWSTR file;
  unsigned int line;
  BOOL bManual;
  HANDLE hSenderProcess;
} CR_EXCEPTION_INFO, *PCR_EXCEPTION_INFO;

// 0 on success. Non-zero: 1 for a bad record, 2 when already installed, 3 when the
// monitor cannot be started (crGetLastErrorMsgW tells why).
int crInstallW(PCR_INSTALL_INFOW info);
// 0 on success, 1 when not installed. Ends the monitor.
int crUninstall();
// Adds a file (relative names are taken from the working folder now) under destination
// name (null: its own name). 0 on success, 1 when not installed or for a null file.
int crAddFile2W(LPCWSTR file, LPCWSTR destination, LPCWSTR description, DWORD flags);
int crAddScreenshot2(DWORD flags, int jpegQuality);
// A named text of the report; a later value of the same name replaces the earlier one.
int crAddPropertyW(LPCWSTR name, LPCWSTR value);
// A report now, from the calling thread, without ending the process; 0 when written.
int crGenerateErrorReport(PCR_EXCEPTION_INFO info);
// The last error's text; returns its length.
int crGetLastErrorMsgW(LPWSTR buffer, UINT size);

#define crInstall crInstallW
#define crAddFile2 crAddFile2W
#define crAddProperty crAddPropertyW
#define crGetLastErrorMsg crGetLastErrorMsgW

