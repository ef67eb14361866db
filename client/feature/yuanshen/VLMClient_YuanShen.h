#pragma once
// The hero's avatar souls (a member of the hero). A hero owns up to three souls, each a whole
// build of the character: its worn items, skills with their cooldowns, twenty shortcut slots,
// attributes, fight power and growth values. The list of souls (count, active index, per soul
// its type id, level and packed worn items) lives in the hero's role record of the login
// data; this store keeps the live records beside it and sends the soul requests (switch 277,
// change 273, unlock 387). Window thread only.
#include <windows.h>

#include <map>
#include <vector>

#include "VLMCommon_Msg_Records.h"

class CVLMClient_Item;

class CVLMClient_YuanShen {
public:
  static constexpr int msc_nSouls = 3;
  static constexpr DWORD msc_dwEquipCount = 15;
  static constexpr DWORD msc_dwShortcutCount = 20;
  static constexpr DWORD msc_dwGrowthCount = 13;
  static constexpr DWORD msc_dwGrowthSize = 5;
  static constexpr DWORD msc_dwAddAttrCount = 5;   // pill attributes
  static constexpr DWORD msc_dwAddAttrGrades = 6;  // grades 1 to 6
  static constexpr DWORD msc_dwFateStarCount = 8;
  static constexpr DWORD msc_dwSpiritCount = 60;   // 10 rows of 6
  static constexpr DWORD msc_dwAttrCount = 9;
  static constexpr DWORD msc_dwFactionSkillCount = 5;
  static constexpr DWORD msc_dwExtraSize = 9;

#pragma pack(push, 1)
  // One shortcut slot: kind (1 item, 2 skill, 3 soul index), id and the slot's index.
  struct CShortcut {
    BYTE m_byType;
    DWORD m_dwID;
    BYTE m_bySlot;
    BYTE m_byReserved[2];
  };
  // One entry of the equipped spirit grid: the byte image of a spirit record
  // (NLingJian::CLingJian_GS: u16 id, three attribute indexes, three u16 values) and two bytes.
  struct CSpirit {
    BYTE m_byLingJian[12];
    BYTE m_byValue0;  // 0 at construction
    BYTE m_byValue1;  // 255 at construction
  };
  // One fate-star slot: the byte image of a MingGe::CMingGe_CL record (two u32); its first
  // byte names its slot.
  struct CFateStar {
    BYTE m_byData[8];
  };
#pragma pack(pop)
  static_assert(sizeof(CShortcut) == 8, "shortcut entry");
  static_assert(sizeof(CSpirit) == 14, "spirit entry");
  static_assert(sizeof(CFateStar) == 8, "fate-star entry");

  // One soul's live record. It owns its worn items.
  class CSoul {
  public:
    CSoul();
    ~CSoul();
    CSoul(const CSoul&) = delete;
    CSoul& operator=(const CSoul&) = delete;
    // Frees the worn items (the slots become empty).
    void ClearItems();
    // The worn item of an equipment slot, null when empty or the slot is above 14.
    CVLMClient_Item* GetItem(DWORD dwSlot) const { return dwSlot < msc_dwEquipCount ? m_pItems[dwSlot] : nullptr; }
    // The pill level of an attribute (0-4) and grade (1-6); 0 out of range.
    BYTE GetAddAttrLevel(DWORD dwAttr, DWORD dwGrade) const;
    // The strengthening level (0-5) of a soul attribute (0-8, the nine bytes of G2C 355); 0
    // above 8.
    BYTE GetAttrLevel(DWORD dwAttr) const { return dwAttr < msc_dwExtraSize ? m_byExtra[dwAttr] : 0; }

    BYTE m_byGrowth[msc_dwGrowthCount][msc_dwGrowthSize];
    std::map<DWORD, double> mapSkillCD;  // skill id -> remaining cooldown (seconds)
    BYTE m_byAddAttr[msc_dwAddAttrCount * msc_dwAddAttrGrades];  // attribute * 6 + grade - 1
    DWORD m_dwFightPower;
    CShortcut m_Shortcuts[msc_dwShortcutCount];
    BYTE m_byFateStarCount;
    CFateStar m_FateStars[msc_dwFateStarCount];
    CSpirit m_Spirits[msc_dwSpiritCount];
    CVLMClient_Item* m_pItems[msc_dwEquipCount];  // by equipment slot, owned
    DWORD m_dwAttr[msc_dwAttrCount];
    DWORD m_dwFactionSkill[msc_dwFactionSkillCount];
    BYTE m_byExtra[msc_dwExtraSize];
    BYTE m_bySoulLookShown;  // the soul look the hero shows while this soul is active
  };

  // Three empty records; no active soul; no switch cooldown.
  CVLMClient_YuanShen();
  ~CVLMClient_YuanShen();
  CVLMClient_YuanShen(const CVLMClient_YuanShen&) = delete;
  CVLMClient_YuanShen& operator=(const CVLMClient_YuanShen&) = delete;

