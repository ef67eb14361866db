#pragma once
// The client's single game object (g_Global): the engine-facing core layer plus the
// settings, the client tables, the GUI manager, the plug manager with its fifty plugs,
// the effect managers, the download queue, the login data and the per-feature state.
// Built by the run-time before wWinMain, it touches no engine until Init; Quit runs at
// the end of the message loop, and the destructor runs it again, so every step of it
// tolerates a second call.
//
// Where the operations live: composition, start-up, world reset and shutdown in
// VLMClient_Global.cpp; the frame (idle step, network step, scenes) in
// VLMClient_Global_Frame.cpp; camera, window modes and device loss in
// VLMClient_Global_Window.cpp; message dispatch in VLMClient_Global_Msg.cpp; the others
// with their features.
#include <windows.h>

#include <d3dx9math.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RXGraphics_Camera.h"
#include "RXGraphics_Compositor.h"
#include "RXGraphics_OBB.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Double.h"
#include "RXKernel_Mutex.h"
#include "RXKernel_Vector.h"
#include "VLMClient_ActiveCode.h"
#include "VLMClient_Buffer.h"
#include "VLMClient_Challenge.h"
#include "VLMClient_Config.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Core_Camera.h"
#include "VLMClient_Core_Global.h"
#include "VLMClient_Download.h"
#include "VLMClient_Effect3DObjMgr.h"
#include "VLMClient_FlyFontEffectMgr.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Login.h"
#include "VLMClient_Map.h"
#include "VLMClient_Msg_Dispatch.h"
#include "VLMClient_NPC.h"
#include "VLMClient_PWD2.h"
#include "VLMClient_PayAward.h"
#include "VLMClient_PayGift.h"
#include "VLMClient_Reconnect.h"
#include "VLMClient_SceneEffectMgr.h"
#include "VLMClient_Skill_PlayParam.h"
#include "VLMClient_SpecialTask.h"
#include "VLMClient_Tables.h"
#include "VLMClient_WeiboBind.h"
#include "VLMClient_Team.h"
#include "VLMClient_WebPanel.h"
#include "VLMCommon_PlugMgr.h"

struct CVLMClient_GlobalPlugs;
class CVLMClient_Plug4In1;
class CVLMClient_Plug8In1;
class CVLMClient_PlugBaoShiHeCheng;
class CVLMClient_PlugBillBoard;
class CVLMClient_PlugBooth;
class CVLMClient_PlugBuffer;
class CVLMClient_PlugChallenges;
class CVLMClient_PlugChat;
class CVLMClient_PlugChuangGuan;
class CVLMClient_PlugCopyInfo;
class CVLMClient_PlugCouple;
class CVLMClient_PlugCuoHe;
class CVLMClient_PlugDanYao;
class CVLMClient_PlugDaySign;
class CVLMClient_PlugDrawCard;
class CVLMClient_PlugEquipBack;
class CVLMClient_PlugEquipChange;
class CVLMClient_PlugEquipGaiZao;
class CVLMClient_PlugEquipHun;
class CVLMClient_PlugEquipJianDing;
class CVLMClient_PlugEquipQiangHuaMove;
class CVLMClient_PlugEquipTL3TOTL4;
class CVLMClient_PlugFengLing;
class CVLMClient_PlugFlowers;
class CVLMClient_PlugFriend;
class CVLMClient_PlugGuild;
class CVLMClient_PlugItemGetBack;
class CVLMClient_PlugJingMai;
class CVLMClient_PlugLogin;
class CVLMClient_PlugMSYBS;
class CVLMClient_PlugMail;
class CVLMClient_PlugMaster;
class CVLMClient_PlugMingGe;
class CVLMClient_PlugNPCTrade;
class CVLMClient_PlugPWD2;
class CVLMClient_PlugPayAward;
class CVLMClient_PlugPayGift;
class CVLMClient_PlugRMB2YXB;
class CVLMClient_PlugRookieAward;
class CVLMClient_PlugRookieJoin;
class CVLMClient_PlugSix;
class CVLMClient_PlugStorage;
class CVLMClient_PlugTask;
class CVLMClient_PlugTeam;
class CVLMClient_PlugTitle;
class CVLMClient_PlugTrade;
class CVLMClient_PlugYYSG;
class CVLMClient_PlugYuanShen;
class CVLMClient_PlugYuanShenQH;
class CVLMClient_PlugZuoQiQiangHua;
class CRXSound_MP3_Sound;
class CVLMClient_GroudEffect;
class CVLMClient_Skill_Play;
class CVLMCommon_Table_GSData;
class CVLMCommon_Animal;
class CBuff2Client;
class CVLMClient_InputScript;
class CVLMClient_InputScriptHost;
struct IDirectInput8W;
struct IDirectInputDevice8W;

class CVLMClient_Global : public CVLMClient_Core_Global, public CVLMClient_Tables {
public:
  // A download request: the address and the file it goes to.
  typedef std::pair<std::string, std::wstring> DOWNLOAD;

  CVLMClient_Global();
  // Quit, then the members in reverse order.
  ~CVLMClient_Global() override;

  // ---- composition, start-up and shutdown ----
  // The whole start-up in its fixed order; 1, or 0 after the failing step's box.
  int Init() override;
  // The types each of the fifty plugs takes, in push order: the routes offer a plug only
  // those (each plug answers PROCESS_MSG_NOT_MINE to every other type).
  struct CPlugTypes {
    CVLMCommon_Plug* pPlug;
    std::vector<WORD> types;
  };
  std::vector<CPlugTypes> PlugTypes();
  // The whole shutdown; a second call releases nothing twice.
  void Quit() override;
  // Clears the client side of the world before a map change (0 at shutdown and on a
  // return to the front end), then the core's world reset.
  void ResetWorld(DWORD dwInstanceID) override;
  // Empties the states of the role that the game object holds beside the hero (the hero's
  // dungeon and activity records, the duel): ResetWorld outside the world states runs it,
  // when the hero goes. A state a feature keeps here for the role is emptied here too.
  void ResetRoleStates();
  // Scalar members to their start values; the constructor's last step.
  virtual void ResetData();
  // Keeps the window, sets up the mouse, sets state 0 and runs Init.
  int Create(HINSTANCE hInstance, HWND hWnd);
  int HaveNetWork() const override;

