// The quest tables: the two file readers and the server-mode linking of parents.
#include "VLMCommon_Table_TaskMgr.h"

#include <string>
#include <vector>

#include "RXKernel_Memory.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_ErrorBlock.h"

// Loads the quests and then their steps, keeps the quests in a map by id and answers lookups. The
// table loader hands each row's cursor to a callback, and ReadTask or ReadTaskStep takes the cells
// strictly left to right, so the order of the reads is the column layout. The quests must be in
// the map before the steps are read, because a step is attached to the quest its first cell names.
// They must also all be there before LinkParents runs in server mode, because a parent may stand
// in a later row than its child.
#define TASKMGR_INITTASK "CVLMCommon_Table_TaskMgr::InitTask"
#define TASKMGR_INITTASKSTEP "CVLMCommon_Table_TaskMgr::InitTaskStep"

CVLMCommon_Table_TaskMgr CVLMCommon::m_TableTaskMgr;

namespace {

// Here CELL is a moving cursor, while in the quest and step classes it is a pointer to cells; the
// InitParam calls below therefore pick the cursor overloads.
typedef CVLMCommon_TabelCursor CELL;  // a row's cells, read left to right

int64_t Next64(CELL& it) { return it.I64(); }
int32_t Next32(CELL& it) { return it.I32(); }
double NextReal(CELL& it) { return it.Real(); }

// Reads one award item (id, count, flag); stored at the group's next free place unless its
// id is 0. Returns whether it was stored.
bool ReadItem(CELL& it, CVLMCommon_Table_Task::CAwardItem* group, DWORD& stored) {
  // All three cells are read before the id is tested, so an empty place still moves the cursor on
  // to the next item. With ids 0 and 7 in a group of two, item 7 lands at index 0 and stored ends
  // at 1.
  const DWORD id = static_cast<DWORD>(Next64(it));
  const BYTE count = static_cast<BYTE>(Next32(it));
  const BYTE flag = static_cast<BYTE>(Next32(it));
  if (id == 0) return false;
  CVLMCommon_Table_Task::CAwardItem& item = group[stored++];
  item.m_dwTypeID = id;
  item.m_byCount = count;
  item.m_byFlag = flag;
  return true;
}

bool IsLuaTask(DWORD type) {
  return type == CVLMCommon_Table_Task::TYPE_LUA_3 || type == CVLMCommon_Table_Task::TYPE_LUA_4 ||
         type == CVLMCommon_Table_Task::TYPE_LUA_5;
}

}  // namespace

CVLMCommon_Table_TaskMgr::~CVLMCommon_Table_TaskMgr() { Quit(); }

bool CVLMCommon_Table_TaskMgr::Init() {
  // The test stops at the first failure: without a complete quest table no step is read.
  if (!InitTask() || !InitTaskStep()) {
    VLMCOMMON_TABLE_ERROR_BARE("CVLMCommon_Table_TaskMgr::Init");
    return false;
  }
  return true;
}

void CVLMCommon_Table_TaskMgr::Quit() {
  // The quests go before the arenas are cleared, because each quest's destructor asks the step
  // arena whether it owns the steps and destroys them in place.
  for (auto& entry : *this) {
    if (m_TaskRows.Owns(entry.second))
      CVLMCommon_TabelArena::Destroy(entry.second);
    else
      RX_DELETE(entry.second);
  }
  clear();
  m_TaskRows.Clear();
  m_StepRows.Clear();
}

CVLMCommon_Table_Task* CVLMCommon_Table_TaskMgr::Query(DWORD dwID) {
  // Uses find, since operator[] would insert a null quest for an unknown id, which LinkParents
  // would then dereference.
  const auto it = find(dwID);
  return it == end() ? nullptr : it->second;
}

const CVLMCommon_Table_Task* CVLMCommon_Table_TaskMgr::Query(DWORD dwID) const {
  const auto it = find(dwID);
  return it == end() ? nullptr : it->second;
}

