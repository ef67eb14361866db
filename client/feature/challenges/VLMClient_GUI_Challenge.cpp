/*
 * Shows the duel data of g_Global.m_Challenge in a dialog and turns clicks into questions, other
 * windows or requests to the server. The duel object calls the refresh methods when a message
 * changes its data, and they write their texts through SetMarkup. An opponent slot i uses controls
 * 40 + i for the portrait, 50 + i for the button and 60, 70 and 80 + i for texts, each standing
 * for entry i of the duel's sorted list. Process also counts the duel's cooldown down, even while
 * the window is hidden, and Draw fills in portraits after a new list.
 */
#include "VLMClient_GUI_Challenge.h"

#include <cmath>
#include <cstdio>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "VLMClient_GUI_BuyRMBShopItem.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ChallengeAward.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_TipPlace.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"

namespace {

CVLMClient_Challenge& Duel() { return g_Global.m_Challenge; }

// An opening tag only: SetOpponents adds the name as CDATA and the closing tag, and also hands the
// tag to CDataText.
const wchar_t* const kLinkTag =
    L"<char FoucsColor = ff1a8018 DownColor = ff45463d Data = 0 ClickID = 200 UnderLine = ff000000 Color = ff45463d>";

// The window's own formats with whole numbers only (%d, %02d).
std::wstring Printf(const wchar_t* pszFormat, long long a, long long b = 0, long long c = 0) {
  // The values are narrowed to int to match %d, and the text with its terminator has to fit in 512
  // characters. Formats may use up to three numbers; those not given are 0.
  wchar_t buf[512];
  swprintf(buf, 512, pszFormat, static_cast<int>(a), static_cast<int>(b), static_cast<int>(c));
  return buf;
}

// A text control is either a cooking control itself or a rich control that contains one. Null or
// any other kind gives null.
CRXGUI_Cooking* CookingOf(CRXGUI_Control* pControl) {
  if (auto* cooking = dynamic_cast<CRXGUI_Cooking*>(pControl)) return cooking;
  if (auto* rich = dynamic_cast<CRXGUI_Rich*>(pControl)) return &rich->m_Cooking;
  return nullptr;
}

// With bEnable false the enabled state is left as it was, not switched off, so Process can show
// the button each frame without enabling it.
void ShowButton(CRXGUI_Control* pControl, bool bShow, bool bEnable) {
  if (pControl == nullptr) return;
  pControl->Show(bShow ? 1 : 0);
  if (bEnable)
    if (auto* button = dynamic_cast<CRXGUI_Button*>(pControl)) button->Disable(0);
}

float DuelBonusFactor(BYTE byVIP) {
  const float* factors = CVLMCommon::m_TableConfig.m_fValue59;
  // Levels from 6 up share entry 5, which keeps the index inside the six factors used.
  return factors[byVIP < 6 ? byVIP : 5];
}

}  // namespace

void CVLMClient_GUI_Challenge::SetMarkup(WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight) {
  // The markup is stored before the control is looked up, so the map has the latest text even if
  // the control does not exist.
  m_mapMarkup[wID] = strMarkup;
  CRXGUI_Cooking* text = CookingOf(Query(wID));
  if (text == nullptr) return;
  text->SetXML(strMarkup.c_str(), 0, 1, 0);
  text->SetClip(0, 0, dwWidth, dwHeight);
}

void CVLMClient_GUI_Challenge::Toggle() {
  if (m_bShow != 0) {
    Show(0);
    return;
  }
  // Rank 0 means the hero has no rank to show, so a notice appears instead. Closing is handled
  // first and does not depend on the rank.
  if (Duel().m_dwRank == 0) {
    vlm_plug_text::ShowNotice(4306);
    return;
  }
  CVLMCommon_Msg_C2G_ChallengeQuery msg;
  g_Global.Send(&msg);
  // Shows the values already held; the answers to the query refresh the window again when they
  // arrive.
  RefreshInfo();
  Show(1);
}

