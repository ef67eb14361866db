#pragma once
// The hero's card draw (a member of the hero): the five cards the server offers (an item,
// experience, silver coins or reputation each), the state of the day's draw and, once the
// server named the won card, the order in which the card-draw window shows the cards face
// up again. The award bar starts a draw (StartDraw), the card-draw window drives states 2
// and 3 and the pick, the card-draw plug fills the cards and the result. Window thread only.
#include <windows.h>

#include <random>
#include <vector>

class CVLMClient_DrawCard {
public:
  // The states of a draw.
  enum : DWORD {
    S_NONE = 0,      // no draw offered
    S_OFFERED = 1,   // cards offered (the window closed before drawing)
    S_SHOWN = 2,     // the window shows the cards face up
    S_SHUFFLED = 3,  // the cards lie face down, waiting for a pick
    S_PICKED = 4,    // the pick went to the server
    S_RESULT = 5,    // the won card is shown
  };
  // Card kinds.
  enum : BYTE { K_ITEM = 0, K_EXP = 1, K_SILVER = 2, K_REPUTATION = 3 };
  static constexpr BYTE msc_byCards = 5;
  // The activity whose tip row holds the daily count of draws.
  static constexpr int msc_nActivity = 1000;
  // Texts: full bag, draw ended, waiting time over, waiting cleared by the item, won amount.
  static constexpr DWORD msc_dwBagFull = 1802;
  static constexpr DWORD msc_dwEnded = 5100;
  static constexpr DWORD msc_dwItemUsed = 5102;
  static constexpr DWORD msc_dwWaitOver = 5103;
  static constexpr DWORD msc_dwWon = 5104;

  struct CCard {
    BYTE byKind = 0;    // K_ITEM .. K_REPUTATION
    DWORD dwValue = 0;  // item type id, or the amount
    BYTE byCount = 0;   // the number of items
  };

  CVLMClient_DrawCard();
  virtual ~CVLMClient_DrawCard() {}

  // The draws left today: the daily count of activity 1000's tip row plus the VIP bonus
  // of the hero's VIP level (the sum as a byte), less the draws used; 0 when they are used.
  BYTE GetDrawsLeft() const;
  // The rule of GetDrawsLeft for a daily count, a bonus and the draws used.
  static BYTE DrawsLeft(DWORD dwDaily, DWORD dwBonus, BYTE byUsed);
  // The award bar's card-draw icon: state 0 asks for a draw (C2G 395) when no waiting time
  // is left; state 1 opens the card-draw window again; other states nothing.
  void StartDraw();
  // The window's pick of a card face down (only in state 3): with a full bag text 1802 in
  // the rolling notice and nothing else; else the position is kept, state 4, C2G 360.
  // Positions past 4 are no card.
  void Pick(BYTE byPosition);
  // The window was hidden: states 4 and 5 clear the cards, send C2G 368 and go to 0;
  // states 2 and 3 go back to 1 (the cards stay offered); other states stay.
  void OnWindowHidden();
  // The card to show at a position: state 2 the card of that index, state 5 the card whose
  // display position is it; other states, or positions past 4, null.
  const CCard* GetEntry(BYTE byPosition) const;
  void SetState(DWORD dwState) { m_dwState = dwState; }
  DWORD GetState() const { return m_dwState; }

  // G2C 673: the cards are stored, state 1, the card-draw window refreshed.
  void SetCards(const CCard (&cards)[msc_byCards]);
  // G2C 709, only in state 4 (and for a won card 0-4): state 5, the display order built so
  // that the won card lies where the player picked and the others are shuffled, the cards
  // shown face up, and for experience or reputation text 5104 with the amount.
  void OnFlipResult(BYTE byWon);
  // G2C 369: state 1, the window hidden, text 5100.
  void OnDrawEnded();
  // The display order for a pick and a won card: the positions 0-4 but the picked one in
  // the generator's order, the picked position put at the won card's index.
  static std::vector<BYTE> BuildOrder(BYTE byPicked, BYTE byWon, std::mt19937& rng);

  DWORD m_dwState;
  CCard m_Cards[msc_byCards];
  std::vector<BYTE> m_vecOrder;
  BYTE m_byPicked;
  BYTE m_byWon;

private:
  std::mt19937 m_Rng;
};
