#include "VLMClient_GUI_ZuoQiQiangHua.h"

#include <cmath>
#include <cwchar>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Progress.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_TextFormat.h"
#include "VLMClient_ZuoQiQiangHua.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ItemZuoQi.h"

namespace {

constexpr const wchar_t* kZQBoundQuestion = L"坐骑强化后坐骑将会绑定，是否确定强化？";

CRXGUI_Cooking* ZQText(CRXGUI_Dialog& dialog, WORD wID) { return dynamic_cast<CRXGUI_Cooking*>(dialog.Query(wID)); }

void ZQSet(CRXGUI_Dialog& dialog, WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight) {
  CRXGUI_Cooking* text = ZQText(dialog, wID);
  if (text == nullptr) return;
  text->SetXML(L"<Root></Root>", 0, 0, 0);
  if (!strMarkup.empty()) text->SetXML(strMarkup.c_str(), 0, 0, 0);
  text->SetClip(0, 0, dwWidth, dwHeight);
}

void ZQEnable(CRXGUI_Dialog& dialog, WORD wID, int bEnable) {
  if (auto* button = dynamic_cast<CRXGUI_Button*>(dialog.Query(wID))) button->Disable(bEnable != 0 ? 0 : 1);
}

std::wstring ZQName(DWORD dwTypeID) {
  const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  return row != nullptr ? row->m_wstrName : std::wstring();
}

CVLMClient_ZuoQiQiangHua* ZQState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_ZuoQiQiangHua : nullptr; }

}  // namespace

void CVLMClient_GUI_ZuoQiQiangHua::InitText() {
  ZQSet(*this, 5,
        L"<Root><div Algin = Left Stroke = ff221f0d><char>" + vlm_markup::MarkupText(vlm_plug_text::QueryText(5508)) +
            L"</char></div></Root>",
        330, 68);
}

void CVLMClient_GUI_ZuoQiQiangHua::OnOpen() {
  m_bServerClosing = false;
  CRXGUI_Dialog::Show(1);
  ZQEnable(*this, 31, 1);
  for (WORD id : {13, 14})
    if (CRXGUI_Control* c = Query(id)) c->Show(0);
}

std::wstring CVLMClient_GUI_ZuoQiQiangHua::ChanceText(const CVLMClient_ItemZuoQi& mount) {
  if (mount.m_byQiangHuaLevel >= CVLMClient_ZuoQiQiangHua::msc_byLevelMax) return std::wstring();
  const CVLMCommon_Table_ItemZuoQi::LEVEL* level = mount.GetLevelRecord();
  int nChance = level != nullptr ? static_cast<int>(std::trunc(level->fChance * 100.0)) : 0;
  if (mount.m_byQiangHuaLevel == 4) nChance = 10;
  const DWORD dwStone = CVLMCommon::m_TableConfig.m_dwWhereNeedItem[CVLMClient_ZuoQiQiangHua::msc_dwStoneEntry];
  std::wstring text =
      (CVLMClient_TextFormat(L"<Root><div Algin = Left Stroke = ff221f0d><char>成功几率：%d%%</char><br Gap = 0/>\t\t\t"
                             L"<char>消耗：%s*1</char><br Gap = 0/>") %
       static_cast<DWORD>(nChance) % vlm_markup::MarkupText(ZQName(dwStone)))
          .Str();
  uint32_t dwCost0 = 0, dwCost1 = 0;
  mount.GetEnhanceCosts(&dwCost0, &dwCost1);
  if (dwCost0 != 0)
    text += L"<char>花费：" + CVLMClient_Hero::FormatMoneyXML(0, dwCost0, L"ffffffff", L"ff1c1c1c") + L"</char><br Gap = 0/>";
  if (dwCost1 != 0)
    text += (dwCost0 != 0 ? L"<char>　　" : L"<char>花费：") +
            CVLMClient_Hero::FormatMoneyXML(1, dwCost1, L"ffffffff", L"ff1c1c1c") + L"</char><br Gap = 0/>";
  return text + L"</div></Root>";
}

std::wstring CVLMClient_GUI_ZuoQiQiangHua::ProgressText(DWORD dwProgress, DWORD dwNeeded) {
  return (CVLMClient_TextFormat(L"<Root><div Algin = Center><char>%d/%d</char></div></Root>") %
          (dwProgress < dwNeeded ? dwProgress : dwNeeded) % dwNeeded)
      .Str();
}

