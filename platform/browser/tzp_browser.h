#pragma once
// Web pages in the user's browser: the one way this program opens a link.
//
// Only absolute http:// and https:// addresses with a host are opened, and only ASCII
// without blanks or control characters (a page address from data or built from settings
// never names a local file or a program). The page is opened by starting "xdg-open" (or
// the program the environment variable TZP_URL_OPENER names) with the address as its one
// argument, without a shell; the call does not wait for the browser.
#include <string>

#include <windows.h>

namespace tzp {

// Whether the address is one OpenUrl opens.
bool IsWebUrl(const std::string& url);
// Opens the page; false (and nothing started) for an address IsWebUrl refuses or when the
// opener cannot be started.
bool OpenUrl(const std::string& url);
bool OpenUrl(const std::wstring& url);

// Tests: while installed, the hook is called instead of starting the opener (for the
// addresses IsWebUrl accepts) and its result returned. Null removes it; returns the old one.
using UrlOpenHook = bool (*)(const std::string& url);
UrlOpenHook SetUrlOpenHook(UrlOpenHook hook);

}  // namespace tzp
