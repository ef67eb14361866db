/*
 * Builds the recovery list in two steps: markup with numbered, empty container boxes goes into the
 * rich view first, then the boxes are looked up by number and filled with controls. One counter
 * numbers the boxes of both sections, and a control's id is a base plus that number, so OnCommand
 * gets back to the entry by subtraction. The hero's recovery state holds the data: a rebuild reads
 * it afresh, and the two request buttons are passed on to it. Effects are kept apart from the
 * controls: played on a box or button, stopped with the list and drawn after the dialog.
 */
#include "VLMClient_GUI_ItemGetBack.h"

#include "RXGUI_Button.h"
#include "RXGUI_Container.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_MingGeBag.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_TextFormat.h"
#include "VLMClient_GUI_Markup.h"
#include "RXKernel_String.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_MingGe.h"

namespace {

const wchar_t kItemsHeader[] =
    L"<Root><div Algin = Center><br Gap = 5 /><char Color = ffa8ff00>======可申请恢复物品======</char><br Gap = 5 /></div></Root>";
const wchar_t kFortunesHeader[] =
    L"<Root><div Algin = Center><br Gap = 5 /><char Color = ffa8ff00>======可申请恢复运势======</char><br Gap = 5 /></div></Root>";
const wchar_t kNoItems[] =
    L"<Root><div Algin = Center Color = ffff0000><br Gap = 5/><char>没有能恢复的物品</char><br Gap = 15/></div></Root>";
const wchar_t kNoFortunes[] =
    L"<Root><div Algin = Center Color = ffff0000><br Gap = 5/><char>没有能恢复的运势</char><br Gap = 15/></div></Root>";
const wchar_t kEntries[] = L"<Root><div Algin = Left>%s<br Gap = 15/></div></Root>";
const wchar_t kItemBox[] = L"<control Type = container DestWidth = 38 DestHeight = 38 ID = %d/>";
const wchar_t kFortuneBox[] = L"<control Type = container DestWidth = 58 DestHeight = 62 ID = %d/>";
const wchar_t kCount[] = L"<Root><div Algin = Right Stroke = ff1c1c1c><char>%d</char></div></Root>";
// A fragment, not a document: it closes a char element it never opened and leaves another open, so
// the text around it has to supply both ends. The name comes first, the level on the line below.
const wchar_t kCaption[] = L"%s</char><br Gap = -4/><char>%d级";
const wchar_t kFramePicture[] = L"gui/image/物品外框.tga";
const char kFortunePicture[] = "gui/image/MingGeBag.tga";

// Null while there is no hero, so check the result. The state is a member of the hero: fetch it
// anew instead of keeping the pointer.
CVLMClient_ItemGetBack* RecoveryState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_ItemGetBack : nullptr; }

DWORD GameWnd() { return static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd)); }

}  // namespace

CVLMClient_GUI_ItemGetBack::CVLMClient_GUI_ItemGetBack() {}

CVLMClient_GUI_ItemGetBack::~CVLMClient_GUI_ItemGetBack() {}

void CVLMClient_GUI_ItemGetBack::GetItemSortLabel(std::wstring& strOut, DWORD dwTypeID) {
  switch (CVLMCommon_Item::Sort(dwTypeID)) {
    case 3: strOut = L"（消耗品）"; break;
    case 4: strOut = L"（任务物品）"; break;
    case 5: strOut = L"（装备）"; break;
    case 6: strOut = L"（材料）"; break;
    case 7: strOut = L"（坐骑）"; break;
    case 9: strOut = L"图纸"; break;
    default: strOut = L"（禁止生成！）"; break;
  }
}

// The 1 makes SetXML add to the text, where ClearList passes 0 to replace it. The markup is
// recorded even when the window has no list control.
void CVLMClient_GUI_ItemGetBack::AppendText(const std::wstring& strMarkup) {
  m_vecAppended.push_back(strMarkup);
  if (auto* rich = dynamic_cast<CRXGUI_Rich*>(Query(C_LIST))) rich->SetXML(strMarkup.c_str(), 1, 0);
}

void CVLMClient_GUI_ItemGetBack::Release() {
  CRXGUI_Dialog::Release();
  // The base has released by now, so the list control may be gone; a null from Query casts to
  // null, and ClearList then skips the view but still clears the rest.
  ClearList();
}