void CVLMClient_GUI_ZuoQiQiangHua::SetMount(CVLMClient_Item* pMount) {
  auto* mount = dynamic_cast<CVLMClient_ItemZuoQi*>(pMount);
  m_pShownMount = pMount;
  if (mount == nullptr) return;
  if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(3))) {
    icon->Release();
    if (!CVLMClient_GUI_ItemIcon::CreateForType(*icon, mount->m_dwTypeID, 3)) return;
  }
  m_strChance = ChanceText(*mount);
  ZQSet(*this, 4, m_strChance, 210, 70);
  const CVLMCommon_Table_ItemZuoQi::LEVEL* level = mount->GetLevelRecord();
  CVLMClient_TextFormat bonus(vlm_plug_text::QueryText(5510));
  wchar_t szValue[32];
  swprintf(szValue, 32, L"%g", level != nullptr ? level->dValue : 0.0);
  bonus % std::wstring(szValue) %
      static_cast<DWORD>(level != nullptr ? std::trunc(level->fChance2 * 100.0) : 0.0);
  ZQSet(*this, 10,
        L"<Root><div Algin = Left Stroke = ff221f0d><char>" + vlm_markup::MarkupText(bonus.StrChecked()) +
            L"</char></div></Root>",
        330, 50);
  ZQSet(*this, 11,
        (CVLMClient_TextFormat(L"<Root><div Algin = Center Stroke = ff221f0d><char>%s　%d级</char></div></Root>") %
         vlm_markup::MarkupText(ZQName(mount->m_dwTypeID)) % static_cast<DWORD>(mount->m_byQiangHuaLevel))
            .Str(),
        330, 20);
  for (BYTE i = 0; i < msc_byStars; ++i) {
    CRXGUI_Control* star = Query(static_cast<WORD>(20 + i));
    if (star == nullptr) continue;
    RECT lit{444, 0, 458, 14}, dark{459, 0, 473, 14};
    star->SetOneSub(0, i < mount->m_byQiangHuaLevel ? &lit : &dark);
    star->Show(1);
  }
  m_fAngle = 270.0f;
  m_dModelTime = 0.0;
  const auto* row = dynamic_cast<const CVLMCommon_Table_ItemZuoQi*>(CVLMCommon::m_TableItemMgr.Query(mount->m_dwTypeID));
  const DWORD dwNeeded = row != nullptr ? row->m_wProgressMax : 0;
  ZQSet(*this, 14, ProgressText(mount->m_wValue, dwNeeded), 512, 512);
  if (CRXGUI_Control* text = Query(14)) text->Show(1);
  if (auto* bar = dynamic_cast<CRXGUI_Progress*>(Query(13))) {
    bar->SetRange(dwNeeded);
    bar->SetPos(mount->m_wValue);
    bar->Show(1);
  }
}

void CVLMClient_GUI_ZuoQiQiangHua::EnableEnhance(int bEnable) { ZQEnable(*this, 1, bEnable); }

void CVLMClient_GUI_ZuoQiQiangHua::CloseFromServer() {
  m_bServerClosing = true;
  Show(0);
  m_bServerClosing = false;
}

void CVLMClient_GUI_ZuoQiQiangHua::Release() {
  m_pShownMount = nullptr;
  m_strChance.clear();
  for (WORD id : {4, 10, 11}) ZQSet(*this, id, std::wstring(), 512, 512);
  if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(3))) icon->Release();
  for (BYTE i = 0; i < msc_byStars; ++i)
    if (CRXGUI_Control* star = Query(static_cast<WORD>(20 + i))) star->Show(0);
  ZQEnable(*this, 2, 1);
  ZQEnable(*this, 31, 1);
}

void CVLMClient_GUI_ZuoQiQiangHua::Show(int bShow) {
  const bool bHiding = bShow == 0 && m_bShow != 0;
  CRXGUI_Dialog::Show(bShow);
  // Every hide of an open enhancement asks the server, except the hide its own close caused
  // (the chain's hides before the server opened it ask nothing).
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const bool bOpen = hero != nullptr && ((hero->m_ActivityFlags >> CVLMClient_ZuoQiQiangHua::msc_byActivity) & 1u) != 0;
  if (bHiding && bOpen && !m_bServerClosing) CVLMClient_ZuoQiQiangHua::SendClose();
}

int CVLMClient_GUI_ZuoQiQiangHua::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    // The window stays until the server's answer.
    CVLMClient_ZuoQiQiangHua::SendClose();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_ZuoQiQiangHua::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_ZuoQiQiangHua* state = ZQState();
  if (state == nullptr) return 1;
  if (wEvent >= 1101 && wEvent <= 1103) {
    if (wID == 0) CVLMClient_ZuoQiQiangHua::SendClose();
    if (wID == 1 && state->CanEnhance()) {
      CVLMClient_Item* mount = state->GetSelectedMount();
      if (mount != nullptr && mount->m_byBind != 0) {
        CVLMClient_ZuoQiQiangHua::SendConfirm();
        EnableEnhance(0);
      } else {
        g_Global.m_GUI_Mgr.MsgBoxInfo().ShowMsg(kZQBoundQuestion, 56);
      }
    }
    if (wID == 31) {
      CVLMClient_Item* worn = g_Global.m_pHero->GetEquipItem(CVLMClient_ZuoQiQiangHua::msc_byWornSlot);
      if (worn != nullptr && state->RequestEnhance(worn)) ZQEnable(*this, 31, 0);
    }
  }
  if (wEvent == 1201 && wID == 2 && state->GetSelectedMount() != nullptr) {
    CVLMCommon_Msg_CG_ZuoQiQiangHuaRequest msg;
    vlm_request::SendBuilt(&msg);
  }
  return 1;
}
