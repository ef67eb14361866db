#pragma once
// The main window's skinned controls: buttons of four states and the progress bar.
//
// A button's picture holds its four states stacked from top to bottom, each a quarter of
// the picture's height; its rectangle is x, y, x + width, y + height / 4. A progress bar's
// picture holds the empty bar (upper half) over the full bar (lower half).
//
// The update worker calls SetDisabled and SetPercent from its own thread while the window
// paints, so the state and the percentage are atomic; each asks the owner for a repaint
// only when the value changes. The mouse handlers and drawing run on the window's thread.
#include <atomic>
#include <cstdint>

#include <afxwin.h>

#include "Client_Image.h"

class CClient_Button {
public:
  enum STATE { STATE_NORMAL = 0, STATE_HOVER = 1, STATE_PRESSED = 2, STATE_DISABLED = 3 };
  explicit CClient_Button(CWnd* pOwner = nullptr) : m_pOwner(pOwner) {}
  void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
  void SetImage(const CClient_Image* pImage) { m_pImage = pImage; }
  void SetPos(int x, int y) {
    m_X = x;
    m_Y = y;
  }
  void SetCommand(UINT command, LPARAM param = 0) {
    m_Command = command;
    m_Param = param;
  }
  // true → disabled (state 3), false → normal (state 0).
  void SetDisabled(bool bDisabled);
  // A press at a point of the window: true when the button became pressed.
  bool OnLButtonDown(POINT pt);
  void OnLButtonUp(POINT pt);
  void OnMouseMove(POINT pt);
  void Draw(Gdiplus::Graphics& g) const;

  int GetState() const { return m_State.load(); }
  bool IsDisabled() const { return m_State.load() == STATE_DISABLED; }
  bool IsPressed() const { return m_bPressed; }
  CRect GetRect() const;
  UINT GetCommand() const { return m_Command; }

private:
  void SetState(int state);
  int m_X = 0;
  int m_Y = 0;
  CWnd* m_pOwner;
  UINT m_Command = 0;
  LPARAM m_Param = 0;
  const CClient_Image* m_pImage = nullptr;
  std::atomic<int> m_State{STATE_NORMAL};
  bool m_bPressed = false;
};

class CClient_ProgressBar {
public:
  explicit CClient_ProgressBar(CWnd* pOwner = nullptr) : m_pOwner(pOwner) {}
  void SetOwner(CWnd* pOwner) { m_pOwner = pOwner; }
  void SetImage(const CClient_Image* pImage) { m_pImage = pImage; }
  void SetPos(int x, int y) {
    m_X = x;
    m_Y = y;
  }
  // 0 to 100; larger values count as 100.
  void SetPercent(uint8_t percent);
  uint8_t GetPercent() const { return m_Percent.load(); }
  // The columns drawn from the full half for a picture of that width: width × percent ÷ 100.
  static int FullColumns(int width, int percent) { return width * percent / 100; }
  void Draw(Gdiplus::Graphics& g) const;

private:
  int m_X = 0;
  int m_Y = 0;
  CWnd* m_pOwner;
  const CClient_Image* m_pImage = nullptr;
  std::atomic<uint8_t> m_Percent{0};
};
