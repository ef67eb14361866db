// The skill table's row reader.
#include "VLMCommon_Table_Skill.h"

#include <vector>

#include "RXKernel_Memory.h"
#include "RXKernel_String.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ErrorBlock.h"

// A literal shared by the error macro and VLMCOMMON_TABLE_BLOCK, which fills the function, file
// and line placeholders that open the longer messages. Messages without that opening are given
// only their own values.
#define SKILL_INIT "CVLMCommon_Table_Skill::Init"

namespace {

struct FamilyKinds {
  uint32_t family;
  const char* kinds;  // kinds of the first parameters; the rest are doubles
};

// One letter per parameter, from the first on: d is a double, u a uint32_t and f a float. Family
// 48, "duuuuf", stores a double, four integers and a float; family 7, "du", stores a double, an
// integer and then doubles. The tests in CheckParam are written for these kinds, so a change here
// has to be matched there.
const FamilyKinds kFamilyKinds[] = {
    {7, "du"},     {9, "du"},     {14, "du"},    {66, "du"},     {10002, "du"},  {21, "u"},      {33, "u"},
    {37, "u"},     {46, "u"},     {50, "u"},     {52, "u"},      {63, "u"},      {68, "u"},      {72, "u"},
    {92, "u"},     {93, "u"},     {94, "u"},     {95, "u"},      {96, "u"},      {1300, "u"},    {1400, "u"},
    {10000, "u"},  {22, "dud"},   {10001, "dud"}, {23, "d"},     {48, "duuuuf"}, {83, "dufu"},   {85, "dffd"},
    {86, "uu"},    {90, "d"},     {1000, "uud"}, {1001, "uud"},  {1002, "uud"},  {1003, "uud"},  {1100, "ud"},
    {1200, "udud"}, {1500, "uddud"}, {1600, "duuuuu"},
};

// The kinds of a family's first parameters ("" for a family of doubles only), and the kind
// of parameter i among them.
const char* KindsOf(uint32_t family) {
  for (const FamilyKinds& f : kFamilyKinds) {
    if (f.family == family) return f.kinds;
  }
  return "";
}
char KindOf(const char* kinds, DWORD i) {
  // Walks the text instead of indexing it, so an i beyond its end reads nothing and falls to 'd':
  // with "du", 0 gives d, 1 gives u, and 2 or more gives d.
  for (DWORD k = 0; kinds[k]; ++k)
    if (k == i) return kinds[k];
  return 'd';
}

// The ANSI column: a text of plain ASCII has the same bytes in the ANSI code page; any other
// text goes through the code-page conversion.
void CellAnsi(const wchar_t* text, std::string& out) {
  const wchar_t* end = text;
  // The first character at or above 0x80 ends the scan and has the whole text converted. If none
  // is found, the assign below can narrow each character to one byte without loss.
  for (; *end != L'\0'; ++end) {
    if (static_cast<uint32_t>(*end) >= 0x80u) {
      CRXKernel_String::Unicode2Ansi(text, out);
      return;
    }
  }
  out.assign(text, end);
}

// Cell conversions with the C run time's rules, the row's cells read in order.
typedef CVLMCommon_TabelCursor CELLS;
// Each of these takes the next cell, so the order of the calls decides which column a value comes
// from.
DWORD CellU32(CELLS& cells) { return cells.U32(); }
int CellInt(CELLS& cells) { return cells.I32(); }
double CellReal(CELLS& cells) { return cells.Real(); }

// Lets one set of range tests serve all three kinds; a double holds every uint32_t and float
// exactly.
double AsDouble(const CVLMCommon_TabelValue& value) { return value.AsDouble(); }

// The family's check of parameter i, run right after it is read; false after reporting.
bool CheckParam(const CVLMCommon_Table_Skill& row, DWORD i) {
  // Families without a branch pass unchecked. Parameters arrive in rising order, so a test for i
  // may also read the ones before it, as families 1000 to 1003 and 1500 do. Tests on real numbers
  // take the form !(v > 0.0), which also rejects a NaN because every such comparison with it is
  // false; v < 1.0 is used on integer parameters only.
  const uint32_t family = row.m_Index;
  const DWORD id = row.m_dwID;
  const double v = AsDouble(row.m_Params[i]);
  if (family == 90) {
    if (i == 0 && !(v > 0.0)) {
      VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"技能[%d]挖矿间隔时间[%f] 必须(0,+...)\n", static_cast<int>(id), v);
      return false;
    }
  } else if (family >= 1000 && family <= 1003) {
    const double p1 = AsDouble(row.m_Params[0]);
    if (i == 0 && v < 1.0) {
      VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"技能[%u] 获取NPC个数[%u]最少要1\n", id, static_cast<DWORD>(v));
      return false;
    }
    // Parameter 0 was held to at least 1 a step earlier, so the range is never empty: with 5
    // there, 1 to 5 pass and 6 is reported.
    if (i == 1 && (v < 1.0 || v > p1)) {
      VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"技能[%u] 选取NPC个数[%u]必须[1, 获取NPC个数%u]\n", id, static_cast<DWORD>(v),
                            static_cast<DWORD>(p1));
      return false;
    }
    if (i == 2 && !(v >= 0.5)) {
      VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"技能[%u] 间隔秒[%f]最少要0.5\n", id, v);
      return false;
    }
  } else if (family == 83) {
    if (i == 0 && !(v > 0.0)) {
      VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"技能[%u] 炸弹间的抛出间隔时间[%f]秒 必须(0.0, ...)\n", id, v);
      return false;
    }
    if (i == 1 && v < 1.0) {
      VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"技能[%u] 总共需要抛[%u]个炸弹 必须[1, ...)\n", id, static_cast<DWORD>(v));
      return false;
    }
    if (i == 2 && !(v > 0.0)) {
      VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"技能[%u] 每个炸弹减少HP=最大血量*[%f] 必须(0.0, ...)\n", id, v);
      return false;
    }
    if (i == 3 && v < 1.0) {
      VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"技能[%u] 以NPC为中心 偏移[%u]的矩形区域 必须[1, ...)\n", id,
                            static_cast<DWORD>(v));
      return false;
    }
  } else if (family == 85) {
    static const wchar_t* const kMessages[4] = {
        L"技能[%u] 生成的圣光在[%f]秒后爆炸 必须(0.0, ...)\n",
        L"技能[%u] 爆炸的圣光会攻击[%f]米的范围的目标 必须(0.0, ...)\n",
        L"技能[%u] 被攻击的目标减少HP=最大血量*[%f] 必须(0.0, ...)\n",
        L"技能[%u] 每隔[%f]秒在目标脚下生成一个圣光 必须(0.0, ...)\n",
    };
    // The messages stand in parameter order, so i picks the value and its text together. The bound
    // on i also keeps the index inside the four messages.
    if (i < 4 && !(v > 0.0)) {
      VLMCOMMON_TABLE_ERROR(SKILL_INIT, kMessages[i], id, v);
      return false;
    }
  } else if (family == 1500) {
    if (i == 1 && !(v >= 0.0)) {
      VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"函数[%s]\n文件[%s %d行]\n 技能[%u] 参数1角色掉血比率Min[%f]必须[0.0, ...)\n",
                            VLMCOMMON_TABLE_BLOCK(SKILL_INIT), id, v);
      return false;
    }
    if (i == 2 && !(v >= 0.0)) {
      VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"函数[%s]\n文件[%s %d行]\n 技能[%u] 参数2NPC掉血比率[%f]必须[0.0, ...)\n",
                            VLMCOMMON_TABLE_BLOCK(SKILL_INIT), id, v);
      return false;
    }
    if (i == 4) {
      if (!(v >= 0.0)) {
        VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"函数[%s]\n文件[%s %d行]\n 技能[%u] 参数1角色掉血比率Max[%f]必须[0.0, ...)\n",
                              VLMCOMMON_TABLE_BLOCK(SKILL_INIT), id, v);
        return false;
      }
      // The upper ratio can be compared only now, at parameter 4, because the lower one was stored
      // at parameter 1. With a lower ratio of 0.2, an upper one of 0.2 passes and 0.1 is reported.
      const double p2 = AsDouble(row.m_Params[1]);
      if (v < p2) {
        VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"函数[%s]\n文件[%s %d行]\n 技能[%u] 参数1角色掉血比率Max[%f]必须[%f, ...)\n",
                              VLMCOMMON_TABLE_BLOCK(SKILL_INIT), id, v, p2);
        return false;
      }
    }
  }
  return true;
}

