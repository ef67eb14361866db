// Images, image lists, emoticons and colour rectangles.
#include "RXGUI_Image.h"

#include <cmath>

#include "RXGUI_Button.h"
#include "RXGUI_Dialog.h"
#include "RXGUI_TextureCache.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Memory.h"

namespace {
// A control without a dialog is judged by its own flag alone; with one, a hidden dialog hides the
// control as well.
bool Hidden(CRXGUI_Control& c) { return !c.m_bShow || (c.m_pDialog && !c.m_pDialog->m_bShow); }
}  // namespace

// ---------------------------------------------------------------- image

CRXGUI_Image::CRXGUI_Image()
    : m_dwDestWidth(0), m_dwDestHeight(0), m_dwColor(0xFFFFFF), m_byImageAlpha(255),
      m_eDrawOP(CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND) {
  // m_dwType belongs to the base class, so it is set in the body and not in the initialiser list.
  m_dwType = 6;
}

CRXGUI_Image::~CRXGUI_Image() {}

CRXGUI_Image* CRXGUI_Image::NewImage() { return RX_NEW(CRXGUI_Image, 1); }

// Call this before SetSub, which copies the size stored here into the clip. When the base Create
// fails, the size and the caption stay as they were.
int CRXGUI_Image::Create(const char* texture, DWORD width, DWORD height, WORD id, DWORD wnd) {
  if (!CRXGUI_Control::Create(texture, id, wnd)) return 0;
  m_dwDestWidth = width;
  m_dwDestHeight = height;
  m_Text.Create(id, wnd);
  return 1;
}

// A clip as large as the destination makes Draw show the whole cell. If the size were still 0 x 0
// here and became 64 x 64 later, Draw would compute a source width of 0 and skip the picture.
void CRXGUI_Image::SetSub(RECT* cell, int horizontal) {
  CRXGUI_Control::SetSub(1, cell, horizontal);
  m_rcClip.right = static_cast<LONG>(m_dwDestWidth);
  m_rcClip.bottom = static_cast<LONG>(m_dwDestHeight);
}

DWORD CRXGUI_Image::Width() { return m_dwDestWidth; }
DWORD CRXGUI_Image::Height() { return m_dwDestHeight; }

void CRXGUI_Image::SetAlpha(BYTE alpha) { m_byImageAlpha = alpha; }
// Draw reads only the low 24 bits, so a top byte given here has no effect; the opacity comes from
// m_byImageAlpha.
void CRXGUI_Image::SetColor(DWORD color) { m_dwColor = color; }
void CRXGUI_Image::SetDrawOP(CRXGraphics_SpriteMgr::DRAWOP op) { m_eDrawOP = op; }

// Shared by SetText and SetPlainText: text is kept as given, inner is what gets laid out. A width
// of 0 stands for the image's own width.
void CRXGUI_Image::Caption(const std::wstring& text, const std::wstring& inner, BYTE align, DWORD color,
                           const std::string& font, int size, DWORD width) {
  // The pointer is copied before the layout each time a text is set, so the caption belongs to the
  // dialog the image has at that moment.
  m_Text.m_pDialog = m_pDialog;
  // An empty m_strText means there is no caption: the mouse handlers and Draw then skip m_Text.
  m_strText = text;
  RXGUI_LayCaption(*this, m_Text, inner, align, color, font, size, width != 0 ? width : Width(),
                   static_cast<int>(Height()), 1, true);
}

void CRXGUI_Image::SetText(const std::wstring& text, BYTE align, DWORD color, const std::string& font, int size,
                           DWORD width) {
  Caption(text, text, align, color, font, size, width);
}

void CRXGUI_Image::SetPlainText(const std::wstring& text, BYTE align, DWORD color, const std::string& font, int size,
                                DWORD width) {
  // Only the converted form reaches the layout; m_strText still receives the raw text.
  Caption(text, CRXGUI_Cooking::PlainText(text), align, color, font, size, width);
}

void CRXGUI_Image::SetPos(int x, int y) {
  // The caption moves by the same distance as the image, so its offset inside the image survives:
  // from x 10 to 30, a caption at 14 goes to 34. The distance needs the old m_nX and m_nY, so this
  // comes before the base call.
  m_Text.SetPos(m_Text.m_nX + (x - m_nX), m_Text.m_nY + (y - m_nY));
  CRXGUI_Control::SetPos(x, y);
}

void CRXGUI_Image::SetClip(int left, int top, DWORD width, DWORD height) {
  CRXGUI_Control::SetClip(left, top, width, height);
  RXGUI_ClipCaption(*this, m_Text, m_strText);
}

