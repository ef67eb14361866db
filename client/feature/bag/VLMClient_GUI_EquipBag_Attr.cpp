// The character window's attribute page: the primary attributes against the class's base
// values, the fight values, the ID and class lines, the blessing lines of the worn grade 3
// and 4 equipment, the elixir rows, the fate-star slots and the level-up alert.
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_PoPoDlg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_GUID.h"
#include "VLMCommon_Table_PlayerBase.h"
#include "VLMCommon_Table_PlayerBaseMgr.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_WatchSoul.h"

namespace {

CVLMClient_GUI_Chain& AttrChain() { return g_Global.m_GUI_Mgr.m_Chain; }

const wchar_t AttrkWhite[] = L"ffffffff";
const wchar_t AttrkRed[] = L"ffff0000";

// The controls of primary attributes 0-4.
const WORD AttrkPrimaryControls[5] = {20, 22, 21, 23, 24};

}  // namespace

std::wstring CVLMClient_GUI_EquipBag::GetCompareColor(DWORD dwBase, DWORD dwValue) {
  if (dwValue == dwBase) return AttrkWhite;
  return dwValue < dwBase ? AttrkRed : L"ff00ff00";
}

void CVLMClient_GUI_EquipBag::SetValueText(WORD wControl, const std::wstring& strColor, DWORD dwValue, DWORD dwWidth,
                                           DWORD dwHeight) {
  const std::wstring markup =
      (CVLMClient_TextFormat(L"<Root><div Algin = Right><char Color = %s>%d</char></Root>") % strColor % dwValue).Str();
  WriteMarkup(wControl, markup, dwWidth, dwHeight, 0);
}

std::wstring CVLMClient_GUI_EquipBag::GetElixirTipText(BYTE byClass, DWORD dwValue, WORD wControl) {
  if (wControl < 10000 || wControl > 10004) return std::wstring();
  const DWORD f = wControl - 10000u;
  const bool strengthClass = byClass == 0 || byClass == 2;
  const bool mindClass = byClass == 1 || byClass == 3;
  if (f == 0 && !strengthClass) return ClientText(7309);
  if (f == 1 && !mindClass) return ClientText(7310);
  const std::wstring tmpl = ClientText(7304 + f);
  if (tmpl.empty()) return std::wstring();
  CVLMClient_TextFormat fmt(tmpl.c_str());
  switch (f) {
    case 0:
    case 1: fmt % (dwValue * 2); break;
    case 2: fmt % static_cast<DWORD>(dwValue * 1.5) % static_cast<DWORD>(dwValue * 0.5); break;
    case 3: fmt % static_cast<DWORD>(dwValue * 0.5) % static_cast<DWORD>(dwValue * 1.5); break;
    default: fmt % (dwValue * 10); break;
  }
  return fmt.Str();
}

void CVLMClient_GUI_EquipBag::RefreshAttributes() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  const CVLMCommon_Table_PlayerBase* base = hero->GetPlayerBase();
  if (base == nullptr) return;
  for (DWORD k = 0; k < 5; ++k) {
    const DWORD value = hero->m_wOwnerB[k];
    SetValueText(AttrkPrimaryControls[k], GetCompareColor(base->m_wAttr[msc_dwFirstPrimaryBase + k], value), value, 500, 20);
  }
  const std::wstring id = (CVLMClient_TextFormat(L"<Root><div Algin = Left><char>ID:%d-%d</char></div></Root>") %
                           static_cast<uint32_t>(VLM_GUID::GetID(hero->m_dwID)) %
                           static_cast<uint32_t>(VLM_GUID::GetGSID(hero->m_dwID)))
                              .Str();
  WriteMarkup(30, id, 150, 60, 0);
  const DWORD cls = CVLMCommon_Animal::SubSort(hero->GetTypeID());
  WriteMarkup(19, CVLMClient_TextFormat::Fill(L"<Root><div Algin = Left><char>%s</char></div></Root>", GetFactionName(cls)), 60,
              60, 0);
  SetValueText(7000, AttrkWhite, hero->m_dwMaxHP, 150, 20);
  SetValueText(7001, AttrkWhite, hero->m_dwMaxMP, 150, 20);
  const std::wstring attack = (CVLMClient_TextFormat(L"<Root><div Algin = Right><char Color = ffffffff>%d-%d</char></Root>") %
                               static_cast<uint32_t>(hero->m_wAttrPair[0]) % static_cast<uint32_t>(hero->m_wAttrPair[1]))
                                  .Str();
  WriteMarkup(31, attack, 150, 20, 0);
  const DWORD fight[5] = {hero->m_wAttr[0], hero->m_wAttr[1], hero->m_wAttr[2], hero->m_wAttr[3], hero->m_wBaoJi};
  for (WORD i = 0; i < 5; ++i) SetValueText(static_cast<WORD>(32 + i), AttrkWhite, fight[i], 150, 20);
  SetValueText(45, hero->GetPK() != 0 ? AttrkRed : AttrkWhite, hero->GetPK(), 150, 20);
  SetValueText(46, AttrkWhite, hero->GetHuoLi(), 150, 20);
  SetValueText(44, AttrkWhite, hero->GetChengJiuValue(), 150, 20);

  // The level-up alert: once the experience of the level is reached from level 10 on.
  CRXGUI_Button* button = dynamic_cast<CRXGUI_Button*>(Query(msc_wLevelUp));
  CVLMClient_GUI_Base* bar = AttrChain().m_pBase;
  const DWORD exp = hero->GetExp();
  if (exp < base->m_dwExp) m_BubbleLevel = 0;
  if (exp >= base->m_dwExp && base->m_dwExp != 0 && hero->GetLevel() >= 10) {
    if (m_LevelUpEffect.m_bPlaying == 0) m_LevelUpEffect.Play(40, button, 1, 0);
    if (bar != nullptr) bar->FlashButton(13, 0);
    if (button != nullptr) button->Disable(0);
    if (hero->GetLevel() != m_BubbleLevel) {
      m_BubbleLevel = hero->GetLevel();
      if (CVLMClient_GUI_PoPoDlg* bubble = AttrChain().m_pPoPoDlg) bubble->ShowBubble(13, ClientText(4602));
    }
  } else {
    m_LevelUpEffect.Stop();
    if (bar != nullptr) bar->FlashButton(13, -1);
    if (button != nullptr) button->Disable(1);
    if (CVLMClient_GUI_PoPoDlg* bubble = AttrChain().m_pPoPoDlg) bubble->Show(0);
  }

  auto* own = dynamic_cast<CRXGUI_CheckBox*>(Query(msc_wOwnFashion));
  auto* fixed = dynamic_cast<CRXGUI_CheckBox*>(Query(msc_wFixedOutfit));
  if (own != nullptr && fixed != nullptr && hero->m_dwFashionMode <= 2) {
    own->Check(hero->m_dwFashionMode == 1 ? 1 : 0);
    fixed->Check(hero->m_dwFashionMode == 2 ? 1 : 0);
  }
  if (auto* look = dynamic_cast<CRXGUI_CheckBox*>(Query(msc_wSoulLook))) look->Check(hero->IsSoulLookShown() != 0 ? 1 : 0);
  if (CRXGUI_Control* couple = Query(msc_wCouple)) couple->Show(hero->m_strSpouseName.empty() ? 0 : 1);
}