// A 0-or-1 cell; false (after reporting with the message) for any other value.
bool ReadSwitch(CELLS& cell, const wchar_t* pszMessage, bool bBlock, DWORD id, bool& bOut) {
  // bBlock must agree with the message: true when the text opens with the function, file and line
  // placeholders, false when it starts with the skill id. Otherwise the arguments would not line
  // up with the placeholders. bOut is left untouched on a fault.
  const int v = CellInt(cell);
  if (v != 0 && v != 1) {
    if (bBlock)
      VLMCOMMON_TABLE_ERROR(SKILL_INIT, pszMessage, VLMCOMMON_TABLE_BLOCK(SKILL_INIT), id, v);
    else
      VLMCOMMON_TABLE_ERROR(SKILL_INIT, pszMessage, id, v);
    return false;
  }
  bOut = v != 0;
  return true;
}

// A range-checked int cell of the columns 6 to 10.
bool ReadRange(CELLS& cell, int nMin, int nMax, const wchar_t* pszMessage, DWORD id, int& nOut) {
  // Both bounds are allowed. nOut is set before the test, so after a failure it holds the rejected
  // number. The message must open with the function, file and line placeholders.
  nOut = CellInt(cell);
  if (nOut < nMin || nOut > nMax) {
    VLMCOMMON_TABLE_ERROR(SKILL_INIT, pszMessage, VLMCOMMON_TABLE_BLOCK(SKILL_INIT), id, nOut);
    return false;
  }
  return true;
}

}  // namespace

