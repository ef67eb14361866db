// Attribute updates of players, the hero and NPCs: lists of (code, value) pairs. The actor's
// values are written first, pair after pair (the position codes only collect x and z, and the
// actor is placed once after the last pair); then the pairs are gone over again for what the
// player sees: combat and gain numbers, kill texts in the chat, refreshed windows, and the
// skill play of a finishing skill.
//
// Every message is read through a bounded cursor. A count beyond the pairs the message holds
// or beyond the record's room drops the whole message; unknown codes are skipped. Values
// stored into 16-bit fields (combat values, level) are held to 65535; additions to 32-bit
// amounts stop at their maximum and subtractions at 0; a position or speed that is not a
// finite number is not taken.
#include <boost/format.hpp>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMClient_YuanShen.h"
#include "VLMCommon_Msg_G2C.h"
#include "VLMCommon_Msg_Records.h"
#include "VLMCommon_Skill.h"
#include "VLMClient_GUI_LieMing.h"
#include "VLMClient_GUI_AddNewSkill.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_EquipBag.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_Target.h"
#include "VLMClient_GUI_AvatarSouls.h"
#include "VLMClient_GUI_Rolling.h"

namespace {

struct CPair {
  BYTE byCode;
  DWORD dwValue;
};

// The pairs of one message (a u8 count: at most 255) where they lie in it: 5 bytes each,
// a code and a u32 value. Only made by ReadPairs, which has found all of them within the
// message.
class CPairs {
public:
  class CIter {
  public:
    explicit CIter(const BYTE* at) : m_At(at) {}
    CPair operator*() const {
      CPair pair;
      pair.byCode = m_At[0];
      std::memcpy(&pair.dwValue, m_At + 1, sizeof pair.dwValue);
      return pair;
    }
    CIter& operator++() {
      m_At += 5;
      return *this;
    }
    bool operator!=(const CIter& other) const { return m_At != other.m_At; }

