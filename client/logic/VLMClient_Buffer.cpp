/*
 * Turns buff messages into entries on the actors and keeps everything that depends on them in
 * step. A message is cut into records, and each record's time decides between AddBuff and
 * RemoveBuff. Both first change the actor's state or status bits through ApplyAdd or ApplyRemove,
 * then its two lists, and then the HUD or target window, the running skill play and the body. The
 * entries live in the actor's m_listBuffs, while the hero, the windows and the tables are reached
 * through g_Global. Slot numbers run without gaps within each list, and the HUD relies on the same
 * numbers.
 */
#include "VLMClient_Buffer.h"

#include <boost/format.hpp>

#include <cmath>
#include <cstring>

#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Player.h"
#include "VLMClient_Skill_PlayParam.h"
#include "VLMCommon_Buff.h"
#include "VLMClient_GUI_Buffer.h"
#include "VLMClient_GUI_ShowText.h"
#include "VLMClient_GUI_Target.h"

namespace {

// Buff types with an effect of their own: the first three are handled in ApplyAdd and ApplyRemove,
// the last one refreshes the actor's board.
constexpr BYTE kTypeStun = 2;
constexpr BYTE kTypeSkillLock = 6;
constexpr BYTE kTypeMoveLock = 15;
constexpr BYTE kTypeBoard = 22;
constexpr DWORD kFlagMoveLock = 4;
constexpr DWORD kFlagSkillLock = 5;
constexpr DWORD kLookText = 4563;

bool IsHero(const CVLMClient_Animal* pActor) {
  return g_Global.m_pHero != nullptr && static_cast<const CVLMClient_Animal*>(g_Global.m_pHero) == pActor;
}

// Null for a null pointer or an actor of another class; the public methods give up quietly in that
// case.
CVLMClient_Animal* Actor(CVLMCommon_Animal* pActor) { return dynamic_cast<CVLMClient_Animal*>(pActor); }

// The list a buff id goes to and the slot its first entry takes.
DWORD ListOf(DWORD dwBuffID) { return CVLMCommon_Buff::Effect(dwBuffID) == 2 ? 0 : 1; }
// The second list's slots start at a fixed number, so one slot number tells both the list and the
// place in it.
BYTE FirstSlotOf(DWORD dwList) { return dwList == 0 ? 0 : CVLMClient_Buffer::msc_bySecondListSlot; }

// The body of the guild banner's carrier: 396 when the banner is of the hero's guild.
DWORD BannerBody(DWORD dwGuildID) {
  const CVLMClient_Hero* pHero = g_Global.m_pHero;
  // Without a hero no guild can match, and the result is 399.
  return pHero != nullptr && pHero->m_dwGuildID == dwGuildID ? 396 : 399;
}

// The display row's description with the record's parameters (numbered arguments, in
// decimal). The template is data: it goes through boost::wformat with its exceptions off.
std::wstring Describe(const std::wstring& strTemplate, BYTE byKind, DWORD dwParam1, DWORD dwParam2) {
  // Other kinds return before any parsing, so a percent sign in their text stays as it is.
  if (byKind != 1 && byKind != 2) return strTemplate;
  boost::wformat format;
  format.exceptions(boost::io::no_error_bits);
  format.parse(strTemplate);
  format % dwParam1;
  // With kind 2, "%1% of %2%" and the parameters 5 and 10 give "5 of 10"; kind 1 supplies the
  // first number only.
  if (byKind == 2) format % dwParam2;
  return format.str();
}

CVLMClient_GUI_Buffer* Hud() { return g_Global.m_GUI_Mgr.m_Chain.m_pBuffer; }

void UpdateTarget(CVLMClient_Animal* pActor) {
  if (CVLMClient_GUI_Target* pTarget = g_Global.m_GUI_Mgr.m_Chain.m_pTarget)
    pTarget->UpdateIfTarget(pActor->GetTypeID(), pActor->m_dwID);
}

}  // namespace

// Copies the raw bytes into a record of its own, so they need no alignment, and leaves rec
// untouched when it returns false.
bool CVLMClient_Buffer::ReadRecord(const void* pBytes, CVLMClient_BuffRecord& rec) {
  CVLMClient_BuffRecord in;
  std::memcpy(&in, pBytes, sizeof in);
  const double dTime = in.dTime;
  // An infinite time would never count down, and NaN would pass the caller's test for zero and be
  // added as a buff.
  if (!std::isfinite(dTime)) return false;
  const BYTE byType = CVLMCommon_Buff::Type(in.dwBuffID);
  const float x = in.x, z = in.z;
  // Only these two types move the actor to the record's position, so a bad position does not
  // reject a record of another type.
  if ((byType == kTypeStun || byType == kTypeMoveLock) && (!std::isfinite(x) || !std::isfinite(z))) return false;
  rec = in;
  return true;
}