bool CVLMCommon_Table_TaskMgr::InitTask() {
  const bool bGS = CVLMCommon::ms_IsGS;
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/Task.txt";
  // The root entry comes before the first row, once the file is read and its cells counted.
  bool rooted = false;
  bool stopped = false;  // by a row's fault, reported where it was found
  const bool read =
      CVLMCommon::LoadTabelCursor(path.c_str(), CVLMCommon_Table_Task::msc_dwColumns, true, [&](CELL& r) {
        // Set before the row's work and cleared only after it succeeds, so each early return
        // leaves it true. A failed read with the flag still false came from the loader itself and
        // is reported below.
        stopped = true;
        if (!rooted && !AddRoot()) return false;
        rooted = true;
        if (!ReadTask(r, bGS)) return false;
        stopped = false;
        return true;
      });
  if (!read && !stopped) {
    VLMCOMMON_TABLE_ERROR(TASKMGR_INITTASK, L"函数[%s]\n文件[%s %d行]\n 表[%s]读取出错\n",
                          VLMCOMMON_TABLE_BLOCK(TASKMGR_INITTASK), path.c_str());
    return false;
  }
  // A file without rows never runs the callback, so the root entry is made here instead.
  if (!read || (!rooted && !AddRoot())) return false;
  return bGS ? LinkParents() : true;
}

bool CVLMCommon_Table_TaskMgr::AddRoot() {
  // As the root enters the map before the first row, ReadTask refuses a row that uses the root's
  // id as a duplicate.
  if (count(CVLMCommon_Table_Task::msc_dwRootID)) return true;
  CVLMCommon_Table_Task* root = m_TaskRows.New<CVLMCommon_Table_Task>();
  if (!root) return false;
  root->m_dwID = CVLMCommon_Table_Task::msc_dwRootID;
  (*this)[root->m_dwID] = root;
  return true;
}

