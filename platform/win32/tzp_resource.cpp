// The command line, string resources and icons from the program's own table.
#include "tzp_resource.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <memory>
#include <mutex>

#include "tzp_text.h"

namespace {

// Each function that touches these globals takes this lock itself, and it is not recursive, so
// none of them may call another while holding it. The tables are borrowed pointers, never copied.
// IconPixels and GetCommandLineW hand out pointers into this state that outlast the lock: they
// hold until SetResources drops the icon or SetCommandLineArguments replaces the line.
std::mutex g_ResourceMutex;  // guards everything below
const tzp::ResourceString* g_Strings = nullptr;
size_t g_StringCount = 0;
const tzp::ResourceIcon* g_Icons = nullptr;
size_t g_IconCount = 0;
std::wstring g_CommandLine;
// Decoded icons by resource id (system icons have ids of 0x10000 and up).
std::map<UINT, std::unique_ptr<tzp::IconImage>> g_IconImages;

// LoadIconW accepts only 16-bit resource ids, so program icons stay below this base and the two
// ranges cannot collide in one map.
constexpr UINT kSystemIconBase = 0x10000;

// The application icon of the system: a plain 32 x 32 square.
std::unique_ptr<tzp::IconImage> SystemIcon() {
  auto icon = std::make_unique<tzp::IconImage>();
  icon->width = icon->height = 32;
  icon->rgba.assign(32 * 32 * 4, 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Four bytes a pixel, row by row: x = 1, y = 1 starts at (32 + 1) * 4 = 132.
      unsigned char* p = &icon->rgba[static_cast<size_t>((y * 32 + x) * 4)];
      const bool edge = x == 0 || y == 0 || x == 31 || y == 31;
      p[0] = edge ? 0x20 : 0xE0;
      p[1] = edge ? 0x20 : 0xE0;
      p[2] = edge ? 0x20 : 0xF0;
      p[3] = 0xFF;
    }
  }
  return icon;
}

}  // namespace

namespace tzp {

void SetResources(const ResourceString* strings, size_t stringCount, const ResourceIcon* icons, size_t iconCount) {
  std::lock_guard<std::mutex> lock(g_ResourceMutex);
  g_Strings = strings;
  // A null table counts as empty, so the lookup loops never index it.
  g_StringCount = strings != nullptr ? stringCount : 0;
  g_Icons = icons;
  g_IconCount = icons != nullptr ? iconCount : 0;
  // Program icons were decoded from the previous table and must be decoded again; system icons do
  // not depend on it and stay.
  for (auto it = g_IconImages.begin(); it != g_IconImages.end();) {
    it = it->first < kSystemIconBase ? g_IconImages.erase(it) : std::next(it);
  }
}

std::wstring QuoteCommandLine(int argc, const char* const* argv) {
  std::wstring line;
  for (int i = 0; i < argc; ++i) {
    const std::wstring arg = Utf8ToWide(argv[i] != nullptr ? argv[i] : "");
    if (i > 0) line += L' ';
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) {
      line += arg;
      continue;
    }
    line += L'"';
    // Backslashes are held back until the next character shows whether they need doubling. For
    // a\"b the run of 1 becomes 1 * 2 + 1 = 3 before the quote; before any other character it is
    // written unchanged.
    size_t backslashes = 0;
    for (wchar_t c : arg) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      if (c == L'"') backslashes = backslashes * 2 + 1;
      line.append(backslashes, L'\\');
      backslashes = 0;
      line += c;
    }
    // An argument ending in one backslash gets two here; a single one would escape the closing
    // quote.
    line.append(backslashes * 2, L'\\');  // before the closing quote
    line += L'"';
  }
  return line;
}

std::wstring SetCommandLineArguments(int argc, const char* const* argv) {
  const std::wstring whole = QuoteCommandLine(argc, argv);
  std::lock_guard<std::mutex> lock(g_ResourceMutex);
  g_CommandLine = whole;
  return argc > 1 ? QuoteCommandLine(argc - 1, argv + 1) : std::wstring();
}

