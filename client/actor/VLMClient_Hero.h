#pragma once
// The local player: the one actor the user steers, the last layer of the actor chain, and
// the owner of the client-side state of the game's features (held as value members, built
// in declaration order with the hero and destroyed in reverse). Created by the hero-info
// handler at every world entry and set up for the chosen role by SetRole; stepped once a
// frame by the game object; rebuilt by RebuildRole after a soul switch.
//
// Window thread only.
#include <d3dx9math.h>

#include <map>
#include <string>
#include <vector>

#include "VLMClient_Core_Hero.h"
#include "VLMClient_Equip.h"
#include "VLMClient_HeroFeatures.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Team.h"

class CRXSound_WAV_Sound;
class CVLMClient_Core_3DObj;
class CVLMClient_Item;
class CVLMClient_NPC;

class CVLMClient_Hero : public CVLMClient_Core_Hero {
public:
  static constexpr DWORD msc_dwEquipSlots = 15;
  static constexpr DWORD msc_dwBagSlots = 147;
  static constexpr DWORD msc_dwRecentTargets = 4;
  static constexpr double msc_dIdleLimit = 300.0;  // seconds before the idle rest skill
  static constexpr DWORD msc_dwIdleSkill = 10000;
  // The hero's sound types: walking, walking in water, jumping (mounted: the mount's NPC
  // resource id).
  enum SOUND : int { SOUND_WALK = 1, SOUND_WATER = 3, SOUND_JUMP = 4 };
  struct CHeroSound {
    CRXSound_WAV_Sound* pSound = nullptr;  // the sound manager's; checked before each use
    std::wstring strPath;
  };

  CVLMClient_Hero();
  ~CVLMClient_Hero() override;

  // ---- actor operations the hero overrides ----
  // Learns a skill into the active soul (a lower level of its family is dropped), shows it in
  // the skill helper, sets its cooldown and remembers a special skill (indices 1000-1003).
  bool AddSkill(uint32_t dwSkillID, double dCD, bool bFlag) override;
  // RemoveSkill: the skill leaves the active soul's skill map.
  void OnSkillUsed(uint32_t dwSkillID, bool bFlag) override;
  uint32_t FindSkillByIndex(CVLMCommon_Skill::INDEX eIndex) override;
  bool SetState(STATE eState) override;
  // Refused when the hero may not move; the destination's x and z to two decimals.
  int Go(D3DXVECTOR3* pPos) override;
  int IsBusy() override;
  int CanMove() override;
  int Process(double dt, float* pDistance) override;
  void Draw() override;
  void SetLevel(WORD wLevel) override;
  void Rebuild(DWORD dwTypeID) override;
  void SetBus(DWORD dwBusID, DWORD dwSeat) override;
  JINGMAI& GetJingMai_0() override;

  // ---- the hero's own virtual operations ----
  // The role chosen at login (its record in the login data) becomes the hero.
  virtual void SetRole(DWORD dwRoleID);
  virtual void StopAction();
  // A jump of kind 1 for a draw above 6 of 0-9, else kind 0; the jump message and sound.
  virtual int JumpRandom();

  // ---- life cycle, sounds ----
  // The hero after a soul switch to that soul of its role.
  void RebuildRole(DWORD dwSoulIndex);
  // "table/Client/herosound.txt" (XML): the sound table by type. A missing file keeps it.
  static void LoadHeroSound();
  // The ambient step sound for the hero's state, place and mount.
  void UpdateHeroSound();
  void StopHeroSound();
  static std::map<int, CHeroSound>& HeroSounds();

