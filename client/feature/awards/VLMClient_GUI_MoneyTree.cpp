/*
 * Shows what a shake of the tree yields and costs, and sends the shake request. Refresh derives
 * the texts and button states from the hero and the shared table, both of which it only reads.
 * Shake repeats the checks at the moment of the click, sends, and disables the button; the next
 * Refresh enables it again if uses are left. The hero's use counts are not changed here, so a
 * Refresh shows new numbers only once they have been updated elsewhere.
 */
#include "VLMClient_GUI_MoneyTree.h"

#include <algorithm>

#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Request.h"
#include "VLMCommon.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMCommon_Msg_C2G.h"
#include "VLMCommon_Table_YaoQianShu.h"

namespace {

// The table's price of the n-th shake of a day, n held inside the table.
DWORD MoneyTreePrice(DWORD n) {
  n = std::min<DWORD>(std::max<DWORD>(n, 1), CVLMCommon_Table_YaoQianShuMgr::msc_dwDayCountMax);
  return CVLMCommon::m_TableYaoQianShuMgr.DayCount2Money(n);
}

// A hero above the table's highest level gets the yield of that highest level.
DWORD MoneyTreeLevel(CVLMClient_Hero& hero) {
  return std::min<DWORD>(hero.GetLevel(), CVLMCommon_Table_YaoQianShuMgr::msc_dwLevelMax);
}

}  // namespace

// The kind is checked before it indexes the use counts. The count is widened before 1 is added, so
// 255 uses ask for shake 256 instead of wrapping to 0, and MoneyTreePrice then limits the number
// to the table.
DWORD CVLMClient_GUI_MoneyTree::NextPrice(BYTE byKind) {
  const CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || byKind > 1) return 0;
  return MoneyTreePrice(static_cast<DWORD>(hero->m_byMoneyTreeUses[byKind]) + 1);
}

void CVLMClient_GUI_MoneyTree::Toggle() {
  if (m_bShow != 0) {
    Show(0);
    return;
  }
  Refresh();
  Show(1);
}

void CVLMClient_GUI_MoneyTree::Refresh() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  const BYTE left0 = hero->GetMoneyTreeTimesLeft(0);
  const BYTE left1 = hero->GetMoneyTreeTimesLeft(1);
  const DWORD level = MoneyTreeLevel(*hero);
  const DWORD money = CVLMCommon::m_TableYaoQianShuMgr.Level2Money(level);
  const DWORD trueQi = CVLMCommon::m_TableYaoQianShuMgr.Level2ZhenQi(level);
  const bool any = hero->GetMoneyTreeTimesLeft(2) != 0;
  if (any) {
    SetRich(1, ClientText(6000, {Num(left0), Num(money), Num(left1), Num(trueQi)}));
  } else {
    SetRich(1, ClientText(6009));
    EnableButton(2, false);
    EnableButton(4, false);
  }
  const struct {
    BYTE left;
    BYTE kind;
    WORD button;
    WORD price;
  } kinds[] = {{left0, 0, 2, 5}, {left1, 1, 4, 6}};
  for (const auto& k : kinds) {
    // A kind without uses left only has its button disabled; its price text is not rewritten.
    if (k.left == 0) {
      EnableButton(k.button, false);
      continue;
    }
    const std::wstring amount =
        CVLMClient_Hero::FormatMoneyXML(3, NextPrice(k.kind), L"ffffffff", L"ff1c1c1c");
    SetRich(k.price, L"<Root><div Algin = Left Stroke = ff1c1c1c><char>" + amount + L"</char></div></Root>");
    EnableButton(k.button, true);
  }
}

void CVLMClient_GUI_MoneyTree::PlayEffect(bool bPlay, bool bOther) {
  if (!bPlay) return;
  m_Effect.Play(bOther ? 371 : 370, this, 1, 1);
}

bool CVLMClient_GUI_MoneyTree::Shake(BYTE byKind) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || byKind > 1 || hero->GetMoneyTreeTimesLeft(byKind) == 0) return false;
  if (g_Global.m_PWD2.CheckLock() == 0) return false;
  // A balance equal to the price is enough.
  if (g_Global.m_dwCashBalance < NextPrice(byKind)) {
    FlyText(ClientText(6003), L"ffff0000");
    return false;
  }
  // The request carries the number of the shake being asked for, held to what a byte can take: 0
  // uses send 1, while 254 and 255 uses both send 255.
  const BYTE number = static_cast<BYTE>(std::min<DWORD>(hero->m_byMoneyTreeUses[byKind] + 1u, 255u));
  if (!vlm_request::Send<CVLMCommon_Msg_C2G_MoneyTreeShake>(vlm_request::R_NONE, number, byKind)) return false;
  // Reached only after a successful send, so a failed one leaves the button usable. Disabling it
  // stops a second click from sending the same shake number again.
  EnableButton(byKind == 0 ? 2 : 4, false);
  return true;
}

int CVLMClient_GUI_MoneyTree::OnKeyDown(DWORD key, long data) {
  if (key == 27 && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_MoneyTree::OnCommand(DWORD wParam, long lParam) {
  if (HIWORD(static_cast<DWORD>(lParam)) != 1101) return CRXGUI_Dialog::OnCommand(wParam, lParam);
  switch (HIWORD(wParam)) {
    case 0: Show(0); break;
    case 2:
      if (IsButtonEnabled(2)) Shake(0);
      break;
    case 4:
      if (IsButtonEnabled(4)) Shake(1);
      break;
    default: break;
  }
  return 1;
}

// The effect is drawn after the dialog so that it lies on top of it.
void CVLMClient_GUI_MoneyTree::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow != 0) m_Effect.Draw(dt);
}
