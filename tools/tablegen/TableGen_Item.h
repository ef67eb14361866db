#pragma once
// Generators of valid item-table files: the eight item kind files, the suit file, the
// attribute-pill file and the pill and equipment grade files. Rows come with every cell
// set to a value that loads; tests change single cells by column number and write the
// files under a table folder with the paths the tables read.
#include <cstdint>
#include <string>
#include <vector>

#include "TableSupport.h"

namespace tzt {

typedef std::vector<std::wstring> TableRow;

// Columns of the equipment file (148 cells).
namespace EquipCol {
const size_t kTypeID = 0, kName = 1, kResID = 2, kValueC = 3, kBuy = 4, kSell = 5, kClass = 6, kLevel = 7;
const size_t kFlags = 8;  // 8 permission flags
const size_t kBind = 16, kColour = 17, kNaiJiuMax = 18, kValueD = 19, kHeChengMain = 20, kHeChengFlag = 21;
const size_t kBase = 23;  // attribute i: minimum at kBase + 2i, maximum at kBase + 2i + 1
const size_t kPlusCount = 33;
const size_t kPlus = 34;      // attribute j: kPlus + 6j + {0 weight, 1 must-appear, 2 min, 3 max, 4, 5}
const size_t kReclaim = 118;  // 6 reclaim values
const size_t kHeCheng4Cost = 124, kHeCheng8Cost = 125, kReclaimLevelMax = 126;
const size_t kReclaimGrade = 127;  // 21 score bonuses
const size_t kCount = 148;
}  // namespace EquipCol

// Columns of the expendable file (28 cells) that tests and the demo set change.
namespace ExpendCol {
const size_t kFlags = 7;               // 8 permission flags
const size_t kGuideFlag = kFlags + 6;  // permission flag 6: a guide item
}  // namespace ExpendCol

// Column counts of the kind files, in load order.
const size_t kEquipColumns = 148, kExpendColumns = 28, kTaskColumns = 19, kCaiLiaoColumns = 16, kZuoQiColumns = 58,
             kTuZhiColumns = 24, kZhiHunColumns = 16, kShenQiColumns = 22;

// One valid row of each kind; the shared block gives resource id 7, buy 100, sell 40,
// class 255, level 1 and permission flags 1, 1, 1, 1, 1, 1, 0, 0.
// The durability maximum of every generated equipment row (the shown value; an item's own
// durability is kept in hundredths of it).
constexpr uint16_t kEquipDurabilityMax = 100;
TableRow EquipRow(uint32_t dwTypeID, const std::wstring& name = L"装备");
TableRow ExpendRow(uint32_t dwTypeID, const std::wstring& name = L"药水");
TableRow TaskRow(uint32_t dwTypeID, const std::wstring& name = L"任务道具");
TableRow CaiLiaoRow(uint32_t dwTypeID, const std::wstring& name = L"材料");
TableRow ZuoQiRow(uint32_t dwTypeID, const std::wstring& name = L"坐骑");
TableRow TuZhiRow(uint32_t dwTypeID, const std::wstring& name = L"图纸");
TableRow ZhiHunRow(uint32_t dwTypeID, const std::wstring& name = L"装备之魂");
TableRow ShenQiRow(uint32_t dwTypeID, const std::wstring& name = L"神器");

// The eight kind files; each begins with a header of its column count.
struct ItemFiles {
  TableText equip, expend, task, cailiao, zuoqi, tuzhi, zhihun, shenqi;

  // Headers only (every file loads, the table stays empty).
  static ItemFiles Empty();
  // One row of each kind: 501001 (a hat), 301001, 401001, 601001, 701001, 901001, 801001,
  // 1001001.
  static ItemFiles OnePerKind();
  // Writes the files under tableDir ("<tableDir>/common/item/equip.txt", ...).
  bool Write(const std::string& tableDir) const;
};

// The suit file: a row of name, up to ten part ids (the rest 0) and up to five bonuses
// {parts worn, attribute, value} (the rest 0, 0, 0).
struct SuitBonus {
  uint32_t count, attr;
  int32_t value;
};
TableText SuitTable();
TableRow SuitRow(const std::wstring& name, const std::vector<uint32_t>& parts, const std::vector<SuitBonus>& bonuses);

// The attribute-pill file: type id, pill type, grade, then per class 0-3 the gains of
// pills 1-7.
typedef std::vector<std::vector<uint32_t>> ClassGains;  // 4 classes x 7 values (missing: 0)
TableText AttrDanTable();
TableRow AttrDanRow(uint32_t dwTypeID, uint32_t type, uint32_t grade, const ClassGains& gains);

// The pill grade file: pill type, grade, then per class 0-3 the score of pills 1-7.
TableText AttrDanGradeTable();
TableRow AttrDanGradeRow(uint32_t type, uint32_t grade, const ClassGains& scores);

// The equipment grade file: one row per class, 5 base and 14 plus weights.
TableText EquipGradeTable();
TableRow EquipGradeRow(const std::vector<double>& base, const std::vector<double>& plus);

// Paths of these files under a table folder.
std::string SuitPath(const std::string& tableDir);
std::string AttrDanPath(const std::string& tableDir);
std::string AttrDanGradePath(const std::string& tableDir);
std::string EquipGradePath(const std::string& tableDir);

}  // namespace tzt
