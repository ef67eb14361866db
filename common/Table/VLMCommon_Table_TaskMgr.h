#pragma once
// The quest tables (CVLMCommon::m_TableTaskMgr): the quests by id, each owning its steps.
// Init reads "/common/Task.txt" and then "/common/TaskStep.txt" in the load mode chosen by
// CVLMCommon::ms_IsGS; in server mode it also links every quest to its parents. The map
// always holds the root entry under CVLMCommon_Table_Task::msc_dwRootID once Init ran.
#include <windows.h>

#include <map>

#include "VLMCommon_Table_Task.h"
#include "VLMCommon_Table_TaskStep.h"

class CVLMCommon_Table_TaskMgr : public std::map<DWORD, CVLMCommon_Table_Task*> {
public:
  CVLMCommon_Table_TaskMgr() {}
  // Frees the quests.
  virtual ~CVLMCommon_Table_TaskMgr();
  CVLMCommon_Table_TaskMgr(const CVLMCommon_Table_TaskMgr&) = delete;
  CVLMCommon_Table_TaskMgr& operator=(const CVLMCommon_Table_TaskMgr&) = delete;

  // Both files; false after a reported fault (the rows read before it stay).
  bool Init();
  // Destroys every quest with its steps and empties the map. The quests and steps that Init
  // read are made in the manager's arenas; any other entry is one of RX_NEW's (deleted so).
  void Quit();

  // The quest of the id, or null.
  CVLMCommon_Table_Task* Query(DWORD dwID);
  const CVLMCommon_Table_Task* Query(DWORD dwID) const;

private:
  bool InitTask();
  bool InitTaskStep();
  // The root entry, unless the map holds it; false without memory.
  bool AddRoot();
  // One row of each file through the reader's cursor; false after a reported fault. A
  // step's quest is looked up once for a run of steps of the same quest (last: the quest of
  // the step before, under the id lastID).
  bool ReadTask(CVLMCommon_TabelCursor& r, bool bGS);
  bool ReadTaskStep(CVLMCommon_TabelCursor& r, bool bGS, CVLMCommon_Table_Task*& last, DWORD& lastID);
  // Server mode: every quest entered as a child of its parents, once all rows are read.
  bool LinkParents();

  CVLMCommon_TabelArena m_TaskRows;  // the quests Init read, the root entry included
  CVLMCommon_TabelArena m_StepRows;  // their steps
};
