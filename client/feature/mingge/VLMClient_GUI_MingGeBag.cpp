// The fate-star window, the fate-star tips and the chat link of a star.
#include "VLMClient_GUI_MingGeBag.h"

#include <ctime>
#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "VLMClient_GUI_AvatarSouls.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_FriendChat.h"
#include "VLMClient_GUI_LieMing.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MingGeChange.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ModelMgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_MsgBoxInput.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_GUI_TipPlace.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_MingGe.h"

namespace {

// Slots have two addresses: an index within an area (1 bag, 0 worn), or one flat position where
// the bag comes first and the worn slots follow. With the 20 bag places and 8 worn slots listed
// below, position 3 is bag place 3 and position 22 is worn slot 2. Picks, moves and prompts start
// from flat positions, and SplitPos turns them into an area and an index.
constexpr BYTE kBagPlaces = CVLMClient_MingGe::msc_byBagPlaces;
constexpr BYTE kBagWorn = CVLMClient_MingGe::msc_byWornSlots;
constexpr BYTE kBagVNMingGe = 30;
constexpr DWORD kMingGeLinkLimit = 512;

CVLMClient_GUI_Chain& BagChain() { return g_Global.m_GUI_Mgr.m_Chain; }
// Null while there is no hero, so each user tests the result before reading stars.
CVLMClient_MingGe* BagState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_MingGe : nullptr; }
const CVLMCommon_Table_MingGe* BagRow(DWORD dwType) { return CVLMCommon::m_TableMingGeMgr.Query(dwType); }

std::wstring BagFormat(DWORD dwTextID, std::initializer_list<std::wstring> values) {
  return vlm_plug_text::FormatText(dwTextID, values);
}

// The position of a slot button (100-107 worn, 300-319 bag), 255 for other controls.
BYTE MingGeBagPosOf(WORD wID) {
  // Worn buttons are shifted past the bag range: button 102 gives 20 + 102 - 100 = 22.
  if (wID >= CVLMClient_GUI_MingGeBag::C_WORN && wID < CVLMClient_GUI_MingGeBag::C_WORN + kBagWorn)
    return static_cast<BYTE>(kBagPlaces + wID - CVLMClient_GUI_MingGeBag::C_WORN);
  if (wID >= CVLMClient_GUI_MingGeBag::C_BAG && wID < CVLMClient_GUI_MingGeBag::C_BAG + kBagPlaces)
    return static_cast<BYTE>(wID - CVLMClient_GUI_MingGeBag::C_BAG);
  return 255;
}

void MingGeBagRolling(const std::wstring& strText) {
  if (CVLMClient_GUI_Rolling* pRolling = g_Global.m_GUI_Mgr.m_ModalChain.m_pRolling) pRolling->AddText(strText, 0, 1);
}

}  // namespace

// ---- texts ----

std::wstring GetMingGeLevelWord(DWORD dwLevel) { return dwLevel < 5 ? L"低级" : (dwLevel < 10 ? L"中级" : L"高级"); }

// The result closes one char element and opens another around the line break, so it is a fragment
// that has to sit inside a char element. An unknown type gives an empty string. Stars of the Exp
// type show a level word (level 4 低级, 5 中级, 10 高级), the others their number.
std::wstring GetMingGeSlotCaption(WORD wType) {
  const CVLMCommon_Table_MingGe* pRow = BagRow(wType);
  if (pRow == nullptr) return std::wstring();
  const std::wstring strName = vlm_markup::MarkupText(pRow->m_wstrName);
  if (pRow->m_eType == MingGe::E_Type_Exp)
    return strName + L"</char><br Gap = -4/><char>" + GetMingGeLevelWord(pRow->m_dwLevel);
  return strName + L"</char><br Gap = -4/><char>" + std::to_wstring(pRow->m_dwLevel) + L"级";
}

// Builds a whole Root document, unlike the slot caption. For the Exp type dwExp is ignored and the
// row's m_dwEatenExp is shown; for the others dwExp is the star's own experience.
std::wstring GetMingGeTipText(WORD wType, DWORD dwExp) {
  const CVLMCommon_Table_MingGe* pRow = BagRow(wType);
  if (pRow == nullptr) return std::wstring();
  const std::wstring strColor = GetMingGeGradeColorText(pRow->m_eQuality);
  const std::wstring strName = vlm_markup::MarkupText(pRow->m_wstrName);
  const std::wstring strDesc = vlm_markup::MarkupText(pRow->m_wstrDesc);
  if (pRow->m_eType == MingGe::E_Type_Exp)
    return L"<Root><div Algin = Left Stroke = ff1c1c1c><char Color = " + strColor + L">" + strName + L" " +
           GetMingGeLevelWord(pRow->m_dwLevel) + L"</char><br Gap = 0/>\t\t\t<char Color = ffffffff>可提升" +
           std::to_wstring(pRow->m_dwEatenExp) + L"点运势经验</char><br Gap = 0/>\t\t\t<char Color = ffcc3300>" +
           strDesc + L"</char>\t\t\t</div></Root>";
  // The shown experience is capped at the level-up value, so 1200 of 1000 reads 1000/1000.
  const DWORD dwShown = dwExp < pRow->m_dwLevelUpExp ? dwExp : pRow->m_dwLevelUpExp;
  return L"<Root><div Algin = Left Stroke = ff1c1c1c><char Color = " + strColor + L">" + strName + L" " +
         std::to_wstring(pRow->m_dwLevel) + L"级</char><br Gap = 0/>\t\t\t<char Color = ffffffff>运势经验 " +
         std::to_wstring(dwShown) + L"/" + std::to_wstring(pRow->m_dwLevelUpExp) +
         L"</char><br Gap = 0/>\t\t\t<char Color = ffcc3300>" + strDesc + L"</char>\t\t\t</div></Root>";
}

