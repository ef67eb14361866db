#pragma once
// The local player's engine-facing layer: it moves by its own path finding and tells the
// server each new path (321), chases a follow target and sends the attack request (210) when
// the target is in range, talks to talking NPCs on arrival (422), keeps item and skill
// cooldowns and answers skill cooldown queries from the active soul. Only built as the base
// of the hero class, once, for the whole program; Create runs on every role entry.
#include <vector>

#include "VLMClient_Player.h"
#include "VLMClient_WatchSoul.h"
#include "VLMClient_YuanShen.h"

class CVLMClient_Core_Hero : public CVLMClient_Player {
public:
  // The most points one path message carries; longer paths are sent and walked in legs.
  static constexpr DWORD msc_dwPathPointsMax = 100;

  CVLMClient_Core_Hero();
  ~CVLMClient_Core_Hero() override;

  // The remaining cooldown in the active soul's skill map; -1 without a soul or the skill.
  double QuerySkill(uint32_t dwSkillID) override;
  // Local path finding and the path message; 1 when a path was found and sent.
  int Go(D3DXVECTOR3* pPos) override;
  void Follow(uint32_t dwTargetTypeID, uint32_t dwTargetID, uint32_t dwSkillID) override;
  // The player version, then no attack pending.
  int Create(DWORD dwTypeID, DWORD dwID) override;
  // The hero's frame step (follow, attack, walk, turn, state timers).
  int Process(double dt, float* pDistance) override;

  // The shared CancelFollow, then may attack again.
  void CancelFollow();
  // Soul index above 2: the active soul. False when the soul has no such skill.
  bool SetSkillCD(DWORD dwSkillID, double dCD, int nSoul);
  // From 0 after use up to the item row's full cooldown when ready (consumables); else 0.
  double GetItemCD(DWORD dwItemTypeID);
  // Every recorded remaining item cooldown goes down by dt, not below 0.
  void ProcessItemCD(double dt);

  // Walks a found path (heights filled) and tells the server: the first leg of at most
  // msc_dwPathPointsMax points now, the rest kept for the legs after it. fWalked is the
  // walker's walked distance before the path. 1.
  int GoPath(const std::vector<D3DXVECTOR3>& vecPath, float fWalked);
  // Whether the hero's path (the leg walked and the legs after it) ends within half a unit
  // of the point, horizontally: a chase plans no new walk while its target stays there.
  bool PathLeadsTo(const D3DXVECTOR3& vPos) const;
  // The follow check of Follow with a skill: may the hero use the skill on the target.
  bool CheckFollow(DWORD dwTargetTypeID, DWORD dwTargetID, DWORD dwSkillID);

  DWORD m_bMayAttack;
  DWORD m_bAttackPending;
  DWORD m_dwPathSeed;
  BYTE m_byAttackSeq;
  DWORD m_dwHeroField[3];
  double m_dAttackTimer;
  double m_dAttackTime;
  CVLMClient_YuanShen m_YuanShen;
  // The last answer to inspecting another player.
  CVLMClient_WatchSoul m_WatchSoul;
  // The movement speed the hero walks at (units a second).
  float m_fMoveSpeed;
  // The rest of a path longer than one message carries, sent and walked when the walker
  // has walked the points before it.
  std::vector<D3DXVECTOR3> m_vecPathRest;

private:
  // One leg: the walker's path replaced by the points, and the path message of them.
  void SendLeg(const D3DXVECTOR3* pPoints, DWORD dwCount, float fWalked);
  // The next leg of m_vecPathRest, from the last point of the leg walked before.
  void SendNextLeg();
};
