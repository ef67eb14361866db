// The fate-hunting window.
#include "VLMClient_GUI_LieMing.h"

#include <cmath>
#include <cwchar>
#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MingGeBag.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ModalChain.h"
#include "VLMClient_GUI_MoneyTree.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_TipPlace.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_MingGe.h"

namespace {

// Runs a window where the player clicks hunters to gain results, which fill slots and are then
// picked up or sold. The hero's m_MingGe holds the real state: clicks in OnCommand become requests
// on it, and Refresh copies its hunter bits and results back into the controls. SetNPCInfo and
// SetLaJiInfo supply names and images, and the hunters' data must be in place before InitView
// builds the portraits. Process moves and ages the flying effects and rising texts, and Draw
// paints them over the dialog. The pick and sell texts read a slot's result, so they must run
// while the state still holds it.
constexpr BYTE kHuntVNMingGe = 30;
constexpr BYTE kHuntVNText = 0;

// Windows handles have only 32 significant bits, even in a 64-bit process, so the narrowing keeps
// the handle usable.
DWORD LieMingWnd() { return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd)); }
// Null while there is no hero; callers test for it before use.
CVLMClient_MingGe* HuntState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_MingGe : nullptr; }
const CVLMCommon_Table_MingGe* HuntRow(DWORD dwType) { return CVLMCommon::m_TableMingGeMgr.Query(dwType); }

// A missing control or one of another type fails the cast and is skipped, so callers can pass the
// result of Query unchecked.
void HuntMarkup(CRXGUI_Control* pControl, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight) {
  auto* pText = dynamic_cast<CRXGUI_Cooking*>(pControl);
  if (pText == nullptr) return;
  pText->SetXML(strMarkup.c_str(), 0, 1, 0);
  pText->SetClip(0, 0, dwWidth, dwHeight);
}

// Always gives eight digits, keeping leading zeros, because the markup colours here are written as
// alpha, red, green and blue pairs. The lowest four bits go to the last place: for 0x0000ff12, i =
// 0 writes 2 at index 7 and i = 1 writes 1 at index 6, giving "0000ff12".
std::wstring HuntHex8(DWORD dw) {
  static const wchar_t digits[] = L"0123456789abcdef";
  std::wstring text(8, L'0');
  for (int i = 0; i < 8; ++i) text[7 - i] = digits[(dw >> (4 * i)) & 15];
  return text;
}

// A text that rises and fades: its colour's alpha over green, its stroke's over black.
void HuntFade(CRXGUI_Cooking& text, double dAge, double dt) {
  text.SetPos(text.m_nX, text.m_nY - static_cast<int>(dt * CVLMClient_GUI_LieMing::msc_dRiseSpeed));
  double dLeft = 1.0 - dAge;
  if (dLeft < 0.0) dLeft = 0.0;
  // The age runs from 0 to 1 second. At 0.5 the alpha is 127 (0x7F), so the text colour becomes
  // 0x7F00FF00 and the stroke 0x7F000000.
  const DWORD dwAlpha = static_cast<DWORD>(static_cast<int>(dLeft * 255.0)) & 0xFF;
  text.ChangeCharColor((dwAlpha << 24) | 0x0000ff00u, CRXGUI_Cooking::STATE_NORMAL, -1);
  text.ChangeStrokeColor(dwAlpha << 24, -1);
}

}  // namespace

CVLMClient_GUI_LieMing::CVLMClient_GUI_LieMing() {}
CVLMClient_GUI_LieMing::~CVLMClient_GUI_LieMing() { DropAnimations(); }

// An index past the last hunter is ignored. A hunter whose name stays empty is passed over by
// InitView, which then leaves its portrait and text as they were.
void CVLMClient_GUI_LieMing::SetNPCInfo(BYTE byHunter, const std::wstring& strName, const std::string& strImage,
                                        BYTE byColumn) {
  if (byHunter >= msc_byHunters) return;
  m_Hunters[byHunter].strName = strName;
  m_Hunters[byHunter].strImage = strImage;
  m_Hunters[byHunter].byColumn = byColumn;
}