// Reads an object id, a type id and a count, then that many fixed-size records. FindAnimal takes
// the two ids in the opposite order.
void CVLMClient_Buffer::OnBuffMessage(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_MsgCursor cur(pMsg, 4);
  DWORD dwObjID = 0, dwTypeID = 0;
  BYTE byCount = 0;
  cur.U32(dwObjID);
  cur.U32(dwTypeID);
  cur.U8(byCount);
  if (!cur.Ok()) return;
  CVLMClient_Core_Animal* pActor = g_Global.FindAnimal(dwTypeID, dwObjID);
  // Records for an actor this client does not know are dropped; nothing is kept for its later
  // arrival.
  if (pActor == nullptr) return;
  for (DWORD i = 0; i < byCount; ++i) {
    BYTE bytes[msc_dwRecordSize];
    // A count beyond the records that arrived: the rest, and a record cut short, are not read.
    if (!cur.Bytes(bytes, msc_dwRecordSize)) return;
    CVLMClient_BuffRecord rec;
    // The record's bytes are already consumed, so skipping a bad one leaves the cursor at the
    // start of the next.
    if (!ReadRecord(bytes, rec)) continue;
    const double dTime = rec.dTime;
    // Exactly zero means removal. A negative time is added like any other, and CountDown then
    // leaves it alone.
    if (dTime == 0.0) {
      RemoveBuff(pActor, rec.dwBuffID);
    } else {
      AddBuff(pActor, rec, 1);
    }
  }
}

// Adds a buff or renews one already carried, so that an id has one entry per actor. bFromMsg is 1
// when a network message brought it.
void CVLMClient_Buffer::AddBuff(CVLMCommon_Animal* pCreature, const CVLMClient_BuffRecord& rec, DWORD bFromMsg) {
  CVLMClient_Animal* pActor = Actor(pCreature);
  if (pActor == nullptr) return;
  const DWORD dwBuffID = rec.dwBuffID;
  const double dTime = rec.dTime;
  const DWORD dwParam1 = rec.dwParam1, dwParam2 = rec.dwParam2;
  const bool bHero = IsHero(pActor);
  // Runs before the search for an existing entry, so a repeated stun or move lock places the actor
  // again even though only its time is renewed.
  ApplyAdd(pActor, rec);

  // A buff without a display row is named in the crash report's reason; its entry is kept
  // all the same (without name or description), so that its removal finds what its coming
  // did.
  const CVLMClient_Table_Buffer* pRow = g_Global.m_TableBufferMgr.Query(static_cast<int>(dwBuffID));
  if (pRow == nullptr) g_Global.m_strCrashReason = L"找不到的 BUFF TYPEID 是" + std::to_wstring(static_cast<int>(dwBuffID));

  // A buff the actor carries already: only its time.
  for (std::list<CBuff>& list : pActor->m_listBuffs) {
    for (CBuff& buff : list) {
      if (buff.dwBuffID != dwBuffID) continue;
      buff.dTime = dTime;
      if (bHero && Hud() != nullptr) Hud()->UpdateBuffTime(buff.dTime, buff.bySlot);
      // A renewal stops here: the name, description, parameters and slot stay, and neither the
      // skill play nor the body change is started again.
      return;
    }
  }

  CBuff buff;
  buff.dwBuffID = dwBuffID;
  buff.dTime = dTime;
  if (pRow != nullptr) {
    buff.strName = pRow->m_wstrName;
    buff.strDesc = Describe(pRow->m_wstrDesc, rec.byDescKind, dwParam1, dwParam2);
  }
  buff.dwFromMsg = bFromMsg;
  buff.dwParam1 = dwParam1;
  buff.dwParam2 = dwParam2;
  const DWORD dwList = ListOf(dwBuffID);
  std::list<CBuff>& list = pActor->m_listBuffs[dwList];
  // Taken before push_back, so the size is the new entry's index: with three entries in the first
  // list the new slot is 3, in the second msc_bySecondListSlot + 3.
  buff.bySlot = static_cast<BYTE>(list.size() + FirstSlotOf(dwList));
  list.push_back(buff);

  // The HUD shows the hero's buffs only; for another actor the target window is refreshed if that
  // actor is the target.
  if (bHero) {
    if (CVLMClient_GUI_Buffer* pHud = Hud()) {
      pHud->SetBuff(dwBuffID, buff.bySlot);
      pHud->UpdateBuffTime(dTime, buff.bySlot);
      pHud->PlayBuffEffect(buff.bySlot);
    }
  } else {
    UpdateTarget(pActor);
  }
  if (CVLMCommon_Buff::Type(dwBuffID) == kTypeBoard) pActor->m_Board.Refresh();

  // The buff's own play while it lasts.
  if (g_Global.m_TableSkillPlay.GetSkillPlay(dwBuffID, 0) != nullptr) {
    CVLMClient_Skill_PlayParam param;
    param.dwKind = CVLMClient_Skill_PlayParam::KIND_SKILL;
    param.dwID = dwBuffID;
    param.dwCasterTypeID = pActor->GetTypeID();
    param.dwCasterID = pActor->m_dwID;
    // The second parameter carries the guild id, as it does for BannerBody below.
    param.dwGuildID = dwParam2;
    g_Global.NewSkillPlay(param);
  }

  if (dwBuffID == msc_dwGuildBanner) pActor->SetTransform(1, BannerBody(dwParam2));
  if (dwBuffID == msc_dwLook588) {
    // The text appears only when a message brings the buff to the hero; the body change below
    // applies to any actor.
    if (bFromMsg == 1 && bHero) {
      CVLMClient_GUI_ShowText* pShowText = g_Global.m_GUI_Mgr.m_Chain.m_pShowText;
      const CVLMClient_Table_ShowInfo* pText = g_Global.m_TableShowInfoMgr.Query(static_cast<int>(kLookText));
      if (pShowText != nullptr && pText != nullptr) pShowText->SetText(pText->m_wstrText);
    }
    pActor->SetTransform(1, 588);
  }
}