// The reward falls as the rank number rises: rank 1 gives 10050000 / 201 = 50000, rank 100 gives
// 10050000 / 300 = 33500. A factor of 0.5 adds 25000 at rank 1. The divisor is 64 bits wide so
// that adding 200 to a huge rank cannot wrap round to zero.
void CVLMClient_GUI_Challenge::Reward(DWORD dwRank, float fFactor, DWORD& dwBase, DWORD& dwBonus) {
  const unsigned long long divisor = static_cast<unsigned long long>(dwRank) + 200ull;
  dwBase = static_cast<DWORD>(10050000ull / divisor);
  const double bonus = std::ceil(static_cast<double>(dwBase) * static_cast<double>(fFactor));
  // Negative, oversized or undefined results become 0 before the cast, and RefreshInfo then leaves
  // out the bonus text.
  dwBonus = bonus > 0.0 && bonus < 4294967295.0 ? static_cast<DWORD>(bonus) : 0;
  // Raised to 1 after the bonus is worked out, so the minimum does not add to the bonus.
  if (dwBase < 1) dwBase = 1;
}

// Fractions are dropped, so 125.9 seconds show as 02:05. Minutes do not roll over into hours: 3700
// seconds show as 61:40.
std::wstring CVLMClient_GUI_Challenge::CooldownMarkup(double dSeconds) {
  const long long whole = dSeconds > 0.0 ? static_cast<long long>(dSeconds) : 0;
  return Printf(L"<Root><div Algin = Left><char>挑战冷却  %02d:%02d</char></div></Root>", whole / 60, whole % 60);
}

void CVLMClient_GUI_Challenge::RefreshInfo() {
  CVLMClient_Challenge& duel = Duel();
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const std::wstring name = hero != nullptr ? hero->m_strName : std::wstring();
  // The name is a player's text, so it is escaped before it goes into the markup. Without a hero
  // the name is empty and the VIP level below counts as 0.
  SetMarkup(9, L"<Root><div Algin = Left><char>" + vlm_markup::MarkupText(name) + L"</char></div></Root>", 110, 30);
  SetMarkup(3,
            Printf(L"<Root><div Algin = Left>\t\u3000 <char>我的排名：%d\u3000\u3000\u3000\u3000连胜：%d</char><br Gap = 5/>\t   "
                   L"</div></Root>",
                   duel.m_dwRank, duel.m_dwStreak),
            200, 80);
  SetMarkup(6, L"<Root><div Algin = Left>" + vlm_plug_text::QueryText(4315) + L"</div></Root>", 395, 105);
  DWORD base = 0, bonus = 0;
  Reward(duel.m_dwRank, DuelBonusFactor(hero != nullptr ? hero->GetVIPLevel() : 0), base, bonus);
  if (bonus != 0)
    SetMarkup(101,
              Printf(L"<Root><div Algin = Left><char>排名%d的奖励：%d + %d(VIP奖励)真气</char></div></Root>",
                     duel.m_dwRank, base, bonus),
              246, 70);
  else
    SetMarkup(101, Printf(L"<Root><div Algin = Left><char>排名%d的奖励：%d真气</char></div></Root>", duel.m_dwRank, base),
              246, 70);
  RefreshAttempts();
}

void CVLMClient_GUI_Challenge::RefreshAttempts() {
  SetMarkup(4,
            Printf(L"<Root><div Algin = Left><char Color = ff2e2418>今日还可挑战</char><char>%d</char><char Color = "
                   L"ff2e2418>次</char></div></Root>",
                   Duel().m_dwTriesLeft),
            200, 50);
}