// Entries are keyed downwards from 65535, so wID 1 is stored under 65534. FindJunk expects this
// key, not wID, and a result's wType is compared with it directly. Setting the same wID again
// overwrites the entry.
void CVLMClient_GUI_LieMing::SetLaJiInfo(WORD wID, int nEffect, DWORD dwColor, const std::wstring& strName,
                                         const std::wstring& strDesc) {
  const WORD wKey = static_cast<WORD>(65535 - wID);
  CJunk& junk = m_mapJunk[wKey];
  junk.wKey = wKey;
  junk.nEffect = nEffect;
  junk.dwColor = dwColor;
  junk.strName = strName;
  junk.strDesc = strDesc;
}

// The pointer refers to the entry inside m_mapJunk, so the caller must not free it or keep it past
// the entry's removal.
const CVLMClient_GUI_LieMing::CJunk* CVLMClient_GUI_LieMing::FindJunk(WORD wKey) const {
  auto it = m_mapJunk.find(wKey);
  return it != m_mapJunk.end() ? &it->second : nullptr;
}

// The button's own switch is the reverse one, hence the swapped values. An id that is not a button
// is ignored.
void CVLMClient_GUI_LieMing::EnableButton(WORD wID, int bEnable) {
  if (auto* pButton = dynamic_cast<CRXGUI_Button*>(Query(wID))) pButton->Disable(bEnable != 0 ? 0 : 1);
}

void CVLMClient_GUI_LieMing::DropAnimations() {
  for (BYTE q = 0; q < msc_bySlots; ++q) {
    m_Flying[q].clear();
    for (CRising& r : m_Rising[q])
      if (r.pText) r.pText->Release();
    m_Rising[q].clear();
  }
}

// Without a hero the count is 0, which hides the hint just as an empty bag does. The number 1025
// must be the same in the show and hide calls, here and in RefreshZhenQi.
void CVLMClient_GUI_LieMing::GuideHint() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  const DWORD c = pHero != nullptr ? pHero->m_Bag.GetItemCount(msc_dwGuideItem) : 0;
  if (c > 0)
    g_Global.m_SpecialTask.ShowHint(1025, static_cast<int>(c), this);
  else
    g_Global.m_SpecialTask.HideHint(1025);
}

// The first call with a hero sends the information request, and m_InfoRequested keeps later calls
// from sending it again. Until the state has at least one hunter bit set, the window is not shown,
// so the first call may do no more than ask.
void CVLMClient_GUI_LieMing::Open() {
  CVLMClient_MingGe* pState = HuntState();
  if (pState == nullptr) return;
  if (m_InfoRequested == 0) {
    vlm_request::SendWith<CVLMCommon_Msg_C2G_LieMingOpen>(vlm_request::R_NONE, [](CVLMCommon_Msg_C2G_LieMingOpen&) {});
    m_InfoRequested = 1;
  }
  // Zero bits mean there is no hunter to offer yet.
  if (pState->m_byHunterBits == 0) return;
  // Animations left from an earlier showing are dropped so that they do not carry on in the
  // reopened window.
  DropAnimations();
  GuideHint();
  Show(1);
}

void CVLMClient_GUI_LieMing::InitView() {
  for (BYTE i = 0; i < msc_byHunters; ++i) {
    const CHunter& hunter = m_Hunters[i];
    if (hunter.strName.empty()) continue;
    if (auto* pPortrait = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(C_PORTRAIT + i)))) {
      // The position is read before Release and put back after Create, since the portrait is
      // rebuilt with the hunter's own image under the same id.
      const int x = pPortrait->m_nX;
      const int y = pPortrait->m_nY;
      pPortrait->Release();
      pPortrait->Create(hunter.strImage.c_str(), 64, 64, 50, 50, 2u * hunter.byColumn, static_cast<WORD>(C_PORTRAIT + i),
                        LieMingWnd());
      pPortrait->SetFilter(static_cast<CRXGraphics_SpriteMgr::FILTER>(1));
      pPortrait->SetPos(x, y);
    }
    const std::wstring strText = vlm_plug_text::FormatText(
        6919, {vlm_markup::MarkupText(hunter.strName), std::to_wstring(CVLMClient_MingGe::HunterCost(i))});
    HuntMarkup(Query(static_cast<WORD>(C_HUNTER_TEXT + i)), strText, 700, 184);
  }
  HuntMarkup(Query(C_HINT2), vlm_plug_text::QueryText(6920), 700, 184);
  Refresh();
  RefreshZhenQi();
  HuntMarkup(Query(C_HINT), vlm_plug_text::QueryText(6905), 700, 184);
  // RefreshZhenQi above hides the hint when the window is not shown yet, so it is worked out again
  // here before showing.
  GuideHint();
  Show(1);
}

