#pragma once
// Push buttons: a four-frame image (normal, hover, pressed, disabled) with an optional rich
// text caption and hover and press sounds. Reports clicks (1101), drags (1102) and drops
// (1103); the double button also right clicks (1201) and double clicks (1202).
//
// Captions: SetText inserts its text into the caption markup unchanged, so markup in it
// takes effect; it is for the program's own texts. A caption that carries a player name or
// any other text from outside is set with SetPlainText, which shows it literally.
#include <windows.h>

#include <string>

#include "RXGUI_Control.h"
#include "RXGUI_Cooking.h"

class CRXGUI_Button : public CRXGUI_Control {
public:
  enum STATE : DWORD { STATE_NORMAL = 0, STATE_HOVER = 1, STATE_DOWN = 2, STATE_DISABLE = 3 };

  CRXGUI_Button();
  virtual ~CRXGUI_Button();
  CRXGUI_Button(const CRXGUI_Button&) = default;
  CRXGUI_Button& operator=(const CRXGUI_Button&) = default;

  static CRXGUI_Button* NewButton();

  virtual int Create(const char* texture, WORD id, DWORD wnd) override;
  virtual void SetPos(int x, int y) override;
  virtual void SetClip(int left, int top, DWORD width, DWORD height) override;
  virtual int OnMouseMove(DWORD keys, long pos) override;
  virtual int OnLButtonDown(DWORD keys, long pos) override;
  virtual int OnLButtonUp(DWORD keys, long pos) override;
  virtual void Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  virtual void Process(double seconds) override;

  // Cuts the area into the four state cells.
  void SetSub(RECT* area, int horizontal);
  void Disable(int disable);
  int IsDisable();
  void SetText(const std::wstring& text, BYTE align, DWORD color, const std::string& font, int size, DWORD width);
  // Text in the ANSI code page; a null text is ignored.
  void SetText(const char* text, BYTE align, DWORD color, const char* font, int size);
  // The text shown literally (player names, relayed texts).
  void SetPlainText(const std::wstring& text, BYTE align, DWORD color, const std::string& font, int size,
                    DWORD width);
  void SetSound(const std::wstring& path, BYTE index);
  void SetSound(const char* path, BYTE index);

  DWORD m_dwState;
  int m_bPressed;
  std::wstring m_strText;
  CRXGUI_Cooking m_Text;
  std::wstring m_strSound[4];

protected:
  void Caption(const std::wstring& text, const std::wstring& inner, BYTE align, DWORD color, const std::string& font,
               int size, DWORD width);
  void PlaySound(DWORD index);
  // 1 when pos lies in the hit rectangle.
  int Inside(long pos);
  // The caption's clip after the button's clip changed.
  void ClipCaption();
};

class CRXGUI_DButton : public CRXGUI_Button {
public:
  CRXGUI_DButton();
  static CRXGUI_DButton* NewDButton();

  virtual int OnLButtonDBClick(DWORD keys, long pos) override;
  virtual int OnRButtonDown(DWORD keys, long pos) override;
  virtual int OnRButtonUp(DWORD keys, long pos) override;
};

// Shared by the controls that carry a caption: the caption follows the control's clip.
void RXGUI_ClipCaption(CRXGUI_Control& owner, CRXGUI_Cooking& caption, const std::wstring& text);
// Lays a caption's markup (`inner`, already quoted or not) out over a control of W × H at the
// owner's position, aligned by `align`; `image` picks the caption form of images. Centred
// captions (align 0) centre their first line when `firstLine`, else the whole text.
void RXGUI_LayCaption(CRXGUI_Control& owner, CRXGUI_Cooking& caption, const std::wstring& inner, BYTE align,
                      DWORD color, const std::string& font, int size, DWORD W, int H, int image, bool firstLine);
// Plays the sound through the sound manager of the control's chain, when there is one.
void RXGUI_PlaySound(CRXGUI_Control& owner, const std::wstring& path);
// 1 when the screen point of a mouse message lies in the control's hit rectangle.
int RXGUI_Inside(CRXGUI_Control& control, long pos);
