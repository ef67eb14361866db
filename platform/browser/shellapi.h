#pragma once
// ShellExecuteW, as far as it is safe here: it opens web pages and nothing else.
#include "tzp_browser.h"

#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_NOASSOC 31

// The verb "open" (or null) of an http:// or https:// address opens the page through
// tzp::OpenUrl and returns a value above 32. Anything else (a file, a program, another
// scheme or verb) is refused with SE_ERR_ACCESSDENIED: strings that come from data or are
// built from it must never open local files or run programs.
HINSTANCE ShellExecuteW(HWND window, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                        const wchar_t* directory, int show);
#define ShellExecute ShellExecuteW