// Without a hero the bits count as 0 and there are no results, so the hunters are disabled and the
// slots emptied.
void CVLMClient_GUI_LieMing::Refresh() {
  CVLMClient_MingGe* pState = HuntState();
  const BYTE byBits = pState != nullptr ? pState->m_byHunterBits : 0;
  for (BYTE i = 0; i < msc_byHunters; ++i) {
    // Bit i belongs to hunter i: bits 0x05 enable hunters 0 and 2 and show the closed mark on the
    // others.
    const bool bActive = (byBits & (1u << i)) != 0;
    EnableButton(static_cast<WORD>(C_HUNTER + i), bActive ? 1 : 0);
    if (CRXGUI_Control* pMark = Query(static_cast<WORD>(C_CLOSED + i))) pMark->Show(bActive ? 0 : 1);
  }
  for (BYTE j = 0; j < msc_bySlots; ++j) {
    const CVLMClient_MingGe::CResult* pResult = pState != nullptr ? pState->GetResult(j) : nullptr;
    if (pResult != nullptr)
      SetResult(pResult->wType, j);
    else
      ClearResult(j);
  }
}

// Rebuilds the whole line with the current amount, or 0 without a hero. The hint is tied to the
// window, so it is hidden when the window is not shown.
void CVLMClient_GUI_LieMing::RefreshZhenQi() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  HuntMarkup(Query(C_ZHENQI),
             L"<Root><div Algin = Left><char>真气数量" + std::to_wstring(pHero != nullptr ? pHero->GetZhenQi() : 0) +
                 L"点</char></div></Root>",
             200, 184);
  if (m_bShow != 0)
    GuideHint();
  else
    g_Global.m_SpecialTask.HideHint(1025);
}

// The table is asked first; a type with no row there is passed to SetJunkResult, which ignores it
// if it is not known as junk either.
void CVLMClient_GUI_LieMing::SetResult(WORD wType, BYTE byIndex) {
  if (byIndex >= msc_bySlots) return;
  const CVLMCommon_Table_MingGe* pRow = HuntRow(wType);
  if (pRow == nullptr) {
    SetJunkResult(wType, byIndex);
    return;
  }
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  if (auto* pButton = dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(C_RESULT + byIndex)))) {
    pButton->SetText(vlm_markup::MarkupText(pRow->m_wstrName), 3, GetMingGeGradeColor(pRow->m_eQuality), gui.m_strFont,
                     gui.GetClientFontSize(kHuntVNMingGe), 0);
    pButton->m_Text.ChangeStrokeColor(0xff000000, -1);
    // The offset is taken from the place SetText has just given the text, so this must follow it.
    pButton->m_Text.SetPos(pButton->m_Text.m_nX, pButton->m_Text.m_nY - 6);
    // The button only displays the name. Picking and selling go through the link below it, and the
    // tip through the image.
    pButton->Disable(1);
    pButton->Show(1);
    m_ResultEffect[byIndex].Play(static_cast<int>(pRow->m_dwEffectID), pButton, 1, 0);
  }
  if (CRXGUI_Control* pImage = Query(static_cast<WORD>(C_RESULT_IMAGE + byIndex))) pImage->Show(1);
  // The link data carries both the action and the slot: slot 3 gives 1003 for picking up and 2003
  // for selling. OnCommand takes these numbers apart, so the bases 1000 and 2000 must match the
  // ranges there.
  HuntMarkup(Query(static_cast<WORD>(C_RESULT_LINK + byIndex)),
             L"<Root><div Algin = Center>\t\t<char Color = fffff100 FoucsColor = ffff9900 DownColor = fffff100 UnderLine = "
             L"fffff100 ClickID = 1 Data = \"" +
                 std::to_wstring(byIndex + 1000) +
                 L"\">拾取</char>\t\t<char><![CDATA[  ]]></char>\t\t<char Color = fffff100 FoucsColor = ffff9900 "
                 L"DownColor = fffff100 UnderLine = fffff100 ClickID = 2 Data = \"" +
                 std::to_wstring(byIndex + 2000) + L"\">卖出</char>\t\t</div></Root>",
             160, 20);
}

