/*
 * Shows the mount being strengthened, with its chance, costs, bonus, stars, progress and turning
 * model, next to the mount the hero wears. OnOpen shows the window with the worn mount, SetMount
 * fills in the chosen one and Release blanks it again. Clicks arrive in OnCommand, which goes
 * through the hero's strengthening state or sends a message directly. Closing is left to the
 * server: Escape and button 0 just ask for it, and CloseFromServer does the hiding with
 * m_bServerClosing set, so that Show does not ask again.
 */
#include "VLMClient_GUI_ZuoQiQiangHua.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Progress.h"
#include "RXKernel_Memory.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_CopyTip.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_ModelMgr.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_SpecialTask.h"
#include "VLMClient_Table_ActorModels.h"
#include "VLMClient_TextFormat.h"
#include "VLMClient_ZuoQiQiangHua.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_ItemZuoQi.h"

namespace {

constexpr const wchar_t* kZQBoundQuestion = L"坐骑强化后坐骑将会绑定，是否确定强化？";

// Null when the control is missing or of another kind, since dynamic_cast passes null through.
CRXGUI_Cooking* ZQText(CRXGUI_Dialog& dialog, WORD wID) { return dynamic_cast<CRXGUI_Cooking*>(dialog.Query(wID)); }

void ZQSet(CRXGUI_Dialog& dialog, WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight) {
  CRXGUI_Cooking* text = ZQText(dialog, wID);
  if (text == nullptr) return;
  // The empty document goes in first, so an empty strMarkup leaves the control blank instead of
  // showing the previous text.
  text->SetXML(L"<Root></Root>", 0, 0, 0);
  if (!strMarkup.empty()) text->SetXML(strMarkup.c_str(), 0, 0, 0);
  text->SetClip(0, 0, dwWidth, dwHeight);
}

void ZQEnable(CRXGUI_Dialog& dialog, WORD wID, int bEnable) {
  // Disable takes the opposite flag, hence the swap.
  if (auto* button = dynamic_cast<CRXGUI_Button*>(dialog.Query(wID))) button->Disable(bEnable != 0 ? 0 : 1);
}

// An unknown type gives an empty name, so callers can build their markup without a check.
std::wstring ZQName(DWORD dwTypeID) {
  const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  return row != nullptr ? row->m_wstrName : std::wstring();
}

// The icon from the item resource row of the mount's own resource id (its level's model);
// false when the row has no icon (a window without the control has nothing to fill).
bool ZQMountIcon(CRXGUI_Dialog& dialog, WORD wID, const CVLMClient_Item& mount) {
  auto* icon = dynamic_cast<CRXGUI_ImageList*>(dialog.Query(wID));
  if (icon == nullptr) return true;
  // The old picture goes before the new one is made, so a mount whose icon cannot be created does
  // not show its predecessor's.
  icon->Release();
  const CVLMClient_Table_ItemRes* row = g_Global.m_TableItemResMgr.Query(static_cast<int>(mount.GetResID()));
  return CVLMClient_GUI_ItemIcon::Create(*icon, row, wID, static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd)));
}

// Null without a hero, with nothing in the worn slot, or when the item there is not a mount.
CVLMClient_ItemZuoQi* ZQWorn() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return nullptr;
  return dynamic_cast<CVLMClient_ItemZuoQi*>(hero->GetEquipItem(CVLMClient_ZuoQiQiangHua::msc_byWornSlot));
}

// The state is part of the hero and goes with it, so fetch it anew for each call rather than
// keeping the pointer.
CVLMClient_ZuoQiQiangHua* ZQState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_ZuoQiQiangHua : nullptr; }

}  // namespace

void CVLMClient_GUI_ZuoQiQiangHua::InitText() {
  // This text does not depend on the mount, and Release leaves control 5 out of the ones it
  // blanks, so filling it once is enough.
  ZQSet(*this, 5,
        L"<Root><div Algin = Left Stroke = ff221f0d><char>" + vlm_markup::MarkupText(vlm_plug_text::QueryText(5508)) +
            L"</char></div></Root>",
        330, 68);
}

CVLMClient_GUI_ZuoQiQiangHua::~CVLMClient_GUI_ZuoQiQiangHua() { FreeModel(); }