// Undoes what AddBuff did. The effects are taken back even when no entry with this id is found.
void CVLMClient_Buffer::RemoveBuff(CVLMCommon_Animal* pCreature, DWORD dwBuffID) {
  CVLMClient_Animal* pActor = Actor(pCreature);
  if (pActor == nullptr) return;
  const bool bHero = IsHero(pActor);
  ApplyRemove(pActor, dwBuffID);

  const DWORD dwList = ListOf(dwBuffID);
  std::list<CBuff>& list = pActor->m_listBuffs[dwList];
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->dwBuffID != dwBuffID) continue;
    list.erase(it);
    // The erased iterator must not be advanced, and AddBuff keeps no second entry with the same
    // id.
    break;
  }
  // The entries after it move up one slot each; the slot left free at the end is cleared.
  BYTE bySlot = FirstSlotOf(dwList);
  CVLMClient_GUI_Buffer* pHud = bHero ? Hud() : nullptr;
  // With slots 0 to 3 and slot 1 removed, 0 stays, 2 becomes 1 and 3 becomes 2; bySlot ends at 3,
  // the slot cleared on the HUD.
  for (CBuff& buff : list) {
    if (buff.bySlot != bySlot) {
      buff.bySlot = bySlot;
      if (pHud != nullptr) {
        pHud->SetBuff(buff.dwBuffID, bySlot);
        pHud->UpdateBuffTime(buff.dTime, bySlot);
      }
    }
    ++bySlot;
  }
  if (pHud != nullptr) pHud->RemoveBuff(bySlot);

  UpdateTarget(pActor);
  if (CVLMCommon_Buff::Type(dwBuffID) == kTypeBoard) pActor->m_Board.Refresh();
  // Ends the play that AddBuff started, found by the same actor and buff id.
  g_Global.RemoveMatchingSkillPlay(static_cast<int>(pActor->GetTypeID()), pActor->m_dwID, static_cast<int>(dwBuffID));
  if (dwBuffID == msc_dwGuildBanner || dwBuffID == msc_dwLook588) pActor->SetTransform(0, 0);
}

void CVLMClient_Buffer::CountDown() {
  CVLMClient_Hero* pHero = g_Global.m_pHero;
  if (pHero == nullptr) return;
  for (std::list<CBuff>& list : pHero->m_listBuffs) {
    for (CBuff& buff : list) {
      if (!(buff.dTime > 0.0)) continue;
      buff.dTime -= 1.0;
      if (Hud() != nullptr) Hud()->UpdateBuffTime(buff.dTime, buff.bySlot);
    }
  }
}

// The pointer leads into the actor's list. Adding other buffs does not disturb it, but it is dead
// once its own entry is removed.
const CVLMClient_Buffer::CBuff* CVLMClient_Buffer::FindBuff(CVLMCommon_Animal* pCreature, DWORD dwBuffID) const {
  CVLMClient_Animal* pActor = Actor(pCreature);
  if (pActor == nullptr) return nullptr;
  for (const std::list<CBuff>& list : pActor->m_listBuffs)
    for (const CBuff& buff : list)
      if (buff.dwBuffID == dwBuffID) return &buff;
  return nullptr;
}