// Draws the slot as SetResult does, but takes name, colour and effect from the junk entry and
// offers only the sell link, with the same 2000 base.
void CVLMClient_GUI_LieMing::SetJunkResult(WORD wType, BYTE byIndex) {
  const CJunk* pJunk = FindJunk(wType);
  if (pJunk == nullptr || byIndex >= msc_bySlots) return;
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  if (auto* pButton = dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(C_RESULT + byIndex)))) {
    pButton->SetText(vlm_markup::MarkupText(pJunk->strName), 3, pJunk->dwColor, gui.m_strFont,
                     gui.GetClientFontSize(kHuntVNMingGe), 0);
    pButton->m_Text.ChangeStrokeColor(0xff000000, -1);
    pButton->m_Text.SetPos(pButton->m_Text.m_nX, pButton->m_Text.m_nY - 6);
    pButton->Disable(1);
    pButton->Show(1);
    m_ResultEffect[byIndex].Play(pJunk->nEffect, pButton, 1, 0);
  }
  if (CRXGUI_Control* pImage = Query(static_cast<WORD>(C_RESULT_IMAGE + byIndex))) pImage->Show(1);
  HuntMarkup(Query(static_cast<WORD>(C_RESULT_LINK + byIndex)),
             L"<Root><div Algin = Center>\t\t\t<char Color = fffff100 FoucsColor = ffff9900 DownColor = fffff100 "
             L"UnderLine = fffff100 ClickID = 2 Data = \"" +
                 std::to_wstring(byIndex + 2000) + L"\" OffsetX = 2>卖出</char>\t\t\t</div></Root>",
             60, 20);
}

// Undoes what SetResult or SetJunkResult put in the slot. It touches the window only; the result
// in the hero's state stays as it is.
void CVLMClient_GUI_LieMing::ClearResult(BYTE byIndex) {
  if (byIndex >= msc_bySlots) return;
  if (auto* pButton = dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(C_RESULT + byIndex)))) {
    pButton->m_Text.Release();
    pButton->m_strText.clear();
    pButton->Show(0);
  }
  if (CRXGUI_Control* pImage = Query(static_cast<WORD>(C_RESULT_IMAGE + byIndex))) pImage->Show(0);
  // The link is emptied, not hidden: the functions that fill a slot never call Show on it, so a
  // hidden link would stay hidden with the next result.
  if (auto* pLink = dynamic_cast<CRXGUI_Cooking*>(Query(static_cast<WORD>(C_RESULT_LINK + byIndex)))) pLink->Release();
  m_ResultEffect[byIndex].Stop();
}

// Builds the plain text for a hunt's outcome, with names not yet prepared for markup; ShowHuntText
// does that once for the whole sentence. A type known neither as junk nor in the table gives an
// empty string, and then nothing is shown.
std::wstring CVLMClient_GUI_LieMing::HuntWords(BYTE byOldBits, BYTE byNewBits, WORD wType) const {
  std::wstring strWords;
  if (const CJunk* pJunk = FindJunk(wType))
    strWords = L"获得" + pJunk->strName;
  else if (const CVLMCommon_Table_MingGe* pRow = HuntRow(wType))
    strWords = L"获得" + pRow->m_wstrName;
  else
    return std::wstring();
  // Finds the highest hunter whose bit is newly set and names just that one. With old bits 0x01
  // and new bits 0x07, hunters 1 and 2 are new, and the search from the top stops at 2.
  for (int i = msc_byHunters - 1; i >= 0; --i) {
    if ((byNewBits & (1u << i)) != 0 && (byOldBits & (1u << i)) == 0) {
      strWords += L"并且遇见" + m_Hunters[i].strName;
      break;
    }
  }
  return strWords;
}

