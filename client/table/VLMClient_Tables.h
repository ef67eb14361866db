#pragma once
// The client's own data tables, one manager each, as the game object holds them. Init
// loads them at start-up in their fixed order: a table that fails shows its failure text
// in the kernel box and the load goes on with the next (the failed table stays empty).
// The skill-play cache comes last, after the buff table and the shared skill table
// (CVLMCommon::Init) that it reads.
#include "VLMClient_Table_ActorModels.h"
#include "VLMClient_Table_Actions.h"
#include "VLMClient_Table_Boards.h"
#include "VLMClient_Table_ConfigMgr.h"
#include "VLMClient_Table_Effects.h"
#include "VLMClient_Table_Icons.h"
#include "VLMClient_Table_MapHDR.h"
#include "VLMClient_Table_MiniMap.h"
#include "VLMClient_Table_Radar.h"
#include "VLMClient_Table_ShowInfo.h"
#include "VLMClient_Table_SkillPlay.h"
#include "VLMClient_Table_Tips.h"

class CVLMClient_Tables {
public:
  CVLMClient_Tables() {}
  virtual ~CVLMClient_Tables() {}
  CVLMClient_Tables(const CVLMClient_Tables&) = delete;
  CVLMClient_Tables& operator=(const CVLMClient_Tables&) = delete;

  // Loads every table in order; bCheckTable is the game object's table-check flag (the
  // NPC resource table then checks the model files its rows name). Returns how many
  // tables failed (each was reported in the kernel box).
  int InitTables(bool bCheckTable);
  // The game master's reload: the skill-play cache (Quit, Init), the marker table
  // (emptied, Init), the HDR table (Init) and the NPC resource table (Quit, Init).
  void ReloadTables(bool bCheckTable);
  // Frees every table's rows.
  void QuitTables();

  CVLMClient_Table_ShowInfoMgr m_TableShowInfoMgr;
  CVLMClient_Table_SkillPlay m_TableSkillPlay;
  CVLMClient_Table_RadarMgr m_TableRadarMgr;
  CVLMClient_Table_MiniMapMgr m_TableMiniMapMgr;
  CVLMClient_Table_PlayerBaseMgr m_TablePlayerBaseMgr;
  CVLMClient_Table_PlayerActionMgr m_TablePlayerActionMgr;
  CVLMClient_Table_NPCActionMgr m_TableNPCActionMgr;
  CVLMClient_Table_NPCResMgr m_TableNPCResMgr;
  CVLMClient_Table_ItemResMgr m_TableItemResMgr;
  CVLMClient_Table_NPCMgr m_TableNPCMgr;
  CVLMClient_Table_BufferMgr m_TableBufferMgr;
  CVLMClient_Table_SmilesMgr m_TableSmilesMgr;
  CVLMClient_Table_GUIEffectRes m_TableGUIEffectRes;
  CVLMClient_Table_EquipEffect m_TableEquipEffectRes;
  CVLMClient_Table_ConfigMgr m_TableConfigMgr;
  CVLMClient_Table_HuoDongTipMgr m_TableHuoDongTipMgr;
  CVLMClient_Table_HelpMgr m_TableHelpMgr;
  CVLMClient_Table_BillBoardMgr m_TableBillBoardMgr;
  CVLMClient_Table_MameSlotResMgr m_MameSlotMgr;
  CVLMClient_Table_TipQuestMgr m_TipQuestMgr;
  CVLMClient_Table_CopyTipMgr m_TableCopyTipMgr;
  CVLMClient_Table_PlayerZuoqiAction m_PlayerZuoqiActionMgr;
  CVLMClient_Table_ChengJiuMgr m_TableChengJiuMgr;
  CVLMClient_Table_NPCTalkMgr m_TableNPCTalkMgr;
  CVLMClient_Table_SpecialMonsterMgr m_TableSpecialMonsterMgr;
  CVLMClient_Table_MapHDR m_TableMapHDR;
  CVLMClient_Table_ChallengeAwardsMgr m_TableChallengeAwardsMgr;
  CVLMClient_Table_JingMaiResMgr m_TableJingMaiResMgr;
  CVLMClient_Table_WingResMgr m_TableWingResMgr;
  CVLMClient_Table_FengLingResMgr m_TableFengLingResMgr;
  CVLMClient_Table_GuildSkillResMgr m_TableGuildSkillResMgr;
  CVLMClient_Table_LotteryMgr m_TableLotteryMgr;
};
