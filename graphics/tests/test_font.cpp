// The font manager and glyph cache: faces by name (the data folder, then the system's faces),
// refused names and files, glyph placement in the pages (42 glyphs a row, 28 rows, the page
// wrap), the outlined and plain images, clipping to the cell, and Draw.
#include "test_graphics_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "RXGraphics_FontMgr.h"
#include "RXGraphics_Texture.h"
#include "TestSupport.h"
#include "tzp_font.h"

namespace {

using tzgt::Engine;
typedef CRXGraphics_Font_Cache Cache;

const char* const kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

class FontTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(engine.ok());
    ASSERT_EQ(fonts.Init(), 1);
    // Relative font names are looked up in the working folder: a scratch folder here.
    ASSERT_NE(getcwd(m_OldDir, sizeof m_OldDir), nullptr);
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  }
  void TearDown() override {
    // Faces made here go before the library that made them.
    for (CRXGraphics_Font_Face* face : m_Own) RX_DELETE(face);
    m_Own.clear();
    fonts.Quit();
    EXPECT_EQ(chdir(m_OldDir), 0);
  }

  // A face straight from a file on disk (the manager's names only reach font/).
  CRXGraphics_Font_Face* Face(const char* path, unsigned long size) {
    CRXGraphics_Font_Face* face = RX_NEW(CRXGraphics_Font_Face, 1);
    EXPECT_EQ(face->Create(path, size), 1) << path;
    m_Own.push_back(face);
    return face;
  }

  // Characters of the face whose rendered bitmaps are exactly width pixels wide.
  static std::vector<unsigned long> OfWidth(CRXGraphics_Font_Face* face, unsigned width, size_t count) {
    std::vector<unsigned long> found;
    for (unsigned long c = 0x4E00; c < 0x9FA5 && found.size() < count; ++c) {
      if (FT_Load_Char(face->m_Face, c, FT_LOAD_RENDER) == 0 && face->m_Face->glyph->bitmap.width == width &&
          face->m_Face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        found.push_back(c);
    }
    return found;
  }

  // Page pixels (A8R8G8B8) of the rectangle.
  static std::vector<uint32_t> Pixels(CRXGraphics_Texture* page, int x, int y, int w, int h) {
    std::vector<uint32_t> out;
    RECT rect = {x, y, x + w, y + h};
    const std::pair<int, void*> locked = page->Lock(&rect);
    EXPECT_NE(locked.second, nullptr);
    if (!locked.second) return out;
    for (int row = 0; row < h; ++row) {
      const uint32_t* p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(locked.second) + row * locked.first);
      out.insert(out.end(), p, p + w);
    }
    page->Unlock();
    return out;
  }

  std::string Chinese() const { return tzp_FindFontFile("SimSun", true); }

  Engine engine{tzp::D3D9Backend::Record, 64, 48};
  CRXGraphics_FontMgr fonts;
  tzt::ScratchDir dir;
  std::vector<CRXGraphics_Font_Face*> m_Own;
  char m_OldDir[4096];
};

TEST_F(FontTest, MappedNamesComeFromTheDataFolderFirstThenTheSystem) {
  // Nothing in the data folder: the system's faces stand in.
  CRXGraphics_Font_Face* arial = fonts.QueryFace("arial", 12);
  ASSERT_NE(arial, nullptr);
  EXPECT_EQ(fonts.QueryFace("ARIAL", 12), arial);
  EXPECT_EQ(fonts.QueryFace("Arial", 12), arial);
  EXPECT_NE(fonts.QueryFace("arial", 14), arial);
  EXPECT_EQ(arial->m_Height, 16u);
  for (const char* cjk : {"simsun", "SimHei"}) {
    CRXGraphics_Font_Face* face = fonts.QueryFace(cjk, 12);
    ASSERT_NE(face, nullptr) << cjk;
    EXPECT_NE(FT_Get_Char_Index(face->m_Face, 0x4E2D), 0u) << cjk;  // 中
  }
  // A file in the data folder wins over the system's faces.
  ASSERT_TRUE(tzt::WriteFile(dir / "font/simhei.ttf", tzt::ReadFile(kSerif)));
  fonts.Quit();
  ASSERT_EQ(fonts.Init(), 1);
  CRXGraphics_Font_Face* simhei = fonts.QueryFace("simhei", 20);
  ASSERT_NE(simhei, nullptr);
  EXPECT_STREQ(simhei->m_Face->family_name, "DejaVu Serif");
  // So does a relative path under font/.
  CRXGraphics_Font_Face* byPath = fonts.QueryFace("font/simhei.ttf", 20);
  ASSERT_NE(byPath, nullptr);
  EXPECT_STREQ(byPath->m_Face->family_name, "DejaVu Serif");
  EXPECT_EQ(fonts.QueryFace("FONT\\simhei.ttf", 20) != nullptr, true);
}