// Each hunter has a single text, so a new hunt replaces one that is still rising and starts its
// age at 0 again.
void CVLMClient_GUI_LieMing::ShowHuntText(BYTE byHunter, BYTE byOldBits, BYTE byNewBits, WORD wType) {
  if (byHunter >= msc_byHunters) return;
  const std::wstring strWords = HuntWords(byOldBits, byNewBits, wType);
  if (strWords.empty()) return;
  CRXGUI_Control* pButton = Query(static_cast<WORD>(C_HUNTER + byHunter));
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  CRXGUI_Cooking& text = m_HunterText[byHunter];
  text.Release();
  text.Create(static_cast<WORD>(4000 + byHunter), LieMingWnd());
  text.SetDefault(gui.m_strFont.c_str(), gui.GetClientFontSize(kHuntVNText), 0xff00ff00, 1000);  // no wrap
  const int bx = pButton != nullptr ? pButton->m_nX : 0;
  const int by = pButton != nullptr ? pButton->m_nY : 0;
  const int bw = pButton != nullptr ? static_cast<int>(pButton->Width()) : 0;
  // The text is drawn apart from the dialog's controls, so the window's position is added. It is
  // placed as if 100 wide and centred on the button: with bx 200 and bw 60 the shift is 20, giving
  // 180 within the window.
  text.SetPos(m_nX + bx - (100 - bw) / 2, m_nY + by + 20);
  const std::wstring strMarkup = L"<Root><div Algin = Left><char Color = ff00ff00 Stroke = ff000000>" +
                                 vlm_markup::MarkupText(strWords) + L"</char></Root>";
  text.SetXML(strMarkup.c_str(), 0, 1, 0);
  text.SetClip(0, 0, 1000, 50);
  text.SetTrans(1);
  text.Show(1);
  // Non-empty words mark the text as live. Draw and Process test them, and Process clears them
  // when the text has run out.
  m_strHunterWords[byHunter] = strWords;
  m_dHunterAge[byHunter] = 0.0;
}

// Must run before the state drops the result, because the effect comes from the result's table
// row. Without a row nothing happens, and the slot is not cleared either.
void CVLMClient_GUI_LieMing::ShowPickEffect(BYTE byIndex) {
  CVLMClient_MingGe* pState = HuntState();
  const CVLMCommon_Table_MingGe* pRow = pState != nullptr ? pState->GetResultRow(byIndex) : nullptr;
  if (pRow == nullptr || byIndex >= msc_bySlots) return;
  ClearResult(byIndex);
  // ClearResult has stopped the slot's own effect, so a separate one is made for the flight.
  // Process moves it from the slot to the bag button.
  std::unique_ptr<CVLMClient_GUIEffect> pEffect(new CVLMClient_GUIEffect());
  pEffect->Play(static_cast<int>(pRow->m_dwEffectID), Query(static_cast<WORD>(C_RESULT + byIndex)), 1, 0);
  m_Flying[byIndex].push_back(std::move(pEffect));
}

// The value is read from the result, so this too must run before the state drops it. It does not
// clear the slot, and several texts can rise from one slot at once, since each is added to the
// slot's list.
void CVLMClient_GUI_LieMing::ShowSellText(BYTE byIndex) {
  CVLMClient_MingGe* pState = HuntState();
  const CVLMClient_MingGe::CResult* pResult = pState != nullptr ? pState->GetResult(byIndex) : nullptr;
  if (pResult == nullptr || byIndex >= msc_bySlots) return;
  DWORD dwValue = 0;
  if (const CVLMCommon_Table_MingGe* pRow = HuntRow(pResult->wType))
    dwValue = pRow->m_dwValue;
  else if (FindJunk(pResult->wType) != nullptr)
    dwValue = CVLMClient_MingGe::JunkValue();
  else
    return;
  CRXGUI_Control* pButton = Query(static_cast<WORD>(C_RESULT + byIndex));
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  CRising rising;
  rising.pText.reset(new CRXGUI_Cooking());
  CRXGUI_Cooking& text = *rising.pText;
  text.Create(static_cast<WORD>(3000 + byIndex), LieMingWnd());
  text.SetDefault(gui.m_strFont.c_str(), gui.GetClientFontSize(kHuntVNText), 0xff00ff00, 100);
  const int bx = pButton != nullptr ? pButton->m_nX : 0;
  const int by = pButton != nullptr ? pButton->m_nY : 0;
  const int bw = pButton != nullptr ? static_cast<int>(pButton->Width()) : 0;
  text.SetPos(m_nX + bx - (100 - bw) / 2, m_nY + by + 20);
  const std::wstring strMarkup = L"<Root><div Algin = Center><char Color = ff00ff00 Stroke = ff000000>获得" +
                                 std::to_wstring(dwValue) + L"真气</char></Root>";
  text.SetXML(strMarkup.c_str(), 0, 1, 0);
  text.SetClip(0, 0, 100, 50);
  text.SetTrans(1);
  text.Show(1);
  m_Rising[byIndex].push_back(std::move(rising));
}

