/*
 * Drives the character window that shows worn items per slot, and its inspect variant for a
 * watched player. Control notifications are split by code and id into click, check box and hover
 * handlers, which read the worn items from the global hero or the watched soul. Moving an item
 * only sends a message, opens a confirmation or asks the hero object; until an answer arrives the
 * buttons stay disabled and the icon stays on frame 1, and SetItem by slot number undoes that
 * through ReleaseSlot. The dragged item lives in the shared GUI chain, so a drag can begin in
 * another window and end here. Drawing runs per frame and layers the turning model and the effects
 * over the base dialog.
 */
#include "VLMClient_GUI_EquipBag.h"

#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_MingGeBag.h"

#include "VLMClient_GUI_CoupleInfo.h"
#include "VLMClient_GUI_WatchEquipAll.h"

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_Equip.h"
#include "VLMClient_GUI_AvatarSouls.h"
#include "VLMClient_GUI_WatchSoul.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ChengJiu.h"
#include "VLMClient_GUI_Cursor.h"
#include "VLMClient_GUI_DanYao.h"
#include "VLMClient_GUI_EquipDurable.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_ItemLink.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_TipPlace.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_TextFormat.h"
#include "VLMClient_WatchSoul.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ItemEquip.h"
#include "VLMCommon_Table_PlayerBase.h"
#include "VLMClient_GUI_ModelMgr.h"
#include "VLMClient_GUI_FlyTextTip.h"
#include "VLMClient_Login.h"
#include "VLMClient_Modal.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Table_Config.h"

namespace {

CVLMClient_GUI_Chain& CharChain() { return g_Global.m_GUI_Mgr.m_Chain; }

void CharSend(CRXNetwork_Parser_Msg& msg) { g_Global.Send(&msg); }

// The cast yields null for a null pointer or another control kind, so callers may pass a lookup
// result unchecked. In this window frame 0 is the normal icon and frame 1 the one for an item that
// is lifted or waiting for an answer.
void CharSetFrame(CRXGUI_Control* pControl, DWORD dwFrame) {
  if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(pControl)) icon->SetFrame(dwFrame);
}

// Like CharSetFrame, this ignores null and controls that are not buttons, which matters because
// the drag source button may not exist.
void CharDisableButton(CRXGUI_Control* pControl, int bDisable) {
  if (auto* button = dynamic_cast<CRXGUI_Button*>(pControl)) button->Disable(bDisable);
}

// The item pointer and the cursor picture are cleared together; leaving either behind would show a
// drag that no longer exists or keep one that cannot be seen.
void CharEndDrag() {
  CharChain().m_pDragItem = nullptr;
  g_Global.m_GUI_Mgr.m_Cursor.SetDragIcon(nullptr, 0);
}


// Gives null when there is no hero or the slot is out of range, so one null test at the caller
// covers those cases as well as an empty slot.
CVLMClient_Item* CharWornItem(BYTE bySlot) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  return hero != nullptr && bySlot < CVLMClient_GUI_EquipBag::msc_bySlots ? hero->m_Equip.GetItem(bySlot) : nullptr;
}

// Whether the dragged item may go into the worn slot: equipment whose row lists the slot,
// a mount on the mount slot; other sorts are refused with text 1402 (nullopt-like -1).
int CharFits(CVLMClient_Item* pDragged, BYTE bySlot) {
  if (pDragged->Sort() == CVLMCommon_Item::SORT_EQUIP) {
    const auto* row = dynamic_cast<const CVLMCommon_Table_ItemEquip*>(pDragged->GetTable());
    // Without an equipment row the item counts as not fitting this slot (0), not as refused (-1),
    // so DropOnSlot may still try to wear it from the bag.
    if (row == nullptr) return 0;
    for (uint32_t i = 0; i < row->m_Slots.Size(); ++i)
      if (row->m_Slots.Data()[i] == bySlot) return 1;
    return 0;
  }
  // A mount cannot be exchanged while the hero is riding. The notice is shown here, and -1 tells
  // DropOnSlot to stop without adding anything.
  if (pDragged->Sort() == CVLMCommon_Item::SORT_ZUOQI) {
    if (g_Global.m_pHero != nullptr && g_Global.m_pHero->m_bMounted != 0) {
      ShowNotice(1523);
      return -1;
    }
    return bySlot == CVLMClient_GUI_EquipBag::msc_byMountSlot ? 1 : 0;
  }
  ShowNotice(1402);
  return -1;
}

// Hover indexes this array with the control id minus 60, so the order must follow the ids 60, 61
// and 62; id 61, for example, takes the second label.
const wchar_t* const CharkButtonLabels[] = {L"成就(I)", L"丹药(D)", L"运势(Y)"};

}  // namespace

CVLMClient_GUI_EquipBag::CVLMClient_GUI_EquipBag() {
  // Indexing the map creates a missing entry, so this bare expression gives each slot a default
  // effect holder before anything plays or stops one.
  for (BYTE slot = 0; slot < msc_bySlots; ++slot) m_SlotEffects[slot];
}

CVLMClient_GUI_EquipBag::~CVLMClient_GUI_EquipBag() {
  m_LevelUpEffect.Release();
  for (auto& entry : m_SlotEffects) entry.second.Release();
  for (CVLMClient_GUIEffect& e : m_StarEffects) e.Release();
}