void CVLMClient_GUI_Challenge::SetOpponents(const std::vector<CVLMClient_Challenge::CEntry>& list) {
  // An empty list changes nothing: the slots keep their contents and RefreshInfo is not called.
  if (list.empty()) return;
  for (DWORD i = 0; i < msc_dwSlots; ++i) {
    const WORD w = static_cast<WORD>(i);
    if (i < list.size()) {
      const CVLMClient_Challenge::CEntry& e = list[i];
      SetMarkup(80 + w, L"<Root><div Algin = Center><char Color = ffffffff>点击挑战</char></div></Root>", 55, 20);
      // Marks the portrait as out of date, and Draw then sets it for the slot's new player.
      m_bPortrait[i] = 0;
      ShowButton(Query(50 + w), true, false);
      SetMarkup(60 + w,
                std::wstring(L"<Root><div Algin = Center>\t\t\t\t\t\t\t   ") +
                    kLinkTag + L"<![CDATA[" + vlm_markup::CDataText(e.strName, kLinkTag) + L"]]></char>" +
                    L"</div></Root>",
                190, 40);
      SetMarkup(70 + w,
                Printf(L"<Root><div Algin = Left><char Color = ff45463d>等级</char><char Color = ff45463d>  %d</char><br "
                       L"Gap = -2/>\t\t\t\t\t\t\t\t<char Color = ff0699d9>排名</char><char Color = ff0699d9>  %d</char></div></Root>",
                       e.dwLevel, e.dwSortKey),
                70, 50);
    } else {
      // A slot past the end of the list has its texts emptied and its button hidden, so no earlier
      // opponent shows through.
      for (WORD id : {static_cast<WORD>(80 + w), static_cast<WORD>(60 + w), static_cast<WORD>(70 + w)}) SetMarkup(id, L"", 1, 1);
      ShowButton(Query(50 + w), false, false);
    }
  }
  RefreshInfo();
}

// Keeps the last msc_nRecords lines and rebuilds the whole text with the newest on top. The line
// goes in as markup, so the caller must have escaped any name in it, as AddLog does.
void CVLMClient_GUI_Challenge::AddRecord(const std::wstring& strLine) {
  if (m_Records.size() >= msc_nRecords) m_Records.pop_front();
  m_Records.push_back(strLine);
  std::wstring markup = L"<Root><div Algin = Left Color = ffffffff>";
  for (auto it = m_Records.rbegin(); it != m_Records.rend(); ++it) markup += *it + L"<br Gap = 0/>";
  markup += L"</div></Root>";
  SetMarkup(8, markup, 246, 246);
}

void CVLMClient_GUI_Challenge::EnableBuyButton() {
  if (auto* button = dynamic_cast<CRXGUI_Button*>(Query(100))) button->Disable(0);
}

void CVLMClient_GUI_Challenge::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (m_bShow != 0) {
    const std::vector<CVLMClient_Challenge::CEntry>& list = Duel().m_vecList;
    for (DWORD i = 0; i < msc_dwSlots && i < list.size(); ++i) {
      if (m_bPortrait[i] != 0) continue;
      if (auto* image = dynamic_cast<CRXGUI_Image*>(Query(static_cast<WORD>(40 + i))))
        CVLMClient_GUI_Head::SetHeadImageFor(image, 50, list[i].dwPlayerID, list[i].dwTypeID);
      // Set even if the control is not an image, so the lookup is not repeated each frame.
      m_bPortrait[i] = 1;
    }
  }
  CRXGUI_Dialog::Draw(dt, debug, pCache);
}

void CVLMClient_GUI_Challenge::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  CVLMClient_Challenge& duel = Duel();
  // Above zero the cooldown runs; below zero it has just run out, and the next branch sets it to
  // 0.0 so that the expiry work happens once. From 0.01 a step of 0.016 leaves -0.006, which the
  // following frame picks up.
  if (duel.m_dCooldown > 0.0) {
    duel.m_dCooldown -= dt;
    // The buy button is offered while there is a cooldown to end and a try left to use; without
    // tries it is hidden and enabled for its next showing.
    ShowButton(Query(100), duel.m_dwTriesLeft != 0, false);
    if (duel.m_dwTriesLeft == 0) ShowButton(Query(100), false, true);
  } else if (duel.m_dCooldown != 0.0) {
    duel.m_dCooldown = 0.0;
    ShowButton(Query(100), false, true);
    if (CVLMClient_GUI_GetAwards* bar = g_Global.m_GUI_Mgr.m_Chain.m_pGetAwards) bar->PlayChallengeGlow();
  }
  if (m_bShow == 0) return;
  m_dTimer += dt;
  // The countdown text is rebuilt about once a second, not each frame. With no tries left it is
  // emptied.
  if (m_dTimer < 1.0) return;
  m_dTimer = 0.0;
  if (duel.m_dwTriesLeft != 0)
    SetMarkup(5, CooldownMarkup(duel.m_dCooldown), 200, 30);
  else
    SetMarkup(5, L"", 1, 1);
}

