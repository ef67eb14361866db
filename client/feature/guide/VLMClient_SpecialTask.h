#pragma once
// The novice guide: a bobbing arrow with a short text beside the next thing a new player
// should do (a button, a bag slot, a bar slot, a shop entry, a place in the world), gone once
// it is done. The script gui/script/Rookie.lua defines the steps and which step answers which
// trigger (SetDiv, SetRookie, SetParam, SetTaskNPCParam, SetHuoDongPosParam); the guide is the
// machinery. Features report triggers (Trigger: a quest was accepted, a window opened) and
// events (FinishStepOnEvent: a window closed, a forging was done); the guide answers with the
// one stage arrow, pushed into the dialog it points at, and with the hints that features
// attach to their own dialogs (ShowHint / HideHint, drawn by the dialog's ProcessHints).
// Markers float over the task NPCs and activity places of the current map.
//
// Trigger kinds and events keep one table (the constants below; docs/ARCHITECTURE.md prints
// it): kind 0 quest page with accept, 1 quest running (G2C 220/546), 2 talk option, 3 quest
// done (648 state 2), 4 handed in (648 state 3), 5 hand-in option, 6 transport option, 7
// hand-in button, 8 the guide in stage 90, 9-14 the forging family and mount windows opened,
// 15 currency exchange, 16 role selection, 17-20 role creation by class. Events: 0 the guide,
// 1 the hero walks, 2 NPC dialog closed, 3 quest counter (676), 4 bar slot used, 5 shop, 6
// portal map, 7-11 gem synthesis, modification, four-in-one, recovery, mount enhancement,
// 12 cash-shop purchase, 13 role selection or creation.
//
// Ownership: the guide alone frees the stage arrow, exactly once, whatever the stage; a
// dialog that is destroyed while it holds the arrow gives it back first (and hints that
// belong to a destroyed dialog lose their dialog). Window thread only.
#include <windows.h>

#include <d3dx9math.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RXGUI_Image.h"
#include "VLMClient_GUI_IDs.h"

class CRXGUI_Dialog;
struct lua_State;

class CVLMClient_SpecialTask {
public:
  // Trigger kinds beyond the script's Rookie.SRT_* values 0-14 (VLMCLIENT_SHOWROOKIETYPE):
  // the client's own.
  enum : int {
    SRT_EXCHANGE = 15,
    SRT_SELECTROLE = 16,
    SRT_CREATEROLE = 17,  // 17-20 by class 1-4
  };
  // Events of FinishStepOnEvent.
  enum : int {
    EV_GUIDE = 0,
    EV_WALK = 1,
    EV_NPCDLG = 2,
    EV_QUESTCOUNT = 3,
    EV_BARSLOT = 4,
    EV_SHOP = 5,
    EV_PORTALMAP = 6,
    EV_BAOSHIHECHENG = 7,
    EV_EQUIPGAIZAO = 8,
    EV_4IN1 = 9,
    EV_EQUIPBACK = 10,
    EV_ZUOQIQIANGHUA = 11,
    EV_CASHSHOP = 12,
    EV_ROLE = 13,
  };
  static constexpr WORD msc_wStageArrowID = 37959;
  static constexpr WORD msc_wSceneArrowID = 37960;
  static constexpr BYTE msc_byNoSlot = 255;
  static constexpr DWORD msc_dwArrowLayer = 100;
  static constexpr DWORD msc_dwArrowSize = 150;
  static constexpr double msc_dBobSeconds = 0.3;
  static constexpr double msc_dMarkerCycle = 0.6;
  static constexpr const char* msc_pszArrowTexture = "gui/image/rookie.tga";

  struct StepDef {
    std::wstring strText;  // may hold one "%d"
    BYTE byDir = 0;        // 0-3
    WORD wDialog = 0;
    int nArrowX = 0, nArrowY = 0;
    int nTextX = 0, nTextY = 0;
    int nTextWidth = 0;  // 0: the arrow's width
  };
  // A hint arrow: never pushed into a dialog; its owner-dialog field is the dialog the hint
  // belongs to, its visible flag the hint's, its position relative to that dialog.
  struct Hint {
    double dTimer = 0.0;
    int nX = 0, nY = 0;
    BYTE byDir = 0;
    CRXGUI_Image Arrow;
  };
  struct CRegistration {
    std::vector<std::pair<BYTE, DWORD>> Entries;  // (trigger kind, step id) in script order
    DWORD dwItem = 0;
  };
  struct CTaskNpcDef {
    DWORD dwQuest = 0, dwMap = 0, dwNpcType = 0, dwStep = 0;
  };
  struct CActivityDef {
    DWORD dwIndex = 0;
    D3DXVECTOR3 vPos{0.0f, 0.0f, 0.0f};  // y 0 until first drawn, then the ground height
    DWORD dwStep = 0;
    DWORD dwMap = 0;
  };

  CVLMClient_SpecialTask();
  ~CVLMClient_SpecialTask();
  CVLMClient_SpecialTask(const CVLMClient_SpecialTask&) = delete;
  CVLMClient_SpecialTask& operator=(const CVLMClient_SpecialTask&) = delete;

