/*
 * Fills the window about the selected character: name, level, bars, frame, buff icons and
 * portrait. SetTarget does the work for a type and id, and both UpdateIfTarget forms run it again
 * for the global selection. It writes the texts at once but leaves the portrait to the next Draw,
 * through the flag that Show raises. For players, the rules of the running activities can replace
 * the real name with a mask. Draw and OnCommand read the global selection, not the ids given to
 * SetTarget, so the two have to agree.
 */
#include "VLMClient_GUI_Target.h"

#include <cstdint>
#include <string>

#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Progress.h"
#include "VLMClient_Animal.h"
#include "VLMClient_Buffer.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_GUI_Board.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Menu.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMClient_Table_Icons.h"
#include "VLMClient_Team.h"
#include "VLMCommon_Animal.h"

namespace {

// The name's character tag, and that of an NPC owned by others (in grey).
const wchar_t kTargetNameTag[] = L"<char Stroke = ff221f0d>";
const wchar_t kTargetGreyTag[] = L"<char Stroke = ff221f0d Color = ff949494>";
const wchar_t kTargetPlain[] = L"<Root><div Algin = Center><char Stroke = ff221f0d>%s</char></Root>";
const wchar_t kTargetMasked[] = L"<Root><div Algin = Center><char Stroke = ff221f0d>蒙面人</char></Root>";
const wchar_t kTargetDemon[] = L"<Root><div Algin = Center><char Stroke = ff221f0d>魔人</char></Root>";
// The buffs whose text names the player carrying them (the first found, in this order).
constexpr DWORD kTargetTitleBuffs[4] = {24322001, 24322002, 24322003, 24322004};

void TargetText(CVLMClient_GUI_Target* pDialog, WORD id, const std::wstring& markup, DWORD w, DWORD h) {
  if (auto* text = dynamic_cast<CRXGUI_Cooking*>(pDialog->Query(id))) {
    // Recorded only when the control exists, so the map holds what a control was really given.
    pDialog->m_mapMarkup[id] = markup;
    text->SetXML(markup.c_str(), 0, 1, 0);
    text->SetClip(0, 0, w, h);
  }
}

void TargetReleaseText(CVLMClient_GUI_Target* pDialog, WORD id) {
  if (auto* text = dynamic_cast<CRXGUI_Cooking*>(pDialog->Query(id))) text->Release();
  pDialog->m_mapMarkup[id].clear();
}

void TargetShow(CRXGUI_Dialog* pDialog, WORD id, bool bShow) {
  if (CRXGUI_Control* p = pDialog->Query(id)) p->Show(bShow ? 1 : 0);
}

void TargetBar(CRXGUI_Dialog* pDialog, WORD id, DWORD dwValue, DWORD dwMax) {
  if (auto* bar = dynamic_cast<CRXGUI_Progress*>(pDialog->Query(id))) {
    // BarPosition answers in hundredths, so the range has to be 100: 50 of 200 puts the bar at 25.
    bar->SetRange(100);
    bar->SetPos(CVLMClient_GUI_Head::BarPosition(dwValue, dwMax));
  }
}

std::wstring TargetFraction(DWORD a, DWORD b) {
  return vlm_markup::Fill(kTargetPlain, std::to_wstring(a) + L"/" + std::to_wstring(b));
}

bool CarriesBuff(CVLMClient_Animal* pActor, DWORD dwBuffID) {
  return g_Global.m_Buffer.FindBuff(pActor, dwBuffID) != nullptr;
}

// The name line of a player after the activities' rules, each on the result of the one before;
// empty when no rule applies.
std::wstring MaskedName(CVLMClient_Player* pPlayer) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  std::wstring line;
  // The flag turns off only the names taken from buffs; the masks further down still apply.
  if (CVLMClient_GUI_Board::ms_bGMShowID == 0) {
    for (DWORD dwBuff : kTargetTitleBuffs) {
      if (const CVLMClient_Buffer::CBuff* buff = g_Global.m_Buffer.FindBuff(pPlayer, dwBuff)) {
        line = vlm_markup::Fill(kTargetPlain, vlm_markup::MarkupText(buff->strName));
        break;
      }
    }
  }
  // Every rule below compares with the hero, so without one only the buff's name can be returned.
  if (hero == nullptr) return line;
  const CVLMClient_CopyInfo& copy = g_Global.m_HeroCopyInfo;
  const bool bSelf = pPlayer == static_cast<CVLMClient_Player*>(hero);
  const bool bMate = hero->m_Team.IsTeamMate(pPlayer->m_dwID);
  // Needs no test for the hero himself, whose guild always equals his own. Two characters without
  // a guild both have id 0 and count as the same guild here, while a team mate from another guild
  // is masked.
  if (copy.HasActivity(CVLMClient_GUI_Target::msc_dwActivityGuildMask) && pPlayer->m_dwGuildID != hero->m_dwGuildID)
    line = kTargetMasked;
  if (copy.HasActivity(CVLMClient_GUI_Target::msc_dwActivityTeamMask) && !bSelf && !bMate) line = kTargetMasked;
  if (copy.HasActivity(CVLMClient_GUI_Target::msc_dwActivityCamp) && CarriesBuff(pPlayer, CVLMClient_GUI_Target::msc_dwDemonBuff))
    line = kTargetDemon;
  // Unlike the guild rule above, guild id 0 does not count as a shared guild: a stranger without a
  // guild is masked even when the hero has none either.
  if (copy.HasActivity(CVLMClient_GUI_Target::msc_dwActivityTeamGuildMask) && !bSelf && !bMate &&
      !(pPlayer->m_dwGuildID == hero->m_dwGuildID && hero->m_dwGuildID != 0))
    line = kTargetMasked;
  // The record is fetched, not just tested for, because the mask depends on its first counter: it
  // applies while that is 0 and lifts once it is not.
  if (const CVLMClient_CopyInfo::CHuoDongInfo* rec = copy.GetActivity(CVLMClient_GUI_Target::msc_dwActivityCounterMask)) {
    if (!bSelf && !bMate && rec->dwCounter[0] == 0) line = kTargetMasked;
  }
  if (copy.HasActivity(CVLMClient_GUI_Target::msc_dwActivityHostileMask) && !bSelf && pPlayer->IsHostileToHero())
    line = kTargetMasked;
  return line;
}

}  // namespace

