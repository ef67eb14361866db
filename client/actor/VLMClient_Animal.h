#pragma once
// The actor layer of every player and NPC in view: the overhead name board, the rules that
// keep a dead creature dead, the hit shake, the removal fade, the equipment looks with the
// default parts of the player base table, the secondary draw pass and the head height.
#include <list>

#include "VLMClient_Core_Animal.h"
#include "VLMClient_GUI_Board.h"

class CVLMClient_Animal : public CVLMClient_Core_Animal {
public:
  // The core layer, then the board, the two lists, no fade running, no shake.
  CVLMClient_Animal();
  // Takes the board out of the scene chain by its id.
  ~CVLMClient_Animal() override;

  // A stunned creature takes only 3 and 11; a dying or dead one with 0 HP takes only 11;
  // the board follows death and revival.
  bool SetState(STATE eState) override;
  // Hit shake, then the core step.
  int ProcessMove(double dt, float* pDistance) override;
  // The core creation, then the board and the body model.
  int Create(DWORD dwTypeID, DWORD dwID) override;
  // Removal fade, then the core step.
  int Process(double dt, float* pDistance) override;

  // ---- virtual operations of players and NPCs, in this order ----
  // The equipment model of the item on the part, or the default part of the player base
  // table.
  virtual void SetEquipLook(DWORD dwItemTypeID, DWORD dwPart, BYTE byGrade);
  // The actor in the render-to-texture pass.
  virtual void DrawPass2();

  // Hands the path nodes waiting at the front of the queue to the walker (a command stops
  // the loop), then the walker's catch-up by the distance the server says was walked.
  void CheckPos(float fDistance);
  // The head's height above the feet (boards, effects, floating text).
  float GetHeight();

  CVLMClient_GUI_Board m_Board;
  int m_bBoardSuppressed;
  // The buff ids on the actor (the buffs' own lists).
  std::list<DWORD> m_listBuffs[2];
  double m_dFadeTime;  // < 0: no fade running
  double m_dShakeTime;
  double m_dShakeAmplitude;
  DWORD m_dwActionPriority;  // written by skill-play action tracks
  // The wandering pauses of NPCs (seconds).
  double m_dPauseInterval;
  double m_dNextPause;
};
