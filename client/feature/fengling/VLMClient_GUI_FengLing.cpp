// The spirit-seal window and the summary of the worn spirits.
#include "VLMClient_GUI_FengLing.h"

#include <ctime>
#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "VLMClient_FengLing.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_BuyFengLing.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ChangeFengLing.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_FriendChat.h"
#include "VLMClient_GUI_GMWnd.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_TipPlace.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_Table_Icons.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_LingJian.h"

namespace {

using FL = CVLMClient_FengLing;

// The texts are built as fragments without a root element, so that they can be joined; these two
// strings wrap the finished line once before it reaches a control.
const wchar_t kFengLingWrap0[] = L"<Root><div Algin = Left>";
const wchar_t kFengLingWrap1[] = L"</div></Root>";
const wchar_t kFengLingInactive[] = L"<char Stroke = ff221f0d Color = ffffffff>(未激活)</char>";

// The slot arrives as a wide number and is checked against 0-15 before it is narrowed; a value
// such as 256 would otherwise become slot 0. The entry comes from the bag, while area only selects
// which buttons SetSlot draws.
[[maybe_unused]] const bool kGUIFengLingSeamsFilled = (BoxSeams().GUI_FengLing_SetSlot.Fill([](long long slot, long long area) {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  CVLMClient_GUI_FengLing* pWnd = g_Global.m_GUI_Mgr.m_Chain.m_pFengLing;
  if (pHero == nullptr || pWnd == nullptr || slot < 0 || slot >= static_cast<long long>(FL::msc_dwBagSlots)) return;
  pWnd->SetSlot(pHero->m_FengLing.GetBagSlot(static_cast<DWORD>(slot)), static_cast<BYTE>(slot), static_cast<BYTE>(area));
}), true);

CVLMClient_GUI_Chain& FengLingChain() { return g_Global.m_GUI_Mgr.m_Chain; }

const CVLMCommon_Table_LingJian* FengLingRow(WORD wID) { return CVLMCommon::m_TableLingJianMgr.Query(wID); }

bool FengLingTextExists(DWORD dwID) { return g_Global.m_TableShowInfoMgr.Query(static_cast<int>(dwID)) != nullptr; }

template <class T>
T* FengLingControl(CRXGUI_Dialog& dialog, WORD wID) {
  return dynamic_cast<T*>(dialog.Query(wID));
}

// The control's call has the opposite sense, so bEnable is turned round here. A missing button is
// ignored.
void FengLingEnable(CRXGUI_Dialog& dialog, WORD wID, bool bEnable) {
  if (auto* pButton = FengLingControl<CRXGUI_Button>(dialog, wID)) pButton->Disable(bEnable ? 0 : 1);
}

// The callers use frame 0 for a normal slot, 1 on the icon of a picked spirit and 5 on the border
// of an empty slot.
void FengLingFrame(CRXGUI_Dialog& dialog, WORD wID, DWORD dwFrame) {
  if (auto* pList = FengLingControl<CRXGUI_ImageList>(dialog, wID)) pList->SetFrame(dwFrame);
}

}  // namespace

// ---- the spirit texts ----

std::wstring CVLMClient_GUI_FengLing::QualityColour(WORD wID) {
  // The colour follows the maximum attribute count of the type, not how many attributes this
  // spirit has activated. A missing row and a count other than 2 or 3 give white.
  const CVLMCommon_Table_LingJian* pRow = FengLingRow(wID);
  if (pRow == nullptr) return L"ffffffff";
  if (pRow->m_byAttrCountMax == 2) return L"ff377abe";
  if (pRow->m_byAttrCountMax == 3) return L"ffc66def";
  return L"ffffffff";
}

std::wstring CVLMClient_GUI_FengLing::NameXML(WORD wID) {
  const CVLMCommon_Table_LingJian* pRow = FengLingRow(wID);
  if (pRow == nullptr) return std::wstring();
  return L"<char Stroke = ff221f0d Color = " + QualityColour(wID) + L">" + vlm_markup::MarkupText(pRow->m_wstrName) +
         L"</char>";
}

