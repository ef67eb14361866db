// Actors entering and leaving the hero's view: players and NPCs built from their
// appearance messages, their removal, paths and position checks, mounts and seats, and the
// smaller look messages.
//
// Every message is read through a bounded cursor or through the appearance records'
// unpacking, which never read past the message's length; every count from a message is
// held to what arrived and to the room of the actor it is applied to.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Modal.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMCommon_Msg_Incoming.h"
#include "VLMCommon_Msg_Path.h"
#include "VLMCommon_Msg_PathRead.h"
#include "tzp_text.h"

namespace {

constexpr float kPi = 3.1415927f;

CVLMCommon_PathCmd_Cmd::CMD Cmd(uint32_t dwCmd) { return static_cast<CVLMCommon_PathCmd_Cmd::CMD>(dwCmd); }

// The (x, z) points of an appearance record, at most its room and its count (both records
// have room for the same number of corners).
struct CRecordPoints {
  static constexpr DWORD msc_dwRoom = CVLMCommon_Msg_G2C_Incoming_Player_CL::msc_dwCornerMax;
  static_assert(CVLMCommon_Msg_G2C_Incoming_NPC_CL::msc_dwCornerMax == msc_dwRoom, "the same room");
  CRecordPoints(const CVLMCommon_Msg_Vector3* pCorners, DWORD dwCount, DWORD dwRoom)
      : m_dwCount(std::min(std::min(dwCount, dwRoom), msc_dwRoom)) {
    for (DWORD i = 0; i < m_dwCount; ++i) {
      // The record is packed: its floats are copied, never bound by reference.
      const float x = pCorners[i].x, z = pCorners[i].z;
      m_Points[i] = D3DXVECTOR2(x, z);
    }
  }
  const D3DXVECTOR2* Data() const { return m_dwCount != 0 ? m_Points : nullptr; }
  D3DXVECTOR2 m_Points[msc_dwRoom];
  DWORD m_dwCount;
};

// A UTF-16 text of at most dwCap units (the record's room), up to its terminator.
std::wstring RecordText(const void* pText, DWORD dwCap) {
  constexpr DWORD kRoom = 256;
  if (dwCap > kRoom) {
    std::u16string units(dwCap, u'\0');
    std::memcpy(&units[0], pText, dwCap * sizeof(WCHAR));  // packed: no aligned reads
    const size_t end = units.find(u'\0');
    if (end != std::u16string::npos) units.resize(end);
    return tzp::Utf16ToWide(units);
  }
  char16_t units[kRoom];
  std::memcpy(units, pText, dwCap * sizeof(WCHAR));  // packed: no aligned reads
  size_t end = 0;
  while (end < dwCap && units[end] != u'\0') ++end;
  return tzp::Utf16ToWide(units, end);
}

// Whether any of a record's places (buffs, equipment: an id first in each) holds something
// (an id other than 0): most actors come in with neither, and their places are passed over
// in one look.
template <class TPlace, size_t N>
bool AnyPlace(const TPlace (&places)[N]) {
  DWORD any = 0;
#pragma GCC unroll 16
  for (size_t i = 0; i < N; ++i) {
    DWORD dwID = 0;
    std::memcpy(&dwID, &places[i], sizeof dwID);  // packed: no aligned reads
    any |= dwID;
  }
  return any != 0;
}
static_assert(offsetof(CBuff2Client, m_dwBuffID) == 0, "the buff's id first");
static_assert(offsetof(CVLMCommon_Msg_G2C_Incoming_Player_CL::CEquip, m_dwTypeID) == 0, "the item's id first");

}  // namespace

void CVLMClient_Global::AddIncomingBuffs(CVLMCommon_Animal* pAnimal, const CBuff2Client* pBuffs, DWORD dwCount) {
  if (pAnimal == nullptr || pBuffs == nullptr) return;
  static_assert(sizeof(CBuff2Client) == CVLMClient_Buffer::msc_dwRecordSize, "the same record");
  static_assert(offsetof(CVLMClient_BuffRecord, dwBuffID) == 0, "the id first");
  for (DWORD i = 0; i < dwCount; ++i) {
    // An empty slot (buff id 0) is passed over before the record is read.
    DWORD dwBuffID = 0;
    std::memcpy(&dwBuffID, &pBuffs[i], sizeof dwBuffID);
    if (dwBuffID == 0) continue;
    CVLMClient_BuffRecord rec;
    if (!CVLMClient_Buffer::ReadRecord(&pBuffs[i], rec) || rec.dwBuffID == 0) continue;
    m_Buffer.AddBuff(pAnimal, rec, 0);
  }
}

