#pragma once
// The player aspect: what a player character holds beyond every creature (money of four
// kinds, experience, MP, PK value, feature currencies and counters, achievement and
// novice-guide bit sets, flag words, the attack mode, the feature plugs). The owner derives
// from CVLMCommon_Animal first and from this second, and overrides the pure operations.
//
// Every quantity is bounded: CanInc... / CanDec... say how much of n may be added or taken
// without passing the maximum or 0; Inc... / Dec... apply exactly that and return it.
// Nothing wraps. Array indexes (money type, counter, value, attribute, set number) are
// not checked: callers pass enumeration values.
#include <boost/array.hpp>
#include <bitset>
#include <cstdint>
#include <map>
#include <string>

#include "VLMCommon_Feature.h"
#include "VLMCommon_PlayerTypeID.h"
#include "VLMCommon_PlugMgr.h"

namespace JingMai {
// One point of a meridian: a value and the colours (1-6, 0 none) of its four slots.
class CItem {
public:
  uint8_t m_byValue = 0;
  uint8_t m_byColor[4] = {};
};
}  // namespace JingMai

namespace NXinShouIntent {
enum E_Type : uint32_t {};  // novice-guide bits 0-31
}

namespace Player {
enum E_Flag0 : uint32_t {};  // bits 0-31 of flag word 0
}

class CVLMCommon_Player {
public:
  enum MONEY_TYPE : uint32_t { MONEY_TYPE_0 = 0, MONEY_TYPE_1, MONEY_TYPE_2, MONEY_TYPE_3, MONEY_TYPE_MAX };
  enum E_CountRecord : uint32_t { ECR_0 = 0, ECR_1, ECR_2, ECR_3, ECR_4, ECR_5, ECR_MAX };
  enum E_IntPlusValueType : uint32_t { EIPVT_0 = 0, EIPVT_1, EIPVT_MAX };
  enum E_FightAttackState : uint32_t { EFAS_0 = 0, EFAS_1, EFAS_2, EFAS_3, EFAS_4, EFAS_5 };
  enum INDEX : uint32_t { INDEX_0 = 0, INDEX_1 = 1, INDEX_2 = 2 };  // sex digit of a type id
  enum SUBSORT : uint8_t { SUBSORT_0 = 0, SUBSORT_1, SUBSORT_2, SUBSORT_3 };  // character class

  static constexpr uint32_t msc_dwLJ_LingShiLimitMin = 0, msc_dwLJ_LingShiLimitMax = 0xFFFFFFFFu;
  static constexpr uint32_t msc_dwHuoLiLimitMin = 0, msc_dwHuoLiLimitMax = 0xFFFFFFFFu;
  static constexpr uint32_t msc_dwZhenQiLimitMin = 0, msc_dwZhenQiLimitMax = 0xFFFFFFFFu;
  static constexpr uint32_t msc_dwJH_QMDLimitMin = 0, msc_dwJH_QMDLimitMax = 0xFFFFFFFFu;
  static constexpr uint32_t msc_dwPKLimitMin = 0, msc_dwPKLimitMax = 0xFFFFFFFFu;
  static constexpr uint32_t msc_dwChengJiuValueLimitMin = 0, msc_dwChengJiuValueLimitMax = 0xFFFFFFFFu;
  static constexpr uint32_t msc_dwVIPLevelMax = 5;
  static constexpr double msc_dSpeedMax = 450.0;  // highest walking speed of a player

  typedef boost::array<JingMai::CItem, 13> JINGMAI;
  typedef boost::array<uint8_t, 7> COLOR_COUNTS;

  CVLMCommon_Player();
  // Copies every field; the copy starts with an empty plug manager, since a plug can be
  // linked into one manager only.
  CVLMCommon_Player(const CVLMCommon_Player& other);
  CVLMCommon_Player& operator=(const CVLMCommon_Player& other);

