#pragma once
// The client program's Windows shell (the entry itself, wWinMain, is the program's own).
#include <windows.h>

// The instance, the window title (resource 103) and class name (resource 109).
extern HINSTANCE g_hInstance;
extern wchar_t g_szTitle[100];
extern wchar_t g_szWindowClass[100];

// Running processes named exactly as this program (itself included) that belong to this
// process's user and run in its working folder (the client's data folder).
int CountClientProcesses();
// Running processes whose main module, in lower case, is the game's program.
int CountGameProcesses();
ATOM RegisterWindowClass(HINSTANCE hInstance);
// Creates the main window, chooses the client size among the display modes and hands the
// window to the game object (Create, which runs the start-up): TRUE on success.
BOOL InitInstance(HINSTANCE hInstance, int nCmdShow);
LRESULT CALLBACK WndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK CrashCallback(LPVOID pState);