// Takes one step of the run. What PickLastStar returns becomes the new m_AutoPick, so 0, or having
// no hero, ends the run and enables the button again.
void CVLMClient_GUI_LieMing::ContinueAutoPick() {
  if (m_AutoPick == 0) return;
  CVLMClient_MingGe* pState = HuntState();
  m_AutoPick = pState != nullptr ? static_cast<DWORD>(pState->PickLastStar()) : 0;
  EnableButton(C_PICK_ALL, m_AutoPick == 1 ? 0 : 1);
}

// Works like ContinueAutoPick, but the button state set here lasts only until Process sets it
// again while the window is shown, where unsold junk is also required.
void CVLMClient_GUI_LieMing::ContinueAutoSell() {
  if (m_AutoSell == 0) return;
  CVLMClient_MingGe* pState = HuntState();
  m_AutoSell = pState != nullptr ? static_cast<DWORD>(pState->SellLastJunk()) : 0;
  EnableButton(C_SELL_ALL, m_AutoSell == 1 ? 0 : 1);
}

// The name and description go through MarkupText so that they cannot break the markup. The price
// is the same JunkValue that ShowSellText reports.
std::wstring CVLMClient_GUI_LieMing::JunkTip(const CJunk& junk) const {
  const std::wstring strTabs(10, L'\t');
  return L"<Root><div Algin = Left>" + strTabs + L"<char Color = " + HuntHex8(junk.dwColor) + L">" +
         vlm_markup::MarkupText(junk.strName) + L"</char><br Gap = 0/>" + strTabs + L"<char Color = ffffffff>" +
         vlm_markup::MarkupText(junk.strDesc) + L"</char><br Gap = 0/>" + strTabs + L"<char Color = fffff100>价格 " +
         std::to_wstring(CVLMClient_MingGe::JunkValue()) + L"真气</char></div></Root>";
}

// Builds tips for result images and hunters. For other controls the text stays empty and no tip is
// shown.
void CVLMClient_GUI_LieMing::Hover(WORD wID) {
  CRXGUI_Control* pControl = Query(wID);
  CVLMClient_MingGe* pState = HuntState();
  if (pControl == nullptr || pState == nullptr) return;
  std::wstring strTip;
  DWORD dwWidth = 150;
  if (wID >= C_RESULT_IMAGE && wID < C_RESULT_IMAGE + msc_bySlots) {
    const CVLMClient_MingGe::CResult* pResult = pState->GetResult(static_cast<BYTE>(wID - C_RESULT_IMAGE));
    if (pResult == nullptr) return;
    strTip = GetMingGeTipText(pResult->wType, 0);
    // An empty text from the regular tip means the junk entry is tried instead.
    if (strTip.empty())
      if (const CJunk* pJunk = FindJunk(pResult->wType)) strTip = JunkTip(*pJunk);
    dwWidth = 180;
  } else if (wID >= C_HUNTER && wID < C_HUNTER + msc_byHunters) {
    const BYTE i = static_cast<BYTE>(wID - C_HUNTER);
    strTip = L"<Root><div Algin = Left Stroke = ff1c1c1c>\t\t\t\t\t\t\t\t<char Color = ffcc3300>" +
             vlm_markup::MarkupText(m_Hunters[i].strName) + L"</char><br Gap = 0/>\t\t\t\t\t\t\t\t<char>需要花费" +
             std::to_wstring(CVLMClient_MingGe::HunterCost(i)) + L"的真气</char></div></Root>";
  }
  if (strTip.empty()) return;
  // The id is kept only when a tip was really shown; the focus-loss event passes it to Leave
  // together with the control being left.
  if (CVLMClient_GUI_TipPlace::Show(*this, *pControl, strTip, dwWidth) != 0) m_HoverID = wID;
}

