#pragma once
// The engine-facing layer of every creature the client shows (the hero, other players, NPCs
// and monsters, the display models of the dialogs): the shared creature (state machine,
// walker, path-command queue, following) made visible. It owns up to fifteen part models
// with a grade effect model each, the weapons bound to the hand bones, wings on the spine, a
// fashion model, the mount record, a transformation model, a booth model and two markers;
// it steps the walker and the queued server commands every frame, turns the visible model
// toward the walking direction, keeps the current action's frame range, times the one-shot
// actions, starts skill plays and pick-tests the body against the mouse ray.
//
// The chain of actor layers, each deriving from the one before (all in this folder):
//   CVLMClient_Core_Animal -> CVLMClient_Animal -> CVLMClient_Core_NPC -> CVLMClient_NPC
//                                              \-> CVLMClient_Core_Player -> CVLMClient_Player
//                                                  -> CVLMClient_Modal | CVLMClient_Core_Hero
//                                                  -> CVLMClient_Hero
// This layer is never instantiated by itself. The virtual operations continue those of
// CVLMCommon_Animal in a fixed order (see the comment at each).
//
// Part indices: 0 body, 2 head, 11 right-hand weapon, 12 left-hand weapon, 13 and 14 further
// equipment (14 the fashion slot of players); 1 and 4-10 are never loaded here, and 3 is
// stored as 0. Bone names are UTF-8. Animations run at 30 frames a second.
//
// Status bits: 0-2 steer the name board, 2 the actor keeps a booth (only the booth model is
// drawn), 4 a player may not jump, 16 set by the hero when it sends an attack, 17 the ridden
// mount carries several players, 18 linked to a partner.
//
// States beyond the shared ones: 9 mounting, 10 idle fidget, 12 and 13 walking does not
// switch to state 2, 14 after state 5, 15 and 16 one-shot actions ending in idle (the jumps),
// 18 seated on a vehicle, 19 and 20 the display model's show, 21 linked, 22 weapons hidden,
// 23 riding a creature vehicle.
//
// Window thread only; model files load in the background through the kernel loader.
#include <windows.h>

#include <d3dx9math.h>

#include <cstdint>
#include <string>
#include <vector>

#include "VLMClient_Skill_PlayParam.h"
#include "VLMClient_Zuoqi.h"
#include "VLMCommon_Animal.h"

class CVLMClient_Animal;
class CVLMClient_Core_3DObj;
class CVLMClient_Core_NPC;
class CVLMClient_Player;
class CVLMClient_Skill_Play;
class CVLMCommon_Table_Skill;

class CVLMClient_Core_Animal : public CVLMCommon_Animal {
public:
  // The actor as the class of the chain it is (nullptr when it is not one): the kind asked
  // of a virtual in place of a dynamic_cast on the frame's paths.
  virtual CVLMClient_Animal* AsAnimal() { return nullptr; }
  virtual CVLMClient_Player* AsPlayer() { return nullptr; }
  virtual CVLMClient_Core_NPC* AsNPC() { return nullptr; }
  const CVLMClient_Animal* AsAnimal() const { return const_cast<CVLMClient_Core_Animal*>(this)->AsAnimal(); }
  const CVLMClient_Player* AsPlayer() const { return const_cast<CVLMClient_Core_Animal*>(this)->AsPlayer(); }
  const CVLMClient_Core_NPC* AsNPC() const { return const_cast<CVLMClient_Core_Animal*>(this)->AsNPC(); }

  static constexpr DWORD msc_dwParts = 15;
  static constexpr DWORD msc_dwEffectBits = 16;  // the grade effects' first bit in m_dwModelSlots
  static constexpr DWORD msc_dwWholeAnim = 0x7fffffffu;  // first and last frame: the whole animation
  static constexpr double msc_dFPS = 30.0;
  // The bone names the models bind to.
  static const char* const msc_pszRightWeaponBone;  // "右手武器"
  static const char* const msc_pszLeftWeaponBone;   // "左手武器"
  static const char* const msc_pszHeadBone;         // "Bip01 Head"
  static const char* const msc_pszSpineBone;        // "Bip01 Spine2"