  // ---- bag, equipment and shortcut actions ----
  // The worn equipment of the active soul, the bag and the shortcut bar.
  CVLMClient_Equip m_Equip;
  CVLMClient_Bag m_Bag;
  CVLMClient_Base m_Base;
  static constexpr DWORD msc_dwShortcutSlots = 20;
  static constexpr DWORD msc_dwFateStarPlaces = 20;
  // Uses the bag item of the slot by its sort's rule: 1 when the use went through (the
  // request 72 (2, slot) sent when bSend is set), 0 when refused or when a window or a
  // confirm box takes the use over. Refusals marked as gated show their text only with
  // bShowText.
  int UseBagItem(BYTE bySlot, int bSend, int bShowText);
  // The use after a confirm box's OK: the request, and the slot greyed until the answer.
  void UseBagItemConfirmed(BYTE bySlot);
  bool IsItemUseBlocked(CVLMClient_Item* pItem);
  // Direction 1 takes the worn item of an equipment slot off, 2 wears the bag item of a bag
  // slot (after a confirm box for an item that binds on equip); 1 when the request went
  // (or the box opened), 0 when refused.
  int RequestEquipChange(BYTE byDirection, BYTE bySlot, int bSend);
  // The server's item messages: the item goes into the active soul's slot (with its look
  // on the hero and the preview model, bound when it binds on equip) and shows in the
  // character and souls windows; the slot's former item, or null. A slot past the worn
  // slots, or no active soul, takes nothing: the item itself comes back.
  CVLMClient_Item* EquipItem(CVLMClient_Item* pItem, BYTE bySlot, int bPlaySound);
  // Container 1 (worn) or 2 (bag): the item taken out and its window slots cleared; other
  // containers null.
  CVLMClient_Item* RemoveItem(int nContainer, BYTE bySlot);
  // The bag's put (255: the first free slot), then the bag window shows the item with its
  // cooldown; the slot's former item, or null. A slot past the bag or a full bag takes
  // nothing: the item itself comes back.
  CVLMClient_Item* PutBagItem(CVLMClient_Item* pItem, BYTE bySlot, double dCooldown, int bPlaySound);
  // Two filled bag slots exchange their items (each keeps the slot number it lands in).
  void SwapBagSlots(BYTE a, BYTE b);
  // The own stall's slot offers a bag slot's item at a unit price and the own stall window
  // shows it; taking it off (an occupied slot only) gives the bag slot back, empties the
  // slot and clears the window's slot and price. Slots past the stall change nothing.
  void PutOnBooth(BYTE byBagSlot, BYTE byBoothSlot, DWORD dwPrice);
  void TakeOffBooth(BYTE byBoothSlot);
  // The trade partner's offer (container 6: shown on the partner's side, the partner's lock
  // cleared), the stall view and the warehouse with their windows; each returns the slot's
  // former item for the caller to free, or the item itself when the slot is past the
  // container.
  CVLMClient_Item* PutTradePartnerItem(CVLMClient_Item* pItem, BYTE bySlot);
  CVLMClient_Item* PutVendorItem(CVLMClient_Item* pItem, BYTE bySlot);
  CVLMClient_Item* PutStorageItem(CVLMClient_Item* pItem, BYTE bySlot, int bPlaySound);
  // The active soul's worn items, skills, shortcuts and fate stars shown anew (a soul
  // switch, a new role).
  void RefreshEquipment();
  void RelearnSkills();
  void RefreshShortcuts();
  void RefreshFateStars();
  // A shortcut entry (kind 1 item, 2 skill, 3 and 4 other kinds) shown on the main bar with
  // its cooldown; with bSend stored in the bar and told to the server (351).
  void SetShortcut(DWORD dwID, BYTE bySlot, int nType, int bSend);
  // The entry leaves the bar (351 with kind 0), except the last mount-skill entry.
  void RemoveShortcut(BYTE bySlot);
  CVLMClient_Item* GetEquipItem(DWORD dwSlot) { return dwSlot < msc_dwEquipSlots ? m_Equip.GetItem(static_cast<BYTE>(dwSlot)) : nullptr; }
  CVLMClient_Item* GetBagItem(DWORD dwSlot) { return dwSlot < msc_dwBagSlots ? m_Bag.GetItem(static_cast<BYTE>(dwSlot)) : nullptr; }
  int IsBagFull() { return m_Bag.IsFull(); }
  // (end of bag, equipment and shortcut actions)

