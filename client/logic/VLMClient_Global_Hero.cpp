// The hero's state from the server: the hero-base message that creates the hero at world
// entry and sets up its values, the hero's item list, item cooldowns, the items lying on the
// map, the worn items of other players, and the small messages that keep single hero values
// up to date.
//
// Every message is read at fixed offsets inside its length: a message shorter than the fields
// it carries, or whose count or index passes the message's length or the record's room, is
// dropped whole. The hero values (443) and the 486 table are the exceptions: their catalogue
// entries end before their layouts do, so each field (or byte) that arrived is taken. Items the hero's containers do not take are freed, and so is every item a
// put displaces.
#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "RXKernel_Memory.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_GUI_Rolling.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_ChuangGuan.h"
#include "VLMClient_GUI_FiveDayAward.h"
#include "VLMClient_GUI_Flower.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_HuoDongTip.h"
#include "VLMClient_Hero.h"
#include "VLMClient_DaySign.h"
#include "VLMClient_Item.h"
#include "VLMClient_MapItem.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Msg_Reader.h"
#include "VLMClient_Player.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon.h"
#include "VLMCommon_Player.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMClient_GUI_ItemLink.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_WatchEquipAll.h"
#include "VLMClient_GUI_WatchSoul.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_NewTitle.h"

namespace {

// The fields of the hero-base message end at its offset 164.
constexpr DWORD kHeroBaseLength = 164;
// The item list: a u8 count at 4, records of 43 bytes from 5.
constexpr DWORD kItemRecord = 43;
constexpr DWORD kItemsFirst = 5;
// The worn-item values of another player: a u8 count at 8, entries of 6 bytes from 9.
constexpr DWORD kSlotEntry = 6;
constexpr DWORD kSlotsFirst = 9;
constexpr DWORD kCounters = 59;

DWORD Length(const CRXNetwork_Parser_Msg* pMsg) { return pMsg != nullptr ? pMsg->m_wLength : 0; }

// The message holds dwEnd bytes (its fields end there).
bool Holds(const CRXNetwork_Parser_Msg* pMsg, DWORD dwEnd) { return Length(pMsg) >= dwEnd; }

float F32At(const CRXNetwork_Parser_Msg* pMsg, DWORD dwOffset) {
  const DWORD dw = MsgU32At(pMsg, dwOffset);
  float f = 0.0f;
  std::memcpy(&f, &dw, sizeof f);
  return f;
}

void WordsAt(const CRXNetwork_Parser_Msg* pMsg, DWORD dwOffset, uint32_t* pOut, DWORD dwCount) {
  for (DWORD i = 0; i < dwCount; ++i) pOut[i] = MsgU32At(pMsg, dwOffset + 4 * i);
}

}  // namespace

// ---- the hero-base message (594) ----

void CVLMClient_Global::CreateHero(CRXNetwork_Parser_Msg* pMsg) {
  // A hero of an earlier entry is freed (with its buffs) before the new one takes its place.
  if (m_pHero != nullptr) {
    RX_DELETE(m_pHero);
    m_pHero = nullptr;
  }
  CVLMClient_Hero* pHero = RX_NEW(CVLMClient_Hero, 1);
  m_pHero = pHero;
  pHero->SetRole(m_Login.m_CurPlayerID);
  if (pHero->m_fMoveSpeed <= 0.0f) pHero->m_fMoveSpeed = 5.0f;
  CVLMClient_Hero::CServerValues& v = pHero->m_Server;
  v.byActivity57 = MsgU8At(pMsg, 57);
  v.wActivity58 = MsgU16At(pMsg, 58);
  v.byActivity76[0] = MsgU8At(pMsg, 76);
  v.byActivity76[1] = MsgU8At(pMsg, 77);
  v.dwValue78 = MsgU32At(pMsg, 78);
  for (DWORD i = 0; i < 3; ++i) {
    v.byDayBytes[i] = MsgU8At(pMsg, 118 + i);
    v.dwDayValues[i] = MsgU32At(pMsg, 121 + 4 * i);
  }
  const DWORD dwChengJiuValue = MsgU32At(pMsg, 60);
  if (pHero->GetChengJiuValue() != dwChengJiuValue) pHero->SetChengJiuValue(dwChengJiuValue);
  uint32_t words[CVLMCommon_Player::ECR_MAX];
  WordsAt(pMsg, 133, words, 4);
  pHero->SetChengJiu(words);
  WordsAt(pMsg, 94, words, CVLMCommon_Player::ECR_MAX);
  pHero->SetCountRecord(words);
  v.byGroup = MsgU8At(pMsg, 52);
  v.dwGroupTime = MsgU32At(pMsg, 53);
  v.dwDeathBox = MsgU32At(pMsg, 40);
  v.dwTitleID = MsgU32At(pMsg, 44);
}