  // ---- Virtual operations, in this order.
  // False (and an error line) for a bit above 31 or a set above 1.
  virtual bool AddXinShouIntent(uint32_t dwSet, NXinShouIntent::E_Type eBit);
  virtual void SetChengJiuValue(uint32_t dwValue) { m_dwChengJiuValue = dwValue; }
  virtual uint32_t GetChengJiuValue() { return m_dwChengJiuValue; }
  // False (and an error line) for a bit above 127.
  virtual bool AddChengJiu(CVLMCommon_Logic_ChengJiu::E_ChengJiuType eType);
  virtual uint32_t GetMaxExp() = 0;  // experience ceiling of the level; default 0
  virtual void SetExp(uint32_t dwExp) { m_dwExp = dwExp; }
  virtual uint32_t CanIncExp(uint32_t n);
  virtual uint32_t CanDecExp(uint32_t n) { return (n == 0 || m_dwExp == 0) ? 0 : Min(m_dwExp, n); }
  virtual void JingMai_SetChiBang(uint8_t byLevel) = 0;  // default does nothing
  virtual JINGMAI& GetJingMai_0() = 0;                   // default: a shared empty array
  virtual uint8_t GetJingMaiChiBang() = 0;               // default 0
  virtual uint8_t GetVIPLevel() = 0;                     // default 0
  virtual uint32_t GetVIPOverdueTime() = 0;              // default 0
  virtual uint8_t GetKillNPCExpBeiShu() { return m_byKillNPCExpBeiShu; }
  virtual uint32_t GetKillNPCExpBeiShuOverdueTime() { return m_dwKillNPCExpBeiShuOverdueTime; }
  virtual void SetKillNPCExpBeiShu(uint8_t by) { m_byKillNPCExpBeiShu = by; }
  virtual void SetKillNPCExpBeiShuOverdueTime(uint32_t dw) { m_dwKillNPCExpBeiShuOverdueTime = dw; }
  virtual void SetFlag0(Player::E_Flag0 eBit);
  virtual void Set_Attr(uint32_t dwIndex, uint32_t dwValue) { m_dwAttr[dwIndex] = dwValue; }
  virtual void SetTouZi0(uint32_t dwBit);
  virtual ~CVLMCommon_Player();
  virtual uint32_t CanIncMoney(MONEY_TYPE e, uint32_t n) { return Min(n, 0xFFFFFFFFu - m_dwMoney[e]); }
  virtual uint32_t CanDecMoney(MONEY_TYPE e, uint32_t n) { return Min(n, m_dwMoney[e]); }
  virtual uint32_t IncMoney(MONEY_TYPE e, uint32_t n);
  virtual uint32_t DecMoney(MONEY_TYPE e, uint32_t n);
  virtual void SetMoney(MONEY_TYPE e, uint32_t dwValue) { m_dwMoney[e] = dwValue; }
  virtual void SetCountRecord(E_CountRecord e, uint32_t dwValue) { m_dwCountRecord[e] = dwValue; }
  virtual uint32_t CanIncPK(uint32_t n) { return CanIncU32(m_dwPK, n); }
  virtual uint32_t CanDecPK(uint32_t n) { return CanDecU32(m_dwPK, n); }
  virtual void SetPK(uint32_t dw) { m_dwPK = dw; }
  virtual uint32_t GetPK() { return m_dwPK; }