const CVLMClient_Buffer::CBuff* CVLMClient_Buffer::FindBuffBySlot(CVLMCommon_Animal* pCreature, BYTE bySlot) const {
  CVLMClient_Animal* pActor = Actor(pCreature);
  if (pActor == nullptr) return nullptr;
  for (const std::list<CBuff>& list : pActor->m_listBuffs)
    for (const CBuff& buff : list)
      if (buff.bySlot == bySlot) return &buff;
  return nullptr;
}

// The type is worked out from each id, as entries do not store it.
int CVLMClient_Buffer::HasBuffType(CVLMCommon_Animal* pCreature, BYTE byType) const {
  CVLMClient_Animal* pActor = Actor(pCreature);
  if (pActor == nullptr) return 0;
  for (const std::list<CBuff>& list : pActor->m_listBuffs)
    for (const CBuff& buff : list)
      if (CVLMCommon_Buff::Type(buff.dwBuffID) == byType) return 1;
  return 0;
}

int CVLMClient_Buffer::HasBuffGroup(CVLMCommon_Animal* pCreature, BYTE byGroup) const {
  CVLMClient_Animal* pActor = Actor(pCreature);
  if (pActor == nullptr) return 0;
  for (const std::list<CBuff>& list : pActor->m_listBuffs)
    for (const CBuff& buff : list)
      if (CVLMCommon_Buff::Group(buff.dwBuffID) == byGroup) return 1;
  return 0;
}

void CVLMClient_Buffer::RefreshBuffMarks() {
  for (auto& entry : g_Global.m_Players) {
    CVLMClient_Player* pPlayer = entry.second;
    if (pPlayer == nullptr) continue;
    // The entry keeps the banner's guild, not the body chosen for it, so the choice can be made
    // again after the hero's own guild has changed.
    if (const CBuff* pBanner = FindBuff(pPlayer, msc_dwGuildBanner)) pPlayer->SetTransform(1, BannerBody(pBanner->dwParam2));
  }
}

// Handles the types that act on the actor itself. A condition here must match the one in
// ApplyRemove, or a bit would stay set after its buff is gone.
void CVLMClient_Buffer::ApplyAdd(CVLMClient_Animal* pActor, const CVLMClient_BuffRecord& rec) {
  // The record is packed: its fields are copied, never bound by reference.
  const float x = rec.x, z = rec.z;
  const DWORD dwBuffID = rec.dwBuffID;
  D3DXVECTOR3 vPos(x, 0.0f, z);
  switch (CVLMCommon_Buff::Type(dwBuffID)) {
    case kTypeStun:
      pActor->Force2Pos(&vPos);
      pActor->SetState(CVLMCommon_Animal::STATE_YUN);
      break;
    case kTypeSkillLock:
      // Applies to every player, whereas the move lock below sets its bit for the hero alone.
      if (pActor->Sort() == CVLMCommon_Animal::SORT_PLAYER) pActor->m_StatusBits.Set(kFlagSkillLock);
      break;
    case kTypeMoveLock:
      // Any actor is put at the record's position, even when no bit is set for it.
      pActor->Force2Pos(&vPos);
      if (IsHero(pActor)) pActor->m_StatusBits.Set(kFlagMoveLock);
      break;
    default:
      break;
  }
}

void CVLMClient_Buffer::ApplyRemove(CVLMClient_Animal* pActor, DWORD dwBuffID) {
  switch (CVLMCommon_Buff::Type(dwBuffID)) {
    // An actor that has left the stunned state meanwhile, for example by dying, keeps its present
    // state.
    case kTypeStun:
      // A stunned creature refuses every state but death: the stun is lifted first, so that
      // the actor takes idle through its own rules.
      if (pActor->GetState() == CVLMCommon_Animal::STATE_YUN) {
        pActor->m_eState = CVLMCommon_Animal::STATE_NONE;
        pActor->SetState(CVLMCommon_Animal::STATE_STAND);
      }
      break;
    case kTypeSkillLock:
      if (pActor->Sort() == CVLMCommon_Animal::SORT_PLAYER) pActor->m_StatusBits.Clear(kFlagSkillLock);
      break;
    case kTypeMoveLock:
      if (IsHero(pActor)) pActor->m_StatusBits.Clear(kFlagMoveLock);
      break;
    default:
      break;
  }
}