int CRXGUI_Image::OnMouseMove(DWORD keys, long pos) {
  // The caption is asked first, so a link in it wins over the image beneath; the base sees the
  // event only when the caption did not take it.
  if (!m_strText.empty() && m_Text.OnMouseMove(keys, pos)) return 1;
  return CRXGUI_Control::OnMouseMove(keys, pos);
}

int CRXGUI_Image::OnLButtonDown(DWORD keys, long pos) {
  if (!m_strText.empty() && m_Text.OnLButtonDown(keys, pos)) return 1;
  return CRXGUI_Control::OnLButtonDown(keys, pos);
}

int CRXGUI_Image::OnLButtonUp(DWORD keys, long pos) {
  // Release follows the same order as press, so a caption that took the press is also the first to
  // be asked about the release.
  if (!m_strText.empty() && m_Text.OnLButtonUp(keys, pos)) return 1;
  return CRXGUI_Control::OnLButtonUp(keys, pos);
}

void CRXGUI_Image::Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  // Without a loaded texture the caption is not drawn either, whereas a missing cell further down
  // skips only the picture.
  if (Hidden(*this) || !m_pTexture || !m_pTexture->m_Loaded) return;
  RECT* cell = Sub(0);
  if (cell) {
    // The cell's right and bottom edges are inclusive, hence the + 1: a cell from 0 to 31 is 32
    // pixels wide.
    const long long cw = static_cast<long long>(cell->right) - cell->left + 1;
    const long long ch = static_cast<long long>(cell->bottom) - cell->top + 1;
    long long sx = cell->left, sy = cell->top, sw = cw, sh = ch;
    DWORD dw = m_dwDestWidth, dh = m_dwDestHeight;
    const long long cl = m_rcClip.left, ct = m_rcClip.top;
    // In the clip, left and top are offsets into the destination, while right and bottom hold the
    // visible width and height, not edges.
    const DWORD cr = static_cast<DWORD>(m_rcClip.right), cb = static_cast<DWORD>(m_rcClip.bottom);
    if (cr != m_dwDestWidth || cb != m_dwDestHeight) {
      // Clipped: the visible part of the destination maps back into the cell.
      const double W = m_dwDestWidth ? static_cast<double>(m_dwDestWidth) : 1.0;
      const double H = m_dwDestHeight ? static_cast<double>(m_dwDestHeight) : 1.0;
      sy = cell->top + static_cast<long long>(std::trunc(ct * ch / H));
      sh = static_cast<long long>(std::trunc(ch * static_cast<double>(cb) / H));
      // For a 32 pixel cell at 0 stretched to 64, a clip with left 16 and width 32 gives sx = 16 *
      // 32 / 64 = 8 and sw = 32 * 32 / 64 = 16, drawn 32 wide, so the scale stays the same.
      sx = cell->left + static_cast<long long>(std::trunc(cl * cw / W));
      sw = static_cast<long long>(std::trunc(cw * static_cast<double>(cr) / W));
      dw = cr;
      dh = cb;
    }
    // The values are tested while still signed, because the casts to DWORD below would turn a
    // negative start into a huge one. A clip that leaves less than one source pixel draws nothing.
    if (sx >= 0 && sy >= 0 && sw > 0 && sh > 0)
      if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr())
        sprites->Draw(m_pTexture, static_cast<DWORD>(sx), static_cast<DWORD>(sy), static_cast<DWORD>(sw),
                      static_cast<DWORD>(sh), m_nX + m_rcClip.left, m_nY + m_rcClip.top, dw, dh, m_fRadian,
                      static_cast<BYTE>(m_dwColor >> 16), static_cast<BYTE>(m_dwColor >> 8), static_cast<BYTE>(m_dwColor),
                      m_eDrawOP, m_eFilter, CRXGraphics_SpriteMgr::STENCILOP_NONE, m_byImageAlpha, 0);
    CRXGUI_TextureCache::CheckTextureCache(pCache, m_pTexture);
    CRXGUI_Control::Draw(seconds, debug, pCache);
  }
  if (!m_strText.empty()) {
    const int x = m_Text.m_nX, y = m_Text.m_nY;
    // When the caption's view starts past its own left or top edge, it is drawn from the corner of
    // the image's clip on that axis; otherwise it keeps its position.
    m_Text.SetPos(m_Text.m_rcView.left > 0 ? m_nX + m_rcClip.left : x, m_Text.m_rcView.top > 0 ? m_nY + m_rcClip.top : y);
    m_Text.Draw(seconds, debug, pCache);
    // The shift is for this draw only. SetPos moves the caption relative to its stored position,
    // so leaving the shift in would displace it for good.
    m_Text.SetPos(x, y);
  }
}

void CRXGUI_Image::Process(double seconds) {
  CRXGUI_Control::Process(seconds);
  m_Text.Process(seconds);
}

// ---------------------------------------------------------------- image list