void CVLMClient_GUI_EquipBag::Release() { CRXGUI_Dialog::Release(); }

// ---- slots ----

CRXGUI_Button* CVLMClient_GUI_EquipBag::GetSlotButton(BYTE bySlot) {
  // Slot controls have consecutive ids, so slot 3 is found at msc_wSlotButton + 3. The range check
  // comes first because a larger slot number would land on the id of some unrelated control.
  return bySlot < msc_bySlots ? dynamic_cast<CRXGUI_Button*>(Query(static_cast<WORD>(msc_wSlotButton + bySlot))) : nullptr;
}

CRXGUI_ImageList* CVLMClient_GUI_EquipBag::GetSlotIcon(BYTE bySlot) {
  return bySlot < msc_bySlots ? dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(msc_wSlotIcon + bySlot))) : nullptr;
}

// Uses the item's own m_byPlaceKind as the slot, which suits items the hero wears. The inspect
// variant passes the slot explicitly through SetItemAt instead.
void CVLMClient_GUI_EquipBag::SetItem(CVLMClient_Item* pItem, int bPlaySound) {
  if (pItem == nullptr) return;
  SetItemAt(pItem, pItem->m_byPlaceKind, bPlaySound);
}

void CVLMClient_GUI_EquipBag::SetItemAt(CVLMClient_Item* pItem, BYTE slot, int bPlaySound) {
  if (pItem == nullptr || slot >= msc_bySlots) return;
  m_dwSlotType[slot] = pItem->m_dwTypeID;
  if (CRXGUI_ImageList* icon = GetSlotIcon(slot)) {
    // A mount shows its own look (the icon service picks the mount's resource row).
    CVLMClient_GUI_ItemIcon::CreateForType(*icon, pItem->m_dwTypeID, static_cast<WORD>(msc_wSlotIcon + slot));
    // A disabled button means a request for this slot is still pending. The icon has just been
    // created anew, so it must be put back on frame 1 to keep matching the button.
    CRXGUI_Button* button = GetSlotButton(slot);
    if (button != nullptr && button->IsDisable() != 0) icon->SetFrame(1);
  }
  if (auto* frame = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(msc_wSlotFrame + slot)))) {
    frame->SetFrame(GetItemStateFrame(pItem, pItem->m_dwTypeID));
    frame->Show(1);
  }
  if (CRXGUI_Control* mark = Query(static_cast<WORD>(msc_wSlotMark + slot))) mark->Show(1);
  if (bPlaySound != 0 && pItem->m_pItemRes != nullptr && !pItem->m_pItemRes->m_wstrSound.empty())
    g_Global.m_SoundMgr.CreateWaveSound(pItem->m_pItemRes->m_wstrSound, 0, 1);
  // Durability and blessing are refreshed from here for the own window only; the inspect variant
  // writes its blessing once, after all its slots are filled.
  if (IsOwn()) {
    if (CVLMClient_GUI_EquipDurable* durable = CharChain().m_pEquipDurable) durable->Refresh();
    RefreshBlessing();
  }
  // Only equipment and mounts supply a slot effect. Any other item leaves 0, which stops the
  // holder, so an effect from the previous item does not linger on the slot.
  int effect = 0;
  if (auto* equip = dynamic_cast<CVLMClient_ItemEquip*>(pItem)) effect = equip->GetSlotEffectID();
  if (auto* mount = dynamic_cast<CVLMClient_ItemZuoQi*>(pItem)) effect = mount->GetSlotEffectID();
  CVLMClient_GUIEffect& holder = m_SlotEffects[slot];
  if (effect != 0)
    holder.Play(effect, GetSlotButton(slot), 1, 0);
  else
    holder.Stop();
}

// The type id only says whether the slot is filled; the item itself is read from the hero, so the
// hero's equipment must be updated before this call. ReleaseSlot has to run before SetItem, since
// SetItemAt would otherwise find the button disabled and draw the new icon on frame 1.
void CVLMClient_GUI_EquipBag::SetItem(BYTE bySlot, DWORD dwTypeID) {
  if (bySlot >= msc_bySlots) return;
  CVLMClient_Item* item = CharWornItem(bySlot);
  ReleaseSlot(bySlot);
  if (dwTypeID == 0 || item == nullptr)
    ClearSlot(bySlot);
  else
    SetItem(item, 1);
}

// Empties the display only and leaves the hero's equipment alone. It does not re-enable a disabled
// button; that is left to ReleaseSlot.
void CVLMClient_GUI_EquipBag::ClearSlot(BYTE bySlot) {
  if (bySlot >= msc_bySlots) return;
  m_dwSlotType[bySlot] = 0;
  if (CRXGUI_ImageList* icon = GetSlotIcon(bySlot)) icon->Release();
  if (CRXGUI_Control* image = Query(static_cast<WORD>(msc_wSlotImage + bySlot))) image->Release();
  if (CRXGUI_Control* mark = Query(static_cast<WORD>(msc_wSlotMark + bySlot))) mark->Show(0);
  if (auto* frame = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(msc_wSlotFrame + bySlot))))
    frame->SetFrame(msc_dwEmptyFrame);
  if (CRXGUI_Button* button = GetSlotButton(bySlot)) button->m_strText.clear();
  m_SlotEffects[bySlot].Stop();
  if (IsOwn()) {
    if (CVLMClient_GUI_EquipDurable* durable = CharChain().m_pEquipDurable) durable->Refresh();
    RefreshBlessing();
  }
}

