#pragma once
// One running skill play: the timeline of a skill, a buff, a mount, fashion or item effect.
// Every node of its description becomes a play node with its tracks; a node runs once its
// predecessor has started (state 2 or 3), and the play is over when no node is active (0)
// or released (2). A play is registered with the game object (NewSkillPlay), which steps,
// draws and frees it, or held by the actor that started it, which does the same itself.
//
// The description is shared with the skill-play table; a play keeps it alive while it
// runs. Freeing a play or a node frees its tracks, which end their actions, sounds and
// offsets.
#include <windows.h>

#include <memory>
#include <vector>

#include "VLMClient_Skill_PlayNode.h"
#include "VLMClient_Skill_PlayParam.h"

class CVLMClient_Core_Animal;
class CVLMClient_Skill_Data;

class CVLMClient_Skill_Play {
public:
  // A play of more nodes than this is noted once in the bug file of the working folder.
  static constexpr size_t msc_nMaxNodes = 15;
  static constexpr const char* msc_pszBugFile = "client.bug";

  typedef std::shared_ptr<const CVLMClient_Skill_Data> DATA;

  CVLMClient_Skill_Play() {}
  virtual ~CVLMClient_Skill_Play() { Clear(); }
  CVLMClient_Skill_Play(const CVLMClient_Skill_Play&) = delete;
  CVLMClient_Skill_Play& operator=(const CVLMClient_Skill_Play&) = delete;

  // Finds the description through the skill-play table: kind 0 or 1 the skill's first or
  // second play file, any other kind the item effect of the id (its offset becomes the
  // target point). For kind 0 with a skill row the row's speed and duration are copied
  // into the request. 0 without a description.
  int Init(const CVLMClient_Skill_PlayParam& param);
  // The same with a description the caller found; null gives 0. No skill-row copy.
  int Init(const CVLMClient_Skill_PlayParam& param, DATA pData);

  // Every track of every node gets the actor as its owner.
  void SetOwner(CVLMClient_Core_Animal* pOwner);
  // 1 when a track of any node belongs to the hero.
  int HasHeroTrack();
  // 1 when a buff node (type 99) holds a track owned by that actor and skill.
  int IsBuffPlayOf(DWORD dwTypeID, DWORD dwID, DWORD dwSkillID);
  // Steps every node in order (a later node sees its predecessor's new state in the same
  // step); 1 while some node is active or released, else 0.
  int Process(double dt);
  void Draw();
  // Nodes of type 5 keep only their looping effects (and their state); every other node
  // is finished and freed.
  void StopAll();
  // The sustained nodes (types 2, 7 and 8) are finished and freed; the others run on.
  void StopSustained();
  // Frees every node and empties the node list (the states stay).
  void Clear();

  DWORD m_dwSkillID = 0;
  DATA m_pData;
  std::vector<CVLMClient_Skill_PlayNode*> m_Nodes;  // owned; null once stopped
  std::vector<int> m_States;
  // The request as completed by Init (the tracks were built from it).
  CVLMClient_Skill_PlayParam m_Param;
  // Seconds stepped, draws and StopSustained calls since Init (for the holders' checks).
  double m_dTime = 0.0;
  int m_nDrawn = 0;
  int m_nStopSustained = 0;
  // The over-long play has been noted in the bug file.
  int m_bBugNoted = 0;
  // The registration number the game object gave the play (0 while not registered): a
  // holder that keeps a pointer checks it, since a new play may be made where a freed one
  // lay.
  DWORD m_dwSerial = 0;

private:
  int Build(const CVLMClient_Skill_PlayParam& param, DATA pData);
  void FreeNode(size_t i);
};