  // The path-command codes the server queues behind paths.
  enum PATHCMD : uint32_t { PATHCMD_PLAY = 1, PATHCMD_SKILL = 2, PATHCMD_SKILLEND = 3, PATHCMD_MOUNT = 8, PATHCMD_SETMOUNT = 9 };

  // The status bit set: 32-bit blocks and a bit count. The first block, which holds every
  // bit in use, is kept in the object as well, so that testing one of its bits reads no
  // other memory (Set, Clear and Reset keep the two alike).
  class CStatusBits {
  public:
    // The blocks, at least one: the first in the set itself, so that a set of 32 bits (every
    // actor's) takes no heap block; the further ones on the heap. Read and grown like a vector.
    class CBlocks {
    public:
      size_t size() const { return 1 + m_vecMore.size(); }
      uint32_t& operator[](size_t i) { return i == 0 ? m_dwBlock0 : m_vecMore[i - 1]; }
      const uint32_t& operator[](size_t i) const { return i == 0 ? m_dwBlock0 : m_vecMore[i - 1]; }
      // n blocks (at least one) of v.
      void assign(size_t n, uint32_t v) {
        m_dwBlock0 = v;
        m_vecMore.assign(n > 1 ? n - 1 : 0, v);
      }
      // n blocks (at least one), the new ones v.
      void resize(size_t n, uint32_t v) { m_vecMore.resize(n > 1 ? n - 1 : 0, v); }

    private:
      uint32_t m_dwBlock0 = 0;
      std::vector<uint32_t> m_vecMore;
    };

    CStatusBits() { Reset(); }
    // Empty, then one block of 32 clear bits.
    void Reset() {
      m_vecBlocks.assign(1, 0u);
      m_dwCount = 32;
      m_dwFirst = 0;
    }
    void Set(DWORD dwBit);
    void Clear(DWORD dwBit);
    bool Test(DWORD dwBit) const {
      if (dwBit < 32) return (m_dwFirst & (1u << dwBit)) != 0;  // the set always has 32 bits
      return dwBit < m_dwCount && (m_vecBlocks[dwBit / 32] & (1u << (dwBit % 32))) != 0;
    }
    uint32_t m_dwFirst;  // m_vecBlocks[0]
    DWORD m_dwCount;
    CBlocks m_vecBlocks;
  };

  // The fifteen model slots of the parts, or of their grade effects: read as an array by
  // anyone, written only through the actor's SetPartModel and SetPartEffect, which keep the
  // bits of the slots in use (m_dwModelSlots) beside them.
  class CModelSlots {
  public:
    CVLMClient_Core_3DObj* operator[](DWORD dwSlot) const { return m_p[dwSlot]; }
    CVLMClient_Core_3DObj* const* begin() const { return m_p; }
    CVLMClient_Core_3DObj* const* end() const { return m_p + msc_dwParts; }
    // The slots as a model bound to the actor's bones keeps them (it reads the body, slot 0,
    // through them).
    CVLMClient_Core_3DObj* const* Data() const { return m_p; }

  private:
    friend class CVLMClient_Core_Animal;
    CVLMClient_Core_3DObj* m_p[msc_dwParts];
  };

  CVLMClient_Core_Animal();
  CVLMClient_Core_Animal(const CVLMClient_Core_Animal&) = delete;
  CVLMClient_Core_Animal& operator=(const CVLMClient_Core_Animal&) = delete;

  // ---- the shared creature's operations this layer defines ----
  uint32_t GetTypeID() override { return m_dwTypeID; }
  // ReleaseModels, then the members.
  ~CVLMClient_Core_Animal() override;
  // The shared rule (refused when unchanged); on a change the state time becomes 0. Asking
  // any layer for the walk while the actor walks changes nothing but a player's
  // m_bShowWeapons (set to 1): the frame step counts on it and does not ask a walking actor
  // that shows its weapons.
  bool SetState(STATE eState) override;
  // The shared Force2Pos, then y = the map's scene height at (x, z).
  void Force2Pos(D3DXVECTOR3* pPos) override;

