/*
 * Fills, sizes and places the item tip windows, and picks which worn items are shown next to a
 * hovered one. A fill method resets the controls, stores the item state in members, runs the
 * builders that read it, then stretches the background to the resulting height. Placement reads
 * its size from that background, so a tip must be filled before it is positioned. ShowItemTip runs
 * the whole sequence: hide the old tips, fill, place, show, then tie each tip to the dialog of its
 * anchor. From then on Draw hides a tip once that dialog is no longer shown.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "RXGUI_Chain.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Merge.h"
#include "RXGraphics.h"
#include "VLMClient_GUI_EquipTip.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_ItemMgr.h"

// Goes up by one on each HideAll call, even when no tip was showing; ShowItemTip also raises it,
// because it hides the old tips first.
int CVLMClient_GUI_EquipTipHelper::ms_nHideAll = 0;

namespace {
constexpr BYTE msc_byMountSlot = 13;

// Positions are summed in long long so that large int coordinates cannot overflow, then saturated
// here: 3000000000 becomes 2147483647 instead of wrapping to a negative number.
int Clamp(long long v) {
  return static_cast<int>(std::max<long long>(INT32_MIN, std::min<long long>(INT32_MAX, v)));
}
}  // namespace

// ---- The window.

int CVLMClient_GUI_EquipTip::ScreenWidth() {
  // The back buffer size wins when the graphics object exists; the size held by the GUI manager is
  // the fallback.
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  return graphics != nullptr ? static_cast<int>(graphics->m_Present.BackBufferWidth)
                             : static_cast<int>(g_Global.m_GUI_Mgr.m_nScreenWidth);
}

int CVLMClient_GUI_EquipTip::ScreenHeight() {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  return graphics != nullptr ? static_cast<int>(graphics->m_Present.BackBufferHeight)
                             : static_cast<int>(g_Global.m_GUI_Mgr.m_nScreenHeight);
}

// x is the tip's left edge when bToRight is set and its right edge otherwise. A tip that would
// cross the screen edge is pushed back to it and reported as not fitting. With W = 1000 and w =
// 200, x = 900 to the right gives 800, and x = 150 to the left gives 0. pFits may be null.
long long CVLMClient_GUI_EquipTip::PlaceX(long long x, long long w, long long W, bool bToRight, bool* pFits) {
  bool fits = true;
  long long left = bToRight ? x : x - w;
  if (bToRight && left + w > W) left = W - w, fits = false;
  if (!bToRight && left < 0) left = 0, fits = false;
  if (pFits != nullptr) *pFits = fits;
  return left;
}

// Returns one left edge per width, in the same order. The row goes right of the anchor if it fits,
// else left of it if there is room, else it slides left over the anchor until it ends at W. With W
// = 1000, an anchor at 700 of width 40 and two tips of 200, the right end would be 1140, so the
// row turns left and gives 500 and 300.
std::vector<int> CVLMClient_GUI_EquipTip::LayOutRow(long long anchorX, long long anchorW, const std::vector<int>& widths,
                                                    long long W) {
  long long total = 0;
  for (int w : widths) total += w;
  std::vector<int> lefts;
  bool toLeft = false;
  long long overflow = 0;
  const long long right = anchorX + anchorW + total;
  if (right > W) {
    overflow = right - W;
    const long long left = anchorX - total;
    toLeft = left >= 0 && left <= W;
  }
  // In the sliding case this works out to W - total. An anchor at 300 of width 40 with two tips of
  // 400 overflows by 140 and has no room on the left, so the row starts at 200 and the tips stand
  // at 200 and 600.
  long long x = toLeft ? anchorX : anchorX - overflow + anchorW;
  for (int w : widths) {
    const long long left = PlaceX(x, w, W, !toLeft, nullptr);
    lefts.push_back(Clamp(left));
    // Going left, the next tip ends where this one starts; going right, it starts where this one
    // ends.
    x = toLeft ? left : left + w;
  }
  return lefts;
}

// Sideways the tip is pushed in to the right edge, but at the bottom it moves up by its whole
// height, so it ends where it would have begun. With H = 768, y = 600 and h = 300 it goes to 300;
// if that were negative it would stop at 0.
void CVLMClient_GUI_EquipTip::KeepOnScreen(long long* pX, long long* pY, long long w, long long h, long long W, long long H) {
  if (*pX + w > W) *pX = W - w;
  if (*pY + h > H) {
    *pY -= h;
    if (*pY < 0) *pY = 0;
  }
}

DWORD CVLMClient_GUI_EquipTip::Width() {
  // The main tip and the comparison tips use different background controls, chosen by the window
  // id, so the size is only right once the id has been set.
  CRXGUI_Control* back = Query(m_wID == msc_wMainID ? C_BACK : C_BACK_OTHER);
  return back != nullptr ? back->Width() : 0;
}

int CVLMClient_GUI_EquipTip::BackWidth() { return static_cast<int>(Width()); }

int CVLMClient_GUI_EquipTip::BackHeight() {
  CRXGUI_Control* back = Query(m_wID == msc_wMainID ? C_BACK : C_BACK_OTHER);
  return back != nullptr ? static_cast<int>(back->Height()) : 0;
}

void CVLMClient_GUI_EquipTip::InitLayout() {
  // This height becomes the minimum for every later fill, so it has to be read before a fill
  // stretches the background.
  if (CRXGUI_Control* back = Query(C_BACK)) m_nBackHeight = back->Height();
  auto* title = dynamic_cast<CRXGUI_Cooking*>(Query(C_TITLE));
  m_nContentWidth = (title != nullptr ? title->GetXMLMaxWidth() : 0) + 10;
  m_nBackWidth = m_nContentWidth;
}

// Clears what the previous item left behind, since the same controls are reused for each tip.
void CVLMClient_GUI_EquipTip::ResetControls() {
  if (CRXGUI_Control* icon = Query(C_ICON)) icon->Show(0);
  for (WORD id : {C_TITLE, C_NEED, C_DESC, C_STARS})
    if (CRXGUI_Control* text = Query(id)) text->Release();
}

void CVLMClient_GUI_EquipTip::FillTip(CVLMCommon_Item* pItem, DWORD dwTypeID, int nMode, bool bCompare, BYTE byTypeLevel) {
  ResetControls();
  m_nHeight = 0;
  // The builders below take only controls and no item, so the item state has to be in the members
  // before they run.
  SetItem(pItem, dwTypeID, nMode, bCompare);
  auto* title = dynamic_cast<CRXGUI_Cooking*>(Query(C_TITLE));
  auto* need = dynamic_cast<CRXGUI_Cooking*>(Query(C_NEED));
  auto* desc = dynamic_cast<CRXGUI_Cooking*>(Query(C_DESC));
  auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(C_ICON));
  BuildTitle(title, byTypeLevel);
  BuildRequirements(need);
  SetIcon(icon);
  BuildDescription(desc, dynamic_cast<CRXGUI_Cooking*>(Query(C_STARS)), true);
  // The script positions are remembered once, while all three are still zero. The shift below is
  // added to these and not to the current positions, which would push the controls further down
  // with each fill.
  if (m_nIconY == 0 && m_nReqY == 0 && m_nDescY == 0) {
    if (icon != nullptr) m_nIconY = icon->m_nY;
    if (need != nullptr) m_nReqY = need->m_nY;
    if (desc != nullptr) m_nDescY = desc->m_nY;
  }
  // A title of two lines pushes the icon and both texts down by its extra height.
  const int h = title != nullptr ? static_cast<int>(title->GetXMLHeight()) + 1 : 0;
  // A title up to 23 high, counting the extra 1, moves nothing. An XML height of 40 gives h = 41
  // and a shift of 18.
  const int shift = h < 24 ? 0 : h - 23;
  if (icon != nullptr) icon->SetPos(icon->m_nX, m_nIconY + shift);
  if (need != nullptr) need->SetPos(need->m_nX, m_nReqY + shift);
  if (desc != nullptr) desc->SetPos(desc->m_nX, m_nDescY + shift);
  m_nHeight += 10;
  // The background never gets shorter than its initial height: with a minimum of 200, content of
  // 180 plus 10 still gives 200.
  if (m_nHeight < static_cast<int>(m_nBackHeight)) m_nHeight = static_cast<int>(m_nBackHeight);
  if (auto* back = dynamic_cast<CRXGUI_Merge*>(Query(m_wID == msc_wMainID ? C_BACK : C_BACK_OTHER)))
    back->ChangeMergeImage(m_nBackWidth + 4, static_cast<DWORD>(m_nHeight), 1);
}

// Fills the tip from a type id alone, with no item object, so the state that FillTip gets through
// SetItem is set here member by member.
void CVLMClient_GUI_EquipTip::FillDanTip(DWORD dwTypeID, BYTE byDanIndex, BYTE byMode) {
  ResetControls();
  m_nHeight = 0;
  m_dwTypeID = dwTypeID;
  m_pItem = nullptr;
  m_nMode = byMode;
  m_bCompare = 0;
  m_bBind = IsBind() ? 1 : 0;
  m_byDanIndex = byDanIndex;
  m_nSort = CVLMCommon_Item::Sort(dwTypeID);
  m_strNameColor = GetQualityColor(0);
  m_pTable = CVLMCommon::m_TableItemMgr.Query(dwTypeID);
  // The resource id comes from the table row, so a type without a row leaves both pointers null.
  m_pRes = m_pTable != nullptr ? g_Global.m_TableItemResMgr.Query(static_cast<int>(m_pTable->m_dwResID)) : nullptr;
  m_vecSparkle.clear();
  BuildTitle(dynamic_cast<CRXGUI_Cooking*>(Query(C_TITLE)), 5);
  BuildRequirements(dynamic_cast<CRXGUI_Cooking*>(Query(C_NEED)));
  SetIcon(dynamic_cast<CRXGUI_ImageList*>(Query(C_ICON)));
  BuildDescription(dynamic_cast<CRXGUI_Cooking*>(Query(C_DESC)), dynamic_cast<CRXGUI_Cooking*>(Query(C_STARS)), true);
  m_nHeight += 10;
  if (m_nHeight < static_cast<int>(m_nBackHeight)) m_nHeight = static_cast<int>(m_nBackHeight);
  if (auto* back = dynamic_cast<CRXGUI_Merge*>(Query(m_wID == msc_wMainID ? C_BACK : C_BACK_OTHER)))
    back->ChangeMergeImage(m_nBackWidth + 4, static_cast<DWORD>(m_nHeight), 1);
}

void CVLMClient_GUI_EquipTip::FillTextTip(const std::wstring& strTitle, const std::wstring& strBody,
                                          const std::wstring& strFooter, DWORD dwIconResID) {
  ResetControls();
  m_nHeight = 0;
  // The texts are markup already (client texts); the caller escapes what it put in.
  if (auto* title = dynamic_cast<CRXGUI_Cooking*>(Query(C_TITLE))) {
    const std::wstring markup = L"<Root><div Algin = Center Stroke = ff221f0d>" + strTitle + L"</div></Root>";
    title->SetXML(markup.c_str(), 0, 0, 0);
    // The clip uses the height of the laid out text, so it can only be set after SetXML.
    title->SetClip(0, 0, title->Width(), title->GetXMLHeight() + 1);
    title->Show(1);
    m_nHeight = static_cast<int>(title->Height());
  }
  if (auto* body = dynamic_cast<CRXGUI_Cooking*>(Query(C_NEED))) {
    const std::wstring markup = L"<Root><div Algin = Left Stroke = ff221f0d>" + strBody + L"</div></Root>";
    body->SetXML(markup.c_str(), 0, 0, 0);
    body->SetClip(0, 0, body->Width(), body->GetXMLHeight());
    body->Show(1);
  }
  if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(C_ICON))) {
    // SetIcon is given only the control; the item is cleared and the resource set first so that no
    // earlier item's state remains for it.
    m_pItem = nullptr;
    m_pRes = g_Global.m_TableItemResMgr.Query(static_cast<int>(dwIconResID));
    SetIcon(icon);
  }
  if (auto* footer = dynamic_cast<CRXGUI_Cooking*>(Query(C_DESC))) {
    const std::wstring markup = L"<Root><div Algin = Left Stroke = ff221f0d><br Gap = 5/>" + strFooter + L"</div></Root>";
    footer->SetXML(markup.c_str(), 0, 0, 0);
    footer->SetClip(0, 0, footer->Width(), footer->GetXMLHeight());
    footer->Show(1);
    m_nHeight += static_cast<int>(footer->Height());
  }
  m_nHeight += 10;
  if (m_nHeight < static_cast<int>(m_nBackHeight)) m_nHeight = static_cast<int>(m_nBackHeight);
  if (auto* back = dynamic_cast<CRXGUI_Merge*>(Query(C_BACK))) back->ChangeMergeImage(m_nBackWidth + 4, static_cast<DWORD>(m_nHeight), 1);
}

// Touching the edge is not an overflow: on a screen 1024 wide, x = 1024 gives false and 0, x =
// 1030 gives true and 6.
bool CVLMClient_GUI_EquipTip::GetRightOverflow(int x, int* pOut) {
  const int w = ScreenWidth();
  const bool over = x > w;
  if (pOut != nullptr) *pOut = over ? x - w : 0;
  return over;
}

// Unlike SetPos, a tip that is too low is raised only until its bottom meets the screen's: with H
// = 768, y = 600 and h = 300 it goes to 468. The result tells only whether it fitted sideways. The
// base SetPos is called directly so that the flip in this class's own SetPos is not applied as
// well.
bool CVLMClient_GUI_EquipTip::PlaceBeside(int x, int y, bool bToRight) {
  const long long w = BackWidth(), h = BackHeight(), W = ScreenWidth(), H = ScreenHeight();
  bool fits = true;
  const long long left = PlaceX(x, w, W, bToRight, &fits);
  long long top = y;
  if (top + h > H) top = H - h;
  CRXGUI_Dialog::SetPos(Clamp(left), Clamp(top));
  return fits;
}

void CVLMClient_GUI_EquipTip::SetPos(int x, int y) {
  const long long w = BackWidth(), h = BackHeight(), W = ScreenWidth(), H = ScreenHeight();
  long long left = x, top = y;
  KeepOnScreen(&left, &top, w, h, W, H);
  CRXGUI_Dialog::SetPos(Clamp(left), Clamp(top));
}

void CVLMClient_GUI_EquipTip::Show(int show) {
  // The chain gives the comparison tips their ids after the script built (and hid) them: the
  // background of this id is shown, the other hidden.
  if (CRXGUI_Control* unused = Query(m_wID == msc_wMainID ? C_BACK_OTHER : C_BACK)) unused->Show(0);
  if (CRXGUI_Control* used = Query(m_wID == msc_wMainID ? C_BACK : C_BACK_OTHER)) used->Show(1);
  if (show == 0) {
    // Hiding also drops the star state, the running effects and the anchor, so the next item
    // starts without them. A caller therefore has to set the anchor again each time it shows the
    // tip.
    for (BYTE& full : m_bFullStar) full = 0;
    m_vecSparkle.clear();
    for (CVLMClient_GUIEffect& effect : m_FullStarEffect) effect.Stop();
    for (CVLMClient_GUIEffect& effect : m_DescStarEffect) effect.Stop();
    for (CVLMClient_GUIEffect& effect : m_TitleStarEffect) effect.Stop();
    SetAnchorDialog(nullptr);
  }
  CRXGUI_Dialog::Show(show);
}

// Keeps the chain and the dialog's id instead of the dialog pointer, so AnchorShown looks the
// dialog up afresh and a removed one is simply not found. A dialog without a chain counts as no
// anchor, and such a tip is not hidden by Draw.
void CVLMClient_GUI_EquipTip::SetAnchorDialog(CRXGUI_Dialog* pDialog) {
  m_pAnchorChain = pDialog != nullptr ? pDialog->m_pChain : nullptr;
  m_wAnchorDialog = m_pAnchorChain != nullptr ? static_cast<WORD>(pDialog->m_wID) : 0;
}

bool CVLMClient_GUI_EquipTip::AnchorShown() {
  if (m_pAnchorChain == nullptr) return true;
  CRXGUI_Dialog* anchor = m_pAnchorChain->Query(m_wAnchorDialog);
  return anchor != nullptr && anchor->m_bShow != 0;
}

void CVLMClient_GUI_EquipTip::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  // The window the tip stood beside closed (or left the chain): the tip goes with it, so no
  // tip is left over the world.
  if (m_bShow != 0 && !AnchorShown()) Show(0);
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  // The check is repeated because the tip may just have been hidden above. The effects are drawn
  // after the dialog so that they lie on top of it.
  if (m_bShow == 0) return;
  for (CVLMClient_GUIEffect& effect : m_FullStarEffect) effect.Draw(frameSeconds);
  for (CVLMClient_GUIEffect& effect : m_DescStarEffect) effect.Draw(frameSeconds);
  for (CVLMClient_GUIEffect& effect : m_TitleStarEffect) effect.Draw(frameSeconds);
}

// ---- The helper.

void CVLMClient_GUI_EquipTipHelper::HideAll(CVLMClient_GUI_EquipTip* pMain, CVLMClient_GUI_EquipTip* pFirst,
                                            CVLMClient_GUI_EquipTip* pSecond) {
  ++ms_nHideAll;
  for (CVLMClient_GUI_EquipTip* tip : {pMain, pFirst, pSecond})
    if (tip != nullptr) tip->Show(0);
}

void CVLMClient_GUI_EquipTipHelper::HideAll() {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  HideAll(chain.m_pEquipTip, chain.m_pEquipTip2, chain.m_pEquipTip3);
}

void CVLMClient_GUI_EquipTipHelper::ShowItemTip(const int* pDialogPos, CRXGUI_Control* pAnchor, DWORD dwTypeID,
                                                CVLMCommon_Item* pItem, int nMode, bool bCompare, BYTE byTypeLevel) {
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  ShowItemTip(chain.m_pEquipTip, chain.m_pEquipTip2, chain.m_pEquipTip3, pDialogPos, pAnchor, dwTypeID, pItem, nMode,
              bCompare, byTypeLevel);
}

void CVLMClient_GUI_EquipTipHelper::ShowItemTip(CVLMClient_GUI_EquipTip* pMain, CVLMClient_GUI_EquipTip* pFirst,
                                                CVLMClient_GUI_EquipTip* pSecond, const int* pDialogPos,
                                                CRXGUI_Control* pAnchor, DWORD dwTypeID, CVLMCommon_Item* pItem,
                                                int nMode, bool bCompare, BYTE byTypeLevel) {
  // These cases return before HideAll, so tips already on screen stay; an unknown type below
  // returns after it and leaves none showing.
  if (dwTypeID == 0 || pAnchor == nullptr || pMain == nullptr) return;
  HideAll(pMain, pFirst, pSecond);
  // An item without a table row gets no tip.
  if (CVLMCommon::m_TableItemMgr.Query(dwTypeID) == nullptr) return;
  const long long dialogX = pDialogPos != nullptr ? pDialogPos[0] : 0;
  const long long dialogY = pDialogPos != nullptr ? pDialogPos[1] : 0;
  // The control's position is relative to its dialog, so the dialog's position is added; without
  // one it counts as 0, 0.
  const long long anchorX = dialogX + pAnchor->m_nX, anchorY = dialogY + pAnchor->m_nY;
  const long long anchorW = pAnchor->Width();
  const bool priced = nMode == CVLMClient_GUI_EquipTip::MODE_BOOTH || nMode == CVLMClient_GUI_EquipTip::MODE_OTHER_BOOTH ||
                      nMode == CVLMClient_GUI_EquipTip::MODE_MALL;
  // Set on every call, so a price from an earlier booth or mall tip does not carry over into other
  // modes. In the priced modes m_dwPrice must already hold the value.
  pMain->m_dwShowPrice = priced ? m_dwPrice : 0;
  const DWORD sort = pItem != nullptr ? pItem->Sort() : CVLMCommon_Item::Sort(dwTypeID);
  // The tips hide with the window of their anchor.
  CRXGUI_Dialog* anchorDialog = pAnchor->m_pDialog;
  if (!bCompare) {
    // A single tip is always filled with level 5; byTypeLevel counts only when comparing.
    pMain->FillTip(pItem, dwTypeID, nMode, false, 5);
    pMain->SetPos(Clamp(anchorX + anchorW), Clamp(anchorY));
    pMain->Show(1);
    pMain->SetAnchorDialog(anchorDialog);
    return;
  }
  pMain->FillTip(pItem, dwTypeID, nMode, false, byTypeLevel);
  std::vector<CVLMClient_GUI_EquipTip*> shown = {pMain};
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // Adds a comparison tip only if both the window and a worn item exist. One that is skipped stays
  // hidden from HideAll and takes no room in the row.
  auto compareWith = [&](CVLMClient_GUI_EquipTip* tip, CVLMClient_Item* worn) {
    if (tip == nullptr || worn == nullptr) return;
    tip->m_dwShowPrice = 0;
    tip->FillTip(worn, worn->m_dwTypeID, nMode, true, 5);
    shown.push_back(tip);
  };
  if (hero != nullptr && sort == CVLMCommon_Item::SORT_EQUIP) {
    auto* row = dynamic_cast<CVLMCommon_Table_ItemEquip*>(CVLMCommon::m_TableItemMgr.Query(dwTypeID));
    if (row != nullptr) {
      // The worn places this equipment fits: one, or two for pieces that fit either of two.
      const size_t count = std::min<size_t>(row->m_bySlotCount, std::min<size_t>(row->m_Slots.Size(), 2));
      std::vector<CVLMClient_Item*> worn;
      for (size_t i = 0; i < count; ++i) {
        const uint32_t slot = row->m_Slots[i];
        // A slot number above 255 is skipped, because the cast to BYTE would turn 256 into slot 0.
        // Empty slots are left out too, so an item worn only in the second place still goes to the
        // first comparison tip.
        if (CVLMClient_Item* item = slot <= 0xFF ? hero->m_Equip.GetItem(static_cast<BYTE>(slot)) : nullptr) worn.push_back(item);
      }
      if (!worn.empty()) compareWith(pFirst, worn[0]);
      if (worn.size() > 1) compareWith(pSecond, worn[1]);
    }
  } else if (hero != nullptr && sort == CVLMCommon_Item::SORT_ZUOQI) {
    // This sort has one fixed worn slot, so no table row is consulted.
    compareWith(pFirst, hero->m_Equip.GetItem(msc_byMountSlot));
  }
  // Beside the anchor, the row kept on the screen; a tip below the bottom rises.
  std::vector<int> widths;
  // Widths are read only now, after all tips are filled and their backgrounds resized.
  for (CVLMClient_GUI_EquipTip* tip : shown) widths.push_back(tip->BackWidth());
  const std::vector<int> lefts = CVLMClient_GUI_EquipTip::LayOutRow(anchorX, anchorW, widths, CVLMClient_GUI_EquipTip::ScreenWidth());
  // lefts matches shown index by index and already holds left edges, hence true even when the row
  // runs to the left of the anchor.
  for (size_t i = 0; i < shown.size(); ++i) shown[i]->PlaceBeside(lefts[i], Clamp(anchorY), true);
  for (CVLMClient_GUI_EquipTip* tip : shown) {
    tip->Show(1);
    tip->SetAnchorDialog(anchorDialog);
  }
}