void CVLMClient_Global::RemovePlayer(DWORD dwID) {
  if (FindPlayer(dwID) != nullptr) DeletePlayer(dwID);
}

void CVLMClient_Global::RemoveNPC(DWORD dwID) {
  if (FindNPC(dwID) != nullptr) DeleteNPC(dwID);
}

void CVLMClient_Global::ApplyNpcMark(CVLMClient_NPC* pNPC) {
  if (pNPC == nullptr) return;
  int nMark = 0;
  for (DWORD i = 0; i < m_MapNPCInfo.Size(); ++i) {
    if (m_MapNPCInfo[i].dwTypeID != pNPC->m_dwTypeID) continue;
    nMark = m_MapNPCInfo[i].nQuestMark;
    break;
  }
  pNPC->m_nQuestMark = nMark;
  pNPC->m_Board.Refresh();
}

void CVLMClient_Global::OnIncomingPlayer(CRXNetwork_Parser_Msg* pMsg) {
  // The fixed part up to the optional fields must have arrived.
  if (pMsg == nullptr || pMsg->m_wLength < 27) return;
  typedef CVLMCommon_Msg_G2C_Incoming_Player_CL CL;
  CL rec;
  static_cast<const CVLMCommon_Msg_G2C_Incoming_Player*>(pMsg)->Set(&rec);
  // The hero never comes in as another player.
  if (m_pHero != nullptr && m_pHero->m_dwID == rec.m_dwObjID) return;
  RemovePlayer(rec.m_dwObjID);

  const CRecordPoints points(rec.m_Corners, rec.m_byCornerCount, CL::msc_dwCornerMax);
  VLMClient_NewPlayerInfo info;
  info.dwTypeID = rec.m_dwTypeID;
  info.dwID = rec.m_dwObjID;
  info.pPoints = points.Data();
  info.dwPoints = points.m_dwCount;
  info.fSpeed = rec.m_fFacing;
  CVLMClient_Player* player = NewPlayer(info);
  if (player == nullptr) return;
  player->SetDir(kPi);

  player->SetHairFace(std::min<BYTE>(rec.m_byValue12, 3), rec.m_byValue13);
  player->m_fSpeed = rec.m_fSpeed;

  if (AnyPlace(rec.m_Equips)) {
    for (DWORD slot = 0; slot < CL::msc_dwEquipCountMax; ++slot) {
      const CL::CEquip& equip = rec.m_Equips[slot];
      if (equip.m_dwTypeID == 0) continue;
      if (slot == 13) {
        player->m_dwPartGrade[13] = equip.m_byValue;
      } else if (slot == 14) {
        player->SetFashion(equip.m_dwTypeID, equip.m_byValue);
      } else {
        player->SetEquipLook(equip.m_dwTypeID, slot, equip.m_byValue);
      }
    }
  }
  player->CreateBodyModel();

  player->SetLevel(rec.m_wLevel);
  player->m_strName = RecordText(rec.m_wszName, CL::msc_dwPlayerNameMax);
  player->m_dwHP = rec.m_dwHP;
  player->m_dwMaxHP = rec.m_dwMaxHP;
  player->SetMP(rec.m_dwValueC);
  player->m_dwMaxMP = rec.m_dwValueM;
  if (rec.m_dwHP == 0) player->SetState(CVLMCommon_Animal::STATE_DEAD);

  // A skill in use: played at no target (two zero values, which read the same as floats).
  if (rec.m_dwSkillID != 0) player->m_PathCmd.PushCmd(Cmd(CVLMClient_Core_Animal::PATHCMD_SKILL), 3, rec.m_dwSkillID, 0u, 0u);

  if (rec.m_dwValueG != 0) {
    player->m_dwGuildID = rec.m_dwValueG;
    player->m_strGuildName = RecordText(rec.m_wszFactionName, CL::msc_dwFactionNameMax);
  }

  if (AnyPlace(rec.m_Buffs)) AddIncomingBuffs(player, rec.m_Buffs, CL::msc_dwBuffCountMax);

  // Seat, linked partner or mount.
  if (rec.m_byValueP != 0) {
    player->SetBus(rec.m_dwValueR, rec.m_byValueP);
  } else if (rec.m_byValueQ != 0) {
    player->SetLinkedPlayer(rec.m_dwValueR);
  } else if (rec.m_dwValueR != 0) {
    player->SetMount(rec.m_dwValueR);
  }

  if (rec.m_byKind == 0x57) {
    player->m_strExtraName = RecordText(rec.m_wszName57, CL::msc_dwPlayerNameMax);
  } else if (rec.m_byKind == 0x5B) {
    player->m_strExtraName = RecordText(rec.m_wszName5B, CL::msc_dwPlayerNameMax);
  }
  player->SetFashionMode(rec.m_dwValueV2b);
  if (rec.m_dwValueV2b == CVLMClient_Player::FASHION_FIXED) {
    if (player->IsHostileToHero()) {
      player->SetFashionMode(CVLMClient_Player::FASHION_HIDDEN);
    } else {
      player->SetFashion(1, 0);
    }
  }

  player->m_Board.Refresh();
  player->RefreshSoulLook();
}

