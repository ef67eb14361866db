/*
 * Builds the markup of item links and puts it into a chat input, and runs the popup that describes
 * a linked item. ShowItem frees the former item, takes over the new one, lets the item tip
 * window's builders fill the popup's controls, then measures the result to size and place the
 * window. The star and gem effects are not controls of the dialog, so Show stops them and Draw
 * paints them separately.
 */
#include "VLMClient_GUI_ItemLink.h"

#include <algorithm>

#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "RXGUI_Merge.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Item.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "tzp_text.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_EquipTip.h"
#include "VLMClient_GUI_FriendChat.h"
#include "VLMClient_GUI_Mgr.h"

namespace {
constexpr WORD msc_wChatInput = 2;
constexpr WORD msc_wFriendChatInput = 4;

std::wstring ItemName(DWORD dwTypeID) {
  const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  return row != nullptr ? row->m_wstrName : std::wstring();
}

size_t Units(const std::wstring& text) { return tzp::Utf16Length(text.data(), text.size()); }

// The item tip window whose builders fill the popup (the chain's, or one of our own while
// the chain has none).
CVLMClient_GUI_EquipTip& EquipTip() {
  // Static, so that the reference handed out stays valid after the call.
  static CVLMClient_GUI_EquipTip s_Spare;
  auto* tip = dynamic_cast<CVLMClient_GUI_EquipTip*>(g_Global.m_GUI_Mgr.m_Chain.Query(I_EQUIPTIP));
  return tip != nullptr ? *tip : s_Spare;
}
}  // namespace

// Reset still finds the controls here, because the base class is destroyed only after this body.
CVLMClient_GUI_ItemLink::~CVLMClient_GUI_ItemLink() { Reset(); }

// The fragment closes the char element it lands in and opens a new one after itself, so it must be
// inserted inside a char element. The same colour is given three times, which keeps the link from
// changing colour under the mouse or when pressed.
std::wstring CVLMClient_GUI_ItemLink::LinkXML(const std::wstring& strColor, DWORD dwLinkID, const std::wstring& strText) {
  const std::wstring id = std::to_wstring(dwLinkID);
  return L"</char><char Color = " + strColor + L" FoucsColor = " + strColor + L" DownColor = " + strColor +
         L" ClickID = " + id + L" Data = " + id + L" Stroke = ff221f0d>" + vlm_markup::MarkupText(strText) +
         L"</char><char>";
}

std::wstring CVLMClient_GUI_ItemLink::GetItemLinkXML(DWORD dwLinkID, DWORD dwTypeID) {
  const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  if (row == nullptr) return std::wstring();
  const wchar_t* color = CVLMCommon_Item::Sort(dwTypeID) == CVLMCommon_Item::SORT_EQUIP ? GetItemNameColor(dwTypeID) : L"ffffffff";
  // The name is passed raw because LinkXML escapes it; escaping here too would show the escapes to
  // the player.
  return LinkXML(color, dwLinkID, L"[" + row->m_wstrName + L"]");
}

std::wstring CVLMClient_GUI_ItemLink::LinkName(const CVLMClient_Item* pItem) {
  if (pItem == nullptr) return std::wstring();
  if (const auto* soul = dynamic_cast<const CVLMClient_ItemEquipHun*>(pItem)) {
    // An equipment soul is named after the equipment it came from (the first value it keeps).
    return ItemName(soul->CVLMCommon_ItemZhuangBeiZhiHun::m_dwValue[0]) + L"之魂";
  }
  return ItemName(pItem->m_dwTypeID);
}

int CVLMClient_GUI_ItemLink::InsertItemLink(const CVLMClient_Item* pItem) {
  if (pItem == nullptr) return 0;
  const std::wstring text = L"[" + LinkName(pItem) + L"]";
  const std::wstring fragment = LinkXML(GetItemNameColor(pItem->m_dwTypeID), pItem->m_dwID, text);
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CRXGUI_Edit* input = nullptr;
  CRXGUI_Dialog* friendChat = chain.m_pFriendChat;
  // A shown friend chat takes the link even if its input is not found: there is no fall back to
  // the main chat then, and the result is 0 without a notice.
  if (friendChat != nullptr && friendChat->m_bShow != 0)
    input = dynamic_cast<CRXGUI_Edit*>(friendChat->Query(msc_wFriendChatInput));
  else if (chain.m_pChat != nullptr)
    input = dynamic_cast<CRXGUI_Edit*>(chain.m_pChat->Query(msc_wChatInput));
  if (input == nullptr) return 0;
  // The limit counts markup, not the visible text, so a short name still costs its whole fragment.
  // With 400 units in the input a fragment of 111 fits (511), one of 112 is refused (512).
  if (Units(input->GetXML(1)) + Units(fragment) >= msc_nInputMax) {
    ShowNoticeText(L"输入框文字长度过长", 0);
    return 0;
  }
  input->AddLink(fragment.c_str(), text.c_str());
  return 1;
}