// Ends the pending state set by a drop or a right click: the button works again and the icon
// returns to frame 0. The recorded type and the slot effect stay as they are.
void CVLMClient_GUI_EquipBag::ReleaseSlot(BYTE bySlot) {
  if (CRXGUI_Button* button = GetSlotButton(bySlot)) button->Disable(0);
  CharSetFrame(GetSlotIcon(bySlot), 0);
}

void CVLMClient_GUI_EquipBag::InitPages() {
  // Both radio buttons are pinned to the same m_TabValue, which ties them into one pair of tabs.
  for (WORD id : {msc_wEquipPage, msc_wSoulPage})
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_TabValue);
  if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(msc_wEquipPage))) radio->Check(1);
  // Five elixir captions go to controls 85 to 89 with attribute names 400 to 404; i = 2, for
  // instance, writes name 402 into control 87.
  for (WORD i = 0; i < 5; ++i) {
    const std::wstring markup = (CVLMClient_TextFormat(L"<Root><div Algin = Center Stroke = ff1c1c1c><char>%s丹</char></div></Root>") %
                                 CVLMClient_GUI_DanYao::GetDanYaoAttrName(400u + i))
                                    .Str();
    WriteMarkup(static_cast<WORD>(85 + i), markup, 100, 30, 0);
  }
  // The own window hides control 77, while the inspect variant uses its position as the anchor for
  // the fight power digits in Draw.
  if (IsOwn())
    for (WORD id : {77, 78})
      if (CRXGUI_Control* c = Query(id)) c->Show(0);
}

void CVLMClient_GUI_EquipBag::Toggle() {
  if (m_bShow != 0) {
    Show(0);
    return;
  }
  // The avatar-souls window and this one act as two pages of a single window: this one opens where
  // the other stands and then hides it. The position has to be copied on opening, as the user may
  // have dragged the other window.
  if (CVLMClient_GUI_AvatarSouls* souls = CharChain().m_pAvatarSouls) {
    SetPos(souls->m_nX, souls->m_nY);
    souls->Show(0);
  }
  Show(1);
  if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(msc_wEquipPage))) radio->Check(1);
  RefreshElixirBonuses();
  RefreshFateStars();
}

// The page can be closed only while the hero is below the level in config parameter 12; at that
// level or above the role's flag no longer counts. A missing hero or role entry reads as open.
bool CVLMClient_GUI_EquipBag::IsSoulPageClosed() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || hero->GetLevel() >= CVLMCommon::m_TableConfig.m_dwParam[12]) return false;
  const CPlayer2Client* role = g_Global.m_Login.FindPlayer(hero->m_dwID);
  return role != nullptr && role->m_bySoulPage == CPlayer2Client::msc_bySoulPageClosed;
}

// Returns a pointer into the login role list, not a copy, so writes through it change what the
// role screen shows. The index is checked against both the role's own count and the fixed array
// size, because a count larger than the array would otherwise allow a read past its end.
CYuanShen2Client* CVLMClient_GUI_EquipBag::HeroSoulEntry() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CPlayer2Client* role = hero != nullptr ? g_Global.m_Login.FindPlayer(hero->m_dwID) : nullptr;
  if (role == nullptr || role->m_byYuanShenIndex >= role->m_byYuanShenCount ||
      role->m_byYuanShenIndex >= CPlayer2Client::msc_dwYuanShenCount)
    return nullptr;
  return &role->m_YuanShen[role->m_byYuanShenIndex];
}

// Mode 1 wears the hero's own fashion, mode 2 the fixed outfit, and 0 neither. With bSend set the
// change came from the user's check boxes and is reported to the server; without it the check
// boxes are brought in line with the given mode.
void CVLMClient_GUI_EquipBag::SetFashionMode(int nMode, int bSend) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  hero->SetFashionMode(static_cast<DWORD>(nMode));
  // The preview and the role list (the role screen shows the same look) follow.
  CVLMClient_Modal* preview = g_Global.m_GUI_Mgr.m_ModelMgr.FindModel(hero->m_dwID);
  if (preview != nullptr) preview->SetFashionMode(hero->m_dwFashionMode);
  if (CYuanShen2Client* entry = HeroSoulEntry()) entry->m_byFlags[msc_byEntryFashionMode] = static_cast<BYTE>(hero->m_dwFashionMode);
  auto* own = dynamic_cast<CRXGUI_CheckBox*>(Query(msc_wOwnFashion));
  auto* fixed = dynamic_cast<CRXGUI_CheckBox*>(Query(msc_wFixedOutfit));
  if (bSend != 0) {
    CVLMCommon_Msg_C2G_SetAppearance msg;
    // Sends the value read back from the hero after SetFashionMode, so the message, the preview
    // and the role entry all carry the same mode.
    msg.Fill(static_cast<BYTE>(hero->m_dwFashionMode));
    CharSend(msg);
  } else if (nMode == 2) {
    hero->SetFashion(1, 0);
    if (preview != nullptr) preview->SetFashion(1, 0);
    if (fixed != nullptr) fixed->Check(1);
    if (own != nullptr) own->Check(0);
  } else if (fixed != nullptr) {
    fixed->Check(0);
  }
  // Runs whether or not a message was sent. An empty fashion slot passes type 0 as the look, so
  // the hero and the preview are given the same value in either case.
  if (nMode == 1) {
    CVLMClient_Item* fashion = CharWornItem(msc_byFashionSlot);
    const DWORD dwFashion = fashion != nullptr ? fashion->m_dwTypeID : 0;
    hero->SetEquipLook(dwFashion, msc_byFashionSlot, 0);
    if (preview != nullptr) preview->SetEquipLook(dwFashion, msc_byFashionSlot, 0);
    if (own != nullptr) own->Check(1);
  }
}