  // ---- feature state members, in construction order ----
  CVLMClient_Trade m_Trade;
  CVLMClient_Chat m_Chat;
  CVLMClient_Booth m_Booth;
  CVLMClient_Vendor m_Vendor;
  CVLMClient_Team m_Team;
  CVLMClient_Guild m_Guild;
  CVLMClient_TaskMgr m_TaskMgr;
  CVLMClient_Storage m_Storage;
  CVLMClient_Shop m_Shop;
  CVLMClient_BaoShiHeCheng m_BaoShiHeCheng;
  CVLMClient_EquipGaiZao m_EquipGaiZao;
  CVLMClient_EquipChange m_EquipChange;
  CVLMClient_EquipHun m_EquipHun;
  CVLMClient_Friend m_Friend;
  CVLMClient_BillBoard m_BillBoard;
  CVLMClient_Mail m_Mail;
  std::map<DWORD, std::wstring> m_mapTitles;  // title id -> name (the title plug)
  std::wstring m_strQuiz[3];                  // the quiz activity
  CVLMClient_CuoHe m_CuoHe;
  CVLMClient_DrawCard m_DrawCard;
  CVLMClient_EquipJianDing m_EquipJianDing;
  CVLMClient_EquipBack m_EquipBack;
  CVLMClient_ZuoQiQiangHua m_ZuoQiQiangHua;
  CVLMClient_RookieJoin m_RookieJoin;
  CVLMClient_4In1 m_4In1;
  CVLMClient_8In1 m_8In1;
  CVLMClient_RMB2YXB m_RMB2YXB;
  CVLMClient_MingGe m_MingGe;
  CVLMClient_Flowers m_Flowers;
  BYTE m_byFlowersGiven[CVLMClient_Flowers::msc_byKinds] = {0, 0, 0};     // given today, by kind
  DWORD m_dwFlowersReceived[CVLMClient_Flowers::msc_byKinds] = {0, 0, 0};  // received, by kind
  CVLMClient_ChuangGuan m_ChuangGuan;
  CVLMClient_DaySign m_DaySign;
  CVLMClient_EquipQiangHuaMove m_EquipQiangHuaMove;
  CVLMClient_EquipTL3TOTL4 m_EquipTL3TOTL4;
  CVLMClient_ItemGetBack m_ItemGetBack;
  CVLMClient_JingMai m_JingMai;
  CVLMClient_Master m_Master;
  CVLMClient_YuanShenQH m_YuanShenQH;
  CVLMClient_Couple m_Couple;
  CVLMClient_MSYBS m_MSYBS;
  CVLMClient_Six m_Six;
  CVLMClient_YYSG m_YYSG;
  CVLMClient_FengLing m_FengLing;
  CVLMClient_RookieAward m_RookieAward;
  CVLMClient_AutoFight m_AutoFight;
  // "skill/player/buffer/自动打怪中/自动打怪中", made when automatic fighting first runs.
  CVLMClient_Core_3DObj* m_pAutoFightMarker;
  CVLMClient_AutoCollection m_AutoCollection;
  CVLMClient_AutoWalk m_AutoWalk;
  // Creatures picked lately (object ids; at most msc_dwRecentTargets).
  std::vector<DWORD> m_TabTargets;
  std::map<DWORD, DWORD> m_mapTimedMaps[2];

  // ---- elixir levels of the active soul: attribute 0-4, grade 0-5 ----
  // 0 without an active soul or out of range.
  BYTE GetAddAttrLevel(DWORD dwAttr, DWORD dwGrade);
  // False without an active soul or out of range (nothing stored).
  bool SetAddAttrLevel(DWORD dwAttr, DWORD dwGrade, BYTE byLevel);
  // The 30 level bytes (attribute x 6 + grade) of a soul the hero has; when it is the
  // active soul the elixir window is refreshed. False (nothing changed) for another index.
  bool SetSoulAddAttr(DWORD dwSoul, const BYTE (&byLevels)[30]);
  // The attribute's grades 0-4 of the active soul become 0 and grade 5 grows by one (a
  // level of 255 wraps to 0). False without an active soul or for an attribute above 4.
  bool MergeAddAttrGrades(DWORD dwAttr);
  // Set by an elixir taken (348); with it set the elixir window refuses another elixir.
  DWORD m_bDanYaoUsed = 0;