  // ---- the frame ----
  // One idle step: a pending window-mode change, the device check, the frame limiter and
  // at most one frame.
  void Process() override;
  // One frame: the mouse, the network step, the scene of the state, then the render
  // passes through the compositor (clear, reflection and terrain, actors, ring and marker,
  // map objects, water and effects, HDR factors, screenshot 2 without the GUI, the GUI,
  // debug text, screenshot 1, the GM capture, the presentation around a shown web panel).
  // ms_pfnFrameTrace names the steps for tests; step timing writes one line per step to
  // "XL.txt".
  void ProcessFrame(double dt);
  // The frame's network step: watch the connection in state 3, receive and dispatch in
  // 4, 5, 6 and 10 and above. After a message that queued a map load the batch stops and
  // the receive-enabled flag is cleared: the world entry sets it again at once for maps 0,
  // 6666 and 6667, otherwise the loading screen does once it has faded out. A malformed
  // frame is reported once, its connection closed and the disconnection run.
  void ProcessNetwork();
  void WatchConnect();
  // The attempt failed: the server's name (or client text 2108) in the box, then the
  // disconnection.
  void OnConnectFailed();
  // The login scene (state 2) neither receives nor dispatches, so a connection still open
  // there (a server's switch to map 6666) would be held for ever without a word: after
  // msc_dDeafSeconds of frames in that state with it open, CloseDeafConnection closes it and
  // asks whether to reconnect (no: back to the login screen), as after a lost connection.
  static constexpr double msc_dDeafSeconds = 30.0;
  void WatchDeafConnection(double dt);
  void CloseDeafConnection();
  // The scenes: front end (states 0, 2 to 5), world (6), challenge (12). The world scene
  // runs in a fixed order: skill plays, NPCs, hero, camera and the new pick ray, players,
  // deferred removals, map items, map, selected target (dropped when missing, dead or
  // hidden, unless it is the hero), ground ring, target panel, point-target marker. The pick
  // list is ordered by ray distance (an equal distance replaces the earlier actor); the dead
  // and NPCs of sub-sort 3 without their interaction flag are left out; a hit map item
  // empties it and the nearest item wins; every SetState clears it.
  void ProcessFrontEnd(double dt);
  void ProcessWorld(double dt);
  void ProcessChallenge(double dt);
  // Deletes the players and NPCs of the deferred removal lists and empties them.
  void DeleteRemovedActors();
  // Called with the name of each step of a frame as it runs ("mouse", "network", "scene",
  // "listener", "pwd2", "paygift", "loader"; in the world also "world.skillplay",
  // "world.npc", "world.hero", "world.camera", "world.player", "world.remove",
  // "world.mapitem", "world.map", "world.target", "world.render", "world.actors",
  // "world.objects", "world.effects", "world.gui", "world.present", "world.after"), when
  // set: the frame's call log.
  static void (*ms_pfnFrameTrace)(const char* pszStep);

  // ---- the world frame (VLMClient_Global_Frame.cpp) ----
  // Step timing (Up, Down and NumPad 3 held: on; with NumPad 6: off): one line per step of
  // a world frame collected and appended to "XL.txt". Program-wide, 0 at start.
  static int ms_bStepTiming;
  std::string m_strStepTiming;
  DWORD m_dwStepClock = 0;
  // The game master's frame capture ("test/<n>.jpg" every 0.1 s): program-wide.
  static double ms_dCaptureClock;
  static int ms_nCaptureNumber;
  void CaptureFrame(double dt);
  // The demo's steps in the world: the new role entered, each world entry (map and
  // instance) printed, a screenshot once the actors are in view with their models loaded
  // (or after 900 frames in the state), then the end of the program.
  void ProcessDemoWorld();
  int m_bDemoWorld = 0;
  DWORD m_dwDemoInstance = 0;
  // Whether the hero may cast the waiting point-target skill at the point. Stand-in: yes.
  bool CanCastPointSkill(DWORD dwSkillID, const D3DXVECTOR3& vPoint);
  // The debug line, or the title texts during the first 10 frames in the world.
  void UpdateWorldTitle();
  // The mouse point in render coordinates (cursor, client coordinates, render scale).
  void UpdateMousePoint();

  // ---- camera, window modes and device loss ----
  void BuildCamera(double dt);
  void SetState(int nState) override;
  void StartLoginToRoles();
  void StartRolesToLogin();
  void StartRolesToClasses();
  void FlyToRoleView();
  void StartClassCloseUp(const D3DXVECTOR3* pEye, const D3DXVECTOR3* pLookAt);
  void FlyBackFromEntry();
  void SetClientSize(int nWidth, int nHeight);
  void SetFullWindow(int bOn, int bForce);
  void OnMaximize();
  void OnRestore();
  void DeviceLost();
  int DeviceReset();
  int ResetDevice();
  void ResetPostEffects();
  void DrawLoadingFrame(int bOn);
  // The compositor effect the settings choose (light: effect 0).
  void ApplyPostEffects();
  // Back buffer and render size, half-size target, device reset, GUI size.
  void ApplyRenderSize(int nWidth, int nHeight);
  // The front-end camera: pose n (1 to 4), a move's start, its frame and its arrival.
  void FrontPose(int nPose, D3DXVECTOR3* pEye, D3DXVECTOR3* pAt) const;
  void StartFrontMove(int nPhase);
  void StepFrontMove(double dt);
  void OnFrontArrival(int nPhase);

  // ---- messages ----
  bool ProcessMsg(CRXNetwork_Parser_Msg* pMsg) override;
  // The game object's own switch: the types of CVLMClient_Msg_Dispatch::msc_wOwnTypes.
  void ProcessOwnMsg(CRXNetwork_Parser_Msg* pMsg);

