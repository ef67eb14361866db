// The global settings record: the positional reader, its checks and the calculations.
#include "VLMCommon_Table_Config.h"

#include <cstring>
#include <type_traits>

#include "RXKernel_Log.h"
#include "VLMCommon.h"
#include "VLMCommon_Map.h"
#include "VLMCommon_Table_ErrorBlock.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_MapMgr.h"
#include "tzp_text.h"

CVLMCommon_Table_Config CVLMCommon::m_TableConfig;

#define CONFIG_INIT "CVLMCommon_Table_Config::Init"
#define CONFIG_CHECK "CVLMCommon_Table_Config::CheckTable"

namespace {

const char kInit[] = CONFIG_INIT;

// Number of file rows that a field takes: one per scalar, arrays by their extents.
template <class T>
constexpr uint64_t Rows() {
  // Nested extents multiply: a DWORD[6][3] takes 6 * 3 * 1 = 18 rows. A string is not an array and
  // counts as one.
  if constexpr (std::is_array<T>::value) {
    return std::extent<T>::value * Rows<typename std::remove_extent<T>::type>();
  } else {
    return 1;
  }
}

// Walks the value cells of the file's rows (label cells are skipped). Every group first
// asks for its rows, so no read goes past the last cell.
class CWalker {
public:
  // Keeps a reference, so the cells must outlive the walker.
  explicit CWalker(const CVLMCommon_TabelCells& cells) : m_Cells(cells) {}

  // A row is two cells, a label and a value. The subtraction cannot go below zero as long as each
  // read is covered by a Group call.
  uint64_t RowsLeft() const { return m_Cells.size() / 2 - m_nRow; }

  // Whether the rows that remain hold group g of the given size; reports when not.
  bool Group(unsigned g, uint64_t rows) {
    // Only tests and moves nothing, so a caller can check a count taken from the file before it
    // loops over that many rows.
    if (rows <= RowsLeft()) return true;
    VLMCOMMON_TABLE_ERROR(kInit, L"全局配置表第[%u]组需要[%I64u]行 只剩[%I64u]行\n", g, rows, RowsLeft());
    return false;
  }

  // Group g made of the given fields, read with the 64-bit conversion.
  template <class... Ts>
  bool Read(unsigned g, Ts&... outs) {
    // The rows of all fields are summed and tested before the first one is read, so a group that
    // does not fit leaves its fields untouched. The comma fold then reads them left to right: the
    // argument order is the file order.
    if (!Group(g, (Rows<Ts>() + ...))) return false;
    (Get(outs), ...);
    return true;
  }
  // The same with the 32-bit conversion.
  template <class... Ts>
  bool Read32(unsigned g, Ts&... outs) {
    // Works like Read but goes through _wtoi, which cannot return a number above 2147483647. It
    // accepts DWORD, WORD, BYTE and arrays of them.
    if (!Group(g, (Rows<Ts>() + ...))) return false;
    (Get32(outs), ...);
    return true;
  }

  const CVLMCommon_TabelCell& Value() {
    // Row n has its value in cell 2n + 1, so row 3 reads cell 7. There is no bounds test here;
    // Group must have granted the row.
    const CVLMCommon_TabelCell& cell = m_Cells[m_nRow * 2 + 1];
    ++m_nRow;
    return cell;
  }
  __int64 I64() { return _wtoi64(Value().c_str()); }
  int I32() { return _wtoi(Value().c_str()); }

  void Get(DWORD& v) { v = static_cast<DWORD>(I64()); }
  void Get(WORD& v) { v = static_cast<WORD>(I64()); }
  void Get(BYTE& v) { v = static_cast<BYTE>(I64()); }
  void Get(float& v) { v = static_cast<float>(_wtof(Value().c_str())); }
  void Get(double& v) { v = _wtof(Value().c_str()); }
  void Get(std::wstring& v) { v = Value(); }
  template <class T, size_t N>
  void Get(T (&a)[N]) {
    // For a two-dimensional array this recurses into each inner array, so the last index runs
    // fastest in the file.
    for (T& v : a) Get(v);
  }
  void Get32(DWORD& v) { v = static_cast<DWORD>(I32()); }
  void Get32(WORD& v) { v = static_cast<WORD>(I32()); }
  void Get32(BYTE& v) { v = static_cast<BYTE>(I32()); }
  template <class T, size_t N>
  void Get32(T (&a)[N]) {
    for (T& v : a) Get32(v);
  }

private:
  const CVLMCommon_TabelCells& m_Cells;
  // Rows consumed so far; advanced only by Value.
  size_t m_nRow = 0;
};

// Entry k += entry k - 1 from the second entry on.
template <size_t N>
void RunningTotals(DWORD (&a)[N]) {
  // Steps of 5, 10 and 20 become 5, 15 and 35. It works in place, so it must run once per reading
  // of the array.
  for (size_t k = 1; k < N; ++k) a[k] += a[k - 1];
}

// A flower table: the file gives flower kind 0, 1, 2 in turn, six VIP levels each.
bool ReadFlowers(CWalker& w, unsigned g, DWORD (&table)[6][3]) {
  if (!w.Group(g, 18)) return false;
  for (int kind = 0; kind < 3; ++kind) {
    // The file runs over the levels first while the table has the level as its first index, so a
    // plain array Get would misplace the values. The seventh value goes to table[0][1].
    for (int vip = 0; vip < 6; ++vip) w.Get(table[vip][kind]);
  }
  return true;
}

// Saturating conversion of a score to u32 (NaN gives 0).
DWORD Saturate(double x) {
  // Written as a negated comparison because every comparison with NaN is false, which sends NaN
  // here along with negative values.
  if (!(x >= 0.0)) return 0;
  // Converting a double beyond the range of DWORD is undefined in C++, so larger values are cut
  // off before the cast.
  if (x > 4294967295.0) return 0xFFFFFFFFu;
  return static_cast<DWORD>(x);
}

}  // namespace