// For places that know a type but no particular star: the experience line is left out. The Exp
// type can share the full tip with a 0, because that branch does not read the experience.
std::wstring GetMingGeTipTextByType(WORD wType) {
  const CVLMCommon_Table_MingGe* pRow = BagRow(wType);
  if (pRow == nullptr) return std::wstring();
  if (pRow->m_eType == MingGe::E_Type_Exp) return GetMingGeTipText(wType, 0);
  return L"<Root><div Algin = Left Stroke = ff1c1c1c><char Color = " + GetMingGeGradeColorText(pRow->m_eQuality) +
         L">" + vlm_markup::MarkupText(pRow->m_wstrName) + L" " + std::to_wstring(pRow->m_dwLevel) +
         L"级</char><br Gap = 0/>\t\t\t<char Color = ffcc3300>" + vlm_markup::MarkupText(pRow->m_wstrDesc) +
         L"</char>\t\t\t</div></Root>";
}

// Closes the surrounding char element before the link and opens a new one after it, so it must be
// inserted inside char text. The Data field carries the star as type and experience: type 12 with
// 340 gives MingGex12x340. Whoever changes this layout must change its readers too.
std::wstring GetMingGeLinkMarkup(WORD wType, DWORD dwExp, DWORD dwClickID) {
  const CVLMCommon_Table_MingGe* pRow = BagRow(wType);
  if (pRow == nullptr) return std::wstring();
  // The colour is markup text ("ff377abe"), written as text where the link names it.
  const std::wstring strColor = GetMingGeGradeColorText(pRow->m_eQuality);
  return L"</char><char Color = " + strColor + L" FoucsColor = " + strColor + L" DownColor = " + strColor +
         L" ClickID = " + std::to_wstring(dwClickID) + L" Stroke = ff221f0d Data = MingGex" + std::to_wstring(wType) +
         L"x" + std::to_wstring(dwExp) + L">[" + vlm_markup::MarkupText(pRow->m_wstrName) + L"]</char><char>";
}

// The link goes to the friend chat's input when that window is shown, otherwise to the main
// chat's. The choice is made once: if the chosen window has no edit under that ID, nothing is
// inserted and the other window is not tried.
void InsertMingGeLink(WORD wType, DWORD dwExp) {
  const CVLMCommon_Table_MingGe* pRow = BagRow(wType);
  if (pRow == nullptr) return;
  const std::wstring strLink = GetMingGeLinkMarkup(wType, dwExp, static_cast<DWORD>(std::time(nullptr)));
  const std::wstring strName = L"[" + pRow->m_wstrName + L"]";
  CVLMClient_GUI_Chain& chain = BagChain();
  CRXGUI_Edit* pInput = nullptr;
  if (chain.m_pFriendChat != nullptr && chain.m_pFriendChat->m_bShow != 0)
    pInput = dynamic_cast<CRXGUI_Edit*>(chain.m_pFriendChat->Query(4));
  else if (chain.m_pChat != nullptr)
    pInput = dynamic_cast<CRXGUI_Edit*>(chain.m_pChat->Query(2));
  if (pInput == nullptr) return;
  // The limit counts the wide characters of the input's markup, not the visible text. With 400
  // already there, a link of 111 fits and one of 112 is refused, since reaching 512 is already too
  // long.
  if (pInput->GetXML(1).size() + strLink.size() >= kMingGeLinkLimit) {
    MingGeBagRolling(L"输入框文字长度过长");
    return;
  }
  pInput->AddLink(strLink.c_str(), strName.c_str());
}

// ---- the window ----

CVLMClient_GUI_MingGeBag::CVLMClient_GUI_MingGeBag() {}
CVLMClient_GUI_MingGeBag::~CVLMClient_GUI_MingGeBag() {}

// The leading :: is needed: without it the member would find its own name first and call itself
// without end.
std::wstring CVLMClient_GUI_MingGeBag::GetMingGeTipText(WORD wType, DWORD dwExp) { return ::GetMingGeTipText(wType, dwExp); }
void CVLMClient_GUI_MingGeBag::InsertMingGeLink(WORD wType, DWORD dwExp) { ::InsertMingGeLink(wType, dwExp); }

// byArea is 1 for the bag and 0 for the worn slots. Null comes back for another area, an index out
// of range or a control that is not a button, so callers test it.
CRXGUI_Button* CVLMClient_GUI_MingGeBag::GetSlotButton(BYTE byIndex, BYTE byArea) {
  if (byArea == 0 && byIndex < kBagWorn) return dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(C_WORN + byIndex)));
  if (byArea == 1 && byIndex < kBagPlaces) return dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(C_BAG + byIndex)));
  return nullptr;
}

