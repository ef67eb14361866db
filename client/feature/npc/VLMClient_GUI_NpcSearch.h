#pragma once
// The NPC search (2700), a pop-up beside the radar: the menu (5) of two entries, functional
// NPCs (7) and monsters (8), each opening a sub-list (6) of the current map's placements of
// that kind; a line (buttons from 20) walks the hero beside the placement. The lists are
// emptied on every build and map entry, and every index is checked against the current
// map's NPC list before it is read.
#include <windows.h>

#include <map>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_NpcSearch : public CRXGUI_Dialog {
public:
  static constexpr WORD C_MENU = 5, C_LIST = 6, C_NPCS = 7, C_MONSTERS = 8, C_FIRST_LINE = 20;

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }
  void InitControls() {}
  // The menu; the Global calls it on every map entry.
  void BuildMenu();
  void Close();
  void ShowNpcList(int x, int y);
  void ShowMonsterList(int x, int y);

  int OnKeyDown(DWORD key, long data) override;
  int OnLButtonDown(DWORD keys, long position) override;
  int OnRButtonDown(DWORD keys, long position) override;
  int OnCommand(DWORD wParam, long lParam) override;

  std::map<WORD, DWORD> m_ListMap;

private:
  // bMonsters: sub-sort 1 by level, else sub-sort 2 in list order; 1 when a line was listed.
  int ShowList(bool bMonsters, int x, int y);
};
