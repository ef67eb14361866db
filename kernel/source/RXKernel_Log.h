#pragma once
// The kernel log: formatting, coloured console printing and the log-file writer.
//
// Levels are words chosen by the caller (the shared game library maps its levels to a
// word and a colour). What a level means is the caller's ladder: debug and info lines go on;
// a warning goes on; an error makes the failing operation return false or null; a fatal
// fault goes to CRXKernel::MessageBox, whose Abort ends the process.
//
// Formatting follows the Windows printf rules of the platform (%s wide in a wide format)
// and is bounded: a message never writes past its buffer, and a longer one is cut.
// Formats are literals of the code; a format whose arguments do not match it is the
// caller's fault, exactly as with printf (the compiler cannot check wide formats). A
// format that comes from data never reaches these calls.
//
// Files: once Init has started the writer thread, every line given to Log is written
// unchanged to UTF-16 files (byte-order mark, CR LF line ends) under the stem:
//   <stem>/<year>-<mm>-<dd>/<n>.txt
// with the local date of the moment the file is opened and n counting the files that
// this writer has opened, from 0. A file is closed once it passes the size limit; the next
// line opens the next number. While the writer is busy with a batch of more than
// m_sdwMaxInfoWait lines, new lines are dropped; so are lines beyond the first
// m_sdwMaxInfoWait queued while no writer runs (the game client never starts one).
// Printing and formatting work without Init; without the writer nothing reaches a file.
#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <string>

#include "RXKernel_Double.h"

class CRXKernel_Log {
public:
  // A Windows console character attribute: foreground 1 blue, 2 green, 4 red, 8 bright;
  // background 16 to 128.
  typedef WORD COLOR;

  // The writer's queue. Init re-arms its quit signal, so the log can be started again
  // after a Quit; WriteSize bounds the lines kept while no writer runs.
  class CDouble : public CRXKernel_Double<std::wstring> {
  public:
    void Rearm() {
      if (m_hEvent[1]) ResetEvent(m_hEvent[1]);
    }
    // Lines pushed and not yet taken by the consumer.
    uint32_t WriteSize() {
      CRXKernel_MutexGuard guard(&m_Mutex);
      return m_Side[m_byWrite].Size();
    }
  };

  CRXKernel_Log();
  // Calls Quit.
  virtual ~CRXKernel_Log();

  // Starts the writer thread. 0 when pszStem is null or the thread cannot be created (or
  // a writer already runs: its settings are kept). The size limit is clamped to
  // 0x100000 .. 0xA00000 bytes.
  static int Init(const wchar_t* pszStem, unsigned long dwMaxSize);
  // Queues one line for the writer (a null line is ignored). Lines carry their own line
  // breaks. Any thread.
  static void Log(const wchar_t* pszLine);
  // Lets the writer write everything queued so far, waits for it to end and closes it.
  // Without a writer it only signals.
  static void Quit();
  // The writer thread's body; returns 0.
  static DWORD WINAPI Thread(LPVOID pParam);

  // Builds "[yyyy-mm-dd hh:mm:ss][level] message" in wstrOut from the format and its
  // arguments, with the local time. The message is cut at 102399 characters. 0 on
  // success; a null level or format stores an error text and returns 0; a format that
  // gives no characters stores the format followed by "<-pFormat\n" and returns the
  // formatter's result (0 or negative).
  static int FormatLog(std::wstring& wstrOut, const wchar_t* pszLogLevel, const wchar_t* pszFormat, va_list args);
  // The same line in the local code page, the message cut at 1023 bytes. Returns the
  // length of the message. A null level or format prints an error on the console, leaves
  // strOut alone and returns 0.
  static int FormatLog(std::string& strOut, const char* pszLogLevel, const char* pszFormat, va_list args);

  // Sets the console colour (once Init has taken the console handle) and prints the text
  // unchanged; returns the number of characters printed (0 for an empty text).
  // Narrow text is in the local code page; the console receives UTF-8.
  static int Printf(COLOR Color, const std::string& strOut);
  static int Printf(COLOR Color, const std::wstring& wstrOut);
  // The same with a printf-style format and its arguments.
  static int Printf(COLOR Color, const char* pszFormat, ...);
  static int Printf(COLOR Color, const wchar_t* pszFormat, ...);

  static std::wstring m_Stem;              // folder of the log files
  static DWORD m_dwMaxSizePerFile;         // bytes after which a file is closed; 0 until Init
  static const DWORD m_sdwMaxInfoWait = 10000;  // batch size above which new lines are dropped
  static HANDLE m_hHandle;                 // console output, taken by Init
  static HANDLE m_hThread;                 // the writer thread, or null
  static CDouble m_Double;                 // lines waiting for the writer
};