CVLMCommon_Table_Skill::CVLMCommon_Table_Skill()
    : m_dwID(0), m_bAbolish(false), m_dwLevel(0), m_LaunchType(CVLMCommon_Skill::LAUNCH_TYPE_NONE), m_nLaunchObj(0),
      m_byFlags(0), m_nAttackType(0), m_nSkillType(0), m_Index(CVLMCommon_Skill::INDEX_NONE),
      m_bAttackInvisible(false), m_dValue15(0), m_bCanOnMount(false), m_bDismountOnCast(false), m_bNeedWeapon(false),
      m_fValue19(0), m_dValue20(0), m_dCD(0), m_nValue22(0), m_fValue23(0), m_nValue24(0), m_dValue25(0),
      m_nValue26(0), m_nValue27(0), m_fValue28(0), m_nValue29(0), m_dSrcBuffGaiLv(), m_dwSrcBuffID(),
      m_dDesBuffGaiLv(), m_dwDesBuffID(), m_dwShenQiSubSort(0), m_dwValue43(0), m_dValue44(0), m_dwValue45(0),
      m_dwValue47(0), m_nValue49(0), m_nValue51(0), m_dValue53(0) {}

// Uses the same lookup as ReadRow, so the letter returned matches the type stored for a loaded
// parameter.
char CVLMCommon_Table_Skill::ParamKind(CVLMCommon_Skill::INDEX eIndex, DWORD i) { return KindOf(KindsOf(eIndex), i); }

bool CVLMCommon_Table_Skill::Init(const wchar_t* pszPath, SKILLS& mapSkills, INDEXS& mapIndexs,
                                  CVLMCommon_TabelArena& rows) {
  // The rows are read as the file is cut: no list of the file's cells is kept.
  bool stopped = false;  // by a row's fault, reported where it was found
  // Lives for one load and is handed to every row, so that ReadRow can reuse the text converted
  // for the row before.
  ANSI_LAST ansi;
  // The callback returns false to end the load at the first faulty row. The stopped flag then
  // tells that case from a failed file read, which has had no report yet and gets one below.
  const bool read = CVLMCommon::LoadTabelCursor(pszPath, msc_dwColumns, true, [&](CVLMCommon_TabelCursor& cells) {
    stopped = !ReadRow(cells, mapSkills, mapIndexs, rows, ansi);
    return !stopped;
  });
  if (!read && !stopped) {
    VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"函数[%s]\n文件[%s %d行]\n 技能表[%s]错误的 加载失败\n",
                          VLMCOMMON_TABLE_BLOCK(SKILL_INIT), pszPath ? pszPath : L"");
  }
  return read;
}