CVLMCommon_Table_Config::CVLMCommon_Table_Config() {
  // The elements are bytes, so memset can set each one to the marker. Until Init runs, no day is
  // special.
  std::memset(m_byFlowerDayTable, msc_byNoSpecialDay, sizeof(m_byFlowerDayTable));
}

// Reads groups 1 to 119 strictly by position; labels are not compared, so adding or moving a field
// means changing the file and this sequence together. The group numbers serve the error reports.
// Returns 1 on success and 0 at the first failure, with the groups read before it already stored.
int CVLMCommon_Table_Config::Init() {
  CVLMCommon_TabelCells cells;
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/Config.txt";
  if (!CVLMCommon::LoadTabel(path.c_str(), cells, msc_dwColumns, true)) {
    VLMCOMMON_TABLE_ERROR(kInit, L"全局配置表读取失败\n");
    return 0;
  }
  CWalker w(cells);

  if (!w.Read(1, m_dwSignIn)) return 0;
  if (!w.Group(2, msc_dwContestNameCount)) return 0;
  // Containers are emptied before they are refilled, so another Init does not add to old contents.
  m_vecContestNames.clear();
  m_mapContestName2Pos.clear();
  for (DWORD i = 0; i < msc_dwContestNameCount; ++i) {
    m_vecContestNames.push_back(w.Value().str());
    // The stored position is the name's index in m_vecContestNames.
    m_mapContestName2Pos.emplace(m_vecContestNames.back(), i);
  }
  if (!w.Read(3, m_dwGemInvestItemTypeID) || !w.Read(4, m_dwGemInvestPeriods)) return 0;
  // There is one stage more than there are periods: 3 periods give 4 stages and 8 rows. Widening
  // before the addition keeps a period count of 4294967295 from wrapping to 0 and passing the row
  // test.
  const uint64_t stages = static_cast<uint64_t>(m_dwGemInvestPeriods) + 1;
  if (!w.Group(5, stages * 2)) return 0;
  m_vecGemInvestStart.clear();
  m_vecGemInvestEnd.clear();
  for (uint64_t i = 0; i < stages; ++i) {
    // Start and end alternate in the file, so both lists must be filled in the same pass.
    m_vecGemInvestStart.push_back(static_cast<DWORD>(w.I64()));
    m_vecGemInvestEnd.push_back(static_cast<DWORD>(w.I64()));
  }
  // The counts go by period, not by stage, so this group has one row fewer than there are stages.
  if (!w.Group(6, m_dwGemInvestPeriods)) return 0;
  m_vecGemInvestReturnCount.clear();
  for (DWORD i = 0; i < m_dwGemInvestPeriods; ++i) m_vecGemInvestReturnCount.push_back(static_cast<DWORD>(w.I64()));
  // The count is only needed for reading; afterwards the size of the list stands for it.
  DWORD returnItems = 0;
  if (!w.Read(7, returnItems) || !w.Group(8, returnItems)) return 0;
  m_vecGemInvestReturnItems.clear();
  for (DWORD i = 0; i < returnItems; ++i) m_vecGemInvestReturnItems.push_back(static_cast<DWORD>(w.I64()));

  // The || chain is evaluated left to right and stops at the first group that fails, which keeps
  // the reads in file order.
  if (!w.Read(9, m_dwWhereNeedItem) || !w.Read(10, m_dwParam) || !w.Read(11, m_dwJingMaiGradeByColor) ||
      !w.Read(12, m_dwJingMaiGradeByCount) || !w.Read(13, m_byValue13) || !w.Read(14, m_dwValue14) ||
      !w.Read(15, m_dwValue15) || !w.Read(16, m_dwValue16))
    return 0;
  if (!w.Group(17, 69)) return 0;
  // The file has no row for entry 0; its 69 rows fill entries 1 to 69.
  m_dwValue17[0] = 0;
  for (int i = 1; i < 70; ++i) w.Get(m_dwValue17[i]);
  if (!w.Read(18, m_wShouTuLevel, m_wBaiShiLevelMin, m_wBaiShiLevelMax, m_wValue18) || !w.Read(19, m_dwValue19) ||
      !w.Read(20, m_fValue20) || !w.Read(21, m_dValue21) || !w.Read(22, m_dwValue22) || !w.Read(23, m_dwValue23) ||
      !w.Read(24, m_dwValue24) || !w.Read(25, m_dwValue25) || !w.Read(26, m_dwValue26A, m_dwValue26B) ||
      !w.Read(27, m_dwValue27) || !w.Read(28, m_dwValue28) || !w.Read(29, m_dwValue29A, m_dwValue29B) ||
      !w.Read(30, m_dwValue30) || !w.Read(31, m_wFengYinLevelMin) || !w.Read(32, m_wValue32) ||
      !w.Read(33, m_dwFengYinChangeItem) || !w.Read(34, m_dwValue34) || !w.Read(35, m_fValue35) ||
      !w.Read(36, m_dwValue36) || !w.Read(37, m_fValue37) || !w.Read(38, m_dwValue38) || !w.Read(39, m_wValue39) ||
      !w.Read(40, m_fValue40) || !w.Read(41, m_dwValue41) || !w.Read(42, m_fValue42) || !w.Read(43, m_dwValue43) ||
      !w.Read(44, m_dwChongZhiAwardTier))
    return 0;
  // The file gives the step from one tier to the next; from here on the field holds totals.
  RunningTotals(m_dwChongZhiAwardTier);
  if (!w.Read(45, m_dEquipGradeQuality) || !w.Read(46, m_wValue46) || !w.Read(47, m_dEquipGradeAward) ||
      !w.Read(48, m_dEquipGradeAwardVIP) || !w.Read(49, m_dwValue49) || !w.Read(50, m_byValue50) ||
      !w.Read(51, m_wMingGeLevelMin) || !w.Read(52, m_dwValue52) || !w.Read(53, m_wValue53))
    return 0;
  // Read handles fixed arrays but not vectors, so the four values pass through a local array.
  DWORD value54[4] = {};
  if (!w.Read(54, value54)) return 0;
  m_vecValue54.assign(value54, value54 + 4);
  if (!w.Read(55, m_fValue55) || !w.Read(56, m_dwValue56) || !w.Read(57, m_dwMingGePrice) ||
      !w.Read(58, m_dwValue58) || !w.Read(59, m_fValue59) || !w.Read(60, m_dwCardDrawVIP) ||
      !w.Read(61, m_dwActivityBonusA) || !w.Read(62, m_dwActivityBonusB) || !w.Read(63, m_dwTimeLimitMinutesVIP) ||
      !w.Read(64, m_dwYaoQianShuVIP) || !w.Read(65, m_dwPathLinkVIP) || !w.Read(66, m_dwChallengeVIP) ||
      !w.Read32(67, m_dwValue67) || !w.Read(68, m_dwValue68) || !w.Read(69, m_dwValue69))
    return 0;
  // Turned into totals like the tiers of group 44.
  RunningTotals(m_dwValue69);
  if (!w.Read(70, m_dwValue70) || !w.Read(71, m_dwMingGeVIP) || !ReadFlowers(w, 72, m_dwFlowerNormal)) return 0;

  if (!w.Group(73, 7)) return 0;
  // Days set by an earlier Init would otherwise remain marked.
  for (BYTE& day : m_byFlowerDayTable) day = msc_byNoSpecialDay;
  for (DWORD i = 0; i < 7; ++i) {
    w.Get(m_dwFlowerDay[i]);
    const DWORD day = m_dwFlowerDay[i];
    // The day indexes m_byFlowerDayTable below, so it is tested first. It is unsigned: -1 in the
    // file becomes 4294967295 and fails too, and the message's cast shows it as -1 again.
    if (day >= msc_dwDayCount) {
      VLMCOMMON_TABLE_ERROR(kInit, L"i送花次数使用下面的[%u]在年的[%d]天 天必须[0,%u]\n", i, static_cast<int>(day),
                            msc_dwDayCount);
      return 0;
    }
    // Day 0 marks nothing; it stays only in m_dwFlowerDay. If two rows name the same day, the
    // later row wins.
    if (day != 0) m_byFlowerDayTable[day] = static_cast<BYTE>(i);
  }
  if (!ReadFlowers(w, 74, m_dwFlowerSpecial) || !ReadFlowers(w, 75, m_dwFlower75) ||
      !ReadFlowers(w, 76, m_dwFlower76) || !ReadFlowers(w, 77, m_dwFlower77) || !w.Read(78, m_dwFlower78) ||
      !w.Read(79, m_dwFlower79) || !w.Group(80, 6))
    return 0;
  // Entry 0 has no row in the file, so a drawing level from 1 to 6 can be used directly as the
  // index.
  m_dwDanYaoTuZhiMoney[0] = 0;
  for (int i = 1; i <= 6; ++i) w.Get(m_dwDanYaoTuZhiMoney[i]);
  if (!w.Read32(81, m_dwValue81) || !w.Read(82, m_fValue82) ||
      !w.Read(83, m_fGoodAttr, m_fPurpleFine, m_fPurpleExcellent, m_fPurplePeerless, m_fLegendMin, m_fLegendMax,
              m_fLegendAllMax))
    return 0;
  const double good = m_fGoodAttr;
  // This threshold is tested first because the later ones are compared with it.
  if (m_fGoodAttr > 1) {
    VLMCOMMON_TABLE_ERROR(kInit, L"装备好属性评判标准[%f]必须在[0,1]区间内！\n", good);
    return 0;
  }
  if (m_fPurpleFine > 1) {
    VLMCOMMON_TABLE_ERROR(kInit, L"优良紫装装备属性生成标准[%f]必须在[0,1]区间内！\n", double(m_fPurpleFine));
    return 0;
  }
  if (m_fPurpleExcellent > 1) {
    VLMCOMMON_TABLE_ERROR(kInit, L"卓越紫装装备属性生成标准[%f]必须在[0,1]区间内！\n", double(m_fPurpleExcellent));
    return 0;
  }
  // A purple quality's threshold may not lie below the good-attribute threshold: with 0.7 for good
  // attributes, 0.6 is refused here.
  if (m_fPurpleExcellent < m_fGoodAttr) {
    VLMCOMMON_TABLE_ERROR(kInit, L"卓越紫装装备属性生成标准[%f]必须大于装备好属性判断标准[%f]！\n",
                          double(m_fPurpleExcellent), good);
    return 0;
  }
  if (m_fPurplePeerless > 1) {
    VLMCOMMON_TABLE_ERROR(kInit, L"无双紫装装备属性生成标准[%f]必须在[0,1]区间内！\n", double(m_fPurplePeerless));
    return 0;
  }
  if (m_fPurplePeerless < m_fGoodAttr) {
    VLMCOMMON_TABLE_ERROR(kInit, L"无双紫装装备属性生成标准[%f]必须大于装备好属性判断标准[%f]！\n",
                          double(m_fPurplePeerless), good);
    return 0;
  }
  // The three legend values are only held against the good-attribute threshold, without the upper
  // limit of 1 used above.
  if (m_fLegendMin < m_fGoodAttr) {
    VLMCOMMON_TABLE_ERROR(kInit, L"传说紫装装备属性生成标准下限[%f]必须大于装备好属性判断标准[%f]！\n",
                          double(m_fLegendMin), good);
    return 0;
  }
  if (m_fLegendMax < m_fGoodAttr) {
    VLMCOMMON_TABLE_ERROR(kInit, L"传说紫装装备属性生成标准上限[%f]必须大于装备好属性判断标准[%f]！\n",
                          double(m_fLegendMax), good);
    return 0;
  }
  if (m_fLegendAllMax < m_fGoodAttr) {
    VLMCOMMON_TABLE_ERROR(kInit, L"传说紫装装备全属性生成标准上限[%f]必须大于装备好属性判断标准[%f]！\n",
                          double(m_fLegendAllMax), good);
    return 0;
  }
  if (!w.Read(84, m_dwLegendWeight)) return 0;
  RunningTotals(m_dwLegendWeight);
  // Group 101 asks for as many rows as group 100 has just delivered. That works because ||
  // finishes the left side before it evaluates the right one.
  if (!w.Read(85, m_dwYaoQianShuShowLevel, m_dwYaoQianShuLevel2) || !w.Read(86, m_dwValue86) ||
      !w.Read(87, m_byValue87) || !w.Read(88, m_dwValue88) || !w.Read(89, m_dGoldRefundRatio) ||
      !w.Read(90, m_fValue90) || !w.Read32(91, m_wValue91, m_wAttackModeLevel, m_wValue91B) ||
      !w.Read(92, m_dwReliveItemTypeID) ||
      !w.Read(93, m_fValue93, m_fFollowA, m_fNPCMenuDistance, m_fFollowB) || !w.Read(94, m_dFollowC) ||
      !w.Read(95, m_fValue95A, m_fBoothNPCDistance, m_fBoothBoothDistance, m_fValue95D, m_fValue95E) ||
      !w.Read32(96, m_wValue96) || !w.Read(97, m_fValue97) || !w.Read(98, m_dwValue98) ||
      !w.Read32(99, m_byValue99) || !w.Read32(100, m_byGemLevelMax) || !w.Group(101, m_byGemLevelMax))
    return 0;
  m_vecGemMoney.clear();
  // The first row lands at index 0 here, whereas the soul gem list below starts with an extra
  // entry.
  for (BYTE i = 0; i < m_byGemLevelMax; ++i) m_vecGemMoney.push_back(static_cast<DWORD>(w.I64()));
  if (!w.Read32(102, m_bySoulGemLevelMax) || !w.Group(103, m_bySoulGemLevelMax)) return 0;
  // The leading 0 moves the first row to index 1, so the list is indexed by level.
  m_vecSoulGemValue.assign(1, 0);
  for (BYTE i = 0; i < m_bySoulGemLevelMax; ++i) m_vecSoulGemValue.push_back(static_cast<DWORD>(w.I64()));
  if (!w.Read(104, m_dwValue104) || !w.Read(105, m_dwValue105) || !w.Read(106, m_dValue106) ||
      !w.Read32(107, m_byZhiHunItemLevelMin) || !w.Read(108, m_dwFuXinShouCunMapTypeID) ||
      !w.Read32(109, m_byFuXinShouCunCount) || !w.Group(110, 2u * m_byFuXinShouCunCount))
    return 0;
  m_mapFuXinShouCun.clear();
  for (BYTE i = 0; i < m_byFuXinShouCunCount; ++i) {
    // The id row comes before the name row. Reading both into locals fixes that order, which
    // function arguments would not guarantee.
    const DWORD mapTypeID = static_cast<DWORD>(w.I64());
    const std::wstring name = w.Value().str();
    // emplace refuses a key that is already there, so a repeated map id ends the load.
    if (!m_mapFuXinShouCun.emplace(mapTypeID, std::make_pair(mapTypeID, name)).second) {
      CRXKernel_Log::Printf(12, L"副新手村的MapID有重复%u\n", mapTypeID);
      return 0;
    }
  }
  if (!w.Read(111, m_fValue111) || !w.Read(112, m_dwFactionLevel)) return 0;
  // Must come before the member limits are read: the level sets both the number of rows of group
  // 113 and the highest index written.
  if (m_dwFactionLevel < 1 || m_dwFactionLevel > msc_dwFactionLevelMax) {
    VLMCOMMON_TABLE_ERROR(kInit, L"函数[%s]\n文件[%s %d行]\n 帮派开通的最大等级[%d] 必须[1,%d]\n",
                          VLMCOMMON_TABLE_BLOCK(CONFIG_INIT), static_cast<int>(m_dwFactionLevel),
                          static_cast<int>(msc_dwFactionLevelMax));
    return 0;
  }
  // Levels count from 0, so a highest level of 5 needs 6 rows.
  if (!w.Group(113, m_dwFactionLevel + 1)) return 0;
  for (DWORD level = 0; level <= m_dwFactionLevel; ++level) {
    w.Get(m_dwFactionMemberMax[level]);
    // Level 0 is included: its limit must not be 0 either.
    if (m_dwFactionMemberMax[level] == 0) {
      VLMCOMMON_TABLE_ERROR(kInit, L"函数[%s]\n文件[%s %d行]\n [%u]级帮派最大人数[%u]错误 必须[1, ...]\n",
                            VLMCOMMON_TABLE_BLOCK(CONFIG_INIT), level, m_dwFactionMemberMax[level]);
      return 0;
    }
  }
  if (!w.Read(114, m_dwFaction0MoneyType, m_dwFaction0Value, m_wFaction0Value)) return 0;
  // Types 0 to 3 pass; the field is unsigned, so a negative entry fails as well.
  if (m_dwFaction0MoneyType > 3) {
    VLMCOMMON_TABLE_ERROR(kInit, L"创建帮派0需要的金钱类型[%d]错误 必须[0,%d]\n", static_cast<int>(m_dwFaction0MoneyType),
                          4);
    return 0;
  }
  if (!w.Read(115, m_dwFactionMoneyType, m_dwFactionValue, m_wFactionValue, m_wFactionJoinLevel)) return 0;
  if (m_dwFactionMoneyType > 3) {
    VLMCOMMON_TABLE_ERROR(kInit, L"创建帮派需要的金钱类型[%d]错误 必须[0,%d]\n", static_cast<int>(m_dwFactionMoneyType), 4);
    return 0;
  }
  if (!w.Read(116, m_dwValue116) || !w.Group(117, 12)) return 0;
  // Each value goes through a WORD, so only its low 16 bits are kept: 70000 would be stored as
  // 4464.
  for (DWORD& v : m_dwChatValue) {
    WORD narrow = 0;
    w.Get(narrow);
    v = narrow;
  }
  if (!w.Read(118, m_wZouMaDengSpeedA, m_wZouMaDengSpeedB) || !w.Read(119, m_dSkillGroupCD)) return 0;
  for (DWORD g = 0; g < 5; ++g) {
    // Rules out a zero or negative cooldown. The message counts the groups from 1.
    if (m_dSkillGroupCD[g] < 0.0001) {
      VLMCOMMON_TABLE_ERROR(kInit, L"d技能公共CD组_%u %f 必须>=%f\n", g + 1, m_dSkillGroupCD[g], 0.0001);
      return 0;
    }
  }
  // The layout must use up the file exactly.
  return w.RowsLeft() == 0 ? 1 : 0;
}