CRXGUI_Button* CVLMClient_GUI_MingGeBag::GetSlotButtonByPos(BYTE byPos) {
  if (byPos < kBagPlaces) return GetSlotButton(byPos, 1);
  if (byPos < kBagPlaces + kBagWorn) return GetSlotButton(static_cast<BYTE>(byPos - kBagPlaces), 0);
  return nullptr;
}

// Changes its argument in place: 23 returns 0 and leaves 3, while 7 returns 1 and stays 7. There
// is no upper check, so the position must be a valid one, and a caller that still needs the flat
// position passes a copy.
BYTE CVLMClient_GUI_MingGeBag::SplitPos(BYTE& byPos) {
  if (byPos < kBagPlaces) return 1;
  byPos = static_cast<BYTE>(byPos - kBagPlaces);
  return 0;
}

// Draws the caption and starts the star's effect on the button. A missing button, star or table
// row leaves both as they were, which is why a redraw clears the slot beforehand.
void CVLMClient_GUI_MingGeBag::Caption(CRXGUI_Button* pButton, CVLMClient_GUIEffect& effect,
                                       const CVLMClient_MingGe::STAR* pStar) {
  if (pButton == nullptr || pStar == nullptr) return;
  const CVLMCommon_Table_MingGe* pRow = BagRow(pStar->m_wID);
  if (pRow == nullptr) return;
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  pButton->SetText(GetMingGeSlotCaption(pStar->m_wID), 3, GetMingGeGradeColor(pRow->m_eQuality), gui.m_strFont,
                   gui.GetClientFontSize(kBagVNMingGe), 76);
  pButton->m_Text.ChangeStrokeColor(0xff000000, -1);
  // The offset is added to the position the text has after SetText, so this stays behind that
  // call.
  pButton->m_Text.SetPos(pButton->m_Text.m_nX - 9, pButton->m_Text.m_nY + 6);
  effect.Play(static_cast<int>(pRow->m_dwEffectID), pButton, 1, 0);
}

// The souls window while it shows the hero's active soul (its star slots follow the worn
// stars), with that soul's index; null otherwise.
CVLMClient_GUI_AvatarSouls* CVLMClient_GUI_MingGeBag::ActiveSoulsWnd(BYTE& bySoul) {
  CVLMClient_GUI_AvatarSouls* pSouls = g_Global.m_GUI_Mgr.m_Chain.m_pAvatarSouls;
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pSouls == nullptr || pHero == nullptr || pSouls->IsShow() == 0) return nullptr;
  const DWORD dwSoul = pHero->m_YuanShen.GetCurrentIndex();
  // The hero wears one set of stars, shown for the active soul. If the window is on another soul's
  // page, updating it would put these stars on the wrong soul.
  if (pSouls->ShownSoul() != dwSoul) return nullptr;
  bySoul = static_cast<BYTE>(dwSoul);
  return pSouls;
}

// The record's m_byKept[0] must hold the index within the area, not the flat position; callers
// that start from a flat position convert it on a copy first.
void CVLMClient_GUI_MingGeBag::SetStar(const CVLMClient_MingGe::STAR* pStar, BYTE byInBag) {
  if (byInBag == 1) SetBagStar(pStar);
  if (byInBag == 0) SetWornStar(pStar);
}

void CVLMClient_GUI_MingGeBag::SetBagStar(const CVLMClient_MingGe::STAR* pStar) {
  if (pStar == nullptr || pStar->m_byKept[0] >= kBagPlaces) return;
  const BYTE byIndex = pStar->m_byKept[0];
  Caption(GetSlotButton(byIndex, 1), m_BagEffect[byIndex], pStar);
}

// Also passes the star to the souls window when that shows the active soul, so both windows follow
// one change. ClearWornSlot is the counterpart and does the same for removal.
void CVLMClient_GUI_MingGeBag::SetWornStar(const CVLMClient_MingGe::STAR* pStar) {
  if (pStar == nullptr || pStar->m_byKept[0] >= kBagWorn) return;
  const BYTE byIndex = pStar->m_byKept[0];
  Caption(GetSlotButton(byIndex, 0), m_WornEffect[byIndex], pStar);
  BYTE bySoul = 0;
  if (CVLMClient_GUI_AvatarSouls* pSouls = ActiveSoulsWnd(bySoul)) pSouls->SetStarSlot(bySoul, *pStar, byIndex);
}

void CVLMClient_GUI_MingGeBag::ClearSlot(BYTE byIndex, BYTE byArea) {
  if (byArea == 0) ClearWornSlot(byIndex);
  if (byArea == 1) ClearBagSlot(byIndex);
}

// Only the view is emptied: the rendered text, its stored string and the effect. The star record
// stays, which lets a picked star vanish from its slot and be redrawn from the record later.
void CVLMClient_GUI_MingGeBag::ClearBagSlot(BYTE byIndex) {
  if (byIndex >= kBagPlaces) return;
  if (CRXGUI_Button* pButton = GetSlotButton(byIndex, 1)) {
    pButton->m_Text.Release();
    pButton->m_strText.clear();
  }
  m_BagEffect[byIndex].Stop();
}