  // ---- scalar fields ----
  DWORD m_bMarkerShown;
  DWORD m_dwSpecialSkill;  // the last learned skill of index 1000-1003
  double m_dMarkerClock;
  DWORD m_dwWalkToItem;    // map item to walk to and pick up
  DWORD m_bPKRequest;      // a PK-mode change sent, not yet answered
  D3DXVECTOR3 m_vRemembered;  // where the hero walks after mounting
  CRXSound_WAV_Sound* m_pAmbientSound;
  std::wstring m_strSound;  // the path of the ambient sound (empty: none)
  double m_dIdleTime;
  DWORD m_dwIdleRests;      // idle rests due (the idle skill's use comes with skill use)
  DWORD m_bCastLock;        // status bit 16 as CanMove last saw it
  double m_dOneSecond;
  BYTE m_byMoneyTreeUses[2];
  DWORD m_dwTimedRewardState[2];
  DWORD m_bDebugFailure;
  DWORD m_bAwardFlag[2];    // bits 6 and 7 of the hero-base flag byte
  DWORD m_bTint;            // colour factors (0.5, 1, 1, 1)
  DWORD m_bAltDraw;         // the debug keys' alternative drawing
  DWORD m_dwVIPSeconds;

  // ---- what the award bar reads (filled by the features that own each) ----
  std::map<BYTE, BYTE> m_mapDailyCount;     // activity key -> times used today
  std::map<BYTE, BYTE> m_mapPendingAwards;  // award kind -> count waiting
  DWORD m_dwActivityMask = 0;               // the activities open to the hero (bits)
  DWORD m_dwDrawCardWait = 0;               // seconds before the next card draw
  BYTE m_byDrawCardUsed = 0;                // card draws used today
  // The festival's twelve day amounts (0: nothing gathered, or claimed), from the card-draw plug.
  static constexpr BYTE msc_byNewYearGifts = 12;
  DWORD m_dwNewYearGifts[msc_byNewYearGifts] = {};
  DWORD m_dwTimedMapSecondsLeft = 0;        // seconds left in the timed map today
  DWORD m_dwChallengesLeft = 0;             // ranking-duel challenges left today
  DWORD m_bGuildWar = 0;                    // the hero's guild is at war
  DWORD m_dwGuildWarDeclareTime = 0;        // seconds the declaration stays up (0: none)
  std::wstring m_strGuildWarDeclarer;       // the declaring guild's name
  DWORD m_dwFiveDayStart = 0;               // the five-day award's start (UTC seconds)

  // ---- values from the server's hero messages ----
  struct CServerValues {
    BYTE byFlags = 0;           // hero base 4
    DWORD dwDailyValue = 0;     // 32
    BYTE byDaily[4] = {};       // 84-87
    DWORD dwFiveDay = 0;        // 36
    DWORD dwDeathBox = 0;       // 40
    DWORD dwTitleID = 0;        // 44
    BYTE byGroup = 0;           // 52 (358)
    DWORD dwGroupTime = 0;      // 53 (358)
    BYTE byActivity57 = 0;
    WORD wActivity58 = 0;
    DWORD dwBagUnlockWait = 0;  // 72
    BYTE byActivity76[2] = {};
    DWORD dwValue78 = 0;
    BYTE byActivity82 = 0;
    BYTE byGuide83 = 0;
    BYTE byStringKind = 0;      // 89
    BYTE byActivity90[2] = {};
    double dValue92[2] = {};
    BYTE byDayBytes[3] = {};    // 118 (cleared by the daily reset)
    DWORD dwDayValues[3] = {};  // 121
    BYTE byActivity153[3] = {};
    int bRadarFlag = 0;         // flag bit 3
    int bFlagBit4Clear = 0;
    float fFlagValue[2] = {};   // cleared by flag bits 2 and 5
    BYTE byDailyState = 0;      // flag bit 1: 7, else 0
    DWORD dwExtra = 0;          // 443 at 44
    DWORD dwValue611 = 0;
    DWORD dwValue695 = 0;
    BYTE byFashionMode = 0;     // 684
    DWORD dwSoulSkillCD = 0;    // the soul skill's cooldown, seconds (the soul-skill tip)
    BYTE byReset617 = 0;
    BYTE byCounters[59] = {};   // the activity counters (485, 564)
    BYTE byTable486[5][6] = {};
    std::wstring strTitle;      // 678
    // 469: the three souls' text blocks (20 cells of 5 bytes each), held here until the
    // souls keep them.
    BYTE soulTexts[3][20][5] = {};
    BYTE byCourse[3] = {0, 1, 1};
  };
  CServerValues m_Server;