// Checks what Init cannot judge alone, above all references to other tables, so the item and map
// tables must be loaded as well as this one. It changes no setting and stops at the first fault.
bool CVLMCommon_Table_Config::CheckTable() {
  const auto item = [](DWORD dwTypeID) { return CVLMCommon::m_TableItemMgr.Query(dwTypeID) != nullptr; };
  for (DWORD where = 0; where < msc_dwWhereNeedItemCount; ++where) {
    const DWORD id = m_dwWhereNeedItem[where];
    // An id of 0 means that no item is required at this place.
    if (id != 0 && !item(id)) {
      VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 未找到E_WhereNeedItem[%u]需要的物品[%u]\n",
                            VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), where, id);
      return false;
    }
  }
  if (m_dwGemInvestPeriods > 32) {
    CVLMCommon::Log(CVLMCommon::LOG_WARNLOW, L"函数[%s]\n文件[%s %d行]\n 投资期数[%u] 必须<=[%u] \n",
                    VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), m_dwGemInvestPeriods, 32u);
    VLMCOMMON_TABLE_ERROR_BARE(CONFIG_CHECK);
    return false;
  }
  // Unlike the places above, 0 gets no exemption here.
  if (!item(m_dwGemInvestItemTypeID)) {
    VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 宝石投资物品TypeID=[%u]未找到\n",
                          VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), m_dwGemInvestItemTypeID);
    return false;
  }
  // Stages may have zero length, but may not end before they start.
  for (size_t stage = 0; stage < m_vecGemInvestStart.size() && stage < m_vecGemInvestEnd.size(); ++stage) {
    if (m_vecGemInvestEnd[stage] < m_vecGemInvestStart[stage]) {
      VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 宝石投资结束时间必须>=开始时间\n",
                            VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK));
      return false;
    }
  }
  // Stages may touch but not overlap: after an end of 100, a start of 100 passes and 99 fails.
  // Together with the loop above, this keeps all the times in non-falling order.
  for (size_t stage = 1; stage < m_vecGemInvestStart.size() && stage < m_vecGemInvestEnd.size(); ++stage) {
    if (m_vecGemInvestStart[stage] < m_vecGemInvestEnd[stage - 1]) {
      VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 宝石投资开始时间必须>=上一阶段的结束时间\n",
                            VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK));
      return false;
    }
  }
  for (size_t i = 0; i < m_vecGemInvestReturnItems.size(); ++i) {
    if (!item(m_vecGemInvestReturnItems[i])) {
      VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 回报物品[%u]TypeID=[%u]未找到]\n",
                            VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), static_cast<DWORD>(i), m_vecGemInvestReturnItems[i]);
      return false;
    }
  }
  const DWORD returnItems = static_cast<DWORD>(m_vecGemInvestReturnItems.size());
  for (size_t period = 0; period < m_vecGemInvestReturnCount.size(); ++period) {
    // A period's count may reach the length of the item list but not pass it. Each count is tested
    // on its own; they need not rise from period to period.
    if (m_vecGemInvestReturnCount[period] > returnItems) {
      VLMCOMMON_TABLE_ERROR(CONFIG_CHECK,
                            L"函数[%s]\n文件[%s %d行]\n 宝石投资总期数[%u]回报物品总数[%u]>宝石投资回报物品总数[%u]\n",
                            VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), static_cast<DWORD>(period + 1),
                            m_vecGemInvestReturnCount[period], returnItems);
      return false;
    }
  }
  if (m_bySoulGemLevelMax < 1) {
    VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 最高元神宝石等级[%u] 必须[1, ...]\n",
                          VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), static_cast<DWORD>(m_bySoulGemLevelMax));
    return false;
  }
  // The counter is wider than the BYTE limit on purpose of termination: at a limit of 255 a BYTE
  // counter would wrap to 0 and the loop would not end.
  for (DWORD level = 1; level <= m_bySoulGemLevelMax; ++level) {
    // Soul gem ids follow the level: level 3 is item 612003.
    if (!item(612000 + level)) {
      VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n [%u]级元神宝石[%u]未找到]\n",
                            VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), level, 612000 + level);
      return false;
    }
  }
  if (m_byGemLevelMax < 1) {
    VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 最高宝石等级[%u] 必须[1,...]\n",
                          VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), static_cast<DWORD>(m_byGemLevelMax));
    return false;
  }
  for (DWORD level = 1; level <= m_byGemLevelMax; ++level) {
    // Ordinary gems use the same scheme from 601000, so raising the highest level requires an item
    // row for each added level.
    if (!item(601000 + level)) {
      VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n [%u]级宝石[%u]未找到]\n",
                            VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), level, 601000 + level);
      return false;
    }
  }
  if (m_dwParam[12] > 69) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"函数[%s]\n文件[%s %d行]\n 元神达到此等级[%u]可以开启下级元神 必须<[%u]\n",
                    VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), m_dwParam[12], 69u);
    return false;
  }
  if (m_dwParam[13] > 69) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"函数[%s]\n文件[%s %d行]\n 元神开启后的等级[%u] 必须<[%u]\n",
                    VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), m_dwParam[13], 69u);
    return false;
  }
  if (m_dwParam[14] > 254) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"函数[%s]\n文件[%s %d行]\n 元神CD[%u] 必须<[%u]\n",
                    VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), m_dwParam[14], 255u);
    return false;
  }
  for (DWORD level = 1; level <= 6; ++level) {
    const DWORD cost = m_dwDanYaoTuZhiMoney[level];
    // The cost of 16 drawings must fit in 32 bits, and the product is formed at 64 bits to see the
    // overflow. 268435455 gives 4294967280 and passes; 268435456 gives 4294967296 and fails.
    if (cost != 0 && 16ull * cost > 4294967295ull) {
      VLMCOMMON_TABLE_ERROR(CONFIG_CHECK,
                            L"函数[%s]\n文件[%s %d行]\n 丹药图纸合成放入[%u]级图纸[%u]个对应的金钱花费超过数值上限了 \n",
                            VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), level, 16u);
      return false;
    }
  }
  if (m_dGoldRefundRatio < 0) {
    VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 返还金币的比率[%f] 必须> 0.0f\n",
                          VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), m_dGoldRefundRatio);
    return false;
  }
  // The negated form refuses NaN as well as 0 and negative distances.
  if (!(m_fNPCMenuDistance > 0)) {
    VLMCOMMON_TABLE_ERROR(CONFIG_CHECK,
                          L"函数[%s]\n文件[%s %d行]\n 请求npc菜单的最远距离[%f],超过此距离要关板子 必须> 0.0f\n",
                          VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), double(m_fNPCMenuDistance));
    return false;
  }
  // As with the required items, 0 stands for no item.
  if (m_dwReliveItemTypeID != 0 && !item(m_dwReliveItemTypeID)) {
    VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 未找到复活物品[%u]\n", VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK),
                          m_dwReliveItemTypeID);
    return false;
  }
  if (!(m_fBoothNPCDistance > 0)) {
    VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 摆摊时最少距离NPC多远[%f]  必须>= 0.0f\n",
                          VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), double(m_fBoothNPCDistance));
    return false;
  }
  if (!(m_fBoothBoothDistance > 0)) {
    VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 摆摊时最少距离其它摊位多远[%f]  必须>= 0.0f\n",
                          VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), double(m_fBoothBoothDistance));
    return false;
  }
  if (!CVLMCommon::m_TableMapMgr.Query(m_dwFuXinShouCunMapTypeID)) {
    VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 副新手村的地图TypeID=[%u] 未找到\n",
                          VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), m_dwFuXinShouCunMapTypeID);
    return false;
  }
  // Asked only once the map's row is known to exist.
  if (CVLMCommon_Map::IsCopyMapByTypeID(m_dwFuXinShouCunMapTypeID)) {
    VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 副新手村的地图TypeID=[%u]现在是个副本 必须是普通地图\n",
                          VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), m_dwFuXinShouCunMapTypeID);
    return false;
  }
  for (DWORD vip = 0; vip < msc_dwVIPLevelCount; ++vip) {
    if (m_dwYaoQianShuVIP[vip] > 50) {
      VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n VIPLevel[%u] 摇钱树日次数[%u]>最大日次数[%u]\n",
                            VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), vip, m_dwYaoQianShuVIP[vip], 50u);
      return false;
    }
  }
  for (double quality : m_dEquipGradeQuality) {
    if (quality < 0) {
      VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 装备评分品质对应的系数[%f] 必须[0.0, ...)\n",
                            VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), quality);
      return false;
    }
  }
  // EquipGradeAward multiplies the score by this factor, and Saturate would turn a negative
  // product into 0.
  if (m_dEquipGradeAward < 0) {
    VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 装备评分 奖励系数[%f] 必须[0.0, ...)\n",
                          VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), m_dEquipGradeAward);
    return false;
  }
  for (DWORD vip = 0; vip < msc_dwVIPLevelCount; ++vip) {
    if (m_dEquipGradeAwardVIP[vip] < 0) {
      VLMCOMMON_TABLE_ERROR(CONFIG_CHECK,
                            L"函数[%s]\n文件[%s %d行]\n 装备评分 奖励系数 VIP等级[%u]对应的增加系数[%f] 必须[0.0, ...)\n",
                            VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), vip, m_dEquipGradeAwardVIP[vip]);
      return false;
    }
  }
  if (m_wBaiShiLevelMax < m_wBaiShiLevelMin) {
    VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 可以拜师的最底等级[%u] must< 可以拜师的最高等级[%u]\n",
                          VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), static_cast<DWORD>(m_wBaiShiLevelMin),
                          static_cast<DWORD>(m_wBaiShiLevelMax));
    return false;
  }
  // With the test before it, this enforces lowest <= highest < m_wShouTuLevel: 20, 40 and 45 pass,
  // while 20, 40 and 40 fail.
  if (m_wBaiShiLevelMax >= m_wShouTuLevel) {
    VLMCOMMON_TABLE_ERROR(CONFIG_CHECK, L"函数[%s]\n文件[%s %d行]\n 可以收徒的等级[%u] must> 可以拜师的最高等级[%u]\n",
                          VLMCOMMON_TABLE_BLOCK(CONFIG_CHECK), static_cast<DWORD>(m_wShouTuLevel),
                          static_cast<DWORD>(m_wBaiShiLevelMax));
    return false;
  }
  return true;
}

