/*
 * Turns ten kinds of server message into changes of the hero's soul store, the login role record
 * and the models on screen. ProcessMsg picks a handler by type, and the handler reads its fields
 * through a cursor from byte 4. The role record and the store are two arrays with the same soul
 * index, so a new or changed soul is written to both before its preview model and shortcuts are
 * rebuilt. The switch handlers also drop the global switching flag that the store's switch request
 * raised, and the souls window is refreshed after the data is in place.
 */
#include "VLMClient_PlugYuanShen.h"

#include <algorithm>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Modal.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_PlayerBase.h"
#include "VLMCommon_Table_PlayerBaseMgr.h"
#include "VLMClient_GUI_ModelMgr.h"
#include "VLMClient_GUI_Target.h"
#include "VLMClient_GUI_ActivationSoul.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Mgr.h"

namespace {

constexpr DWORD kBuffGuildBanner = 24928001;
constexpr DWORD kBuffLook588 = 26138001;
// The size of one soul record in message 528: 20 bytes of faction skills, 8 of two wide
// attributes, 14 of seven words, 2 skipped and 4 of power make 48. The static_assert in
// OnSoulRecords keeps the reads and this number together.
constexpr DWORD kSoulRecordSize = 48;
constexpr DWORD kExtraSize = 9;

// The store is a member of the hero, so without a hero there is none. Handlers test this result
// and may then use m_pHero without a test of their own.
CVLMClient_YuanShen* Souls() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_YuanShen : nullptr; }

// Dresses a player or preview model from the 15 entries by the slot rules: slot 13 is the
// mount grade, slot 14 the fashion, the others equipment looks. With bClearEmpty an empty
// entry clears its part, otherwise it is left alone.
void Dress(CVLMClient_Player* pPlayer, const DWORD (&dwTypes)[15], const BYTE (&byGrades)[15], bool bClearEmpty) {
  for (DWORD slot = 0; slot < 15; ++slot) {
    if (dwTypes[slot] == 0 && !bClearEmpty) continue;
    // The mount takes nothing but the grade from its entry, yet its type still matters: without
    // bClearEmpty a zero type skips the slot before the grade is looked at.
    if (slot == 13)
      pPlayer->m_byMountGrade = byGrades[slot];
    else if (slot == 14)
      pPlayer->SetFashion(dwTypes[slot], byGrades[slot]);
    else
      pPlayer->SetEquipLook(dwTypes[slot], slot, byGrades[slot]);
  }
}

// The answer to an activation or class change: the confirm button is free again and the souls
// window shows the new soul.
void AnswerActivation() {
  // This undoes the LockConfirm(1) made when the activation or change request went out. The window
  // may not exist, so its pointer is tested first.
  if (CVLMClient_GUI_ActivationSoul* wnd = g_Global.m_GUI_Mgr.m_Chain.m_pActivationSoul) wnd->LockConfirm(0);
  CVLMClient_YuanShen::RefreshWindows();
}

}  // namespace

// A handled result means that the type belongs to this plug, not that anything changed: a message
// dropped by its handler as too short is still not offered to the next plug.
CVLMCommon_Plug::PROCESS_MSG_RESULT CVLMClient_PlugYuanShen::ProcessMsg(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr) return PROCESS_MSG_NOT_MINE;
  switch (pMsg->m_wType) {
    case 212: OnPlayerSwitch(pMsg); break;
    case 264: OnNewSoul(pMsg); break;
    case 267: OnSwitchCDLen(pMsg); break;
    // Types 280 and 281 share one layout; the flag alone decides whether the amount is added or
    // taken away.
    case 280: OnFactionSkill(pMsg, true); break;
    case 281: OnFactionSkill(pMsg, false); break;
    case 355: OnExtra(pMsg); break;
    case 357: OnTypeChanged(pMsg); break;
    case 433: OnSwitchRefused(pMsg); break;
    case 528: OnSoulRecords(pMsg); break;
    case 716: OnSwitchDone(pMsg); break;
    default: return PROCESS_MSG_NOT_MINE;
  }
  return PROCESS_MSG_HANDLED;
}