CRXGUI_ImageList::CRXGUI_ImageList()
    : m_dwFrameWidth(0), m_dwFrameHeight(0), m_dwDestWidth(0), m_dwDestHeight(0), m_dwFirstFrame(0),
      m_dwFramesPerRow(0), m_dwFrame(0), m_byListAlpha(255) {
  m_dwType = 7;
}

CRXGUI_ImageList::~CRXGUI_ImageList() {}

CRXGUI_ImageList* CRXGUI_ImageList::NewImageList() { return RX_NEW(CRXGUI_ImageList, 1); }

int CRXGUI_ImageList::Create(const char* texture, DWORD frameWidth, DWORD frameHeight, DWORD destWidth,
                             DWORD destHeight, DWORD firstFrame, WORD id, DWORD wnd) {
  if (!CRXGUI_Control::Create(texture, id, wnd)) return 0;
  m_dwFrameWidth = frameWidth;
  m_dwFrameHeight = frameHeight;
  m_dwDestWidth = destWidth;
  m_dwDestHeight = destHeight;
  m_dwFirstFrame = firstFrame;
  // The clip starts as the full destination, so Draw shows the whole frame until a clip is set.
  m_rcClip.right = static_cast<LONG>(destWidth);
  m_rcClip.bottom = static_cast<LONG>(destHeight);
  m_dwFrame = 0;
  return 1;
}

DWORD CRXGUI_ImageList::Width() { return m_dwDestWidth; }
DWORD CRXGUI_ImageList::Height() { return m_dwDestHeight; }
// The number counts from m_dwFirstFrame, which Draw adds, and is not checked against the number of
// frames in the texture.
void CRXGUI_ImageList::SetFrame(DWORD frame) { m_dwFrame = frame; }
void CRXGUI_ImageList::SetAlpha(BYTE alpha) { m_byListAlpha = alpha; }

void CRXGUI_ImageList::Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (Hidden(*this) || !m_pTexture || !m_pTexture->m_Loaded) return;
  // A frame size of 0 or a texture narrower than one frame has no frames to show.
  if (m_dwFrameWidth == 0 || m_dwFrameHeight == 0 || m_dwDestWidth == 0 || m_dwDestHeight == 0) return;
  // Worked out on each draw from the texture's real width. A 256 pixel texture with 64 pixel
  // frames holds 4 per row.
  m_dwFramesPerRow = m_pTexture->m_Width / m_dwFrameWidth;
  if (m_dwFramesPerRow == 0) return;
  // The sum is made in 64 bits so that it cannot wrap. With 4 frames of 64 x 64 per row, frame 5
  // after a first frame of 2 is 7: column 3, row 1, so the source starts at 192, 64.
  const unsigned long long f = static_cast<unsigned long long>(m_dwFrame) + m_dwFirstFrame;
  unsigned long long sx = (f % m_dwFramesPerRow) * m_dwFrameWidth;
  unsigned long long sy = (f / m_dwFramesPerRow) * m_dwFrameHeight;
  const DWORD cr = static_cast<DWORD>(m_rcClip.right), cb = static_cast<DWORD>(m_rcClip.bottom);
  if (m_rcClip.left != 0 || m_rcClip.top != 0) {
    // Clip offsets are in destination pixels and are scaled to frame pixels: 16 of a 32 pixel
    // destination is 32 of a 64 pixel frame.
    sx += static_cast<long long>(std::trunc(static_cast<double>(m_rcClip.left) * m_dwFrameWidth / m_dwDestWidth));
    sy += static_cast<long long>(std::trunc(static_cast<double>(m_rcClip.top) * m_dwFrameHeight / m_dwDestHeight));
  }
  unsigned long long sw = m_dwFrameWidth, sh = m_dwFrameHeight;
  if (cr != m_dwDestWidth || cb != m_dwDestHeight) {
    sw = static_cast<unsigned long long>(std::trunc(static_cast<double>(m_dwFrameWidth) * cr / m_dwDestWidth));
    sh = static_cast<unsigned long long>(std::trunc(static_cast<double>(m_dwFrameHeight) * cb / m_dwDestHeight));
  }
  // Starts that do not fit a DWORD are skipped, not cut off. A start pushed below 0 by a negative
  // clip offset has wrapped to a huge unsigned value and is dropped here too.
  if (sx <= 0xFFFFFFFFull && sy <= 0xFFFFFFFFull)
    if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr())
      sprites->Draw(m_pTexture, static_cast<DWORD>(sx), static_cast<DWORD>(sy), static_cast<DWORD>(sw),
                    static_cast<DWORD>(sh), m_nX + m_rcClip.left, m_nY + m_rcClip.top, cr, cb, 0.0f, 255, 255, 255,
                    CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, m_eFilter, CRXGraphics_SpriteMgr::STENCILOP_NONE,
                    m_byListAlpha, 0);
  CRXGUI_TextureCache::CheckTextureCache(pCache, m_pTexture);
  CRXGUI_Control::Draw(seconds, debug, pCache);
}

