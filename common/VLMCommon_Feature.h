#pragma once
// Feature classes without data: each names a game feature and exports its limits (team,
// friends, chat, mail, bag, trade, booth, shortcut bar, titles, equipment wars, effects,
// activities, achievements). Copies carry nothing.
#include <cstdint>

class CVLMCommon_Team {
public:
  enum TEAM_TYPE : uint32_t { TEAM_TYPE_0 = 0, TEAM_TYPE_1 = 1, TEAM_TYPE_2 = 2 };
  static constexpr uint32_t msc_dwPlayerMax = 60;
  static constexpr uint32_t msc_dwNameMax = 12;
  virtual ~CVLMCommon_Team();
  // Members of a team kind: 5, 15, 60; 0 for any other kind.
  static uint32_t GetMemberMax(TEAM_TYPE eType);
};

class CVLMCommon_Friend {
public:
  enum E_GROUP_TYPE : uint32_t { EGT_0 = 0, EGT_1, EGT_2, EGT_3, EGT_4, EGT_5 };
  static constexpr uint16_t msc_wFriendCountMax = 200;
  static constexpr uint16_t msc_wEnemyCountMax = 200;
  static constexpr uint16_t msc_wBlackListCountMax = 200;
  static constexpr uint16_t msc_wTempCountMax = 200;
  static constexpr uint16_t msc_wTotalCount = 800;
  static constexpr uint32_t msc_dwFriendNameMin = 1;
  static constexpr uint32_t msc_dwFriendNameMax = 6;
  static constexpr uint32_t msc_dwHuiFuMin = 1;
  static constexpr uint32_t msc_dwHuiFuMax = 50;
  virtual ~CVLMCommon_Friend();
  // 200 for groups 0 to 5, 0 for any other.
  static uint16_t GetGroupMemberCountMax(E_GROUP_TYPE eGroup) { return eGroup <= EGT_5 ? 200 : 0; }
};

class CVLMCommon_Chat {
public:
  static constexpr uint32_t msc_dwHuiFuMin = 1;
  static constexpr uint32_t msc_dwHuiFuMax = 50;
  virtual ~CVLMCommon_Chat();
};

class CVLMCommon_Mail {
public:
  static constexpr uint32_t msc_dwMailBoxMax = 200;
  static constexpr uint32_t msc_dwPlusCountMax = 5;  // attachments
  static constexpr uint32_t msc_dwSubjectLegthMax = 16;
  virtual ~CVLMCommon_Mail();
};

class CVLMCommon_Bag {
public:
  static constexpr uint32_t msc_dwSlotMax = 147;
  static constexpr uint32_t msc_dwInitOpenSlotCount = 49;
  static constexpr uint32_t msc_dwPageSlot = 49;
  static constexpr uint32_t msc_dwPageCountMax = 3;
  virtual ~CVLMCommon_Bag();
};

class CVLMCommon_Trade {
public:
  virtual ~CVLMCommon_Trade();
};

class CVLMCommon_Booth {
public:
  virtual ~CVLMCommon_Booth();
};

class CVLMCommon_Shortcut {
public:
  virtual ~CVLMCommon_Shortcut();
};

class CVLMCommon_PlayerTitle {
public:
  virtual ~CVLMCommon_PlayerTitle() = 0;
};

class CVLMCommon_EquipWar {
public:
  virtual ~CVLMCommon_EquipWar();
};

class CVLMCommon_HuoDong {
public:
  // Activity kinds; sent as one byte.
  enum E_HuoDongType : uint8_t {};
  virtual ~CVLMCommon_HuoDong();
};

class CVLMCommon_Effect {
public:
  CVLMCommon_Effect() {}  // leaves both values unset
  CVLMCommon_Effect(const CVLMCommon_Effect&) = default;
  CVLMCommon_Effect& operator=(const CVLMCommon_Effect&) = default;
  virtual ~CVLMCommon_Effect();
  uint32_t m_dwValue[2];
};

class CVLMCommon_PlayerCache {};
class CVLMCommon_Logic_ZuoQiQiangHua {};

class CVLMCommon_Logic_ChengJiu {
public:
  // One bit per achievement, 0 to msc_dwBitMax - 1.
  enum E_ChengJiuType : uint32_t {};
  static constexpr uint32_t msc_dwBitMax = 128;
  static constexpr uint32_t msc_dwNeedDwordCount = 4;
};