void CVLMClient_GUI_MingGeBag::ClearWornSlot(BYTE byIndex) {
  if (byIndex >= kBagWorn) return;
  if (CRXGUI_Button* pButton = GetSlotButton(byIndex, 0)) {
    pButton->m_Text.Release();
    pButton->m_strText.clear();
  }
  m_WornEffect[byIndex].Stop();
  BYTE bySoul = 0;
  if (CVLMClient_GUI_AvatarSouls* pSouls = ActiveSoulsWnd(bySoul)) pSouls->ClearStarSlot(bySoul, byIndex);
}

// A disabled button also marks a slot as busy. SlotAction disables the slot of a picked star,
// MoveStar both ends of a request, and MergeNextPair refuses to start while a bag button is
// disabled. RefreshSlot lifts the mark.
void CVLMClient_GUI_MingGeBag::EnableSlot(BYTE byPos, int bEnable) {
  if (CRXGUI_Button* pButton = GetSlotButtonByPos(byPos)) pButton->Disable(bEnable != 0 ? 0 : 1);
}

// Redraws the slot from its record and enables its button, which makes it the way to undo a pick.
// An empty slot is only enabled; its old caption is not removed here, so a caller that emptied it
// uses ClearSlot.
void CVLMClient_GUI_MingGeBag::RefreshSlot(BYTE byPos) {
  if (byPos >= kBagPlaces + kBagWorn) return;
  if (CVLMClient_MingGe* pState = BagState())
    if (const CVLMClient_MingGe::STAR* pStar = pState->GetSlot(byPos)) {
      // The worn records name their slot; the window draws by the position it was asked for.
      CVLMClient_MingGe::STAR star = *pStar;
      // For position 21 the copy gets index 1 and goes to the worn area.
      BYTE byIndex = byPos;
      const BYTE byArea = SplitPos(byIndex);
      star.m_byKept[0] = byIndex;
      SetStar(&star, byArea);
    }
  EnableSlot(byPos, 1);
}

// Rebuilds all slots from the hero's state. Without a hero the open counts are 0, so the frames
// are hidden and the slots emptied.
void CVLMClient_GUI_MingGeBag::RefreshAll() {
  CVLMClient_MingGe* pState = BagState();
  const BYTE byOpen = pState != nullptr ? pState->m_byBagOpen : 0;
  const BYTE byWorn = pState != nullptr ? pState->m_byWornOpen : 0;
  for (BYTE n = 0; n < kBagPlaces; ++n) {
    if (CRXGUI_Control* pFrame = Query(static_cast<WORD>(C_BAG_FRAME + n))) pFrame->Show(n < byOpen ? 1 : 0);
    const CVLMClient_MingGe::STAR* pStar = pState != nullptr ? pState->GetBagStar(n) : nullptr;
    // Clearing comes before drawing because the caption is skipped for an empty place or an
    // unknown type, and the previous star would stay visible. The same holds for the worn slots
    // below.
    ClearBagSlot(n);
    if (pStar != nullptr) {
      CVLMClient_MingGe::STAR star = *pStar;
      star.m_byKept[0] = n;
      SetBagStar(&star);
    }
  }
  for (BYTE n = 0; n < kBagWorn; ++n) {
    if (CRXGUI_Control* pFrame = Query(static_cast<WORD>(C_WORN_FRAME + n))) pFrame->Show(n < byWorn ? 1 : 0);
    const CVLMClient_MingGe::STAR* pStar = pState != nullptr ? pState->GetEquippedStar(n) : nullptr;
    // This clears the matching slot in the souls window too, and SetWornStar fills it again.
    ClearWornSlot(n);
    if (pStar != nullptr) {
      CVLMClient_MingGe::STAR star = *pStar;
      star.m_byKept[0] = n;
      SetWornStar(&star);
    }
  }
  m_strHint = vlm_plug_text::QueryText(6921);
  if (auto* pHint = dynamic_cast<CRXGUI_Cooking*>(Query(C_HINT))) {
    pHint->SetXML(m_strHint.c_str(), 0, 1, 0);
    pHint->SetClip(0, 0, 255, 30);
  }
  // Toggle reads this to do the full rebuild just once, on the first opening that passes its
  // checks.
  m_Initialised = 1;
}

// Shows 0 without a hero. Toggle calls it each time the window appears, so the figure is
// recomputed then even though the slots are not rebuilt.
void CVLMClient_GUI_MingGeBag::RefreshPower() {
  CVLMClient_MingGe* pState = BagState();
  m_strPower = L"<Root><div Algin = Left Stroke = ff000000><char>" +
               std::to_wstring(pState != nullptr ? pState->GetEquippedPower() : 0) + L"</char></div></Root>";
  if (auto* pText = dynamic_cast<CRXGUI_Cooking*>(Query(C_POWER))) {
    pText->SetXML(m_strPower.c_str(), 0, 1, 0);
    pText->SetClip(0, 0, 512, 40);
  }
}