  // ---- notices and texts from the server (VLMClient_Global_Notice.cpp) ----
  // Each reads only within the message's length: fields past it read as 0, a count is held
  // to the entries that arrived, a text ends at its terminator or at the message's end.
  void OnNotice65(CRXNetwork_Parser_Msg* pMsg);
  void OnNpcTalk(CRXNetwork_Parser_Msg* pMsg);
  void OnShowInfoNames(CRXNetwork_Parser_Msg* pMsg);  // 205, 343, 346
  void OnShowInfoName(CRXNetwork_Parser_Msg* pMsg);   // 221
  void OnKuaFuNotice(CRXNetwork_Parser_Msg* pMsg);
  void OnClearAwardMarker(CRXNetwork_Parser_Msg* pMsg);
  void OnShowInfoName292(CRXNetwork_Parser_Msg* pMsg);
  void OnActorClipText(CRXNetwork_Parser_Msg* pMsg);
  void OnRadarFlag(CRXNetwork_Parser_Msg* pMsg);
  void OnCopyMapChat(CRXNetwork_Parser_Msg* pMsg);
  void OnDaySignResult(CRXNetwork_Parser_Msg* pMsg);
  void OnCopyLeiTaiStartTime(CRXNetwork_Parser_Msg* pMsg);
  void OnRollingText(CRXNetwork_Parser_Msg* pMsg);
  void OnTeamMateEffect(CRXNetwork_Parser_Msg* pMsg);
  void OnGain(CRXNetwork_Parser_Msg* pMsg);
  void OnArenaResult(CRXNetwork_Parser_Msg* pMsg);
  void ShowInfoMessage(CRXNetwork_Parser_Msg* pMsg);  // 568
  // Text N as an info message of kind 6 (no values): shown in the first NPC dialog.
  void ShowInfoText(DWORD dwTextID);
  void OnSpecialNotice591(CRXNetwork_Parser_Msg* pMsg);
  void OnShowInfoMingGe(CRXNetwork_Parser_Msg* pMsg);
  void OnGMWatchItems(CRXNetwork_Parser_Msg* pMsg);
  void OnNoticeCode(CRXNetwork_Parser_Msg* pMsg);
  void OnRandomMark(CRXNetwork_Parser_Msg* pMsg);
  void OnNpcOptions(CRXNetwork_Parser_Msg* pMsg);
  // A notice text to the target of a display mode (0 rolling notice in the colour, 1 and 2
  // the marquee strips, 3 the typewriter window, 4 the message box, 5 the play-time notice;
  // with bNpcDlg also 6, the NPC dialog). The text is plain text: the targets that take
  // markup get it escaped.
  void ShowNoticeByMode(BYTE byMode, const std::wstring& strText, BYTE byColor, int bNpcDlg);

  // ---- input: window messages, the DirectInput mouse, the world click (VLMClient_Global_Input.cpp) ----
  // Every mouse handler scales lParam's client coordinates by the render-scale factors;
  // dialogs see each event first and the world acts only on what no dialog took.
  void OnMouseMove(WPARAM wParam, LPARAM lParam) override;
  void OnLButtonDown(WPARAM wParam, LPARAM lParam) override;
  void OnLButtonUp(WPARAM wParam, LPARAM lParam) override;
  void OnRButtonDown(WPARAM wParam, LPARAM lParam) override;
  void OnRButtonUp(WPARAM wParam, LPARAM lParam) override;
  void OnMButtonDown(WPARAM wParam, LPARAM lParam) override;
  void OnMButtonUp(WPARAM wParam, LPARAM lParam) override;
  void OnMouseWheel(WPARAM wParam, LPARAM lParam) override;
  void OnKeyDown(WPARAM wParam, LPARAM lParam) override;
  void OnChar(WPARAM wParam, LPARAM lParam) override;
  void OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnReserved(WPARAM wParam, LPARAM lParam) override;
  virtual void OnLButtonDBClick(WPARAM wParam, LPARAM lParam);
  virtual void OnKeyUp(WPARAM wParam, LPARAM lParam);
  // The buffered DirectInput mouse, first in every frame: its relative motion turns the
  // camera while it rotates. 1 when the data was read, 0 without a device or when it
  // cannot be acquired (or read after a few attempts).
  int ProcessMouse();
  // The non-exclusive foreground mouse of the top-level window with a buffer of 1024
  // records; 1, or 0 after the failing step's box. A window without the focus yet (during
  // start-up) is no failure: the device is acquired when it is read.
  int InitMouse();
  void ReleaseMouse();
  // The actor under the mouse: mode 1 the nearest live one; mode 0 the click's choice (an
  // attackable player only when nothing came before it, an NPC of kind 2, 3, 4 or 7 over
  // any earlier choice, another NPC only when nothing came before it); else null.
  CVLMCommon_Animal* PickActor(int nMode);
  // The pick ray, the actors and the map item under a point of the render target, tested
  // now against the models as the last frame placed them. A click picks with it what lies
  // under the click itself: the frame's pick results come from the cursor of a frame
  // before, which the mouse may have left.
  void PickAt(LONG x, LONG y);
  // Non-zero (the default): the mouse presses pick with PickAt. Tests of the choices a click
  // makes set their own pick results and turn it off.
  static int ms_bPickAtClick;
  // While the left button holds a walk: every 0.5 s the walk is aimed anew at the cursor.
  void OnContinuousClickProcess(double dt);
  // The click marker on the ground at the point.
  void PlayClickEffect(const D3DXVECTOR3* pPos);
  // 1 when the actor's overhead name shows (activities of the hero, or hovered or selected).
  int IsNameBoardShown(DWORD dwTypeID, DWORD dwID);
  // The frame's pick list: distance along the pick ray -> (object id, type id), nearest
  // first.
  const std::multimap<float, std::pair<DWORD, DWORD>>& PickList() const { return m_PickList; }
  // The cursor's screen position when the right button went down (put back after a
  // rotation), the continuous click's clock, and the DirectInput interface.
  POINT m_ptRotateCursor{0, 0};
  double m_dContinuousClickTime = 0.0;
  IDirectInput8W* m_pDirectInput = nullptr;

