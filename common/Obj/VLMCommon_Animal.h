#pragma once
// The creature aspect shared by server and client: object id, hit points, combat
// attributes, the state machine, common cool-downs, movement (a path-command queue and a
// walker) and the follow logic that walks a creature up to a target and says when to
// cast. Owners (the actor classes) derive from it first and supply the skill book, the
// type id and the level; they append their own virtual operations after these, so the
// order of the virtual operations and of the fields is fixed.
//
// Copies take every field; the queue and the walker are copied deeply.
#include <d3dx9math.h>

#include <cstdint>

#include "VLMCommon_PathCmd.h"
#include "VLMCommon_Skill.h"
#include "VLMCommon_Walker.h"

class CVLMCommon_Table_Skill;

class CVLMCommon_Animal {
public:
  static constexpr uint32_t msc_dwLevelMax = 65535;
  static constexpr uint32_t msc_dwSkillCommonCDGroupMax = 5;

  // Sort of a type id.
  enum SORT : uint32_t { SORT_NONE = 0, SORT_PLAYER = 1, SORT_NPC = 2 };

  // States the library gives meaning to; the owner uses further values for its own.
  enum STATE : uint32_t {
    STATE_NONE = 0,
    STATE_STAND = 1,
    STATE_WALK = 2,
    STATE_DYING = 3,
    STATE_ATTACK = 4,
    STATE_ATTACK2 = 5,
    STATE_YUN = 7,
    STATE_BUSY = 8,
    STATE_DEAD = 11,
  };

  // What Process_Follow asks of the owner this frame.
  enum PROCESSFOLLOWRET : uint32_t {
    PFR_WAIT = 0,         // nothing to do (cool-down, re-path timer, stunned)
    PFR_NO_TARGET = 1,    // the target is gone; the follow was cancelled
    PFR_TARGET_DEAD = 2,  // the target is dead; the follow was cancelled
    PFR_REPATH = 3,       // walk toward the target's current position
    PFR_ARRIVED = 4,      // in range of a plain follow; the path was cancelled
    PFR_CAST = 5,         // in range and the follow skill is ready: cast it now
  };

  // Reads the follow re-path interval of the Config table.
  CVLMCommon_Animal();
  CVLMCommon_Animal(const CVLMCommon_Animal&) = default;
  CVLMCommon_Animal& operator=(const CVLMCommon_Animal&) = default;

  // Owner-defined notification; not called by the library.
  virtual void Notify3(uint32_t, uint32_t, uint32_t) = 0;
  // Remaining cool-down of a learned skill in seconds: 0 ready, > 0 cooling, < 0 the
  // creature lacks the skill.
  virtual double QuerySkill(uint32_t dwSkillID) = 0;
  // Whether the skill may be learned: true when no skill of its family is learned, false
  // when the learned one is of the same or a higher level; otherwise OnSkillUsed on the
  // learned one (which the owner drops) and true. The double is the owner's.
  virtual bool AddSkill(uint32_t dwSkillID, double dValue, bool bFlag);
  // Called by AddSkill with the learned lower-level skill of the same family.
  virtual void OnSkillUsed(uint32_t dwSkillID, bool bFlag) = 0;
  // Type id of the learned skill of the family, 0 when none.
  virtual uint32_t FindSkillByIndex(CVLMCommon_Skill::INDEX eIndex) = 0;
  virtual uint32_t GetTypeID() = 0;
  virtual uint16_t GetLevel() = 0;
  virtual ~CVLMCommon_Animal() = 0;
  virtual STATE GetState() { return m_eState; }
  // False when already in that state. (In line, as Process_State below: the owners' frame
  // steps call both every frame.)
  virtual bool SetState(STATE eState) {
    if (m_eState == eState) return false;
    m_eState = eState;
    return true;
  }
  virtual bool IsYun() { return m_eState == STATE_YUN; }
  virtual bool IsDead() { return m_eState == STATE_DYING || m_eState == STATE_DEAD; }
  virtual void RemovePassivitySkill(uint32_t) {}
  // False (with a DEBUG line saying why) when dead or stunned.
  virtual bool CanAttack();
  // Per-frame automatic transitions back to STATE_STAND.
  virtual void Process_State() {
    switch (m_eState) {
      case STATE_WALK:
        if (m_Walker.IsPathEmpty()) SetState(STATE_STAND);
        break;
      case STATE_ATTACK:
      case STATE_ATTACK2:
        if (m_Walker.m_nStop == 0) SetState(STATE_STAND);
        break;
      default:
        break;
    }
  }
  // Drops the pending paths, places the walker at the point and cancels the follow.
  virtual void Force2Pos(D3DXVECTOR3* pPos);
  // A straight path from the current position to the point; 1.
  virtual int Go(D3DXVECTOR3* pPos);
  // Starts following; the same three values again change nothing.
  virtual void Follow(uint32_t dwTargetTypeID, uint32_t dwTargetID, uint32_t dwSkillID);
  virtual void PathCmdPopAll() { m_PathCmd.PopAll(); }
  virtual int IsBusy() { return m_eState == STATE_DYING || m_eState == STATE_ATTACK || m_eState == STATE_BUSY; }
  virtual int CanMove() { return !IsDead() && !IsYun(); }
  virtual int CanUseItem() { return !IsYun() && !IsBusy(); }
  virtual int CanSwapItem() { return !IsDead() && !IsYun() && !IsBusy(); }
  virtual int CanChangePos() { return 1; }