int CVLMClient_GUI_Target::SetTarget(DWORD dwTypeID, DWORD dwID) {
  // When the character can't be found, the window keeps whatever it showed before.
  CVLMClient_Animal* actor = dynamic_cast<CVLMClient_Animal*>(g_Global.FindAnimal(dwTypeID, dwID));
  if (actor == nullptr) return 0;
  const CVLMCommon_Animal::SORT sort = CVLMCommon_Animal::Sort(dwTypeID);
  auto* player = sort == CVLMCommon_Animal::SORT_PLAYER ? dynamic_cast<CVLMClient_Player*>(actor) : nullptr;
  auto* npc = sort == CVLMCommon_Animal::SORT_NPC ? dynamic_cast<CVLMClient_NPC*>(actor) : nullptr;
  // Can be true only for an NPC; it picks both the grey name here and the frame further down.
  const bool bOwned = npc != nullptr && npc->IsShownToHero() == 0;
  // 1: the name.
  const wchar_t* tag = bOwned ? kTargetGreyTag : kTargetNameTag;
  const std::wstring name = vlm_markup::CDataText(actor->m_strName, tag);
  const std::wstring vip = player != nullptr && player->GetVIPLevel() != 0 ? GetVIPIconXML(player->GetVIPLevel()) : L"";
  const std::wstring line =
      L"<Root><div Algin = Center>" + vip + tag + L"<![CDATA[" + name + L"]]></char></Root>";
  TargetText(this, C_NAME, line, 128, 40);
  // 2: the level, none during the activity that hides it.
  if (g_Global.m_HeroCopyInfo.HasActivity(msc_dwActivityNoLevel)) {
    TargetReleaseText(this, C_LEVEL);
  } else {
    TargetText(this, C_LEVEL, vlm_markup::Fill(kTargetPlain, std::to_wstring(actor->GetLevel())), 30, 40);
  }
  // 3: the hit points.
  TargetBar(this, C_HP, actor->GetHP(), actor->m_dwMaxHP);
  TargetText(this, C_HP_TEXT, TargetFraction(actor->GetHP(), actor->m_dwMaxHP), 139, 40);
  if (player != nullptr) {
    // 4: the activities' names.
    const std::wstring masked = MaskedName(player);
    // Overwrites the line written in step 1, and the VIP mark goes with it. An empty result means
    // that no rule applied and the real name stays.
    if (!masked.empty()) TargetText(this, C_NAME, masked, 112, 20);
    // 5: the mana points of a player who has any.
    if (player->m_dwMaxMP != 0) {
      TargetBar(this, C_MP, player->GetMP(), player->m_dwMaxMP);
      TargetText(this, C_MP_TEXT, TargetFraction(player->GetMP(), player->m_dwMaxMP), 139, 40);
      TargetShow(this, C_MP, true);
      TargetShow(this, C_MP_TEXT, true);
    }
    TargetShow(this, C_FRAME_FREE, true);
    TargetShow(this, C_FRAME_OWNED, false);
    m_bNPCShown = 0;
  } else {
    // 6: an NPC, or a monster: no mana; the frame by its owner.
    m_bNPCShown = 1;
    TargetShow(this, C_MP, false);
    TargetShow(this, C_MP_TEXT, false);
    TargetShow(this, C_FRAME_FREE, !bOwned);
    TargetShow(this, C_FRAME_OWNED, bOwned);
  }
  // 7: the buff icons.
  RefreshBuffIcons(actor);
  // 8: shown; another character re-arms the portrait.
  if (m_bShow == 0) {
    m_dwShownTypeID = dwTypeID;
    m_dwShownID = dwID;
    Show(1);
  } else if (m_dwShownTypeID != dwTypeID || m_dwShownID != dwID) {
    m_dwShownTypeID = dwTypeID;
    m_dwShownID = dwID;
    Show(1);
  }
  return 0;
}