void CVLMClient_Global::OnHeroInfo(CRXNetwork_Parser_Msg* pMsg) {
  if (!Holds(pMsg, kHeroBaseLength)) return;
  // 1: the server clock, the in-game windows, the reconnection record.
  SetServerTime(MsgU32At(pMsg, 28));
  m_PayGift.OnEnterWorld(m_dwServerTime);
  if (GetState() != F_GAME) m_GUI_Mgr.ReloadChain();
  m_Reconnect.m_dwStep = CVLMClient_Reconnect::S_IDLE;
  m_Reconnect.m_bNoReconnect = 0;
  // 3: the hero.
  CreateHero(pMsg);
  CVLMClient_Hero* pHero = m_pHero;
  CVLMClient_Hero::CServerValues& v = pHero->m_Server;
  // 4: a translucent hero.
  if (pHero->m_bTint != 0) pHero->SetColor(0.5f, 1.0f, 1.0f, 1.0f);
  // 5: the bag's open slots (never more than the bag holds) and its unlock time.
  const DWORD dwOpen = MsgU32At(pMsg, 64);
  pHero->m_Bag.SetOpenSlots(dwOpen < CVLMClient_Hero::msc_dwBagSlots ? dwOpen : CVLMClient_Hero::msc_dwBagSlots);
  v.dwBagUnlockWait = MsgU32At(pMsg, 72);
  // The bag window counts on from the seconds the server counted towards the next slot, and
  // binds its pages now that the bag is known.
  if (CVLMClient_GUI_Bag* pBag = m_GUI_Mgr.m_Chain.m_pBag) {
    pBag->m_OpenSlotSeconds = v.dwBagUnlockWait;
    pBag->m_OpenSlotPending = 0;
    pBag->InitPages();
  }
  v.byActivity90[0] = MsgU8At(pMsg, 90);
  v.byActivity90[1] = MsgU8At(pMsg, 91);
  v.dValue92[0] = MsgU8At(pMsg, 92);
  v.dValue92[1] = MsgU8At(pMsg, 93);
  v.byStringKind = MsgU8At(pMsg, 89);
  pHero->m_Board.Refresh();
  if (CVLMClient_GUI_GetAwards* pBar = m_GUI_Mgr.m_Chain.m_pGetAwards) {
    pBar->RefreshDrawCardIcon();
    pBar->RefreshMoneyTreeIcon();
  }
  // 6: the mount of the special slot.
  if (MsgU8At(pMsg, 88) != 0) {
    if (CVLMClient_Item* pMount = pHero->GetEquipItem(13)) pHero->SetMount(pMount->m_dwTypeID);
  }
  // 8: the flag byte and the values beside it.
  const BYTE byFlags = MsgU8At(pMsg, 4);
  v.byFlags = byFlags;
  v.byDailyState = (byFlags & 0x02) != 0 ? 7 : 0;
  m_WeiboBind.SetStep((byFlags & 0x02) != 0 ? CVLMClient_WeiboBind::S_DONE : CVLMClient_WeiboBind::S_IDLE);
  if ((byFlags & 0x04) != 0) v.fFlagValue[0] = 0.0f;
  if ((byFlags & 0x08) != 0) v.bRadarFlag = 1;
  // Bit 3: something lost can be taken back (the radar's recovery button).
  pHero->m_ItemGetBack.OnHeroInfo((byFlags & 0x08) != 0);
  v.bFlagBit4Clear = (byFlags & 0x10) == 0 ? 1 : 0;
  if ((byFlags & 0x20) != 0) v.fFlagValue[1] = 0.0f;
  pHero->m_bAwardFlag[0] = (byFlags >> 6) & 1u;
  pHero->m_bAwardFlag[1] = (byFlags >> 7) & 1u;
  for (DWORD i = 0; i < 4; ++i) v.byDaily[i] = MsgU8At(pMsg, 84 + i);
  v.dwDailyValue = MsgU32At(pMsg, 32);
  // The daily sign-in: the count and the claimed tiers with bit 0, the level-rush awards
  // with the base time; bits 2 and 5 clear the special awards' states.
  pHero->m_DaySign.SetSignState(v.byDaily[0], v.byDaily[1], (byFlags & 0x01) != 0);
  pHero->m_DaySign.SetChongJiState(v.byDaily[2], v.byDaily[3], v.dwDailyValue);
  if ((byFlags & 0x04) != 0) m_byTimedRewardState[0] = 0;
  if ((byFlags & 0x20) != 0) m_byTimedRewardState[1] = 0;
  pHero->LoadTouZi(0, MsgU32At(pMsg, 12));
  uint32_t attrs[3];
  WordsAt(pMsg, 16, attrs, 3);
  pHero->Load_Attr(attrs);
  pHero->LoadFlag(0, MsgU32At(pMsg, 8));
  v.byActivity82 = MsgU8At(pMsg, 82);
  v.byGuide83 = MsgU8At(pMsg, 83);
  for (DWORD i = 0; i < 3; ++i) v.byActivity153[i] = MsgU8At(pMsg, 153 + i);
  v.dwFiveDay = MsgU32At(pMsg, 36);
  uint32_t dwIntent = MsgU32At(pMsg, 156);
  pHero->SetXinShouIntent(0, &dwIntent);
  dwIntent = MsgU32At(pMsg, 160);
  pHero->SetXinShouIntent(1, &dwIntent);
  // 10: the soul look.
  pHero->RefreshSoulLook();
  // 11: the own portrait: the picture of the hero's class, its values and PK mode.
  if (CVLMClient_GUI_Head* pHead = m_GUI_Mgr.m_Chain.m_pHead) {
    pHead->SetOwnHeadImage(pHero->GetTypeID());
    pHead->Refresh();
    pHead->SetPKModeIcon(static_cast<BYTE>(pHero->GetFightAttackState()));
  }
}

