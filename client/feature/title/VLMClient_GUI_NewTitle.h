#pragma once
// The new-title window (8600, "gui/script/NewTitle.lua"): announces each title the hero gains
// with its achievement name and the prestige, score and attribute bonuses that come with it
// (rich texts 3, 4 and 6), and offers to wear it at once (button 1 sends C2G 337). Titles
// gained while one is showing wait in a queue, oldest first; every button click and Esc move
// on to the next, and the window hides after the last. Fed by the core's handler of G2C 266.
// Window thread only.
#include <windows.h>

#include <list>
#include <string>

#include "RXGUI_Dialog.h"

class CVLMClient_GUI_NewTitle : public CRXGUI_Dialog {
public:
  static constexpr BYTE msc_byMasterTitle = 87;
  static constexpr BYTE msc_byCoupleTitle = 91;
  static constexpr BYTE msc_byPlainBonus = 98;  // its bonus text is showinfo text 4199
  static constexpr BYTE msc_byMovedOn = 255;

  CVLMClient_GUI_NewTitle() : m_Current(0) {}
  ~CVLMClient_GUI_NewTitle() override {}

  int IsShow() const { return m_bShow; }
  // Ids without a client achievement row are ignored. Hidden: shows the id at once with an
  // empty queue, otherwise the oldest queued id first and queues this one; shown: queues it.
  void QueueTitle(BYTE byID);
  // Moves on: the oldest queued title, or the window hides.
  void ShowNext();
  // Fills the texts of the title and shows the window (nothing for an id without a row).
  void ShowTitle(BYTE byID);
  // The bonus lines of a title from the common achievement table (prestige, score, the
  // attributes with values); text 4199 for title 98, empty for an id past the table.
  static std::wstring BonusText(BYTE byID);
  // The title's own text: the row's title, for 87 and 91 filled with the hero's master's or
  // spouse's name; player names are escaped for the markup.
  static std::wstring TitleText(BYTE byID);

  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  BYTE m_Current;
  std::list<BYTE> m_Queue;
};