  private:
    const BYTE* m_At;
  };
  CIter begin() const { return CIter(m_At); }
  CIter end() const { return CIter(m_At + 5 * m_dwCount); }

private:
  friend bool ReadPairs(const CRXNetwork_Parser_Msg* pMsg, DWORD dwCountOffset, DWORD dwRoom, CPairs* pPairs);
  const BYTE* m_At = nullptr;
  DWORD m_dwCount = 0;
};

// The pairs of a message: the count at dwCountOffset, the pairs of 5 bytes after it. False
// when the header or a pair is missing or the count exceeds dwRoom.
bool ReadPairs(const CRXNetwork_Parser_Msg* pMsg, DWORD dwCountOffset, DWORD dwRoom, CPairs* pPairs) {
  const CVLMClient_MsgFields f(pMsg);
  if (!f.Has(dwCountOffset, 1)) return false;
  const DWORD dwCount = f.U8(dwCountOffset);
  const DWORD dwLeft = f.Size() - dwCountOffset - 1;
  if (dwCount > dwRoom || dwLeft / 5 < dwCount) return false;
  // Every pair has arrived (checked above): they are read in place.
  pPairs->m_At = f.At(dwCountOffset + 1);
  pPairs->m_dwCount = dwCount;
  return true;
}

// A field of the header before the count, in place: a message that ReadPairs accepted
// holds all of it.
DWORD HeaderU32(const CRXNetwork_Parser_Msg* pMsg, DWORD dwOffset) {
  DWORD dw = 0;
  std::memcpy(&dw, reinterpret_cast<const BYTE*>(pMsg) + dwOffset, sizeof dw);
  return dw;
}

float AsFloat(DWORD dw) {
  float f = 0.0f;
  std::memcpy(&f, &dw, sizeof f);
  return f;
}

uint16_t Clamp16(DWORD dw) { return dw > 0xFFFFu ? 0xFFFFu : static_cast<uint16_t>(dw); }

DWORD AddSat(DWORD a, DWORD b) { return b > 0xFFFFFFFFu - a ? 0xFFFFFFFFu : a + b; }
DWORD SubSat(DWORD a, DWORD b) { return b > a ? 0 : a - b; }

// The eight combat values in declaration order (1-based).
uint16_t* CombatValue(CVLMCommon_Animal* pActor, DWORD dwIndex) {
  switch (dwIndex) {
    case 1: return &pActor->m_wAttrPair[0];
    case 2: return &pActor->m_wAttrPair[1];
    case 3: return &pActor->m_wAttr[0];
    case 4: return &pActor->m_wAttr[1];
    case 5: return &pActor->m_wAttr[2];
    case 6: return &pActor->m_wAttr[3];
    case 7: return &pActor->m_wBaoJi;
    case 8: return &pActor->m_wBaoJiKang;
    default: return nullptr;
  }
}

std::wstring Fill(const wchar_t* pszFormat, const std::wstring& strName) {
  boost::wformat fmt;
  fmt.exceptions(boost::io::no_error_bits);
  fmt.parse(pszFormat);
  fmt % strName;
  return fmt.str();
}

std::wstring Fill(const wchar_t* pszFormat, DWORD dwValue) {
  boost::wformat fmt;
  fmt.exceptions(boost::io::no_error_bits);
  fmt.parse(pszFormat);
  fmt % dwValue;
  return fmt.str();
}

// The collected position of one message: each axis taken only when its code came.
struct CPosition {
  bool bX = false, bZ = false;
  float x = 0.0f, z = 0.0f;
  void SetX(DWORD dw) {
    const float f = AsFloat(dw);
    if (std::isfinite(f)) x = f, bX = true;
  }
  void SetZ(DWORD dw) {
    const float f = AsFloat(dw);
    if (std::isfinite(f)) z = f, bZ = true;
  }
  // The actor is placed at the new axes; an axis the message left out keeps its value.
  void Apply(CVLMClient_Core_Animal* pActor) const {
    if (__builtin_expect(bX || bZ, 0)) Place(pActor);
  }
  __attribute__((noinline, cold)) void Place(CVLMClient_Core_Animal* pActor) const {
    D3DXVECTOR3 v = pActor->m_Walker.GetPos();
    if (bX) v.x = x;
    if (bZ) v.z = z;
    v.y = 0.0f;
    pActor->Force2Pos(&v);
    pActor->SetState(static_cast<CVLMCommon_Animal::STATE>(3));
  }
};

// The play of a finishing skill (code 37 of a player, 5 of an NPC) at the actor: out of
// line, since few updates carry one.
__attribute__((noinline, cold)) void PlayFinishingSkill(CVLMClient_Global& g, DWORD dwSkill, DWORD dwTypeID,
                                                        DWORD dwID) {
  CVLMClient_Skill_PlayParam param;
  param.dwKind = 2;
  param.dwID = dwSkill;
  param.dwCasterTypeID = dwTypeID;
  param.dwCasterID = dwID;
  g.NewSkillPlay(param);
}

void SetSpeed(CVLMCommon_Animal* pActor, DWORD dw) {
  const float f = AsFloat(dw);
  if (std::isfinite(f)) pActor->m_fSpeed = f;
}

// The active soul's attribute that codes 1 to 9 also write (by code - 1).
constexpr DWORD kSoulIndexOfCode[9] = {0, 1, 4, 5, 2, 3, 7, 6, 8};

// Text n of the text table filled with a money amount, on the rolling notice in colour 0,
// copied to chat; nothing without the row.
void MoneyNotice(CVLMClient_Global& g, DWORD dwTextID, BYTE byCurrency, DWORD dwAmount) {
  const CVLMClient_Table_ShowInfo* row = g.m_TableShowInfoMgr.Query(static_cast<int>(dwTextID));
  CVLMClient_GUI_Rolling* rolling = g.m_GUI_Mgr.m_ModalChain.m_pRolling;
  if (row == nullptr || rolling == nullptr) return;
  boost::wformat fmt;
  fmt.exceptions(boost::io::no_error_bits);
  fmt.parse(row->m_wstrText);
  fmt % CVLMClient_Hero::FormatMoney(byCurrency, dwAmount);
  rolling->AddText(fmt.str(), 0, 1);
}

}  // namespace