// Picks a formula by n. Nothing is charged up to level 30 or for n up to 3; n = 4 to 8 use fixed
// steps whatever the level; from 9 on the amount grows with n and level. At level 40, n = 10 gives
// 4428 + 40 * 80 = 7628. Above 50 the amount no longer depends on n and gives 145723 at level 40.
DWORD CVLMCommon_Table_Config::GetReliveIncMoney(DWORD n, WORD wLevel) const {
  static const DWORD kSteps[5] = {1043, 1686, 2329, 2972, 3615};  // n = 4 to 8
  const DWORD level = wLevel;
  if (level <= 30 || n <= 3) return 0;
  if (n <= 8) return kSteps[n - 4];
  // The unsigned subtractions do not wrap because n is at least 9 here: 14085 - 11222 and 315 -
  // 270 are the smallest cases.
  if (n <= 20) return 1565u * n - 11222u + level * (35u * n - 270u);
  if (n <= 50) return 1565u * n - 11222u + level * (40u * n - 270u);
  // This equals the previous formula at n = 53.
  return 1850u * level + 71723u;
}

void CVLMCommon_Table_Config::EquipGradeAward(DWORD dwScore, BYTE byVIPLevel, DWORD& dwOut1, DWORD& dwOut2) const {
  const double x = static_cast<double>(dwScore) * m_dEquipGradeAward;
  // A score of 1000 with a factor of 0.5 gives 500 here; a VIP factor of 0.25 then gives 125 in
  // dwOut2, which is the VIP share alone.
  dwOut1 = Saturate(x);
  // The share is computed from the unrounded product. A VIP level outside the table gets 0 instead
  // of reading past the array.
  dwOut2 = byVIPLevel < msc_dwVIPLevelCount ? Saturate(m_dEquipGradeAwardVIP[byVIPLevel] * x) : 0;
}

WORD CVLMCommon_Table_Config::GetZouMaDengNeedTime(const std::wstring& wstrText, bool bFlag) const {
  const WORD speed = bFlag ? m_wZouMaDengSpeedA : m_wZouMaDengSpeedB;
  // Init accepts a speed of 0, so the division below has to be guarded here.
  if (speed == 0) {
    CVLMCommon::Log(CVLMCommon::LOG_ERROR, L"走马灯速度填的是0！！！\n");
    return 0;
  }
  // The length counts UTF-16 units; the product is 16-bit.
  WORD time = static_cast<WORD>(tzp::Utf16Length(wstrText.data(), wstrText.size()) * 15u);
  // Short texts are raised to 400 before the division: 20 units give 300, hence 400, and at speed
  // 2 a time of 200. With 100 units, 1500 / 2 gives 750.
  if (time < 400) time = 400;
  return static_cast<WORD>(time / speed);
}
