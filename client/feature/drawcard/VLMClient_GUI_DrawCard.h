#pragma once
// The card-draw window (8800, "gui/script/DrawCard.lua", factory NewDrawCard): five card
// slots that first show the offered rewards face up; the start button turns them face down
// and shuffles them (the backs spin, gather on the fifth card and are dealt back to their
// places); a click on a card sends the pick, and the server's answer shows the cards face up
// again with the won card where the player clicked. The window keeps no reward of its own:
// it reads and drives the hero's card draw (VLMClient_DrawCard.h). Window thread only.
//
// Slot i (0-4): pick button i, reward icon 200 + i (52 x 52), reward text 400 + i (74 x 45),
// preview frame 500 + i, drawn frame 600 + i (its x is the card's home), card back 700 + i.
// Close 1000, start 1001, help text 1002.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "RXGUI_Dialog.h"
#include "VLMClient_DrawCard.h"

class CVLMClient_GUI_DrawCard : public CRXGUI_Dialog {
public:
  enum : DWORD { A_IDLE = 0, A_GATHER = 1, A_SPIN = 2, A_DEAL = 3, A_FINISH = 7 };
  static constexpr WORD msc_wClose = 1000;
  static constexpr WORD msc_wStart = 1001;
  static constexpr WORD msc_wHelp = 1002;
  static constexpr DWORD msc_dwHelpText = 5105;
  static constexpr DWORD msc_dwIconShown = 52;

  CVLMClient_GUI_DrawCard();
  ~CVLMClient_GUI_DrawCard() override {}

  int IsShow() const { return m_bShow; }
  // Shows the offered rewards face up and the window: timer, picks and animation reset,
  // the hero's draw to state 2, the start button and the help text 5105.
  void Open();
  // A reward into a slot: its text and icon; only when the icon could be made, the icon
  // shows, the back hides, the preview frame (with the preview flag) or the drawn frame
  // shows and the pick button hides. The won card is drawn brighter than the others.
  void ShowCard(const CVLMClient_DrawCard::CCard& card, BYTE bySlot, bool bPreview, bool bWon = false);
  void ShowPreview();
  // A slot face down: both frames and the icon hidden, the back shown, the text released.
  void ResetCard(BYTE bySlot);
  void ResetCards();
  // The angle of card i at animation time t (radians).
  static float CardAngle(int nCard, double dTime);

  void Show(int show) override;
  void Process(double dt) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  WORD m_wHovered;
  DWORD m_dwAnim;
  double m_dTimer;
  std::vector<BYTE> m_vecPicked;
  DWORD m_dwPickCount;
  // The last markup laid into each text control (kept to be checked).
  std::map<WORD, std::wstring> m_mapMarkup;

private:
  void OnHover(WORD wID);
  void OnHoverEnd(WORD wID);
  bool MoveBack(int nCard, int nTargetX, int nStep);
  void SetAngle(int nCard, float fAngle);

public:
  // The backs' angles (radians) and which backs the deal has let go.
  float m_fAngle[CVLMClient_DrawCard::msc_byCards];
  bool m_bReleased[CVLMClient_DrawCard::msc_byCards];
};