void CVLMClient_PlugYuanShen::OnPlayerSwitch(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwPlayerID = 0, dwTypeID = 0;
  WORD wLevel = 0;
  BYTE byFashion = 0, byWingKind = 0, byWings = 0, byCount = 0;
  cur.U32(dwPlayerID);
  cur.U32(dwTypeID);
  cur.U16(wLevel);
  cur.U8(byFashion);
  cur.U8(byWingKind);
  cur.U8(byWings);
  cur.U8(byCount);
  // One test covers all the reads above, so the code relies on the cursor remembering a failed
  // read.
  if (!cur.Ok()) return;
  DWORD dwTypes[15] = {};
  BYTE byGrades[15] = {};
  // All entries are unpacked before a model is touched, so a cut message leaves both the preview
  // and the player as they were. If two entries name the same slot, the later one wins.
  for (BYTE i = 0; i < byCount; ++i) {
    DWORD dwPacked = 0;
    if (!cur.U32(dwPacked)) return;  // a count beyond what arrived drops the message
    // For example 0x68512345 gives slot 13 (the top five bits), grade 5 and type id 0x12345. Five
    // bits can name slots up to 31, so those from 15 on are skipped before they index the arrays.
    const BYTE bySlot = PackedSlot(dwPacked);
    if (bySlot >= 15) continue;
    dwTypes[bySlot] = PackedTypeID(dwPacked);
    byGrades[bySlot] = PackedGrade(dwPacked);
  }
  CVLMClient_GUI_ModelMgr& models = g_Global.m_GUI_Mgr.m_ModelMgr;

  // A teammate: its dialog preview gets the new soul's look.
  if (g_Global.m_pHero != nullptr && g_Global.m_pHero->m_Team.GetMember(dwPlayerID) != nullptr) {
    models.ReleaseModel(dwPlayerID);
    models.AddModel(dwTypeID, dwPlayerID, 0, 0);
    if (CVLMClient_Modal* pModel = models.FindModel(dwPlayerID)) {
      Dress(pModel, dwTypes, byGrades, true);
      pModel->CreateBodyModel();
      pModel->SetFashionMode(byFashion);
      // This must follow Dress, because it replaces the fashion that slot 14 has just set.
      if (byFashion == CVLMClient_Player::FASHION_FIXED) pModel->SetFashion(1, 0);
      pModel->m_byWingKind = byWingKind;
      pModel->m_bWingsEnabled = byWings;
      pModel->RefreshSoulLook();
    }
  }

  // A player in view takes the soul's look.
  CVLMClient_Player* pPlayer = g_Global.FindPlayer(dwPlayerID);
  // The preview above does not depend on this: a teammate out of view still gets its new look
  // there.
  if (pPlayer == nullptr) return;
  // Create builds the player anew for the other type id. The status bits and the first show flag
  // are saved before it and put back after it, so that the switch does not change them.
  const CVLMClient_Core_Animal::CStatusBits bits = pPlayer->m_StatusBits;
  const DWORD bShown = pPlayer->m_bShow[0];
  pPlayer->Create(dwTypeID, dwPlayerID);
  pPlayer->UpdateStateAction();
  pPlayer->m_bShow[0] = bShown;
  pPlayer->m_StatusBits = bits;
  Dress(pPlayer, dwTypes, byGrades, false);
  pPlayer->CreateBodyModel();
  pPlayer->SetLevel(wLevel);
  // A hostile player with the fixed fashion is put in the hidden mode instead and does not get
  // fashion 1, so the order of this test and the plain case matters.
  if (byFashion == CVLMClient_Player::FASHION_FIXED && pPlayer->IsHostileToHero()) {
    pPlayer->SetFashionMode(CVLMClient_Player::FASHION_HIDDEN);
  } else {
    pPlayer->SetFashionMode(byFashion);
    if (byFashion == CVLMClient_Player::FASHION_FIXED) pPlayer->SetFashion(1, 0);
  }
  pPlayer->m_byWingKind = byWingKind;
  pPlayer->m_bWingsEnabled = byWings;
  pPlayer->RefreshSoulLook();
  // The transforms come from buffs, not from the message, and are set again once the new look is
  // built. The banner goes first: a player with both buffs gets 396 (its second parameter equals
  // the hero's guild id) or 399, not 588.
  if (const CVLMClient_Buffer::CBuff* pBanner = g_Global.m_Buffer.FindBuff(pPlayer, kBuffGuildBanner)) {
    const DWORD dwHeroGuild = g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_dwGuildID : 0;
    pPlayer->SetTransform(1, pBanner->dwParam2 == dwHeroGuild ? 396 : 399);
  } else if (g_Global.m_Buffer.FindBuff(pPlayer, kBuffLook588) != nullptr) {
    pPlayer->SetTransform(1, 588);
  }
  if (g_Global.m_dwSelectID == dwPlayerID && g_Global.m_GUI_Mgr.m_Chain.m_pTarget != nullptr)
    g_Global.m_GUI_Mgr.m_Chain.m_pTarget->UpdateIfTarget();
}