  // ---- world entry and map switching (VLMClient_Global_World.cpp) ----
  // Queues a map load (state 7); the next frame enters it. Then the hook with the map id.
  void LoadMap(DWORD dwMapID, DWORD dwInstanceID, float x, float z);
  virtual void OnLoadMap(DWORD dwMapID);
  // The loaded map: the scene and the hero's place, the sounds, then the state the map
  // belongs to (2 for 6666, 5 for 6667, else 6 with the world's own steps). A load that
  // showed the loading screen lets receiving resume when the screen has faded out; any
  // other load lets it resume at once.
  void EnterMap(DWORD dwMapID, DWORD dwInstanceID, float x, float z) override;
  // 687: the same instance moves the actor; another one shows the loading screen (map id
  // not 0), stops the sounds, queues the load and resets the world.
  virtual void OnSwitchMap(CRXNetwork_Parser_Msg* pMsg);
  // 618: the loading screen starts.
  void OnMiWuSwitchingMap(CRXNetwork_Parser_Msg* pMsg);
  // The map's music and ambient sounds off, and every sound manager's music and waves.
  void StopAllSounds();
  // The remembered map-NPC list: the map's own rows, then the current server's rows, of
  // NPC sub-sorts 1 and 2 (hidden rows too unless the server is restricted).
  void RebuildMapNPCInfo();
  // Set by a switch that shows the loading screen: the map-load step presents one frame of
  // it before the load.
  int m_bLoadingFrame = 0;
  CVLMClient_Item* NewItem(CItem2Client* pItem) override;
  // The connection ended or was given up: a reconnection in the world, otherwise back
  // to the login scene (state 2).
  void OnDisconnect();
  // From the login screen into the role screen, and from the world back to it.
  void EnterRoleScreen();
  void ReturnToRoleScreen();
  void OnConnectUnresolved() override;
  // The duel actors of the challenge scene (-1 the hero's copy, -2 the opponent).
  CVLMClient_Player* FindDuelPlayer(DWORD dwID) override { return m_Challenge.FindModel(dwID); }
  void LoadHeroSound();

  // ---- hero state from the server (VLMClient_Global_Hero.cpp) ----
  // Every handler drops a message shorter than its fields or whose count or index passes
  // the message's length or the record's room; without a hero the hero's messages do
  // nothing.
  void OnHeroInfo(CRXNetwork_Parser_Msg* pMsg) override;
  void OnHeroItems(CRXNetwork_Parser_Msg* pMsg) override;
  void OnEquipSlotValues(CRXNetwork_Parser_Msg* pMsg) override;
  void OnMapItemIn(CRXNetwork_Parser_Msg* pMsg) override;
  void OnMapItemOut(CRXNetwork_Parser_Msg* pMsg) override;
  void OnItemCD(CRXNetwork_Parser_Msg* pMsg) override;
  void OnMapItemState(CRXNetwork_Parser_Msg* pMsg);
  // G2C 246, the answer to inspecting a player: the earlier result's souls window closes,
  // the hero's watch record takes the answer (a cut one changes nothing) and the inspect
  // character window shows the watched player's current soul.
  void OnWatchPlayer(CRXNetwork_Parser_Msg* pMsg);
  // The small hero-value messages (229 ... 695), by type.
  void OnHeroValue(CRXNetwork_Parser_Msg* pMsg);
  // The daily reset's (617) refreshes of the award bar and the activity windows.
  void OnDailyReset();
  // The hero object of the chosen role (an earlier hero is freed first).
  void CreateHero(CRXNetwork_Parser_Msg* pMsg);
  // Set once the offline-experience box was shown in this run.
  int m_bOffLineExpShown = 0;

  // ---- skill plays ----
  // The registry of the plays no object owns: it owns them, steps and draws them, frees the
  // finished ones and drops them at a map change. A caller's pointer stays valid while its
  // play is registered; every operation on a pointer that is not registered does nothing.
  // A new registered play from the request; null when it cannot be built.
  CVLMClient_Skill_Play* NewSkillPlay(const CVLMClient_Skill_PlayParam& param);
  // The same with a description the caller found (fashion effects); null for none.
  CVLMClient_Skill_Play* NewSkillPlay(const CVLMClient_Skill_PlayParam& param, CVLMClient_Table_SkillPlay::DATA pData);
  // Steps every play in address order; those that report 0 are freed at once.
  void ProcessSkillPlay(double dt);
  void DrawSkillPlay();
  // The play's sustained nodes end (0 when not registered); it stays registered.
  int StopSkillPlay(CVLMClient_Skill_Play* pPlay);
  // Every node ends but the looping effects of the timed nodes (0 when not registered).
  int InterruptSkillPlay(CVLMClient_Skill_Play* pPlay);
  // Frees and unregisters; false (nothing done) when not registered.
  bool DeleteSkillPlay(CVLMClient_Skill_Play* pPlay);
  // Frees the first buff play of that actor (type id, object id) and buff skill.
  void RemoveMatchingSkillPlay(int a, DWORD dwObjectID, int b);
  bool IsSkillPlay(const CVLMClient_Skill_Play* pPlay) const;
  // Frees the plays; with bKeep those that hold a track of the hero stay.
  void ClearSkillPlays(DWORD bKeep);

  // ---- attribute updates of actors (VLMClient_Global_Attr.cpp) ----
  // The (code, value) pairs of a player or the hero (693) and of an NPC (498): the actor's
  // values first, then the numbers, texts and windows. A message whose count goes beyond the
  // pairs it holds or the record's room is dropped whole.
  void OnModifyAttrs(CRXNetwork_Parser_Msg* pMsg) override;
  void OnNPCModifyAttrs(CRXNetwork_Parser_Msg* pMsg) override;
  // The last amount of currency 3; a new hero starts with it.
  DWORD m_dwAttr57 = 0;