bool CVLMCommon_Table_TaskMgr::ReadTask(CELL& it, bool bGS) {
  {
    // Narrowing keeps the low 32 bits: a value of -1 becomes 4294967295, which is the root's key,
    // and is refused as a duplicate.
    const DWORD id = static_cast<DWORD>(Next64(it));
    if (count(id)) {
      VLMCOMMON_TABLE_ERROR(TASKMGR_INITTASK, L"函数[%s]\n文件[%s %d行]\n 任务ID[%u]重复\n",
                            VLMCOMMON_TABLE_BLOCK(TASKMGR_INITTASK), id);
      return false;
    }
    // The quest enters the map before its other cells are checked, so a row that fails further
    // down stays there partly filled until Quit destroys it.
    CVLMCommon_Table_Task* task = m_TaskRows.New<CVLMCommon_Table_Task>();
    if (!task) return false;
    (*this)[id] = task;
    task->m_dwID = id;

    it.Str(task->m_wstrName);
    task->m_dwType = static_cast<DWORD>(Next64(it));
    task->m_bFlag = Next64(it) != 0;
    task->m_dwValue = static_cast<DWORD>(Next64(it));
    if (task->m_dwType >= CVLMCommon_Table_Task::msc_dwTypeMax) {
      VLMCOMMON_TABLE_ERROR(TASKMGR_INITTASK, L"函数[%s]\n文件[%s %d行]\n 任务[%u] 类型[%u] 必须[0,%u)\n",
                            VLMCOMMON_TABLE_BLOCK(TASKMGR_INITTASK), id, task->m_dwType,
                            CVLMCommon_Table_Task::msc_dwTypeMax);
      return false;
    }

    // The award takes 49 cells: the money kind, four amounts, 24 for eight profession items, 12
    // for four choosable items, and 8 for two random items with their chances.
    CVLMCommon_Table_Task::CAward& award = task->m_Award;
    award.m_byMoneyType = static_cast<BYTE>(Next32(it));
    if (award.m_byMoneyType >= CVLMCommon_Table_Task::msc_dwMoneyTypeMax) {
      VLMCOMMON_TABLE_ERROR(TASKMGR_INITTASK,
                            L"函数[%s]\n文件[%s %d行]\n 任务配置 任务ID=[%u]的奖励金钱类型=[%u] 必须[0,%u)\n",
                            VLMCOMMON_TABLE_BLOCK(TASKMGR_INITTASK), id, static_cast<DWORD>(award.m_byMoneyType),
                            CVLMCommon_Table_Task::msc_dwMoneyTypeMax);
      return false;
    }
    for (DWORD& money : award.m_dwMoney) money = static_cast<DWORD>(Next64(it));

    // Each counter is both the number of items stored in its group and the index of the next free
    // place.
    DWORD professionItems[CVLMCommon_Table_Task::msc_dwProfessions] = {};
    for (DWORD p = 0; p < CVLMCommon_Table_Task::msc_dwProfessions; ++p)
      for (DWORD k = 0; k < CVLMCommon_Table_Task::msc_dwProfessionItems; ++k)
        ReadItem(it, award.m_ProfessionItems[p], professionItems[p]);
    DWORD selectItems = 0;
    for (DWORD k = 0; k < CVLMCommon_Table_Task::msc_dwSelectItems; ++k) ReadItem(it, award.m_SelectItems, selectItems);
    DWORD randomItems = 0;
    for (DWORD k = 0; k < CVLMCommon_Table_Task::msc_dwRandomItems; ++k) {
      // The place is noted before ReadItem moves the counter. If the first random item is empty
      // and the second has chance 0.3, both passes see index 0 and 0.3 is stored there; the empty
      // item's chance is still read to keep the columns aligned.
      const DWORD at = randomItems;
      const bool stored = ReadItem(it, award.m_RandomItems, randomItems);
      const double chance = NextReal(it);
      if (stored) award.m_dRandomGaiLv[at] = chance;
    }
    // The choosable items share one slot, as the player takes one of them. Two profession items,
    // three choosable and one random give 2 + 1 + 1 = 4 slots; the largest possible count is 5.
    for (DWORD p = 0; p < CVLMCommon_Table_Task::msc_dwProfessions; ++p)
      task->m_bySlotCounts[p] = static_cast<BYTE>(professionItems[p] + (selectItems ? 1 : 0) + randomItems);

    // The server branch consumes eight cells, the same number that the client branch skips, and
    // leaves the two client texts unread.
    if (bGS) {
      for (DWORD k = 0; k < CVLMCommon_Table_Task::msc_dwParents; ++k) {
        const DWORD parent = static_cast<DWORD>(Next64(it));
        if (parent == 0) continue;
        // A parent named twice would make LinkParents enter this quest twice among that parent's
        // children.
        for (DWORD j = 0; j < task->m_dwParentCount; ++j) {
          if (task->m_dwParentIDs[j] == parent) {
            VLMCOMMON_TABLE_ERROR(TASKMGR_INITTASK,
                                  L"函数[%s]\n文件[%s %d行]\n 任务[%u] 遇到重复的父任务[%u] 父任务不允许重复\n",
                                  VLMCOMMON_TABLE_BLOCK(TASKMGR_INITTASK), id, parent);
            return false;
          }
        }
        task->m_dwParentIDs[task->m_dwParentCount++] = parent;
      }
      const DWORD popup = static_cast<DWORD>(Next32(it));
      // The value is unsigned here, so a negative cell becomes a large number and is refused as
      // well.
      if (popup > 1) {
        VLMCOMMON_TABLE_ERROR(TASKMGR_INITTASK, L"函数[%s]\n文件[%s %d行]\n 任务[%u] 是否自动弹出[%u] 允许取值set(0,1)\n",
                              VLMCOMMON_TABLE_BLOCK(TASKMGR_INITTASK), id, popup);
        return false;
      }
      task->m_bAutoPopup = popup != 0;
      task->m_dwGSValue1 = static_cast<DWORD>(Next64(it));
      task->m_wMinLevel = static_cast<WORD>(Next32(it));
      task->m_wMaxLevel = static_cast<WORD>(Next32(it));
      // Equal bounds pass and describe a single level.
      if (task->m_wMinLevel > task->m_wMaxLevel) {
        VLMCOMMON_TABLE_ERROR(TASKMGR_INITTASK, L"函数[%s]\n文件[%s %d行]\n 任务配置 任务ID=[%u] 等级范围[%u, %u] \n",
                              VLMCOMMON_TABLE_BLOCK(TASKMGR_INITTASK), id, static_cast<DWORD>(task->m_wMinLevel),
                              static_cast<DWORD>(task->m_wMaxLevel));
        return false;
      }
      task->m_dwGSValue2 = static_cast<DWORD>(Next64(it));
      // InitParam decides by m_dwType, set above, and consumes one cell for either outcome of that
      // choice.
      if (!task->InitParam(it)) {
        VLMCOMMON_TABLE_ERROR_BARE(TASKMGR_INITTASK);
        return false;
      }
    } else {
      it.Skip(CVLMCommon_Table_Task::msc_dwGSColumns);
      it.Str(task->m_wstrDesc);
      it.Str(task->m_wstrDialog);
    }
  }
  return true;
}