  // ---- this layer's own virtual operations, in this order ----
  // Turning and model update; 1 when the pick ray hits the actor (distance out).
  virtual int ProcessMove(double dt, float* pDistance);
  // The state timers.
  virtual void ProcessState(double dt);
  // Releases the models (not for an actor the factory has just made, see m_bJustMade),
  // stores the ids, cancels following, state 1, display direction = heading. 1.
  virtual int Create(DWORD dwTypeID, DWORD dwID);
  // Frees every model, then ResetFields.
  virtual void ReleaseModels();
  virtual void SetAnimation(DWORD dwIndex);
  // Stores the frame range; the models cross-fade over the blend.
  virtual void SetAction(DWORD dwFirst, DWORD dwLast, double dBlend);
  // The frame step of every actor but the hero; what ProcessMove returned.
  virtual int Process(double dt, float* pDistance);
  virtual void Draw();
  virtual void SetScale(float fScale);
  // Walker SetPos, then y = scene height at (x, z).
  virtual void SetPos(const D3DXVECTOR3* pPos);
  // Heading and display direction at once (no turning).
  virtual void SetDir(float fRadian);
  // The heading only; the display direction follows at one turn a second.
  virtual void TurnTo(float fRadian);
  virtual void PlaySkill(CVLMClient_Skill_PlayParam* pParam, int bFlag);
  // The first part model among parts 0 to 10, or null.
  virtual CVLMClient_Core_3DObj* GetMainModel();
  // Through the main model; false (out untouched) without one.
  virtual bool GetBonePos(const char* pszBone, D3DXVECTOR3* pOut);
  virtual bool GetBoneDir(const char* pszBone, D3DXVECTOR3* pOut);
  virtual int Mount() { return 1; }
  virtual void SetMount(DWORD dwItemTypeID) { (void)dwItemTypeID; }
  // The seat of a vehicle: may replace the up vector the models are placed with. Does
  // nothing for an actor that is not seated (m_bBus 0): the model update of an actor
  // without models does not ask one.
  virtual void UpdateBus(D3DXVECTOR3* pUp) { (void)pUp; }
  virtual void UpdateLinked() {}

  // ---- plain operations ----
  // Every model of every actor layer is made and freed here (kernel allocator by default);
  // tests put a recording 3-D object in its place.
  static CVLMClient_Core_3DObj* NewObj();
  static void DeleteObj(CVLMClient_Core_3DObj* pObj);
  static CVLMClient_Core_3DObj* (*ms_pfnNewObj)();
  static void (*ms_pfnDeleteObj)(CVLMClient_Core_3DObj*);
  // A model of the mesh with the animations (the first one current), as NewObj, then
  // Create(pszMesh, ppAnims[0], 1) and AddAnimation of the others make it (null paths read
  // as empty; null when NewObj gives none). With the plain allocator, DeleteObj parks the
  // models it can (CVLMClient_Core_3DObj::Park) and this takes a parked one of the same
  // mesh and animations before making one. pLengths, when given, holds for each animation
  // path a count of units it has at least (its string's size), which spares measuring it.
  static CVLMClient_Core_3DObj* NewObj(const wchar_t* pszMesh, const wchar_t* const* ppAnims, DWORD dwAnims,
                                       const size_t* pLengths = nullptr);
  // Frees the parked models (the game object's end, a world reset).
  static void ReleaseParkedModels();

  // Every member to its initial value (models null, not freed).
  void ResetFields();
  bool IsVisible() const { return m_bShow[0] != 0 && m_bShow[1] != 0; }
  const D3DXVECTOR3& GetPos() const { return m_Walker.m_vPos; }
  float GetDir() const { return m_Walker.m_fRadian; }
  // The duration of the current action in seconds.
  double ActionLength() const { return (static_cast<double>(m_dwActionLast) - m_dwActionFirst) / msc_dFPS; }
  // The map's scene height at (x, z) (the position's y when there is no map scene).
  static float SceneHeight(float x, float z, float fDefault);