  // Player rules and helpers
  // 1 when the hero may attack that player; refusals show their text only with bShow.
  int CanAttackPlayer(DWORD dwPlayerID, int bShow);
  // 1 when the hero may be teleported now (refusals in the floating tips).
  int CanTeleport();
  // Sends the PK-mode request (386); 1 when sent.
  int RequestFightAttackState(BYTE byMode);
  // Forgets the remembered destination.
  void ClearDestination() { m_vRemembered.x = m_vRemembered.z = 0.0f; }
  // The number an award or title condition of that type compares.
  DWORD GetConditionValue(DWORD dwType);
  // The equipment score of one soul; the fight power (0 offline).
  DWORD GetEquipGrade(BYTE bySoul);
  DWORD CalcFightPower();
  // The meridian grade of the shared calculation.
  DWORD GetMeridianGrade() { return JingMai_0_Grade(); }
  // Amounts with thousands separators and the currency's unit; the rich-text forms. The
  // amount is 64-bit, so that a total of goods past 2^32 shows as it is (vlm_money).
  static std::wstring FormatMoney(BYTE byCurrency, uint64_t qwAmount);
  static std::wstring FormatMoneyXML(BYTE byCurrency, uint64_t qwAmount, const std::wstring& strColor,
                                     const std::wstring& strStroke);
  static std::wstring FormatItemMoneyXML(DWORD dwItemTypeID, DWORD dwAmount);
  // Moves the currency icon (embedded control 10000 + 100 x currency) of a price text whose
  // markup is set so that it sits level with the digits; nothing for a null control or a
  // currency above 3.
  static void AlignCurrencyIcon(BYTE byCurrency, uint64_t dwAmount, class CRXGUI_Cooking* pText, DWORD dwFlag);
  // The money-tree uses left today of kind 0, 1 or both (2).
  BYTE GetMoneyTreeTimesLeft(BYTE byKind);
  // The award-bar icons 1042 (award flag A, no award marker, the configured level and fight
  // power reached) and 1044 (award flag B and a marker).
  bool IsPowerAwardOpen();
  bool IsMarkedAwardOpen();
  // Re-evaluates the timed-reward state of kind 0 or 1 (while 1, 3 or 4) against the current
  // server's fight-power threshold; returns kind 0's state.
  DWORD UpdateQiLingState(BYTE byKind);
  BYTE IsSoulLookShown() const { return m_bySoulLookShown; }
  void SetSoulLookShown(BYTE by);
  // Equipment slot 13 of the active soul holds an item.
  bool HasMountItem();
  // Mounted on a mount item (slot 13, sort 7) whose row does not carry exactly one rider: the
  // player menu's ride-together button.
  bool CanInviteCoRider();
  // The same rule under the player menu's name.
  bool CanInviteCoRide() { return CanInviteCoRider(); }
  // The level of the first soul of the hero's role record; 0 without one.
  WORD GetFirstSoulLevel();
  // 1 when a living hero may learn the skill-learn row: the row's class and a lower level, or
  // the same level with no more experience than the hero has; 0 for no row.
  int MeetsSkillLearnRow(const class CVLMCommon_Table_SkillLearn* pRow);
  // The mount record while mounted.
  void DrawMount() {
    if (m_bMounted != 0) m_Zuoqi.Draw();
  }
  BYTE m_bySoulLookShown = 1;
  // (end of player rules and helpers)



  // Automatic walking, fighting and collecting
  // Walks to the point (after mounting first when it is farther than 15 and the hero may
  // mount, with bAutoMount): 1 when the walk started. Stops automatic fighting and, unless
  // bKeepCollect, automatic collecting.
  int MoveTo(const D3DXVECTOR3& vPos, int bAutoMount, int bKeepCollect);
  // Ends the automatic walking, fighting and collecting (a click on the ground, the radar
  // or the mini map).
  void StopAuto();
  int IsAutoFighting() const { return m_bAutoFight != 0 ? 1 : 0; }
  // The hero still walks a path (or has path commands waiting).
  bool HasPathToWalk() const { return !m_Walker.IsPathEmpty() || !m_vecPathRest.empty() || m_PathCmd.Count() != 0; }
  // After mounting, the walk of the last MoveTo goes on.
  void SetMount(DWORD dwItemTypeID) override;
  DWORD m_bAutoFight = 0;            // automatic fighting runs
  DWORD m_dwPathLinkTransfers = 0;   // path-link teleports used (the quest replies count them)
  // (end of automatic walking, fighting and collecting)

