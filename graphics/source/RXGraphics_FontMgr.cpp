/*
 * Turns text into textured sprites by rendering characters with FreeType into shared texture
 * pages. A font name and size go through QueryFace to a face, the face's line height picks a cache
 * in QueryCache, and the cache's Query returns a glyph record, rendering the glyph on first use.
 * Draw walks a string through that path and queues one sprite per glyph. Init must come first,
 * since faces need the library, and Quit tears everything down in dependency order, leaving
 * earlier face, cache and glyph pointers dangling.
 */
#include "RXGraphics_FontMgr.h"

#include <d3dx9tex.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <vector>

#include <tzp_font.h>

#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"

RX_SINGLETON_DEFINE(CRXGraphics_FontMgr)

// ---- face -----------------------------------------------------------------------------------

CRXGraphics_Font_Face::CRXGraphics_Font_Face() : m_Face(nullptr), m_Height(0), m_pData(nullptr), m_dwData(0) {}

CRXGraphics_Font_Face::~CRXGraphics_Font_Face() {
  // FT_Done_FreeType has already freed the faces of a library that is gone.
  const CRXGraphics_FontMgr* mgr = CRXGraphics_FontMgr::getSingletonPtr();
  if (m_Face && mgr && mgr->m_Library) FT_Done_Face(m_Face);
  m_Face = nullptr;
  // FT_New_Memory_Face does not copy its input, so the bytes are freed only after the face is
  // closed.
  if (m_pData) RX_FREE(m_pData);
  m_pData = nullptr;
}

int CRXGraphics_Font_Face::Create(const char* path, unsigned long pixelSize) {
  if (!path) return 0;
  std::wstring wide;
  CRXKernel_String::Ansi2Unicode(path, wide);
  return Create(wide, pixelSize);
}

// The members are set only after the last step succeeds, so a failed call leaves the object empty
// and it may be tried again with another path, as QueryFace does. An object that already has a
// face is refused.
int CRXGraphics_Font_Face::Create(const std::wstring& path, unsigned long pixelSize) {
  CRXGraphics_FontMgr* mgr = CRXGraphics_FontMgr::getSingletonPtr();
  CRXKernel_FileMgr* files = CRXKernel_FileMgr::getSingletonPtr();
  if (!mgr || !mgr->m_Library || !files || m_Face || pixelSize == 0) return 0;
  if (pixelSize > CRXGraphics_FontMgr::msc_dwMaxPixelSize) pixelSize = CRXGraphics_FontMgr::msc_dwMaxPixelSize;
  CRXKernel_File* file = files->Open(path.c_str());
  if (!file) return 0;
  const DWORD size = file->Size();
  void* data = nullptr;
  if (size > 0 && size <= CRXGraphics_FontMgr::msc_dwMaxFontFile) {
    data = RX_ALLOC(size);
    // A short read counts as failure: FreeType is never given a partly filled buffer.
    if (data && file->Read(data, size, 0, 0) != size) {
      RX_FREE(data);
      data = nullptr;
    }
  }
  files->Close(&file);
  if (!data) return 0;
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(mgr->m_Library, static_cast<const FT_Byte*>(data), static_cast<FT_Long>(size), 0, &face) !=
      0) {
    RX_FREE(data);
    return 0;
  }
  // Width 0 means the same as the height. A face with fixed bitmap sizes only can refuse the
  // request here.
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    FT_Done_Face(face);
    RX_FREE(data);
    return 0;
  }
  m_Face = face;
  m_pData = data;
  m_dwData = size;
  m_Height = static_cast<DWORD>(pixelSize) + 4;
  return 1;
}

// ---- glyph cache ----------------------------------------------------------------------------

CRXGraphics_Font_Cache::CRXGraphics_Font_Cache() : m_PenX(0), m_PenY(0) {}

CRXGraphics_Font_Cache::~CRXGraphics_Font_Cache() {
  for (DWORD i = 0; i < m_Pages.Size(); ++i) RX_DELETE(m_Pages[i]);
  m_Pages.Clear();
  for (auto& entry : m_Chars) RX_DELETE(entry.second);
  m_Chars.clear();
}