void CVLMClient_GUI_ItemGetBack::ClearList() {
  m_vecAppended.clear();
  // An empty document (an empty text would leave the old lines and their boxes in place).
  if (auto* rich = dynamic_cast<CRXGUI_Rich*>(Query(C_LIST))) rich->SetXML(L"<Root></Root>", 0, 0);
  for (CVLMClient_GUIEffect& e : m_ItemEffect) e.Stop();
  for (CVLMClient_GUIEffect& e : m_FortuneEffect) e.Stop();
}

void CVLMClient_GUI_ItemGetBack::Toggle() {
  if (m_bShow != 0) {
    Close();
    return;
  }
  // A change made while the window was hidden did not refresh it, so the list is rebuilt before it
  // appears.
  Refresh();
  Show(1);
}

// Without a hero both loops are skipped and each section shows its "nothing to recover" notice.
// With 3 items and 2 fortunes, the items take boxes 0 to 2 and the fortunes boxes 3 and 4, with
// effect slots 0 and 1.
void CVLMClient_GUI_ItemGetBack::Refresh() {
  ClearList();
  CVLMClient_ItemGetBack* state = RecoveryState();
  AppendText(kItemsHeader);
  std::wstring boxes;
  WORD k = 0;
  std::vector<std::pair<CVLMClient_Item*, WORD>> items;
  for (size_t i = 0; state != nullptr && i < CVLMClient_ItemGetBack::msc_nMaxItems; ++i) {
    CVLMClient_Item* item = state->GetItem(i);
    // Stopping at the first null keeps box number and item index equal, which OnCommand relies on
    // when it calls GetItem(wID - 1000). Skipping over a gap instead would attach tips to the
    // wrong items.
    if (item == nullptr) break;
    boxes += (CVLMClient_TextFormat(kItemBox) % static_cast<DWORD>(k)).Str();
    items.emplace_back(item, k++);
  }
  AppendText(items.empty() ? std::wstring(kNoItems) : (CVLMClient_TextFormat(kEntries) % boxes).Str());
  for (const auto& e : items) ShowItemEntry(e.first, e.second);
  AppendText(kFortunesHeader);
  boxes.clear();
  std::vector<WORD> fortunes;
  for (size_t j = 0; state != nullptr && j < state->GetFortuneCount(); ++j) {
    boxes += (CVLMClient_TextFormat(kFortuneBox) % static_cast<DWORD>(k)).Str();
    fortunes.push_back(k++);
  }
  AppendText(fortunes.empty() ? std::wstring(kNoFortunes) : (CVLMClient_TextFormat(kEntries) % boxes).Str());
  for (size_t j = 0; j < fortunes.size(); ++j) ShowFortuneEntry(*state->GetFortune(j), fortunes[j], static_cast<WORD>(j));
}

