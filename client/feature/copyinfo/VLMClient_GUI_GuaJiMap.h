#pragma once
// The idle map (9971, "gui/script/GuaJiMap.lua"): the hero starts idling (automatic
// fighting) at the NPC spots around him for a chosen number of hours. Opening checks the
// item lock, the map and the hero's state and collects up to four kinds of nearby NPCs; the
// start button runs a count-down of g_GuaJiMapWaitTime seconds, then C2G 201 goes with the
// spots and the hours and the window closes.
#include <windows.h>

#include <map>
#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_GuaJiMap : public CRXGUI_Dialog {
public:
  enum { ST_IDLE = 0, ST_COUNTING = 1, ST_DONE = 2 };
  enum : WORD { C_CANCEL = 0, C_START = 1, C_CLOSE = 2, C_SPOT = 10, C_DURATION = 100 };
  static constexpr DWORD msc_dwSpots = 4;
  // The map table's switch that allows idling on a map.
  static constexpr DWORD msc_dwMapIdleSwitch = 8;

  int IsShow() const { return m_bShow; }
  void InitControls();
  void Open();
  void AddSpot(DWORD dwNpcType, DWORD dwNpcID);
  bool CanStart();
  // The hours of a duration radio (100-105: 1, 2, 3, 4, 6, 12), 0 for another id.
  static BYTE HoursOf(DWORD dwRadio);
  void SendRequest();
  void Close();
  // The count-down of one frame (Draw runs it after the base drawing).
  void Tick(double dt);
  int OnCommand(DWORD wParam, long lParam) override;
  int OnKeyDown(DWORD key, long data) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  DWORD m_dwDuration = 0;  // the duration radios' shared variable (the checked radio's id)
  double m_dPartSecond = 0.0;
  double m_dSeconds = 0.0;
  double m_dWaitTime = 0.0;  // g_GuaJiMapWaitTime
  DWORD m_dwState = ST_IDLE;
  std::map<DWORD, DWORD> m_mapSpots;  // NPC type -> object id, ascending type
  std::map<WORD, std::wstring> m_mapText;  // the markup each text was last given

private:
  void SetText(WORD wID, const std::wstring& strMarkup);
  void Notice(DWORD dwTextID, double dValue = -1.0);
  void RedNotice(DWORD dwTextID);
};