  // Models (the loading and drawing half of this layer).
  bool IsModelLoaded();
  void LoadPartModel(DWORD dwPart, const wchar_t* pszMesh, const wchar_t* pszAnim);
  // LoadPartModel with pAnims[0], then AddPartAnimation of the others, in one step.
  void LoadPartModel(DWORD dwPart, const wchar_t* pszMesh, const std::wstring* pAnims, DWORD dwAnims);
  void AddPartAnimation(DWORD dwPart, const wchar_t* pszAnim);
  // The equipment look of an item on a part at a grade: 0, or the item's sort when it is
  // not equipment (nothing loaded); 0 doing nothing without an item row.
  int SetEquipPart(DWORD dwItemTypeID, DWORD dwPart, BYTE byGrade);
  // Colour factors (alpha, red, green, blue) of every model.
  void SetColor(float a, float r, float g, float b);
  void LoadWing(const wchar_t* pszPath);
  void LoadWing2(const wchar_t* pszPath);
  void ReleaseWing();
  // State 0 none, 1 shown as the NPC resource's model.
  void SetTransform(DWORD dwState, DWORD dwNPCResID);
  void SetGroundMark(DWORD bShow);
  void SetMark(DWORD bShow);
  void CreateBoothModel();
  // The pick test alone, of the models as the last frame placed and animated them, against
  // the current pick ray: 1 on a hit, with its distance written. 0 for an actor out of view
  // in that frame or not shown.
  int HitTestRay(float* pDistance);
  // Places, animates and pick-tests the models of one frame; 1 on a hit. An actor without
  // any model, out of view (as the frame step leaves it), places and animates nothing: only
  // a seat's update is left, and the up vector given to it is only written there, so the
  // ground's (read without side effects) is not looked up. That case in line, the rest is
  // UpdateShownModels'.
  int UpdateModels(double dt, float* pDistance) {
    m_dTotalTime += dt;
    if (m_bInView == 0 && m_pTransform == nullptr && m_pFashion == nullptr && !m_StatusBits.Test(2) &&
        m_dwModelSlots == 0) {
      if (m_bBus != 0) {
        D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
        UpdateBus(&up);
      }
      return 0;
    }
    return UpdateShownModels(dt, pDistance);
  }
  // Whether any part or grade effect model is set.
  bool HasPartModels() const { return m_dwModelSlots != 0; }
  // Puts a model, or null, in a part's slot or a grade effect's slot (dwSlot < msc_dwParts);
  // the model that was there is the caller's to free first.
  void SetPartModel(DWORD dwSlot, CVLMClient_Core_3DObj* pObj) { SetSlot(m_pPart, dwSlot, pObj, 1u << dwSlot); }
  void SetPartEffect(DWORD dwSlot, CVLMClient_Core_3DObj* pObj) {
    SetSlot(m_pPartEffect, dwSlot, pObj, 1u << (dwSlot + msc_dwEffectBits));
  }

  // The skill row's cast time and channel time (seconds; 0 instant).
  static double SkillCastTime(const CVLMCommon_Table_Skill* pRow);
  static double SkillChannelTime(const CVLMCommon_Table_Skill* pRow);
  // Frees a play of the actor's: through the registry when it is registered there, else
  // directly.
  static void DeletePlay(CVLMClient_Skill_Play* pPlay);
  // Whether a player's fashion model is shown (it exists and the player does not hide it).
  bool FashionShown();
  // Whether the transformation model stands in for the actor (state not 0 and a model).
  bool IsTransformed() const { return m_dwTransformState != 0 && m_pTransform != nullptr; }