// Cells are packed left to right in rows of equal height, which works because a cache serves a
// single line height. With m_Height 20 a row is 22 high; glyphs 10 wide take 24 pixels a pair, so
// 42 pairs fit a row and 23 rows fit a page. FreeType reuses the glyph slot on the next load, so
// all that is needed from it is copied out before returning.
CRXGraphics_Font_Char* CRXGraphics_Font_Cache::Query(unsigned long charCode, CRXGraphics_Font_Face* pFace) {
  if (!pFace || !pFace->m_Face) return nullptr;
  const KEY key(pFace, charCode);
  auto found = m_Chars.find(key);
  if (found != m_Chars.end()) return found->second;

  if (FT_Load_Char(pFace->m_Face, charCode, FT_LOAD_RENDER) != 0) return nullptr;
  const FT_GlyphSlot slot = pFace->m_Face->glyph;
  const DWORD w = slot->bitmap.width + 2;
  const DWORD h = pFace->m_Height + 2;
  // A pair of cells wider or higher than a page has no place in any page.
  if (2 * w >= msc_dwPageWidth || h >= msc_dwPageHeight) return nullptr;

  if (m_PenX + 2 * w >= msc_dwPageWidth) {
    m_PenX = 0;
    m_PenY += h;
    // A full page sends the pen back to (0, 0), which is the signal below to start a new page.
    if (m_PenY + h >= msc_dwPageHeight) m_PenY = 0;
  }
  // The pen cannot stand at (0, 0) on a page in use, because even an empty bitmap has w = 2 and
  // moves it. If creating the page fails, the pen stays there and the next call tries again.
  if (m_Pages.Size() == 0 || (m_PenX == 0 && m_PenY == 0)) {
    CRXGraphics_Texture* page = RX_NEW(CRXGraphics_Texture, 1);
    if (!page) return nullptr;
    // Managed textures keep a system-memory copy, so the glyphs survive a device reset without
    // being rendered again.
    if (page->Create(msc_dwPageWidth, msc_dwPageHeight, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED) != 1) {
      RX_DELETE(page);
      return nullptr;
    }
    // A fresh page is transparent, so that the unwritten borders of the cells stay so.
    const std::pair<int, void*> all = page->Lock(nullptr);
    if (all.second) {
      for (DWORD y = 0; y < msc_dwPageHeight; ++y)
        std::memset(static_cast<BYTE*>(all.second) + static_cast<size_t>(y) * all.first, 0, msc_dwPageWidth * 4);
      page->Unlock();
    }
    m_Pages.Append() = page;
  }
  WriteCell(slot, w, h);

  CRXGraphics_Font_Char* glyph = RX_NEW(CRXGraphics_Font_Char, 1);
  if (!glyph) return nullptr;
  glyph->m_pTexture = m_Pages[m_Pages.Size() - 1];
  glyph->m_X = m_PenX + w;
  glyph->m_Y = m_PenY;
  glyph->m_Width = w;
  glyph->m_Height = slot->bitmap.rows + 4;
  glyph->m_Left = slot->bitmap_left;
  glyph->m_Top = slot->bitmap_top;
  // FreeType gives the advance in 1/64 pixel: 640 becomes 10.
  glyph->m_Advance = static_cast<int>(slot->advance.x >> 6);
  m_Chars.emplace(key, glyph);
  m_PenX += 2 * w;
  return glyph;
}