bool CVLMCommon_Table_TaskMgr::LinkParents() {
  // The map runs in ascending id order, so each parent's children are listed by id and not by file
  // order. Links made before a fault remain.
  for (auto& entry : *this) {
    CVLMCommon_Table_Task* task = entry.second;
    for (DWORD j = 0; j < task->m_dwParentCount; ++j) {
      const DWORD parentID = task->m_dwParentIDs[j];
      CVLMCommon_Table_Task* parent = Query(parentID);
      if (!parent) {
        VLMCOMMON_TABLE_ERROR(TASKMGR_INITTASK, L"函数[%s]\n文件[%s %d行]\n 任务配置 任务ID=[%u]的父任务ID=[%u]没找到\n",
                              VLMCOMMON_TABLE_BLOCK(TASKMGR_INITTASK), task->m_dwID, parentID);
        return false;
      }
      // With the Lua test below, this leaves types 0, 1, 6 and 7 as parents. The root entry keeps
      // type 0, so a quest may name it as its parent.
      if (parent->m_dwType == CVLMCommon_Table_Task::TYPE_DAILY) {
        VLMCOMMON_TABLE_ERROR(TASKMGR_INITTASK,
                              L"函数[%s]\n文件[%s %d行]\n 任务配置 任务ID=[%u]的父任务ID=[%u]是日常任务 日常任务不能做父任务\n",
                              VLMCOMMON_TABLE_BLOCK(TASKMGR_INITTASK), task->m_dwID, parentID);
        return false;
      }
      if (IsLuaTask(parent->m_dwType)) {
        VLMCOMMON_TABLE_ERROR(TASKMGR_INITTASK,
                              L"函数[%s]\n文件[%s %d行]\n 任务配置 任务ID=[%u]的父任务ID=[%u]是Lua任务 不能做父任务\n",
                              VLMCOMMON_TABLE_BLOCK(TASKMGR_INITTASK), task->m_dwID, parentID);
        return false;
      }
      parent->m_Children.Append() = task;
    }
  }
  return true;
}

bool CVLMCommon_Table_TaskMgr::InitTaskStep() {
  const bool bGS = CVLMCommon::ms_IsGS;
  const std::wstring path = CVLMCommon::ms_wstrTableDir + L"/common/TaskStep.txt";
  bool stopped = false;  // by a row's fault, reported where it was found
  // Both variables outlive the callback, which carries the last quest from row to row. The null
  // start forces a lookup for the first step, even if its quest id is 0 like lastID.
  CVLMCommon_Table_Task* last = nullptr;  // the quest of the step before, under its id
  DWORD lastID = 0;
  const bool read =
      CVLMCommon::LoadTabelCursor(path.c_str(), CVLMCommon_Table_TaskStep::msc_dwColumns, true, [&](CELL& r) {
        stopped = !ReadTaskStep(r, bGS, last, lastID);
        return !stopped;
      });
  if (!read && !stopped) {
    VLMCOMMON_TABLE_ERROR(TASKMGR_INITTASKSTEP, L"函数[%s]\n文件[%s %d行]\n 表[%s]读取出错\n",
                          VLMCOMMON_TABLE_BLOCK(TASKMGR_INITTASKSTEP), path.c_str());
  }
  return read;
}

