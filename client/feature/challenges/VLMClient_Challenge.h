#pragma once
// The ranked duel (a role's state the game object holds, m_Challenge): the hero's rank,
// streak, tries and cooldown, the ranking list of opponents the server offers, the duel log,
// and the local replay of a fight the server has decided. The replay runs in the arena scene
// (map 6668 in the second map, game states 13 and 12) with a copy of the hero (id -1) and a
// model of the opponent (id -2) who take turns jumping at each other and hitting until one
// falls; spectators are the map's NPC spawn rows. The challenge plug
// (VLMClient_PlugChallenges.h) fills it; the ranking-duel window reads it.
//
// Replay states: 0 idle, 1 result received, 2 arena loading, 3 waiting for the loading screen,
// 4 turn pause, 5 jump forward, 6 hit, 7 after the hit, 8 jump back, 9 result effect,
// 10 and 11 the result shown; then the game state returns to 6, which runs Leave.
// Window thread only.
#include <windows.h>

#include <d3dx9math.h>

#include <map>
#include <string>
#include <vector>

class CVLMClient_Item;
class CVLMClient_Player;
class CVLMClient_NPC;
class CVLMClient_GUIEffect;
class CVLMClient_Skill_Play;
class CRXKernel_Random;

class CVLMClient_Challenge {
public:
  // A ranking list entry as received (40 bytes): player id, model type id, level, sort key
  // (the rank), a value passed on, and the name of 10 UTF-16 units.
  struct CEntry {
    DWORD dwPlayerID = 0;
    DWORD dwTypeID = 0;
    DWORD dwLevel = 0;
    DWORD dwSortKey = 0;
    DWORD dwValue4 = 0;
    std::wstring strName;
  };
  static constexpr DWORD msc_dwEntrySize = 40;
  static constexpr DWORD msc_dwItemSize = 43;
  static constexpr DWORD msc_dwArenaMap = 6668;

  CVLMClient_Challenge();
  virtual ~CVLMClient_Challenge();
  CVLMClient_Challenge(const CVLMClient_Challenge&) = delete;
  CVLMClient_Challenge& operator=(const CVLMClient_Challenge&) = delete;

  // Back to the constructed state (models and items freed): a role change.
  void Reset();

  // ---- the core's calls ----
  D3DXVECTOR3 GetArenaCenter() const;
  // State 13: the arena scene is up.
  void Start() { EnterScene(); }
  // The arena scene's frame step and its overlay.
  void Draw(double dt) { Process(dt); }
  void DrawOverlay() { DrawTitle(); }
  void DrawPass2() {}
  // Leaving state 12 or 13 for 6 or 7.
  void Leave();
  // The duel actors (-1 the hero's copy, -2 the opponent), or null.
  CVLMClient_Player* FindModel(DWORD dwID) const;

  // ---- operations ----
  void EnterScene();
  void Process(double dt);
  void DrawTitle();
  CVLMClient_Item* GetOpponentItem(BYTE bySlot) const;
  void AddLog(const std::wstring& strName, DWORD dwValue, BYTE byKind);
  void FlushLog();
  void ReleaseModels();
  // The list entry of a player, or null.
  const CEntry* FindEntry(DWORD dwPlayerID) const;
  // The player id of list entry n (0 without one).
  DWORD EntryPlayerID(int n) const;

  // ---- the server's messages ----
  void OnStreak(DWORD dwStreak);                   // 259
  void OnFreeResult(BYTE byCode);                  // 388
  void OnRequestAnswer(BYTE byCode);               // 526
  void OnRank(DWORD dwRank);                       // 563
  static DWORD NoticeOf570(BYTE byCode);           // 570: the text id, 0 for none
  void OnList(const std::vector<CEntry>& entries);  // 578
  void OnCooldown(DWORD dwSeconds);                // 615
  void OnChallenged(DWORD dwRank, BYTE byFlag, const std::wstring& strName);  // 616
  void OnFreeCount(DWORD dwCount);                 // 675
  void OnTries(DWORD dwTries);                     // 706
  // 697: the opponent's id and its item records (43 bytes each).
  void OnOpponentLook(DWORD dwOpponentID, const std::vector<std::vector<BYTE>>& items);
  // 700.
  void OnFightResult(BYTE byWon, DWORD dwCooldown, DWORD dwHeroMax, DWORD dwHeroLeft, DWORD dwOppMax,
                     DWORD dwOppLeft);

  // The hits of one side: n hits whose parts total 100 - keep, each 100 / n plus a jitter in
  // [-jitter, jitter] from the random source, cut so that the sum never passes the total;
  // sorted ascending.
  static void GenerateHits(int n, int nKeep, int nJitter, std::vector<int>& hits, CRXKernel_Random& random);
  // The winner's remaining HP in percent (0 for a maximum of 0).
  static int Percent(DWORD dwLeft, DWORD dwMax);
  bool IsFightOver() const;
  // The skill of a class sub-sort.
  static DWORD SkillOfSubSort(BYTE bySubSort);

  DWORD m_dwRank;
  int m_nFreeChallenges;
  std::vector<CEntry> m_vecList;
  double m_dCooldown;
  DWORD m_dwTriesLeft;
  DWORD m_dwStreak;
  std::map<DWORD, CVLMClient_Item*> m_mapOpponentItems;
  DWORD m_dwReplayState;
  std::vector<int> m_vecHeroHits;
  std::vector<int> m_vecOpponentHits;
  int m_nHeroHP;
  int m_nOpponentHP;
  BYTE m_byWon;
  BYTE m_bHeroAttacks;
  double m_dStepClock;
  std::wstring m_strOpponentName;
  std::vector<std::wstring> m_vecPendingLog;
  CVLMClient_Player* m_pHeroCopy;
  CVLMClient_Player* m_pOpponent;
  double m_dJumpTime;
  double m_dJumpTimer;
  CVLMClient_Skill_Play* m_pSkillPlay;
  std::vector<CVLMClient_NPC*> m_vecSpectators;
  CVLMClient_GUIEffect* m_pResultEffect;
  bool m_bTitleLoaded;
  // Hits dealt so far in this replay (hero's copy, opponent), for the window and tests.
  std::vector<int> m_vecDealt[2];

private:
  void StartJump();
  // true when the attacker has arrived.
  bool MoveAttacker(bool bBack, double dt);
  void DoHit();
  void RebuildHeroCopy();
  CVLMClient_Player* Attacker() const { return m_bHeroAttacks != 0 ? m_pHeroCopy : m_pOpponent; }
};