  // Records 0-2; null above 2 (and for a negative index).
  CSoul* GetSoul(int nIndex) { return nIndex >= 0 && nIndex < msc_nSouls ? &m_Souls[nIndex] : nullptr; }
  // The active record, null before the first switch.
  CSoul* GetCurrentSoul() { return m_pCurrent; }
  // The skill window's column key (1-16, the skill row's column field): the highest-level
  // skill of that column the active soul has learned; 0 for none, another key or no soul.
  DWORD GetColumnSkill(DWORD dwKey);
  DWORD GetCurrentIndex() const { return m_dwCurrent; }
  // The active role-record entry, null before the first switch.
  CYuanShen2Client* GetCurrentSoulInfo() { return m_pCurrentInfo; }
  // The hero's role-record entry 0-2; null above 2 or without a role record.
  CYuanShen2Client* GetSoulInfo(DWORD dwIndex);
  // The hero's role record, null without a hero or a record.
  static CPlayer2Client* GetRole();
  // The hero's soul count (0 without a role record), at most 3.
  static DWORD GetSoulCount();

  // The active entry, index and record (the hero calls it when it switches). An index above
  // 2 leaves no active record.
  void SetCurrent(CYuanShen2Client* pInfo, DWORD dwIndex);

  // The switch cooldown goes down by dt, not below 0.
  void ProcessSwitchCD(double dt);
  // Every skill cooldown of every soul up to the soul count goes down by dt, not below 0.
  void ProcessSkillCD(double dt);
  // The active soul's remaining cooldown; -1 without an active soul or the skill.
  double QuerySkill(DWORD dwSkillID);
  // That soul's cooldown of the skill; 0 without the skill or for an index above 2.
  double GetSkillCD(DWORD dwSoul, DWORD dwSkillID);
  // Soul index above 2: the active soul. False when the soul lacks the skill.
  bool SetSkillCD(DWORD dwSkillID, double dCD, DWORD dwSoul);
  // Inserts or overwrites the skill in the active soul; erases it.
  void AddSkill(DWORD dwSkillID, double dCD);
  void RemoveSkill(DWORD dwSkillID);
  // The skill row's cooldown and its groups' common cooldowns, then the bar's display.
  // False when the active soul lacks the skill.
  bool StartSkillCD(DWORD dwSkillID);
  // The active soul's basic attack of the hero's class; 0 when none.
  DWORD GetDefaultAttackSkill();
  // The active soul's first skill of that group value; 0 when none.
  DWORD FindSkillByGroup(DWORD dwGroup);
  // The skill levels of the active soul's passive skills, less 6; 0 up to a sum of 5.
  DWORD GetPassiveSkillPoints();
  // The active soul's class-skill value of slot 0-4; 0 above 4.
  DWORD GetFactionSkill(DWORD dwSlot);
  // The pill gains of the soul's class for an attribute over grades 1-6.
  DWORD GetAddAttrTotal(DWORD dwSoul, DWORD dwAttr);
  // The active soul's pill level; 0 (false) without an active soul or out of range.
  BYTE GetAddAttrLevel(DWORD dwAttr, DWORD dwGrade);
  bool SetAddAttrLevel(DWORD dwAttr, DWORD dwGrade, BYTE byLevel);

  // Bulk loads of other features' messages; a soul index above 2 is ignored.
  void SetAddAttrBlock(DWORD dwSoul, const BYTE (&byLevels)[msc_dwAddAttrCount * msc_dwAddAttrGrades]);
  void SetGrowthBlock(DWORD dwCount, const BYTE* pBlocks);  // dwCount blocks of 65 bytes
  void SetShortcuts(DWORD dwSoul, const BYTE* pKinds, const DWORD* pIDs);  // 20 entries each
  void SetSkillMaps(const std::vector<std::map<DWORD, double>>& vecMaps);
  void SetFateStars(const BYTE (&byCounts)[msc_nSouls], const std::vector<CFateStar>& vecEntries);
  // One shortcut slot; nothing for a soul above 2 or a slot above 19.
  void SetShortcut(DWORD dwSoul, BYTE byType, DWORD dwSlot, DWORD dwID);
  // The slots of a soul from the soul shortcut table (type id, list).
  void ResetShortcuts(DWORD dwSoul, DWORD dwTypeID, DWORD dwList);
  // The active role entry's level.
  void SetCurrentLevel(WORD wLevel);
  // The record that wears an item with that unique id; null when none.
  CSoul* FindSoulByItemID(DWORD dwItemID);

  // A packed item's expiry time as the time left at the server time: 0 (none) becomes -1
  // (no limit), an expiry at or before the server time 0.
  static DWORD TimeLeft(DWORD dwExpiry, DWORD dwServerTime) {
    if (dwExpiry == 0) return 0xFFFFFFFFu;
    return dwExpiry > dwServerTime ? dwExpiry - dwServerTime : 0;
  }
  // Builds the worn items of every soul from the role record; packs them back.
  void LoadSoulItems();
  void PackSoulItems();

  // Whether the soul (only the second) may be activated: the role has one soul and the hero the
  // configured level.
  bool CanActivateSoul(DWORD dwIndex);
  bool CanChangeSoul(DWORD dwIndex);
  bool RequestSwitchSoul(DWORD dwIndex);
  bool RequestChangeSoul(DWORD dwIndex, DWORD dwChoice);
  bool RequestActivateSoul(DWORD dwChoice);
  // The souls window shows the souls anew.
  static void RefreshWindows();
  // The choice-th player type of the hero's index in the client player base rows; 0 when none.
  static DWORD ChoiceTypeID(DWORD dwChoice);

  CSoul m_Souls[msc_nSouls];
  CYuanShen2Client* m_pCurrentInfo;
  CSoul* m_pCurrent;
  DWORD m_dwCurrent;
  double m_dSwitchCDLen;  // seconds
  double m_dSwitchCD;     // seconds left
};
