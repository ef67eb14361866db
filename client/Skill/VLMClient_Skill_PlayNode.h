#pragma once
// One node of a running skill play: a copy of its description (predecessor, node type,
// track descriptions, floating-text times) and the track objects built from it.
//
// Node types: 0 and 1 cast, 2 and 8 sustained action, 3 charge to a point, 4 and 5 timed
// actions (5 also keeps its looping effects through StopAll), 6 move to the point, 7 and 9
// further sustained actions, 10 point-target marker of the hero, 99 and 100 buff plays.
#include <vector>

#include "VLMClient_Skill_BaseTrack.h"
#include "VLMClient_Skill_Data.h"
#include "VLMClient_Skill_PlayParam.h"

class CVLMClient_Skill_PlayNode {
public:
  // Node states, one per node in the play.
  enum STATE : int { ACTIVE = 0, HELD = 1, RELEASED = 2, FINISHED = 3 };

  CVLMClient_Skill_PlayNode() {}
  ~CVLMClient_Skill_PlayNode() { Clear(); }
  CVLMClient_Skill_PlayNode(const CVLMClient_Skill_PlayNode&) = delete;
  CVLMClient_Skill_PlayNode& operator=(const CVLMClient_Skill_PlayNode&) = delete;

  // Copies the description and builds the track of every track description whose type
  // has a track (the others build nothing).
  void Build(const CVLMClient_Skill_NodeInfo& info, const CVLMClient_Skill_PlayParam& param);
  // The track object of a track type, or null for a type without one.
  static CVLMClient_Skill_BaseTrack* NewTrack(int nType);

  // The predecessor gate with the play's states: 0 wait, 1 held (no such predecessor, or
  // it is held), 2 run.
  int Gate(const std::vector<int>& states) const;
  // One step: the new state of the node.
  int Process(double dt, const std::vector<int>& states);
  // Draws the tracks when the gate lets the node run.
  void Draw(const std::vector<int>& states);
  int HasHeroTrack();
  int IsOwnedBy(DWORD dwTypeID, DWORD dwID, DWORD dwSkillID);
  // Keeps only the looping effect tracks (effect tracks bound with 6), their bind and node
  // type reset to 0; frees every other track.
  void StopLoops();
  void SetOwner(CVLMClient_Core_Animal* pOwner);
  void Clear();

  CVLMClient_Skill_NodeInfo m_Info;
  std::vector<CVLMClient_Skill_BaseTrack*> m_Tracks;  // owned
};
