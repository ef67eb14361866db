#pragma once
// Another player in view, and the base of the hero's core layer and of the display models
// (CVLMClient_Modal). It builds the player's look from the player base table (body by
// class, hair and face, equipment by slot, the fashion outfit, wings, the whole-body grade
// effects), jumps, puts its weapons away in peaceful areas, chooses its action for each
// state, rides (its own mount, a vehicle NPC's seat or saddle, a linked partner's mount) and
// gives name colours, class and sex names and the VIP mark for boards and dialogs.
#include <string>

#include "VLMClient_Core_Player.h"

class CVLMCommon_Table_PlayerBase;
class CVLMClient_NPC;

class CVLMClient_Player : public CVLMClient_Core_Player {
public:
  enum FASHIONMODE : DWORD { FASHION_HIDDEN = 0, FASHION_OWN = 1, FASHION_FIXED = 2 };

  CVLMClient_Player();
  ~CVLMClient_Player() override;

  CVLMClient_Player* AsPlayer() override { return this; }

  // ---- the shared creature's operations (empty for other players) ----
  void Notify3(uint32_t, uint32_t, uint32_t) override {}
  double QuerySkill(uint32_t) override { return -1.0; }
  void OnSkillUsed(uint32_t, bool) override {}
  uint32_t FindSkillByIndex(CVLMCommon_Skill::INDEX) override { return 0; }
  uint16_t GetLevel() override { return m_wLevel; }

  // ---- actor operations overridden here ----
  // Walking is refused while jumping; death dismounts first; then the player rule.
  bool SetState(STATE eState) override;
  // Vehicle seats, the peaceful area (state 22 and back), then the core step.
  void ProcessState(double dt) override;
  // The creature version, then the whole-body grade effects.
  int Create(DWORD dwTypeID, DWORD dwID) override;
  int Mount() override;
  void SetMount(DWORD dwItemTypeID) override;
  void UpdateBus(D3DXVECTOR3* pUp) override;
  void UpdateLinked() override;
  // Part 14 is the fashion slot; the others through the creature version, then the grade.
  void SetEquipLook(DWORD dwItemTypeID, DWORD dwPart, BYTE byGrade) override;
  void UpdateStateAction() override;

  // ---- virtual operations of players, in this order ----
  virtual void SetLevel(WORD wLevel) { m_wLevel = wLevel; }
  // 1 when the jump started (16 with the flag, else 15).
  virtual int Jump(int bFlag);
  // A new look for another type id, keeping status bits, display flag and level.
  virtual void Rebuild(DWORD dwTypeID);
  virtual std::wstring GetExtraName();
  // The wings of the player (and of its preview model).
  virtual void RefreshSoulLook();
  virtual void SetBus(DWORD dwBusID, DWORD dwSeat);

  // ---- plain operations ----
  bool IsFashionHidden() const { return m_dwFashionMode == FASHION_HIDDEN; }
  void SetFashionMode(DWORD dwMode) { m_dwFashionMode = dwMode; }
  void SetFashion(DWORD dwItemTypeID, BYTE byGrade);
  void SetHairFace(BYTE byHair, BYTE byFace);
  void CreateBodyModel();
  void LoadDefaultParts();
  void SetLinkedPlayer(DWORD dwPartnerID);
  // The rider's pose on a creature vehicle of the action set (by the state: 1, 2, 10).
  void SetRiderPose(DWORD dwActionSet);
  // The rider's animation while carried by a vehicle of that mount id (states 1, 2, 10).
  void SetRideAction(DWORD dwMountID);
  // The animation set of an action number (the state table when bRide is false, the ride
  // table when true); dwCurrent for the numbers that keep it.
  static DWORD AnimationSetOf(DWORD dwAction, bool bRide, DWORD dwCurrent);
  // The vehicle's action set: its NPC base row's mount id when it has a base row, else its
  // NPC resource id.
  static DWORD VehicleActionSet(CVLMClient_NPC* pVehicle);
  const CVLMCommon_Table_PlayerBase* GetPlayerBase();
  bool IsHostileToHero();
  // "ffrrggbb" texts.
  std::wstring GetNameColor();
  std::wstring GetGuildColor();
  BYTE GetNameMark();
  // Inside the peaceful area: maps 20040 and 20041, or near the reference point.
  bool InPeacefulArea();
  // The wings of this player's wing kind and type on the actor (itself or its preview).
  void LoadWingsOn(CVLMClient_Core_Animal* pTarget);
  // The player's sex index (1 male, 2 female) from its type id.
  DWORD Sex() { return CVLMCommon_Player::GetSex(GetTypeID()); }

  BYTE m_byHair;
  BYTE m_byFace;
  DWORD m_dwFashionMode;
  BYTE m_byWingKind;  // 0 none, 1 one wing model, 2 two
  BYTE m_bWingsEnabled;
  DWORD m_dwGuildID;
  std::wstring m_strGuildName;
  BYTE m_byGuildPosition = 0;      // the post in the guild (1 leader, 2 deputy, 3 elder, 4 elite, 100 member)
  BYTE m_byGuildFullPosition = 0;  // 1: the post's full name on the board
  BYTE m_byGuildLevel = 0;
  std::wstring m_strStallName;     // the stall sign shown on the board's stall button
  std::wstring m_strMasterName;
  std::wstring m_strSpouseName;
  BYTE m_byCoupleGrade = 0;  // 0 unmarried, 1-3 the wedding ring kind + 1
  BYTE m_byNameMark;  // 255 none
  BYTE m_byTitleID;   // 255 none
  BYTE m_byReserved;
  BYTE m_byMountGrade;
  DWORD m_dwFashionItemTypeID;
  BYTE m_byFashionGrade;
  std::wstring m_strExtraName;
  DWORD m_dwReserved[3];
  D3DXVECTOR3 m_vPeacePoint;  // all zero: not set
  BYTE m_byPeacePoint;
  // The seat bone's direction of the vehicle: the up vector the rider's models are
  // placed with while seated (UpdateBus).
  D3DXVECTOR3 m_vSeatUp{0.0f, 1.0f, 0.0f};
};

// The rich-text mark of a VIP kind (1, 2, 3 and 255), else empty.
std::wstring GetVIPIconXML(DWORD dwKind);
// "男" for sex index 1, "女" for 2, else empty.
std::wstring GetSexName(DWORD dwTypeID);
// "琼华", "仙灵", "暗影", "鬼舞" for classes 0 to 3, else "全职业".
std::wstring GetFactionName(DWORD dwClass);