// ---- the hero's items (396) ----

void CVLMClient_Global::OnHeroItems(CRXNetwork_Parser_Msg* pMsg) {
  if (m_pHero == nullptr || !Holds(pMsg, kItemsFirst)) return;
  const DWORD dwCount = MsgU8At(pMsg, 4);
  if ((Length(pMsg) - kItemsFirst) / kItemRecord < dwCount) return;
  CVLMClient_Hero* pHero = m_pHero;
  const BYTE* pBytes = reinterpret_cast<const BYTE*>(pMsg);
  for (DWORD i = 0; i < dwCount; ++i) {
    CItem2Client rec;
    std::memcpy(static_cast<void*>(&rec), pBytes + kItemsFirst + i * kItemRecord, kItemRecord);
    CVLMClient_Item* pItem = NewClientItem(&rec);
    if (pItem == nullptr) continue;
    const BYTE byContainer = rec.m_byValue0;
    const BYTE bySlot = rec.m_byValue1;
    const BYTE byReason = rec.m_byValue2;
    CVLMClient_Item* pOld = nullptr;
    switch (byContainer) {
      case 1:
        // A slot past the worn slots, or no active soul to wear it: the item is freed.
        pOld = bySlot < CVLMClient_Hero::msc_dwEquipSlots && pHero->m_YuanShen.GetCurrentSoul() != nullptr
                   ? pHero->EquipItem(pItem, bySlot, 0)
                   : pItem;
        // A worn mount item while mounted refreshes the mount.
        if (pOld != pItem && pHero->m_bMounted != 0 && CVLMCommon_Item::Sort(rec.m_dwTypeID) == 7) {
          pHero->SetMount(rec.m_dwTypeID);
        }
        break;
      case 2: {
        const int bSound = byReason == 0 || byReason == 1 || byReason == 13 ? 0 : 1;
        pOld = bySlot < CVLMClient_Hero::msc_dwBagSlots ? pHero->PutBagItem(pItem, bySlot, pHero->GetItemCD(rec.m_dwTypeID), bSound)
                                                        : pItem;
        break;
      }
      case 3: pOld = pHero->PutStorageItem(pItem, bySlot, byReason != 0 ? 1 : 0); break;
      case 5: pOld = pHero->PutVendorItem(pItem, bySlot); break;
      case 6: pOld = pHero->PutTradePartnerItem(pItem, bySlot); break;
      case 7:
        // The item of a clicked link: the popup owns it from now on.
        if (auto* link = dynamic_cast<CVLMClient_GUI_ItemLink*>(m_GUI_Mgr.m_Chain.Query(I_ITEMLINK))) {
          link->ShowItem(pItem);
        } else {
          pOld = pItem;
        }
        break;
      default:
        // No other container takes an item: the new item is freed.
        pOld = pItem;
        break;
    }
    if (pOld != nullptr) DeleteClientItem(pOld);
  }
  // The arrivals told: found, bought or given items (7, 8, 9, 15) and items back from a
  // booth (17) name the bag item of the entry's slot in the rolling notice.
  for (DWORD i = 0; i < dwCount; ++i) {
    const BYTE* pEntry = pBytes + kItemsFirst + i * kItemRecord;
    const BYTE byReason = pEntry[15];
    DWORD dwTextID = 0;
    if (byReason == 7 || byReason == 8 || byReason == 9 || byReason == 15) dwTextID = 3;
    if (byReason == 17) dwTextID = 1547;
    const CVLMClient_Item* pItem = dwTextID != 0 ? pHero->GetBagItem(pEntry[13]) : nullptr;
    const CVLMCommon_Table_Item* pItemRow = pItem != nullptr ? CVLMCommon::m_TableItemMgr.Query(pItem->m_dwTypeID) : nullptr;
    const CVLMClient_Table_ShowInfo* pRow = pItemRow != nullptr ? m_TableShowInfoMgr.Query(static_cast<int>(dwTextID)) : nullptr;
    CVLMClient_GUI_Rolling* pRolling = m_GUI_Mgr.m_ModalChain.m_pRolling;
    if (pRow == nullptr || pRolling == nullptr) continue;
    boost::wformat fmt;
    fmt.exceptions(boost::io::no_error_bits);
    fmt.parse(pRow->m_wstrText);
    fmt % pItemRow->m_wstrName;
    pRolling->AddText(fmt.str(), static_cast<BYTE>(pRow->m_nKind), 1);
  }
  pHero->CreateBodyModel();
}