void CVLMClient_GUI_ZuoQiQiangHua::OnOpen() {
  m_bServerClosing = false;
  // The base's Show is enough here, because this class's own Show adds nothing but the close
  // request on hiding.
  CRXGUI_Dialog::Show(1);
  if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(32))) icon->Release();
  ZQEnable(*this, 31, 1);
  CVLMClient_ItemZuoQi* worn = ZQWorn();
  // ZQMountIcon fills the icon as a side effect of this condition, so it must stay ahead of the
  // effect test; the other way round, a worn mount without an effect would get no icon.
  if (worn != nullptr && ZQMountIcon(*this, 32, *worn) && worn->GetSlotEffectID() != 0) {
    m_WornEffect.Play(worn->GetSlotEffectID(), Query(32), 1, 0);
    m_WornEffect.SetOffset(-3.0f, -3.0f);
  } else {
    m_WornEffect.Stop();
  }
  // The progress bar and its text stay hidden until SetMount has values for them.
  for (WORD id : {13, 14})
    if (CRXGUI_Control* c = Query(id)) c->Show(0);
  RefreshStoneHint();
}

void CVLMClient_GUI_ZuoQiQiangHua::PlayEnhanceEffect() { m_EnhanceEffect.Play(msc_nEnhanceEffect, this, 1, 1); }

void CVLMClient_GUI_ZuoQiQiangHua::FreeModel() {
  // Without a model this does nothing, so CreateModel, Release and the destructor can call it at
  // any time; the null set at the end keeps that true for a repeated call.
  if (m_pModel == nullptr) return;
  m_pModel->Release();
  RX_DELETE(m_pModel);
  m_pModel = nullptr;
}

// The resource row holds the model id as text, one column for each sex. The result is 0 when there
// is no row, no text or no usable number.
int CVLMClient_GUI_ZuoQiQiangHua::PreviewModelID(const CVLMClient_Item& mount, bool bFemale) {
  const CVLMClient_Table_ItemRes* row = g_Global.m_TableItemResMgr.Query(static_cast<int>(mount.GetResID()));
  if (row == nullptr) return 0;
  const std::wstring& text = bFemale ? row->m_wstrFemale : row->m_wstrMale;
  if (text.empty()) return 0;
  wchar_t* end = nullptr;
  const long id = std::wcstol(text.c_str(), &end, 10);
  // The number has to be positive and reach the end of the text: "1203" gives 1203, while "1203a",
  // "0" and "-5" give 0.
  return end != nullptr && *end == L'\0' && id > 0 && id <= 0x7fffffffL ? static_cast<int>(id) : 0;
}

void CVLMClient_GUI_ZuoQiQiangHua::CreateModel(const CVLMClient_Item& mount) {
  FreeModel();
  // Without a hero the male column is used; with one, any sex value other than 1 takes the female
  // column.
  const bool bFemale = g_Global.m_pHero != nullptr && g_Global.m_pHero->Sex() != 1;
  m_nModelID = PreviewModelID(mount, bFemale);
  const CVLMClient_Table_NPCRes* row = m_nModelID != 0 ? g_Global.m_TableNPCResMgr.Query(m_nModelID) : nullptr;
  // Leaves m_pModel null but m_nModelID set, and Draw passes both on.
  if (row == nullptr || row->m_wstrModel.empty()) return;
  m_pModel = RX_NEW(CVLMClient_Core_3DObj, 1);
  if (m_pModel == nullptr) return;
  if (m_pModel->Create(row->m_wstrModel.c_str(), row->m_wstrModel.c_str(), 1) == 0) {
    // A model whose Create failed is freed at once, so that Draw is not handed one that was never
    // loaded.
    FreeModel();
    return;
  }
  m_pModel->SetPos(row->m_fDialogOffset[0], row->m_fDialogOffset[1], row->m_fDialogOffset[2]);
  m_pModel->SetScale(row->m_fScale);
}

void CVLMClient_GUI_ZuoQiQiangHua::RefreshStoneHint() {
  const DWORD dwStone = CVLMCommon::m_TableConfig.m_dwWhereNeedItem[CVLMClient_ZuoQiQiangHua::msc_dwStoneEntry];
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // No hero or no configured stone counts as 0 stones, which hides the hint below.
  const DWORD dwCount = hero != nullptr && dwStone != 0 ? hero->m_Bag.GetItemCount(dwStone) : 0;
  if (dwCount != 0)
    g_Global.m_SpecialTask.ShowHint(msc_dwStoneHint, static_cast<int>(dwCount), this);
  else
    g_Global.m_SpecialTask.HideHint(msc_dwStoneHint);
}