void CVLMClient_GUI_MingGeBag::Toggle() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr || !g_Global.CheckServerFeature(1)) return;
  // Below the required level the window stays as it is and the notice flies from button 24 of the
  // base window, the same button that flashes for a slot ready to unlock.
  if (pHero->GetLevel() < CVLMCommon::m_TableConfig.m_wMingGeLevelMin) {
    CVLMClient_GUI_Base* pBase = BagChain().m_pBase;
    g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(vlm_plug_text::QueryText(6918), L"ffff0000",
                                            pBase != nullptr ? pBase->Query(24) : nullptr);
    return;
  }
  if (m_Initialised == 0) RefreshAll();
  Show(m_bShow != 0 ? 0 : 1);
  // m_bShow is read again after Show, so this tests the new state: the hint and the power are
  // handled on opening, not on closing.
  if (m_bShow != 0) {
    g_Global.m_SpecialTask.HideHint(1029);
    RefreshPower();
  }
}

// Returns 1 when the request was sent and 0 when nothing was changed. It serves moves and merges
// alike; the stars themselves are not touched here. After a 1 both buttons stay disabled until
// someone refreshes or enables them.
int CVLMClient_GUI_MingGeBag::MoveStar(BYTE bySrcPos, BYTE byDstPos) {
  if (bySrcPos >= kBagPlaces + kBagWorn || byDstPos >= kBagPlaces + kBagWorn) return 0;
  // Checked before the buttons are disabled, so a refusal leaves no slot locked.
  if (!vlm_request::Guards(vlm_request::R_ITEM_LOCK)) return 0;
  EnableSlot(bySrcPos, 0);
  EnableSlot(byDstPos, 0);
  BYTE bySrc = bySrcPos;
  BYTE byDst = byDstPos;
  // Bag place 3 to worn slot 1 comes in as positions 3 and 21 and is sent as area 1 index 3, area
  // 0 index 1.
  const BYTE bySrcArea = SplitPos(bySrc);
  const BYTE byDstArea = SplitPos(byDst);
  vlm_request::Send<CVLMCommon_Msg_CG_MingGeMove>(vlm_request::R_NONE, bySrcArea, bySrc, byDstArea, byDst);
  return 1;
}

void CVLMClient_GUI_MingGeBag::AskDiscard(BYTE byPos) {
  CVLMClient_MingGe* pState = BagState();
  if (pState == nullptr || byPos >= kBagPlaces + kBagWorn || pState->GetSlot(byPos) == nullptr) return;
  // A star dragged here was cleared from its slot when picked. Redrawing it before the lock check
  // and the prompt keeps it visible if either stops the discard.
  RefreshSlot(byPos);
  if (!vlm_request::Guards(vlm_request::R_ITEM_LOCK)) return;
  if (CVLMClient_GUI_MsgBoxInput* pBox = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInput) {
    BYTE byIndex = byPos;
    const BYTE byArea = SplitPos(byIndex);
    // The prompt gets the index within the area, so the area has to travel in the action number:
    // 21 for the bag, 22 for worn.
    pBox->OpenWithPrompt(vlm_plug_text::QueryText(6900), byIndex, byArea == 1 ? 21 : 22);
  }
}

// Sends at most one merge and returns 1 if it did, 0 if none was possible or something blocked it.
// The caller comes back for the next pair, because each merge changes which stars are left.
int CVLMClient_GUI_MingGeBag::MergeNextPair() {
  CVLMClient_GUI_Chain& chain = BagChain();
  // A picked star's button is disabled. Without this redraw the check below would take it for a
  // move in progress and refuse.
  if (chain.IsPicked(msc_byPickSource) != 0) RefreshSlot(chain.GetPickedSlot(msc_byPickSource));
  for (BYTE n = 0; n < kBagPlaces; ++n) {
    CRXGUI_Button* pButton = GetSlotButton(n, 1);
    if (pButton != nullptr && pButton->IsDisable() != 0) {
      vlm_plug_text::ShowNotice(6904);
      return 0;
    }
  }
  CVLMClient_MingGe* pState = BagState();
  if (pState == nullptr) return 0;
  const CVLMCommon_Table_MingGeMgr& table = CVLMCommon::m_TableMingGeMgr;
  for (BYTE j = 0; j < kBagPlaces; ++j) {
    const CVLMClient_MingGe::STAR* pJ = pState->GetBagStar(j);
    const CVLMCommon_Table_MingGe* pRowJ = pJ != nullptr ? BagRow(pJ->m_wID) : nullptr;
    if (pRowJ == nullptr) continue;
    // Starting at j + 1 tries each pair once, in bag order, and never a star with itself.
    for (BYTE k = static_cast<BYTE>(j + 1); k < kBagPlaces; ++k) {
      const CVLMClient_MingGe::STAR* pK = pState->GetBagStar(k);
      const CVLMCommon_Table_MingGe* pRowK = pK != nullptr ? BagRow(pK->m_wID) : nullptr;
      if (pRowK == nullptr) continue;
      if (table.DispatchEat(pRowJ, pRowK) < 0) continue;
      // Two stars that are both above quality 1 are left for a merge by hand, unless one is of the
      // Exp type. Qualities 1 and 4 merge here; 3 and 4 do not.
      if (pRowJ->m_eQuality > 1 && pRowK->m_eQuality > 1 && pRowJ->m_eType != MingGe::E_Type_Exp &&
          pRowK->m_eType != MingGe::E_Type_Exp)
        continue;
      return MoveStar(j, k);
    }
  }
  return 0;
}

