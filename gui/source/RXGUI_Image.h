#pragma once
// Pictures: an image (one texture cell stretched to a size, tinted, with an optional rich
// text caption whose links work), an image list (one frame of a grid of equal frames), an
// emoticon (an image list cycling through a range of frames while it is drawn) and a colour
// rectangle.
//
// Captions: SetText inserts markup unchanged (the program's own texts); SetPlainText shows
// a text from outside literally.
#include <windows.h>

#include <string>

#include "RXGUI_Control.h"
#include "RXGUI_Cooking.h"
#include "RXGraphics_SpriteMgr.h"

class CRXGUI_Image : public CRXGUI_Control {
public:
  CRXGUI_Image();
  virtual ~CRXGUI_Image();
  CRXGUI_Image(const CRXGUI_Image&) = default;
  CRXGUI_Image& operator=(const CRXGUI_Image&) = default;

  static CRXGUI_Image* NewImage();

  virtual void SetPos(int x, int y) override;
  virtual void SetClip(int left, int top, DWORD width, DWORD height) override;
  virtual DWORD Width() override;
  virtual DWORD Height() override;
  virtual int OnMouseMove(DWORD keys, long pos) override;
  virtual int OnLButtonDown(DWORD keys, long pos) override;
  virtual int OnLButtonUp(DWORD keys, long pos) override;
  virtual void Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  virtual void Process(double seconds) override;
  using CRXGUI_Control::Create;
  virtual int Create(const char* texture, DWORD width, DWORD height, WORD id, DWORD wnd);

  // One cell; the clip becomes the destination size.
  void SetSub(RECT* cell, int horizontal);
  void SetText(const std::wstring& text, BYTE align, DWORD color, const std::string& font, int size, DWORD width);
  void SetPlainText(const std::wstring& text, BYTE align, DWORD color, const std::string& font, int size,
                    DWORD width);
  // The image's own alpha (the control base's alpha is not used for drawing).
  void SetAlpha(BYTE alpha);
  // Tint 0xRRGGBB.
  void SetColor(DWORD color);
  void SetDrawOP(CRXGraphics_SpriteMgr::DRAWOP op);

  DWORD m_dwDestWidth;
  DWORD m_dwDestHeight;
  std::wstring m_strText;
  CRXGUI_Cooking m_Text;
  DWORD m_dwColor;
  BYTE m_byImageAlpha;
  CRXGraphics_SpriteMgr::DRAWOP m_eDrawOP;

protected:
  void Caption(const std::wstring& text, const std::wstring& inner, BYTE align, DWORD color, const std::string& font,
               int size, DWORD width);
};

class CRXGUI_ImageList : public CRXGUI_Control {
public:
  CRXGUI_ImageList();
  virtual ~CRXGUI_ImageList();
  CRXGUI_ImageList(const CRXGUI_ImageList&) = default;
  CRXGUI_ImageList& operator=(const CRXGUI_ImageList&) = default;

  static CRXGUI_ImageList* NewImageList();

  virtual DWORD Width() override;
  virtual DWORD Height() override;
  virtual void Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  using CRXGUI_Control::Create;
  virtual int Create(const char* texture, DWORD frameWidth, DWORD frameHeight, DWORD destWidth, DWORD destHeight,
                     DWORD firstFrame, WORD id, DWORD wnd);

  void SetFrame(DWORD frame);
  void SetAlpha(BYTE alpha);

  DWORD m_dwFrameWidth;
  DWORD m_dwFrameHeight;
  DWORD m_dwDestWidth;
  DWORD m_dwDestHeight;
  DWORD m_dwFirstFrame;
  DWORD m_dwFramesPerRow;
  DWORD m_dwFrame;
  BYTE m_byListAlpha;
};

class CRXGUI_Smiles : public CRXGUI_ImageList {
public:
  CRXGUI_Smiles();
  static CRXGUI_Smiles* NewSmiles();

  virtual void Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  using CRXGUI_ImageList::Create;
  // Frames first..last of frameWidth x frameHeight, each shown for secondsPerFrame.
  virtual int Create(const char* texture, DWORD frameWidth, DWORD frameHeight, DWORD firstFrame, DWORD lastFrame,
                     double secondsPerFrame, WORD id, DWORD wnd);

  DWORD m_dwLastFrame;
  double m_dSecondsPerFrame;
  double m_dElapsed;
};

class CRXGUI_ImageColor : public CRXGUI_Control {
public:
  CRXGUI_ImageColor();
  static CRXGUI_ImageColor* NewImageColor();

  virtual DWORD Width() override;
  virtual DWORD Height() override;
  virtual void Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  using CRXGUI_Control::Create;
  virtual int Create(DWORD width, DWORD height, WORD id, DWORD wnd);

  // ARGB.
  void SetColor(DWORD color);
  // Replaces the colour's alpha byte.
  void SetAlpha(BYTE alpha);

  DWORD m_dwWidth;
  DWORD m_dwHeight;
  DWORD m_dwColor;
};