// Builds one attribute line, without the root element. The cases are tested in order: no table row
// gives an empty string, value 0 the inactive text, and a kind without a text also the inactive
// text.
std::wstring CVLMClient_GUI_FengLing::AttrXML(BYTE byKind, WORD wValue, WORD wID, bool bRange) {
  const CVLMCommon_Table_LingJian* pRow = FengLingRow(wID);
  if (pRow == nullptr) return std::wstring();
  if (wValue == 0) return kFengLingInactive;
  const bool bKnownKind = byKind < CVLMCommon_Table_LingJian::msc_dwAttrCount;
  // An unknown kind leaves pAttr null, which keeps the reads below from going past the attribute
  // table.
  const CVLMCommon_Table_LingJian::CAttr* pAttr = bKnownKind ? &pRow->m_Attrs[byKind] : nullptr;
  const WORD wHighest = pAttr != nullptr ? pAttr->m_wBounds[CVLMCommon_Table_LingJian::CAttr::msc_dwRangeCount] : 0;
  // The first bound is exclusive and the last inclusive: bounds starting at 10 and ending at 40
  // display as 11 - 40.
  const WORD wLowest = pAttr != nullptr ? static_cast<WORD>(pAttr->m_wBounds[0] + 1) : 0;
  std::wstring strColour = L"ffffffff";
  // Higher levels get stronger colours, and within level 2 the exact maximum has a colour of its
  // own. An unknown kind is given 3, which matches no case and stays white.
  switch (pAttr != nullptr ? pAttr->GetValueLevel(wValue) : 3) {
    case 0: strColour = L"ff00ff00"; break;
    case 1: strColour = L"ff377abe"; break;
    case 2: strColour = wValue == wHighest ? L"ffff9600" : L"ffc66def"; break;
    default: break;
  }
  const DWORD dwText = 20700u + byKind;
  if (!FengLingTextExists(dwText)) return kFengLingInactive;
  std::wstring strLine = vlm_plug_text::FormatText(dwText, {strColour, std::to_wstring(wValue)});
  // At the maximum the range is replaced by the full mark. The re-roll window asks for the range;
  // the tooltip and the worn grid do not.
  if (bRange) {
    if (wValue == wHighest)
      strLine += L"<char Stroke = ff221f0d Color = ffffffff>(满)</char>";
    else
      strLine += L"<char Stroke = ff221f0d Color = ffffffff> (" + std::to_wstring(wLowest) + L" - " +
                 std::to_wstring(wHighest) + L")</char>";
  }
  return strLine;
}

// Builds the whole tooltip with its root element: name, activated attributes, sale price and
// description. An id without table rows still gives a tooltip, with an empty name, price 0 and no
// description.
std::wstring CVLMClient_GUI_FengLing::TipXML(const BYTE* pSpirit) {
  if (pSpirit == nullptr) return std::wstring();
  const WORD wID = FL::SpiritID(pSpirit);
  std::wstring strTip = L"<Root><div Algin = Left Stroke = ff1c1c1c>" + NameXML(wID) + L"<br Gap = 5/>";
  for (DWORD p = 0; p < FL::msc_dwAttrs; ++p) {
    const WORD wValue = FL::AttrValue(pSpirit, p);
    // Positions that are not activated are left out, so the tooltip has one to three attribute
    // lines, or none.
    if (wValue != 0) strTip += AttrXML(FL::AttrKind(pSpirit, p), wValue, wID, false) + L"<br Gap = 0/>";
  }
  strTip += L"<br Gap = 5/>";
  const CVLMCommon_Table_LingJian* pRow = FengLingRow(wID);
  strTip += L"<char Color = ffffffff>出售单价:" +
            CVLMClient_Hero::FormatItemMoneyXML(255, pRow != nullptr ? pRow->m_dwSellMoney : 0) +
            L"</char><br Gap = 5/>";
  const auto& res = g_Global.m_TableFengLingResMgr;
  const CVLMClient_Table_FengLingRes* pRes = res.Query(wID);
  strTip += L"<char Color = ffffffff>" + (pRes != nullptr ? vlm_markup::MarkupText(pRes->m_wstrText2) : std::wstring()) +
            L"</char></div></Root>";
  return strTip;
}

