#pragma once
// Program entry and resources. A program written against wWinMain links tzp_winmain,
// whose main() converts the UTF-8 arguments to the Windows command line and calls
//   int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show)
// with the module handle of the executable, no previous instance, the arguments after the
// program name (GetCommandLineW has the whole line) and SW_SHOWDEFAULT.
// Resources are a table the program supplies, once, before wWinMain runs:
//   static const tzp::ResourceString kStrings[] = {{103, L"Title"}, ...};
//   static const tzp::ResourceIcon kIcons[] = {{131, pngBytes, sizeof pngBytes}, ...};
//   TZP_RESOURCES(kStrings, kIcons);
// Icons are PNG, BMP or TGA images of any size (32-bit RGBA after decoding).
#include <string>

#include "tzp_types.h"

#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814

// Icons the system has.
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show);

// The whole command line: the program name and its arguments, quoted as Windows quotes
// them. Empty before the program's main() set it.
LPWSTR GetCommandLineW();
#define GetCommandLine GetCommandLineW

// Copies string resource id (at most size - 1 characters and a terminator) and returns the
// characters copied. size 0: *(const wchar_t**)buffer gets the read-only text and the
// result is its length. 0 with ERROR_RESOURCE_NAME_NOT_FOUND for an unknown id,
// ERROR_INVALID_PARAMETER for no buffer.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
#define LoadString LoadStringW

// The icon of a resource id (MAKEINTRESOURCEW) of the program's table, or with a null
// instance a system icon. The same handle each time; icons are never destroyed. Null with
// ERROR_RESOURCE_NAME_NOT_FOUND for an unknown id, ERROR_RESOURCE_DATA_NOT_FOUND for an
// image that does not decode.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
#define LoadIcon LoadIconW
BOOL DestroyIcon(HICON icon);

namespace tzp {

struct ResourceString {
  UINT id;
  const wchar_t* text;
};
struct ResourceIcon {
  UINT id;
  const unsigned char* data;  // the image file's bytes
  size_t size;
};

// Installs the program's resources (the tables must outlive the program; a later call
// replaces the earlier tables).
void SetResources(const ResourceString* strings, size_t stringCount, const ResourceIcon* icons, size_t iconCount);

// The command line of arguments as Windows writes it: arguments apart by one space, an
// argument that is empty or holds a space, tab or quote in quotes, with the backslashes
// before a quote doubled and the quote escaped.
std::wstring QuoteCommandLine(int argc, const char* const* argv);
// Records the program's arguments (main() does it); returns the arguments after the
// program name as wWinMain gets them.
std::wstring SetCommandLineArguments(int argc, const char* const* argv);

// The decoded pixels behind an icon handle (RGBA, width * height * 4 bytes), or null.
struct IconImage {
  int width;
  int height;
  std::basic_string<unsigned char> rgba;
};
const IconImage* IconPixels(HICON icon);

template <size_t S, size_t I>
struct ResourceInstaller {
  ResourceInstaller(const ResourceString (&strings)[S], const ResourceIcon (&icons)[I]) {
    SetResources(strings, S, icons, I);
  }
};

}  // namespace tzp

#define TZP_RESOURCES(strings, icons) \
  static const ::tzp::ResourceInstaller<sizeof(strings) / sizeof((strings)[0]), sizeof(icons) / sizeof((icons)[0])> \
      tzp_resource_installer_(strings, icons)
