// The player aspect.
#include "VLMCommon_Player.h"

#include <algorithm>
#include <iterator>

#include "VLMCommon.h"
#include "VLMCommon_GUID.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_GSDataMgr.h"
#include "VLMCommon_Table_JingMai.h"

namespace {
// A cross-server name is exactly nine characters: six of plain name, padded at the end with '*',
// then three for the server id. "Bob***012" is the name "Bob" on server 12.
const uint32_t kKuaFuNameLength = 9;
const uint32_t kKuaFuPlainLength = 6;
const uint32_t kGradeIndexMax = 16;
}  // namespace

// Flags, counters and amounts start at zero; the two exceptions are the attack state, EFAS_4, and
// m_byUseChengJiuIndex, 255. The achievement bits and the item cool-down map start empty through
// their own constructors.
CVLMCommon_Player::CVLMCommon_Player()
    : m_dwAttr(),
      m_dwExp(0),
      m_dwOffLineExp(0),
      m_dwMoney(),
      m_dwSpare(0),
      m_dwMP(0),
      m_bySpare(0),
      m_byKillNPCExpBeiShu(0),
      m_dwKillNPCExpBeiShuOverdueTime(0),
      m_dwFlag0(0),
      m_dwTouZi0(0),
      m_dwLingShi(0),
      m_dwJH_QMD(0),
      m_dwXinShouIntent(),
      m_dwChengJiuValue(0),
      m_dwPK(0),
      m_eFightAttackState(EFAS_4),
      m_dwOwnerA(),
      m_byOwnerA(),
      m_dwOwnerB(),
      m_dwOwnerC(),
      m_wOwnerA(0),
      m_dwOwnerD(),
      m_dwCountRecord(),
      m_byUseChengJiuIndex(255),
      m_dwOwnerE(),
      m_dwHuoLi(0),
      m_dwZhenQi(0),
      m_nValue(),
      m_dwMaxMP(0),
      m_wOwnerB() {}

CVLMCommon_Player::CVLMCommon_Player(const CVLMCommon_Player& other) { CopyFields(other); }

CVLMCommon_Player& CVLMCommon_Player::operator=(const CVLMCommon_Player& other) {
  if (this != &other) CopyFields(other);
  return *this;
}

// Serves both the copy constructor and the assignment. The fields are listed by hand, so a field
// added to the class needs a line here too, or copies will not carry it.
void CVLMCommon_Player::CopyFields(const CVLMCommon_Player& other) {
  std::copy(std::begin(other.m_dwAttr), std::end(other.m_dwAttr), std::begin(m_dwAttr));
  m_dwExp = other.m_dwExp;
  m_dwOffLineExp = other.m_dwOffLineExp;
  std::copy(std::begin(other.m_dwMoney), std::end(other.m_dwMoney), std::begin(m_dwMoney));
  m_dwSpare = other.m_dwSpare;
  m_dwMP = other.m_dwMP;
  m_bySpare = other.m_bySpare;
  m_byKillNPCExpBeiShu = other.m_byKillNPCExpBeiShu;
  m_dwKillNPCExpBeiShuOverdueTime = other.m_dwKillNPCExpBeiShuOverdueTime;
  m_dwFlag0 = other.m_dwFlag0;
  m_dwTouZi0 = other.m_dwTouZi0;
  m_dwLingShi = other.m_dwLingShi;
  m_dwJH_QMD = other.m_dwJH_QMD;
  std::copy(std::begin(other.m_dwXinShouIntent), std::end(other.m_dwXinShouIntent), std::begin(m_dwXinShouIntent));
  m_dwChengJiuValue = other.m_dwChengJiuValue;
  m_ChengJiu = other.m_ChengJiu;
  m_dwPK = other.m_dwPK;
  m_eFightAttackState = other.m_eFightAttackState;
  std::copy(std::begin(other.m_dwOwnerA), std::end(other.m_dwOwnerA), std::begin(m_dwOwnerA));
  std::copy(std::begin(other.m_byOwnerA), std::end(other.m_byOwnerA), std::begin(m_byOwnerA));
  std::copy(std::begin(other.m_dwOwnerB), std::end(other.m_dwOwnerB), std::begin(m_dwOwnerB));
  std::copy(std::begin(other.m_dwOwnerC), std::end(other.m_dwOwnerC), std::begin(m_dwOwnerC));
  m_wOwnerA = other.m_wOwnerA;
  std::copy(std::begin(other.m_dwOwnerD), std::end(other.m_dwOwnerD), std::begin(m_dwOwnerD));
  std::copy(std::begin(other.m_dwCountRecord), std::end(other.m_dwCountRecord), std::begin(m_dwCountRecord));
  m_byUseChengJiuIndex = other.m_byUseChengJiuIndex;
  std::copy(std::begin(other.m_dwOwnerE), std::end(other.m_dwOwnerE), std::begin(m_dwOwnerE));
  m_dwHuoLi = other.m_dwHuoLi;
  m_dwZhenQi = other.m_dwZhenQi;
  std::copy(std::begin(other.m_nValue), std::end(other.m_nValue), std::begin(m_nValue));
  m_dwMaxMP = other.m_dwMaxMP;
  std::copy(std::begin(other.m_wOwnerB), std::end(other.m_wOwnerB), std::begin(m_wOwnerB));
  m_mapItemCD = other.m_mapItemCD;
}