std::wstring CVLMClient_GUI_ZuoQiQiangHua::ChanceText(const CVLMClient_ItemZuoQi& mount) {
  // At the top level there is no further step to describe; the empty string makes ZQSet blank
  // control 4.
  if (mount.m_byQiangHuaLevel >= CVLMClient_ZuoQiQiangHua::msc_byLevelMax) return std::wstring();
  const CVLMCommon_Table_ItemZuoQi::LEVEL* level = mount.GetLevelRecord();
  // The fraction becomes a whole percentage by cutting, not rounding: 0.255 shows as 25. A mount
  // without a level record shows 0.
  int nChance = level != nullptr ? static_cast<int>(std::trunc(level->fChance * 100.0)) : 0;
  // At level 4 the text shows a fixed 10 whatever the level record holds, so a change of the table
  // does not show here.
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
  // The cost label appears once, on the first cost that is not 0. With both costs the second line
  // is indented instead, and with just the second one it carries the label itself.
  if (dwCost1 != 0)
    text += (dwCost0 != 0 ? L"<char>　　" : L"<char>花费：") +
            CVLMClient_Hero::FormatMoneyXML(1, dwCost1, L"ffffffff", L"ff1c1c1c") + L"</char><br Gap = 0/>";
  return text + L"</div></Root>";
}

std::wstring CVLMClient_GUI_ZuoQiQiangHua::ProgressText(DWORD dwProgress, DWORD dwNeeded) {
  // The count is capped at the need, so 120 of 100 reads 100/100; a need of 0 reads 0/0.
  return (CVLMClient_TextFormat(L"<Root><div Algin = Center><char>%d/%d</char></div></Root>") %
          (dwProgress < dwNeeded ? dwProgress : dwNeeded) % dwNeeded)
      .Str();
}

void CVLMClient_GUI_ZuoQiQiangHua::SetMount(CVLMClient_Item* pMount) {
  auto* mount = dynamic_cast<CVLMClient_ItemZuoQi*>(pMount);
  // Remembered before the type is known. A null or an item that is not a mount then leaves the
  // controls as they are; blanking them is the job of Release.
  m_pShownMount = pMount;
  if (mount == nullptr) return;
  if (!ZQMountIcon(*this, 3, *mount)) return;
  if (mount->GetSlotEffectID() != 0) {
    m_MountEffect.Play(mount->GetSlotEffectID(), Query(3), 1, 0);
    m_MountEffect.SetOffset(-3.0f, -3.0f);
  } else {
    m_MountEffect.Stop();
  }
  m_strChance = ChanceText(*mount);
  ZQSet(*this, 4, m_strChance, 210, 70);
  const CVLMCommon_Table_ItemZuoQi::LEVEL* level = mount->GetLevelRecord();
  CVLMClient_TextFormat bonus(vlm_plug_text::QueryText(5510));
  wchar_t szValue[32];
  // The value is turned into text beforehand because %g drops trailing zeros: 2.50 reads 2.5. It
  // fills the first place in text 5510, the cut percentage the second, so the text must keep that
  // order.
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
    // Star i is lit while i is below the level: level 3 lights controls 20, 21 and 22 and leaves
    // the others dark. Both rectangles are 14 by 14 pieces of the same image.
    star->SetOneSub(0, i < mount->m_byQiangHuaLevel ? &lit : &dark);
    // Needed because Release hides the stars.
    star->Show(1);
  }
  // A new mount starts from the same angle and the start of its animation, not from where the last
  // one had got to.
  m_fAngle = 270.0f;
  m_dModelTime = 0.0;
  CreateModel(*mount);
  const auto* row = dynamic_cast<const CVLMCommon_Table_ItemZuoQi*>(CVLMCommon::m_TableItemMgr.Query(mount->m_dwTypeID));
  // The need comes from the item row of the mount's type, not from its level record; a missing row
  // or one of another kind gives 0.
  const DWORD dwNeeded = row != nullptr ? row->m_wProgressMax : 0;
  ZQSet(*this, 14, ProgressText(mount->m_wValue, dwNeeded), 512, 512);
  if (CRXGUI_Control* text = Query(14)) text->Show(1);
  if (auto* bar = dynamic_cast<CRXGUI_Progress*>(Query(13))) {
    bar->SetRange(dwNeeded);
    bar->SetPos(mount->m_wValue);
    bar->Show(1);
  }
  RefreshStoneHint();
}