// ---- the dialog's operations ----

void CVLMClient_GUI_EquipBag::Show(int show) {
  if (show != 0) {
    // Each opening starts from the same angle, so a turn left over from the last time does not
    // carry over.
    m_ModelAngle = 180.0;
    RefreshAttributes();
    if (m_LevelUpEffect.m_bPlaying != 0) m_LevelUpEffect.Play(40, Query(msc_wLevelUp), 1, 0);
  }
  CRXGUI_Dialog::Show(show);
}

int CVLMClient_GUI_EquipBag::OnKeyDown(DWORD key, long data) {
  // Key 27 is Escape. It is consumed only while the window is visible; when hidden, the key goes
  // on to the base dialog.
  if (key == 27 && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

void CVLMClient_GUI_EquipBag::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  // The base dialog is drawn even when hidden, but the turning, the model and the effects below
  // are skipped. They come after the base call so that they are painted over the window.
  if (m_bShow == 0) return;
  auto held = [this](WORD id) {
    auto* button = dynamic_cast<CRXGUI_Button*>(Query(id));
    return button != nullptr && button->m_dwState == 2;
  };
  // The step is scaled by frame time, so the speed does not depend on the frame rate: holding a
  // button for half a second changes the angle by 90.
  if (held(msc_wTurnLeft)) m_ModelAngle -= 180.0 * frameSeconds;
  if (held(msc_wTurnRight)) m_ModelAngle += 180.0 * frameSeconds;
  if (CVLMClient_Hero* hero = g_Global.m_pHero) {
    // The own window shows the hero's active soul; the inspect variant, while watch data
    // exists, the preview kept for the watched player's current soul, 3 pixels further right.
    CVLMClient_GUI_ModelMgr& models = g_Global.m_GUI_Mgr.m_ModelMgr;
    // DrawHeroModel is given a corner and a size, whereas DrawModel takes a rectangle of edges.
    // For a window at x = 100 the inspect rectangle runs from 335 to 553, again 218 wide.
    if (IsOwn()) {
      models.DrawHeroModel(m_nX + 232, m_nY + 92, 218, 318, static_cast<BYTE>(hero->m_YuanShen.GetCurrentIndex()),
                           frameSeconds, static_cast<float>(m_ModelAngle));
    } else if (hero->m_WatchSoul.m_dwPlayerID != 0) {
      CVLMClient_Modal* model = models.FindModelByKind(hero->m_WatchSoul.m_dwPlayerID, hero->m_WatchSoul.m_byCurrent);
      const int x = m_nX + 235;
      const RECT rc = {x, m_nY + 92, x + 218, m_nY + 92 + 318};
      if (model != nullptr) models.DrawModel(rc, model, frameSeconds, static_cast<float>(m_ModelAngle));
    }
  }
  if (IsOwn()) m_LevelUpEffect.Draw(frameSeconds);
  for (auto& entry : m_SlotEffects) entry.second.Draw(frameSeconds);
  for (int i = 0; i < msc_nStars; ++i) m_StarEffects[i].Draw(frameSeconds);
  // The watched fight power in image digits where control 77 stands.
  if (!IsOwn())
    if (CRXGUI_Control* anchor = Query(77)) DrawImageDigits(this, m_nX + anchor->m_nX, m_nY + anchor->m_nY, m_PowerDigits);
}

void CVLMClient_GUI_EquipBag::WriteMarkup(WORD wControl, const std::wstring& strMarkup, DWORD dwWidth, DWORD dwHeight,
                                          int bClip) {
  // A missing control or one of another kind is skipped silently, so the same code can serve both
  // window variants.
  auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(wControl));
  if (text == nullptr) return;
  text->SetXML(strMarkup.c_str(), 0, bClip, 0);
  text->SetClip(0, 0, dwWidth, dwHeight);
  text->Show(1);
}

void CVLMClient_GUI_EquipBag::TextTip(CRXGUI_Control& control, const std::wstring& strMarkup, DWORD dwWidth) {
  // The hovered id is remembered so that the leave notification can be matched against it. The tip
  // is then moved to the control's right edge: window x 100, control x 40 and width 30 put it at
  // 170.
  m_HoverID = CVLMClient_GUI_TipPlace::Show(*this, control, strMarkup, dwWidth);
  if (CharChain().m_pToolTip != nullptr)
    CharChain().m_pToolTip->SetPos(m_nX + control.m_nX + static_cast<int>(control.Width()), m_nY + control.m_nY);
}