  // ---- Plain members.
  uint32_t GetExp() const { return m_dwExp; }
  uint32_t GetMoney(MONEY_TYPE e) const { return m_dwMoney[e]; }
  uint32_t GetOffLineExp() const { return m_dwOffLineExp; }
  void SetOffLineExp(uint32_t dw) { m_dwOffLineExp = dw; }
  uint32_t GetMP() const { return m_dwMP; }
  void SetMP(uint32_t dw) { m_dwMP = dw; }
  uint32_t CanIncMP(uint32_t n) const { return m_dwMP >= m_dwMaxMP ? 0 : Min(m_dwMaxMP - m_dwMP, n); }
  uint32_t CanDecMP(uint32_t n) const { return Min(m_dwMP, n); }
  uint32_t IncMP(uint32_t n);
  uint32_t DecMP(uint32_t n);
  uint32_t GetHuoLi() const { return m_dwHuoLi; }
  void SetHuoLi(uint32_t dw) { m_dwHuoLi = dw; }
  uint32_t CanIncHuoLi(uint32_t n) const { return CanIncU32(m_dwHuoLi, n); }
  uint32_t CanDecHuoLi(uint32_t n) const { return CanDecU32(m_dwHuoLi, n); }
  uint32_t GetZhenQi() const { return m_dwZhenQi; }
  void SetZhenQi(uint32_t dw) { m_dwZhenQi = dw; }
  uint32_t CanIncZhenQi(uint32_t n) const { return CanIncU32(m_dwZhenQi, n); }
  uint32_t CanDecZhenQi(uint32_t n) const { return CanDecU32(m_dwZhenQi, n); }
  uint32_t LJ_GetLingShi() const { return m_dwLingShi; }
  void LJ_SetLingShi(uint32_t dw) { m_dwLingShi = dw; }
  uint32_t LJ_CanIncLingShi(uint32_t n) const { return CanIncU32(m_dwLingShi, n); }
  uint32_t LJ_CanDecLingShi(uint32_t n) const { return CanDecU32(m_dwLingShi, n); }
  uint32_t Get_JH_QMD() const { return m_dwJH_QMD; }
  void Set_JH_QMD(uint32_t dw) { m_dwJH_QMD = dw; }
  uint32_t CanInc_JH_QMD(uint32_t n) const { return CanIncU32(m_dwJH_QMD, n); }
  uint32_t CanDec_JH_QMD(uint32_t n) const { return CanDecU32(m_dwJH_QMD, n); }
  uint32_t CanIncChengJiuValue(uint32_t n) const { return CanIncU32(m_dwChengJiuValue, n); }
  uint32_t CanDecChengJiuValue(uint32_t n) const { return CanDecU32(m_dwChengJiuValue, n); }
  void Load_Attr(const uint32_t* pValues) {
    for (int i = 0; i < 3; ++i) m_dwAttr[i] = pValues[i];
  }
  uint32_t Get_Attr(uint32_t dwIndex) const { return m_dwAttr[dwIndex]; }
  uint32_t CanInc_Attr(uint32_t dwIndex, uint32_t n) const { return Min(n, 0xFFFFFFFFu - m_dwAttr[dwIndex]); }
  uint32_t CanDec_Attr(uint32_t dwIndex, uint32_t n) const { return Min(m_dwAttr[dwIndex], n); }
  void SetValue(E_IntPlusValueType e, int32_t n) { m_nValue[e] = n; }
  int32_t GetValue(E_IntPlusValueType e) const { return m_nValue[e]; }
  void LoadFlag(uint32_t dwIndex, uint32_t dwWord) {
    if (dwIndex == 0) m_dwFlag0 = dwWord;
  }
  bool GetFlag0(Player::E_Flag0 eBit) const { return eBit < 32 && (m_dwFlag0 >> eBit) & 1u; }
  void LoadTouZi(uint32_t dwIndex, uint32_t dwWord) {
    if (dwIndex == 0) m_dwTouZi0 = dwWord;
  }
  bool GetTouZi0(uint32_t dwBit) const { return dwBit < 32 && (m_dwTouZi0 >> dwBit) & 1u; }
  void SetXinShouIntent(uint32_t dwSet, const uint32_t* pWords) { m_dwXinShouIntent[dwSet] |= pWords[0]; }
  void GetXinShouIntent(uint32_t dwSet, uint32_t* pOut) const { pOut[0] = m_dwXinShouIntent[dwSet]; }
  // False (and an error line) for a bit above 31 or a set above 1.
  bool HaveXinShouIntent(uint32_t dwSet, NXinShouIntent::E_Type eBit) const;
  // Loads the achievement set from four words (word 0 bits 0-31 ... word 3 bits 96-127),
  // replacing what it held.
  void SetChengJiu(const uint32_t* pWords);
  void GetChengJiu(uint32_t* pOut) const;
  bool HaveChengJiu(CVLMCommon_Logic_ChengJiu::E_ChengJiuType eType) const;
  void SetUseChengJiuIndex(uint32_t dw) { m_byUseChengJiuIndex = static_cast<uint8_t>(dw); }
  uint8_t GetUseChengJiuIndex() const { return m_byUseChengJiuIndex; }
  void SetFightAttackState(E_FightAttackState e) { m_eFightAttackState = e; }
  E_FightAttackState GetFightAttackState() const { return m_eFightAttackState; }
  // State 0 false; 1-5 when the level reaches the Config table's minimum; any other state
  // is reported and false.
  static bool LevelCanSetFightAttackState(E_FightAttackState eState, uint16_t wLevel);
  void SetCountRecord(const uint32_t* pValues) {
    for (uint32_t i = 0; i < ECR_MAX; ++i) m_dwCountRecord[i] = pValues[i];
  }
  uint32_t GetCountRecord(E_CountRecord e) const { return m_dwCountRecord[e]; }
  // Splits n game coins over purse 0 then purse 1: 1 when they hold enough.
  int CanDecYXB(uint32_t n, uint32_t* pFrom0, uint32_t* pFrom1);