// OnCommand switches button 1 off after a confirmation; OnOpen, SetMount and Release do not touch
// it.
void CVLMClient_GUI_ZuoQiQiangHua::EnableEnhance(int bEnable) { ZQEnable(*this, 1, bEnable); }

void CVLMClient_GUI_ZuoQiQiangHua::CloseFromServer() {
  m_bServerClosing = true;
  Show(0);
  // Reset straight after the hide, so that a later hide by the player asks the server again.
  m_bServerClosing = false;
}

// Blanks the chosen mount's part without hiding the window; the worn mount's icon and effect stay.
void CVLMClient_GUI_ZuoQiQiangHua::Release() {
  m_pShownMount = nullptr;
  m_strChance.clear();
  for (WORD id : {4, 10, 11}) ZQSet(*this, id, std::wstring(), 512, 512);
  if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(3))) icon->Release();
  m_MountEffect.Stop();
  FreeModel();
  m_nModelID = 0;
  for (BYTE i = 0; i < msc_byStars; ++i)
    if (CRXGUI_Control* star = Query(static_cast<WORD>(20 + i))) star->Show(0);
  ZQEnable(*this, 2, 1);
  // OnCommand disables button 31 once its request is out, so it has to be given back here.
  ZQEnable(*this, 31, 1);
}