// Builds the outlined image in a scratch buffer, copies it to the left cell, then writes the plain
// coverage to the right one. Both are white with the shape in alpha, so a sprite's colour can tint
// them. The locked pointer starts at the cell pair's corner, not the page's.
void CRXGraphics_Font_Cache::WriteCell(FT_GlyphSlot slot, DWORD w, DWORD h) {
  CRXGraphics_Texture* page = m_Pages[m_Pages.Size() - 1];
  RECT rect = {static_cast<LONG>(m_PenX), static_cast<LONG>(m_PenY), static_cast<LONG>(m_PenX + 2 * w),
               static_cast<LONG>(m_PenY + h)};
  const std::pair<int, void*> locked = page->Lock(&rect);
  if (!locked.second) return;
  const FT_Bitmap& bitmap = slot->bitmap;
  // A bitmap in another pixel mode leaves the cells transparent; Query still returns a record, so
  // the pen advances over it.
  if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
    const DWORD width = bitmap.width;
    // Only the rows that fit the cell are written: the plain image starts one row down.
    const DWORD rows = std::min<DWORD>(bitmap.rows, h - 1);
    const int pitch = bitmap.pitch;
    auto coverage = [&](DWORD j, DWORD i) -> unsigned {
      // With a negative pitch the rows are taken as stored bottom-up, so row 0 is read from the
      // end of the buffer.
      const BYTE* row = pitch >= 0 ? bitmap.buffer + static_cast<size_t>(i) * pitch
                                   : bitmap.buffer + static_cast<size_t>(bitmap.rows - 1 - i) * (-pitch);
      return row[j];
    };
    std::vector<BYTE> outline(static_cast<size_t>(w) * h, 0);
    // Offsets of the half-strength copies: the eight neighbours once each and the centre twice.
    // Offsets reach 2 and w is the bitmap width + 2, so columns need no bounds test, unlike rows.
    static const int kStamps[10][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {0, 1},
                                       {1, 1}, {2, 1}, {1, 0}, {1, 1}, {1, 2}};
    for (const auto& stamp : kStamps) {
      for (DWORD i = 0; i < rows && i + stamp[1] < h; ++i) {
        for (DWORD j = 0; j < width; ++j) {
          const unsigned s = coverage(j, i) / 2;
          if (s == 0) continue;
          BYTE& b = outline[static_cast<size_t>(i + stamp[1]) * w + j + stamp[0]];
          // Blends without passing 255. Full coverage gives s = 127, so overlapping stamps raise a
          // pixel from 0 to 127, 190 and then 222.
          b = static_cast<BYTE>(b * (255 - s) / 255 + s);
        }
      }
    }
    // Overwrites instead of blending: wherever the glyph has any coverage, the outlined image's
    // alpha is exactly 200.
    for (DWORD i = 0; i < rows; ++i)
      for (DWORD j = 0; j < width; ++j)
        if (coverage(j, i) != 0) outline[static_cast<size_t>(i + 1) * w + j + 1] = 200;
    BYTE* bits = static_cast<BYTE*>(locked.second);
    for (DWORD y = 0; y < h; ++y) {
      DWORD* row = reinterpret_cast<DWORD*>(bits + static_cast<size_t>(y) * locked.first);
      for (DWORD x = 0; x < w; ++x) row[x] = static_cast<DWORD>(outline[static_cast<size_t>(y) * w + x]) << 24 | 0xFFFFFFu;
    }
    for (DWORD i = 0; i < rows; ++i) {
      DWORD* row = reinterpret_cast<DWORD*>(bits + static_cast<size_t>(i + 1) * locked.first);
      for (DWORD j = 0; j < width; ++j) row[w + 1 + j] = coverage(j, i) << 24 | 0xFFFFFFu;
    }
  }
  page->Unlock();
}

void CRXGraphics_Font_Cache::Save(const wchar_t* prefix) {
  if (!prefix) return;
  for (DWORD i = 0; i < m_Pages.Size(); ++i) {
    wchar_t name[1024];
    _snwprintf(name, sizeof name / sizeof name[0], L"%s%02u.tga", prefix, static_cast<unsigned>(i));
    // _snwprintf writes no terminator when the name fills the buffer.
    name[sizeof name / sizeof name[0] - 1] = 0;
    if (m_Pages[i]->m_pTexture) D3DXSaveTextureToFileW(name, D3DXIFF_TGA, m_Pages[i]->m_pTexture, nullptr);
  }
}

// ---- manager --------------------------------------------------------------------------------

CRXGraphics_FontMgr::CRXGraphics_FontMgr() : m_Library(nullptr) {}

CRXGraphics_FontMgr::~CRXGraphics_FontMgr() { Quit(); }

int CRXGraphics_FontMgr::Init() {
  if (m_Library) return 1;
  // m_Library is put back to null on failure because the other methods take non-null as
  // initialised.
  return FT_Init_FreeType(&m_Library) == 0 ? 1 : (m_Library = nullptr, 0);
}

namespace {

std::string Lower(const std::string& s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

struct MappedFace {
  const char* name;
  const char* path;    // in the data folder
  const char* family;  // what fontconfig is asked for instead
  bool cjk;
};
const MappedFace kMapped[] = {
    {"arial", "font/arial.ttf", "Arial", false},
    {"simsun", "font/simsun.ttc", "SimSun", true},
    {"simhei", "font/simhei.ttf", "SimHei", true},
};

}  // namespace

// Backslashes become slashes before the checks, so "Font\\a.ttf" passes as "Font/a.ttf" with its
// case kept. Only a whole part equal to ".." is refused, so "font/a..b.ttf" passes; a colon is
// refused anywhere, which rules out drive letters. The bare "font/" is refused too.
std::string CRXGraphics_FontMgr::FontPath(const char* name, bool* mapped) {
  if (mapped) *mapped = false;
  if (!name || !name[0]) return std::string();
  const std::string lower = Lower(name);
  for (const MappedFace& face : kMapped) {
    if (lower == face.name) {
      if (mapped) *mapped = true;
      return face.path;
    }
  }
  // Only relative paths inside the data folder's font folder.
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (Lower(path).compare(0, 5, "font/") != 0 || path.size() == 5) return std::string();
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == ".." || part.find(':') != std::string::npos) return std::string();
    start = end + 1;
  }
  return path;
}