// The running flag is set only after a first request went out, so a bag with nothing to merge
// leaves the button usable. While it is set, slot clicks and right clicks are answered with a
// notice.
int CVLMClient_GUI_MingGeBag::StartMergeAll() {
  const int nSent = MergeNextPair();
  if (nSent == 1 && m_MergingAll == 0) {
    m_MergingAll = 1;
    if (CRXGUI_Button* pButton = dynamic_cast<CRXGUI_Button*>(Query(C_MERGE_ALL))) pButton->Disable(1);
  }
  return nSent;
}

// Takes the next step of a running merge and does nothing otherwise; bGoOn of 0 ends the run. The
// slots of the previous move must be enabled before this call, or MergeNextPair sees them as busy
// and the run stops. The button is freed as soon as no further pair is sent.
void CVLMClient_GUI_MingGeBag::ContinueMergeAll(int bGoOn) {
  if (m_MergingAll == 0) return;
  m_MergingAll = bGoOn != 0 ? static_cast<DWORD>(MergeNextPair()) : 0;
  if (CRXGUI_Button* pButton = dynamic_cast<CRXGUI_Button*>(Query(C_MERGE_ALL))) pButton->Disable(m_MergingAll == 1 ? 1 : 0);
}

// Here the chain still holds the picked slot when CancelDrag runs, unlike the end of a pick in
// SlotAction, which resets it first.
void CVLMClient_GUI_MingGeBag::CancelPick() {
  BagChain().CancelDrag();
  g_Global.m_GUI_Mgr.m_Cursor.SetDragMingGeIcon(nullptr);
  g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
}

// Works out what the merge would give and asks for confirmation; it sends nothing itself. The
// source is redrawn first because it was cleared when picked, so it is visible whatever the
// answer.
void CVLMClient_GUI_MingGeBag::AskMerge(BYTE bySrcPos, BYTE byDstPos) {
  CVLMClient_MingGe* pState = BagState();
  CVLMClient_GUI_MsgBoxInfo* pBox = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInfo;
  if (pState == nullptr) return;
  RefreshSlot(bySrcPos);
  const CVLMClient_MingGe::STAR* pSrc = pState->GetSlot(bySrcPos);
  const CVLMClient_MingGe::STAR* pDst = pState->GetSlot(byDstPos);
  const CVLMCommon_Table_MingGe* pSrcRow = pSrc != nullptr ? BagRow(pSrc->m_wID) : nullptr;
  const CVLMCommon_Table_MingGe* pDstRow = pDst != nullptr ? BagRow(pDst->m_wID) : nullptr;
  if (pSrcRow == nullptr || pDstRow == nullptr || pBox == nullptr) return;
  const int nEat = CVLMCommon::m_TableMingGeMgr.DispatchEat(pSrcRow, pDstRow);
  if (nEat < 0) {
    pBox->ShowMsg(vlm_plug_text::QueryText(6901), 2);
    return;
  }
  // DispatchEat gives a negative number for a pair that cannot merge and 2 when the target eats
  // the source; for other results the source eats. The drag direction therefore does not decide
  // which star survives.
  const bool bSrcEats = nEat != 2;
  const CVLMClient_MingGe::STAR* pEater = bSrcEats ? pSrc : pDst;
  const CVLMClient_MingGe::STAR* pEaten = bSrcEats ? pDst : pSrc;
  const CVLMCommon_Table_MingGe* pEaterRow = bSrcEats ? pSrcRow : pDstRow;
  const CVLMCommon_Table_MingGe* pEatenRow = bSrcEats ? pDstRow : pSrcRow;
  // With 120 experience in the eaten star, 200 from its row and 50 in the eater, the total is 370.
  const DWORD dwTotal = pEaten->m_dwValue + pEatenRow->m_dwEatenExp + pEater->m_dwValue;
  const CVLMCommon_Table_MingGe* pNew = CVLMCommon::m_TableMingGeMgr.GetMingGeTypeID(pEaterRow->m_dwTypeID, dwTotal);
  const std::wstring strEater = vlm_markup::MarkupText(pEaterRow->m_wstrName);
  const std::wstring strEaten = vlm_markup::MarkupText(pEatenRow->m_wstrName);
  // The longer text, which names the new level, is used only when the total leads to a different
  // row than the eater's present one.
  const std::wstring strText =
      pNew == nullptr || pNew == pEaterRow
          ? BagFormat(6902, {strEater, strEaten, std::to_wstring(dwTotal)})
          : BagFormat(6923, {strEater, strEaten, std::to_wstring(dwTotal), std::to_wstring(pNew->m_dwLevel)});
  // The positions go along flat and in drag order, not eater first, which is the form MoveStar
  // takes.
  pBox->ShowConfirmEx(strText, 59, bySrcPos, byDstPos);
}