void CVLMClient_GUI_ZuoQiQiangHua::Show(int bShow) {
  // Must be worked out before the base call, which changes m_bShow. Hiding a window that is
  // already hidden sends nothing.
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

// Draw polls this on every pass, so the model keeps turning while the button stays in that state,
// with no further command. A hidden button does not count.
bool CVLMClient_GUI_ZuoQiQiangHua::Held(WORD wID) {
  auto* button = dynamic_cast<CRXGUI_Button*>(Query(wID));
  return button != nullptr && button->m_bShow != 0 && button->m_dwState == 2;
}

void CVLMClient_GUI_ZuoQiQiangHua::ShowBarTip() {
  const std::wstring text = vlm_plug_text::QueryText(msc_dwBarTipText);
  CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
  if (text.empty() || tip == nullptr) return;
  tip->SetText(L"<Root><div Algin = Center><char Stroke = ff221f0d>" + vlm_markup::MarkupText(text) + L"</char></Root>",
               160);
  tip->SetPos(static_cast<int>(g_Global.m_MousePoint.x), static_cast<int>(g_Global.m_MousePoint.y));
  tip->Show(1);
  // Marks control 13 as the tip's owner, which lets OnCommand take the tip down on event 1002 from
  // that control.
  m_TipID = 13;
}

// With an item on the cursor, events 1101 and 1103 drop it here; with an empty cursor, 1101 and
// 1102 pick up the chosen mount.
void CVLMClient_GUI_ZuoQiQiangHua::OnSlotPress(WORD wEvent) {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_ZuoQiQiangHua* state = ZQState();
  if (state == nullptr) return;
  if (chain.m_pDragItem != nullptr) {
    if (wEvent == 1102) return;
    bool bElsewhere = false;
    CVLMClient_Item* dragged = DraggedFromBag(&bElsewhere);
    // An item from elsewhere stays on the cursor (text 1521 shown).
    if (dragged == nullptr) return;
    // The request is made first and its outcome handed to EndDrag together with the item.
    EndDrag(dragged, state->RequestEnhance(dragged));
    return;
  }
  // 255 means that no pick from this window is under way; a second one must not start on top of
  // it.
  if (wEvent == 1103 || chain.m_nPickZuoQiQiangHua != 255) return;
  if (const CVLMClient_Item* mount = state->GetSelectedMount()) StartPick(chain.m_nPickZuoQiQiangHua, 2, 2, 3, mount->m_dwTypeID);
}

int CVLMClient_GUI_ZuoQiQiangHua::OnCommand(DWORD wParam, long lParam) {
  // The control id sits in the high word of wParam and the event in the high word of lParam.
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_ZuoQiQiangHua* state = ZQState();
  if (state == nullptr || wEvent < 1001 || wEvent > 1201) return 1;
  if (wEvent == 1001) {
    if (wID == 3 && state->GetSelectedMount() != nullptr) {
      ShowTip(3, state->GetSelectedMount(), 13, true);
    } else if (wID == 31) {
      if (CVLMClient_Item* worn = ZQWorn()) ShowTip(31, worn, 3, true);
    } else if (wID == 13) {
      ShowBarTip();
    }
  }
  // The test for 0 matters because 0 means no tip but is also the close button's id: without it,
  // event 1002 from that button would match when no tip is up.
  if (wEvent == 1002 && wID == m_TipID && m_TipID != 0) {
    // The tip may be an item's or the plain one of ShowBarTip, so both kinds are hidden.
    CVLMClient_GUI_EquipTipHelper::HideAll();
    if (CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip) tip->Show(0);
    m_TipID = 0;
  }
  if (wEvent >= 1101 && wEvent <= 1103) {
    if (wID == 0) CVLMClient_ZuoQiQiangHua::SendClose();
    if (wID == 2) OnSlotPress(wEvent);
    if (wID == 12) {
      if (CVLMClient_GUI_CopyTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pCopyTip) tip->ShowTip(msc_dwHelpTip);
      g_Global.m_SpecialTask.FinishStepOnEvent(11);
    }
    if (wID == 1 && state->CanEnhance()) {
      CVLMClient_Item* mount = state->GetSelectedMount();
      // The question warns that strengthening binds the mount. One that is already bound has
      // nothing to lose, so its confirmation goes out at once, and button 1 is switched off
      // against a second press. For an unbound mount nothing is sent here.
      if (mount != nullptr && mount->m_byBind != 0) {
        CVLMClient_ZuoQiQiangHua::SendConfirm();
        EnableEnhance(0);
      } else {
        g_Global.m_GUI_Mgr.MsgBoxInfo().ShowMsg(kZQBoundQuestion, 56);
      }
    }
  }
  if ((wEvent >= 1101 && wEvent <= 1103) || wEvent == 1201) {
    if (wID == 31) {
      CVLMClient_Item* worn = ZQWorn();
      // Disabled only when the request went through, so a refused one can be tried again.
      if (worn != nullptr && state->RequestEnhance(worn)) ZQEnable(*this, 31, 0);
    }
  }
  // Sends the request but clears nothing here; the mount stays shown.
  if (wEvent == 1201 && wID == 2 && state->GetSelectedMount() != nullptr) {
    CVLMCommon_Msg_CG_ZuoQiQiangHuaRequest msg;
    vlm_request::SendBuilt(&msg);
  }
  return 1;
}

void CVLMClient_GUI_ZuoQiQiangHua::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  // While hidden, the effects, the angle and the model's time stand still.
  if (m_bShow == 0) return;
  m_MountEffect.Draw(dt);
  m_WornEffect.Draw(dt);
  m_EnhanceEffect.Draw(dt);
  // The turn follows the elapsed time, not the number of draws: 180 degrees for each unit of dt,
  // so a dt of 0.5 turns it by 90. Holding both buttons cancels out.
  if (Held(6)) m_fAngle -= static_cast<float>(180.0 * dt);
  if (Held(7)) m_fAngle += static_cast<float>(180.0 * dt);
  m_dModelTime += dt;
  ++m_nModelDraws;
  // Worked out from the window's position on every draw, so the model follows when the window
  // moves.
  const RECT rc{m_nX + msc_nModelX, m_nY + msc_nModelY, m_nX + msc_nModelX + msc_nModelW, m_nY + msc_nModelY + msc_nModelH};
  g_Global.m_GUI_Mgr.m_ModelMgr.DrawObjectModel(rc, static_cast<DWORD>(m_nModelID), m_dModelTime, m_pModel, m_fAngle);
  // Comes last, so the hints are drawn after the model.
  g_Global.m_SpecialTask.ProcessHints(this, dt, debug, pCache);
}