// ---- item cooldowns and map items ----

void CVLMClient_Global::OnItemCD(CRXNetwork_Parser_Msg* pMsg) {
  if (m_pHero == nullptr || !Holds(pMsg, 8)) return;
  m_pHero->m_mapItemCD.erase(MsgU32At(pMsg, 4));
}

void CVLMClient_Global::OnMapItemIn(CRXNetwork_Parser_Msg* pMsg) {
  if (!Holds(pMsg, 24)) return;
  const DWORD dwTypeID = MsgU32At(pMsg, 4);
  const DWORD dwID = MsgU32At(pMsg, 8);
  const float x = F32At(pMsg, 16);
  const float z = F32At(pMsg, 20);
  if (!std::isfinite(x) || !std::isfinite(z)) return;
  // An item already under the id is freed before the new one replaces it.
  DeleteMapItem(dwID);
  // Quality is the item byte at 14, bound the flag at 15, the board state the byte at 13.
  NewMapItem(dwID, dwTypeID, MsgU8At(pMsg, 14), MsgU8At(pMsg, 12), MsgU8At(pMsg, 15), x, z, MsgU8At(pMsg, 13));
}

void CVLMClient_Global::OnMapItemOut(CRXNetwork_Parser_Msg* pMsg) {
  if (!Holds(pMsg, 8)) return;
  DeleteMapItem(MsgU32At(pMsg, 4));
}

