#pragma once
// The actor layer of every player and NPC in view: the overhead name board, the rules that
// keep a dead creature dead, the hit shake, the removal fade, the equipment looks with the
// default parts of the player base table, the secondary draw pass and the head height.
#include <list>

#include "VLMClient_Buffer.h"
#include "VLMClient_Core_Animal.h"
#include "VLMClient_GUI_Board.h"

class CVLMClient_Animal : public CVLMClient_Core_Animal {
public:
  // The core layer, then the board, the two lists, no fade running, no shake.
  CVLMClient_Animal();
  // Takes the board out of the scene chain by its id.
  ~CVLMClient_Animal() override;

  CVLMClient_Animal* AsAnimal() override { return this; }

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
  // The actor in the render-to-texture pass (the shadow casters): nothing unless its
  // models were placed in view this frame, it is visible and alive; sets the device's
  // second-pass flag, then draws like Draw without effects, markers or booth extras.
  virtual void DrawPass2();
  // The base body of a player type (players build it from the player base row); called
  // by Create when the player base table has a row for the type id. Nothing here.
  virtual void CreateBodyModel() {}

  // Hands the path nodes waiting at the front of the queue to the walker (a command stops
  // the loop), then the walker's catch-up by the distance the server says was walked.
  void CheckPos(float fDistance);
  // The head's height above the feet (boards, effects, floating text): players from the
  // player base row (times the scale, plus the seat height of their own mount or of the
  // linked partner's; a transformation's NPC resource height replaces it), NPCs from the
  // NPC resource row (its second height for special monsters), 0 for other sorts.
  float GetHeight();

  CVLMClient_GUI_Board m_Board;
  int m_bBoardSuppressed;
  // The buffs on the actor, in order of arrival: [0] those of effect digit 2, [1] the
  // others (kept by CVLMClient_Buffer; they go with the actor).
  std::list<CVLMClient_Buffer::CBuff> m_listBuffs[2];
  double m_dFadeTime;  // < 0: no fade running
  double m_dShakeTime;       // seconds of hit shake left
  double m_dShakeAmplitude;  // the model offset's x and z stay within +-amplitude
  DWORD m_dwActionPriority;  // written by skill-play action tracks
  // The wandering pauses of NPCs (seconds).
  double m_dPauseInterval;
  double m_dNextPause;
};