// ---- commands ----

int CVLMClient_GUI_EquipBag::OnCommand(DWORD wParam, long lParam) {
  // The control id is in the high word of wParam and the notification code in the high word of
  // lParam, so an lParam of 0x044D0000 carries code 1101. The handler reports 1 for unknown codes
  // too.
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  switch (code) {
    case 1101:
    case 1102:
    case 1103: LeftClick(id, code); break;
    case 1201: RightClick(id); break;
    case 1301: CheckBox(id); break;
    case 1001: Hover(id); break;
    case 1002: CVLMClient_GUI_TipPlace::Leave(m_HoverID, id); break;
    default: break;
  }
  return 1;
}

// Requires a drag in progress, because CharFits dereferences the dragged item without a test;
// LeftClick checks this first. Any return before CharEndDrag leaves the item on the cursor, so the
// player can try another slot.
void CVLMClient_GUI_EquipBag::DropOnSlot(BYTE bySlot, CVLMClient_Item* pWorn, WORD wCode) {
  CVLMClient_GUI_Chain& chain = CharChain();
  CVLMClient_Item* dragged = chain.m_pDragItem;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (wCode == 1102 || hero == nullptr) return;
  const int fits = CharFits(dragged, bySlot);
  if (fits < 0) return;
  // Dropping an item back on the slot it came from cancels the drag: only the icon and the cursor
  // are restored and nothing is sent.
  if (dragged == pWorn) {
    CharSetFrame(GetSlotIcon(bySlot), 0);
    CharEndDrag();
    return;
  }
  if (fits == 0) {
    // Dropped on a slot it does not fit: a bag item is worn wherever it belongs.
    if (dragged->m_dwPlace == 2 && hero->RequestEquipChange(2, dragged->m_byPlaceKind, 1) != 0) {
      // Reached only when the hero object accepted the request. If it did not, or the item is not
      // from place 2, the drag simply continues.
      CharDisableButton(chain.GetDragSourceButton(), 1);
      CharEndDrag();
    }
    return;
  }
  if (hero->IsDead()) {
    ShowNotice(1502);
    return;
  }
  if (static_cast<int>(hero->m_eState) == 8) {
    ShowNotice(1516);
    return;
  }
  if (hero->m_Equip.CanEquip(dragged) == 0) return;
  // From here both slots are shown as pending before anything is sent, so neither can be used for
  // a second request meanwhile. A refusal further down must undo all three settings.
  if (pWorn != nullptr) CharSetFrame(GetSlotIcon(bySlot), 1);
  CharDisableButton(chain.GetDragSourceButton(), 1);
  CharDisableButton(GetSlotButton(bySlot), 1);
  // An unbound item that binds on wearing needs the player's consent. The box receives the bag
  // position and the target slot, and no move message is sent from this branch.
  if (dragged->m_byBind == 0 && IsBindOnEquip(dragged->m_dwTypeID) != 0) {
    if (!BoxHost().ItemLockAllows()) {
      // The item lock refused, so no answer will ever arrive to release the slots; they are
      // released here and the drag stays active.
      CharDisableButton(chain.GetDragSourceButton(), 0);
      CharDisableButton(GetSlotButton(bySlot), 0);
      CharSetFrame(GetSlotIcon(bySlot), 0);
      return;
    }
    g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirmEx(L"该物品装备后就绑定，是否使用？", 6, dragged->m_byPlaceKind, bySlot);
  } else {
    CVLMCommon_Msg_CG_MoveItem msg;
    // The destination place 1 is the worn equipment, the same number RightClick uses when taking
    // an item off.
    msg.Fill(static_cast<BYTE>(dragged->m_dwPlace), dragged->m_byPlaceKind, 1, bySlot);
    CharSend(msg);
  }
  // Ends the drag for both the confirmation and the direct message, while the buttons remain
  // disabled.
  CharEndDrag();
}