  // ---- attacks from the server (VLMClient_Global_Attack.cpp) ----
  // 640, 598, 202, 214, 714, 428, 571, 674, 213, 113, 374 and 457: another actor gets a command queued behind its
  // walk, the hero's skill state changes at once; a message too short for its fields does
  // nothing.
  void OnAttack(CRXNetwork_Parser_Msg* pMsg);
  void OnBeginAttack(CRXNetwork_Parser_Msg* pMsg);
  void OnAttackFail(CRXNetwork_Parser_Msg* pMsg);
  void OnAttackInterrupt(CRXNetwork_Parser_Msg* pMsg);
  void OnAttackObjs(CRXNetwork_Parser_Msg* pMsg);
  void OnSkillCD(CRXNetwork_Parser_Msg* pMsg);
  void OnSkillCommonCD(CRXNetwork_Parser_Msg* pMsg);
  void OnSkillPlayEvent(CRXNetwork_Parser_Msg* pMsg);
  void OnPlayerNpcEffect(CRXNetwork_Parser_Msg* pMsg);
  // 113: the hero's skill one level up, in its skills and its shortcut slots.
  void OnSkillUpgrade(CRXNetwork_Parser_Msg* pMsg);
  // 374 and 457: a skill's scene effect at a point, kept under its area key until the end of
  // the key; the area skills (ids in the configuration row) also set the players' peaceful-
  // area reference points, a linked area or the hero's pending summon.
  void OnSkillAreaEffect(CRXNetwork_Parser_Msg* pMsg);
  void OnSkillAreaEnd(CRXNetwork_Parser_Msg* pMsg);
  // The skill areas: area key -> (the player ids at 16 and at 12 of its message), kept from
  // 374 to the 457 of the key.
  std::map<DWORD, std::pair<DWORD, DWORD>> m_SkillAreas;

  // ---- item action results (VLMClient_Global_Item.cpp) ----
  // The server's answers to the item requests: the waiting slots are released, the result
  // applied to the hero's equipment and bag and its text shown. Each reads through the
  // bounded cursor: a message too short for its fields, a count beyond its entries, or a
  // slot or open-slot count out of its container's range does nothing more than the release.
  void OnBagItemConsumed(CRXNetwork_Parser_Msg* pMsg);         // 2
  void OnSortItemsDone(CRXNetwork_Parser_Msg* pMsg);           // 17
  void OnBagSlotsOpened(CRXNetwork_Parser_Msg* pMsg);          // 26
  void OnItemCounts(CRXNetwork_Parser_Msg* pMsg);              // 34
  void OnUseItem(CRXNetwork_Parser_Msg* pMsg);                 // 72
  void OnDestroyItem(CRXNetwork_Parser_Msg* pMsg);             // 95
  void OnMoveItem(CRXNetwork_Parser_Msg* pMsg);                // 106
  void OnBagUnlockTime(CRXNetwork_Parser_Msg* pMsg);           // 261
  void OnBagSlotsOpenedByTime(CRXNetwork_Parser_Msg* pMsg);    // 534
  void OnBagOpenNotice(CRXNetwork_Parser_Msg* pMsg);           // 541
  void OnItemDurability(CRXNetwork_Parser_Msg* pMsg);          // 600
  void OnProgress(CRXNetwork_Parser_Msg* pMsg);                // 505: the casting bar
  // The waiting slot of a container (1 equipment, 2 bag) is enabled again.
  void ReleaseItemSlot(BYTE byContainer, BYTE bySlot);

  // ---- login session (VLMClient_Global_Login.cpp) ----
  // Wires the login data, the item lock and the download service to the game object.
  void SetupLoginSession();
  // The server-list dialog's pick: connect to the server's line, keep it as the
  // reconnection address and its web server for the downloads. 1 when connecting.
  int ChooseServer(int nServerID, int nLine);
  // The login dialog's request in state 4: keeps the account and digest and sends.
  int RequestLogin(const std::wstring& strAccount, const std::wstring& strPassword);
  // Builds, scrambles and sends the login request from the login data.
  void SendLogin();
  // The server moves the player to another game server (G2C_ServerTransfer): leave, keep
  // the new server's line as the reconnection address and reconnect on the close.
  void OnServerTransfer(CRXNetwork_Parser_Msg* pMsg);
  // The answer to the reconnection question (box type 31).
  void OnReconnectAnswer(int bYes);
  // The demo login (only with VL_DEMO_ACCOUNT set at start-up): connects to the first
  // server of the list, logs in, creates a role on the role screen and ends the program.
  // With VL_DEMO_WORLD set it goes on into the world (ProcessDemoWorld).
  void ProcessDemo();
  // Text n in the generic message box with the box type.
  void ShowLoginText(DWORD dwTextID, int nType);
  // Text n of the text table on the rolling notice of the modal chain, in the colour of the
  // row's kind, with bChat also in the chat (in the world). A value fills the text's first
  // "%s" or "%d" (or follows a text without one). A text without a row, or before the modal
  // chain is built, shows nothing.
  void ShowRollingText(DWORD dwTextID, const std::wstring& strArg = std::wstring(), int bChat = 1);

  // ---- downloads ----
  int RequestDownload(std::string url, std::wstring path);
  int IsDownloadDone(std::string url);
  int IsDownloadFailed(std::string url);
  int IsDownloadMarked(std::string url, std::wstring path);
  void EraseDownload(std::string url);
  // Ages the failed downloads; once per frame.
  void ProcessDownloads(double dt);
  static DWORD WINAPI DownloadThread(LPVOID pParam);
  // The transfers' write callback: all count x size bytes into the FILE*, or 0 (with a box),
  // which aborts the transfer.
  static size_t DownloadWrite(void* data, size_t size, size_t count, void* file);
  // Stops the download thread: the running transfer is told to stop, the thread is woken
  // and joined. Harmless when it never ran.
  void StopDownloadThread();

  // ---- focus, flash, error file, server names, shadow pass ----
  void OnSetFocus();
  void OnKillFocus();
  BOOL FlashTaskbar(DWORD dwCount);
  void WriteErrInfo(std::string strText);
  // The trace files: " text\n" appended to "client.log"; the text appended to "XL.txt".
  static void WriteClientLog(const char* pszText);
  static void WriteProfileLog(std::string strText);
  void AppendServerSuffix(const std::wstring& strServer, std::wstring* pName);
  void AppendKuaFuServer(const std::wstring& strServer, std::wstring* pName);
  const CVLMCommon_Table_GSData* QueryGSData(DWORD dwGSID);
  int WaterRefelect(double dt, int bWater);
  int TerrainRender();