void CVLMClient_GUI_ItemGetBack::ShowItemEntry(CVLMClient_Item* pItem, WORD k) {
  auto* rich = dynamic_cast<CRXGUI_Rich*>(Query(C_LIST));
  if (pItem == nullptr || rich == nullptr) return;
  auto* box = dynamic_cast<CRXGUI_Container*>(rich->m_Cooking.Query(k));
  if (box == nullptr) return;
  box->Show(1);
  // The children's positions count from the view, not from the box, so the box's own place is
  // added to each.
  const int x = box->m_nX, y = box->m_nY;
  CRXGUI_ImageList* icon = CRXGUI_ImageList::NewImageList();
  // Mounts take their icon from the item's resource id, other sorts from the type id. The control
  // is pushed whatever the result, because its id 1000 + k is what raises the tip.
  const bool bMount = pItem->Sort() == CVLMCommon_Item::SORT_ZUOQI;
  const bool bIcon = bMount ? CVLMClient_GUI_ItemIcon::Create(*icon, g_Global.m_TableItemResMgr.Query(static_cast<int>(pItem->GetResID())),
                                                          static_cast<WORD>(1000 + k), GameWnd())
                            : CVLMClient_GUI_ItemIcon::CreateForType(*icon, pItem->m_dwTypeID, static_cast<WORD>(1000 + k));
  (void)bIcon;
  icon->SetPos(x + 3, y + 3);
  icon->Show(1);
  // A refused Push leaves the control with this function, so it is deleted here; after a
  // successful one the box has it.
  if (!box->Push(icon)) RX_DELETE(icon);
  if (pItem->m_byCount > 1) {
    CRXGUI_Cooking* count = CRXGUI_Cooking::NewCooking();
    count->Create(static_cast<WORD>(3000 + k), GameWnd());
    const std::wstring text = (CVLMClient_TextFormat(kCount) % static_cast<DWORD>(pItem->m_byCount)).Str();
    count->SetDefault(g_Global.m_GUI_Mgr.m_strFont.c_str(), g_Global.m_GUI_Mgr.GetClientFontSize(9), 0xffffffff, 32);
    count->SetXML(text.c_str(), 0, 1, 0);
    count->SetClip(0, 0, 64, 64);
    count->SetPos(x + 3, y + 16);
    count->Show(1);
    if (!box->Push(count)) RX_DELETE(count);
  }
  CRXGUI_ImageList* frame = CRXGUI_ImageList::NewImageList();
  std::string path;
  // Control pictures are named in the game's code page (the controls widen the name back).
  CRXKernel_String::Unicode2Ansi(kFramePicture, path);
  frame->Create(path.c_str(), 38, 38, 38, 38, 0, static_cast<WORD>(2000 + k), GameWnd());
  frame->SetFrame(GetItemStateFrame(pItem, 0));
  frame->SetPos(x, y);
  frame->Show(1);
  if (!box->Push(frame)) RX_DELETE(frame);
  // m_ItemEffect has 200 slots: entries from k = 200 on keep their controls but go without an
  // effect.
  if (k >= msc_nItemEffects) return;
  CVLMClient_GUIEffect& effect = m_ItemEffect[k];
  int nEffect = 0;
  if (pItem->Sort() == CVLMCommon_Item::SORT_TASK) {
    nEffect = 27;
  } else if (pItem->Sort() == CVLMCommon_Item::SORT_EQUIP) {
    if (auto* equip = dynamic_cast<CVLMClient_ItemEquip*>(pItem)) nEffect = equip->GetSlotEffectID();
    if (nEffect == 0 && g_Global.m_pHero != nullptr && g_Global.m_pHero->m_Bag.IsNewItem(pItem->m_dwID) != 0) nEffect = 60;
  } else if (bMount) {
    if (auto* mount = dynamic_cast<CVLMClient_ItemZuoQi*>(pItem)) nEffect = mount->GetSlotEffectID();
  }
  // With no effect, or one that fails to play, the slot is stopped so that nothing from an earlier
  // entry runs on. The offset is the view's position, which the box's coordinates do not include.
  if (nEffect != 0 && effect.Play(nEffect, box, 1, 0) != 0)
    effect.SetOffset(static_cast<float>(rich->m_nX), static_cast<float>(rich->m_nY));
  else
    effect.Stop();
}

// k names the box and the control, j the effect slot: after 3 items the first fortune has k 3 and
// j 0. A fortune missing from the table leaves its box unfilled but keeps its number, so the ids
// after it stay right.
void CVLMClient_GUI_ItemGetBack::ShowFortuneEntry(const CVLMClient_ItemGetBack::FORTUNE& entry, WORD k, WORD j) {
  auto* rich = dynamic_cast<CRXGUI_Rich*>(Query(C_LIST));
  if (rich == nullptr) return;
  const CVLMCommon_Table_MingGe* row = CVLMCommon::m_TableMingGeMgr.Query(CVLMClient_ItemGetBack::FortuneID(entry));
  if (row == nullptr) return;
  auto* box = dynamic_cast<CRXGUI_Container*>(rich->m_Cooking.Query(k));
  if (box == nullptr) return;
  box->Show(1);
  CRXGUI_Button* button = CRXGUI_Button::NewButton();
  button->Create(kFortunePicture, static_cast<WORD>(5000 + k), GameWnd());
  RECT cells{54, 449, 285, 507};
  button->SetSub(&cells, 0);
  button->SetPos(box->m_nX, box->m_nY);
  button->Show(1);
  button->Disable(1);
  const std::wstring caption =
      (CVLMClient_TextFormat(kCaption) % vlm_markup::MarkupText(row->m_wstrName) % row->m_dwLevel).Str();
  button->SetText(caption, 2, GetMingGeGradeColor(static_cast<DWORD>(row->m_eQuality)), g_Global.m_GUI_Mgr.m_strFont,
                  g_Global.m_GUI_Mgr.GetClientFontSize(30), 76);
  // The return matters as much as the delete: the effect below would otherwise be played on a
  // button that is gone.
  if (!box->Push(button)) {
    RX_DELETE(button);
    return;
  }
  // Fortunes past the window's effects are listed without one.
  if (j >= msc_nFortuneEffects) return;
  if (m_FortuneEffect[j].Play(static_cast<int>(row->m_dwEffectID), button, 1, 0) != 0)
    m_FortuneEffect[j].SetOffset(static_cast<float>(rich->m_nX), static_cast<float>(rich->m_nY));
}