CVLMCommon_Player::~CVLMCommon_Player() = default;

// With this value CanIncExp grants nothing, since any experience already reaches a maximum of 0.
uint32_t CVLMCommon_Player::GetMaxExp() { return 0; }
void CVLMCommon_Player::JingMai_SetChiBang(uint8_t) {}
// One static object is shared by every caller of this version, so a write through the returned
// reference is seen by all of them.
CVLMCommon_Player::JINGMAI& CVLMCommon_Player::GetJingMai_0() {
  static JINGMAI s_Empty;
  return s_Empty;
}
uint8_t CVLMCommon_Player::GetJingMaiChiBang() { return 0; }
uint8_t CVLMCommon_Player::GetVIPLevel() { return 0; }
uint32_t CVLMCommon_Player::GetVIPOverdueTime() { return 0; }

// The range check comes before the shift, as shifting a 32-bit value by 32 or more is undefined.
// Set 1 with bit 5 ORs 0x20 into m_dwXinShouIntent[1]. True means the bit is now set, even if it
// was set before.
bool CVLMCommon_Player::AddXinShouIntent(uint32_t dwSet, NXinShouIntent::E_Type eBit) {
  if (eBit >= 32 || dwSet >= 2) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_Player::AddXinShouIntent: set %u bit %u out of range\n", dwSet,
                    static_cast<uint32_t>(eBit));
    return false;
  }
  m_dwXinShouIntent[dwSet] |= 1u << eBit;
  return true;
}

bool CVLMCommon_Player::HaveXinShouIntent(uint32_t dwSet, NXinShouIntent::E_Type eBit) const {
  if (eBit >= 32 || dwSet >= 2) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_Player::HaveXinShouIntent: set %u bit %u out of range\n", dwSet,
                    static_cast<uint32_t>(eBit));
    return false;
  }
  return (m_dwXinShouIntent[dwSet] >> eBit) & 1u;
}

// Checked here because bitset::set throws std::out_of_range for a bad position; callers get a log
// line and false instead.
bool CVLMCommon_Player::AddChengJiu(CVLMCommon_Logic_ChengJiu::E_ChengJiuType eType) {
  if (eType >= CVLMCommon_Logic_ChengJiu::msc_dwBitMax) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_Player::AddChengJiu: bit %u out of range\n",
                    static_cast<uint32_t>(eType));
    return false;
  }
  m_ChengJiu.set(eType);
  return true;
}

bool CVLMCommon_Player::HaveChengJiu(CVLMCommon_Logic_ChengJiu::E_ChengJiuType eType) const {
  if (eType >= CVLMCommon_Logic_ChengJiu::msc_dwBitMax) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_Player::HaveChengJiu: bit %u out of range\n",
                    static_cast<uint32_t>(eType));
    return false;
  }
  return m_ChengJiu.test(eType);
}

// Loads msc_dwNeedDwordCount words, lowest bits in pWords[0], so bit 37 of the set is bit 5 of
// pWords[1]. pWords must hold that many words.
void CVLMCommon_Player::SetChengJiu(const uint32_t* pWords) {
  // Cleared first: a second load replaces the set instead of mixing into it.
  m_ChengJiu.reset();
  // Goes from the highest word down, making room for the next word after each one. The last word,
  // index 0, must not be followed by a shift, or every bit would end up 32 places too high.
  for (int i = CVLMCommon_Logic_ChengJiu::msc_dwNeedDwordCount - 1; i >= 0; --i) {
    m_ChengJiu |= std::bitset<CVLMCommon_Logic_ChengJiu::msc_dwBitMax>(pWords[i]);
    if (i > 0) m_ChengJiu <<= 32;
  }
}