// Leaves the window shown or hidden as it was. Each control is checked, so this also works on a
// dialog whose script has not been run.
void CVLMClient_GUI_ItemLink::Reset() {
  if (CRXGUI_Control* icon = Query(C_ICON)) icon->Show(0);
  for (WORD id : {C_TITLE, C_NEED, C_DESC, C_EXTRA})
    if (CRXGUI_Control* control = Query(id)) control->Release();
  if (m_pItem != nullptr) {
    CVLMClient_Core_Global::DeleteClientItem(m_pItem);
    // Cleared so that a later Reset, at the latest the destructor's, does not free the item twice.
    m_pItem = nullptr;
  }
  for (CVLMClient_GUIEffect& effect : m_GemEffects) effect.Stop();
}

// The item must not be the one already held, since Reset frees that one first. A null item just
// empties the popup and does not show it.
void CVLMClient_GUI_ItemLink::ShowItem(CVLMClient_Item* pItem) {
  Reset();
  m_pItem = pItem;
  if (pItem == nullptr) return;
  CVLMClient_GUI_EquipTip& tip = EquipTip();
  auto* title = dynamic_cast<CRXGUI_Cooking*>(Query(C_TITLE));
  auto* need = dynamic_cast<CRXGUI_Cooking*>(Query(C_NEED));
  auto* desc = dynamic_cast<CRXGUI_Cooking*>(Query(C_DESC));
  auto* extra = dynamic_cast<CRXGUI_Cooking*>(Query(C_EXTRA));
  auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(C_ICON));
  // Comes before the builders: they are given only a control to fill and work from the item set
  // here.
  tip.SetItem(pItem, pItem->m_dwTypeID, CVLMClient_GUI_EquipTip::MODE_OTHER, false);
  if (title != nullptr) tip.BuildTitle(title, 5);
  if (need != nullptr) tip.BuildRequirements(need);
  if (icon != nullptr) tip.SetIcon(icon);
  if (desc != nullptr) tip.BuildDescription(desc, extra, false);
  if (extra != nullptr) tip.PlayStarEffects(extra, m_StarEffects, m_GemEffects, 0, 0);
  // The size: the widest of the title, the requirements beside the icon and the
  // description; the height of the taller of requirements and icon, plus the description.
  const long long titleW = title != nullptr ? title->GetXMLMaxWidth() : 0;
  // A control the script does not have counts as zero in the sums, so the popup can still be
  // sized.
  const long long needW = need != nullptr ? need->GetXMLMaxWidth() : 0;
  const long long needH = need != nullptr ? need->GetXMLHeight() : 0;
  const long long needY = need != nullptr ? need->m_nY : 0;
  const long long iconW = icon != nullptr ? icon->Width() : 0;
  const long long iconH = icon != nullptr ? icon->Height() : 0;
  const long long iconY = icon != nullptr ? icon->m_nY : 0;
  const long long descW = desc != nullptr ? desc->GetXMLMaxWidth() : 0;
  const long long descH = desc != nullptr ? desc->GetXMLHeight() : 0;
  long long width = std::max(std::max(titleW, needW + iconW), descW);
  // With requirements 60 high at y 30, an icon 40 high and a description of 100, this gives 60 +
  // 30 + 100 + 10 = 200.
  long long height = (needH >= iconH ? needH + needY : iconH + iconY) + descH + 10;
  // A content width of 180 becomes 190 with the margin and is then raised to the minimum of 200.
  width = std::max(width + 10, 200LL);
  height = std::max(height, static_cast<long long>(tip.m_nBackHeight));
  if (auto* back = dynamic_cast<CRXGUI_Merge*>(Query(C_BACK)))
    back->ChangeMergeImage(static_cast<DWORD>(width + 4), static_cast<DWORD>(height), 1);
  // Centred just above the main HUD.
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  // Without the main HUD the popup stands on the bottom edge of the screen.
  const long long hudY = gui.m_Chain.m_pBase != nullptr ? gui.m_Chain.m_pBase->m_nY : gui.m_nScreenHeight;
  // On a screen 1024 wide with the HUD at y 700, a popup of 300 x 200 goes to (362, 500).
  SetPos(RXGUI_ClampLong((static_cast<long long>(gui.m_nScreenWidth) - width) / 2), RXGUI_ClampLong(hudY - height));
  if (CRXGUI_Control* close = Query(C_CLOSE)) close->SetPos(RXGUI_ClampLong(width - close->Width()), 2);
  Show(1);
}

// Escape and the close button both hide the popup through here, so the effects end with it in
// either case.
void CVLMClient_GUI_ItemLink::Show(int show) {
  if (show == 0) {
    for (CVLMClient_GUIEffect& effect : m_StarEffects) effect.Stop();
    for (CVLMClient_GUIEffect& effect : m_GemEffects) effect.Stop();
  }
  CRXGUI_Dialog::Show(show);
}

int CVLMClient_GUI_ItemLink::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// Reports each command as handled and does not pass it to the base class.
int CVLMClient_GUI_ItemLink::OnCommand(DWORD wParam, long lParam) {
  if (HIWORD(static_cast<DWORD>(lParam)) == CRXGUI_Control::EVENT_BUTTON_CLICK && HIWORD(wParam) == C_CLOSE) Show(0);
  return 1;
}

void CVLMClient_GUI_ItemLink::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  if (m_bShow == 0) return;
  // Drawn after the dialog, so that the effects lie over its controls.
  for (CVLMClient_GUIEffect& effect : m_StarEffects) effect.Draw(frameSeconds);
  for (CVLMClient_GUIEffect& effect : m_GemEffects) effect.Draw(frameSeconds);
}
