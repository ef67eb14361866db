#pragma once
// The Duohun track (track kind 2): the caster waits hidden at the request's point while
// tinted copies of it run, one after another, to each target of the skill, each followed
// by an effect model; a copy that arrives strikes and fades out during its strike. The
// next copy leaves once the one before has arrived and the interval has passed since it
// left. The track ends when every target has been visited and every copy has faded; its
// destructor shows the caster again and lets the camera go.
//
// Parameters: the model of the flying effect, the scene effect where a copy arrives, the
// interval (seconds), and optionally a sound played at each target. A description with
// fewer than three parameters has nothing to send: the track ends at its first step.
// A player's copies are players; a creature's copies are creatures of its type (a player
// of a creature's type would have no actions to play).
// Windows: the first action window is the run, the first weapon window the strike (none:
// the copy does not change its action and fades at once on arrival). Delay is the copies'
// speed rate (1.0 runs at 1.1: a rate above 1 marks a copy still running).
#include <windows.h>

#include <d3dx9math.h>

#include <string>
#include <vector>

#include "VLMClient_Skill_BaseTrack.h"

class CVLMClient_Core_3DObj;
class CVLMClient_Core_Animal;
class CVLMClient_Animal;

class CVLMClient_Skill_DuohunTrack : public CVLMClient_Skill_BaseTrack {
public:
  // One copy on its way or striking, with its effect model.
  class CSoul {
  public:
    CSoul() {}
    ~CSoul();
    CSoul(const CSoul&) = delete;
    CSoul& operator=(const CSoul&) = delete;

    double m_fTime = 0.0;
    D3DXVECTOR3 m_vPos{0.0f, 0.0f, 0.0f};  // the target's position
    CVLMClient_Animal* m_pClone = nullptr;      // owned
    CVLMClient_Core_3DObj* m_pObject = nullptr;  // owned
  };
  typedef CVLMClient_Skill_TrackInfo::WINDOW WINDOW;

  // The copies' tints: running, and striking (alpha fading).
  static constexpr float msc_fTintR = 0.19f;
  static constexpr float msc_fTintG = 0.0f;
  static constexpr float msc_fTintB = 0.29f;

  CVLMClient_Skill_DuohunTrack() : CVLMClient_Skill_BaseTrack(2) {}
  ~CVLMClient_Skill_DuohunTrack() override;

  // 0 running, 1 the caster is missing or dead, 3 finished.
  int Process(double dt) override;
  void Draw() override;
  void Init(const CVLMClient_Skill_PlayParam& param, int nNodeType, const CVLMClient_Skill_TrackInfo& info) override;

  int m_bActive = 0;
  int m_nCasterTypeID = 0;
  int m_nCasterID = 0;
  WINDOW m_RunWindow{-1, -1};
  WINDOW m_StrikeWindow{-1, -1};
  D3DXVECTOR3 m_vPoint{0.0f, 0.0f, 0.0f};
  std::wstring m_strEffect;
  std::wstring m_strArriveEffect;
  std::vector<CVLMClient_Skill_HitTarget> m_Targets;
  CVLMClient_Animal* m_pCurClone = nullptr;  // one of the souls' clones
  std::vector<CSoul*> m_Souls;               // owned
  int m_bFirst = 1;
  double m_fSpawnTimer = 0.0;
  double m_fInterval = 0.0;

private:
  bool Matches() const;
  // Sends a copy of the caster to the target; false when no copy could be made.
  bool Send(CVLMClient_Core_Animal* pCaster, CVLMClient_Core_Animal* pTarget);
};