const IconImage* IconPixels(HICON icon) {
  const UINT id = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(icon) >> 4);
  std::lock_guard<std::mutex> lock(g_ResourceMutex);
  auto it = g_IconImages.find(id);
  // Encoding the id again rejects null, values with other low bits and values whose upper bits the
  // cast to UINT cut off. Id 131 gives 131 * 16 + 1 = 2097.
  return it != g_IconImages.end() && reinterpret_cast<ULONG_PTR>(icon) == ((static_cast<ULONG_PTR>(id) << 4) | 1)
             ? it->second.get()
             : nullptr;
}

}  // namespace tzp

LPWSTR GetCommandLineW() {
  std::lock_guard<std::mutex> lock(g_ResourceMutex);
  return &g_CommandLine[0];
}

int LoadStringW(HINSTANCE, UINT id, LPWSTR buffer, int size) {
  if (buffer == nullptr || size < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Null means not found, so an entry without text becomes an empty string. The loop runs to the
  // end: the last of duplicate ids wins.
  const wchar_t* text = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_ResourceMutex);
    for (size_t i = 0; i < g_StringCount; ++i) {
      if (g_Strings[i].id == id) text = g_Strings[i].text != nullptr ? g_Strings[i].text : L"";
    }
  }
  if (text == nullptr) {
    if (size > 0) buffer[0] = L'\0';
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  const size_t length = wcslen(text);
  // Must come before the copy, where size - 1 would turn into a huge unsigned count.
  if (size == 0) {
    *reinterpret_cast<const wchar_t**>(buffer) = text;
    return static_cast<int>(length);
  }
  // Longer text is cut: 10 characters with size 4 copy 3 and return 3.
  const size_t n = std::min(length, static_cast<size_t>(size - 1));
  wmemcpy(buffer, text, n);
  buffer[n] = L'\0';
  return static_cast<int>(n);
}

// An icon handle names its resource: (id << 4) | 1, so it is never a valid pointer.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  if (name == nullptr || !IS_INTRESOURCE(name)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const UINT resource = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name));
  // System icon 32512 (0x7F00) is stored as 0x17F00.
  const UINT id = instance == nullptr ? kSystemIconBase + resource : resource;
  std::lock_guard<std::mutex> lock(g_ResourceMutex);
  // Only successful images are cached, so a failed load is tried again on the next call.
  if (g_IconImages.count(id) == 0) {
    std::unique_ptr<tzp::IconImage> image;
    if (instance == nullptr) {
      if (resource == 32512) image = SystemIcon();
    } else {
      const tzp::ResourceIcon* found = nullptr;
      for (size_t i = 0; i < g_IconCount; ++i) {
        if (g_Icons[i].id == resource) found = &g_Icons[i];
      }
      if (found == nullptr) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
      }
      int w = 0, h = 0, channels = 0;
      unsigned char* pixels = nullptr;
      // The decoder takes an int length, so larger sizes are refused before the cast.
      if (found->data != nullptr && found->size > 0 && found->size <= 0x7FFFFFFF) {
        // The final 4 requests RGBA whatever the file holds, which the w * h * 4 copy below relies
        // on.
        pixels = stbi_load_from_memory(found->data, static_cast<int>(found->size), &w, &h, &channels, 4);
      }
      if (pixels == nullptr) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
      }
      image = std::make_unique<tzp::IconImage>();
      image->width = w;
      image->height = h;
      image->rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
      stbi_image_free(pixels);
    }
    if (image == nullptr) {
      SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
      return nullptr;
    }
    g_IconImages[id] = std::move(image);
  }
  return reinterpret_cast<HICON>((static_cast<ULONG_PTR>(id) << 4) | 1);
}

// Frees nothing: the image stays cached and the handle remains usable. The result only tells
// whether the handle names a loaded icon.
BOOL DestroyIcon(HICON icon) { return tzp::IconPixels(icon) != nullptr ? TRUE : FALSE; }