// Returns the link markup and puts the visible text into strShown. Both are empty when the spirit
// is null or has no table row, and LinkToChat takes the empty markup as the sign to stop.
std::wstring CVLMClient_GUI_FengLing::LinkMarkup(const BYTE* pSpirit, DWORD dwClickID, std::wstring& strShown) {
  strShown.clear();
  const WORD wID = FL::SpiritID(pSpirit);
  const CVLMCommon_Table_LingJian* pRow = FengLingRow(wID);
  if (pSpirit == nullptr || pRow == nullptr) return std::wstring();
  std::wstring strData = L"FengLingx" + std::to_wstring(wID);
  for (DWORD p = 0; p < FL::msc_dwAttrs; ++p) {
    const WORD wValue = FL::AttrValue(pSpirit, p);
    // Every position writes a kind and a value, so the field count is fixed. Type 12 with only
    // kind 2 at value 30 gives FengLingx12x2x30x0x0x0x0.
    strData += wValue != 0 ? L"x" + std::to_wstring(FL::AttrKind(pSpirit, p)) + L"x" + std::to_wstring(wValue) : L"x0x0";
  }
  strShown = L"[" + pRow->m_wstrName + L"]";
  // The colour is the quality's "aarrggbb" text in all three places (a number directive
  // would print it as text anyway).
  const std::wstring strColour = QualityColour(wID);
  // The link closes the text element around it and opens a new one at its end, so it can stand in
  // the middle of other text without breaking the nesting.
  return L"</char><char Color = " + strColour + L" FoucsColor = " + strColour + L" DownColor = " + strColour +
         L" ClickID = " + std::to_wstring(dwClickID) + L" Stroke = ff221f0d Data = " + strData + L">" +
         vlm_markup::MarkupText(strShown) + L"</char><char>";
}

// The link goes to the friend chat's input while that window is shown, otherwise to the main
// chat's. If the shown friend chat has no such edit control, nothing is added and the main chat is
// not tried.
void CVLMClient_GUI_FengLing::LinkToChat(const BYTE* pSpirit) {
  std::wstring strShown;
  const std::wstring strLink = LinkMarkup(pSpirit, static_cast<DWORD>(std::time(nullptr)), strShown);
  if (strLink.empty()) return;
  CVLMClient_GUI_Chain& chain = FengLingChain();
  CRXGUI_Edit* pEdit = nullptr;
  if (chain.m_pFriendChat != nullptr && chain.m_pFriendChat->m_bShow != 0)
    pEdit = dynamic_cast<CRXGUI_Edit*>(chain.m_pFriendChat->Query(4));
  else if (chain.m_pChat != nullptr)
    pEdit = dynamic_cast<CRXGUI_Edit*>(chain.m_pChat->Query(2));
  if (pEdit == nullptr) return;
  // The limit counts markup, not visible characters, and the sum must stay below 512: 400 already
  // there plus a link of 111 passes, 112 is refused with a rolling message.
  if (pEdit->GetXML(0).size() + strLink.size() >= 512) {
    if (CVLMClient_GUI_Rolling* pRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling)
      pRolling->AddText(L"输入框文字长度过长", 0, 1);
    return;
  }
  pEdit->AddLink(strLink.c_str(), strShown.c_str());
}

// ---- the window ----

void CVLMClient_GUI_FengLing::SetText(WORD wID, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight) {
  auto* pText = FengLingControl<CRXGUI_Cooking>(*this, wID);
  // Empty markup means the line is to disappear: both the stored copy and the control's content
  // go.
  if (strMarkup.empty()) {
    m_mapMarkup.erase(wID);
    if (pText != nullptr) pText->Release();
    return;
  }
  m_mapMarkup[wID] = strMarkup;
  if (pText == nullptr) return;
  pText->SetXML(strMarkup.c_str(), 0, 1, 0);
  pText->SetClip(0, 0, dwWidth, dwHeight);
}