void CVLMClient_GUI_EquipBag::LeftClick(WORD wID, WORD wCode) {
  CVLMClient_GUI_Chain& chain = CharChain();
  CVLMClient_GUI_Cursor& cursor = g_Global.m_GUI_Mgr.m_Cursor;
  // The tests below run in a deliberate order: close, repair, drop, pick up, then the plain
  // buttons. The slot number is meaningful only when isSlot holds, since for other ids the
  // subtraction and the cast to a byte give an arbitrary value.
  const bool isSlot = wID >= msc_wSlotButton && wID < msc_wSlotButton + msc_bySlots;
  const BYTE slot = static_cast<BYTE>(wID - msc_wSlotButton);
  CVLMClient_Item* item = isSlot ? CharWornItem(slot) : nullptr;
  if (wID == msc_wClose) {
    if (wCode == 1101) Show(0);
    return;
  }
  if (isSlot && cursor.m_nMode == 6) {
    CVLMClient_Hero* hero = g_Global.m_pHero;
    // A cost of 0 also stands for an empty slot or a missing hero, so the early return guarantees
    // a valid item in the lines after it. The repair cursor stays active in that case, letting the
    // player click another slot.
    const DWORD cost = item != nullptr && hero != nullptr ? hero->m_Equip.GetRepairCost(item) : 0;
    if (cost == 0) return;
    const std::wstring money = CVLMClient_Hero::FormatMoneyXML(item->m_byBind == 0 ? 1 : 0, cost, L"ffffffff", L"ff1c1c1c");
    const std::wstring text = CVLMClient_TextFormat::Fill(L"你要花费%s来进行修理吗？", money);
    g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirmEx(text, 11, 1, slot);
    // Repair mode ends once the question is shown; the repair itself is left to the confirmation,
    // which gets place 1 and the slot.
    cursor.SetMode(0, 1);
    return;
  }
  if (isSlot && chain.m_pDragItem != nullptr) {
    DropOnSlot(slot, item, wCode);
    return;
  }
  if (isSlot) {
    if (wCode == 1103 || item == nullptr) return;
    // With Shift held the click links the item into the chat instead of lifting it, and it never
    // starts a drag, even when there is no chat window.
    if ((GetKeyState(VK_SHIFT) & 0x8000) != 0) {
      if (chain.m_pChat != nullptr) CVLMClient_GUI_ItemLink::InsertItemLink(item);
      return;
    }
    if (wCode != 1101 && wCode != 1102) return;
    // Only a pointer to the item is stored; the item stays in the hero's equipment until a move is
    // carried out.
    chain.m_pDragItem = item;
    CRXGUI_ImageList* icon = GetSlotIcon(slot);
    CharSetFrame(icon, 1);
    cursor.SetDragIcon(icon, 0);
    return;
  }
  // Buttons react to a single code, so the other notifications of the same click do not toggle a
  // window twice.
  if (wCode != 1101) return;
  switch (wID) {
    case msc_wLevelUp: LevelUp(); break;
    case 60:
      if (CVLMClient_GUI_ChengJiu* w = chain.m_pChengJiu) w->Show(w->m_bShow != 0 ? 0 : 1);
      break;
    case 61:
      if (CVLMClient_GUI_DanYao* w = chain.m_pDanYao) w->Show(w->m_bShow != 0 ? 0 : 1);
      break;
    case 62:
      if (CRXGUI_Dialog* w = reinterpret_cast<CRXGUI_Dialog*>(chain.m_pMingGeBag)) w->Show(w->m_bShow != 0 ? 0 : 1);
      break;
    case msc_wCouple:
      if (chain.m_pCoupleInfo != nullptr) chain.m_pCoupleInfo->Toggle();
      break;
    default: break;
  }
}

void CVLMClient_GUI_EquipBag::LevelUp() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || !BoxHost().ItemLockAllows() || g_Global.CheckServerFeature(1) == 0) return;
  // The hero keeps the flags of activities 0-31 only; activity 56 is never marked there yet.
  constexpr unsigned kLevelUpActivity = 56;
  constexpr unsigned kKept = sizeof(hero->m_ActivityFlags) * 8;
  if (kLevelUpActivity < kKept && ((static_cast<unsigned long long>(hero->m_ActivityFlags) >> (kLevelUpActivity % kKept)) & 1u) != 0) {
    ShowNotice(1571);
    return;
  }
  // Another soul may not level past the first one. With the first soul at level 60, the current
  // soul can still rise from 59, but at 60 it gets the notice instead.
  if (hero->m_YuanShen.GetCurrentIndex() != 0) {
    const CYuanShen2Client* first = hero->m_YuanShen.GetSoulInfo(0);
    if (first != nullptr && hero->GetLevel() >= first->m_wLevel) {
      ShowNotice(16011);
      return;
    }
  }
  const CVLMCommon_Table_PlayerBase* base = hero->GetPlayerBase();
  // Needs a base row with a non-zero requirement, so a row without one never triggers a request.
  // Experience and level are not changed here; the message only asks for it.
  if (base != nullptr && base->m_dwExp != 0 && hero->GetExp() >= base->m_dwExp) {
    CVLMCommon_Msg_C2G_LevelUp msg;
    CharSend(msg);
  }
}

void CVLMClient_GUI_EquipBag::RightClick(WORD wID) {
  CVLMClient_GUI_Chain& chain = CharChain();
  const bool isSlot = wID >= msc_wSlotButton && wID < msc_wSlotButton + msc_bySlots;
  const BYTE slot = static_cast<BYTE>(wID - msc_wSlotButton);
  CVLMClient_Item* item = isSlot ? CharWornItem(slot) : nullptr;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (item != nullptr && hero != nullptr) {
    // Taking off follows the same rule as dropping a mount: it is refused while riding. Otherwise
    // the slot is marked pending only if the hero object accepted the request, so a failed one
    // leaves the slot usable.
    if (slot == msc_byMountSlot && hero->m_bMounted != 0) {
      ShowNotice(1523);
    } else if (hero->RequestEquipChange(1, slot, 1) != 0) {
      CharDisableButton(GetSlotButton(slot), 1);
      CharSetFrame(GetSlotIcon(slot), 1);
    }
  }
  if (isSlot) chain.m_pDragItem = nullptr;
}