TEST_F(FontTest, NamesOutsideTheFontFolderAreRefusedWithoutReading) {
  ASSERT_TRUE(tzt::WriteFile(dir / "font/good.ttf", tzt::ReadFile(kSans)));
  ASSERT_TRUE(tzt::WriteFile(dir / "good.ttf", tzt::ReadFile(kSans)));
  // A FIFO would block the reader for ever; /dev/zero would be read without end.
  ASSERT_EQ(mkfifo((dir / "font/fifo").c_str(), 0600), 0);
  const std::string fifo = dir / "font/fifo";
  const auto start = std::chrono::steady_clock::now();
  for (const char* name : {"/dev/zero", kSans, "good.ttf", "./font/good.ttf", "../font/good.ttf",
                           "font/../good.ttf", "font\\..\\good.ttf", "font/sub/../../good.ttf", "font/", "",
                           "c:/windows/fonts/simsun.ttc", "font/c:x", fifo.c_str(), "fonts/good.ttf"}) {
    EXPECT_EQ(fonts.QueryFace(name, 12), nullptr) << name;
  }
  EXPECT_EQ(fonts.QueryFace(nullptr, 12), nullptr);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));  // not a read without end
  EXPECT_NE(fonts.QueryFace("font/good.ttf", 12), nullptr);
  EXPECT_NE(fonts.QueryFace("Font/Good.TTF", 12), nullptr);  // matched without regard to case
  // Not a font, empty, and larger than the limit (a sparse file, never read).
  ASSERT_TRUE(tzt::WriteFile(dir / "font/junk.ttf", std::string("not a font at all")));
  ASSERT_TRUE(tzt::WriteFile(dir / "font/empty.ttf", std::string()));
  const int big = open((dir / "font/big.ttf").c_str(), O_CREAT | O_WRONLY, 0600);
  ASSERT_GE(big, 0);
  ASSERT_EQ(ftruncate(big, off_t(CRXGraphics_FontMgr::msc_dwMaxFontFile) + 1), 0);
  close(big);
  for (const char* name : {"font/junk.ttf", "font/empty.ttf", "font/big.ttf", "font/missing.ttf"})
    EXPECT_EQ(fonts.QueryFace(name, 12), nullptr) << name;
  EXPECT_EQ(fonts.m_Faces.size(), 2u);  // failures store nothing
}

TEST_F(FontTest, FacesOfOneSizeShareACacheButNotTheirGlyphs) {
  CRXGraphics_Font_Face* sans = Face(kSans, 12);
  CRXGraphics_Font_Face* serif = Face(kSerif, 12);
  Cache* cache = fonts.QueryCache(sans);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(fonts.QueryCache(serif), cache);
  EXPECT_NE(fonts.QueryCache(Face(kSans, 13)), cache);
  EXPECT_EQ(fonts.QueryCache(nullptr), nullptr);
  CRXGraphics_Font_Char* a = cache->Query('A', sans);
  CRXGraphics_Font_Char* b = cache->Query('A', serif);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_EQ(cache->Query('A', sans), a);
  EXPECT_EQ(cache->m_Pages.Size(), 1u);
  EXPECT_EQ(a->m_pTexture, b->m_pTexture);
  // The key holds the whole face address beside the code.
  static_assert(sizeof(Cache::KEY::first_type) == sizeof(void*), "the key keeps the face's full address");
  EXPECT_EQ(cache->m_Chars.count(Cache::KEY(sans, 'A')), 1u);
  EXPECT_EQ(cache->m_Chars.count(Cache::KEY(serif, 'A')), 1u);
  EXPECT_EQ(cache->m_Chars.size(), 2u);
}