  // ---- utilities ----
  std::wstring FormatHourMinSec(DWORD dwSeconds);
  std::wstring FormatTimeLeft(DWORD dwSeconds, int nFlag);
  std::wstring FormatClock(DWORD dwSeconds, int bWithHours);
  std::wstring FormatIP(DWORD dwIP);
  std::wstring FormatDateTime(DWORD dwTime, int nStyle);
  void SetServerTime(DWORD dwTime);
  DWORD GetCurGSID();
  int IsCurServerRestricted();
  bool CheckServerFeature(int bShowText);
  DWORD GetGSServerID(DWORD dwGSID);
  std::wstring GetServerName(DWORD dwServerID);
  std::wstring GetServerNameByGS(DWORD dwGSID);
  void AppendServerName(DWORD dwServerID, std::wstring* pName);
  void AppendServerNameByGS(DWORD dwGSID, std::wstring* pName);
  void MakeKuaFuName(std::wstring* pName);
  void ConfirmExit(WPARAM wParam, LPARAM lParam, int bQuit);
  void SaveScreenshot();
  int CheckTableResource(std::string strTable, std::wstring strResource, int nRow, int nColumn);
  void PlayMapSounds();
  void ClearSceneEffects();
  CVLMClient_NPC* FindNPCByTypeID(DWORD dwTypeID);
  // Gives an NPC coming into view the quest mark of the first record of its type in the
  // map's NPC list (none: 0) and refreshes its board.
  void ApplyNpcMark(CVLMClient_NPC* pNPC);
  void RefreshMapItemBoards();
  void RefreshPlayerBoards();
  // The name boards of the hero, every player and every NPC.
  void RefreshAllBoards();
  // A new selected target (nothing when unchanged).
  void SetSelectTarget(DWORD dwTypeID, DWORD dwID);
  // The waiting point-target skill is given up.
  void CancelMouseSkill();

  // ---- actors entering and leaving view (VLMClient_Global_View.cpp) ----
  // Each reads only within the message's length: a message too short for its fields is
  // dropped, counts are held to what arrived and to the actor's room (100 path points, 15
  // equipment slots, 10 buffs), and a handler whose actor is not known does nothing.
  void OnIncomingPlayer(CRXNetwork_Parser_Msg* pMsg);  // 379
  virtual void OnIncomingNPC(CRXNetwork_Parser_Msg* pMsg);  // 620
  void OnOutgoing(CRXNetwork_Parser_Msg* pMsg) override;      // 659
  void OnCheckPosPlayer(CRXNetwork_Parser_Msg* pMsg) override;  // 613
  void OnCheckPosNPC(CRXNetwork_Parser_Msg* pMsg) override;     // 243
  void OnPathPlayer(CRXNetwork_Parser_Msg* pMsg);  // 718
  void OnPathNPC(CRXNetwork_Parser_Msg* pMsg);     // 524
  void OnPathSeed(CRXNetwork_Parser_Msg* pMsg);    // 253
  void OnJump(CRXNetwork_Parser_Msg* pMsg);        // 43
  void OnMount(CRXNetwork_Parser_Msg* pMsg);       // 59
  void OnMountChange(CRXNetwork_Parser_Msg* pMsg); // 516
  void OnSetBus(CRXNetwork_Parser_Msg* pMsg);      // 448
  void OnSoulLook(CRXNetwork_Parser_Msg* pMsg);    // 496
  void OnActorColor(CRXNetwork_Parser_Msg* pMsg);  // 579
  void OnNpcName(CRXNetwork_Parser_Msg* pMsg);     // 565
  // 389, 438, 482: fashion mode 0, 1 (the player's own fashion) or 2 (the fixed outfit) for
  // the player and its preview model; the model is treated when the player is not in view.
  void OnFashionMode(CRXNetwork_Parser_Msg* pMsg, DWORD dwMode);
  // The actor under the mouse: both boards refreshed when it changes (not for NPCs of
  // sort 2 and sub-sort 2).
  void SetHoverTarget(DWORD dwTypeID, DWORD dwID);
  DWORD m_dwHoverTypeID = 0;
  DWORD m_dwHoverID = 0;
  // The buff records of the appearance data whose id is not 0 go on the actor (from-message
  // 0); a malformed record is dropped.
  void AddIncomingBuffs(CVLMCommon_Animal* pAnimal, const CBuff2Client* pBuffs, DWORD dwCount);
  // Frees a player or an NPC of the registries (its buffs go with it).
  void RemovePlayer(DWORD dwID);
  void RemoveNPC(DWORD dwID);

