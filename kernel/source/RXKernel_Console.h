#pragma once
// The console command reader: a thread that reads lines typed on the console and hands
// them to the application in batches (Cmds). Lines are read up to a line feed (a carriage
// return before it is dropped, as in text mode) and decoded from UTF-8. The reader ends on
// Quit, even while it waits for input, at the end of the input, and after the line "quit"
// (any case) once the application has set m_bCanQuit.
#include <windows.h>

#include <atomic>
#include <string>

#include "RXKernel_Double.h"
#include "RXKernel_Vector.h"

class CRXKernel_Console {
public:
  // Starts the reader thread on the input descriptor. Non-zero when it was created (or
  // already runs).
  static int Init();
  // The reader thread's body; returns 0.
  static DWORD WINAPI Thread(LPVOID pParam);
  // The lines read since the previous call, in order; valid until the next call. Polled
  // by the application's thread, the only consumer.
  static CRXKernel_Vector<std::wstring>* Cmds();
  // Stops the reader, also while it waits for input, and waits for it to end.
  static void Quit();

  // The descriptor the reader reads (0, standard input, by default). A test hands it the
  // read end of a pipe before Init; the reader never closes it.
  static void SetInput(int fd);

  static CRXKernel_Double<std::wstring> m_Double;  // lines read and not yet taken
  static std::atomic<int> m_bQuit;                 // set when the reader is to stop
  static std::atomic<int> m_bCanQuit;              // lets the typed "quit" stop the reader
  static HANDLE m_hThread;                         // the reader thread, or null
};