void CVLMClient_Global::OnModifyAttrs(CRXNetwork_Parser_Msg* pMsg) {
  CPairs pairs;
  if (!ReadPairs(pMsg, 17, CVLMCommon_Msg_G2C_ModifyAttrs::msc_dwCountMax, &pairs)) return;
  const DWORD dwTargetID = HeaderU32(pMsg, 4);
  DWORD dwSrcType = HeaderU32(pMsg, 8);
  const DWORD dwSrcID = HeaderU32(pMsg, 12);
  const BYTE byFlag = reinterpret_cast<const BYTE*>(pMsg)[16];

  CVLMClient_Player* pTarget = GetPlayer(dwTargetID);
  if (pTarget == nullptr) return;
  const bool bHero = m_pHero != nullptr && dwTargetID == m_pHero->m_dwID;
  const DWORD dwOldHP = pTarget->GetHP();
  DWORD dwOldMoney[CVLMCommon_Player::MONEY_TYPE_MAX] = {0, 0, 0, 0};
  DWORD dwOldChengJiu = 0;
  if (bHero) {
    for (DWORD i = 0; i < CVLMCommon_Player::MONEY_TYPE_MAX; ++i)
      dwOldMoney[i] = m_pHero->GetMoney(static_cast<CVLMCommon_Player::MONEY_TYPE>(i));
    dwOldChengJiu = m_pHero->GetChengJiuValue();
  }
  if (m_pHero != nullptr && dwSrcID == m_pHero->m_dwID && CVLMCommon_Animal::Sort(dwSrcType) == CVLMCommon_Animal::SORT_PLAYER)
    dwSrcType = m_pHero->GetTypeID();
  const bool bSrcHero = m_pHero != nullptr && dwSrcID == m_pHero->m_dwID && dwSrcType == m_pHero->GetTypeID();

  // ---- the actor's values ----
  // The hero's active soul keeps nine of them as well: codes 22 to 30 always, codes 1 to 9
  // when the hero has a single soul (its role record's soul count is 1).
  CVLMClient_YuanShen::CSoul* pSoul = bHero ? m_pHero->m_YuanShen.GetCurrentSoul() : nullptr;
  const CPlayer2Client* pRole = pSoul != nullptr ? CVLMClient_YuanShen::GetRole() : nullptr;
  const bool bSoulMirrors = pRole != nullptr && pRole->m_byYuanShenCount == 1;
  bool bSoulChanged = false;
  CPosition pos;
  for (const CPair& p : pairs) {
    const DWORD v = p.dwValue;
    if (pSoul != nullptr) {
      if (p.byCode >= 22 && p.byCode <= 30) {
        pSoul->m_dwAttr[p.byCode - 22] = v;
        bSoulChanged = true;
        continue;
      }
      if (bSoulMirrors && p.byCode >= 1 && p.byCode <= 9) {
        pSoul->m_dwAttr[kSoulIndexOfCode[p.byCode - 1]] = v;
        bSoulChanged = true;
      }
    }
    switch (p.byCode) {
      case 0: SetSpeed(pTarget, v); break;
      case 1: pTarget->m_dwMaxHP = v; break;
      case 2: pTarget->m_dwMaxMP = v; break;
      case 3: *CombatValue(pTarget, 1) = Clamp16(v); break;
      case 4: *CombatValue(pTarget, 2) = Clamp16(v); break;
      case 5: *CombatValue(pTarget, 3) = Clamp16(v); break;
      case 6: *CombatValue(pTarget, 4) = Clamp16(v); break;
      case 7: *CombatValue(pTarget, 6) = Clamp16(v); break;
      case 8: *CombatValue(pTarget, 5) = Clamp16(v); break;
      case 9: *CombatValue(pTarget, 7) = Clamp16(v); break;
      case 10: *CombatValue(pTarget, 8) = Clamp16(v); break;
      case 11: case 12: case 13: case 14: case 15: pTarget->m_wOwnerB[p.byCode - 11] = Clamp16(v); break;
      case 16:
        if (bHero && Clamp16(v) > pTarget->m_wLevel) ShowRollingText(1501);
        pTarget->SetLevel(Clamp16(v));
        break;
      case 18: pTarget->SetExp(v); break;
      case 19: pTarget->SetPK(v); break;
      case 20: pTarget->SetHP(v); break;
      case 21: pTarget->SetMP(v); break;
      case 33: pos.SetX(v); break;
      case 34: pos.SetZ(v); break;
      case 35: pTarget->IncHP(v); break;
      case 36: pTarget->DecHP(v); break;
      case 38: pTarget->IncMP(v); break;
      case 39: pTarget->DecMP(v); break;
      case 40: pTarget->SetExp(AddSat(pTarget->GetExp(), v)); break;
      case 41: pTarget->SetExp(SubSat(pTarget->GetExp(), v)); break;
      case 42: pTarget->SetChengJiuValue(v); break;
      case 43: if (pTarget->GetHuoLi() != v) pTarget->SetHuoLi(v); break;
      case 44: pTarget->SetHuoLi(pTarget->GetHuoLi() + pTarget->CanIncHuoLi(v)); break;
      case 45: pTarget->SetHuoLi(pTarget->GetHuoLi() - pTarget->CanDecHuoLi(v)); break;
      case 46: if (pTarget->GetZhenQi() != v) pTarget->SetZhenQi(v); break;
      case 47: pTarget->SetZhenQi(pTarget->GetZhenQi() + pTarget->CanIncZhenQi(v)); break;
      case 48: pTarget->SetZhenQi(pTarget->GetZhenQi() - pTarget->CanDecZhenQi(v)); break;
      case 49: if (pTarget->Get_JH_QMD() != v) pTarget->Set_JH_QMD(v); break;
      case 50: pTarget->Set_JH_QMD(pTarget->Get_JH_QMD() + pTarget->CanInc_JH_QMD(v)); break;
      case 51: pTarget->Set_JH_QMD(pTarget->Get_JH_QMD() - pTarget->CanDec_JH_QMD(v)); break;
      case 52: pTarget->SetOffLineExp(v); break;
      case 54: case 55: case 56: case 57:
        pTarget->SetMoney(static_cast<CVLMCommon_Player::MONEY_TYPE>(p.byCode - 54), v);
        if (p.byCode == 57) m_dwAttr57 = v;
        break;
      default: break;  // 17, 58: values the actors do not keep yet; 22 to 30 of a player; others unknown
    }
  }
  pos.Apply(pTarget);
  if (bSoulChanged && m_GUI_Mgr.m_Chain.m_pAvatarSouls != nullptr) m_GUI_Mgr.m_Chain.m_pAvatarSouls->RefreshAttributes();

  // ---- what the player sees ----
  CVLMClient_GUI_Chain& chain = m_GUI_Mgr.m_Chain;
  auto head = [&] {
    if (bHero && chain.m_pHead != nullptr) chain.m_pHead->Refresh();
  };
  auto attrs = [&] {
    if (bHero && chain.m_pEquipBag != nullptr) chain.m_pEquipBag->RefreshAttributes();
  };
  auto expBar = [&] {
    if (bHero && chain.m_pBase != nullptr) chain.m_pBase->UpdateExpBar();
  };
  auto system = [&](const std::wstring& strText, int nKind) {
    if (chain.m_pChat != nullptr) chain.m_pChat->AddSystemMessage(strText, nKind);
  };
  CVLMClient_FlyFontEffectMgr& fly = m_FlyFontMgr[0];
  CVLMClient_FlyFontEffectMgr& gain = m_FlyFontMgr[1];
  const DWORD dwHeroID = m_pHero != nullptr ? m_pHero->m_dwID : 0;
  const DWORD dwHeroType = m_pHero != nullptr ? m_pHero->GetTypeID() : 0;
  DWORD dwPlaySkill = 0;
  for (const CPair& p : pairs) {
    const DWORD v = p.dwValue;
    switch (p.byCode) {
      case 1: case 2: head(); attrs(); break;
      case 3: case 4: case 5: case 6: case 7: case 8: case 9:
      case 11: case 12: case 13: case 14: case 15: attrs(); break;
      case 16:
        if (bHero) {
          head(); attrs(); expBar();
          if (chain.m_pBag != nullptr) chain.m_pBag->RefreshStatus();
          if (CVLMClient_GUI_AddNewSkill* popup = m_GUI_Mgr.m_ModalChain.m_pAddNewSkill) popup->AddLearnableSkills();
        }
        break;
      case 18: if (bHero) { expBar(); attrs(); } break;
      case 19:
        attrs();
        if (bHero && v >= 14 && v <= 19) m_GUI_Mgr.MsgBoxInfo().ShowTextByID(1580);
        pTarget->m_Board.Refresh();
        break;
      case 20: case 21: case 38: case 39: head(); break;
      case 35:
        head();
        if (bSrcHero) fly.Add(dwTargetID, pTarget->GetTypeID(), v, 7);
        else if (bHero) fly.Add(dwHeroID, dwHeroType, v, 7);
        fly.m_bCrit = 0;
        break;
      case 36: {
        head();
        if (dwOldHP != 0 && v >= dwOldHP) {
          const CVLMCommon_Animal::SORT eSrcSort = CVLMCommon_Animal::Sort(dwSrcType);
          if (eSrcSort == CVLMCommon_Animal::SORT_PLAYER) {
            CVLMClient_Player* pSrc = GetPlayer(dwSrcID);
            if (pSrc != nullptr && pSrc == m_pHero) system(Fill(L"你打败了 %s", pTarget->m_strName), 0);
            else if (pSrc != nullptr && bHero) system(Fill(L"你被 %s 打败了", pSrc->m_strName), 0);
          } else if (eSrcSort == CVLMCommon_Animal::SORT_NPC && bHero) {
            CVLMClient_NPC* pNPC = FindNPC(dwSrcID);
            if (pNPC != nullptr) system(Fill(L"你被怪物 %s 打败了", pNPC->m_strName), 0);
          }
        }
        if (bSrcHero) fly.Add(dwTargetID, pTarget->GetTypeID(), v, 0);
        else if (bHero) fly.Add(dwHeroID, dwHeroType, v, 1);
        fly.m_bCrit = 0;
        break;
      }
      case 37:
        fly.m_dNextDelay = 0.0;
        dwPlaySkill = CVLMCommon_Skill::Index(v) == 1500 ? v : 0;
        break;
      case 40:
        if (bHero) {
          if (byFlag != 0 && v != 0) gain.Add(dwHeroID, dwHeroType, v, 8);
          expBar(); attrs();
          system(Fill(L"你的经验增长了%d点", v), 0);
        }
        break;
      case 41:
        if (bHero) {
          expBar(); attrs();
          system(Fill(L"你的经验减少了%d点", v), 0);
        }
        break;
      case 42:
        if (bHero && v > dwOldChengJiu) {
          gain.Add(dwHeroID, dwHeroType, v - dwOldChengJiu, 13);
          system(Fill(L"你获得了%d声望", v - dwOldChengJiu), 4);
          attrs();
        }
        break;
      case 43: case 45: attrs(); break;
      case 44: if (bHero) { gain.Add(dwHeroID, dwHeroType, v, 10); attrs(); } break;
      case 46:
      case 47:
      case 48:
        if (bHero && p.byCode == 47) {
          gain.Add(dwHeroID, dwHeroType, v, 14);
          system(Fill(L"你获得了%d真气", v), 4);
        }
        if (bHero && chain.m_pLieMing != nullptr) chain.m_pLieMing->RefreshZhenQi();
        break;
      case 49: case 50: if (bHero) gain.Add(dwHeroID, dwHeroType, v, 16); break;
      case 52: if (bHero) { expBar(); attrs(); } break;
      case 54: case 55: case 56: case 57:
        if (bHero) {
          if (chain.m_pBag != nullptr) chain.m_pBag->RefreshStatus();
          const DWORD i = p.byCode - 54u;
          static const int s_nGainType[4] = {11, 12, -1, 15};
          if (m_nState == F_GAME && v > dwOldMoney[i]) {
            MoneyNotice(*this, 1545, static_cast<BYTE>(i), v - dwOldMoney[i]);
            if (s_nGainType[i] >= 0) gain.Add(dwHeroID, dwHeroType, v - dwOldMoney[i], s_nGainType[i]);
          } else if (m_nState == F_GAME && v < dwOldMoney[i]) {
            MoneyNotice(*this, 1546, static_cast<BYTE>(i), dwOldMoney[i] - v);
          }
          dwOldMoney[i] = v;
        }
        break;
      case 59: fly.m_bCrit = 1; break;
      case 60: case 62:
        if (bSrcHero) fly.Add(dwTargetID, pTarget->GetTypeID(), 0, 4);
        else if (bHero) fly.Add(dwHeroID, dwHeroType, 0, 6);
        dwPlaySkill = 0;
        break;
      case 61: fly.m_bCrit8 = 1; break;
      default: break;
    }
  }
  if (chain.m_pTarget != nullptr && m_dwSelectID == dwTargetID && m_dwSelectType == pTarget->GetTypeID())
    chain.m_pTarget->UpdateIfTarget();
  if (__builtin_expect(dwPlaySkill != 0, 0)) PlayFinishingSkill(*this, dwPlaySkill, pTarget->GetTypeID(), dwTargetID);
}