  // ---- members, in construction order ----
  std::set<CVLMClient_Skill_Play*> m_SkillPlays;
  // The last registration number given to a play (CVLMClient_Skill_Play::m_dwSerial).
  DWORD m_dwSkillPlaySerial = 0;
  std::wstring m_strCrashReason;
  int m_nVersion;
  CVLMClient_Config m_Config;
  CVLMClient_GUI_Mgr m_GUI_Mgr;
  CVLMClient_Core_Camera m_GUICamera;
  std::multimap<float, std::pair<DWORD, DWORD>> m_PickList;
  DWORD m_dwSelectType;
  DWORD m_dwSelectID;
  CVLMClient_MapItem* m_pPickMapItem;
  CVLMCommon_PlugMgr m_PlugMgr;
  // The plugs each received type is offered to (InitInstance declares the plugs' types).
  CVLMClient_Msg_Dispatch::CPlugRoutes m_PlugRoutes{m_PlugMgr};
  // The fifty plugs, built with the game object in their push order (VLMClient_Plugs.h) and
  // destroyed with it; each reached by its name.
  std::unique_ptr<CVLMClient_GlobalPlugs> m_pPlugs;
  CVLMClient_PlugLogin& m_PlugLogin;
  CVLMClient_PlugChat& m_PlugChat;
  CVLMClient_PlugBooth& m_PlugBooth;
  CVLMClient_PlugTrade& m_PlugTrade;
  CVLMClient_PlugTeam& m_PlugTeam;
  CVLMClient_PlugTask& m_PlugTask;
  CVLMClient_PlugStorage& m_PlugStorage;
  CVLMClient_PlugNPCTrade& m_PlugNPCTrade;
  CVLMClient_PlugBuffer& m_PlugBuffer;
  CVLMClient_PlugCopyInfo& m_PlugCopyInfo;
  CVLMClient_PlugBaoShiHeCheng& m_PlugBaoShiHeCheng;
  CVLMClient_PlugEquipGaiZao& m_PlugEquipGaiZao;
  CVLMClient_PlugEquipChange& m_PlugEquipChange;
  CVLMClient_PlugEquipHun& m_PlugEquipHun;
  CVLMClient_PlugFriend& m_PlugFriend;
  CVLMClient_PlugGuild& m_PlugGuild;
  CVLMClient_PlugBillBoard& m_PlugBillBoard;
  CVLMClient_PlugMail& m_PlugMail;
  CVLMClient_PlugTitle& m_PlugTitle;
  CVLMClient_PlugYYSG& m_PlugYYSG;
  CVLMClient_PlugCuoHe& m_PlugCuoHe;
  CVLMClient_PlugChallenges& m_PlugChallenges;
  CVLMClient_PlugDanYao& m_PlugDanYao;
  CVLMClient_PlugDrawCard& m_PlugDrawCard;
  CVLMClient_PlugEquipJianDing& m_PlugEquipJianDing;
  CVLMClient_PlugEquipBack& m_PlugEquipBack;
  CVLMClient_PlugZuoQiQiangHua& m_PlugZuoQiQiangHua;
  CVLMClient_PlugRookieJoin& m_PlugRookieJoin;
  CVLMClient_Plug4In1& m_Plug4In1;
  CVLMClient_PlugRMB2YXB& m_PlugRMB2YXB;
  CVLMClient_PlugMingGe& m_PlugMingGe;
  CVLMClient_PlugFlowers& m_PlugFlowers;
  CVLMClient_Plug8In1& m_Plug8In1;
  CVLMClient_PlugPWD2& m_PlugPWD2;
  CVLMClient_PlugPayAward& m_PlugPayAward;
  CVLMClient_PlugChuangGuan& m_PlugChuangGuan;
  CVLMClient_PlugDaySign& m_PlugDaySign;
  CVLMClient_PlugEquipQiangHuaMove& m_PlugEquipQiangHuaMove;
  CVLMClient_PlugEquipTL3TOTL4& m_PlugEquipTL3TOTL4;
  CVLMClient_PlugItemGetBack& m_PlugItemGetBack;
  CVLMClient_PlugJingMai& m_PlugJingMai;
  CVLMClient_PlugPayGift& m_PlugPayGift;
  CVLMClient_PlugMaster& m_PlugMaster;
  CVLMClient_PlugYuanShen& m_PlugYuanShen;
  CVLMClient_PlugYuanShenQH& m_PlugYuanShenQH;
  CVLMClient_PlugCouple& m_PlugCouple;
  CVLMClient_PlugMSYBS& m_PlugMSYBS;
  CVLMClient_PlugSix& m_PlugSix;
  CVLMClient_PlugFengLing& m_PlugFengLing;
  CVLMClient_PlugRookieAward& m_PlugRookieAward;
  CVLMClient_Login m_Login;
  // The friend-chat bulletin (message 605), shown in the friend chat window.
  std::wstring m_strFriendChatBulletin;
  // The deferred removal lists: object ids of the players and NPCs to delete at the start
  // of the next world frame (an actor whose removal fade has run out queues itself).
  CRXKernel_Vector<DWORD> m_DelPlayerID;
  CRXKernel_Vector<DWORD> m_DelNPCID;
  CVLMClient_Buffer m_Buffer;
  CVLMClient_ActiveCode m_ActiveCode;
  CVLMClient_GroudEffect* m_pGroudEffect;
  CVLMClient_SceneEffectMgr m_SceneMgr;
  CVLMClient_Effect3DObjMgr m_Effect3DObjMgr;
  CVLMClient_FlyFontEffectMgr m_FlyFontMgr[2];
  CRXKernel_Vector<CVLMClient_NPC::CMapNPCInfo> m_MapNPCInfo;
  std::map<DWORD, std::vector<CVLMClient_NPC::CMapNPCInfo>> m_MapNPCInfos;
  // The NPC mark list: NPC types (value not 0) that show quest mark 4; a change of it
  // recomputes the quest marks (CVLMClient_TaskMgr::RefreshNpcQuestFlags).
  std::map<DWORD, BYTE> m_NpcMarkList;
  CVLMClient_SpecialTask m_SpecialTask;
  // The microblog binding reward (its step; 0 again at the daily reset and on disconnection).
  CVLMClient_WeiboBind m_WeiboBind;
  std::wstring m_strSafeNotice[2];
  int m_bShadow;
  // The shadow map's values for the terrain hooks, filled by the terrain pass.
  CVLMClient_Core_Map::CShadowInfo m_ShadowInfo;
  DWORD m_dwShadowSize[2];
  float m_fOrthoSize[2];
  CRXGraphics_Texture m_RenderTexture;
  CRXGraphics_Camera m_OrthoCamera;
  CRXGraphics_Texture m_SecondTexture;
  CRXGraphics_Compositor m_Compositor;
  int m_bReflectPass;
  int m_bBoneBox[2];
  int m_bDebugTitle;
  double m_dTotalTime;
  double m_dDeafTime;  // seconds of frames in state 2 with the connection open
  CVLMClient_GroudEffect* m_pMousePlugSkillEffect;
  DWORD m_dwPendingPointSkill;
  int m_bMarkerAtHero;
  int m_bContinuousClick;
  int m_nRestoreSize[2];
  int m_bShaderModel3;
  int m_bLowEnd;
  int m_nGMLevel;
  int m_bFullWindow;
  std::vector<std::pair<int, int>> m_DisplayModes;
  CRXKernel_Double<DOWNLOAD> m_DownloadQueue;
  std::map<std::string, int> m_DownloadResults;
  CRXKernel_Mutex m_DownloadMutex;
  HANDLE m_hDownloadThread;
  // Set while the thread should end; a running transfer watches it.
  volatile LONG m_bDownloadQuit;
  std::string m_strWebHost;
  int m_nWebPort;
  int m_bFrontEndScene;
  CVLMClient_Map m_Map2;
  CVLMClient_Reconnect m_Reconnect;
  // The login session: the download service, the game server's address for it (host
  // order, 0 without a connection), the reconnection address, the account values of the
  // role list and the rolling notices shown.
  CVLMClient_Download m_Download;
  volatile LONG m_lPeerIP = 0;
  std::string m_strReconnectHost;
  WORD m_wReconnectPort = 0;
  DWORD m_dwAccountRights = 0;
  DWORD m_dwCashBalance = 0;
  // The cash shop's price slot (0-6), named by the server's answer to a purchase.
  BYTE m_PriceSlot = 0;
  DWORD m_dwAwardMarker = 0;
  int m_bPhoneBound = 0;
  // The server's notices: the radar's flag byte; the text and time kept for an actor's name
  // board (actor id -> text, time). Stand-ins of the hero's values these notices write,
  // held here until the hero carries them: its activity state, its timed-reward states of
  // kind 0 and 1, its award flag B and the counter that sub-code 4 of notice 591 raises.
  BYTE m_byRadarFlag = 0;
  std::map<DWORD, std::pair<std::wstring, DWORD>> m_ActorClipTexts;
  CVLMClient_CopyInfo m_HeroCopyInfo;
  BYTE m_byTimedRewardState[2] = {0, 0};
  int m_bHeroAwardFlagB = 0;
  DWORD m_dwHeroCounter591 = 0;
  // The demo login: its account, password and role name (from the environment) and step.
  std::wstring m_strDemoAccount;
  std::wstring m_strDemoPassword;
  std::wstring m_strDemoRole;
  int m_nDemoStep = 0;
  DWORD m_dwDemoCount = 0;
  // The input script (VL_INPUT_SCRIPT names its file, VL_INPUT_SHOTS the folder of its
  // screenshots): loaded at the first frame, played one step a frame, freed by Quit.
  void ProcessInputScript();
  void ReleaseInputScript();
  CVLMClient_InputScript* m_pInputScript = nullptr;
  CVLMClient_InputScriptHost* m_pInputScriptHost = nullptr;
  int m_bInputScriptChecked = 0;
  // Where the next screenshot goes instead of a time-stamped name (empty: the usual name).
  std::wstring m_strShotPath;
  // Avatar souls: set while the hero's soul switch request waits for its answer.
  int m_bSoulSwitching = 0;
  // The chat bulletin (message 419), kept until the next one.
  std::wstring m_strChatBulletin;
  // The display switches, all on at start.
  enum DRAW : int {
    DRAW_GUI = 0,         // the login, in-game and modal chains
    DRAW_SCENECHAIN = 1,  // the scene chain
    DRAW_ACTORS = 2,      // actors
    DRAW_OTHERS = 3,      // other players, NPCs, map items, ground effects
    DRAW_OBJECTS = 4,     // map objects, water, water reflection
    DRAW_HERO = 5,        // the hero
  };
  int m_bDrawSwitch[6];
  // The map view of the offline and debug keys, the camera fix point, the scale of the
  // models of kind 20.
  int m_bMapView = 0;
  D3DXVECTOR3 m_vCameraFix{0.0f, 0.0f, 0.0f};
  float m_f14Scale = 1.0f;
  std::wstring m_strTitleText[2];
  int m_nScreenshot;
  CRXSound_MP3_Sound* m_pLoginMusic;
  DWORD m_dwFramesInState;
  // Camera path animation.
  int m_bPathPlaying;
  int m_bPathLoop;
  double m_dPathTime;
  double m_dPathEnd;
  D3DXVECTOR3 m_vPathAnchor;
  CVLMClient_Core_3DObj m_PathObj;
  CRXGraphics_Frustum m_Frustum;
  float m_fEffectScale;
  DWORD m_dwServerTime;
  BYTE m_byServerWeekDay;
  double m_dServerTimeElapsed;
  std::vector<DWORD> m_Sessions;
  int m_bRecvEnable;
  std::map<DWORD, DWORD> m_DispatchMap;
  int m_bFreeCam;
  int m_bCheckTable;
  int m_bPendingWindowMode;
  CVLMClient_WebPanel m_WebPanel[2];
  CVLMClient_PWD2 m_PWD2;
  CVLMClient_PayGift m_PayGift;
  CVLMClient_PayAward m_PayAward;
  CVLMClient_Challenge m_Challenge;
  // Front-end camera: phase, elapsed time (-1 at the start of a move), duration, the
  // move's start and target, and pose 4 (class close-up).
  int m_nFrontPhase;
  double m_dFrontTime;
  double m_dFrontDuration;
  D3DXVECTOR3 m_vFrontEye;
  D3DXVECTOR3 m_vFrontAt;
  D3DXVECTOR3 m_vFrontFromEye;
  D3DXVECTOR3 m_vFrontFromAt;
  D3DXVECTOR3 m_vPose4Eye;
  D3DXVECTOR3 m_vPose4At;
  // Challenge-scene camera.
  D3DXVECTOR3 m_vChallengeEye;
  D3DXVECTOR3 m_vChallengeAt;
  float m_fWeaponScale;

  // Window geometry (pixels).
  HINSTANCE m_hInstance;
  int m_nClientSize[2];
  int m_nBorderSize[2];
  int m_nTaskbarSize[2];
  int m_nScreenSize[2];
  int m_nSizeState;
  float m_fRenderScale[2];
  DWORD m_dwHalfSize[2];
  DWORD m_dwResetCount;
  // The DirectInput mouse, or null.
  IDirectInputDevice8W* m_pMouseDevice;
  // Whether Init got as far as each step that Quit undoes.
  int m_bEngineUp;
};

// The game object; built by the run-time before wWinMain and never destroyed by it (the
// shutdown is Quit at the end of the message loop).
extern CVLMClient_Global& g_Global;

// Appends " text\n" to "client.log".
void WriteClientLog(const char* pszText);
// Appends the text to "XL.txt".
void WriteProfileLog(std::string strText);