  // ---- members ----
  // What every walking frame step reads and writes (the shown and height flags, the speed
  // rate, the weapons' flag, turning, the model update's tests, the state timers) lies
  // together at the front, right after the walker's step fields at the shared creature's
  // end, so that a step touches few lines of the object; the standing and timed states'
  // fields follow, then the rest.
  DWORD m_bShow[2];
  DWORD m_bKeepHeight;
  float m_fSpeedRate;
  DWORD m_bShowWeapons;
  float m_fDisplayDir;
  DWORD m_bInView;
  DWORD m_bBus;
  // Bit i set: part slot i holds a model; bit msc_dwEffectBits + i: grade effect slot i does
  // (so that the frame step tells an actor without models by one word).
  DWORD m_dwModelSlots;
  DWORD m_dwTypeID;
  double m_dStateTime;
  double m_dTotalTime;
  CVLMClient_Core_3DObj* m_pTransform;
  CVLMClient_Core_3DObj* m_pFashion;
  CStatusBits m_StatusBits;  // its first block first
  double m_dIdleThreshold;  // 0: not yet drawn
  double m_dIdleLimit;      // 15 s
  DWORD m_dwActionFirst;
  DWORD m_dwActionLast;
  DWORD m_bMounted;
  // The service activities the actor is engaged in, bit n for activity n (2 own stall, 3 trade,
  // 6 gem synthesis, 7 remodel, 9 exchange, 10 soul attach, 11 soul extract, 13 appraisal,
  // 14 dismantle, 15 mount enhancement); set by the features that start and end them.
  DWORD m_ActivityFlags = 0;
  float m_fDirOffset;  // radians, added to the display direction
  DWORD m_dwAlignMode;  // 0 upright; 1 and 2 tilt to the ground normal
  DWORD m_dwTransformState;
  D3DXVECTOR3 m_vModelOffset;
  CModelSlots m_pPart;
  CModelSlots m_pPartEffect;
  // The rest.
  WORD m_wLevel;
  std::wstring m_strName;
  DWORD m_bShowLeftWeapon;
  DWORD m_dwAnimation;
  float m_fScale;
  float m_fPickScale;  // > 0 enlarges the body for the pick test
  CVLMClient_Core_3DObj* m_pBooth;
  CVLMClient_Zuoqi m_Zuoqi;
  CVLMClient_Skill_PlayParam m_SkillParam;
  // Only ever deleted or stopped through the registry, which checks it is still registered.
  CVLMClient_Skill_Play* m_pCurPlay;
  std::vector<CVLMClient_Skill_HitTarget> m_vecHits;
  DWORD m_bPreview;
  DWORD m_dwBusID;
  DWORD m_dwSeat;
  DWORD m_bLinked;
  DWORD m_dwLinkedID;
  DWORD m_dwTransformResID;
  DWORD m_dwTransformFirst;
  DWORD m_dwTransformLast;
  DWORD m_dwTransformAlign;
  float m_fTransformPickScale;
  float m_fTransformDirOffset;
  CVLMClient_Skill_Play* m_pFashionEffect;
  DWORD m_dwPartGrade[msc_dwParts];
  DWORD m_bGrade10Set;
  DWORD m_bGrade12Set;
  CVLMClient_Skill_Play* m_pGrade10Effect;
  CVLMClient_Skill_Play* m_pGrade12Effect;
  DWORD m_bShowWing;
  CVLMClient_Core_3DObj* m_pWing;
  CVLMClient_Core_3DObj* m_pWing2;
  DWORD m_bShowGroundMark;
  CVLMClient_Core_3DObj* m_pGroundMark;
  DWORD m_bShowMark;
  CVLMClient_Core_3DObj* m_pMark;
  // Set by the actors' factory (CVLMClient_Core_Global::NewPlayer, NewNPC) on an actor it
  // has just constructed, for the Create it calls next, which takes the mark and passes over
  // the release: a constructed actor holds no model, and every member ResetFields sets holds
  // what it sets (no layer's constructor changes one), so the release would change nothing.
  // Last, behind the frame step's fields.
  DWORD m_bJustMade = 0;

private:
  // ResetFields without the members that hold their own storage (the status bits, the
  // name, the skill request, the hit list): what the constructor sets.
  void ResetPlainFields();
  // UpdateModels of an actor with models, in view or with a transformation, fashion or booth.
  int UpdateShownModels(double dt, float* pDistance);
  // The bits of m_dwModelSlots that stand for part slots, and the lowest slot of a set.
  static constexpr DWORD PartBits() { return (1u << msc_dwParts) - 1u; }
  static DWORD LowSlot(DWORD dwBits) { return static_cast<DWORD>(__builtin_ctz(dwBits)); }
  void SetSlot(CModelSlots& slots, DWORD dwSlot, CVLMClient_Core_3DObj* pObj, DWORD dwBit) {
    slots.m_p[dwSlot] = pObj;
    m_dwModelSlots = pObj != nullptr ? m_dwModelSlots | dwBit : m_dwModelSlots & ~dwBit;
  }
  // One queued command of the frame step (code and its first three arguments).
  void RunCmd(uint32_t dwCmd, uint32_t a0, uint32_t a1, uint32_t a2);
  // The model slot of a part (3 is kept as 0); msc_dwParts for a part that is never loaded.
  static DWORD ModelSlot(DWORD dwPart);
  // Frees the model in a slot and makes a new one from the paths with the actor's scale.
  CVLMClient_Core_3DObj* NewModel(const wchar_t* pszMesh, const wchar_t* pszAnim);
};