// The inverse of SetChengJiu, with the same word order; pOut needs room for msc_dwNeedDwordCount
// words. The mask keeps one word at a time, as to_ulong throws when higher bits do not fit.
void CVLMCommon_Player::GetChengJiu(uint32_t* pOut) const {
  const std::bitset<CVLMCommon_Logic_ChengJiu::msc_dwBitMax> mask(0xFFFFFFFFu);
  for (uint32_t i = 0; i < CVLMCommon_Logic_ChengJiu::msc_dwNeedDwordCount; ++i) {
    pOut[i] = static_cast<uint32_t>(((m_ChengJiu >> (32 * i)) & mask).to_ulong());
  }
}

// Testing against the maximum first keeps the subtraction from wrapping. With 90 of 100 held, a
// request for 25 gives 10.
uint32_t CVLMCommon_Player::CanIncExp(uint32_t n) {
  const uint32_t dwMax = GetMaxExp();
  if (n == 0 || m_dwExp >= dwMax) return 0;
  return Min(n, dwMax - m_dwExp);
}

// A bit of 32 or more is ignored without a log line, unlike in AddXinShouIntent.
void CVLMCommon_Player::SetFlag0(Player::E_Flag0 eBit) {
  if (eBit < 32) m_dwFlag0 |= 1u << eBit;
}

void CVLMCommon_Player::SetTouZi0(uint32_t dwBit) {
  if (dwBit < 32) m_dwTouZi0 |= 1u << dwBit;
}

// Returns the amount CanIncMoney granted, which the caller must use instead of assuming n. The
// type indexes m_dwMoney directly, so it must be a valid one.
uint32_t CVLMCommon_Player::IncMoney(MONEY_TYPE e, uint32_t n) {
  if (n == 0) return 0;
  const uint32_t a = CanIncMoney(e, n);
  SetMoney(e, m_dwMoney[e] + a);
  return a;
}

uint32_t CVLMCommon_Player::DecMoney(MONEY_TYPE e, uint32_t n) {
  if (n == 0) return 0;
  const uint32_t a = CanDecMoney(e, n);
  SetMoney(e, m_dwMoney[e] - a);
  return a;
}

// Unlike IncMoney, a request for 0 is not cut short here: SetMP is still called.
uint32_t CVLMCommon_Player::IncMP(uint32_t n) {
  const uint32_t a = CanIncMP(n);
  SetMP(m_dwMP + a);
  return a;
}

uint32_t CVLMCommon_Player::DecMP(uint32_t n) {
  const uint32_t a = CanDecMP(n);
  SetMP(m_dwMP - a);
  return a;
}

// The level table starts at the state after EFAS_0, so state 3 reads entry 2. EFAS_0 has to be
// refused first, because eState - 1 would fall outside the table.
bool CVLMCommon_Player::LevelCanSetFightAttackState(E_FightAttackState eState, uint16_t wLevel) {
  if (eState == EFAS_0) return false;
  if (eState <= EFAS_5) return wLevel >= CVLMCommon::m_TableConfig.m_wAttackModeLevel[eState - 1];
  CVLMCommon::TableError("CVLMCommon_Player::LevelCanSetFightAttackState", __FILE__, __LINE__,
                         L"函数[%s]\n文件[%s %d行]\n 未知攻击状态[%d]\n",
                         L"CVLMCommon_Player::LevelCanSetFightAttackState", L".\\Obj\\VLMCommon_Player", __LINE__,
                         static_cast<int>(eState));
  return false;
}

// Splits a price over two currencies, type 0 first, and takes nothing itself. If n is 100 and type
// 0 can give 30, the split is 30 and 70, and the result is 1 only when type 1 can give all 70.
// *pFrom1 is written only when type 0 falls short, so the caller should set it to 0 beforehand.
int CVLMCommon_Player::CanDecYXB(uint32_t n, uint32_t* pFrom0, uint32_t* pFrom1) {
  const uint32_t a = CVLMCommon_Player::CanDecMoney(MONEY_TYPE_0, n);
  *pFrom0 = a;
  if (a == n) return 1;
  *pFrom1 = n - a;
  return CVLMCommon_Player::CanDecMoney(MONEY_TYPE_1, n - a) == *pFrom1 ? 1 : 0;
}

uint32_t CVLMCommon_Player::GetCreateGSID(uint32_t dwGUID) { return VLM_GUID::GetGSID(dwGUID); }