const std::string& CRXGraphics_FontMgr::SystemFace(const std::string& path) {
  auto found = m_SystemFaces.find(path);
  if (found != m_SystemFaces.end()) return found->second;
  std::string file;
  for (const MappedFace& face : kMapped)
    if (path == face.path) file = tzp_FindFontFile(face.family, face.cjk);
  // An empty result is stored as well, so a failed search is not repeated. References into a
  // std::map stay valid as it grows.
  return m_SystemFaces.emplace(path, file).first->second;
}

CRXGraphics_Font_Face* CRXGraphics_FontMgr::QueryFace(const char* name, unsigned long pixelSize) {
  if (!m_Library || pixelSize == 0) return nullptr;
  // Clamped before the key is built, so requests for 600 and 505 share one face.
  if (pixelSize > msc_dwMaxPixelSize) pixelSize = msc_dwMaxPixelSize;
  bool mapped = false;
  const std::string path = FontPath(name, &mapped);
  if (path.empty()) return nullptr;
  const std::pair<std::string, DWORD> key(path, static_cast<DWORD>(pixelSize));
  auto found = m_Faces.find(key);
  if (found != m_Faces.end()) return found->second;

  CRXGraphics_Font_Face* face = RX_NEW(CRXGraphics_Font_Face, 1);
  if (!face) return nullptr;
  int ok = face->Create(path.c_str(), pixelSize);
  if (!ok && mapped) {
    // The face found this way is still stored under the data folder's path, so later requests for
    // the name find it without a new search.
    const std::string& system = SystemFace(path);
    if (!system.empty()) {
      std::wstring wide;
      CRXKernel_String::UTF82Unicode(system.c_str(), wide);
      ok = face->Create(wide, pixelSize);
    }
  }
  if (!ok) {
    RX_DELETE(face);
    return nullptr;
  }
  m_Faces.emplace(key, face);
  return face;
}

// Faces of equal line height share pages, for instance two fonts at size 16; the face in the glyph
// key keeps their characters apart.
CRXGraphics_Font_Cache* CRXGraphics_FontMgr::QueryCache(CRXGraphics_Font_Face* pFace) {
  if (!pFace) return nullptr;
  auto found = m_Caches.find(pFace->m_Height);
  if (found != m_Caches.end()) return found->second;
  CRXGraphics_Font_Cache* cache = RX_NEW(CRXGraphics_Font_Cache, 1);
  if (!cache) return nullptr;
  m_Caches.emplace(pFace->m_Height, cache);
  return cache;
}

// Glyphs queued before a missing one stay queued when 0 is returned. Without a sprite manager
// nothing is drawn, but the pen still advances, so *outX gives the text's end.
int CRXGraphics_FontMgr::Draw(const wchar_t* text, int x, int y, BYTE r, BYTE g, BYTE b, CRXGraphics_Font_Face* pFace,
                              int* outX) {
  CRXGraphics_Font_Cache* cache = QueryCache(pFace);
  CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr();
  if (!cache || !text) return 0;
  for (const wchar_t* p = text; *p; ++p) {
    const CRXGraphics_Font_Char* glyph = cache->Query(static_cast<unsigned long>(*p), pFace);
    if (!glyph) return 0;
    if (sprites)
      sprites->Draw(glyph->m_pTexture, glyph->m_X, glyph->m_Y, glyph->m_Width, glyph->m_Height, x + glyph->m_Left,
                    y - glyph->m_Top, glyph->m_Width, glyph->m_Height, 0.0f, r, g, b,
                    CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, CRXGraphics_SpriteMgr::FILTER_POINT,
                    CRXGraphics_SpriteMgr::STENCILOP_NONE, 255, 0);
    x += glyph->m_Advance;
  }
  if (outX) *outX = x;
  return 1;
}

void CRXGraphics_FontMgr::Quit() {
  for (auto& entry : m_Caches) RX_DELETE(entry.second);
  m_Caches.clear();
  // Faces go before the library, because their destructor closes the FreeType face only while
  // m_Library is set.
  for (auto& entry : m_Faces) RX_DELETE(entry.second);
  m_Faces.clear();
  m_SystemFaces.clear();
  if (m_Library) FT_Done_FreeType(m_Library);
  m_Library = nullptr;
}
