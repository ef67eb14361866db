#pragma once
#include <windows.h>

#include <vector>

// The quests: the accepted quests' entries (id, state, step index) and the path links'
// transfer timer (seconds since the last transfer reply, up to 2.0).
class CVLMClient_TaskMgr {
public:
  struct CTask {
    DWORD m_dwID = 0;
    BYTE m_byState = 1;  // 1 running, 2 done
    DWORD m_dwStep = 0;
  };
  const CTask* GetTask(DWORD dwID) const {
    for (const CTask& task : m_vecTasks) {
      if (task.m_dwID == dwID) return &task;
    }
    return nullptr;
  }
  std::vector<CTask> m_vecTasks;
  double m_dTransferTime = 2.0;
};