void CVLMClient_PlugYuanShen::OnNewSoul(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwTypeID = 0;
  CVLMClient_YuanShen* pSouls = Souls();
  CPlayer2Client* pRole = CVLMClient_YuanShen::GetRole();
  if (!cur.U32(dwTypeID) || pSouls == nullptr || pRole == nullptr) return;
  // The role holds three soul entries: a fourth soul has nowhere to go.
  if (pRole->m_byYuanShenCount >= CVLMClient_YuanShen::msc_nSouls) return;
  // The old count is the index of the new soul: with one soul it takes index 1 and the count
  // becomes 2. The limit test above must come first, as it keeps this index inside both arrays.
  const DWORD dwIndex = pRole->m_byYuanShenCount++;
  CYuanShen2Client& entry = pRole->m_YuanShen[dwIndex];
  entry.m_dwTypeID = dwTypeID;
  // The level is set before the table query below, which looks up the base row by class and this
  // level.
  entry.m_wLevel = static_cast<WORD>(CVLMCommon::m_TableConfig.m_dwParam[13]);
  entry.m_byFlags[0] = 1;
  entry.m_byFlags[1] = 1;
  CVLMClient_YuanShen::CSoul& soul = pSouls->m_Souls[dwIndex];
  if (const CVLMCommon_Table_PlayerBase* pBase =
          CVLMCommon::m_TablePlayerBaseMgr.Query(CVLMCommon_Animal::SubSort(dwTypeID), entry.m_wLevel)) {
    // The table keeps the values in another order than the store: attribute 0 comes from table
    // value 8, attribute 1 from 9 and attribute 4 from 0. Without a row the soul keeps the
    // attributes it had.
    static constexpr DWORD kOrder[CVLMClient_YuanShen::msc_dwAttrCount] = {8, 9, 2, 3, 0, 1, 4, 5, 6};
    for (DWORD i = 0; i < CVLMClient_YuanShen::msc_dwAttrCount; ++i) soul.m_dwAttr[i] = pBase->m_wAttr[kOrder[i]];
  }
  g_Global.m_GUI_Mgr.m_ModelMgr.AddModelByKind(static_cast<BYTE>(dwIndex), dwTypeID, g_Global.m_pHero->m_dwID, 1, 1);
  pSouls->ResetShortcuts(dwIndex, dwTypeID, pRole->m_byYuanShenCount);
  AnswerActivation();
  g_Global.ShowRollingText(16005);
}

void CVLMClient_PlugYuanShen::OnSwitchCDLen(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byLen = 0;
  CVLMClient_YuanShen* pSouls = Souls();
  if (!cur.U8(byLen) || pSouls == nullptr) return;
  // This changes the length for later switches; a cooldown already running in m_dSwitchCD keeps
  // its remaining time until OnSwitchDone copies the length again.
  pSouls->m_dSwitchCDLen = byLen;
}

void CVLMClient_PlugYuanShen::OnFactionSkill(CRXNetwork_Parser_Msg* pMsg, bool bAdd) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE bySoul = 0, bySlot = 0;
  DWORD dwValue = 0;
  cur.U8(bySoul);
  cur.U8(bySlot);
  cur.U32(dwValue);
  CVLMClient_YuanShen* pSouls = Souls();
  if (!cur.Ok() || pSouls == nullptr) return;
  CVLMClient_YuanShen::CSoul* pSoul = pSouls->GetSoul(bySoul);
  if (pSoul == nullptr || bySlot >= CVLMClient_YuanShen::msc_dwFactionSkillCount) return;
  DWORD& dwSlot = pSoul->m_dwFactionSkill[bySlot];
  // The value is a difference to what the slot holds, whereas OnSoulRecords overwrites the slots
  // with full values.
  dwSlot = bAdd ? dwSlot + dwValue : dwSlot - dwValue;
}

void CVLMClient_PlugYuanShen::OnExtra(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_YuanShen* pSouls = Souls();
  if (pSouls == nullptr) return;
  // The message carries no count, so the number of blocks follows from the hero's own souls. With
  // two souls 18 bytes are read.
  const DWORD dwCount = CVLMClient_YuanShen::GetSoulCount();
  CVLMClient_MsgCursor cur(pMsg, 4);
  for (DWORD i = 0; i < dwCount; ++i) {
    // Each block goes through a local buffer, so a block that is cut off does not touch its soul;
    // the souls before it keep their new bytes.
    BYTE byBlock[kExtraSize];
    if (!cur.Bytes(byBlock, kExtraSize)) return;
    std::copy(byBlock, byBlock + kExtraSize, pSouls->m_Souls[i].m_byExtra);
  }
  CVLMClient_YuanShen::RefreshWindows();
}

