#pragma once
// The hero's buff icons under the own portrait (3400): per display slot n (buffs 0-4, debuffs
// 5-9, the bonus experience 10) the icon 100+n, a second picture 200+n released with the slot
// and the slot frame 300+n. An icon blinks during its last ten seconds, a new buff flashes an
// effect on its frame (slots 0-4 and 10), and hovering an icon shows the buff's tooltip. The
// buff manager (CVLMClient_Buffer) calls it as the hero's buffs come, change and go; its frame
// step runs the manager's once-a-second count-down. Window thread only.
#include <windows.h>

#include <map>
#include <memory>

#include "RXGUI_Dialog.h"

class CVLMClient_GUIEffect;

class CVLMClient_GUI_Buffer : public CRXGUI_Dialog {
public:
  static constexpr WORD C_ICON = 100;
  static constexpr WORD C_TIME = 200;
  static constexpr WORD C_FRAME = 300;
  static constexpr BYTE msc_byBonusSlot = 10;
  static constexpr int msc_nFlashEffect = 70;
  // The tooltip's buff of the bonus-experience slot.
  static constexpr DWORD msc_dwBonusBuff = 334999;

  CVLMClient_GUI_Buffer();
  ~CVLMClient_GUI_Buffer() override;
  CVLMClient_GUI_Buffer(const CVLMClient_GUI_Buffer&) = delete;
  CVLMClient_GUI_Buffer& operator=(const CVLMClient_GUI_Buffer&) = delete;

  int IsShow() const { return m_bShow; }

  // The buff's icon (its table row's picture, 14 x 14) in the slot, its frame shown; false
  // for a buff without a row, a slot past 10 or a picture that cannot be made.
  virtual bool SetBuff(DWORD dwBuffID, BYTE bySlot);
  // The slot's icon and second picture released, its frame hidden, its effect stopped.
  virtual void RemoveBuff(BYTE bySlot);
  // The tooltip reads the time when it shows: nothing to do.
  virtual void UpdateBuffTime(double dTime, BYTE bySlot);
  // The flash on the slot's frame (slots 0-4 and 10; others have no effect); 0.
  virtual int PlayBuffEffect(BYTE bySlot);
  CRXGUI_Control* GetIconControl(BYTE bySlot) { return Query(static_cast<WORD>(C_ICON + bySlot)); }
  CRXGUI_Control* GetTimeControl(BYTE bySlot) { return Query(static_cast<WORD>(C_TIME + bySlot)); }
  // The slot's effect, or null (slots 5-9 and past 10).
  CVLMClient_GUIEffect* EffectOf(BYTE bySlot);

  // The blink's alpha at a point of its one-second clock: 255 down to 0 and back.
  static BYTE BlinkAlpha(double dClock);
  // Whether a buff with that much time left blinks (above 0 and below 10 seconds).
  static bool Blinks(double dTime) { return dTime > 0.0 && dTime < 10.0; }

  void Process(double frameSeconds) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  int OnCommand(DWORD wParam, long lParam) override;

  std::map<BYTE, std::unique_ptr<CVLMClient_GUIEffect>> m_mapEffects;
  std::unique_ptr<CVLMClient_GUIEffect> m_pBonusEffect;
  WORD m_wHovered = 0;
  double m_dBlink = 0.0;
  // The hero's experience multiplier and the server time its bonus ends (0: none).
  DWORD m_dwExpMultiplier = 0;
  DWORD m_dwBonusEnd = 0;
};