TEST_F(FontTest, FortyTwoGlyphsARowAndTheNextRowEighteenDown) {
  const std::string file = Chinese();
  ASSERT_FALSE(file.empty());
  CRXGraphics_Font_Face* face = Face(file.c_str(), 12);
  const std::vector<unsigned long> ten = OfWidth(face, 10, 43);
  ASSERT_EQ(ten.size(), 43u);
  Cache* cache = fonts.QueryCache(face);
  for (size_t i = 0; i < ten.size(); ++i) {
    CRXGraphics_Font_Char* glyph = cache->Query(ten[i], face);
    ASSERT_NE(glyph, nullptr);
    SCOPED_TRACE(i);
    EXPECT_EQ(glyph->m_Width, 12u);
    if (i < 42) {
      EXPECT_EQ(glyph->m_X, 24 * i + 12);
      EXPECT_EQ(glyph->m_Y, 0u);
    } else {
      EXPECT_EQ(glyph->m_X, 12u);
      EXPECT_EQ(glyph->m_Y, 18u);
    }
  }
  EXPECT_EQ(cache->m_PenX, 24u);
  EXPECT_EQ(cache->m_PenY, 18u);
}

TEST_F(FontTest, TwentyEightRowsAPageThenANewPage) {
  const std::string file = Chinese();
  ASSERT_FALSE(file.empty());
  CRXGraphics_Font_Face* face = Face(file.c_str(), 12);
  // Cells 14 wide, pairs 28: 36 a row, 28 rows (the last at y = 486), then page 1.
  const size_t perRow = 36, rows = 28;
  const std::vector<unsigned long> twelve = OfWidth(face, 12, perRow * rows + 1);
  ASSERT_EQ(twelve.size(), perRow * rows + 1);
  Cache* cache = fonts.QueryCache(face);
  for (size_t i = 0; i < twelve.size(); ++i) {
    CRXGraphics_Font_Char* glyph = cache->Query(twelve[i], face);
    ASSERT_NE(glyph, nullptr) << i;
    const size_t page = i / (perRow * rows);
    const size_t row = i % (perRow * rows) / perRow;
    const size_t column = i % perRow;
    ASSERT_EQ(glyph->m_pTexture, cache->m_Pages[static_cast<uint32_t>(page)]) << i;
    ASSERT_EQ(glyph->m_X, 28 * column + 14) << i;
    ASSERT_EQ(glyph->m_Y, 18 * row) << i;
  }
  EXPECT_EQ(cache->m_Pages.Size(), 2u);
  EXPECT_EQ(cache->Query(twelve[perRow * (rows - 1)], face)->m_Y, 486u);
  EXPECT_EQ(cache->m_Pages[0]->m_Width, 1024u);
  EXPECT_EQ(cache->m_Pages[0]->m_Height, 512u);
  // A character the face has no image for still gets FreeType's missing glyph, but an
  // unknown face gives nothing.
  EXPECT_EQ(cache->Query('A', nullptr), nullptr);
}