// True only when this call opened the window; a refusal and a close both return false.
bool CVLMClient_GUI_FengLing::Toggle() {
  if (!g_Global.CheckServerFeature(1)) return false;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return false;
  if (pHero->GetLevel() < CVLMCommon::m_TableConfig.m_wFengYinLevelMin) {
    vlm_plug_text::ShowNotice(20612);
    return false;
  }
  if (m_bShow != 0) {
    Show(0);
    return false;
  }
  // The contents are brought up to date before Show, so the window does not appear with the state
  // of its last use.
  RefreshSoulStones();
  for (BYTE i = 0; i < FL::msc_dwBagSlots; ++i) SetSlot(pHero->m_FengLing.GetBagSlot(i), i, 1);
  RefreshWorn();
  Show(1);
  g_Global.m_SpecialTask.HideHint(1032);
  return true;
}

// Connects the ten row buttons to m_Row, which therefore holds a control id and not a row number;
// users subtract C_ROW_FIRST.
void CVLMClient_GUI_FengLing::InitRows() {
  for (WORD id = C_ROW_FIRST; id < C_ROW_FIRST + FL::msc_dwRows; ++id)
    if (auto* pRadio = FengLingControl<CRXGUI_RadioButton>(*this, id)) pRadio->SetPin(&m_Row);
  if (auto* pRadio = FengLingControl<CRXGUI_RadioButton>(*this, C_ROW_FIRST)) pRadio->Check(1);
  // Set directly as well, so the first row is selected even if its radio button is missing.
  m_Row = C_ROW_FIRST;
}

// Draws one slot and returns 1 when a spirit was drawn, 0 when the slot was cleared or the entry
// is null. byIndex is the bag slot, or the column when byArea is 2.
int CVLMClient_GUI_FengLing::SetSlot(const BYTE* pSpirit, BYTE byIndex, BYTE byArea) {
  if (pSpirit == nullptr) return 0;
  const WORD wButton = static_cast<WORD>((byArea == 2 ? C_WORN_FIRST : C_BAG_FIRST) + byIndex);
  const CVLMClient_Table_FengLingRes* pRes = g_Global.m_TableFengLingResMgr.Query(FL::SpiritID(pSpirit));
  // A spirit without a resource row has no picture to draw, so it is shown like an empty slot.
  if (FL::SpiritID(pSpirit) == 0 || pRes == nullptr) {
    ClearSlot(wButton);
    return 0;
  }
  const WORD wIcon = GetSlotIcon(byIndex, byArea);
  if (auto* pIcon = FengLingControl<CRXGUI_ImageList>(*this, wIcon)) {
    pIcon->Release();
    pIcon->Create(pRes->m_strIcon.c_str(), 64, 64, 32, 32, 2u * static_cast<DWORD>(pRes->m_nIconIndex > 0 ? pRes->m_nIconIndex : 0),
                  wIcon, m_dwWnd);
    pIcon->Show(1);
  }
  // The related controls lie at fixed distances from the button: the icon at +100, the border at
  // +200. The new ids of any added slot must keep these distances.
  FengLingFrame(*this, static_cast<WORD>(wButton + 200), 0);
  // This also ends the disabled state that a sent move leaves on the button, once the slot is
  // redrawn.
  FengLingEnable(*this, wButton, true);
  return 1;
}

// Turns a button id into the entry it stands for. The id ranges are wider than the slots;
// GetBagSlot and GetSoulSlot return null for the surplus ids, and callers must expect null.
BYTE* CVLMClient_GUI_FengLing::GetSlotData(WORD wButton) const {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return nullptr;
  if (wButton >= C_BAG_FIRST && wButton < 60) return pHero->m_FengLing.GetBagSlot(wButton - C_BAG_FIRST);
  // The row test matters because the values are unsigned: with m_Row below C_ROW_FIRST the
  // subtraction would not give a valid row.
  if (wButton >= C_WORN_FIRST && wButton < 90 && m_Row >= C_ROW_FIRST)
    return FL::GetSoulSlot(wButton - C_WORN_FIRST, m_Row - C_ROW_FIRST);
  return nullptr;
}

void CVLMClient_GUI_FengLing::ClearSlot(WORD wButton) {
  if (auto* pIcon = FengLingControl<CRXGUI_ImageList>(*this, static_cast<WORD>(wButton + 100))) pIcon->Release();
  FengLingFrame(*this, static_cast<WORD>(wButton + 200), 5);
  // An empty slot stays enabled, since it must still accept a dropped spirit.
  FengLingEnable(*this, wButton, true);
}