int CVLMClient_GUI_Challenge::OnKeyDown(DWORD key, long data) {
  // Key 27 is Escape; it is consumed only while the window is open.
  if (key == 27 && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// The control id is in the high word of wParam and the event in the high word of lParam. A handled
// event returns 1, the rest goes to the base dialog.
int CVLMClient_GUI_Challenge::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Challenge& duel = Duel();
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (wEvent == 1101) {
    switch (wID) {
      case 7: Show(0); break;
      case 100: {
        // With the configured item in the bag the player is asked to confirm; otherwise the shop
        // window opens.
        const DWORD item = CVLMCommon::m_TableConfig.m_dwWhereNeedItem[5];
        if (hero != nullptr && item != 0 && hero->m_Bag.FindItemByType(item) != nullptr)
          g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(vlm_plug_text::QueryText(4320), 47, 100);
        else if (CVLMClient_GUI_BuyRMBShopItem* buy = g_Global.m_GUI_Mgr.m_ModalChain.m_pBuyRMBShopItem)
          buy->Open(6, 0, 0);
        break;
      }
      case 200: break;
      case 201:
        if (CVLMClient_GUI_ChallengeAward* award = g_Global.m_GUI_Mgr.m_Chain.m_pChallengeAward)
          award->Open();
        break;
      default:
        if (wID < 50 || wID >= 50 + msc_dwSlots) break;
        // A challenge needs at least one equipped item.
        if (hero == nullptr || hero->m_Equip.HasAnyEquipped() == 0) {
          vlm_plug_text::ShowNotice(4304);
          break;
        }
        // The list can be shorter than the row of slots, so the index is checked before use.
        if (static_cast<size_t>(wID - 50) < duel.m_vecList.size()) {
          // Kept for later, because the fight result carries no name and OnFightResult takes it
          // from here for the log.
          duel.m_strOpponentName = duel.m_vecList[wID - 50].strName;
          g_Global.m_GUI_Mgr.MsgBoxInfo().AskAboutPlayer(duel.m_strOpponentName, wID - 50, 36);
        }
        break;
    }
    return 1;
  }
  if (wEvent == 1001 && wID >= 20 && wID <= 29) {
    // Ids run against the table: with a base of 9, control 22 shows row 7. The signed type lets a
    // base smaller than the offset come out negative and fail the check below.
    const long long index = static_cast<long long>(m_dwTipBase) - (wID - 20);
    const auto& rows = g_Global.m_TableChallengeAwardsMgr;
    if (index >= 0 && static_cast<size_t>(index) < rows.m_vecRows.size() && Query(wID) != nullptr) {
      const auto* row = rows.Query(static_cast<size_t>(index));
      if (row != nullptr) {
        m_wHovered = CVLMClient_GUI_TipPlace::Show(*this, *Query(wID),
                                                   L"<Root><div Algin = Center>" + row->m_wstrText + L"</Root>", 94);
      }
    }
    return 1;
  }
  // Reacts only to the control whose tip is open; m_wHovered is 0 when there is none.
  if (wEvent == 1002 && wID == m_wHovered && wID != 0) {
    CVLMClient_GUI_TipPlace::Leave(m_wHovered, wID);
    return 1;
  }
  if (wEvent == 1501 && wID >= 60 && wID < 60 + msc_dwSlots) {
    // The slot is turned into a player id because the list was sorted on this side; 0 means the
    // slot has no entry and nothing is sent.
    const DWORD target = duel.EntryPlayerID(wID - 60);
    if (target != 0) {
      CVLMCommon_Msg_C2G_ChallengeRequest msg;
      msg.Fill(target);
      g_Global.Send(&msg);
    }
    return 1;
  }
  return CRXGUI_Dialog::OnCommand(wParam, lParam);
}
