#pragma once
// One faction (player guild) and the rules of its member hierarchy. The rights are static
// so that the client checks a member's rights before it sends a request; the server
// applies the same rules. The six attributes are bounded counters: ask CanInc_Attr or
// CanDec_Attr first and apply the amount they return.
#include <cstdint>
#include <string>

class CVLMCommon_Logic_Faction {
public:
  enum E_FACTION_POSITION : uint32_t {
    EFP_ZUZHANG = 1,       // leader
    EFP_FU_ZUZHANG = 2,    // deputy
    EFP_ZHANGLAO = 3,      // elder
    EFP_JINGYING = 4,      // elite
    EFP_ZUYUAN = 100,      // member
  };

  static constexpr uint32_t msc_dwLevelMax = 99;
  static constexpr uint32_t msc_dwMemberCountMax = 200;
  static constexpr uint32_t msc_dwBulletinLengthMax = 50;
  static constexpr uint32_t msc_dwApplyListMax = 5;   // pending join applications
  static constexpr uint32_t msc_dwInviteListMax = 5;  // pending invitations
  static constexpr uint32_t msc_dwAttrCount = 6;

  CVLMCommon_Logic_Faction();

  void Load_Attr(const uint32_t* pValues) {
    for (uint32_t i = 0; i < msc_dwAttrCount; ++i) m_dwAttr[i] = pValues[i];
  }
  // Index 0 to 5, not checked.
  uint32_t Get_Attr(uint32_t dwIndex) const { return m_dwAttr[dwIndex]; }
  void Set_Attr(uint32_t dwIndex, uint32_t dwValue) { m_dwAttr[dwIndex] = dwValue; }
  uint32_t CanDec_Attr(uint32_t dwIndex, uint32_t n) const { return m_dwAttr[dwIndex] < n ? m_dwAttr[dwIndex] : n; }
  uint32_t CanInc_Attr(uint32_t dwIndex, uint32_t n) const {
    const uint32_t dwRoom = 0xFFFFFFFFu - m_dwAttr[dwIndex];
    return n < dwRoom ? n : dwRoom;
  }

  // The texts in the ANSI code page.
  std::string GetNameStr() const;
  std::string GetBulletinStr() const;
  std::string GetCreatePlayerNameStr() const;

  // "族长", "副族长", "长老", "精英", "族员"; "地位未知" for any other value.
  static std::wstring GetPositionStr(E_FACTION_POSITION ePosition);
  // "老大" for the leader, "喽啰" for every other value.
  static std::wstring Get0PositionStr(E_FACTION_POSITION ePosition);

  // Rights by the actor's position.
  static bool CanInvite(E_FACTION_POSITION e) { return e >= 1 && e <= 4; }
  static bool CanChangeTitle(E_FACTION_POSITION e) { return e == 1 || e == 2; }
  static bool CanProcApply(E_FACTION_POSITION e) { return e == 1 || e == 2; }
  static bool CanKickMember(E_FACTION_POSITION e) { return e == 1 || e == 2; }
  // By the target's position: everyone but the leader.
  static bool CanBeKick(E_FACTION_POSITION e) { return (e >= 2 && e <= 4) || e == 100; }
  // The leader cannot leave.
  static bool CanLeave(E_FACTION_POSITION e) { return (e >= 2 && e <= 4) || e == 100; }
  // The leader appoints any position; a deputy only positions below deputy.
  static bool CanAppoint(E_FACTION_POSITION eActor, E_FACTION_POSITION eTarget) {
    return eActor == 1 || (eActor == 2 && eTarget > 2);
  }
  static bool CheckPosition(uint8_t byPosition) { return (byPosition >= 1 && byPosition <= 4) || byPosition == 100; }

  uint32_t m_dwID;
  uint8_t m_byOwner0;     // kept for the owner, not set at construction
  uint32_t m_dwOwner0[2]; // kept for the owner, not set at construction
  std::wstring m_wstrName;
  uint32_t m_dwOwner1;
  std::wstring m_wstrBulletin;  // at most msc_dwBulletinLengthMax characters
  uint32_t m_dwOwner2;
  std::wstring m_wstrCreatePlayerName;
  uint32_t m_dwOwner3;
  uint8_t m_byOwner1;
  uint32_t m_dwOwner4;
  uint32_t m_dwAttr[msc_dwAttrCount];
};

namespace Faction {
// The faction-skill index of a faction attribute: 1 to 5 give 0 to 4, others -1.
inline int Attr2SkillIndex(uint32_t dwAttr) { return dwAttr >= 1 && dwAttr <= 5 ? static_cast<int>(dwAttr) - 1 : -1; }
}  // namespace Faction
