#pragma once
// Small records of game features and the namespaces of their id formulas. Records that
// travel in messages or database rows come in up to three shapes: _DB (as stored), _GS
// (as the game server keeps it) and _CL (as the client keeps it); assignments convert one
// shape into another. Packed records are byte images with a checked size.
#include <cstdint>
#include <list>
#include <string>

#include "VLMCommon_GoldCoinTrade.h"
#include "VLMCommon_Msg_Records.h"

#pragma pack(push, 1)

namespace PresentBag {
class CItem_GS;
class CItem_CL;

// As stored: 40 bytes, all 0 at construction.
class CItem_DB {
public:
  CItem_DB();
  CItem_DB(const CItem_DB&) = default;
  CItem_DB& operator=(const CItem_DB&) = default;
  CItem_DB& operator=(const CItem_GS& gs);  // a, b, c, d, e

  uint32_t m_dwA;
  uint32_t m_dwB;
  uint32_t m_dwC;
  uint8_t m_byD;
  uint8_t m_byE;
  uint8_t m_byRest[26];
};

class CItem_GS {
public:
  CItem_GS() : m_dwA(0) {}
  CItem_GS(const CItem_GS&) = default;
  CItem_GS& operator=(const CItem_GS&) = default;
  CItem_GS& operator=(const CItem_DB& db);  // a, b, c, d, e
  CItem_GS& operator=(const CItem_CL& cl);  // a, b, d, e; c stays

  uint32_t m_dwA;
  uint32_t m_dwB;
  uint32_t m_dwC;
  uint8_t m_byD;
  uint8_t m_byE;
};

class CItem_CL {
public:
  CItem_CL() : m_dwA(0) {}
  explicit CItem_CL(const CItem_GS& gs) { *this = gs; }
  CItem_CL(const CItem_CL&) = default;
  CItem_CL& operator=(const CItem_CL&) = default;
  CItem_CL& operator=(const CItem_GS& gs);  // a, b, d, e

  uint32_t m_dwA;
  uint32_t m_dwB;
  uint8_t m_byD;
  uint8_t m_byE;
};
}  // namespace PresentBag

namespace MingGe {
class CMingGe_DBVer_0;

class CMingGe_GS {
public:
  CMingGe_GS() : m_wID(0) {}
  CMingGe_GS(const CMingGe_GS&) = default;
  CMingGe_GS& operator=(const CMingGe_GS&) = default;
  CMingGe_GS& operator=(const CMingGe_DBVer_0& db);  // id, value

  uint16_t m_wID;
  uint32_t m_dwValue;
};

class CMingGe_CL {
public:
  CMingGe_CL() : m_wID(0) {}
  CMingGe_CL(const CMingGe_CL&) = default;
  CMingGe_CL& operator=(const CMingGe_CL&) = default;
  CMingGe_CL& operator=(const CMingGe_GS& gs);  // id, value

  uint8_t m_byKept[2];
  uint16_t m_wID;
  uint32_t m_dwValue;
};

class CMingGe_DBVer_0 {
public:
  CMingGe_DBVer_0() : m_wID(0) {}
  CMingGe_DBVer_0(const CMingGe_DBVer_0&) = default;
  CMingGe_DBVer_0& operator=(const CMingGe_DBVer_0&) = default;
  CMingGe_DBVer_0& operator=(const CMingGe_GS& gs);  // id, value

  uint8_t m_byKept[2];
  uint16_t m_wID;
  uint32_t m_dwValue;
};
}  // namespace MingGe

namespace NLingJian {
class CLingJian_GS {
public:
  CLingJian_GS() { Clear(); }
  // The u16 and the six bytes to 0; the four kept bytes stay.
  void Clear();

  uint16_t m_wValue;
  uint8_t m_byKept[4];
  uint8_t m_byValue[6];
};

class CLingJian_CL {
public:
  CLingJian_CL() : m_wValue(0) {}
  uint16_t m_wValue;
  CLingJian_GS m_LingJian;
};

class CLingJian_DBVer_0 {
public:
  CLingJian_DBVer_0() : m_wValue(0) {}
  uint16_t m_wValue;
  CLingJian_GS m_LingJian;
};
}  // namespace NLingJian

namespace NMapAI_39 {
class CPlayer {
public:
  uint8_t m_byData[96];
};
}  // namespace NMapAI_39

namespace MapAI_23 {
class CInfo {
public:
  uint32_t m_dwValue[4] = {0, 0, 0, 1};
};
}  // namespace MapAI_23

namespace ShopItem {
class CItem {
public:
  uint32_t m_dwValue[3] = {};
  uint32_t m_dwCount = 1;
};
}  // namespace ShopItem