int CVLMClient_GUI_ItemGetBack::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_ItemGetBack::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_ItemGetBack* state = RecoveryState();
  auto* rich = dynamic_cast<CRXGUI_Rich*>(Query(C_LIST));
  if (wEvent == CRXGUI_Control::EVENT_FOCUS && state != nullptr && rich != nullptr) {
    const int pos[2] = {m_nX + rich->m_nX, m_nY + rich->m_nY};
    if (wID >= 1000 && wID < 2000) {
      CVLMClient_Item* item = state->GetItem(wID - 1000u);
      auto* box = dynamic_cast<CRXGUI_Container*>(rich->m_Cooking.Query(static_cast<WORD>(wID - 1000)));
      CRXGUI_Control* control = box != nullptr ? box->Query(wID) : nullptr;
      if (item != nullptr && control != nullptr) {
        g_Global.m_GUI_Mgr.m_Chain.m_TipHelper.ShowItemTip(pos, control, item->m_dwTypeID, item, 1, true, 5);
        m_TipID = wID;
      }
    } else if (wID >= 5000) {
      // Takes the number counted over both sections, not the fortune's own index: after 3 items,
      // id 5004 passes 4, which is the second fortune.
      const CVLMClient_ItemGetBack::FORTUNE* f = state->GetFortuneOfEntry(wID - 5000u);
      CVLMClient_GUI_MingGeBag* bag = g_Global.m_GUI_Mgr.m_Chain.m_pMingGeBag;
      CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
      auto* box = dynamic_cast<CRXGUI_Container*>(rich->m_Cooking.Query(static_cast<WORD>(wID - 5000)));
      CRXGUI_Control* button = box != nullptr ? box->Query(wID) : nullptr;
      if (f != nullptr && bag != nullptr && tip != nullptr && button != nullptr) {
        const std::wstring text = bag->GetMingGeTipText(CVLMClient_ItemGetBack::FortuneID(*f),
                                                        static_cast<DWORD>(CVLMClient_ItemGetBack::FortuneExp(*f)));
        if (!text.empty()) {
          tip->SetText(text, 150);
          tip->SetPos(pos[0] + button->m_nX + static_cast<int>(button->Width()), pos[1] + button->m_nY);
          tip->Show(1);
          m_TipID = wID;
        }
      }
    }
    return 1;
  }
  // m_TipID is the control whose tip is open, 0 for none. If the next control gains focus before
  // the old one loses it, the late message carries the old id and leaves the new tip alone.
  if (wEvent == CRXGUI_Control::EVENT_KILLFOCUS && wID == m_TipID && m_TipID != 0) {
    if (CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip) tip->Show(0);
    CVLMClient_GUI_EquipTipHelper::HideAll();
    m_TipID = 0;
    return 1;
  }
  if (wEvent != CRXGUI_Control::EVENT_BUTTON_CLICK) return 0;
  switch (wID) {
    case C_CLOSE: Close(); break;
    case C_ITEMS:
      if (state != nullptr) state->RequestItems();
      break;
    case C_FORTUNES:
      if (state != nullptr) state->RequestFortunes();
      break;
    // Other buttons are reported as not taken, while the two requests count as taken even without
    // a hero.
    default: return 0;
  }
  return 1;
}

void CVLMClient_GUI_ItemGetBack::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  // While the window is hidden its effects are neither drawn nor given dt. When visible they come
  // after the dialog, so they lie over its controls.
  if (m_bShow == 0) return;
  for (CVLMClient_GUIEffect& e : m_ItemEffect) e.Draw(dt);
  for (CVLMClient_GUIEffect& e : m_FortuneEffect) e.Draw(dt);
}