void CVLMClient_GUI_EquipBag::CheckBox(WORD wID) {
  auto ticked = [this](WORD id) {
    auto* box = dynamic_cast<CRXGUI_CheckBox*>(Query(id));
    return box != nullptr && box->IsCheck() != 0;
  };
  CVLMClient_Hero* hero = g_Global.m_pHero;
  switch (wID) {
    case msc_wOwnFashion:
      // The two outfit boxes exclude each other, so choosing own fashion clears the fixed outfit
      // before the mode is worked out.
      if (auto* fixed = dynamic_cast<CRXGUI_CheckBox*>(Query(msc_wFixedOutfit))) fixed->Check(0);
      SetFashionMode(ticked(msc_wOwnFashion) ? 1 : 0, 1);
      break;
    case msc_wFixedOutfit:
      // Ticking the fixed outfit only sends mode 2; the hero and the preview are not changed in
      // this branch. Unticking falls back at once to mode 1 or 0, depending on the own fashion
      // box.
      if (ticked(msc_wFixedOutfit)) {
        CVLMCommon_Msg_C2G_SetAppearance msg;
        msg.Fill(2);
        CharSend(msg);
      } else {
        SetFashionMode(ticked(msc_wOwnFashion) ? 1 : 0, 1);
      }
      break;
    case msc_wSoulLook: {
      const BYTE flag = ticked(msc_wSoulLook) ? 1 : 0;
      CVLMCommon_Msg_C2G_SetSoulLook msg;
      msg.Fill(flag);
      CharSend(msg);
      // The flag is stored on the hero and in the login role entry, so the role screen does not
      // show an outdated choice.
      if (hero != nullptr) hero->SetSoulLookShown(flag);
      if (CYuanShen2Client* entry = HeroSoulEntry()) entry->m_byFlags[msc_byEntrySoulLook] = flag;
      break;
    }
    case msc_wSoulPage: {
      if (hero == nullptr) break;
      // The click has already moved the tab, so the equipment page is checked again before the red
      // text explains the refusal.
      if (IsSoulPageClosed()) {
        if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(msc_wEquipPage))) radio->Check(1);
        g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(ClientText(msc_wSoulPageClosedText), L"ffff0000", Query(msc_wSoulPage));
        break;
      }
      // The soul page is the avatar-souls window, in this window's place.
      Show(0);
      if (CVLMClient_GUI_AvatarSouls* souls = CharChain().m_pAvatarSouls) {
        if (souls->m_bShow == 0) souls->Toggle();
      }
      break;
    }
    default: break;
  }
}

void CVLMClient_GUI_EquipBag::Hover(WORD wID) {
  CRXGUI_Control* control = Query(wID);
  if (control == nullptr) return;
  const bool isSlot = wID >= msc_wSlotButton && wID < msc_wSlotButton + msc_bySlots;
  if (isSlot) {
    CVLMClient_Item* item = CharWornItem(static_cast<BYTE>(wID - msc_wSlotButton));
    if (item == nullptr) return;
    const int pos[2] = {m_nX, m_nY};
    CharChain().m_TipHelper.ShowItemTip(pos, control, item->m_dwTypeID, item, 3, 0, 5);
    m_HoverID = wID;
    return;
  }
  // These five controls map straight onto text ids: 25 gives 2201 and 29 gives 2205.
  if (wID >= 25 && wID <= 29) {
    if (CharChain().m_pToolTip != nullptr) {
      CharChain().m_pToolTip->ShowTextTip(2176u + wID, m_nX + control->m_nX, m_nY + control->m_nY, static_cast<int>(control->Width()));
      m_HoverID = wID;
    }
    return;
  }
  const wchar_t* label = nullptr;
  std::wstring text;
  switch (wID) {
    case msc_wLevelUp: text = ClientText(4401); break;
    case 47: text = ClientText(4404); break;
    case 48: text = ClientText(4402); break;
    case 49: text = ClientText(4403); break;
    case 60: case 61: case 62: label = CharkButtonLabels[wID - 60]; break;
    default: break;
  }
  if (label != nullptr) text = label;
  if (!text.empty()) {
    TextTip(*control, CVLMClient_TextFormat::Fill(L"<Root><div Algin = Center><char>%s</char></div></Root>", text), 94);
    return;
  }
  // A true result means the id was a fate star and has been dealt with, so the elixir test is not
  // reached.
  if (FateStarTip(wID, *control)) return;
  if (wID >= 10000 && wID <= 10004 && g_Global.m_pHero != nullptr) {
    CVLMClient_Hero* hero = g_Global.m_pHero;
    // The last digit of the control id selects the attribute: 10003 asks for attribute 3 of the
    // current soul. An empty tip text shows nothing.
    const DWORD value = hero->m_YuanShen.GetAddAttrTotal(hero->m_YuanShen.GetCurrentIndex(), wID - 10000u);
    const std::wstring tip = GetElixirTipText(static_cast<BYTE>(CVLMCommon_Animal::SubSort(hero->GetTypeID())), value, wID);
    if (!tip.empty()) TextTip(*control, tip, 150);
  }
}

// ---- the inspect variant ----

