#pragma once
// The base of every track of a skill play: one timed part of a play node (an action of an
// actor, an effect model, a shake, a sound, a height offset). A track is built by its node
// from one track description, stepped every frame and freed with its node; freeing it ends
// what it started (the derived destructors undo their own work).
//
// Results of Process: 0 running, 1 held (the node stops stepping its tracks this frame and
// its successors wait), 2 running and the node's successors may start, 3 finished (the node
// frees the track).
//
// Track kinds are the description's track types: 0 action, 1 effect, 2 clones, 3 hit shake,
// 4 special effect, 5 area effect, 6 camera shake, 7 sound, 8 height offset, 9 flying
// bundle. Actors are referred to by (type id, object id) and looked up again at every step,
// so no track keeps an actor pointer across frames; the owner set by SetOwner (an actor
// that holds the play itself) is the one exception.
#include <windows.h>

#include <d3dx9math.h>

#include "VLMClient_Skill_Data.h"
#include "VLMClient_Skill_PlayParam.h"

class CVLMClient_Core_Animal;
class CVLMCommon_Table_Skill;

class CVLMClient_Skill_BaseTrack {
public:
  enum RESULT : int { RUNNING = 0, HELD = 1, RELEASE = 2, FINISHED = 3 };
  // The kind of a track that is none of the described types.
  static constexpr int msc_nBaseKind = 10;

  explicit CVLMClient_Skill_BaseTrack(int nKind = msc_nBaseKind) : m_nKind(nKind) {}
  virtual ~CVLMClient_Skill_BaseTrack() {}
  CVLMClient_Skill_BaseTrack(const CVLMClient_Skill_BaseTrack&) = delete;
  CVLMClient_Skill_BaseTrack& operator=(const CVLMClient_Skill_BaseTrack&) = delete;

  // ---- virtual operations, in this order ----
  // One step: the elapsed time grows by dt; running.
  virtual int Process(double dt) {
    m_dTime += dt;
    return RUNNING;
  }
  virtual void Draw() {}
  // Whether the track belongs to that actor and skill (buff plays); 0 here.
  virtual int IsOwner(DWORD dwTypeID, DWORD dwID, DWORD dwSkillID) {
    (void)dwTypeID;
    (void)dwID;
    (void)dwSkillID;
    return 0;
  }
  // Whether the track belongs to the hero (such plays survive a map change); 0 here.
  virtual int IsHeroOwner() { return 0; }
  // Keeps the request's skill id, the node type and a copy of the description. Derived
  // tracks call this first and then read what they need. Called by the node right after
  // construction.
  virtual void Init(const CVLMClient_Skill_PlayParam& param, int nNodeType, const CVLMClient_Skill_TrackInfo& info) {
    m_nSkillID = param.dwID;
    m_nNodeType = nNodeType;
    m_Info = info;
  }

  // While the description's delay has not passed: adds dt to the elapsed time and gives
  // true (the track waits this step).
  bool Waiting(double dt) {
    if (m_Info.m_dDelay > m_dTime) {
      m_dTime += dt;
      return true;
    }
    return false;
  }

  // The skill row's charge or flight speed and its duration (0 without a row); kept here
  // so that every track reads the same columns.
  static float SkillSpeed(const CVLMCommon_Table_Skill* pRow);
  static double SkillDuration(const CVLMCommon_Table_Skill* pRow);
  static float SkillRadius(const CVLMCommon_Table_Skill* pRow);
  // A parameter of the description read as a real or an integer (0 when absent or not a
  // number).
  double ParamReal(size_t i) const;
  int ParamInt(size_t i) const;

  // Shared by the effect tracks:
  // The ground height at (x, z): the scene height of the world map (0 without a scene).
  static float GroundY(float x, float z);
  // The lift of a point above an actor of height h by an offset: offset x h below 1, else
  // offset + h - 1 (1 the top of the actor, 1.5 half a unit above it).
  static float HeightRule(float fOffsetY, float fHeight) {
    return fOffsetY < 1.0f ? fOffsetY * fHeight : fOffsetY + fHeight - 1.0f;
  }
  // The actor's height (players and NPCs; 0 for other actors or none).
  static float ActorHeight(CVLMClient_Core_Animal* pActor);
  // The effect tint (alpha, red, green, blue): (1, 0.5, 0.5, 0.5) while the light setting
  // is on (the effect track reads it from the compositor's effect 0, the special and area
  // effects from the settings' switch 1), else (1, s, s, s) with s the game object's
  // effect scale.
  static void EffectTint(int bLight, float* pA, float* pR, float* pG, float* pB);
  // The unit direction of a heading (the inverse of the walker's Radian).
  static D3DXVECTOR3 HeadingDir(float fRadian);
  // The pitch of the line from a point to another: asin(dy / length); 0 when the points
  // coincide (or are not finite), so that no NaN reaches a model.
  static float Pitch(const D3DXVECTOR3& vFrom, const D3DXVECTOR3& vTo);
  // Scene effects the tracks start and leave to the scene-effect manager: a point effect
  // played once (started that far into its animation; skipped when it cannot be made),
  // and the three-part projectile flying to a target (along vDir while there is none).
  static void AddPointEffect(const std::wstring& strPath, const D3DXVECTOR3& vPos, float fDir, double dHeadStart);
  static void AddProjectile(const std::wstring& strPath, const D3DXVECTOR3& vStart, const D3DXVECTOR3& vDir,
                            DWORD dwTargetType, DWORD dwTargetID, float fSpeed, float fOffsetY,
                            const std::wstring& strEnd);

  CVLMClient_Skill_TrackInfo m_Info;
  int m_nNodeType = 0;
  double m_dTime = 0.0;  // seconds since the track was made, advanced by Process
  DWORD m_nSkillID = 0;
  int m_nKind;
  CVLMClient_Core_Animal* m_pOwner = nullptr;
};
