/*
 * Turns server messages about the card draw, the money tree and the new-year gifts into changes of
 * the hero's data and of the windows showing it. ProcessMsg claims a message by its type, reads
 * the body through a cursor and stores values in the hero before it refreshes a window. Card
 * messages go on to the hero's CVLMClient_DrawCard, which checks the state itself. Windows may be
 * absent, in which case the data is still kept.
 */
#include "VLMClient_PlugDrawCard.h"

#include <string>
#include <utility>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Rich.h"
#include "VLMClient_DrawCard.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_KungHeiFatChoi.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MoneyTree.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"

// Before C++17 a static constexpr array member needs this definition outside the class once it is
// odr-used; the values stay in the class.
constexpr WORD CVLMClient_PlugDrawCard::msc_wTypes[];
constexpr DWORD CVLMClient_PlugDrawCard::msc_dwTreeText[];

namespace {

constexpr WORD kDrawCardPlugClearButton = 5000;  // inside the award bar's rich text 3

CVLMClient_GUI_Chain& DrawCardPlugChain() { return g_Global.m_GUI_Mgr.m_Chain; }

void DrawCardPlugTreeEffect(bool bPlay, bool bOther) {
  if (CVLMClient_GUI_MoneyTree* tree = DrawCardPlugChain().m_pMoneyTree) tree->PlayEffect(bPlay, bOther);
}

void DrawCardPlugFestivalSlots() {
  if (CVLMClient_GUI_KungHeiFatChoi* wnd = DrawCardPlugChain().m_pKungHeiFatChoi) wnd->RefreshSlots();
}

// The award bar's button that clears the waiting time, clickable again.
void DrawCardPlugEnableClear() {
  CVLMClient_GUI_GetAwards* bar = DrawCardPlugChain().m_pGetAwards;
  CRXGUI_Control* rich = bar != nullptr ? bar->Query(3) : nullptr;
  // Control 3 may be a cooking control or a rich control holding one. Without a bar rich is null,
  // both casts give null and the function returns.
  CRXGUI_Cooking* text = dynamic_cast<CRXGUI_Cooking*>(rich);
  if (text == nullptr)
    if (auto* r = dynamic_cast<CRXGUI_Rich*>(rich)) text = &r->m_Cooking;
  if (text == nullptr) return;
  if (auto* button = dynamic_cast<CRXGUI_Button*>(text->Query(kDrawCardPlugClearButton))) button->Disable(0);
}

void DrawCardPlugTreeIcon() {
  if (CVLMClient_GUI_GetAwards* bar = DrawCardPlugChain().m_pGetAwards) bar->RefreshMoneyTreeIcon();
}

}  // namespace

CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugDrawCard::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr || !vlm_feature_plug::Owns(msc_wTypes, pMsg->m_wType)) return PROCESS_MSG_NOT_MINE;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // Without a hero there is nowhere to store anything, yet the message still counts as handled
  // because its type belongs here.
  if (hero == nullptr) return PROCESS_MSG_HANDLED;
  CVLMClient_MsgCursor cur(pMsg, 4);
  CVLMClient_DrawCard& draw = hero->m_DrawCard;
  CVLMClient_GUI_Chain& chain = DrawCardPlugChain();
  switch (pMsg->m_wType) {
    case 673: {
      // Five entries of 12 bytes; only whole entries are taken, the rest stay empty.
      CVLMClient_DrawCard::CCard cards[CVLMClient_DrawCard::msc_byCards];
      for (BYTE k = 0; k < CVLMClient_DrawCard::msc_byCards; ++k) {
        // Each entry gets its own cursor at a fixed offset: card 2 starts at 4 + 24 = 28. Its kind
        // is at +0, its value at +4 and its count at +8, with 3 bytes skipped after each single
        // byte.
        CVLMClient_MsgCursor entry(pMsg, 4 + 12u * k);
        BYTE byKind = 0, byCount = 0;
        DWORD dwValue = 0;
        entry.U8(byKind);
        entry.Skip(3);
        entry.U32(dwValue);
        entry.U8(byCount);
        entry.Skip(3);
        // Tested before anything is copied, so a cut entry leaves its card at the defaults instead
        // of half filled.
        if (!entry.Ok()) break;
        cards[k].byKind = byKind;
        cards[k].dwValue = dwValue;
        cards[k].byCount = byCount;
      }
      draw.SetCards(cards);
      break;
    }
    case 709: {
      BYTE byWon = 0;
      if (cur.U8(byWon)) draw.OnFlipResult(byWon);
      break;
    }
    case 369: draw.OnDrawEnded(); break;
    case 607: {
      BYTE byUsed = 0;
      WORD wWait = 0;
      cur.U8(byUsed);
      cur.U16(wWait);
      // Both values must be there before either is stored, so the used count and the waiting time
      // stay from the same message.
      if (!cur.Ok()) break;
      hero->m_byDrawCardUsed = byUsed;
      hero->m_dwDrawCardWait = wWait;
      if (chain.m_pGetAwards != nullptr) chain.m_pGetAwards->RefreshDrawCardIcon();
      break;
    }
    case 115:
      vlm_plug_text::ShowNotice(CVLMClient_DrawCard::msc_dwWaitOver);
      // With the wait at 0 StartDraw sends its query again. It is cleared before the icon is
      // refreshed.
      hero->m_dwDrawCardWait = 0;
      if (chain.m_pGetAwards != nullptr) chain.m_pGetAwards->RefreshDrawCardIcon();
      DrawCardPlugEnableClear();
      break;
    case 362: {
      // The item id comes from the config table. An item without a row leaves the name in the
      // notice empty. The hero's waiting time is not touched here; messages 607 and 115 set it.
      const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(CVLMCommon::m_TableConfig.m_dwValue17[2]);
      vlm_plug_text::ShowNoticeWith(CVLMClient_DrawCard::msc_dwItemUsed,
                                    {row != nullptr ? vlm_markup::MarkupText(row->m_wstrName) : std::wstring()});
      DrawCardPlugEnableClear();
      break;
    }
    case 547:
    case 483: {
      // Both types share one path: 547 counts in slot 0, 483 in slot 1 and plays the other effect.
      // The body is not read; the arrival itself adds one use.
      const int nKind = pMsg->m_wType == 547 ? 0 : 1;
      ++hero->m_byMoneyTreeUses[nKind];
      DrawCardPlugTreeIcon();
      DrawCardPlugTreeEffect(true, nKind == 1);
      break;
    }
    case 254: {
      BYTE byResult = 0;
      if (!cur.U8(byResult)) break;
      // Results 1, 3 and 4 have their own texts; another value, such as 2, takes the last one.
      const DWORD dwText = byResult == 1 ? msc_dwTreeText[0]
                           : byResult == 3 ? msc_dwTreeText[1]
                           : byResult == 4 ? msc_dwTreeText[2]
                                           : msc_dwTreeText[3];
      DrawCardPlugTreeEffect(false, false);
      if (CVLMClient_GUI_MoneyTree* tree = chain.m_pMoneyTree)
        g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(vlm_plug_text::QueryText(dwText), L"ffff0000", tree->Query(2), tree);
      break;
    }
    case 663: {
      // Twelve u32; only whole values are taken.
      for (BYTE i = 0; i < CVLMClient_Hero::msc_byNewYearGifts; ++i) {
        DWORD dwValue = 0;
        // A short message ends the loop; values read so far stay stored, later gifts keep their
        // old ones, and the slots are refreshed either way.
        if (!cur.U32(dwValue)) break;
        hero->m_dwNewYearGifts[i] = dwValue;
      }
      DrawCardPlugFestivalSlots();
      break;
    }
    case 363: {
      BYTE byIndex = 0;
      DWORD dwValue = 0;
      cur.U8(byIndex);
      cur.U32(dwValue);
      // The index comes from the message, so it is checked before it reaches the gift array; an
      // index equal to the count is already refused.
      if (!cur.Ok() || byIndex >= CVLMClient_Hero::msc_byNewYearGifts) break;
      hero->m_dwNewYearGifts[byIndex] = dwValue;
      DrawCardPlugFestivalSlots();
      break;
    }
    case 382: {
      BYTE byIndex = 0, byResult = 0;
      cur.U8(byIndex);
      cur.U8(byResult);
      if (!cur.Ok() || byIndex >= CVLMClient_Hero::msc_byNewYearGifts) break;
      // Only result 4 empties the gift, and it does so before the window is told. The window hears
      // of the other results too, with the gift unchanged.
      if (byResult == 4) hero->m_dwNewYearGifts[byIndex] = 0;
      if (CVLMClient_GUI_KungHeiFatChoi* wnd = chain.m_pKungHeiFatChoi) wnd->OnClaimResult(byResult, byIndex);
      break;
    }
    default: break;  // 560, 668: taken, no effect
  }
  return PROCESS_MSG_HANDLED;
}