bool CVLMCommon_Table_Skill::ReadRow(CVLMCommon_TabelCursor& cells, SKILLS& mapSkills, INDEXS& mapIndexs,
                                     CVLMCommon_TabelArena& rows, ANSI_LAST& ansi) {
  {
    // Column n, read in order: every column from 1 to 53 is read once, left to right.
    auto c = [&cells](size_t) -> CELLS& { return cells; };
    // The number given to c is only a label; the cursor decides what is read. Leaving out a column
    // or swapping two reads would put wrong cells into the fields that follow.
    const DWORD id = CellU32(c(1));
    if (mapSkills.count(id)) {
      VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"函数[%s]\n文件[%s %d行]\n 技能[%u]错误的 重复\n",
                            VLMCOMMON_TABLE_BLOCK(SKILL_INIT), id);
      return false;
    }
    CVLMCommon_Table_Skill* row = rows.New<CVLMCommon_Table_Skill>();
    if (!row) return false;
    // Stored before the remaining columns are read, so a fault further down leaves this row in the
    // map with only its earlier columns filled. The row is created in the arena, and the map just
    // points to it.
    mapSkills[id] = row;
    CVLMCommon_Table_Skill& r = *row;
    r.m_dwID = id;

    c(2).Str(r.m_wstrText1);
    c(3).Str(r.m_wstrText2);
    r.m_bAbolish = c(4).I64() != 0;
    r.m_dwLevel = CellU32(c(5));
    int v = 0;
    if (!ReadRange(c(6), 1, 3, L"函数[%s]\n文件[%s %d行]\n 技能[%u]错误的 释放类型[%d]\n", id, v)) return false;
    r.m_LaunchType = static_cast<CVLMCommon_Skill::LAUNCH_TYPE>(v);
    if (!ReadRange(c(7), 1, 2, L"函数[%s]\n文件[%s %d行]\n 技能[%u]错误的 由那类对象释放[%d]\n", id, r.m_nLaunchObj))
      return false;
    // Keeps the three lowest bits and drops the rest without a report: 9 becomes 1.
    r.m_byFlags = static_cast<BYTE>(c(8).I64() & 0x7);
    if (!ReadRange(c(9), 1, 2, L"函数[%s]\n文件[%s %d行]\n 技能[%u]错误的 攻击类型[%d]\n", id, r.m_nAttackType))
      return false;
    if (!ReadRange(c(10), 1, 2, L"函数[%s]\n文件[%s %d行]\n 技能[%u]错误的 技能类型[%d]\n", id, r.m_nSkillType))
      return false;
    r.m_Index = static_cast<CVLMCommon_Skill::INDEX>(CellInt(c(11)));

    // A level must be unique within its family, not over the whole table: families 7 and 9 may
    // both have a level 1. operator[] creates the family's map at its first row. The family number
    // itself is not checked, and one not listed in kFamilyKinds simply gets doubles as parameters.
    LEVELS& levels = mapIndexs[r.m_Index];
    if (levels.count(r.m_dwLevel)) {
      VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"函数[%s]\n文件[%s %d行]\n 技能[%u]错误的 等级[%u]重复\n",
                            VLMCOMMON_TABLE_BLOCK(SKILL_INIT), id, r.m_dwLevel);
      return false;
    }
    levels[r.m_dwLevel] = id;

    // Two optional group cells, where 0 means none. The file counts groups from 1 to 5 and the set
    // from 0 to 4, so cells 5 and 0 store just 4, while 3 and 3 fail at the second insert.
    for (int col = 12; col <= 13; ++col) {
      const DWORD g = CellU32(c(col));
      if (g == 0) continue;
      if (g > 5) {
        VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"函数[%s]\n文件[%s %d行]\n 技能[%u]错误的 公共CD组号[%u] 必须[1,%u]\n",
                              VLMCOMMON_TABLE_BLOCK(SKILL_INIT), id, g, 5u);
        return false;
      }
      if (!r.m_setCommonCDGroup.insert(g - 1).second) {
        VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"函数[%s]\n文件[%s %d行]\n 技能[%u]错误的 公共CD组号[%u]重复\n",
                              VLMCOMMON_TABLE_BLOCK(SKILL_INIT), id, g);
        return false;
      }
    }

    if (!ReadSwitch(c(14), L"函数[%s]\n文件[%s %d行]\n 技能[%u] 是否攻击隐身目标[%i] 只能是[0,1]\n", true, id,
                    r.m_bAttackInvisible))
      return false;
    r.m_dValue15 = CellReal(c(15));
    if (!ReadSwitch(c(16), L"函数[%s]\n文件[%s %d行]\n 技能[%u] 能否在坐骑上释放[%i] 只能是[0,1]\n", true, id,
                    r.m_bCanOnMount))
      return false;
    // Read independently of column 16: a row may ask for the dismount without allowing the cast on
    // a mount, and no fault is reported.
    if (!ReadSwitch(c(17), L"技能[%u] 若能在坐骑上释放 则释放时是否自动下马[%i] 只能是[0,1]\n", false, id,
                    r.m_bDismountOnCast))
      return false;
    if (!ReadSwitch(c(18), L"技能[%u] 若释放时是否需要武器[%i] 只能是[0,1]\n", false, id, r.m_bNeedWeapon)) return false;

    r.m_fValue19 = static_cast<float>(CellReal(c(19)));
    r.m_dValue20 = CellReal(c(20));
    r.m_dCD = CellReal(c(21));
    // Raises a short cooldown to the minimum instead of rejecting the row. The negated test also
    // catches a NaN, which cd < minimum would let through.
    if (!(r.m_dCD >= msc_dCDMin)) r.m_dCD = msc_dCDMin;
    r.m_nValue22 = CellInt(c(22));
    r.m_fValue23 = static_cast<float>(CellReal(c(23)));
    r.m_nValue24 = CellInt(c(24));
    r.m_dValue25 = CellReal(c(25));
    r.m_nValue26 = CellInt(c(26));
    r.m_nValue27 = CellInt(c(27));
    r.m_fValue28 = static_cast<float>(CellReal(c(28)));
    r.m_nValue29 = CellInt(c(29));
    r.m_dSrcBuffGaiLv[0] = CellReal(c(30));
    r.m_dwSrcBuffID[0] = CellU32(c(31));
    // Chance and id alternate in the file: k = 0 reads columns 32 and 33, k = 1 reads 34 and 35.
    // The parameters start at 36, so a different pair count would need the later columns
    // renumbered.
    for (DWORD k = 0; k < msc_dwDesBuffCount; ++k) {
      r.m_dDesBuffGaiLv[k] = CellReal(c(32 + 2 * k));
      r.m_dwDesBuffID[k] = CellU32(c(33 + 2 * k));
    }

    // Depends on the family from column 11, which is why that column has to be read before the
    // parameters.
    const char* const kinds = KindsOf(r.m_Index);
    for (DWORD i = 0; i < msc_dwParams; ++i) {
      CELLS& cell = c(36 + i);
      // The cast picks the type that the parameter value holds, so it has to follow the letter;
      // anything but u and f is stored as a double.
      switch (KindOf(kinds, i)) {
        case 'u': r.m_Params[i] = static_cast<uint32_t>(CellU32(cell)); break;
        case 'f': r.m_Params[i] = static_cast<float>(CellReal(cell)); break;
        default: r.m_Params[i] = CellReal(cell); break;
      }
      // Checked before the next cell is read, so a row stops at its first bad parameter.
      if (!CheckParam(r, i)) return false;
    }

    r.m_dwShenQiSubSort = CellU32(c(42));
    // Unsigned, so the upper bound is enough: 0 to 3 pass.
    if (r.m_dwShenQiSubSort >= 4) {
      VLMCOMMON_TABLE_ERROR(SKILL_INIT, L"错误的神器子类型[%u]\n", r.m_dwShenQiSubSort);
      return false;
    }
    r.m_dwValue43 = CellU32(c(43));
    r.m_dValue44 = CellReal(c(44));
    r.m_dwValue45 = CellU32(c(45));
    {
      // A text like the row before's has the same conversion.
      const std::wstring_view text = c(46).Text();
      // Saves the conversion when neighbouring rows repeat a text. bSet covers the first row,
      // where an empty cell would equal the still empty cache before anything had been converted.
      // Text and result are replaced together, so they always belong to each other.
      if (!ansi.bSet || text != ansi.wstrText) {
        ansi.wstrText.assign(text.data(), text.size());
        CellAnsi(ansi.wstrText.c_str(), ansi.strAnsi);
        ansi.bSet = true;
      }
      r.m_strAnsi46 = ansi.strAnsi;
    }
    r.m_dwValue47 = CellU32(c(47));
    r.m_wstrText3.Assign(c(48).Text(), ansi.text3);
    r.m_nValue49 = CellInt(c(49));
    c(50).Str(r.m_wstrText4);
    r.m_nValue51 = CellInt(c(51));
    r.m_wstrText5.Assign(c(52).Text(), ansi.text5);
    r.m_dValue53 = CellReal(c(53));
  }
  return true;
}