void CVLMClient_Global::OnNPCModifyAttrs(CRXNetwork_Parser_Msg* pMsg) {
  CPairs pairs;
  if (!ReadPairs(pMsg, 16, CVLMCommon_Msg_G2C_NPCModifyAttrs::msc_dwCountMax, &pairs)) return;
  const DWORD dwNPCID = HeaderU32(pMsg, 4);
  DWORD dwSrcType = HeaderU32(pMsg, 8);
  const DWORD dwSrcID = HeaderU32(pMsg, 12);
  CVLMClient_NPC* pNPC = FindNPC(dwNPCID);
  if (pNPC == nullptr) return;
  if (m_pHero != nullptr && dwSrcID == m_pHero->m_dwID && CVLMCommon_Animal::Sort(dwSrcType) == CVLMCommon_Animal::SORT_PLAYER)
    dwSrcType = m_pHero->GetTypeID();
  const bool bSrcHero = m_pHero != nullptr && dwSrcID == m_pHero->m_dwID && dwSrcType == m_pHero->GetTypeID();

  CPosition pos;
  for (const CPair& p : pairs) {
    switch (p.byCode) {
      case 0: SetSpeed(pNPC, p.dwValue); break;
      case 2: pNPC->SetHP(p.dwValue); break;
      case 3: pNPC->IncHP(p.dwValue); break;
      case 4: pNPC->DecHP(p.dwValue); break;
      case 6: pNPC->m_dwMaxHP = p.dwValue; break;
      case 8: pos.SetX(p.dwValue); break;
      case 9: pos.SetZ(p.dwValue); break;
      default: break;  // 10: a value the NPC does not keep yet; others unknown
    }
  }
  pos.Apply(pNPC);

  CVLMClient_FlyFontEffectMgr& fly = m_FlyFontMgr[0];
  DWORD dwPlaySkill = 0;
  for (const CPair& p : pairs) {
    switch (p.byCode) {
      case 3:
        if (bSrcHero) fly.Add(dwNPCID, pNPC->GetTypeID(), p.dwValue, 0);
        fly.m_bCrit = 0;
        break;
      case 4:
        if (bSrcHero) fly.Add(dwNPCID, pNPC->GetTypeID(), p.dwValue, 0);
        fly.m_bCrit = 0;
        break;
      case 5:
        fly.m_dNextDelay = 0.0;
        dwPlaySkill = CVLMCommon_Skill::Index(p.dwValue) == 1500 ? p.dwValue : 0;
        break;
      case 11: fly.m_bCrit = 1; break;
      case 12: case 13:
        if (bSrcHero) fly.Add(dwNPCID, pNPC->GetTypeID(), 0, 4);
        dwPlaySkill = 0;
        break;
      default: break;
    }
  }
  CVLMClient_GUI_Chain& chain = m_GUI_Mgr.m_Chain;
  if (chain.m_pTarget != nullptr && m_dwSelectID == dwNPCID && m_dwSelectType == pNPC->GetTypeID())
    chain.m_pTarget->UpdateIfTarget();
  if (__builtin_expect(dwPlaySkill != 0, 0)) PlayFinishingSkill(*this, dwPlaySkill, pNPC->GetTypeID(), dwNPCID);
}
