#pragma once
// The Lua host of the interface scripts. Init opens a state, registers the GUI classes
// with their methods, properties and one factory per class, and publishes the game window
// as the number g_RXGUI_HWND; Load runs a script file read through the file manager; Call
// runs a global script function that builds a dialog and returns it.
//
// Scripts arrive with downloaded patches, so the state offers them only the base, string,
// table and math libraries: no io, os, package or debug, and no dofile, loadfile,
// require or loadlib. Chunks are compiled from text only (load and loadstring refuse
// precompiled chunks). The client registers its own dialog classes into the same state
// (m_pLuaState) after Init, each derived from CRXGUI_Dialog in Lua.
//
// Every script error ends in a message box on the active window (Lua's texts converted
// from the ANSI code page) and a 0 or null result; the state stays as the failed script
// left it. Every entry into Lua runs protected, the conversion of an error value to text
// too. Each Load and Call may run m_dwBudget Lua instructions; past them the script is
// stopped as failed (so that a script that never ends still ends). The state may hold
// m_dwMemoryCap bytes; past them an allocation fails as "not enough memory", a script
// error like any other. Scripts are named by their file ("@path") in Lua's messages.
//
// Objects from the factories belong to the dialog they are pushed into, dialogs to their
// chain; Lua never frees them. Objects made by calling a class (CRXGUI_Button()) belong to
// Lua until they are pushed into a dialog, or a dialog is returned by Call: then the dialog,
// or the caller, owns them, and the Lua value only refers to them.
// Game (window) thread only.
#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>

struct lua_State;
class CRXGUI_Dialog;

class CRXGUI_Scrpit {
public:
  // Caption (and text) of the box when a script's call failed, in a native method too.
  static const wchar_t* const msc_szCallError;
  // Caption of a load error.
  static const wchar_t* const msc_szLoadError;
  // Caption and text of a result that is not a dialog.
  static const wchar_t* const msc_szReturnError;
  static const wchar_t* const msc_szReturnCast;
  // Defaults of the two limits: far more than any interface script needs.
  static constexpr DWORD msc_dwBudgetDefault = 100000000;     // Lua instructions
  static constexpr DWORD msc_dwMemoryCapDefault = 64u << 20;  // bytes

  CRXGUI_Scrpit();
  // Quit.
  virtual ~CRXGUI_Scrpit();

  // Opens and fills a new state; an open one is not closed first (Quit before a second
  // Init). 1.
  int Init(HWND hWnd);
  // Runs the script file; 1, or 0 when the file is missing (no box) or the script fails.
  int Load(const wchar_t* path);
  // The dialog that the global function of the name returns when called without
  // arguments; null on any failure, or when it returns nil.
  CRXGUI_Dialog* Call(char* name);
  // Forgets the state without closing it.
  void Clear() { m_pLuaState = nullptr; }
  // Closes the state when one is open, then Clear.
  void Quit();

  lua_State* m_pLuaState;
  // Lua instructions each Load and Call may run (0: no limit); read at each of them.
  DWORD m_dwBudget;
  // Bytes the state may hold (0: no cap); read by Init, Load and Call. Init itself is not
  // held to it.
  DWORD m_dwMemoryCap;

private:
  // Registers the GUI module into the global table, in the order of the script contract.
  static void Register(lua_State* L);
  // Opens the libraries interface scripts may use and takes away file and module access.
  static void OpenLibs(lua_State* L);
  // Fills a new state, protected; the window is the light userdata at 1.
  static int Fill(lua_State* L);
  // Puts the budget and the memory cap in force for the next entry into Lua.
  void Limit();
  // Compiles the chunk (mode "t" text, "b" binary) under the name and runs it, with Load's
  // limits, box and result; compiled, when given, sees the compiled function at the top first.
  int Run(const char* chunk, size_t size, const std::string& name, const char* mode,
          const std::function<void(lua_State*)>& compiled = nullptr);
};
