#pragma once
// Check boxes, radio buttons and slot radio buttons.
//   Check box: states 0 unchecked, 1 unchecked and disabled, 2 checked, 3 checked and
//   disabled (also the cell drawn); a left press toggles it and posts 1301, a double click
//   1302, a right press 1303.
//   Radio button: a check box whose checked state follows a selection variable owned by the
//   host (SetPin): the variable holds the id of the selected button of the group, and every
//   button of the group shows itself checked exactly when it holds its id (at each Draw).
//   Slot radio button: a radio button drawn over two image strips (slot frame and content).
//
// Captions as for buttons: SetText inserts markup unchanged (the program's own texts only);
// SetPlainText shows a text from outside literally.
#include <windows.h>

#include <string>

#include "RXGUI_Control.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"

class CRXGUI_CheckBox : public CRXGUI_Control {
public:
  CRXGUI_CheckBox();
  virtual ~CRXGUI_CheckBox();
  CRXGUI_CheckBox(const CRXGUI_CheckBox&) = default;
  CRXGUI_CheckBox& operator=(const CRXGUI_CheckBox&) = default;

  static CRXGUI_CheckBox* NewCheckBox();

  virtual int Create(const char* texture, WORD id, DWORD wnd) override;
  virtual void SetPos(int x, int y) override;
  virtual void SetClip(int left, int top, DWORD width, DWORD height) override;
  virtual int OnLButtonDown(DWORD keys, long pos) override;
  virtual int OnLButtonUp(DWORD keys, long pos) override;
  virtual int OnLButtonDBClick(DWORD keys, long pos) override;
  virtual int OnRButtonDown(DWORD keys, long pos) override;
  virtual void Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  virtual void Process(double seconds) override;
  virtual void Check(int check);

  void SetSub(RECT* area, int horizontal);
  int IsCheck();
  int IsDisable();
  void Disable(int disable);
  void SetText(const std::wstring& text, BYTE align, DWORD color, const std::string& font, int size, DWORD width);
  void SetText(const char* text, BYTE align, DWORD color, const char* font, int size);
  void SetPlainText(const std::wstring& text, BYTE align, DWORD color, const std::string& font, int size,
                    DWORD width);
  void SetSound(const std::wstring& path, BYTE index);
  void SetSound(const char* path, BYTE index);

  DWORD m_dwState;
  std::wstring m_strText;
  CRXGUI_Cooking m_Text;
  std::wstring m_strSound[4];

protected:
  void Caption(const std::wstring& text, const std::wstring& inner, BYTE align, DWORD color, const std::string& font,
               int size, DWORD width);
  // The state image and the caption, without the radio button's group update.
  void DrawBox(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache);
};

class CRXGUI_RadioButton : public CRXGUI_CheckBox {
public:
  CRXGUI_RadioButton();
  static CRXGUI_RadioButton* NewRadioButton();

  virtual int OnLButtonDown(DWORD keys, long pos) override;
  virtual int OnRButtonDown(DWORD keys, long pos) override;
  virtual void Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  virtual void Check(int check) override;

  // The group's selection variable (owned by the host); null for none.
  void SetPin(DWORD* pin);

  DWORD* m_pPin;
};

class CRXGUI_SlotRadioButton : public CRXGUI_RadioButton {
public:
  CRXGUI_SlotRadioButton();
  static CRXGUI_SlotRadioButton* NewSlotRadioButton();

  virtual void SetPos(int x, int y) override;
  virtual void SetClip(int left, int top, DWORD width, DWORD height) override;
  virtual void Draw(double seconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  virtual void Process(double seconds) override;

  // The slot's frame and content strips, positioned absolutely like the button.
  CRXGUI_ImageList m_SlotImage[2];
};
