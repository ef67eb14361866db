/*
 * Runs the hero's card draw as a state machine driven by the award bar, the card window and server
 * messages. In S_NONE StartDraw sends a query; SetCards stores the offer and opens the window,
 * which itself sets S_SHOWN and later S_SHUFFLED. Pick and OnFlipResult lead on to S_PICKED and
 * S_RESULT, testing the state first so that a doubled call does nothing, and hiding the window
 * then ends the draw.
 */
#include "VLMClient_DrawCard.h"

#include <algorithm>
#include <cwctype>

#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_DrawCard.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Table_Tips.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

namespace {

CVLMClient_GUI_DrawCard* DrawCardWindow() { return g_Global.m_GUI_Mgr.m_Chain.m_pDrawCard; }

// The leading decimal digits of a table text (blanks before them skipped), saturated.
DWORD DrawCardNumber(const std::wstring& strText) {
  size_t i = 0;
  while (i < strText.size() && std::iswspace(strText[i])) ++i;
  unsigned long long n = 0;
  for (; i < strText.size() && strText[i] >= L'0' && strText[i] <= L'9'; ++i) {
    // The sum is held in 64 bits and tested after each digit, so it cannot wrap before the cap
    // applies. "12x" gives 12, a text without leading digits 0.
    n = n * 10 + static_cast<unsigned long long>(strText[i] - L'0');
    if (n > 0xFFFFFFFFull) return 0xFFFFFFFFu;
  }
  return static_cast<DWORD>(n);
}

}  // namespace

CVLMClient_DrawCard::CVLMClient_DrawCard() : m_dwState(S_NONE), m_byPicked(0), m_byWon(0), m_Rng(std::random_device{}()) {}

BYTE CVLMClient_DrawCard::DrawsLeft(DWORD dwDaily, DWORD dwBonus, BYTE byUsed) {
  const BYTE byAll = static_cast<BYTE>(dwDaily + (dwBonus & 0xFFu));
  // Daily 3 and bonus 2 make 5: with 1 used 4 are left, with 5 or more used 0. Comparing first
  // keeps the subtraction from going below zero.
  return byUsed >= byAll ? 0 : static_cast<BYTE>(byAll - byUsed);
}

BYTE CVLMClient_DrawCard::GetDrawsLeft() const {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return 0;
  const CVLMClient_Table_HuoDongTip* tip = g_Global.m_TableHuoDongTipMgr.QueryByActivity(msc_nActivity);
  const DWORD dwDaily = tip != nullptr ? DrawCardNumber(tip->m_wstrCount) : 0;
  const BYTE byVIP = hero->GetVIPLevel();
  const CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
  // The level is checked before it indexes the bonus array; one past its end brings no bonus.
  const DWORD dwBonus = byVIP < CVLMCommon_Table_Config::msc_dwVIPLevelCount ? config.m_dwCardDrawVIP[byVIP] : 0;
  return DrawsLeft(dwDaily, dwBonus, hero->m_byDrawCardUsed);
}

void CVLMClient_DrawCard::StartDraw() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (m_dwState == S_NONE) {
    if (hero != nullptr && hero->m_dwDrawCardWait == 0) {
      CVLMCommon_Msg_C2G_DrawCardQuery msg;
      g_Global.Send(&msg);
    }
  } else if (m_dwState == S_OFFERED) {
    if (CVLMClient_GUI_DrawCard* wnd = DrawCardWindow()) wnd->Open();
  }
}

void CVLMClient_DrawCard::Pick(BYTE byPosition) {
  if (m_dwState != S_SHUFFLED || byPosition >= msc_byCards) return;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero != nullptr && hero->m_Bag.IsFull()) {
    vlm_plug_text::ShowNotice(msc_dwBagFull);
    return;
  }
  m_byPicked = byPosition;
  // Set before the send, so a second click fails the state test above and sends nothing.
  m_dwState = S_PICKED;
  CVLMCommon_Msg_C2G_DrawCardStart msg;
  g_Global.Send(&msg);
}

void CVLMClient_DrawCard::OnWindowHidden() {
  if (m_dwState == S_PICKED || m_dwState == S_RESULT) {
    for (CCard& card : m_Cards) card = CCard();
    m_vecOrder.clear();
    CVLMCommon_Msg_C2G_DrawCardEnd msg;
    g_Global.Send(&msg);
    m_dwState = S_NONE;
  } else if (m_dwState == S_SHOWN || m_dwState == S_SHUFFLED) {
    m_dwState = S_OFFERED;
  }
}

const CVLMClient_DrawCard::CCard* CVLMClient_DrawCard::GetEntry(BYTE byPosition) const {
  if (byPosition >= msc_byCards) return nullptr;
  if (m_dwState == S_SHOWN) return &m_Cards[byPosition];
  if (m_dwState == S_RESULT) {
    // m_vecOrder maps card to position, so the card is found by searching: in {4,0,2,1,3} position
    // 1 belongs to card 3.
    for (size_t k = 0; k < m_vecOrder.size() && k < msc_byCards; ++k)
      if (m_vecOrder[k] == byPosition) return &m_Cards[k];
  }
  return nullptr;
}

void CVLMClient_DrawCard::SetCards(const CCard (&cards)[msc_byCards]) {
  for (BYTE k = 0; k < msc_byCards; ++k) m_Cards[k] = cards[k];
  m_vecOrder.clear();
  // Must precede Open, which previews m_Cards and then sets S_SHOWN.
  m_dwState = S_OFFERED;
  if (CVLMClient_GUI_DrawCard* wnd = DrawCardWindow()) wnd->Open();
}

std::vector<BYTE> CVLMClient_DrawCard::BuildOrder(BYTE byPicked, BYTE byWon, std::mt19937& rng) {
  std::vector<BYTE> order;
  for (BYTE p = 0; p < msc_byCards; ++p)
    if (p != byPicked) order.push_back(p);
  std::shuffle(order.begin(), order.end(), rng);
  // Index k holds the position of card k. Picked 1 and won 3, with the others shuffled to 4,0,2,3,
  // give {4,0,2,1,3}: card 3 lies at position 1.
  order.insert(order.begin() + std::min<size_t>(byWon, order.size()), byPicked);
  return order;
}

void CVLMClient_DrawCard::OnFlipResult(BYTE byWon) {
  if (m_dwState != S_PICKED || byWon >= msc_byCards) return;
  m_dwState = S_RESULT;
  m_byWon = byWon;
  m_vecOrder = BuildOrder(m_byPicked, byWon, m_Rng);
  if (CVLMClient_GUI_DrawCard* wnd = DrawCardWindow()) {
    for (BYTE k = 0; k < msc_byCards; ++k) wnd->ShowCard(m_Cards[k], m_vecOrder[k], false, k == byWon);
  }
  const CCard& won = m_Cards[byWon];
  if (won.byKind == K_EXP || won.byKind == K_REPUTATION) {
    vlm_plug_text::ShowNoticeWith(msc_dwWon,
                                  {std::to_wstring(won.dwValue), won.byKind == K_EXP ? L"经验" : L"声望"});
  }
}

void CVLMClient_DrawCard::OnDrawEnded() {
  // Set before hiding: in S_OFFERED OnWindowHidden does nothing, while in S_PICKED or S_RESULT it
  // would drop the cards and send the end message.
  m_dwState = S_OFFERED;
  if (CVLMClient_GUI_DrawCard* wnd = DrawCardWindow()) wnd->Show(0);
  vlm_plug_text::ShowNotice(msc_dwEnded);
}