bool CVLMCommon_Table_TaskMgr::ReadTaskStep(CELL& it, bool bGS, CVLMCommon_Table_Task*& last, DWORD& lastID) {
  {
    const DWORD taskID = static_cast<DWORD>(Next64(it));
    // The steps of a quest mostly follow one another; no row is added or removed meanwhile.
    CVLMCommon_Table_Task* task = last != nullptr && lastID == taskID ? last : Query(taskID);
    last = task;
    lastID = taskID;
    if (!task) {
      VLMCOMMON_TABLE_ERROR(TASKMGR_INITTASKSTEP,
                            L"函数[%s]\n文件[%s %d行]\n 任务步骤读取错误，找不到步骤所属于的任务[%u]\n",
                            VLMCOMMON_TABLE_BLOCK(TASKMGR_INITTASKSTEP), taskID);
      return false;
    }
    CVLMCommon_Table_TaskStep* step = m_StepRows.New<CVLMCommon_Table_TaskStep>();
    if (!step) return false;
    // Tells the quest's destructor which arena made its steps; without it an arena step would go
    // to RX_DELETE. The step is attached before its cells are checked, so the quest also destroys
    // one whose row fails.
    task->m_pStepRows = &m_StepRows;
    task->m_Steps.Append() = step;
    step->m_dwTaskID = taskID;

    step->m_nType = Next32(it);
    // A negative type passes this upper bound and is refused later by the default case of the
    // step's grammar.
    if (step->m_nType >= CVLMCommon_Table_TaskStep::msc_nTypeMax) {
      VLMCOMMON_TABLE_ERROR(TASKMGR_INITTASKSTEP, L"函数[%s]\n文件[%s %d行]\n 任务[%u]步骤类型[%u]错误 取值范围[0,%u)\n",
                            VLMCOMMON_TABLE_BLOCK(TASKMGR_INITTASKSTEP), taskID, static_cast<DWORD>(step->m_nType),
                            static_cast<DWORD>(CVLMCommon_Table_TaskStep::msc_nTypeMax));
      return false;
    }
    step->m_dwValue1 = static_cast<DWORD>(Next64(it));
    step->m_dwValue2 = static_cast<DWORD>(Next64(it));
    step->m_fValue1 = static_cast<float>(NextReal(it));
    step->m_fValue2 = static_cast<float>(NextReal(it));
    // Needs m_nType and m_dwTaskID set, and leaves the cursor after the eleven parameter cells
    // even when it fails, with the state slots next.
    if (!step->InitParam(it)) {
      VLMCOMMON_TABLE_ERROR_BARE(TASKMGR_INITTASKSTEP);
      return false;
    }
    // Three slots of six cells fill columns 18 to 35; slots 0, 3 and 4 keep their zeros. B comes
    // before A in the file, unlike in the struct.
    for (DWORD slot : {1u, 2u, 5u}) {
      CVLMCommon_Table_TaskStep::CState& state = step->m_States[slot];
      state.m_dwB = static_cast<DWORD>(Next64(it));
      state.m_fX = static_cast<float>(NextReal(it));
      state.m_fY = static_cast<float>(NextReal(it));
      state.m_dwA = static_cast<DWORD>(Next64(it));
      state.m_dwAction = static_cast<DWORD>(Next64(it));
      state.m_dwActionValue = static_cast<DWORD>(Next64(it));
    }
    if (bGS) {
      it.Skip(7);  // texts 1 to 7
      it.Str(step->m_wstrTexts[7]);
      // Only a text that is exactly "0" turns the flag off; an empty text or "00" leaves it on.
      step->m_bBubble = !(step->m_wstrTexts[7].size() == 1 && step->m_wstrTexts[7][0] == L'0');
    } else {
      for (DWORD t = 0; t < CVLMCommon_Table_TaskStep::msc_dwTexts; ++t) {
        std::wstring& text = step->m_wstrTexts[t];
        it.Str(text);
        // In texts 4 to 8 a lone "0" stands for no text and is emptied; in the other five it is
        // kept as written.
        if (t >= 3 && t <= 7 && text.size() == 1 && text[0] == L'0') text.clear();
      }
    }
  }
  return true;
}