// Undoes what OnSlot does to a picked slot: the icon goes back to frame 0 and the button is
// enabled again. The picture itself is not redrawn.
void CVLMClient_GUI_FengLing::EnableSlot(WORD wButton) {
  FengLingFrame(*this, static_cast<WORD>(wButton + 100), 0);
  FengLingEnable(*this, wButton, true);
}

// Redraws the six columns of the row selected in m_Row, with the icon, the name and up to three
// attribute lines for each.
void CVLMClient_GUI_FengLing::RefreshWorn() {
  for (BYTE n = 0; n < FL::msc_dwColumns; ++n) {
    const BYTE* pEntry = GetSlotData(static_cast<WORD>(C_WORN_FIRST + n));
    const WORD wID = FL::SpiritID(pEntry);
    if (wID != 0) {
      SetSlot(pEntry, n, 2);
      SetText(static_cast<WORD>(C_NAME_FIRST + n), kFengLingWrap0 + NameXML(wID) + kFengLingWrap1, 512, 512);
      for (DWORD p = 0; p < FL::msc_dwAttrs; ++p) {
        const WORD wValue = FL::AttrValue(pEntry, p);
        // The text ids step by 100 for each position and by 1 for each column: position 2 of
        // column 3 is C_ATTR_FIRST + 203.
        const WORD wText = static_cast<WORD>(C_ATTR_FIRST + 100 * p + n);
        SetText(wText, wValue != 0 ? kFengLingWrap0 + AttrXML(FL::AttrKind(pEntry, p), wValue, wID, false) + kFengLingWrap1
                                   : std::wstring(),
                512, 512);
      }
      continue;
    }
    // An empty column has to be wiped explicitly, because the controls may still show the spirit
    // of the row displayed before.
    ClearSlot(static_cast<WORD>(C_WORN_FIRST + n));
    SetText(static_cast<WORD>(C_NAME_FIRST + n), std::wstring(), 512, 512);
    for (DWORD p = 0; p < FL::msc_dwAttrs; ++p) SetText(static_cast<WORD>(C_ATTR_FIRST + 100 * p + n), std::wstring(), 512, 512);
  }
}

void CVLMClient_GUI_FengLing::RefreshSoulStones() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  if (CRXGUI_Control* pBuy = Query(C_BUY)) {
    // The buy button appears from stage 40 on. The hint is raised only when the button changes
    // from hidden to shown, so later calls do not raise it again.
    if (FL::SixStage() < 40) {
      pBuy->Show(0);
    } else if (pBuy->m_bShow == 0) {
      pBuy->Show(1);
      g_Global.m_SpecialTask.ShowHint(1031, -1, this);
    }
  }
  SetText(C_STONES,
          L"<Root><div Algin = Left><char>魂石：" + std::to_wstring(pHero->LJ_GetLingShi()) + L"</char></div></Root>", 268,
          134);
}

// Maps an equipment position to a grid row. The ten listed positions cover rows 0-9 exactly once,
// for example 11 to row 0 and 1 to row 5; others, such as 2, give 255, which callers must test
// before using it as a row.
BYTE CVLMClient_GUI_FengLing::EquipPosToRow(BYTE byPos) {
  switch (byPos) {
    case 1: return 5;
    case 3: return 6;
    case 4: return 1;
    case 5: return 4;
    case 6: return 2;
    case 7: return 3;
    case 8: return 8;
    case 9: return 7;
    case 10: return 9;
    case 11: return 0;
    default: return 255;
  }
}

// Gives up the current pick without moving anything. It expects a pick to exist; the callers check
// that first.
void CVLMClient_GUI_FengLing::DropPick() {
  CVLMClient_GUI_Chain& chain = FengLingChain();
  // The slot must be enabled before the next line overwrites its number with 255.
  EnableSlot(chain.GetPickedSlot(msc_byPickSource));
  chain.SetPickedSlot(msc_byPickSource, 255);
  chain.CancelDrag();
  g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
}