uint32_t CVLMCommon_Player::GSServerIDByGSID(uint32_t dwGSID) {
  const CVLMCommon_Table_GSData* pRow = CVLMCommon::m_Table_GSDataMgr.Query(dwGSID);
  if (!pRow) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"CVLMCommon_Player::GSServerIDByGSID: no game server %u\n", dwGSID);
    return 0;
  }
  return pRow->m_dwGSID;
}

// Strips the padding in place: "Bob***012" becomes "Bob". Only trailing stars go, six stars leave
// an empty name, and a string of any other length stays as it is.
void CVLMCommon_Player::KuaFu_NameByKuaFuName(std::wstring& wstrName) {
  if (wstrName.size() != kKuaFuNameLength) return;
  std::wstring name = wstrName.substr(0, kKuaFuPlainLength);
  const size_t end = name.find_last_not_of(L'*');
  name.erase(end == std::wstring::npos ? 0 : end + 1);
  wstrName = name;
}

// Cuts wstrName down to its three id characters as well as returning their number. The plain name
// must therefore be taken from a separate copy, since KuaFu_NameByKuaFuName ignores a string of
// that length.
uint32_t CVLMCommon_Player::KuaFu_GSIDByKuaFuName(std::wstring& wstrName) {
  if (wstrName.size() != kKuaFuNameLength) return 0;
  wstrName = wstrName.substr(kKuaFuPlainLength);
  uint64_t v = 0;
  // Stops at the first character that is no digit: "012" gives 12, "1x2" gives 1. Three digits
  // cannot overflow.
  for (wchar_t c : wstrName) {
    if (c < L'0' || c > L'9') break;
    v = v * 10 + static_cast<uint64_t>(c - L'0');
  }
  return static_cast<uint32_t>(v);
}

// Counts, per colour, the links whose two ends carry the same colour. counts[0] stays 0 unless
// every link matches, and then holds the largest single colour count. This is no plain query: a
// full match can also raise the wing value through JingMai_SetChiBang.
void CVLMCommon_Player::GetColorBianCount_JingMai_0(COLOR_COUNTS& counts) {
  counts.fill(0);
  const std::vector<JingMai::CBian>& links = CVLMCommon::m_Table_JingMaiMgr.Query(0);
  JINGMAI& points = GetJingMai_0();
  size_t matched = 0;
  for (const JingMai::CBian& b : links) {
    // A skipped link still counts in links.size(), so one row outside the ranges rules out a full
    // match.
    if (b.m_byJingMai1 >= points.size() || b.m_byJingMai2 >= points.size() || b.m_bySlot1 >= 4 || b.m_bySlot2 >= 4)
      continue;
    const uint8_t c = points[b.m_byJingMai1].m_byColor[b.m_bySlot1];
    // A colour outside 1-6 is no colour of the count.
    if (c == 0 || c >= counts.size()) continue;
    if (points[b.m_byJingMai2].m_byColor[b.m_bySlot2] != c) continue;
    ++counts[c];
    ++matched;
  }
  if (matched != links.size()) return;
  counts[0] = *std::max_element(counts.begin() + 1, counts.end());
  const uint8_t byWing = GetJingMaiChiBang();
  // The wing value only goes up here. With 12 links all matched, 8 in one colour and 4 in another,
  // 0 becomes 1; all 12 in one colour makes it 2. Values of 2 and above are left alone.
  if (byWing == 0) {
    JingMai_SetChiBang(counts[0] == links.size() ? 2 : 1);
  } else if (byWing == 1 && counts[0] == links.size()) {
    JingMai_SetChiBang(2);
  }
}

// Adds a score for the largest single colour and one for the number of matched links. Three links
// of one colour and two of another, with others unmatched, read entry 3 of the colour table and
// entry 5 of the count table. The count it calls may raise the wing value.
uint32_t CVLMCommon_Player::JingMai_0_Grade() {
  COLOR_COUNTS counts;
  GetColorBianCount_JingMai_0(counts);
  uint32_t best = 0;
  uint32_t links = 0;
  if (counts[0] != 0) {
    best = counts[0];
    // A full match takes the top count score, however few links the table has.
    links = kGradeIndexMax;
  } else {
    for (size_t i = 1; i < counts.size(); ++i) {
      links += counts[i];
      best = std::max<uint32_t>(best, counts[i]);
    }
  }
  // The score tables have 17 entries; a meridian table with more links scores as 16.
  best = std::min(best, kGradeIndexMax);
  links = std::min(links, kGradeIndexMax);
  return CVLMCommon::m_TableConfig.m_dwJingMaiGradeByColor[best] + CVLMCommon::m_TableConfig.m_dwJingMaiGradeByCount[links];
}