// The outline buffer of a bitmap as the cache is to build it (w x h, offsets as listed).
std::vector<uint8_t> Outline(const FT_Bitmap& bitmap, unsigned w, unsigned h) {
  std::vector<uint8_t> buffer(w * h, 0);
  const int offsets[10][2] = {{0, 0}, {2, 0}, {0, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}, {1, 0}, {1, 1}, {1, 2}};
  for (const auto& o : offsets) {
    for (unsigned i = 0; i < bitmap.rows; ++i) {
      for (unsigned j = 0; j < bitmap.width; ++j) {
        const unsigned s = bitmap.buffer[i * bitmap.pitch + j] / 2;
        if (s == 0 || i + o[1] >= h) continue;
        uint8_t& b = buffer[(i + o[1]) * w + j + o[0]];
        b = uint8_t(b * (255 - s) / 255 + s);
      }
    }
  }
  for (unsigned i = 0; i < bitmap.rows && i + 1 < h; ++i)
    for (unsigned j = 0; j < bitmap.width; ++j)
      if (bitmap.buffer[i * bitmap.pitch + j]) buffer[(i + 1) * w + j + 1] = 200;
  return buffer;
}

TEST_F(FontTest, OutlinedAndPlainImagesSideBySide) {
  CRXGraphics_Font_Face* face = Face(kSans, 20);
  Cache* cache = fonts.QueryCache(face);
  cache->Query('x', face);  // something before, so the cell is not at the origin
  CRXGraphics_Font_Char* glyph = cache->Query('g', face);
  ASSERT_NE(glyph, nullptr);
  ASSERT_EQ(FT_Load_Char(face->m_Face, 'g', FT_LOAD_RENDER), 0);
  const FT_Bitmap& bitmap = face->m_Face->glyph->bitmap;
  const unsigned w = bitmap.width + 2;
  const unsigned h = face->m_Height + 2;
  EXPECT_EQ(glyph->m_Width, w);
  EXPECT_EQ(glyph->m_Height, bitmap.rows + 4);
  EXPECT_EQ(glyph->m_Left, face->m_Face->glyph->bitmap_left);
  EXPECT_EQ(glyph->m_Top, face->m_Face->glyph->bitmap_top);
  EXPECT_EQ(glyph->m_Advance, int(face->m_Face->glyph->advance.x >> 6));
  const std::vector<uint32_t> cells = Pixels(glyph->m_pTexture, int(glyph->m_X - w), int(glyph->m_Y), int(2 * w), int(h));
  ASSERT_EQ(cells.size(), size_t(2 * w * h));
  const std::vector<uint8_t> outline = Outline(bitmap, w, h);
  int lit = 0;
  for (unsigned y = 0; y < h; ++y) {
    for (unsigned x = 0; x < w; ++x) {
      const uint32_t left = cells[y * 2 * w + x];
      ASSERT_EQ(left, uint32_t(outline[y * w + x]) << 24 | 0xFFFFFFu) << x << "," << y;
      const uint32_t right = cells[y * 2 * w + w + x];
      const bool inside = x >= 1 && y >= 1 && x - 1 < bitmap.width && y - 1 < bitmap.rows;
      const uint32_t coverage = inside ? bitmap.buffer[(y - 1) * bitmap.pitch + x - 1] : 0;
      ASSERT_EQ(right >> 24, coverage) << x << "," << y;
      if (inside) {
        ASSERT_EQ(right & 0xFFFFFFu, 0xFFFFFFu);
      }
      lit += coverage != 0;
    }
  }
  EXPECT_GT(lit, 10);
}