void CVLMClient_GUI_Target::UpdateIfTarget(DWORD dwTypeID, DWORD dwID) {
  // Id 0 stands for no selection, so it is refused even when the selection is 0 as well.
  if (dwID == 0 || dwTypeID != g_Global.m_dwSelectType || dwID != g_Global.m_dwSelectID) return;
  SetTarget(dwTypeID, dwID);
}

void CVLMClient_GUI_Target::UpdateIfTarget() {
  if (g_Global.m_dwSelectID == 0) return;
  SetTarget(g_Global.m_dwSelectType, g_Global.m_dwSelectID);
}

void CVLMClient_GUI_Target::ClearBuffIcons() {
  for (BYTE i = 0; i < msc_byBuffSlots; ++i) {
    if (CRXGUI_Control* icon = Query(static_cast<WORD>(C_BUFF + i))) {
      icon->Release();
      icon->Show(0);
    }
  }
}

void CVLMClient_GUI_Target::RefreshBuffIcons(CVLMClient_Animal* pActor) {
  // Emptied first, since the loops below touch only the slots in use and an ended buff would
  // otherwise keep its icon.
  ClearBuffIcons();
  if (pActor == nullptr) return;
  for (const CVLMClient_Buffer::CBuff& buff : pActor->m_listBuffs[0]) SetBuffIcon(buff.dwBuffID, buff.bySlot);
  // With the first list empty, the second moves up by five cells: slot 7 is drawn in cell 2. Slots
  // below 5 stay where they are. OnCommand undoes this shift, so the two have to change together.
  const bool bNoBuffs = pActor->m_listBuffs[0].empty();
  for (const CVLMClient_Buffer::CBuff& buff : pActor->m_listBuffs[1]) {
    const BYTE slot = bNoBuffs && buff.bySlot >= 5 ? static_cast<BYTE>(buff.bySlot - 5) : buff.bySlot;
    SetBuffIcon(buff.dwBuffID, slot);
  }
}