void CVLMClient_Global::OnIncomingNPC(CRXNetwork_Parser_Msg* pMsg) {
  if (pMsg == nullptr || pMsg->m_wLength < 18) return;
  typedef CVLMCommon_Msg_G2C_Incoming_NPC_CL CL;
  CL rec;
  static_cast<const CVLMCommon_Msg_G2C_Incoming_NPC*>(pMsg)->Set(&rec);
  RemoveNPC(rec.m_dwObjID);

  const CRecordPoints points(rec.m_Corners, rec.m_byCornerCount, CL::msc_dwCornerMax);
  VLMClient_NewNPCInfo info;
  info.dwTypeID = rec.m_dwTypeID;
  info.dwID = rec.m_dwObjID;
  info.dwLookTypeID = rec.m_dwValueA;
  info.pPoints = points.Data();
  info.byPoints = static_cast<BYTE>(points.m_dwCount);
  info.fPathValue = rec.m_fFacing;
  info.fSpeed = rec.m_fSpeed;
  CVLMClient_NPC* npc = NewNPC(info);
  if (npc == nullptr) return;

  npc->m_wLevel = rec.m_wLevel;
  npc->m_dwMaxHP = rec.m_dwMaxHP;
  npc->m_dwHP = rec.m_dwHP;
  if (rec.m_dwHP == 0) {
    D3DXVECTOR3 pos = npc->GetPos();
    npc->Force2Pos(&pos);
    npc->SetState(CVLMCommon_Animal::STATE_DEAD);
  }

  if (const CVLMClient_Table_NPC* row = m_TableNPCMgr.Query(static_cast<int>(rec.m_dwTypeID))) {
    if (row->m_nNoName != 0) {
      npc->m_strName.clear();
      npc->SetDir(3.088823f);
      CVLMCommon_Msg_C2G_IncomingNpc274 msg;
      msg.Fill(npc->m_dwID);
      Send(&msg);
    }
  }

  ApplyNpcMark(npc);
  if (AnyPlace(rec.m_Buffs)) AddIncomingBuffs(npc, rec.m_Buffs, CL::msc_dwBuffCountMax);
  npc->m_Board.Refresh();
  if (rec.m_dwTypeID == 201223 || rec.m_dwTypeID == 202979) npc->SetDir(3.14f);
}

void CVLMClient_Global::OnOutgoing(CRXNetwork_Parser_Msg* pMsg) {
  // The type id at 4 and the id at 8.
  const CVLMClient_MsgFields f(pMsg);
  if (!f.Has(4, 8)) return;
  const DWORD dwTypeID = f.U32(4), dwID = f.U32(8);
  CVLMClient_Animal* actor = nullptr;
  switch (CVLMCommon_Animal::Sort(dwTypeID)) {
    case CVLMCommon_Animal::SORT_PLAYER:
      actor = FindPlayer(dwID);  // never the hero
      break;
    case CVLMCommon_Animal::SORT_NPC:
      actor = FindNPC(dwID);
      break;
    default:
      return;
  }
  if (actor == nullptr) return;
  if (actor->m_dwHP != 0) {
    // Found just above: deleted without a second look-up (what RemovePlayer and RemoveNPC do).
    if (CVLMCommon_Animal::Sort(dwTypeID) == CVLMCommon_Animal::SORT_PLAYER) {
      DeletePlayer(dwID);
    } else {
      DeleteNPC(dwID);
    }
    return;
  }
  // A dead actor fades out and then queues its own removal.
  actor->m_dFadeTime = 0.0;
}

