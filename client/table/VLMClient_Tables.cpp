// The client tables' load order, reload and shutdown.
#include "VLMClient_Tables.h"

#include "RXKernel.h"

// Drives the start-up load, the partial reload and the shutdown of the client tables held as
// members. Loading goes through a local array whose initialisers do the work, followed by the HDR
// table and the skill-play cache. The cache reads the buff rows, so it must follow the buff table
// both here and in any new order. A failure does not stop the later tables; it is reported and
// counted. Reload renews only some tables, working from the rows of the others that are still in
// memory.
int CVLMClient_Tables::InitTables(bool bCheckTable) {
  struct Step {
    const wchar_t* pszFailure;
    bool ok;
  };
  // Evaluated in order: each entry loads its table.
  const Step steps[] = {
      {L"m_TableShowInfoMgr Failure", m_TableShowInfoMgr.Init()},
      {L"m_TableRadarMgr Failture", m_TableRadarMgr.Init()},
      {L"m_TableMiniMapMgr Failture", m_TableMiniMapMgr.Init()},
      {L"m_TablePlayerBaseMgr Failture", m_TablePlayerBaseMgr.Init()},
      {L"m_TablePlayerActionMgr Failture", m_TablePlayerActionMgr.Init()},
      {L"m_TableNPCActionMgr Failture", m_TableNPCActionMgr.Init()},
      {L"m_TableNPCResMgr Failture", m_TableNPCResMgr.Init(bCheckTable)},
      {L"m_TableItemResMgr Failture", m_TableItemResMgr.Init()},
      {L"m_TableNPCMgr Failture", m_TableNPCMgr.Init()},
      {L"m_TableBufferMgr Failture", m_TableBufferMgr.Init()},
      {L"m_TableSmilesMgr Failture", m_TableSmilesMgr.Init()},
      {L"m_TableGUIEffectRes Failture", m_TableGUIEffectRes.Init()},
      {L"m_TableEquipEffectRes Failture", m_TableEquipEffectRes.Init()},
      {L"m_TableConfigMgr Failture", m_TableConfigMgr.Init()},
      {L"m_TableHuoDongTipMgr Failture", m_TableHuoDongTipMgr.Init()},
      {L"m_TableHelpMgr Failture", m_TableHelpMgr.Init()},
      {L"m_TableBillBoardMgr Failture", m_TableBillBoardMgr.Init()},
      {L"m_MameSlotMgr Failture", m_MameSlotMgr.Init()},
      {L"m_TipQuestMgr Failture", m_TipQuestMgr.Init()},
      {L"m_TableCopyTipMgr Failture", m_TableCopyTipMgr.Init()},
      {L"m_PlayerZuoqiActionMgr", m_PlayerZuoqiActionMgr.Init()},
      {L"m_TableChengJiuMgr", m_TableChengJiuMgr.Init()},
      {L"m_TableNPCTalkMgr", m_TableNPCTalkMgr.Init()},
      {L"m_TableSpecialMonsterMgr", m_TableSpecialMonsterMgr.Init()},
      {L"m_TableChallengeAwardsMgr", m_TableChallengeAwardsMgr.Init()},
      {L"m_TableJingMaiResMgr", m_TableJingMaiResMgr.Init()},
      {L"m_TableWingResMgr", m_TableWingResMgr.Init()},
      {L"m_TableFengLingResMgr", m_TableFengLingResMgr.Init()},
      {L"m_TableGuildSkillResMgr", m_TableGuildSkillResMgr.Init()},
      {L"m_TableLotteryMgr", m_TableLotteryMgr.Init()},
  };
  int failed = 0;
  // A braced list is evaluated from left to right, so every table in the array has already been
  // loaded, or has failed, before this loop shows its first box.
  for (const Step& step : steps) {
    if (step.ok) continue;
    ++failed;
    CRXKernel::MessageBox(step.pszFailure);
  }
  m_TableMapHDR.Init();  // a missing HDR table leaves every map on the default factors
  if (!m_TableSkillPlay.Init(m_TableBufferMgr)) {
    ++failed;
    CRXKernel::MessageBox(L"m_TableSkillPlay Failture");
  }
  return failed;
}

// The cache must be emptied first: its Init skips file names it already holds, so edited play
// files would not be read again. It is rebuilt from the skill and buff rows in memory, which are
// not reloaded here. The Init results are dropped, so unlike InitTables this reports no failure
// texts of its own.
void CVLMClient_Tables::ReloadTables(bool bCheckTable) {
  m_TableSkillPlay.Quit();
  m_TableSkillPlay.Init(m_TableBufferMgr);
  m_TableConfigMgr.Clear();
  m_TableConfigMgr.Init();
  m_TableMapHDR.Init();
  m_TableNPCResMgr.Quit();
  m_TableNPCResMgr.Init(bCheckTable);
}

// Row pointers obtained earlier from a table's Query or Rows must not be used after this. The
// skill-play cache holds its own copies of the file names, so it does not depend on the buff rows
// staying alive.
void CVLMClient_Tables::QuitTables() {
  m_TableShowInfoMgr.Quit();
  m_TableSkillPlay.Quit();
  m_TableRadarMgr.Quit();
  m_TableMiniMapMgr.Quit();
  m_TablePlayerBaseMgr.Quit();
  m_TablePlayerActionMgr.Quit();
  m_TableNPCActionMgr.Quit();
  m_TableNPCResMgr.Quit();
  m_TableItemResMgr.Quit();
  m_TableNPCMgr.Quit();
  m_TableBufferMgr.Quit();
  m_TableSmilesMgr.Quit();
  m_TableGUIEffectRes.Quit();
  m_TableEquipEffectRes.Quit();
  // This table and the HDR table are emptied through Clear instead of Quit.
  m_TableConfigMgr.Clear();
  m_TableHuoDongTipMgr.Quit();
  m_TableHelpMgr.Quit();
  m_TableBillBoardMgr.Quit();
  m_MameSlotMgr.Quit();
  m_TipQuestMgr.Quit();
  m_TableCopyTipMgr.Quit();
  m_PlayerZuoqiActionMgr.Quit();
  m_TableChengJiuMgr.Quit();
  m_TableNPCTalkMgr.Quit();
  m_TableSpecialMonsterMgr.Quit();
  m_TableMapHDR.Clear();
  m_TableChallengeAwardsMgr.Quit();
  m_TableJingMaiResMgr.Quit();
  m_TableWingResMgr.Quit();
  m_TableFengLingResMgr.Quit();
  m_TableGuildSkillResMgr.Quit();
  m_TableLotteryMgr.Quit();
}
