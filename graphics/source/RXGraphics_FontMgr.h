#pragma once
// Text through FreeType: the font manager owns the library and the faces (one per file and
// pixel size) and one glyph cache per line height. A cache renders each character once into
// its current 1024 x 512 A8R8G8B8 page, outlined (left cell) and plain (right cell) side by
// side, and keeps the glyph's record for every later use. Draw queues one sprite per glyph
// with the sprite batcher; the GUI lays text out from the records itself.
//
// Faces by name (any letter case): "arial" -> the data folder's font/arial.ttf, else a Latin
// face found through fontconfig; "simsun" -> font/simsun.ttc and "simhei" -> font/simhei.ttf,
// else a Chinese face found through fontconfig. Any other name must be a relative path under
// font/ without "..": text that names a font (rich-text markup arrives from the server) can
// never make the client read an arbitrary file. Font files are read whole, at most
// msc_dwMaxFontFile bytes.
//
// Pages, faces, caches and glyphs live until Quit; nothing is evicted. Game thread only.
#include <windows.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <string>
#include <utility>

#include "RXKernel_List.h"
#include "RXKernel_Singleton.h"
#include "RXKernel_Vector.h"

class CRXGraphics_Texture;

// One glyph: where its two images lie in a page and how it sits on the pen.
struct CRXGraphics_Font_Char {
  CRXGraphics_Texture* m_pTexture;  // the page holding the glyph
  DWORD m_X;                        // top-left of the plain image's cell; the outlined cell
  DWORD m_Y;                        //   starts m_Width pixels to the left
  DWORD m_Width;                    // cell width: bitmap width + 2
  DWORD m_Height;                   // bitmap rows + 4
  int m_Left;                       // pen to the bitmap's left edge
  int m_Top;                        // baseline to the bitmap's top edge, upwards
  int m_Advance;                    // horizontal advance in pixels
};

class CRXGraphics_Font_Face : public CRXKernel_List_Node<CRXGraphics_Font_Face> {
public:
  CRXGraphics_Font_Face();
  // FT_Done_Face, then the file's bytes are freed. A face made outside the manager is
  // deleted before the manager's Quit.
  virtual ~CRXGraphics_Font_Face();
  CRXGraphics_Font_Face(const CRXGraphics_Font_Face&) = delete;
  CRXGraphics_Font_Face& operator=(const CRXGraphics_Font_Face&) = delete;

  // Reads the whole file (path in the ANSI code page) through the kernel's file manager and
  // opens face 0 at the pixel size (at most CRXGraphics_FontMgr::msc_dwMaxPixelSize). 1, or 0
  // when the file cannot be opened, is empty or too large, or FreeType refuses it. Needs the
  // manager's library (Init).
  int Create(const char* path, unsigned long pixelSize);
  // The same for a path already in wide text.
  int Create(const std::wstring& path, unsigned long pixelSize);

  FT_Face m_Face;    // null when not created
  DWORD m_Height;    // line height: pixel size + 4
  void* m_pData;     // the file's bytes (kernel memory); FreeType reads the face from them
  DWORD m_dwData;    // their number
};

class CRXGraphics_Font_Cache {
public:
  // Page size and format of every glyph page.
  static constexpr DWORD msc_dwPageWidth = 1024;
  static constexpr DWORD msc_dwPageHeight = 512;
  // A glyph is found by its face and its character code.
  typedef std::pair<const CRXGraphics_Font_Face*, unsigned long> KEY;

  CRXGraphics_Font_Cache();
  // Deletes every page and every glyph record.
  virtual ~CRXGraphics_Font_Cache();
  CRXGraphics_Font_Cache(const CRXGraphics_Font_Cache&) = delete;
  CRXGraphics_Font_Cache& operator=(const CRXGraphics_Font_Cache&) = delete;

  // The glyph of the character in the face, rendered on first use; null when the face has no
  // image for it, the glyph is larger than a page, or a page cannot be created.
  CRXGraphics_Font_Char* Query(unsigned long charCode, CRXGraphics_Font_Face* pFace);
  // Writes page i as "<prefix><i, two digits>.tga" (a debugging aid).
  void Save(const wchar_t* prefix);

  CRXKernel_Vector<CRXGraphics_Texture*> m_Pages;  // creation order; the last takes new glyphs
  std::map<KEY, CRXGraphics_Font_Char*> m_Chars;
  DWORD m_PenX;  // where the next cell goes in the last page
  DWORD m_PenY;

private:
  // Writes the glyph slot's bitmap into the cell pair at the pen of the last page.
  void WriteCell(FT_GlyphSlot slot, DWORD w, DWORD h);
};

class CRXGraphics_FontMgr : public Singleton<CRXGraphics_FontMgr> {
public:
  // The largest font file read.
  static constexpr DWORD msc_dwMaxFontFile = 64u << 20;
  // The largest pixel size a face is made at: the largest whose cells (line height + 2 rows)
  // fit a glyph page. A larger size asked for (rich-text markup arrives from the server) is
  // made at this one, so that it costs no more to render and keep than this one.
  static constexpr DWORD msc_dwMaxPixelSize = CRXGraphics_Font_Cache::msc_dwPageHeight - 7;

  CRXGraphics_FontMgr();
  // Quit.
  virtual ~CRXGraphics_FontMgr();
  CRXGraphics_FontMgr(const CRXGraphics_FontMgr&) = delete;
  CRXGraphics_FontMgr& operator=(const CRXGraphics_FontMgr&) = delete;

  // FT_Init_FreeType: 1, or 0.
  int Init();
  // The face of the name (see above) at the pixel size (larger sizes than
  // msc_dwMaxPixelSize give the face of that size), created on first request; null when the
  // name is not accepted or no file gives a face (the next request tries again).
  CRXGraphics_Font_Face* QueryFace(const char* name, unsigned long pixelSize);
  // The glyph cache of the face's line height, created on first request; null for null.
  CRXGraphics_Font_Cache* QueryCache(CRXGraphics_Font_Face* pFace);
  // Queues the text with its baseline at y from x on, in colour (r, g, b); writes the pen's
  // end to *outX. 0 (and outX untouched) as soon as a character has no glyph.
  int Draw(const wchar_t* text, int x, int y, BYTE r, BYTE g, BYTE b, CRXGraphics_Font_Face* pFace, int* outX);
  // Deletes every cache and face, then FT_Done_FreeType.
  void Quit();

  // The file a name stands for, or "" when the name is refused. mapped is set for the
  // names of the map above, whose faces may also come from fontconfig.
  static std::string FontPath(const char* name, bool* mapped);

  // There is no Windows folder here: the system's faces are found through fontconfig.
  std::string m_WindowsDir;
  FT_Library m_Library;
  std::map<std::pair<std::string, DWORD>, CRXGraphics_Font_Face*> m_Faces;
  std::map<DWORD, CRXGraphics_Font_Cache*> m_Caches;

private:
  // The system face standing in for a mapped name (looked up once per name).
  const std::string& SystemFace(const std::string& path);
  std::map<std::string, std::string> m_SystemFaces;
};

RX_SINGLETON_DECLARE(CRXGraphics_FontMgr)