void CVLMClient_Global::OnWatchPlayer(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_GUI_Chain& chain = m_GUI_Mgr.m_Chain;
  if (chain.m_pWatchSoul != nullptr) chain.m_pWatchSoul->Show(0);
  if (m_pHero == nullptr || !m_pHero->m_WatchSoul.SetData(pMsg)) return;
  if (CVLMClient_GUI_WatchEquipAll* watch = chain.m_pWatchEquipAll) {
    watch->RefreshWatchedAttributes(pMsg);
    watch->ShowWatchedSoul();
  }
}

void CVLMClient_Global::OnMapItemState(CRXNetwork_Parser_Msg* pMsg) {
  if (!Holds(pMsg, 9)) return;
  if (CVLMClient_MapItem* pItem = FindMapItem(MsgU32At(pMsg, 4))) pItem->SetBoardState(MsgU8At(pMsg, 8));
}

// ---- worn items of other players (711) ----

void CVLMClient_Global::OnEquipSlotValues(CRXNetwork_Parser_Msg* pMsg) {
  if (!Holds(pMsg, kSlotsFirst)) return;
  const DWORD dwCount = MsgU8At(pMsg, 8);
  if ((Length(pMsg) - kSlotsFirst) / kSlotEntry < dwCount || dwCount > CVLMClient_Core_Animal::msc_dwParts) return;
  for (DWORD i = 0; i < dwCount; ++i) {
    if (MsgU8At(pMsg, kSlotsFirst + i * kSlotEntry) >= CVLMClient_Core_Animal::msc_dwParts) return;
  }
  if (m_pHero != nullptr && m_pHero->m_Team.GetMember(MsgU32At(pMsg, 4)) != nullptr) {
    BYTE slots[CVLMClient_Core_Animal::msc_dwParts];
    DWORD types[CVLMClient_Core_Animal::msc_dwParts];
    BYTE grades[CVLMClient_Core_Animal::msc_dwParts];
    for (DWORD i = 0; i < dwCount; ++i) {
      const DWORD at = kSlotsFirst + i * kSlotEntry;
      slots[i] = MsgU8At(pMsg, at);
      types[i] = MsgU32At(pMsg, at + 1);
      grades[i] = MsgU8At(pMsg, at + 5);
    }
    m_pHero->m_Team.SetMemberEquip(MsgU32At(pMsg, 4), slots, types, grades, dwCount);
  }
  CVLMClient_Player* pPlayer = FindPlayer(MsgU32At(pMsg, 4));
  if (pPlayer == nullptr) return;
  for (DWORD i = 0; i < dwCount; ++i) {
    const DWORD at = kSlotsFirst + i * kSlotEntry;
    pPlayer->SetEquipLook(MsgU32At(pMsg, at + 1), MsgU8At(pMsg, at), MsgU8At(pMsg, at + 5));
  }
}

// ---- the small hero-value messages ----