void CVLMClient_GUI_EquipBag::RefreshElixirBonuses() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  for (DWORD i = 0; i < 5; ++i) {
    const DWORD total = hero->m_YuanShen.GetAddAttrTotal(hero->m_YuanShen.GetCurrentIndex(), i);
    WriteMarkup(static_cast<WORD>(80 + i),
                (CVLMClient_TextFormat(L"<Root><div Algin = Center Stroke = ff1c1c1c><char>+%d</char></div></Root>") % total).Str(), 100,
                30, 0);
  }
}


void CVLMClient_GUI_EquipBag::RefreshWatchedAttributes(const CRXNetwork_Parser_Msg* pAnswer) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || pAnswer == nullptr) return;
  const CVLMClient_MsgFields f(pAnswer);
  if (!f.Has(0, msc_dwWatchAnswerSize)) return;
  CVLMClient_WatchSoul& watch = hero->m_WatchSoul;
  CVLMClient_WatchSoul::CSoul* soul = watch.GetCurrentSoul();
  const DWORD id = watch.m_dwPlayerID;
  WriteMarkup(30,
              (CVLMClient_TextFormat(L"<Root><div Algin = Left><char>ID:%d-%d</char></div></Root>") %
               static_cast<uint32_t>(VLM_GUID::GetID(id)) % static_cast<uint32_t>(VLM_GUID::GetGSID(id)))
                  .Str(),
              150, 60, 0);
  if (soul == nullptr) return;
  const DWORD cls = CVLMCommon_Animal::SubSort(soul->m_dwTypeID);
  WriteMarkup(19, CVLMClient_TextFormat::Fill(L"<Root><div Algin = Left><char>%s</char></div></Root>", GetFactionName(cls)), 60,
              60, 0);
  const CVLMCommon_Table_PlayerBase* base = CVLMCommon::m_TablePlayerBaseMgr.Query(cls, f.U16(48));
  if (base == nullptr) return;
  for (DWORD k = 0; k < 5; ++k) {
    const DWORD value = f.U16(8 + 2 * k);
    SetValueText(AttrkPrimaryControls[k], GetCompareColor(base->m_wAttr[msc_dwFirstPrimaryBase + k], value), value, 500, 20);
  }
  SetValueText(7000, AttrkWhite, f.U32(32), 150, 20);
  SetValueText(7001, AttrkWhite, f.U32(36), 150, 20);
  const std::wstring attack =
      (CVLMClient_TextFormat(L"<Root><div Algin = Right Color = ffffffff><char>%d-%d</char></div></Root>") %
       static_cast<uint32_t>(f.U16(18)) % static_cast<uint32_t>(f.U16(20)))
          .Str();
  WriteMarkup(31, attack, 150, 20, 1);
  for (WORD i = 0; i < 5; ++i) SetValueText(static_cast<WORD>(32 + i), AttrkWhite, f.U16(22 + 2 * i), 150, 20);
  const DWORD pk = f.U8(50);
  SetValueText(45, pk != 0 ? AttrkRed : AttrkWhite, pk, 150, 20);
  SetValueText(46, AttrkWhite, f.U32(44), 150, 20);
  SetValueText(44, AttrkWhite, f.U32(40), 150, 20);
}