// One handler for both halves of a move. With nothing picked, the event lifts the star onto the
// cursor; with a star picked, it ends the pick and then puts back, moves or offers a merge,
// depending on the target.
void CVLMClient_GUI_MingGeBag::SlotAction(WORD wID, WORD wEvent, WORD wDetail) {
  CVLMClient_MingGe* pState = BagState();
  if (pState == nullptr) return;
  if (m_MergingAll != 0) {
    vlm_plug_text::ShowNotice(6903);
    return;
  }
  CVLMClient_GUI_Chain& chain = BagChain();
  const BYTE byPos = MingGeBagPosOf(wID);
  const bool bWorn = byPos >= kBagPlaces;
  // A worn slot not yet open takes no star; the click asks to unlock it. With 3 open, worn slot 3
  // at position 23 is the first such slot. A carried star is put down first so that it does not
  // stay on the cursor.
  if (bWorn && byPos - kBagPlaces >= pState->m_byWornOpen) {
    if (chain.IsPicked(msc_byPickSource) != 0) CancelPick();
    pState->RequestUnlockSlot(static_cast<BYTE>(byPos - kBagPlaces));
    return;
  }
  const bool bValid = bWorn || byPos < pState->m_byBagOpen;
  const CVLMClient_MingGe::STAR* pTarget = pState->GetSlot(byPos);
  if (chain.IsPicked(msc_byPickSource) == 0) {
    // A drop with nothing picked has no star to place, and an empty or closed place has none to
    // lift.
    if (wEvent == CRXGUI_Control::EVENT_BUTTON_DROP || pTarget == nullptr || !bValid) return;
    if (wDetail == 2) {
      ::InsertMingGeLink(pTarget->m_wID, pTarget->m_dwValue);
      return;
    }
    // Only the view changes: the record keeps the star, so cancelling needs no more than a redraw.
    // ClearSlot on a worn star also empties its slot in the souls window.
    chain.SetPickedSlot(msc_byPickSource, byPos);
    EnableSlot(byPos, 0);
    BYTE byIndex = byPos;
    const BYTE byArea = SplitPos(byIndex);
    const CVLMClient_GUI_Cursor::CMingGe picked = {pTarget->m_wID};
    ClearSlot(byIndex, byArea);
    g_Global.m_GUI_Mgr.m_Cursor.SetDragMingGeIcon(&picked);
    return;
  }
  // A drag begins a pick but must not end one, so it is ignored while a star is carried.
  if (wEvent == CRXGUI_Control::EVENT_BUTTON_DRAG) return;
  // Read before the reset two lines down, which overwrites it with 255.
  const BYTE byPicked = chain.GetPickedSlot(msc_byPickSource);
  // The pick ends without redrawing the picked star yet: a move request keeps its slot empty.
  chain.SetPickedSlot(msc_byPickSource, 255);
  chain.CancelDrag();
  g_Global.m_GUI_Mgr.m_Cursor.SetDragMingGeIcon(nullptr);
  if (!bValid) {
    RefreshSlot(byPicked);
    return;
  }
  // The star may have left its slot while it was being carried; then there is nothing to move or
  // redraw.
  if (pState->GetSlot(byPicked) == nullptr) return;
  if (pTarget == nullptr) {
    // After a sent request the old slot stays empty and disabled. Only a refused one is redrawn at
    // once.
    if (MoveStar(byPicked, byPos) == 0) RefreshSlot(byPicked);
    return;
  }
  // The record still holds the picked star, so its own slot counts as occupied. Without this test,
  // putting it back would offer to merge the star with itself.
  if (byPicked == byPos) {
    RefreshSlot(byPicked);
    return;
  }
  AskMerge(byPicked, byPos);
}

// A closed worn slot explains the value needed to open it, but a star in the slot takes
// precedence. Empty open slots have no tip. m_HoverID is set only if a tip really appeared, and
// OnCommand hands it to Leave when the focus goes.
void CVLMClient_GUI_MingGeBag::Hover(WORD wID) {
  CVLMClient_MingGe* pState = BagState();
  CRXGUI_Control* pControl = Query(wID);
  const BYTE byPos = MingGeBagPosOf(wID);
  if (pState == nullptr || pControl == nullptr || byPos == 255) return;
  std::wstring strTip;
  if (byPos >= kBagPlaces && byPos - kBagPlaces >= pState->m_byWornOpen)
    strTip = BagFormat(6917, {std::to_wstring(CVLMClient_MingGe::WornThreshold(static_cast<BYTE>(byPos - kBagPlaces)))});
  if (const CVLMClient_MingGe::STAR* pStar = pState->GetSlot(byPos)) strTip = ::GetMingGeTipText(pStar->m_wID, pStar->m_dwValue);
  if (strTip.empty()) return;
  const WORD wShown = CVLMClient_GUI_TipPlace::Show(*this, *pControl, strTip, 150);
  if (wShown != 0) m_HoverID = wID;
}