int CVLMClient_GUI_FengLing::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// Sends the spirit straight to the other container, without a pick: from the bag to the selected
// row, from the grid to the first empty bag slot. Without a hero the entry is null and counts as
// empty, so the first test also protects the later uses of pHero.
void CVLMClient_GUI_FengLing::OnRightClick(WORD wID) {
  BYTE* pEntry = GetSlotData(wID);
  if (FL::SpiritID(pEntry) == 0 || m_Row < C_ROW_FIRST) return;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  const DWORD dwRow = m_Row - C_ROW_FIRST;
  BYTE* pTarget = nullptr;
  WORD wTarget = 0;
  if (wID < C_WORN_FIRST) {
    const CVLMCommon_Table_LingJian* pRow = FengLingRow(FL::SpiritID(pEntry));
    if (pRow == nullptr) return;
    // The column comes from the spirit's own table row, so the target is the one column whose kind
    // matches it.
    pTarget = FL::GetSoulSlot(pRow->m_byPos, dwRow);
    wTarget = static_cast<WORD>(C_WORN_FIRST + pRow->m_byPos);
  } else {
    // A full bag gives 255, for which GetBagSlot returns null, and the test below ends the move
    // quietly.
    const BYTE bySlot = pHero->m_FengLing.FindFreeBagSlot();
    pTarget = pHero->m_FengLing.GetBagSlot(bySlot);
    wTarget = static_cast<WORD>(C_BAG_FIRST + bySlot);
  }
  if (pTarget == nullptr) return;
  if (pHero->m_FengLing.MoveItem(pEntry, pTarget, dwRow)) {
    // Both buttons are disabled while the move is under way, so neither slot can start a second
    // one; SetSlot or ClearSlot enables them again on redraw.
    FengLingEnable(*this, wTarget, false);
    FengLingEnable(*this, wID, false);
    // The spirit leaves the hovered slot, and no hover-out comes: its tooltip goes with it.
    CVLMClient_GUI_TipPlace::Leave(m_TipID, wID);
  }
}

// Works in two phases, told apart by whether a pick exists. The first event picks up the spirit or
// links it to chat, the second puts it down on this slot and asks for the move.
void CVLMClient_GUI_FengLing::OnSlot(WORD wID, DWORD dwEvent, DWORD dwDetail) {
  BYTE* pEntry = GetSlotData(wID);
  if (pEntry == nullptr) return;
  CVLMClient_GUI_Chain& chain = FengLingChain();
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (chain.IsPicked(msc_byPickSource) == 0) {
    // A drop without a pick has nothing to put down, and an empty slot has nothing to pick up.
    if (dwEvent == CRXGUI_Control::EVENT_BUTTON_DROP || FL::SpiritID(pEntry) == 0) return;
    if (dwDetail == 2) {
      LinkToChat(pEntry);
      return;
    }
    // The button id itself is stored as the pick. Slot ids stay below 90, so they fit a BYTE and
    // cannot meet 255, the value for no pick.
    chain.SetPickedSlot(msc_byPickSource, static_cast<BYTE>(wID));
    FengLingEnable(*this, wID, false);
    FengLingFrame(*this, static_cast<WORD>(wID + 100), 1);
    CVLMClient_GUI_Cursor::CFengLing drag{FL::SpiritID(pEntry)};
    g_Global.m_GUI_Mgr.m_Cursor.SetDragFengLingIcon(&drag);
    return;
  }
  // A drag event during a pick belongs to the spirit already held and must not be taken as putting
  // it down.
  if (dwEvent == CRXGUI_Control::EVENT_BUTTON_DRAG) return;
  // Read before the pick is cleared below. Clearing comes before the move, so no pick is left
  // behind whatever MoveItem returns.
  const WORD wPicked = chain.GetPickedSlot(msc_byPickSource);
  BYTE* pSource = GetSlotData(wPicked);
  chain.SetPickedSlot(msc_byPickSource, 255);
  chain.CancelDrag();
  g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
  // The source is looked up afresh, because its entry may have been emptied while the spirit was
  // held.
  if (FL::SpiritID(pSource) == 0) {
    EnableSlot(wPicked);
    return;
  }
  // The source is enabled first and disabled again only if the request was sent. In the other
  // order a sent move would leave it open to a second pick.
  EnableSlot(wPicked);
  if (pHero != nullptr && m_Row >= C_ROW_FIRST && pHero->m_FengLing.MoveItem(pSource, pEntry, m_Row - C_ROW_FIRST)) {
    FengLingEnable(*this, wID, false);
    FengLingEnable(*this, wPicked, false);
  }
}