// Sends no summon request itself: it shows box 72 with the price and the number of summons left
// today.
void CVLMClient_GUI_LieMing::Summon() {
  if (!vlm_request::Guards(vlm_request::R_ITEM_LOCK)) return;
  CVLMClient_MingGe* pState = HuntState();
  CVLMClient_GUI_MsgBoxInfo* pBox = g_Global.m_GUI_Mgr.m_ModalChain.m_pMsgBoxInfo;
  if (pState == nullptr || pBox == nullptr) return;
  const DWORD dwAllowed = CVLMClient_MingGe::DailySummons();
  // The comparison keeps the unsigned subtraction from wrapping: with 3 allowed and 5 bought the
  // result is 0, not 4294967294.
  const DWORD dwLeft = dwAllowed > pState->m_byBought ? dwAllowed - pState->m_byBought : 0;
  const std::wstring strPrice = CVLMClient_Hero::FormatMoneyXML(3, CVLMClient_MingGe::SummonPrice(), L"ffffffff", L"ff1c1c1c");
  pBox->ShowMsg(vlm_plug_text::FormatText(6936, {strPrice, std::to_wstring(dwLeft)}), 72);
}

// Escape is taken only while the window is shown; otherwise it goes to the base dialog like other
// keys.
int CVLMClient_GUI_LieMing::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_LieMing::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  // The control's id is in the high word of wParam and the event in the high word of lParam.
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_MingGe* pState = HuntState();
  switch (wEvent) {
    case CRXGUI_Control::EVENT_FOCUS: Hover(wID); return 1;
    case CRXGUI_Control::EVENT_KILLFOCUS: CVLMClient_GUI_TipPlace::Leave(m_HoverID, wID); return 1;
    case CRXGUI_Control::EVENT_LINK: {
      if (wID < C_RESULT_LINK || wID >= C_RESULT_LINK + msc_bySlots || pState == nullptr) return 1;
      auto* pLink = dynamic_cast<CRXGUI_Cooking*>(Query(wID));
      if (pLink == nullptr || pLink->m_listClickData.empty()) return 1;
      const std::wstring strData = pLink->m_listClickData.back();
      // The list is emptied once its last entry is copied, so that an old click is not carried out
      // again with the next link event.
      pLink->m_listClickData.clear();
      // Text that is not a number becomes 0, which is in neither range and so does nothing. 2003
      // asks to sell slot 3, and 1003 to pick it up.
      const long n = std::wcstol(strData.c_str(), nullptr, 10);
      if (n >= 2000 && n < 2000 + msc_bySlots)
        pState->RequestSell(static_cast<BYTE>(n - 2000));
      else if (n >= 1000 && n < 1000 + msc_bySlots)
        pState->RequestPick(static_cast<BYTE>(n - 1000));
      return 1;
    }
    case CRXGUI_Control::EVENT_BUTTON_CLICK:
    case CRXGUI_Control::EVENT_BUTTON_DROP: break;
    default: return 1;
  }
  switch (wID) {
    case C_CLOSE: Show(0); break;
    case C_SELL_ALL:
      if (!vlm_request::Guards(vlm_request::R_ITEM_LOCK)) break;
      // Both flags must be clear, so picking and selling runs never overlap.
      if (m_AutoPick == 0 && m_AutoSell == 0) {
        m_AutoSell = 1;
        ContinueAutoSell();
      }
      break;
    case C_PICK_ALL:
      if (m_AutoPick == 0 && m_AutoSell == 0) {
        m_AutoPick = 1;
        ContinueAutoPick();
      }
      break;
    case C_BAG:
      if (CVLMClient_GUI_MingGeBag* pBag = g_Global.m_GUI_Mgr.m_Chain.m_pMingGeBag) {
        // The bag is hidden first so that Toggle starts from a closed bag even if it was already
        // open.
        pBag->Show(0);
        pBag->Toggle();
      }
      break;
    case C_MONEY_TREE:
      if (CVLMClient_GUI_MoneyTree* pTree = g_Global.m_GUI_Mgr.m_Chain.m_pMoneyTree) pTree->Toggle();
      break;
    case C_SUMMON: Summon(); break;
    default:
      // The hunter's button is disabled only if the request was accepted, which stops a second
      // click meanwhile. The next Refresh sets it again from the hunter bits.
      if (wID >= C_HUNTER && wID < C_HUNTER + msc_byHunters && pState != nullptr &&
          pState->RequestHunt(static_cast<BYTE>(wID - C_HUNTER)))
        EnableButton(wID, 0);
      break;
  }
  return 1;
}