namespace {

// The checks' layout: actor id at 4, the walked distance at 8.
bool ReadCheckPos(CRXNetwork_Parser_Msg* pMsg, DWORD& dwID, float& fValue) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  cur.U32(dwID);
  cur.Bytes(&fValue, 4);
  return cur.Ok();
}

}  // namespace

void CVLMClient_Global::OnCheckPosPlayer(CRXNetwork_Parser_Msg* pMsg) {
  DWORD dwID = 0;
  float fValue = 0.0f;
  if (!ReadCheckPos(pMsg, dwID, fValue)) return;
  if (CVLMClient_Player* player = GetPlayer(dwID)) player->CheckPos(fValue);
}

void CVLMClient_Global::OnCheckPosNPC(CRXNetwork_Parser_Msg* pMsg) {
  DWORD dwID = 0;
  float fValue = 0.0f;
  if (!ReadCheckPos(pMsg, dwID, fValue)) return;
  if (CVLMClient_NPC* npc = FindNPC(dwID)) npc->CheckPos(fValue);
}

namespace {

// Queues the decoded corners of a path message on the actor; nothing when none came.
void QueuePath(CRXNetwork_Parser_Msg* pMsg, CVLMClient_Animal* pActor) {
  if (pActor != nullptr) QueueServerPath(pMsg, pActor->m_PathCmd);
}

// The actor id at 4 (0 when the message ends before it).
DWORD PathActorID(CRXNetwork_Parser_Msg* pMsg) { return MsgU32At(pMsg, 4); }

}  // namespace

void CVLMClient_Global::OnPathPlayer(CRXNetwork_Parser_Msg* pMsg) {
  // Paths for the hero are the hero's own: FindPlayer never gives it.
  QueuePath(pMsg, FindPlayer(PathActorID(pMsg)));
}

void CVLMClient_Global::OnPathNPC(CRXNetwork_Parser_Msg* pMsg) { QueuePath(pMsg, FindNPC(PathActorID(pMsg))); }

void CVLMClient_Global::OnPathSeed(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwSeed = 0;
  if (!cur.U32(dwSeed) || m_pHero == nullptr) return;
  m_pHero->m_dwPathSeed = dwSeed;
}

void CVLMClient_Global::OnJump(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byKind = 0;
  DWORD dwID = 0;
  cur.U8(byKind);
  cur.U32(dwID);
  if (!cur.Ok()) return;
  if (CVLMClient_Player* player = FindPlayer(dwID)) player->Jump(byKind);
}

void CVLMClient_Global::OnMount(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0;
  if (!cur.U32(dwID)) return;
  if (CVLMClient_Player* player = FindPlayer(dwID)) player->m_PathCmd.PushCmd(Cmd(CVLMClient_Core_Animal::PATHCMD_MOUNT), 0);
}

void CVLMClient_Global::OnMountChange(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0, dwMount = 0;
  BYTE byLevel = 0;
  cur.U32(dwID);
  cur.U32(dwMount);
  cur.U8(byLevel);
  if (!cur.Ok()) return;
  CVLMClient_Player* player = GetPlayer(dwID);
  if (player == nullptr) return;
  player->m_byMountGrade = byLevel;
  if (player == m_pHero || dwMount == 0 || player->m_bMounted != 0) {
    player->SetMount(dwMount);
  } else {
    // In order with the player's movement.
    player->m_PathCmd.PushCmd(Cmd(CVLMClient_Core_Animal::PATHCMD_SETMOUNT), 1, dwMount);
  }
}