void CVLMClient_GUI_WatchEquipAll::ShowWatchedSoul() {
  for (WORD id : {WORD(msc_wLevelUp), WORD(70), WORD(71), WORD(72), WORD(73), WORD(74), WORD(75), msc_wCouple})
    if (CRXGUI_Control* c = Query(id)) c->Show(0);
  // Buttons 60 and 62 are disabled, while 61 stays usable because OnCommand of this variant uses
  // it to ask for the watched player's elixirs.
  for (WORD id : {60, 62}) CharDisableButton(Query(id), 1);
  if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(msc_wEquipPage))) radio->Check(1);
  // All slots are emptied before filling, since slots the new soul leaves empty would otherwise
  // keep the items of the soul shown before.
  for (BYTE slot = 0; slot < msc_bySlots; ++slot) ClearSlot(slot);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CVLMClient_WatchSoul::CSoul* soul = hero != nullptr ? hero->m_WatchSoul.GetCurrentSoul() : nullptr;
  if (soul != nullptr) {
    for (BYTE slot = 0; slot < msc_bySlots; ++slot)
      if (CVLMClient_Item* item = soul->m_pItems[slot]) SetItemAt(item, slot, 1);
    // Must be written here because SetItemAt refreshes the blessing for the own window only.
    WriteBlessing(soul->m_pItems);
  } else {
    // With no watched soul an array of null items is written, which replaces the blessing left
    // from an earlier player.
    CVLMClient_Item* const none[msc_bySlots] = {};
    WriteBlessing(none);
  }
  Show(1);
}

int CVLMClient_GUI_WatchEquipAll::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // Replaces the own window's dispatch without calling it, so right clicks, drags and outfit boxes
  // have no effect on a watched player.
  switch (code) {
    case 1101:
      if (id == msc_wClose) {
        Show(0);
      } else if (id == 61 && hero != nullptr) {
        // The watched player's elixirs (shown by the second elixir window when they come).
        CVLMCommon_Msg_C2G_WatchDanYao msg;
        msg.Fill(hero->m_WatchSoul.m_dwPlayerID);
        CharSend(msg);
      }
      break;
    case 1301:
      if (id == msc_wSoulPage) {
        if (CVLMClient_GUI_WatchSoul* w = CharChain().m_pWatchSoul) w->Toggle();
      }
      break;
    case 1001: WatchHover(id); break;
    case 1002: CVLMClient_GUI_TipPlace::Leave(m_HoverID, id); break;
    default: break;
  }
  return 1;
}

// Mirrors Hover, but the items, stars and elixir totals come from the watched soul. The hero is
// required because he holds that watch data.
void CVLMClient_GUI_WatchEquipAll::WatchHover(WORD wID) {
  CRXGUI_Control* control = Query(wID);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (control == nullptr || hero == nullptr) return;
  if (wID >= msc_wSlotButton && wID < msc_wSlotButton + msc_bySlots) {
    CVLMClient_WatchSoul::CSoul* soul = hero->m_WatchSoul.GetCurrentSoul();
    CVLMClient_Item* item = soul != nullptr ? soul->GetItem(wID - msc_wSlotButton) : nullptr;
    if (item == nullptr) return;
    const int pos[2] = {m_nX, m_nY};
    CharChain().m_TipHelper.ShowItemTip(pos, control, item->m_dwTypeID, item, 3, 0, 5);
    m_HoverID = wID;
    return;
  }
  if (wID >= 25 && wID <= 29) {
    if (CharChain().m_pToolTip != nullptr) {
      CharChain().m_pToolTip->ShowTextTip(2176u + wID, m_nX + control->m_nX, m_nY + control->m_nY, static_cast<int>(control->Width()));
      m_HoverID = wID;
    }
    return;
  }
  // The star index is the id minus 5000, so 5002 is star 2. Type 0 covers both an empty star and a
  // missing soul, and shows no tip.
  if (wID >= 5000 && wID < 5000 + msc_nStars) {
    CVLMClient_WatchSoul::CSoul* soul = hero->m_WatchSoul.GetCurrentSoul();
    const WORD type = soul != nullptr ? CVLMClient_GUI_EquipBag::WatchedStarType(*soul, static_cast<BYTE>(wID - 5000)) : 0;
    if (type != 0) {
      const std::wstring tip = GetMingGeTipTextByType(type);
      if (!tip.empty()) TextTip(*control, tip, 150);
    }
    return;
  }
  if (wID >= 10000 && wID <= 10004) {
    CVLMClient_WatchSoul::CSoul* soul = hero->m_WatchSoul.GetCurrentSoul();
    if (soul == nullptr) return;
    // The tip depends on the watched soul's own type, not the hero's, as the two may belong to
    // different classes.
    const std::wstring tip = GetElixirTipText(static_cast<BYTE>(CVLMCommon_Animal::SubSort(soul->m_dwTypeID)),
                                              WatchedElixirTotal(*soul, static_cast<BYTE>(wID - 10000)), wID);
    if (!tip.empty()) TextTip(*control, tip, 150);
    return;
  }
  // The text ids are not in rising order: controls 47, 48 and 49 take 4404, 4402 and 4403,
  // matching the cases in Hover.
  const DWORD texts[3] = {4404, 4402, 4403};
  if (wID >= 47 && wID <= 49)
    TextTip(*control, CVLMClient_TextFormat::Fill(L"<Root><div Algin = Center><char>%s</char></div></Root>", ClientText(texts[wID - 47])), 94);
}