  bool HaveSkill(uint32_t dwSkillID) { return QuerySkill(dwSkillID) >= 0.0; }
  // Critical-hit rate c / (c + resistance), c the own critical-hit value; 0 when both are
  // 0 (no critical-hit value gives no critical hits).
  double GetBaoJiLv(uint32_t dwResistance) const;
  double GetBaoJiLv(const CVLMCommon_Animal* pTarget) const;

  void SetHP(uint32_t dwHP) { m_dwHP = dwHP; }
  uint32_t GetHP() const { return m_dwHP; }
  uint32_t CanDecHP(uint32_t n) const { return n < m_dwHP ? n : m_dwHP; }
  uint32_t CanIncHP(uint32_t n) const;
  uint32_t DecHP(uint32_t n);
  uint32_t IncHP(uint32_t n);

  static SORT Sort(uint32_t dwTypeID) { return static_cast<SORT>((dwTypeID / 100000) % 100); }
  static uint8_t SubSort(uint32_t dwTypeID) { return static_cast<uint8_t>((dwTypeID / 1000) % 100); }
  static uint16_t Index(uint32_t dwTypeID) { return static_cast<uint16_t>(dwTypeID % 1000); }
  SORT Sort() { return Sort(GetTypeID()); }
  uint8_t SubSort() { return SubSort(GetTypeID()); }
  uint16_t Index() { return Index(GetTypeID()); }

  // Horizontal distance from the walker's position.
  float Dist(const D3DXVECTOR3* pPos) const;
  float Dist(const CVLMCommon_Animal* pOther) const;

  void CancelFollow();
  // Drops the pending paths and stops the walker where it is; whether it had a path.
  bool CancelPath();
  void Stop() {
    CancelFollow();
    CancelPath();
  }
  // One frame of the follow. pTarget is the creature of the follow target type id and id,
  // looked up by the owner; null when it no longer exists.
  PROCESSFOLLOWRET Process_Follow(double dSeconds, CVLMCommon_Animal* pTarget);

  // What a frame step reads (state, speed, the queue's count, the walker's step) lies in the
  // object's first line and at its end, where the owner's own frame-step fields follow on:
  // the rest lies between.
  uint32_t m_dwID;
  uint32_t m_dwHP;
  STATE m_eState;
  float m_fSpeed;
  double m_dSkillCommonCD[msc_dwSkillCommonCDGroupMax];  // cooling while not 0.0
  uint32_t m_dwMaxHP;
  uint16_t m_wAttrPair[2];
  uint16_t m_wAttr[4];
  uint16_t m_wBaoJi;       // critical-hit value
  uint16_t m_wBaoJiKang;   // critical-hit resistance
  uint32_t m_dwFollowTypeID;   // 0: no follow
  uint32_t m_dwFollowID;
  double m_dFollowTime;        // since the last re-path check
  double m_dRePathInterval;
  double m_dRePathDelay;       // the larger of the two applies; cleared at each check
  float m_fCastRangeReduce;    // taken from every cast range while following
  float m_fSpare[2];
  uint32_t m_dwFollowSkill;    // 0: plain follow
  float m_fStep;
  double m_dFollowStamp;
  CVLMCommon_PathCmd m_PathCmd;
  CVLMCommon_Walker m_Walker;  // its step's fields last

private:
  // The cool-down part of a follow: cast now, or wait.
  PROCESSFOLLOWRET ReadyToCast(const CVLMCommon_Table_Skill* pRow);
};
