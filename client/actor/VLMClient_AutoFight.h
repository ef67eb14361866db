#pragma once
// The hero's automatic fighting and automatic collecting. Fighting keeps the hero at the
// nearest monsters around the point where it started, picks up the loot that passes the
// player's pick-up filters, drinks potions below the configured health and mana
// percentages, keeps the class's self-buff up, walks back when it strays, and hands over
// to a walk to the quest NPC when a novice quest's goal is done. Collecting keeps the hero
// gathering from the nearest collectable NPC for a quest. Both act only through the hero's
// ordinary skill, walk and item operations.
//
// Members of the hero; window thread only.
#include <windows.h>

#include <d3dx9math.h>

#include <utility>
#include <vector>

class CVLMClient_MapItem;
class CVLMClient_NPC;
class CVLMCommon_Animal;

class CVLMClient_AutoFight {
public:
  // The steps of the loop.
  enum STATE : BYTE {
    STATE_START = 0,
    STATE_CHOOSE = 1,
    STATE_FIGHT = 2,
    STATE_LOOT = 3,
    STATE_PICKING = 4,
    STATE_PICKED = 5,
    STATE_RANGE = 6,
    STATE_RETURN = 7,
  };
  static constexpr float msc_fLootRadius = 10.0f;
  static constexpr double msc_dLootWait = 1.0;
  static constexpr double msc_dFirstLootWait = 1.5;  // the first loot search comes on the next frame
  static constexpr double msc_dPickPause = 0.5;
  static constexpr double msc_dPotionPeriod = 1.0;
  static constexpr double msc_dBuffPeriod = 1.0;
  static constexpr double msc_dAttackRepeat = 4.0;
  static constexpr double msc_dRookieHold = 3.0;
  static constexpr DWORD msc_dwNoAutoPotion = 301006;

  CVLMClient_AutoFight() = default;
  virtual ~CVLMClient_AutoFight() {}

  void Start();
  void Stop();
  void Process(double dt);
  // The fighting radius of the AutoRange setting.
  static float GetRange();
  // The map item's pick-up filter, 0 when it may not be picked up now (bagFull: 1 when the
  // bag cannot take it).
  int CanPick(CVLMClient_MapItem* pItem, int& bBagFull);
  // The nearest map item in the loot radius that passes CanPick, remembered as tried; 0.
  DWORD FindNearestItem();
  void WalkToItem(DWORD dwID);
  int AttackTarget(DWORD dwSkillID, CVLMCommon_Animal* pMonster);
  void UseClassSkills();
  void UsePotions();
  // The novice quest done whose NPC the hero should report to: (NPC type, map), or null.
  const std::pair<DWORD, DWORD>* FindRookieTaskTarget();

  BYTE m_byState = STATE_START;
  double m_dPotionTimer = 0.0;
  double m_dLootTimer = 0.0;
  double m_dPickTimer = 0.0;
  double m_dBuffTimer = 0.0;
  double m_dHoldTimer = 0.0;
  D3DXVECTOR3 m_vCentre{0.0f, 0.0f, 0.0f};
  DWORD m_dwTarget = 0;
  std::vector<DWORD> m_vecTriedItems;
  double m_dAttackTimer = 0.0;

private:
  void Choose();
  void Fight(double dt);
  // The next loot: walk to it (picking) or give up the pick-up (range check).
  void NextLoot();
  void KeepSelfBuff();
  // The first item of the bag's open slots of sort 3 and the sub-sort that the hero uses.
  void UsePotion(BYTE bySubSort, DWORD dwExcluded);
  // The hero goes back to the centre.
  void GoToCentre();
  std::pair<DWORD, DWORD> m_RookieTarget{0, 0};
};

class CVLMClient_AutoCollection {
public:
  enum STATE : DWORD { STATE_OFF = 0, STATE_ARMED = 1, STATE_SEEKING = 2, STATE_GATHERING = 3 };
  static constexpr float msc_fSearchRadius = 999.0f;

  CVLMClient_AutoCollection() = default;
  virtual ~CVLMClient_AutoCollection() {}

  // Collecting for the quest waits for the walk to arrive.
  void Arm(DWORD dwQuest);
  void Stop();
  void StopIfTask(DWORD dwQuest);
  void Process(double dt);
  // The nearest living collectable NPC that can still be gathered from; null.
  CVLMClient_NPC* FindNearest();

  DWORD m_dwState = STATE_OFF;
  DWORD m_dwQuest = 0;
  DWORD m_dwTarget = 0;
};