// Escape is consumed only while the window is shown; otherwise the key goes on to the base dialog.
int CVLMClient_GUI_MingGeBag::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// The control ID is in the high word of wParam, the event and its detail in the high and low words
// of lParam. The pick state is read once up front, so that while a star is carried the close, hunt
// and merge-all buttons only put it back, and a second click does their real work.
int CVLMClient_GUI_MingGeBag::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  const WORD wDetail = LOWORD(static_cast<DWORD>(lParam));
  const bool bSlot = MingGeBagPosOf(wID) != 255;
  const bool bPicked = BagChain().IsPicked(msc_byPickSource) != 0;
  switch (wEvent) {
    case CRXGUI_Control::EVENT_FOCUS:
      if (bSlot) Hover(wID);
      return 1;
    case CRXGUI_Control::EVENT_KILLFOCUS: CVLMClient_GUI_TipPlace::Leave(m_HoverID, wID); return 1;
    case CRXGUI_Control::EVENT_BUTTON_CLICK:
    case CRXGUI_Control::EVENT_BUTTON_DRAG:
    case CRXGUI_Control::EVENT_BUTTON_DROP:
      switch (wID) {
        case C_CLOSE:
          if (bPicked)
            CancelPick();
          else
            Show(0);
          return 1;
        case C_HUNT:
          if (bPicked) {
            CancelPick();
          } else {
            if (CVLMClient_GUI_LieMing* pHunt = BagChain().m_pLieMing) pHunt->Open();
            Show(0);
          }
          return 1;
        case C_MERGE_ALL:
          if (bPicked)
            CancelPick();
          else if (CVLMClient_GUI_MsgBoxInfo* pBox = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInfo)
            pBox->ShowMsg(vlm_plug_text::QueryText(6911), 60);
          return 1;
        case C_CHANGE:
          if (CVLMClient_GUI_MingGeChange* pChange = BagChain().m_pMingGeChange) pChange->Open();
          return 1;
        default:
          if (bSlot) SlotAction(wID, wEvent, wDetail);
          return 1;
      }
    case CRXGUI_Control::EVENT_DBUTTON_RCLICK: {
      if (!bSlot) return 1;
      if (m_MergingAll != 0) {
        vlm_plug_text::ShowNotice(6903);
        return 1;
      }
      CVLMClient_GUI_MingGeChange* pChange = BagChain().m_pMingGeChange;
      CVLMClient_MingGe* pState = BagState();
      // A right click offers a star for exchange only while the exchange window is open; otherwise
      // it does nothing.
      if (pChange != nullptr && pChange->IsShow() != 0 && pState != nullptr) {
        const BYTE byPos = MingGeBagPosOf(wID);
        pState->PutForExchange(pState->GetSlot(byPos), byPos);
      }
      return 1;
    }
    default: return 1;
  }
}

// The dialog is drawn first, then the hero's model, then the effects, so each lies over the one
// before. A hidden window stops after the base call.
void CVLMClient_GUI_MingGeBag::Draw(double dt, int nDebug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, nDebug, pCache);
  if (m_bShow == 0) return;
  if (CVLMClient_Hero* pHero = g_Global.m_pHero) {
    CVLMClient_GUI_ModelMgr& models = g_Global.m_GUI_Mgr.m_ModelMgr;
    CVLMClient_Modal* pModel =
        models.FindModelByKind(pHero->m_dwID, static_cast<BYTE>(pHero->m_YuanShen.GetCurrentIndex()));
    // The model's area is 270 by 274 pixels and moves with the window: at (100, 50) it runs from
    // (454, 169) to (724, 443).
    const RECT rc = {m_nX + 354, m_nY + 119, m_nX + 354 + 270, m_nY + 119 + 274};
    if (pModel != nullptr) models.DrawModel(rc, pModel, dt, 180.0f);
  }
  for (CVLMClient_GUIEffect& effect : m_BagEffect) effect.Draw(dt);
  for (CVLMClient_GUIEffect& effect : m_WornEffect) effect.Draw(dt);
  for (CVLMClient_GUIEffect& effect : m_UnlockEffect) effect.Draw(dt);
}

// Marks worn slots that are still closed but whose threshold the hero has reached. It does not
// test whether the window is shown, so the base window's button can call attention to it. With no
// worn slot open yet, nothing is marked.
void CVLMClient_GUI_MingGeBag::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  CVLMClient_MingGe* pState = BagState();
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pState == nullptr || pHero == nullptr || pState->m_byWornOpen == 0) return;
  for (BYTE n = 0; n < kBagWorn; ++n) {
    CVLMClient_GUIEffect& effect = m_UnlockEffect[n];
    // Once a slot is open its mark is stopped, which is how an unlock takes the effect away.
    if (n < pState->m_byWornOpen) {
      if (effect.m_bPlaying != 0) effect.Stop();
      continue;
    }
    // The playing test keeps a mark from restarting on each call, and so the button below flashes
    // only when a mark starts.
    if (effect.m_bPlaying != 0 || pHero->GetChengJiuValue() < CVLMClient_MingGe::WornThreshold(n)) continue;
    effect.Play(msc_nUnlockEffect, GetSlotButton(n, 0), 1, 0);
    if (CVLMClient_GUI_Base* pBase = BagChain().m_pBase) pBase->FlashButton(24, 1);
  }
}