// Sorts events by control id and kind: the fixed buttons first, then the re-roll buttons, the
// slots, the right click, the row choice and finally hovering. Each path returns 1, so the base
// dialog's handler is not called.
int CVLMClient_GUI_FengLing::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const DWORD dwEvent = HIWORD(static_cast<DWORD>(lParam));
  const DWORD dwDetail = LOWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_Chain& chain = FengLingChain();
  const bool bPicked = chain.IsPicked(msc_byPickSource) != 0;
  // A range test on the event numbers: it depends on click to drop being consecutive button events
  // in the control's enum.
  const bool bClick = dwEvent >= CRXGUI_Control::EVENT_BUTTON_CLICK && dwEvent <= CRXGUI_Control::EVENT_BUTTON_DROP;
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (bClick && wID <= C_SUMMARY) {
    switch (wID) {
      case C_CLOSE:
        // While a spirit is held, the close button only puts it back; a second click closes the
        // window.
        if (bPicked) DropPick();
        else Close();
        break;
      case C_HELP:
        if (FengLingTextExists(20609) && chain.m_pGMWnd != nullptr) {
          chain.m_pGMWnd->Show(0);
          chain.m_pGMWnd->ShowText(vlm_plug_text::QueryText(20609));
          chain.m_pGMWnd->Show(1);
        }
        break;
      case C_SELL: {
        // Selling works on the held spirit, so the player has to pick one up before pressing the
        // button.
        if (!bPicked) {
          vlm_plug_text::ShowNotice(20603);
          break;
        }
        if (!vlm_request::Guards(vlm_request::R_ITEM_LOCK)) break;
        const WORD wPicked = chain.GetPickedSlot(msc_byPickSource);
        const BYTE* pEntry = GetSlotData(wPicked);
        if (FL::SpiritID(pEntry) == 0) {
          vlm_plug_text::ShowNotice(20603);
        } else if (pEntry[12] == FL::msc_byGrid) {
          vlm_plug_text::ShowNotice(20605);
        } else {
          // The box is given the bag slot from byte 13, so the pick is not needed any longer and
          // can be dropped while the question is open.
          g_Global.m_GUI_Mgr.MsgBoxInfo().ConfirmAction(87, pEntry[13]);
          DropPick();
        }
        break;
      }
      case C_BUY:
        // As with closing, a held spirit is put back first and the shop opens only on the next
        // click.
        if (bPicked) {
          DropPick();
        } else if (chain.m_pBuyFengLing != nullptr) {
          chain.m_pBuyFengLing->Show(1);
          g_Global.m_SpecialTask.HideHint(1031);
        }
        break;
      case C_SELL_ALL:
        if (!vlm_request::Guards(vlm_request::R_ITEM_LOCK)) break;
        // The question is not asked while a spirit is held; that click just puts it back.
        if (bPicked) DropPick();
        else g_Global.m_GUI_Mgr.MsgBoxInfo().ShowMsg(vlm_plug_text::QueryText(20614), 90);
        break;
      case C_SUMMARY:
        if (chain.m_pFengLingAttr != nullptr) chain.m_pFengLingAttr->Refresh();
        break;
      default: break;
    }
    return 1;
  }
  // The button's distance from C_REROLL_FIRST is the column: the third button opens column 2 of
  // the selected row.
  if (bClick && wID >= C_REROLL_FIRST && wID < C_REROLL_FIRST + FL::msc_dwColumns) {
    if (chain.m_pChangeFengLing != nullptr && m_Row >= C_ROW_FIRST)
      chain.m_pChangeFengLing->Open(static_cast<BYTE>(wID - C_REROLL_FIRST), static_cast<BYTE>(m_Row - C_ROW_FIRST));
    return 1;
  }
  // The range covers more than slot buttons; OnSlot ignores ids for which GetSlotData finds no
  // entry.
  if (bClick && wID >= 7 && wID < C_REROLL_FIRST) {
    OnSlot(wID, dwEvent, dwDetail);
    return 1;
  }
  if (dwEvent == CRXGUI_Control::EVENT_DBUTTON_RCLICK && pHero != nullptr) {
    OnRightClick(wID);
    return 1;
  }
  if (dwEvent == CRXGUI_Control::EVENT_CHECK_LDOWN) {
    if (bPicked) DropPick();
    else RefreshWorn();
    return 1;
  }
  // Hovering builds the tooltip from the live entry, so it shows the present values. Empty slots
  // show none.
  if (dwEvent == CRXGUI_Control::EVENT_FOCUS) {
    const BYTE* pEntry = GetSlotData(wID);
    CRXGUI_Control* pControl = Query(wID);
    if (FL::SpiritID(pEntry) != 0 && pControl != nullptr) {
      const std::wstring strTip = TipXML(pEntry);
      if (!strTip.empty()) {
        const WORD wShown = CVLMClient_GUI_TipPlace::Show(*this, *pControl, strTip, 150);
        // Remembered only when a tooltip was really placed, so that Leave can compare the slot
        // being left with the one the tooltip belongs to.
        if (wShown != 0) m_TipID = wID;
      }
    }
    return 1;
  }
  if (dwEvent == CRXGUI_Control::EVENT_KILLFOCUS) {
    CVLMClient_GUI_TipPlace::Leave(m_TipID, wID);
    return 1;
  }
  return 1;
}