void CVLMClient_Global::OnSetBus(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0, dwOwner = 0, dwSeat = 0;
  cur.U32(dwID);
  cur.U32(dwOwner);
  cur.U32(dwSeat);
  if (!cur.Ok()) return;
  if (CVLMClient_Player* player = GetPlayer(dwID)) player->SetBus(dwOwner, dwSeat);
}

void CVLMClient_Global::OnSoulLook(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0;
  BYTE byFlag = 0;
  cur.U32(dwID);
  cur.U8(byFlag);
  if (!cur.Ok()) return;
  if (CVLMClient_Player* player = GetPlayer(dwID)) player->RefreshSoulLook();
}

void CVLMClient_Global::OnActorColor(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0, dwTypeID = 0;
  BYTE byTranslucent = 0;
  cur.U32(dwID);
  cur.U32(dwTypeID);
  cur.U8(byTranslucent);
  if (!cur.Ok()) return;
  CVLMClient_Core_Animal* actor = FindAnimal(dwTypeID, dwID);
  if (actor == nullptr || actor != m_pHero) return;
  actor->SetColor(byTranslucent != 0 ? 0.5f : 1.0f, 1.0f, 1.0f, 1.0f);
}

void CVLMClient_Global::OnNpcName(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0;
  if (!cur.U32(dwID)) return;
  CVLMClient_NPC* npc = FindNPC(dwID);
  if (npc == nullptr) return;
  // UTF-16 units up to a terminator or the message's end; an odd last byte is dropped.
  std::u16string units;
  WORD w = 0;
  while (cur.Left() >= 2 && cur.U16(w) && w != 0) units.push_back(static_cast<char16_t>(w));
  std::wstring name = tzp::Utf16ToWide(units);
  if (units.size() == 9) MakeKuaFuName(&name);
  npc->m_strName = name;
  npc->m_Board.Refresh();
}

void CVLMClient_Global::OnFashionMode(CRXNetwork_Parser_Msg* pMsg, DWORD dwMode) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwID = 0;
  if (!cur.U32(dwID)) return;
  CVLMClient_Player* player = GetPlayer(dwID);
  CVLMClient_Modal* model = m_GUI_Mgr.m_ModelMgr.FindModel(dwID);
  switch (dwMode) {
    case CVLMClient_Player::FASHION_HIDDEN:
      if (player != nullptr) player->SetFashionMode(CVLMClient_Player::FASHION_HIDDEN);
      if (model != nullptr) model->SetFashionMode(CVLMClient_Player::FASHION_HIDDEN);
      break;
    case CVLMClient_Player::FASHION_OWN:
      if (player != nullptr) {
        player->SetFashionMode(CVLMClient_Player::FASHION_OWN);
        player->SetFashion(player->m_dwFashionItemTypeID, player->m_byFashionGrade);
      }
      if (model != nullptr) {
        model->SetFashionMode(CVLMClient_Player::FASHION_OWN);
        if (player != nullptr) model->SetFashion(player->m_dwFashionItemTypeID, player->m_byFashionGrade);
      }
      break;
    case CVLMClient_Player::FASHION_FIXED:
      if (player != nullptr && !player->IsHostileToHero()) {
        player->SetFashionMode(CVLMClient_Player::FASHION_FIXED);
        player->SetFashion(1, 0);
      }
      if (model != nullptr) {
        model->SetFashionMode(CVLMClient_Player::FASHION_FIXED);
        model->SetFashion(1, 0);
      }
      break;
    default:
      break;
  }
}

void CVLMClient_Global::SetHoverTarget(DWORD dwTypeID, DWORD dwID) {
  if (dwTypeID == m_dwHoverTypeID && dwID == m_dwHoverID) return;
  CVLMClient_Animal* now = dynamic_cast<CVLMClient_Animal*>(FindAnimal(dwTypeID, dwID));
  CVLMClient_Animal* old = dynamic_cast<CVLMClient_Animal*>(FindAnimal(m_dwHoverTypeID, m_dwHoverID));
  m_dwHoverTypeID = dwTypeID;
  m_dwHoverID = dwID;
  for (CVLMClient_Animal* actor : {now, old}) {
    if (actor == nullptr) continue;
    if (actor->Sort() == CVLMCommon_Animal::SORT_NPC && actor->SubSort() == 2) continue;
    actor->m_Board.Refresh();
  }
}