TEST_F(FontTest, BitmapRowsTallerThanTheCellAreCutAtTheCell) {
  CRXGraphics_Font_Face* face = Face(kSans, 12);  // cells 18 high
  Cache* cache = fonts.QueryCache(face);
  // The face now renders far larger than its line height says.
  ASSERT_EQ(FT_Set_Pixel_Sizes(face->m_Face, 0, 40), 0);
  CRXGraphics_Font_Char* glyph = cache->Query('W', face);
  ASSERT_NE(glyph, nullptr);
  ASSERT_GT(glyph->m_Height, 18u + 2);  // rows + 4: the bitmap is taller than the cell
  // The page below the cell stays as it was (transparent).
  const std::vector<uint32_t> below = Pixels(glyph->m_pTexture, 0, 18, 1024, 40);
  for (size_t i = 0; i < below.size(); ++i) ASSERT_EQ(below[i], 0u) << i;
  // The cell itself holds the rows that fit.
  const std::vector<uint32_t> cell = Pixels(glyph->m_pTexture, int(glyph->m_X), 0, int(glyph->m_Width), 18);
  int lit = 0;
  for (uint32_t p : cell) lit += (p >> 24) != 0;
  EXPECT_GT(lit, 20);
  // A glyph wider than half a page has no place.
  ASSERT_EQ(FT_Set_Pixel_Sizes(face->m_Face, 0, 900), 0);
  EXPECT_EQ(cache->Query('M', face), nullptr);
}

TEST_F(FontTest, DrawQueuesOneSpritePerGlyphAndAdvancesThePen) {
  CRXGraphics_Font_Face* face = Face(kSans, 12);
  Cache* cache = fonts.QueryCache(face);
  CRXGraphics_Font_Char* a = cache->Query('A', face);
  CRXGraphics_Font_Char* b = cache->Query('B', face);
  ASSERT_TRUE(a && b);
  int outX = -1;
  EXPECT_EQ(fonts.Draw(L"AB", 10, 30, 1, 2, 3, face, &outX), 1);
  EXPECT_EQ(outX, 10 + a->m_Advance + b->m_Advance);
  CRXGraphics_SpriteMgr& sprites = *engine.m_pSprites;
  ASSERT_EQ(sprites.m_Sprites.Size(), 1u);  // one page: one batch
  const CRXGraphics_SpriteMgr::CSprite& batch = sprites.m_Sprites[0];
  EXPECT_EQ(batch.m_Count, 2u);
  EXPECT_EQ(batch.m_pTexture, a->m_pTexture);
  EXPECT_EQ(batch.m_DrawOp, CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND);
  const CRXGraphics_Sprite_Vertex* v = batch.m_Vertices.Data();
  EXPECT_EQ(v[0].x, float(10 + a->m_Left));
  EXPECT_EQ(v[0].y, float(30 - a->m_Top));
  EXPECT_EQ(v[0].colour, 0xFF010203u);
  EXPECT_EQ(v[4].x, float(10 + a->m_Advance + b->m_Left));
  // Chinese through a Chinese face; an unknown face draws nothing and leaves outX.
  const std::string file = Chinese();
  ASSERT_FALSE(file.empty());
  CRXGraphics_Font_Face* cjk = Face(file.c_str(), 12);
  EXPECT_EQ(fonts.Draw(L"中文 ok", 0, 20, 255, 255, 255, cjk, &outX), 1);
  EXPECT_GT(outX, 30);
  outX = -1;
  EXPECT_EQ(fonts.Draw(L"AB", 0, 0, 0, 0, 0, nullptr, &outX), 0);
  EXPECT_EQ(outX, -1);
  sprites.Process();
}

}  // namespace

TEST_F(FontTest, SizesBeyondAGlyphPageAreMadeAtTheLargestThatFits) {
  const DWORD largest = CRXGraphics_FontMgr::msc_dwMaxPixelSize;
  CRXGraphics_Font_Face* face = fonts.QueryFace("arial", largest);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->m_Height, largest + 4);
  for (unsigned long size : {largest + 1ul, 12000ul, 30000ul, 0x10000ul, 0xFFFFFFFFul})
    EXPECT_EQ(fonts.QueryFace("arial", size), face) << size;
  EXPECT_EQ(fonts.m_Faces.size(), 1u);
  // The largest size's cells still fit a page.
  Cache* cache = fonts.QueryCache(face);
  ASSERT_NE(cache, nullptr);
  EXPECT_NE(cache->Query('H', face), nullptr);
  // A face made outside the manager is held to the same size.
  EXPECT_EQ(Face(kSans, 30000)->m_Height, largest + 4);
}