void CVLMClient_Global::OnHeroValue(CRXNetwork_Parser_Msg* pMsg) {
  CVLMClient_Hero* pHero = m_pHero;
  if (pHero == nullptr || pMsg == nullptr) return;
  CVLMClient_Hero::CServerValues& v = pHero->m_Server;
  const BYTE byIndex = MsgU8At(pMsg, 4);
  const DWORD dwValue = MsgU32At(pMsg, 5);
  switch (pMsg->m_wType) {
    case 229:  // count record
      if (!Holds(pMsg, 9) || byIndex >= CVLMCommon_Player::ECR_MAX) return;
      pHero->SetCountRecord(static_cast<CVLMCommon_Player::E_CountRecord>(byIndex), dwValue);
      break;
    case 266:  // achievement
      if (!Holds(pMsg, 5) || byIndex >= CVLMCommon_Logic_ChengJiu::msc_dwBitMax) return;
      pHero->AddChengJiu(static_cast<CVLMCommon_Logic_ChengJiu::E_ChengJiuType>(byIndex));
      if (CVLMClient_GUI_NewTitle* pTitle = m_GUI_Mgr.m_Chain.m_pNewTitle) pTitle->QueueTitle(byIndex);
      break;
    case 279:  // numbered attribute
    case 286:
    case 287: {
      if (!Holds(pMsg, 9) || byIndex >= 3) return;
      DWORD dwNew = dwValue;
      if (pMsg->m_wType == 286) dwNew = pHero->Get_Attr(byIndex) + pHero->CanInc_Attr(byIndex, dwValue);
      if (pMsg->m_wType == 287) dwNew = pHero->Get_Attr(byIndex) - pHero->CanDec_Attr(byIndex, dwValue);
      pHero->Set_Attr(byIndex, dwNew);
      break;
    }
    case 350:  // flag word 0
      if (!Holds(pMsg, 5) || byIndex >= 32) return;
      pHero->SetFlag0(static_cast<Player::E_Flag0>(byIndex));
      break;
    case 356:  // experience multiplier
      if (!Holds(pMsg, 9)) return;
      pHero->SetKillNPCExpBeiShu(byIndex);
      pHero->SetKillNPCExpBeiShuOverdueTime(dwValue);
      break;
    case 358:  // group
      if (!Holds(pMsg, 9)) return;
      v.byGroup = byIndex;
      v.dwGroupTime = dwValue;
      pHero->m_Board.Refresh();
      break;
    case 443: {  // the hero's values: each one that arrived whole; of the last only its low byte
      auto has = [pMsg](DWORD dwOffset) { return Holds(pMsg, dwOffset + 4); };
      if (has(4)) pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_0, MsgU32At(pMsg, 4));
      if (has(8)) pHero->SetMoney(CVLMCommon_Player::MONEY_TYPE_1, MsgU32At(pMsg, 8));
      if (has(12) && pHero->GetHuoLi() != MsgU32At(pMsg, 12)) pHero->SetHuoLi(MsgU32At(pMsg, 12));
      if (has(24) && pHero->GetZhenQi() != MsgU32At(pMsg, 24)) pHero->SetZhenQi(MsgU32At(pMsg, 24));
      if (has(28) && pHero->Get_JH_QMD() != MsgU32At(pMsg, 28)) pHero->Set_JH_QMD(MsgU32At(pMsg, 28));
      if (has(16)) pHero->SetExp(MsgU32At(pMsg, 16));
      if (has(32)) pHero->SetHP(MsgU32At(pMsg, 32));
      if (has(36)) pHero->SetMP(MsgU32At(pMsg, 36));
      if (has(20)) pHero->SetOffLineExp(MsgU32At(pMsg, 20));
      if (has(40)) pHero->SetPK(MsgU32At(pMsg, 40));
      if (Holds(pMsg, 45)) v.dwExtra = MsgU8At(pMsg, 44);
      if (pHero->GetOffLineExp() != 0 && m_bOffLineExpShown == 0) {
        m_bOffLineExpShown = 1;
        if (const CVLMClient_Table_ShowInfo* pRow = m_TableShowInfoMgr.Query(1528)) {
          boost::wformat fmt;
          fmt.exceptions(boost::io::no_error_bits);
          fmt.parse(pRow->m_wstrText);
          fmt % pHero->GetOffLineExp();
          m_GUI_Mgr.MsgBoxInfo().ShowMsg(fmt.str(), 2);
        }
      }
      CVLMClient_GUI_Chain& chain = m_GUI_Mgr.m_Chain;
      if (chain.m_pBag != nullptr) chain.m_pBag->RefreshStatus();
      if (chain.m_pEquipBag != nullptr) chain.m_pEquipBag->RefreshAttributes();
      if (chain.m_pHead != nullptr) chain.m_pHead->Refresh();
      if (chain.m_pBase != nullptr) chain.m_pBase->UpdateExpBar();
      break;
    }
    case 469: {  // the soul texts, kept for the souls
      CVLMClient_Msg_Reader::SoulTexts rec;
      if (!CVLMClient_Msg_Reader::Read(pMsg, rec)) return;
      static_assert(sizeof rec.blocks == sizeof v.soulTexts, "soul text blocks");
      std::memcpy(v.soulTexts, rec.blocks, sizeof v.soulTexts);
      break;
    }
    case 478:  // apprentices: the ids that arrived
      for (DWORD at = 4; at + 4 <= Length(pMsg) && at <= 12; at += 4) {
        const DWORD dwID = MsgU32At(pMsg, at);
        if (dwID != 0) pHero->m_Master.m_vecApprentices.push_back(dwID);
      }
      break;
    case 485:  // one activity counter
      if (!Holds(pMsg, 6) || byIndex >= kCounters) return;
      v.byCounters[byIndex] = MsgU8At(pMsg, 5);
      break;
    case 486: {  // the 5 x 6 table: as much of it as arrived (the catalogue leaves 12 bytes)
      const DWORD dwLength = Length(pMsg);
      if (dwLength <= 4) return;
      const size_t nBytes = std::min<size_t>(dwLength - 4, sizeof v.byTable486);
      std::memcpy(v.byTable486, reinterpret_cast<const BYTE*>(pMsg) + 4, nBytes);
      break;
    }
    case 564: {  // every activity counter; a set counter 5 stays
      if (!Holds(pMsg, 4 + kCounters)) return;
      const BYTE byOld5 = v.byCounters[5];
      std::memcpy(v.byCounters, reinterpret_cast<const BYTE*>(pMsg) + 4, kCounters);
      if (byOld5 != 0) v.byCounters[5] = byOld5;
      break;
    }
    case 611:  // of the value only its low byte arrives
      if (!Holds(pMsg, 5)) return;
      v.dwValue611 = MsgU8At(pMsg, 4);
      break;
    case 617:  // the daily reset
      if (!Holds(pMsg, 5)) return;
      v.byReset617 = byIndex;
      for (BYTE& by : v.byDayBytes) by = 0;
      v.byCourse[0] = 0;
      v.byCourse[1] = 1;
      v.byCourse[2] = 1;
      v.byCounters[55] = 0;
      v.dwValue611 = 0;
      m_WeiboBind.SetStep(CVLMClient_WeiboBind::S_IDLE);
      pHero->m_Flowers.ResetDailyCounts();
      if (CVLMClient_GUI_Flower* pFlower = m_GUI_Mgr.m_Chain.m_pFlower)
        if (pFlower->IsShow() != 0) pFlower->Open(pFlower->m_strReceiverName, pFlower->m_dwReceiverTotal);
      OnDailyReset();
      break;
    case 678: {  // the current title's name
      auto it = pHero->m_mapTitles.find(v.dwTitleID);
      if (it != pHero->m_mapTitles.end()) {
        v.strTitle = it->second;
        pHero->m_Board.Refresh();
      }
      break;
    }
    case 684:  // fashion mode: the character window sets it on the hero and ticks its boxes
      if (!Holds(pMsg, 5)) return;
      v.byFashionMode = byIndex;
      if (CVLMClient_GUI_EquipBag* pWnd = m_GUI_Mgr.m_Chain.m_pEquipBag)
        pWnd->SetFashionMode(byIndex, 0);
      else
        pHero->SetFashionMode(byIndex);
      break;
    case 695:
      if (!Holds(pMsg, 8)) return;
      v.dwValue695 = MsgU32At(pMsg, 4);
      break;
    default:
      break;
  }
}

void CVLMClient_Global::OnDailyReset() {
  CVLMClient_GUI_Chain& chain = m_GUI_Mgr.m_Chain;
  if (CVLMClient_GUI_GetAwards* bar = chain.m_pGetAwards) {
    bar->RefreshDrawCardIcon();
    bar->RefreshMoneyTreeIcon();
  }
  m_HeroCopyInfo.SetActivityNotice(6, 1, 0);
  if (CVLMClient_GUI_ChuangGuan* course = chain.m_pChuangGuan)
    if (course->m_bShow != 0) course->RefreshInfoText();
  if (CVLMClient_GUI_HuoDongTip* list = chain.m_pHuoDongTip)
    if (list->m_bShow != 0) list->RefreshPage();
  if (CVLMClient_GUI_FiveDayAward* five = chain.m_pFiveDayAward) five->SelectClaimableDay();
}