// ---------------------------------------------------------------- emoticon

CRXGUI_Smiles::CRXGUI_Smiles() : m_dwLastFrame(0), m_dSecondsPerFrame(0.0), m_dElapsed(0.0) { m_dwType = 8; }

CRXGUI_Smiles* CRXGUI_Smiles::NewSmiles() { return RX_NEW(CRXGUI_Smiles, 1); }

int CRXGUI_Smiles::Create(const char* texture, DWORD frameWidth, DWORD frameHeight, DWORD firstFrame,
                          DWORD lastFrame, double secondsPerFrame, WORD id, DWORD wnd) {
  // The frame size is passed as the destination size as well, so an emoticon is drawn unscaled.
  if (!CRXGUI_ImageList::Create(texture, frameWidth, frameHeight, frameWidth, frameHeight, firstFrame, id, wnd))
    return 0;
  m_dwLastFrame = lastFrame;
  m_dSecondsPerFrame = secondsPerFrame;
  return 1;
}

void CRXGUI_Smiles::Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (Hidden(*this)) return;
  // Time advances only here, so the animation stands still while hidden, and a second draw in the
  // same frame would speed it up.
  m_dElapsed += seconds;
  // The subtraction is signed, so last 3 with first 5 gives -1 and not a huge count; the test
  // below then rejects it.
  const double frames = static_cast<double>(static_cast<long long>(m_dwLastFrame) - m_dwFirstFrame + 1);
  const double period = frames * m_dSecondsPerFrame;
  // A range that runs backwards, a rate of 0 or a value that is not a number shows frame 0.
  if (period > 0.0 && std::isfinite(period) && m_dSecondsPerFrame > 0.0 && std::isfinite(m_dElapsed)) {
    // With frames 4 to 7 at 0.25 seconds the period is 1.0; at 2.6 seconds the remainder 0.6 /
    // 0.25 gives 2, and the base Draw adds the first frame to show frame 6.
    const double f = std::trunc(std::fmod(m_dElapsed, period) / m_dSecondsPerFrame);
    // Rounding in the division may reach the frame count itself just before the period ends; that
    // case falls back to 0.
    m_dwFrame = f >= 0.0 && f < frames ? static_cast<DWORD>(f) : 0;
  } else {
    m_dwFrame = 0;
  }
  CRXGUI_ImageList::Draw(seconds, debug, pCache);
}

// ---------------------------------------------------------------- colour rectangle

CRXGUI_ImageColor::CRXGUI_ImageColor() : m_dwWidth(0), m_dwHeight(0), m_dwColor(0xFFFFFFFF) { m_dwType = 0; }

CRXGUI_ImageColor* CRXGUI_ImageColor::NewImageColor() { return RX_NEW(CRXGUI_ImageColor, 1); }

// There is no texture to load, so the base Create is not called and this cannot fail.
int CRXGUI_ImageColor::Create(DWORD width, DWORD height, WORD id, DWORD wnd) {
  m_dwWidth = width;
  m_dwHeight = height;
  SetID(id);
  m_dwWnd = wnd;
  return 1;
}

DWORD CRXGUI_ImageColor::Width() { return m_dwWidth; }
DWORD CRXGUI_ImageColor::Height() { return m_dwHeight; }
// This replaces the alpha as well: a plain 0xRRGGBB value has alpha 0, so call SetAlpha
// afterwards.
void CRXGUI_ImageColor::SetColor(DWORD color) { m_dwColor = color; }
// Alpha 0x80 on 0xFFFF0000 gives 0x80FF0000. The cast comes before the shift so that the top bit
// is not shifted into the sign of an int.
void CRXGUI_ImageColor::SetAlpha(BYTE alpha) { m_dwColor = (m_dwColor & 0x00FFFFFF) | static_cast<DWORD>(alpha) << 24; }

// The rectangle has no texture and does not use the clip: it is drawn at its full size.
void CRXGUI_ImageColor::Draw(double /*seconds*/, int /*debug*/, CRXGUI_TextureCache::MAP* /*pCache*/) {
  if (Hidden(*this)) return;
  if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr())
    sprites->Draw(nullptr, 0, 0, 0, 0, m_nX, m_nY, m_dwWidth, m_dwHeight, 0.0f, static_cast<BYTE>(m_dwColor >> 16),
                  static_cast<BYTE>(m_dwColor >> 8), static_cast<BYTE>(m_dwColor), CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND,
                  CRXGraphics_SpriteMgr::FILTER_POINT, CRXGraphics_SpriteMgr::STENCILOP_NONE,
                  static_cast<BYTE>(m_dwColor >> 24), 0);
}