void CVLMClient_PlugYuanShen::OnTypeChanged(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE bySoul = 0;
  DWORD dwTypeID = 0;
  cur.U8(bySoul);
  cur.U32(dwTypeID);
  CVLMClient_YuanShen* pSouls = Souls();
  if (!cur.Ok() || pSouls == nullptr) return;
  CYuanShen2Client* pInfo = pSouls->GetSoulInfo(bySoul);
  CVLMClient_YuanShen::CSoul* pSoul = pSouls->GetSoul(bySoul);
  if (pInfo == nullptr || pSoul == nullptr) return;
  pInfo->m_dwTypeID = dwTypeID;
  pInfo->m_byFlags[0] = 1;
  pInfo->m_byFlags[1] = 1;
  // The map is also the list of skills the soul knows, so clearing it drops the old class's skills
  // together with their cooldowns.
  pSoul->mapSkillCD.clear();
  // Shortcut lists are numbered from 1: soul 1 uses list 2, the same number OnNewSoul gets from
  // its raised count.
  pSouls->ResetShortcuts(bySoul, dwTypeID, bySoul + 1u);
  CVLMClient_GUI_ModelMgr& models = g_Global.m_GUI_Mgr.m_ModelMgr;
  models.AddModelByKind(bySoul, dwTypeID, g_Global.m_pHero->m_dwID, 1, 1);
  AnswerActivation();
  g_Global.ShowRollingText(16030);
}

void CVLMClient_PlugYuanShen::OnSwitchRefused(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byResult = 0;
  DWORD dwLeft = 0;
  cur.U8(byResult);
  cur.U32(dwLeft);
  CVLMClient_YuanShen* pSouls = Souls();
  if (!cur.Ok() || pSouls == nullptr) return;
  if (byResult == 1) {
    // The server's remaining time replaces the local one, which corrects a client that believed
    // the switch was ready.
    pSouls->m_dSwitchCD = dwLeft;
    g_Global.ShowRollingText(16007);
  } else if (byResult == 2 || byResult == 3) {
    g_Global.ShowRollingText(16008);
  }
  // The flag drops for any result value, also one without a text, because the request is over
  // either way.
  g_Global.m_bSoulSwitching = 0;
}

void CVLMClient_PlugYuanShen::OnSoulRecords(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byCount = 0;
  CVLMClient_YuanShen* pSouls = Souls();
  if (!cur.U8(byCount) || pSouls == nullptr) return;
  for (DWORD i = 0; i < byCount; ++i) {
    DWORD dwFaction[CVLMClient_YuanShen::msc_dwFactionSkillCount] = {};
    DWORD dwAttr0 = 0, dwAttr1 = 0, dwPower = 0;
    WORD wAttr[7] = {};
    for (DWORD& dw : dwFaction) cur.U32(dw);
    cur.U32(dwAttr0);
    cur.U32(dwAttr1);
    for (WORD& w : wAttr) cur.U16(w);
    // The seven words end at byte 42 of the record; skipping two bytes brings the power to byte
    // 44.
    cur.Skip(2);
    cur.U32(dwPower);
    // A record is stored only once all of it has arrived. Earlier records of the same message stay
    // stored when a later one is cut.
    if (!cur.Ok()) return;
    // Records past the third soul have no place: they are read past and dropped.
    CVLMClient_YuanShen::CSoul* pSoul = pSouls->GetSoul(static_cast<int>(i));
    if (pSoul == nullptr) continue;
    std::copy(dwFaction, dwFaction + CVLMClient_YuanShen::msc_dwFactionSkillCount, pSoul->m_dwFactionSkill);
    pSoul->m_dwAttr[0] = dwAttr0;
    pSoul->m_dwAttr[1] = dwAttr1;
    for (DWORD a = 0; a < 7; ++a) pSoul->m_dwAttr[2 + a] = wAttr[a];
    pSoul->m_dwFightPower = dwPower;
  }
  CVLMClient_YuanShen::RefreshWindows();
  static_assert(5 * 4 + 4 + 4 + 7 * 2 + 2 + 4 == kSoulRecordSize, "soul record");
}

void CVLMClient_PlugYuanShen::OnSwitchDone(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE bySoul = 0;
  CVLMClient_YuanShen* pSouls = Souls();
  if (!cur.U8(bySoul) || pSouls == nullptr) return;
  // The cooldown starts and the switching flag drops before the index is checked, so an index the
  // hero does not have still ends the waiting.
  pSouls->m_dSwitchCD = pSouls->m_dSwitchCDLen;
  g_Global.m_bSoulSwitching = 0;
  // The soul index is the server's: one beyond the hero's souls switches nothing.
  CPlayer2Client* pRole = CVLMClient_YuanShen::GetRole();
  if (pRole == nullptr || bySoul >= CVLMClient_YuanShen::GetSoulCount()) return;
  pRole->m_byYuanShenIndex = bySoul;
  pSouls->SetCurrent(&pRole->m_YuanShen[bySoul], bySoul);
  CVLMClient_YuanShen::RefreshWindows();
  g_Global.ShowRollingText(16006);
}