namespace Faction {
class CFightWithFaction {
public:
  CFightWithFaction() { Clear(); }
  // 2, 0, 0, 0.
  void Clear();
  uint32_t m_dwValue[4];
};
}  // namespace Faction

namespace NWorldCupFootball {
enum E_Type : uint32_t { ET_16_8 = 0, ET_8_4 = 1, ET_4_2 = 2, ET_2_1 = 3, ET_MAX = 4 };

class CData_S {
public:
  CData_S();  // 16 bytes of 0, then byte 14 = 4
  uint8_t m_byData[16];
};

// "16进8" 0, "8进4" 1, "4进2" 2, "2进1" 3; any other text 4.
uint32_t GetType(const std::wstring& wstrText);
// The betting-ticket item type id: 338000 + type * 100 + n + 1.
inline uint32_t GetTouZhuPiaoTypeID(E_Type eType, uint32_t n) { return 338000u + eType * 100u + n + 1u; }
}  // namespace NWorldCupFootball

namespace GetBack {
// An item to get back: the stored item payload.
class CItem : public CItem2DB {
public:
  // Zeroes the whole payload; the constructor leaves it as it is.
  void Init();
};

class CMingGe {
public:
  // Zeroes all 50 bytes.
  void Init();
  uint8_t m_byData[48];
  uint16_t m_wValue;
};
}  // namespace GetBack

#pragma pack(pop)

static_assert(sizeof(PresentBag::CItem_DB) == 40, "PresentBag::CItem_DB");
static_assert(sizeof(PresentBag::CItem_GS) == 14, "PresentBag::CItem_GS");
static_assert(sizeof(PresentBag::CItem_CL) == 10, "PresentBag::CItem_CL");
static_assert(sizeof(MingGe::CMingGe_GS) == 6, "MingGe::CMingGe_GS");
static_assert(sizeof(MingGe::CMingGe_CL) == 8, "MingGe::CMingGe_CL");
static_assert(sizeof(MingGe::CMingGe_DBVer_0) == 8, "MingGe::CMingGe_DBVer_0");
static_assert(sizeof(NLingJian::CLingJian_GS) == 12, "NLingJian::CLingJian_GS");
static_assert(sizeof(NLingJian::CLingJian_CL) == 14, "NLingJian::CLingJian_CL");
static_assert(sizeof(NLingJian::CLingJian_DBVer_0) == 14, "NLingJian::CLingJian_DBVer_0");
static_assert(sizeof(NMapAI_39::CPlayer) == 96, "NMapAI_39::CPlayer");
static_assert(sizeof(NWorldCupFootball::CData_S) == 16, "NWorldCupFootball::CData_S");
static_assert(sizeof(GetBack::CItem) == CItem2DB::msc_dwSize, "GetBack::CItem");
static_assert(sizeof(GetBack::CMingGe) == 50, "GetBack::CMingGe");

namespace NKuaFu {
class CFaction {
public:
  uint32_t m_dwValue = 0;
  std::wstring m_wstrName;
};
}  // namespace NKuaFu

// Pill blueprints: type ids 317001 to 317030, six levels per pill type.
namespace DanYaoTuZhiHeCheng {
inline uint32_t MakeDanYaoTuZhiTypeID(uint8_t byLevel, uint8_t byType) { return 317000u + 6u * byType + byLevel; }
inline uint8_t GetType(uint32_t dwTypeID) { return static_cast<uint8_t>((dwTypeID - 317001u) / 6u); }
inline uint8_t GetLevel(uint32_t dwTypeID) {
  const uint32_t dwLevel = (dwTypeID - 317000u) % 6u;
  return static_cast<uint8_t>(dwLevel == 0 ? 6 : dwLevel);
}
inline bool IsDanYaoTuZhi(uint32_t dwTypeID) { return dwTypeID >= 317001u && dwTypeID <= 317030u; }
}  // namespace DanYaoTuZhiHeCheng

namespace PlayerYuanShen {
// The skill index of a player attribute: itself for 0 to 4, -1 otherwise.
inline int Attr2SkillIndex(uint32_t dwAttr) { return dwAttr <= 4 ? static_cast<int>(dwAttr) : -1; }
// The faction attribute of a player attribute: attribute + 1 for 0 to 4, -1 otherwise.
inline int Skill_PlayerAttr2FactionAttr(uint32_t dwAttr) { return dwAttr <= 4 ? static_cast<int>(dwAttr) + 1 : -1; }
}  // namespace PlayerYuanShen

namespace RMBHuaBoAward {
// Six days after the start.
inline uint32_t GetEndTime(uint32_t dwStart) { return dwStart + 518400u; }
}  // namespace RMBHuaBoAward
