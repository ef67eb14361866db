#pragma once
// The avatar-souls window (9954, "gui/script/avatarSouls.lua"): one of the hero's souls at a
// time (soul radios 1 and 2, soul index = radio - 1): its turning model (held buttons 90/91),
// class and level (810), worn slots 100-114 (icons 200-214, state frames 300-314; slot 12 is
// left alone), blessing lines 700/800, elixir totals 50-54, fate-star slots 70-77 with lock
// marks 80-87, attribute values 10-18 and, for souls after the first, the strengthening rows
// 30-38. Button 4 switches to the shown soul, the soul icon 7 drags its switch action (pick
// source 18), radio 5 goes back to the character window. The window also keeps the soul
// resources the script registers (SetYuanShenRes): the icon, name, description and cast time
// of the action that switches to a soul, read by the other windows through GetYuanShenRes.
// Window thread only.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_ControlHelpers.h"
#include "VLMClient_MingGe.h"
#include "VLMClient_YuanShen.h"

class CVLMClient_Item;
class CVLMClient_Modal;

class CVLMClient_GUI_AvatarSouls : public CRXGUI_Dialog {
public:
  static constexpr DWORD msc_dwSlots = 15;
  static constexpr DWORD msc_dwStars = 8;
  static constexpr DWORD msc_dwUntouchedSlot = 12;
  static constexpr DWORD msc_dwEmptyFrame = 5;

  // The resources of one soul's switch action, as the script registered them.
  struct CYuanShenRes {
    DWORD m_dwSoul = 0;  // the soul index (a byte)
    int m_nIconFrame = 0;
    std::wstring m_strIconPath;
    std::wstring m_strName;
    std::wstring m_strDesc;
    double m_dCastTime = 0.0;  // seconds; 0 or less: instant
  };

  CVLMClient_GUI_AvatarSouls();
  ~CVLMClient_GUI_AvatarSouls() override = default;

  // Binds the soul radios (1 checked) and the tab radios (6 checked); disables button 3.
  void InitRadios();
  void InitControls() { InitRadios(); }
  int IsShow() const { return m_bShow; }
  // The soul the window shows (soul radio - 1).
  DWORD ShownSoul() const { return m_dwSoulSel > 0 ? m_dwSoulSel - 1 : 0; }

  virtual void ProcessModelView(double dt);
  // Reloads everything of the selected soul.
  virtual void Refresh();
  // Shows the window at the character window's place (that window hidden, radio 6 checked),
  // or hides it.
  virtual void Toggle();

  void RefreshEquip();
  void RefreshDanYao();
  void RefreshStars();
  void StarSlotState(BYTE bySlot);
  // The nine attribute values of the shown soul.
  void RefreshAttributes();
  void ShowSoulImage();
  void ClearEquipSlot(BYTE bySlot);
  void SetEquipSlot(const CVLMClient_Item* pItem, int nPlaySound);
  // The hero's worn slot of the shown soul changed (null: emptied); slot 12 and slots above 14
  // are left alone.
  void OnHeroSlot(BYTE bySlot, const CVLMClient_Item* pItem);
  // The fate-star slot states (the fate-star windows call them): open slots (the hero's
  // unlocked count) show their button, the others their lock; a star shows its name and level
  // in its grade's colour over its effect.
  void ClearStarSlot(BYTE bySoul, BYTE bySlot);
  void SetStarSlot(BYTE bySoul, const CVLMClient_MingGe::STAR& star, BYTE bySlot);

  // The elixir label's tooltip (label control 40-44) for a bonus and a soul class; empty for
  // another id or without the text.
  static std::wstring GetDanYaoTipText(DWORD dwValue, WORD wID, BYTE byClass);
  // The value of row r as the window writes it ("%d", "%d - %d", "%1d%%") from the nine
  // values and levels of a soul.
  static std::wstring RowValue(BYTE byRow, const DWORD (&dwBase)[9], const BYTE (&byLevel)[9], DWORD dwSoul);
  // The blessing lines of the sums (hundredths of a percent).
  static std::wstring BlessingText(BYTE byQuality, DWORD dwSum);

  // The soul resources: an entry of a soul index replaces the earlier one; null without one.
  void SetYuanShenRes(const CYuanShenRes& res);
  const CYuanShenRes* GetYuanShenRes(BYTE bySoul) const;

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  // What the texts show (by control id), for the window's readers.
  const std::wstring& TextOf(WORD wID) const;

  double m_dAngle = 180.0;
  WORD m_wHovered = 0;
  DWORD m_dwTab = 0;
  DWORD m_dwSoulSel = 1;
  CVLMClient_GUIEffect m_SlotEffects[msc_dwSlots];
  CVLMClient_GUIEffect m_StarEffects[msc_dwStars];
  DWORD m_dwShown = 0;  // the soul the last Refresh showed
  CYuanShen2Client* m_pSoulInfo = nullptr;
  CVLMClient_YuanShen::CSoul* m_pSoul = nullptr;
  std::map<BYTE, CYuanShenRes> m_mapYuanShenRes;

protected:
  void SetRich(WORD wID, const std::wstring& strMarkup, DWORD w, DWORD h);
  void SetValueText(WORD wID, const std::wstring& strColor, const std::wstring& strText);
  void ShowBeside(WORD wID, const std::wstring& strMarkup);
  void WriteBlessings(DWORD dwSum3, DWORD dwSum4);
  void DrawModelAt(CVLMClient_Modal* pModel, DWORD dwHeight, double dt);
  bool Held(WORD wID);
  // A fate-star slot: its button shown below the open count, its lock mark otherwise; its
  // text and effect gone; the name and level of a star type (over its effect), nothing
  // without the type's row.
  void StarSlotOpen(BYTE bySlot, BYTE byOpenCount);
  void StarSlotEmpty(BYTE bySlot);
  void StarSlotRow(WORD wType, BYTE bySlot);
  // Hover tips shared with the watch window (3, 500, 600, 80-87).
  bool CommonTip(WORD wID, DWORD dwSoul);
  vlm_gui_controls::MarkupMap m_Texts;
};

// The resources of a soul index from the souls window the in-game chain holds, or null.
const CVLMClient_GUI_AvatarSouls::CYuanShenRes* GetYuanShenRes(BYTE bySoul);

// The script's registration (Lua SetYuanShenRes): the name and description in the local code
// page, stored under the soul index in the souls window the chain builds or holds (an index
// above 255 or a missing window: nothing).
void SetYuanShenRes(int nSoul, int nIconFrame, const char* pszIconPath, const char* pszName, const char* pszDesc,
                    double dCastTime);