  // ---- the script's functions ----
  void SetDiv(DWORD dwStep, const std::wstring& strText, BYTE byDir, WORD wDialog, int nArrowX, int nArrowY,
              int nTextX, int nTextY, int nTextWidth);
  void SetRookie(DWORD dwValue, BYTE byKind, DWORD dwStep);
  void SetParam(DWORD dwValue, DWORD dwItem);
  void SetTaskNPCParam(DWORD dwQuest, DWORD dwMap, DWORD dwNpcType, DWORD dwStep);
  void SetHuoDongPosParam(DWORD dwMap, DWORD dwStep, float x, float z);
  // Registers the five functions for the script; they fill g_Global's guide. Arguments of a
  // wrong type or out of range make a call do nothing.
  static void RegisterScript(lua_State* L);
  // Forgets every step, registration and marker definition (before the script runs again).
  void ClearScript();

  // ---- triggers, stages, events ----
  const StepDef* GetStepDef(DWORD dwStep) const;
  const CRegistration* GetRegistration(DWORD dwValue) const;
  void Trigger(int nKind, int nValue);
  void OnQuestAccepted(DWORD dwValue) { Trigger(SRT_DOING, static_cast<int>(dwValue)); }
  void OnQuestDone(DWORD dwValue) { Trigger(SRT_DONE, static_cast<int>(dwValue)); }
  void OnQuestCompleted(DWORD dwValue);
  void EndStageIfRegistered(DWORD dwValue);
  void FinishStepOnEvent(int nEvent);
  // 1 when the stage was entered; 0 (stage unchanged) when its item, slot, control or step is
  // missing (stages 11, 21, 71, 73, 81).
  int StartStage(DWORD dwStage);
  void ShowStepArrow(DWORD dwStep);
  void PlaceArrowOnDialog(CRXGUI_Dialog* pDialog, int x, int y);
  // The walking link's target: only in stages 30 and 50 (stage 2 follows).
  void SetTargetPos(const D3DXVECTOR3& vPos);
  // The per-frame step (only while the configuration switch 6 is set).
  void Process(double dt);
  static void MoveGuideArrow(CRXGUI_Control* pArrow, int x, int y, BYTE byDir);

  // ---- hints, arrows, the bag arrow, markers ----
  // value -1: the step text unchanged; otherwise the text is a format filled with the value
  // (checked: a text whose directives do not fit one number shows unformatted).
  void ShowHint(DWORD dwStep, int nValue, CRXGUI_Dialog* pDialog);
  int HideHint(DWORD dwStep);
  void ProcessHints(CRXGUI_Dialog* pDialog, double dt, int nDebug, CRXGUI_TextureCache::MAP* pCache);
  void DrawArrow(CRXGUI_Image* pArrow, const std::wstring& strText, BYTE byDir, int nTextX, int nTextY,
                 int nTextWidth);
  // A ready markup text; nTextWidth x nTextHeight clips the caption.
  void DrawArrowText(CRXGUI_Image* pArrow, const std::wstring& strMarkup, BYTE byDir, int nTextX, int nTextY,
                     int nTextWidth, int nTextHeight);
  void UpdateBagArrow(int bBagVisible);
  void RebuildTaskNpcMarkers(DWORD dwMapID);
  void RebuildActivityMarkers(DWORD dwMapID);
  void ClearHints();
  // A dialog is going away: the stage arrow leaves it (the stage ends), hints lose it.
  void ForgetDialog(CRXGUI_Dialog* pDialog);

  // ---- state (public for the windows and the tests) ----
  DWORD m_dwStage = 0;
  DWORD m_dwBagMode = 0;
  DWORD m_dwStageItem = 0;
  DWORD m_dwStageSlot = 0;
  CRXGUI_Image* m_pStageArrow = nullptr;
  CRXGUI_Image m_SceneArrow;
  D3DXVECTOR3 m_vTarget{0.0f, 0.0f, 0.0f};
  BYTE m_byBagSlot = msc_byNoSlot;
  DWORD m_dwCompletionItem = 0;
  BYTE m_byArrowDir = 0;
  int m_nArrowHomeX = 0, m_nArrowHomeY = 0;
  std::map<DWORD, CRegistration> m_mapRegistrations;
  std::map<DWORD, StepDef> m_mapSteps;
  DWORD m_dwLastCompleted = 0;
  std::map<DWORD, Hint*> m_mapHints;
  std::map<DWORD, CTaskNpcDef> m_mapTaskNpcDefs;
  std::map<DWORD, CRXGUI_Image*> m_mapTaskNpcMarkers;
  std::map<DWORD, CActivityDef> m_mapActivityDefs;
  std::map<DWORD, CRXGUI_Image*> m_mapActivityMarkers;
  double m_dStageTimer = 0.0;
  double m_dTaskNpcTimer = 0.0;
  double m_dActivityTimer = 0.0;

  // The dialog the stage arrow sits in (null: none).
  CRXGUI_Dialog* ArrowDialog() const;

private:
  void EndStage();
  // The stage arrow drawn with the step and placed on the dialog at the control's position
  // plus the step's offsets; false without the step or the control.
  bool PlaceAtControl(CRXGUI_Dialog* pDialog, const CRXGUI_Control* pControl, DWORD dwStep);
  int StartBagStage(DWORD dwStage, DWORD dwItem, DWORD dwStep);
  int StartBarStage(DWORD dwStage, DWORD dwSkill, DWORD dwStep, const std::wstring* pText);
  void ProcessStage(double dt);
  void DrawMarkers(double dt);
  void DrawWorldArrow(CRXGUI_Image* pArrow, D3DXVECTOR3 vPos, const StepDef& step, bool bLifted);
  static void Caption(CRXGUI_Image* pArrow, const std::wstring& strInner, int nTextX, int nTextY, int nWidth,
                      int nHeight);
};