// The hints are processed after the dialog is drawn, which puts them on top of its controls.
void CVLMClient_GUI_FengLing::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  g_Global.m_SpecialTask.ProcessHints(this, dt, debug, pCache);
}

// ---- the summary ----

const BYTE CVLMClient_GUI_FengLingAttr::msc_byOrder[17] = {12, 14, 13, 15, 16, 10, 11, 2, 4, 5, 6, 7, 17, 1, 3, 8, 9};

// Adds up the activated attributes of all 60 entries of the active soul, not just of the selected
// row, then builds one line for each kind and shows the window. The sums are made anew at each
// call.
void CVLMClient_GUI_FengLingAttr::Refresh() {
  // Indexed by attribute kind 0-17. Kind 0 has a place but no line, since msc_byOrder lists the
  // kinds 1-17, each once.
  WORD wSums[18] = {};
  for (DWORD row = 0; row < FL::msc_dwRows; ++row)
    for (DWORD col = 0; col < FL::msc_dwColumns; ++col) {
      const BYTE* pEntry = FL::GetSoulSlot(col, row);
      if (FL::SpiritID(pEntry) == 0) continue;
      for (DWORD p = 0; p < FL::msc_dwAttrs; ++p) {
        const BYTE byKind = FL::AttrKind(pEntry, p);
        const WORD wValue = FL::AttrValue(pEntry, p);
        // Values of the same kind add up across spirits and positions: 30 and 45 of kind 2 give
        // 75. The kind is tested because it indexes the array.
        if (wValue != 0 && byKind < 18) wSums[byKind] = static_cast<WORD>(wSums[byKind] + wValue);
      }
    }
  std::wstring strBody;
  for (BYTE byKind : msc_byOrder) {
    // A kind without a text is left out; a kind with a text but no worn attribute still gets its
    // line, with the value 0.
    if (!FengLingTextExists(20700u + byKind)) continue;
    strBody += vlm_plug_text::FormatText(20700u + byKind, {L"ff00ff00", std::to_wstring(wSums[byKind])}) + L"<br Gap = 2/>";
  }
  m_strMarkup = kFengLingWrap0 + strBody + kFengLingWrap1;
  if (auto* pText = FengLingControl<CRXGUI_Cooking>(*this, 200)) {
    pText->SetXML(m_strMarkup.c_str(), 0, 1, 0);
    pText->SetClip(0, 0, 512, 512);
  }
  Show(1);
}

int CVLMClient_GUI_FengLingAttr::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_FengLingAttr::OnCommand(DWORD wParam, long lParam) {
  // Here the base dialog goes first, and button 100 closes the window only if the base did not
  // take the event.
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  if (HIWORD(static_cast<DWORD>(lParam)) == CRXGUI_Control::EVENT_BUTTON_CLICK && HIWORD(wParam) == 100) {
    Show(0);
    return 1;
  }
  return 0;
}