  static INDEX GetSex(uint32_t dwTypeID) { return static_cast<INDEX>(dwTypeID % 10u); }
  static uint32_t GetCreateGSID(uint32_t dwGUID);
  // The server id of the game server's row; 0 when the table has no such row.
  static uint32_t GSServerIDByGSID(uint32_t dwGSID);
  // A cross-server name is 9 characters: the name padded with "*" to 6, then the creating
  // server's id in 3 decimal digits. Other lengths are left unchanged (and give 0).
  static void KuaFu_NameByKuaFuName(std::wstring& wstrName);
  static uint32_t KuaFu_GSIDByKuaFuName(std::wstring& wstrName);

  // Links of meridian 0 matched in one colour: counts[1..6] per colour; counts[0] the
  // largest when every link is matched (0 otherwise). Updates the wing level.
  void GetColorBianCount_JingMai_0(COLOR_COUNTS& counts);
  uint32_t JingMai_0_Grade();

  // ---- Fields, in order.
  uint32_t m_dwAttr[3];
  uint32_t m_dwExp;
  uint32_t m_dwOffLineExp;
  uint32_t m_dwMoney[MONEY_TYPE_MAX];
  uint32_t m_dwSpare;
  uint32_t m_dwMP;
  uint8_t m_bySpare;
  uint8_t m_byKillNPCExpBeiShu;
  uint32_t m_dwKillNPCExpBeiShuOverdueTime;
  uint32_t m_dwFlag0;
  uint32_t m_dwTouZi0;
  uint32_t m_dwLingShi;
  uint32_t m_dwJH_QMD;
  uint32_t m_dwXinShouIntent[2];
  uint32_t m_dwChengJiuValue;
  std::bitset<CVLMCommon_Logic_ChengJiu::msc_dwBitMax> m_ChengJiu;
  uint32_t m_dwPK;
  E_FightAttackState m_eFightAttackState;
  uint32_t m_dwOwnerA[2];
  uint8_t m_byOwnerA[3];
  uint32_t m_dwOwnerB[3];
  uint32_t m_dwOwnerC[2];
  uint16_t m_wOwnerA;  // not set at construction
  uint32_t m_dwOwnerD[3];
  uint32_t m_dwCountRecord[ECR_MAX];
  uint8_t m_byUseChengJiuIndex;  // 255: none
  uint32_t m_dwOwnerE[9];
  uint32_t m_dwHuoLi;
  uint32_t m_dwZhenQi;
  int32_t m_nValue[EIPVT_MAX];
  uint32_t m_dwMaxMP;
  uint16_t m_wOwnerB[5];
  std::map<uint32_t, double> m_mapItemCD;  // item type id -> cool-down time, seconds
  CVLMCommon_PlugMgr m_PlugMgr;

private:
  static uint32_t Min(uint32_t a, uint32_t b) { return a < b ? a : b; }
  static uint32_t CanIncU32(uint32_t v, uint32_t n) { return v == 0xFFFFFFFFu ? 0 : Min(n, 0xFFFFFFFFu - v); }
  static uint32_t CanDecU32(uint32_t v, uint32_t n) { return v == 0 ? 0 : Min(v, n); }
  void CopyFields(const CVLMCommon_Player& other);
};
