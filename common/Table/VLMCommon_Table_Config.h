#pragma once
// The global settings: one record read from "/common/Config.txt" (two columns: a label
// that the loader ignores, and a value). The rows are positional: after the header every
// row holds the next value of a fixed layout of 119 groups, and some group sizes come
// from earlier values (the gem-investment periods N, the return items M, the gem levels K,
// the soul-gem levels L, the second-village entries P, the guild levels G). Every group is
// read only when the rows that remain hold it, and the file must end exactly after the
// last group.
//
// Before Init every field is zero and every container empty; after a failed Init the
// fields read so far keep their values. The record is copyable; copies take every field
// and container.
#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CVLMCommon_Table_Config {
public:
  static constexpr DWORD msc_dwColumns = 2;
  static constexpr DWORD msc_dwContestNameCount = 32;
  static constexpr DWORD msc_dwDayCount = 370;        // entries of the special-day tables
  static constexpr DWORD msc_dwVIPLevelCount = 6;     // VIP levels 0 to 5
  static constexpr DWORD msc_dwFlowerKindCount = 3;
  static constexpr DWORD msc_dwFactionLevelMax = 99;  // highest guild level the file may give
  static constexpr BYTE msc_byNoSpecialDay = 255;     // day-table entry of an ordinary day

  // Every field zero, every container empty, the day table all ordinary days.
  CVLMCommon_Table_Config();

  // Reads the file; non-zero on success. Faults are reported with the table error report,
  // except cells left over after the last group (0 without a message) and a repeated
  // second-village map id (a console line).
  int Init();
  // Validates the values against the item and map tables once all tables are loaded;
  // the first fault is reported and gives false.
  bool CheckTable();

  // The extra money of the n-th relive at a level: 0 up to level 30; otherwise a fixed
  // step for n up to 8 and linear formulas above (32-bit unsigned arithmetic).
  DWORD GetReliveIncMoney(DWORD n, WORD wLevel) const;
  // The equipment-score award: dwOut1 = score * the award coefficient, dwOut2 = that times
  // the coefficient of the VIP level (0 to 5; other levels give 0), both saturated to u32.
  void EquipGradeAward(DWORD dwScore, BYTE byVIPLevel, DWORD& dwOut1, DWORD& dwOut2) const;
  // The time a marquee text stays: max(length * 15, 400) / speed in 16-bit arithmetic, with
  // marquee speed A when bFlag is set, else B. A speed of 0 logs an error and gives 0.
  WORD GetZouMaDengNeedTime(const std::wstring& wstrText, bool bFlag) const;

  // 1: four pairs A, B, C, D in the order A0, B0, C0, D0, A1, B1, C1, D1 (A0: daily sign-in).
  DWORD m_dwSignIn[8] = {};
  // 2: the 32 contest entrants, and their positions by name.
  std::vector<std::wstring> m_vecContestNames;
  std::map<std::wstring, DWORD> m_mapContestName2Pos;
  // 3 to 8: gem investment.
  DWORD m_dwGemInvestItemTypeID = 0;
  DWORD m_dwGemInvestPeriods = 0;                    // N
  std::vector<DWORD> m_vecGemInvestStart;            // stages 0 to N
  std::vector<DWORD> m_vecGemInvestEnd;              // stages 0 to N
  std::vector<DWORD> m_vecGemInvestReturnCount;      // per period, N entries
  std::vector<DWORD> m_vecGemInvestReturnItems;      // M return-item type ids
  // 9: the item each of 15 purposes needs, 0 for none.
  static constexpr DWORD msc_dwWhereNeedItemCount = 15;
  DWORD m_dwWhereNeedItem[msc_dwWhereNeedItemCount] = {};
  // 10: numbered game parameters; 12 soul level that opens the next soul, 13 level of a
  // new soul, 14 soul cooldown.
  static constexpr DWORD msc_dwParamCount = 46;
  DWORD m_dwParam[msc_dwParamCount] = {};
  // 11, 12: the meridian grade by best colour and by number of points (0-16).
  DWORD m_dwJingMaiGradeByColor[17] = {};
  DWORD m_dwJingMaiGradeByCount[17] = {};
  BYTE m_byValue13 = 0;
  DWORD m_dwValue14[3] = {};
  DWORD m_dwValue15[2] = {};  // guild and NPC dialogs
  DWORD m_dwValue16 = 0;      // NPC dialog
  DWORD m_dwValue17[70] = {};  // entries 1 to 69 from the file, entry 0 stays 0
  // 18: master and apprentice.
  WORD m_wShouTuLevel = 0;     // T: level from which a player may take apprentices
  WORD m_wBaiShiLevelMin = 0;  // Lmin: lowest level at which a player may find a master
  WORD m_wBaiShiLevelMax = 0;  // Lmax: highest such level
  WORD m_wValue18[2] = {};
  DWORD m_dwValue19[2] = {};
  float m_fValue20[3] = {};
  double m_dValue21 = 0.0;
  DWORD m_dwValue22 = 0;
  DWORD m_dwValue23[10] = {};
  DWORD m_dwValue24[2] = {};   // the second: tower dialog
  DWORD m_dwValue25[10] = {};  // tower and message boxes
  DWORD m_dwValue26A[6] = {};  // by VIP level, tower dialog
  DWORD m_dwValue26B[6] = {};
  DWORD m_dwValue27[3] = {};
  DWORD m_dwValue28[10] = {};  // fate-star dialog reads from entry 4 on
  DWORD m_dwValue29A[6] = {};  // by VIP level
  DWORD m_dwValue29B[6] = {};
  DWORD m_dwValue30 = 0;       // tower dialog
  WORD m_wFengYinLevelMin = 0;  // 31: minimum level of the spirit seal
  WORD m_wValue32[6] = {};
  DWORD m_dwFengYinChangeItem[3] = {};  // 33: items of the spirit-seal change dialog
  DWORD m_dwValue34 = 0;
  float m_fValue35 = 0.0f;
  DWORD m_dwValue36[7] = {};
  float m_fValue37 = 0.0f;
  DWORD m_dwValue38 = 0;
  WORD m_wValue39 = 0;
  float m_fValue40 = 0.0f;
  DWORD m_dwValue41[7] = {};
  float m_fValue42 = 0.0f;
  DWORD m_dwValue43 = 0;
  DWORD m_dwChongZhiAwardTier[4] = {};  // 44: recharge-award tiers, running totals
  double m_dEquipGradeQuality[5] = {};  // 45: score coefficient of quality 0 to 4
  WORD m_wValue46 = 0;
  double m_dEquipGradeAward = 0.0;         // 47
  double m_dEquipGradeAwardVIP[6] = {};    // 48: added coefficient by VIP level
  DWORD m_dwValue49 = 0;
  BYTE m_byValue50 = 0;
  WORD m_wMingGeLevelMin = 0;  // 51: minimum level of the fate stars
  DWORD m_dwValue52 = 0;       // fate hunting
  WORD m_wValue53 = 0;         // award bar
  std::vector<DWORD> m_vecValue54;  // four entries
  float m_fValue55 = 0.0f;     // award bar
  DWORD m_dwValue56[6] = {};   // first: client; last: fate hunting
  DWORD m_dwMingGePrice[5] = {};  // 57: fate-hunting price of five tiers
  DWORD m_dwValue58[8] = {};   // thresholds of the fate-star, soul and bag dialogs
  float m_fValue59[6] = {};    // by VIP level
  DWORD m_dwCardDrawVIP[6] = {};       // 60: extra card draws per day
  DWORD m_dwActivityBonusA[6] = {};    // 61
  DWORD m_dwActivityBonusB[6] = {};    // 62
  DWORD m_dwTimeLimitMinutesVIP[6] = {};  // 63: extra minutes in the time-limited activity
  DWORD m_dwYaoQianShuVIP[6] = {};     // 64: money-tree uses per day
  DWORD m_dwPathLinkVIP[6] = {};       // 65: path-link teleports
  DWORD m_dwChallengeVIP[6] = {};      // 66: stage-challenge attempts per day
  DWORD m_dwValue67[6] = {};           // by VIP level
  DWORD m_dwValue68[2] = {};
  DWORD m_dwValue69[4] = {};           // running totals
  DWORD m_dwValue70[6] = {};           // by VIP level
  DWORD m_dwMingGeVIP[6] = {};         // 71: fate-hunting value by VIP level
  // 72 to 77: flower tables by [VIP level][flower kind]; the file gives kind by kind.
  DWORD m_dwFlowerNormal[6][3] = {};   // allowance on ordinary days
  DWORD m_dwFlowerDay[7] = {};         // 73: the special days (day of the year from 1)
  DWORD m_dwFlowerSpecial[6][3] = {};  // allowance on special days
  DWORD m_dwFlower75[6][3] = {};       // send-flowers window
  DWORD m_dwFlower76[6][3] = {};
  DWORD m_dwFlower77[6][3] = {};
  DWORD m_dwFlower78[3] = {};          // send-flowers command
  DWORD m_dwFlower79[3] = {};
  // The row of group 73 for each day of the year, msc_byNoSpecialDay for an ordinary day.
  BYTE m_byFlowerDayTable[msc_dwDayCount];
  DWORD m_dwDanYaoTuZhiMoney[7] = {};  // 80: pill-blueprint synthesis cost, levels 1 to 6
  DWORD m_dwValue81[2] = {};           // item tooltip and soul dialogs
  float m_fValue82 = 0.0f;             // currency-selling ratio
  // 83: the equipment attribute roll, fractions of an attribute's range.
  float m_fGoodAttr = 0.0f;        // G, the good-attribute criterion
  float m_fPurpleFine = 0.0f;
  float m_fPurpleExcellent = 0.0f;
  float m_fPurplePeerless = 0.0f;
  float m_fLegendMin = 0.0f;
  float m_fLegendMax = 0.0f;
  float m_fLegendAllMax = 0.0f;
  DWORD m_dwLegendWeight[3] = {};  // 84: running totals of the three legendary tiers
  DWORD m_dwYaoQianShuShowLevel = 0;  // 85
  DWORD m_dwYaoQianShuLevel2 = 0;
  DWORD m_dwValue86[4] = {};
  BYTE m_byValue87 = 0;
  DWORD m_dwValue88[2] = {};
  double m_dGoldRefundRatio = 0.0;  // 89
  float m_fValue90 = 0.0f;          // client core
  WORD m_wValue91 = 0;              // 91: a value, the minimum levels of attack modes 1-5, a value
  WORD m_wAttackModeLevel[5] = {};
  WORD m_wValue91B = 0;
  DWORD m_dwReliveItemTypeID = 0;  // 92: 0 for none
  float m_fValue93[2] = {};        // 93
  float m_fFollowA = 0.0f;
  float m_fNPCMenuDistance = 0.0f;  // farthest distance of an NPC menu request
  float m_fFollowB = 0.0f;
  double m_dFollowC = 0.0;          // 94
  float m_fValue95A = 0.0f;         // 95: board dialog
  float m_fBoothNPCDistance = 0.0f;
  float m_fBoothBoothDistance = 0.0f;
  float m_fValue95D = 0.0f;
  float m_fValue95E = 0.0f;
  WORD m_wValue96 = 0;              // trade
  float m_fValue97 = 0.0f;          // team-mate display
  DWORD m_dwValue98[2] = {};
  BYTE m_byValue99 = 0;             // equipment reforge
  BYTE m_byGemLevelMax = 0;               // 100: K
  std::vector<DWORD> m_vecGemMoney;       // 101: money per gem of level 1 to K
  BYTE m_bySoulGemLevelMax = 0;           // 102: L
  std::vector<DWORD> m_vecSoulGemValue;   // 103: a leading 0, then levels 1 to L
  DWORD m_dwValue104[9][5] = {};
  DWORD m_dwValue105 = 0;
  double m_dValue106 = 0.0;
  BYTE m_byZhiHunItemLevelMin = 0;        // 107: minimum item level of equipment souls
  DWORD m_dwFuXinShouCunMapTypeID = 0;    // 108: the second novice village
  BYTE m_byFuXinShouCunCount = 0;         // 109: P
  std::map<DWORD, std::pair<DWORD, std::wstring>> m_mapFuXinShouCun;  // 110: by map type id
  float m_fValue111 = 0.0f;               // hero
  DWORD m_dwFactionLevel = 0;             // 112: G, the highest guild level
  DWORD m_dwFactionMemberMax[100] = {};   // 113: member limit of guild levels 0 to G
  DWORD m_dwFaction0MoneyType = 0;        // 114: creating a guild of kind 0
  DWORD m_dwFaction0Value = 0;
  WORD m_wFaction0Value = 0;
  DWORD m_dwFactionMoneyType = 0;         // 115: creating a guild
  DWORD m_dwFactionValue[2] = {};
  WORD m_wFactionValue = 0;
  WORD m_wFactionJoinLevel = 0;
  DWORD m_dwValue116[2] = {};
  DWORD m_dwChatValue[12] = {};           // 117: chat window
  WORD m_wZouMaDengSpeedA = 0;            // 118: marquee speeds
  WORD m_wZouMaDengSpeedB = 0;
  double m_dSkillGroupCD[5] = {};         // 119: common cooldown of skill groups 1 to 5
};