  // Skill use
  static constexpr DWORD msc_dwMountSkill = 1101010191;
  static constexpr DWORD msc_dwCollectSkill = 1101010104;
  // Every use of a skill by the user: 1 when accepted (a follow started, a ground skill armed
  // or cast, a mount change requested, or nothing to do), 0 when refused (the refusal's text
  // on the rolling notice with bShowText).
  int H_Attack(DWORD dwSkillID, CVLMCommon_Animal* pTarget, const D3DXVECTOR3* pPos, int nFlag, int bShowText);
  // The active soul's learned skill of the class attack's index; 0 when none.
  DWORD GetDefaultAttackSkill() { return m_YuanShen.GetDefaultAttackSkill(); }
  static DWORD GetCollectSkillID() { return msc_dwCollectSkill; }
  bool HasSkill(DWORD dwSkillID) { return QuerySkill(dwSkillID) >= 0.0; }
  // Learned, none of its cooldown groups running, and the point (y ignored) nearer than the
  // skill's range.
  bool CanCastAt(DWORD dwSkillID, const D3DXVECTOR3& vPos);
  // The point pulled to within the range, back out of barriers, onto the ground.
  void ClampGroundPoint(float fRange, D3DXVECTOR3& vPos);
  // Mounted: the dismount request; on foot: mounts when it may.
  void ToggleMount();
  // The mount request and the mount skill's play; 0 without a mount item.
  int Mount() override;
  // What one call of H_Attack asked, for whoever watches (null: nobody).
  struct CAttackCall {
    DWORD dwSkillID;
    DWORD dwTargetTypeID;  // 0 without a target
    DWORD dwTargetID;
    int bPos;              // whether a point came
    D3DXVECTOR3 vPos;
    int nFlag;
    int bShowText;
  };
  static void (*ms_pfnAttackTrace)(const CAttackCall& call);
  // The number of the last refusal (0: the last call was accepted) and the text it showed
  // (0: none).
  DWORD m_dwLastFailure = 0;
  DWORD m_dwLastFailureText = 0;
  // How long the last mounting takes (the mount item's summon time, seconds), kept here so
  // that the shared skill-table row stays as loaded.
  double m_dMountCastTime = 0.0;
  // Facts the chain reads that later features keep (stand-ins): NPCs' attackable values
  // (missing: attackable) and the current map's mount-progress flag.
  struct CSkillUseFacts {
    std::map<DWORD, DWORD> mapNpcAttackable;
    int bMountProgress = 1;
  };
  CSkillUseFacts m_SkillFacts;
  // The target key: the recent list keeps the actors still there, alive, in view and within
  // the range, then takes the selected one (at most msc_dwRecentTargets, the oldest leaves).
  void NoteSelectedTarget(DWORD dwID, DWORD dwTypeID, float fRange);
  // The nearest attackable player or sub-sort 1 monster in range not recently chosen (the
  // monster on a tie); with neither, the first fitting recent one, moved out of the list.
  CVLMClient_Core_Animal* FindNextTarget(float fRange);
  bool IsRecentTarget(DWORD dwID, DWORD dwTypeID) const;
  // The nearest living sub-sort 1 monster in range the hero may fight; null when none.
  CVLMClient_NPC* FindNearestMonster(float fRange);
  std::vector<std::pair<DWORD, DWORD>> m_vecRecentTargets;  // (type id, object id)
  // (end of skill use)

private:
  // The hero's step of a walk-to-item target (pick up in reach).
  void ProcessWalkToItem();
  // The preview model and look bytes of a soul (the dialogs' model manager).
  void AddPreviewModel(DWORD dwSoulIndex, DWORD dwTypeID);
};