void CVLMClient_GUI_LieMing::Draw(double dt, int nDebug, CRXGUI_TextureCache::MAP* pCache) {
  // The dialog is drawn first so that the hints, effects and texts lie on top of it.
  CRXGUI_Dialog::Draw(dt, nDebug, pCache);
  if (m_bShow == 0) return;
  g_Global.m_SpecialTask.ProcessHints(this, dt, nDebug, pCache);
  for (CVLMClient_GUIEffect& effect : m_ResultEffect) effect.Draw(dt);
  for (BYTE q = 0; q < msc_bySlots; ++q) {
    for (auto& pEffect : m_Flying[q]) pEffect->Draw(dt);
    for (CRising& r : m_Rising[q]) r.pText->Draw(dt, nDebug, pCache);
  }
  for (BYTE i = 0; i < msc_byHunters; ++i)
    if (!m_strHunterWords[i].empty()) m_HunterText[i].Draw(dt, nDebug, pCache);
}

// Animations advance even while the window is hidden, so they run out instead of waiting for it to
// reopen; just the sell button's update at the end depends on showing.
void CVLMClient_GUI_LieMing::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  CRXGUI_Control* pTarget = Query(C_BAG);
  const double step = dt * msc_dFlySpeed;
  for (BYTE q = 0; q < msc_bySlots; ++q) {
    CRXGUI_Control* pSlot = Query(static_cast<WORD>(C_RESULT + q));
    for (auto it = m_Flying[q].begin(); it != m_Flying[q].end();) {
      CVLMClient_GUIEffect& effect = **it;
      // An effect that has finished playing, or that has lost its start or target control, is
      // removed. Erasing gives the next iterator, so only the effects that are kept advance it.
      if (effect.m_bPlaying == 0 || pSlot == nullptr || pTarget == nullptr) {
        it = m_Flying[q].erase(it);
        continue;
      }
      const double px = pSlot->m_nX + effect.m_fOffsetX;
      const double py = pSlot->m_nY + effect.m_fOffsetY;
      const double dx = pTarget->m_nX - px;
      const double dy = pTarget->m_nY - py;
      const double d = std::sqrt(dx * dx + dy * dy);
      // Arrived once the distance is within one step (also at distance 0 with no time passed).
      if (d <= step) {
        effect.Stop();
        it = m_Flying[q].erase(it);
        continue;
      }
      // Here d is greater than step, so it cannot be 0. The effect moves one step along the
      // straight line: with dx 30, dy 40 and step 10, d is 50 and the offset grows by 6 and 8.
      effect.SetOffset(static_cast<float>(effect.m_fOffsetX + dx * step / d),
                       static_cast<float>(effect.m_fOffsetY + dy * step / d));
      ++it;
    }
    for (auto it = m_Rising[q].begin(); it != m_Rising[q].end();) {
      it->dAge += dt;
      // A rising text lives for one second and is released before its entry is erased.
      if (it->dAge > 1.0) {
        it->pText->Release();
        it = m_Rising[q].erase(it);
        continue;
      }
      HuntFade(*it->pText, it->dAge, dt);
      ++it;
    }
    // The hunters' texts share the loop over the slots, so they are aged correctly only while
    // there are no more hunters than slots.
    if (q < msc_byHunters && !m_strHunterWords[q].empty()) {
      m_dHunterAge[q] += dt;
      if (m_dHunterAge[q] > 1.0) {
        m_HunterText[q].Release();
        m_strHunterWords[q].clear();
        m_dHunterAge[q] = 0.0;
      } else {
        HuntFade(m_HunterText[q], m_dHunterAge[q], dt);
      }
    }
  }
  if (m_bShow != 0) {
    CVLMClient_MingGe* pState = HuntState();
    // Set on each call while shown, so the button follows the state without a Refresh: it is
    // enabled only with unsold junk and no selling run under way.
    EnableButton(C_SELL_ALL, pState != nullptr && pState->HasUnsoldJunk() && m_AutoSell == 0 ? 1 : 0);
  }
}