bool CVLMClient_GUI_Target::SetBuffIcon(DWORD dwBuffID, BYTE bySlot) {
  // Keeps C_BUFF + bySlot within the icon controls; a larger slot would address some other
  // control.
  if (bySlot >= msc_byBuffSlots) return false;
  const CVLMClient_Table_Buffer* row = g_Global.m_TableBufferMgr.Query(static_cast<int>(dwBuffID));
  auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(C_BUFF + bySlot)));
  if (row == nullptr || icon == nullptr || row->m_nIconIndex < 0) return false;
  // Read before Release so that Create gets the same id and window back, whatever Release resets.
  // Query and OnCommand find the icon by this id.
  const WORD id = icon->m_wID;
  const DWORD wnd = icon->m_dwWnd;
  icon->Release();
  // The table's index is doubled to get the picture's number: index 3 uses picture 6. When Create
  // fails the cell is hidden, so no empty icon is left on screen.
  if (icon->Create(row->m_strIcon.c_str(), 32, 32, 14, 14, static_cast<DWORD>(row->m_nIconIndex) * 2u, id, wnd) == 0) {
    icon->Show(0);
    return false;
  }
  icon->Show(1);
  return true;
}

void CVLMClient_GUI_Target::Show(int bShow) {
  // Raised only on showing, while the old portrait is released either way. The next Draw then
  // loads the new one.
  if (bShow != 0) m_bPortraitPending = 1;
  if (CRXGUI_Control* portrait = Query(C_PORTRAIT)) portrait->Release();
  CRXGUI_Dialog::Show(bShow);
}

void CVLMClient_GUI_Target::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (m_bShow != 0 && m_bPortraitPending != 0) {
    auto* portrait = dynamic_cast<CRXGUI_Image*>(Query(C_PORTRAIT));
    const DWORD type = g_Global.m_dwSelectType;
    // Only players get a picture here; for other characters the portrait stays as Show released
    // it.
    if (CVLMCommon_Animal::Sort(type) == CVLMCommon_Animal::SORT_PLAYER) {
      CVLMClient_GUI_Head::SetHeadImageFor(portrait, 50, g_Global.m_dwSelectID, type);
    }
    // Lowered for non-players too, so the selection is looked at once for each Show and not on
    // every frame.
    m_bPortraitPending = 0;
  }
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
}

int CVLMClient_GUI_Target::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
  CRXGUI_Control* control = Query(id);
  auto* actor = dynamic_cast<CVLMClient_Animal*>(g_Global.FindAnimal(g_Global.m_dwSelectType, g_Global.m_dwSelectID));
  if (event == 1001 && id >= C_BUFF && id < 200) {
    if (actor == nullptr || control == nullptr || tip == nullptr || id >= C_BUFF + msc_byBuffSlots) return 1;
    // Turns the cell back into the buff's slot, the reverse of the shift in RefreshBuffIcons: with
    // the first list empty, cell 2 is slot 7.
    const int slot = id - C_BUFF + (actor->m_listBuffs[0].empty() ? 5 : 0);
    const CVLMClient_Buffer::CBuff* buff = g_Global.m_Buffer.FindBuffBySlot(actor, static_cast<BYTE>(slot));
    if (buff == nullptr) return 1;
    tip->ShowBuffTip(actor, buff->dwBuffID, -1, m_nX + control->m_nX, m_nY + control->m_nY, static_cast<int>(control->Width()));
    m_wHovered = id;
  } else if (event == 1002 && id == m_wHovered && id != 0) {
    if (tip != nullptr) tip->Show(0);
    m_wHovered = 0;
  } else if (event == 1101 && id == C_FRAME_CLICK && m_bNPCShown == 0) {
    auto* player = dynamic_cast<CVLMClient_Player*>(actor);
    CVLMClient_GUI_Menu* menu = g_Global.m_GUI_Mgr.m_Chain.m_pMenu;
    // The selected character may be gone by the time of the click; the cast then gives null and no
    // menu opens.
    if (player != nullptr && menu != nullptr)
      menu->ShowForPlayer(player->IsHostileToHero() ? 10 : 0, player->m_dwID);
  }
  return 1;
}
