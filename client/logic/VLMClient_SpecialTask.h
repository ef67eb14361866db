#pragma once
#include <d3dx9math.h>

// The novice guide: its stages end on events; it has a per-frame step.
class CVLMClient_SpecialTask {
public:
  virtual ~CVLMClient_SpecialTask() {}
  void FinishStepOnEvent(int nEvent) { m_nLastEvent = nEvent; }
  void Process(double dt) { m_dTime += dt; }
  // The guide's hint of the id is hidden (the last one is kept).
  void HideHint(int nHint) { m_nHiddenHint = nHint; }
  int m_nHiddenHint = -1;
  // The guide's hint of the id is shown on the main bar (the last one is kept).
  void ShowHint(int nHint) { m_nShownHint = nHint; }
  int m_nShownHint = -1;
  int m_nLastEvent = -1;
  double m_dTime = 0.0;
  // Calls of the guide's script functions.
  int m_nScriptCalls = 0;
  // The hero is entering another map (told before the map changes). Stand-in: the map is
  // kept.
  void OnMapChange(unsigned dwMapID) { m_dwMapID = dwMapID; }
  void OnEnterMap(unsigned dwMapID) { m_dwEnteredMapID = dwMapID; }
  unsigned m_dwMapID = 0;
  unsigned m_dwEnteredMapID = 0;
  // A guide trigger of a kind with a value (15: gifts arrived). Stand-in: the last one is
  // kept and counted.
  void Trigger(int nKind, int nValue) {
    m_nLastTrigger = nKind;
    m_nLastTriggerValue = nValue;
    ++m_nTriggers;
  }
  int m_nLastTrigger = -1;
  int m_nLastTriggerValue = 0;
  int m_nTriggers = 0;
  // Where an automatic walk to an NPC is going (the spawn point).
  void SetWalkTarget(const D3DXVECTOR3& vPos) { m_vWalkTarget = vPos; }
  D3DXVECTOR3 m_vWalkTarget{0.0f, 0.0f, 0.0f};
};
