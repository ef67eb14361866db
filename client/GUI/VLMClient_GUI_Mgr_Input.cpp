// The GUI's input by game state: the modal chain first; the login chain in the front end
// (states 0, 2 to 5); the in-game chain and then the scene chain in the world (state 6).
// Key presses that no dialog takes become the world's hotkeys (the table below).
#include <cmath>
#include <cstdlib>

#include "RXGUI_Edit.h"
#include "RXKernel.h"
#include "RXKernel_Random.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_CG.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_User.h"
#include "VLMClient_GUI_Dialogs.h"

namespace {

// Free walk: the game master's E moves the hero with W, A, S and D; off at start.
int s_bFreeWalk = 0;

// The range test leans on the order of the state enum from F_LOGIN to F_SELECTROLE. State 1,
// between F_START and F_LOGIN, is neither front end nor world, so input arriving in it gets no
// further than the modal chain.
bool FrontEnd(int state) { return state == F_START || (state >= F_LOGIN && state <= F_SELECTROLE); }

DWORD Keys(WPARAM wParam) { return static_cast<DWORD>(wParam); }
// A long has 32 bits on Windows even in a 64-bit build, which is enough for the two packed 16-bit
// halves of a mouse position or of a command's notification.
long Pos(LPARAM lParam) { return static_cast<long>(lParam); }

// The high bit of the key state means the key is down. The low bit is the toggle state and must
// stay masked out, or a key that was merely pressed an odd number of times would count as held.
bool Held(int vk) { return (CVLMClient_GUI_Mgr::ms_pfnKeyState(vk) & 0x8000) != 0; }

bool IsGM() { return CVLMCommon_User::IsGM(g_Global.m_dwAccountRights); }

// The debug keys: only in a build with them, and only with the marker file.
bool DebugKeys() {
#if defined(VL_DEBUG_KEYS)
  return g_Global.m_bFreeCam != 0;
#else
  // Without VL_DEBUG_KEYS the HOTKEY_GMDEBUG rows narrow to game-master accounts, and Ctrl+F4 in
  // the login states has no effect of its own.
  return false;
#endif
}

// ---- hotkey actions ----
typedef CVLMClient_GUI_Mgr MGR;

// The type is deduced from the chain's pointer, so each dialog's own Toggle is called. A null
// pointer makes the key do nothing.
template <class T>
void ToggleOf(T* dialog) {
  if (dialog != nullptr) dialog->Toggle();
}

// Selects the nearest creature that was not picked recently. The list in the hero is pruned first,
// then all creatures are scanned, and the winner is appended so that the next press moves on. With
// creatures standing at distances 3, 5 and 8, three presses pick them in that order.
void Tab(MGR& mgr, DWORD) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // Recently tab-selected creatures that are gone, dead or farther than 10 are dropped.
  auto near = [&](const CVLMClient_NPC* npc) {
    // Height is left out of the distance: a creature offset by 6 in x and 8 in z is exactly 10
    // away and still counts, however far above or below the hero it stands.
    const D3DXVECTOR3 d = npc->GetPos() - hero->GetPos();
    return npc->m_eState != CVLMCommon_Animal::STATE_DYING && std::sqrt(d.x * d.x + d.z * d.z) <= 10.0f;
  };
  std::vector<DWORD>& recent = hero->m_TabTargets;
  // The index advances only when nothing was erased, because erasing moves the next id into the
  // current place. Advancing anyway would skip the check of that id.
  for (size_t i = 0; i < recent.size();) {
    auto found = g_Global.m_NPCs.find(recent[i]);
    if (found == g_Global.m_NPCs.end() || found->second == nullptr || !near(found->second)) {
      recent.erase(recent.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
  CVLMClient_NPC* best = nullptr;
  float bestDistance = 0.0f;
  for (auto& entry : g_Global.m_NPCs) {
    CVLMClient_NPC* npc = entry.second;
    if (npc == nullptr || !near(npc)) continue;
    if (std::find(recent.begin(), recent.end(), npc->m_dwID) != recent.end()) continue;
    const D3DXVECTOR3 d = npc->GetPos() - hero->GetPos();
    // The squared distance orders creatures just as the real one does, so no root is needed. The
    // strict comparison below keeps the earlier map entry on a tie.
    const float distance = d.x * d.x + d.z * d.z;
    if (best == nullptr || distance < bestDistance) {
      best = npc;
      bestDistance = distance;
    }
  }
  // With no candidate left, the current selection and the target dialog stay as they are.
  if (best == nullptr) return;
  recent.push_back(best->m_dwID);
  g_Global.SetSelectTarget(best->m_dwTypeID, best->m_dwID);
  if (mgr.m_Chain.m_pTarget != nullptr) mgr.m_Chain.m_pTarget->SetTarget(best->m_dwTypeID, best->m_dwID);
}

void Alt(MGR& mgr, DWORD) {
  // A held key repeats its key press, so the flag limits the board refresh to the first one. The
  // release is not handled here: Draw polls the key, clears the flag and refreshes the boards
  // again.
  if (mgr.m_bAltBoards != 0) return;
  mgr.m_bAltBoards = 1;
  g_Global.RefreshAllBoards();
}

void Esc(MGR& mgr, DWORD) {
  // One press does one thing: a point skill waiting for its target is cancelled first, and only a
  // further press brings up the exit dialog.
  if (g_Global.m_dwPendingPointSkill != 0) {
    g_Global.CancelMouseSkill();
  } else if (mgr.m_Chain.m_pExit != nullptr) {
    mgr.m_Chain.m_pExit->Show(1);
  }
}

// This and other actions use m_pHero without a check. OnKeyDown calls OnWorldHotkey only with a
// living hero, and any other caller must ensure at least that the hero exists.
void Jump(MGR&, DWORD) { g_Global.m_pHero->Jump(0); }

void Slot(MGR& mgr, DWORD key) {
  if (mgr.m_Chain.m_pBase == nullptr) return;
  int slot = 0;
  // Keys 1 to 9 give slots 0 to 8, key 0 gives slot 9, and F1 to F10 give slots 10 to 19, so F3 is
  // slot 12. The last branch takes any remaining key as a function key, so the table must bind no
  // other keys to this action.
  if (key >= '1' && key <= '9') slot = static_cast<int>(key - '1');
  else if (key == '0') slot = 9;
  else slot = 10 + static_cast<int>(key - VK_F1);
  mgr.m_Chain.m_pBase->UseSlot(slot);
}

// Only 1 and 2 change meaning with Ctrl. The rows for 3 to 9 and 0 do not look at Ctrl and still
// use their slot.
void BarSwitch(MGR& mgr, DWORD key) {
  if (mgr.m_Chain.m_pBase != nullptr) mgr.m_Chain.m_pBase->SwitchBar(key == '1' ? 40 : 44);
}

void Quit(MGR&, DWORD) { g_Global.ConfirmExit(0, 0, 1); }

// The GM command lines: the selected player's id for %d, sent as chat text on channel 2.
// The client cannot authorise them: the account's GM flag here only decides whether the
// keys do anything at all, and the server must check the sender's rights for every "gm"
// line it receives.
void GMCommand(MGR& mgr, const wchar_t* const* lines, int count, const wchar_t* notice) {
  // Nothing is sent unless the selection is of sort 1 and that player is currently known to the
  // client, since the notice needs the player's name.
  if (static_cast<int>(CVLMCommon_Animal::Sort(g_Global.m_dwSelectType)) != 1) return;
  CVLMClient_Player* player = g_Global.GetPlayer(g_Global.m_dwSelectID);
  if (player == nullptr) return;
  // Each line is used as a format string and travels as its own chat message, in array order. A
  // line must therefore contain exactly one %d and fit 128 characters with its terminator once
  // filled in.
  for (int i = 0; i < count; ++i) {
    wchar_t text[128];
    swprintf(text, 128, lines[i], static_cast<int>(g_Global.m_dwSelectID));
    CVLMCommon_Msg_CG_Chat msg;
    msg.Fill(g_Global.m_pHero->m_dwID, 2, L"", text);
    g_Global.Send(&msg);
  }
  wchar_t line[128];
  // The notice is purely local and appears as soon as the lines were handed to Send. It does not
  // tell whether the server carried them out. The format must hold one %s for the name.
  swprintf(line, 128, notice, player->m_strName.c_str());
  if (mgr.m_ModalChain.m_pRolling != nullptr) mgr.m_ModalChain.m_pRolling->AddText(line, 1, 1);
}

const wchar_t kBan[] = L"<![CDATA[gm BanUserByPlayerID %d 0 2 ]]>";
const wchar_t kKick[] = L"<![CDATA[gm KickPlayerByID %d ]]>";
const wchar_t kName[] = L"<![CDATA[gm GetUserNameByPlayerID %d ]]>";

void GMBan(MGR& mgr, DWORD) {
  const wchar_t* const lines[] = {kBan};
  GMCommand(mgr, lines, 1, L"BAN: %s");
}
void GMCombo(MGR& mgr, DWORD) {
  // The array order is the sending order: the ban goes out before the kick. The count passed below
  // must match the array.
  const wchar_t* const lines[] = {kBan, kKick};
  GMCommand(mgr, lines, 2, L"COMBO2: %s");
}
void GMKick(MGR& mgr, DWORD) {
  const wchar_t* const lines[] = {kKick};
  GMCommand(mgr, lines, 1, L"KICK: %s");
}
void GMName(MGR& mgr, DWORD) {
  const wchar_t* const lines[] = {kName};
  GMCommand(mgr, lines, 1, L"向GS请求此人帐号: %s");
}

// The chat input line (control 2 of the chat dialog) read as a whole number; 0 when none.
int ChatNumber(MGR& mgr) {
  // A missing dialog, a control that is not an edit box and text without a leading number all give
  // 0, so callers cannot tell a typed 0 from no input. Leading digits suffice: 12abc reads as 12.
  if (mgr.m_Chain.m_pChat == nullptr) return 0;
  CRXGUI_Edit* edit = dynamic_cast<CRXGUI_Edit*>(mgr.m_Chain.m_pChat->Query(2));
  if (edit == nullptr) return 0;
  return _wtoi(edit->GetString().c_str());
}

// The account-id override for testing server-side accounts. Like the GM lines it is an
// interface convenience gated by the client's GM flag only: it changes what this client
// sends, and the server must not trust it.
void GMAccount(MGR& mgr, DWORD) {
  const int id = ChatNumber(mgr);
  // W is also the forward key of free walk, so this return lets a game master walk without
  // touching the account id while the chat line holds no number.
  if (id == 0) return;
  g_Global.m_Login.m_AccountID = static_cast<DWORD>(id);
  wchar_t text[64];
  swprintf(text, 64, L"帐号ID修改为%d!", id);
  MessageBoxW(g_Global.m_hWnd, text, L"调试", MB_OK);
}

void EquipBag(MGR& mgr, DWORD) { ToggleOf(mgr.m_Chain.m_pEquipBag); }
void Bag(MGR& mgr, DWORD) { ToggleOf(mgr.m_Chain.m_pBag); }
void DanYao(MGR& mgr, DWORD) { ToggleOf(mgr.m_Chain.m_pDanYao); }
// While the switch is on, S no longer reaches the Skill row, and OnWorldHotkey moves the hero once
// the table has been run.
void ToggleFreeWalk(MGR&, DWORD) { s_bFreeWalk = s_bFreeWalk != 0 ? 0 : 1; }
void Guild(MGR& mgr, DWORD) { ToggleOf(mgr.m_Chain.m_pGuild); }
void Help(MGR& mgr, DWORD) { ToggleOf(mgr.m_Chain.m_pHelp); }
void ChengJiu(MGR& mgr, DWORD) { ToggleOf(mgr.m_Chain.m_pChengJiu); }
void JingMaiDlg(MGR& mgr, DWORD) { ToggleOf(mgr.m_Chain.m_pJingMai); }
void SignUp(MGR& mgr, DWORD) {
  if (mgr.m_Chain.m_pYCBM != nullptr) mgr.m_Chain.m_pYCBM->Open(56);
}
void FengLing(MGR& mgr, DWORD) { ToggleOf(mgr.m_Chain.m_pFengLing); }
void MiniMap(MGR& mgr, DWORD) { ToggleOf(mgr.m_Chain.m_pMiniMap); }
// Fills the result dialog with made-up rows, without any message to the server. The names grow by
// one letter per row, from asd to asddddd, so the five rows can be told apart.
void ArenaTest(MGR& mgr, DWORD) {
  if (mgr.m_Chain.m_pLeiTaiResult == nullptr) return;
  CVLMClient_GUI_LeiTaiResult::CEntry entries[5];
  std::wstring name = L"as";
  for (CVLMClient_GUI_LeiTaiResult::CEntry& entry : entries) {
    name += L"d";
    entry.strName = name;
    entry.nScore = CRXKernel::m_Random.Die(100, 20000);
  }
  mgr.m_Chain.m_pLeiTaiResult->ShowResult(entries, 5);
}
void PKMode(MGR& mgr, DWORD) {
  if (mgr.m_Chain.m_pHead != nullptr) mgr.m_Chain.m_pHead->CyclePKMode();
}
void Task(MGR& mgr, DWORD) { ToggleOf(mgr.m_Chain.m_pTask); }
void Skill(MGR& mgr, DWORD) { mgr.m_Chain.m_SkillHelper.Toggle(); }
void Bubble(MGR& mgr, DWORD) {
  if (mgr.m_Chain.m_pPoPoDlg != nullptr) mgr.m_Chain.m_pPoPoDlg->HideIfType(15);
}
void Team(MGR& mgr, DWORD) { ToggleOf(mgr.m_Chain.m_pTeam); }
void GaiZao(MGR& mgr, DWORD) { ToggleOf(mgr.m_Chain.m_pGaiZaoDlg); }
void MingGe(MGR& mgr, DWORD) { ToggleOf(mgr.m_Chain.m_pMingGeBag); }
void PosLink(MGR& mgr, DWORD) {
  if (mgr.m_Chain.m_pMiniMap == nullptr) return;
  const D3DXVECTOR3& pos = g_Global.m_pHero->GetPos();
  // The casts cut the fraction off, so a hero at x 123.9 is linked as 123.
  mgr.m_Chain.m_pMiniMap->InsertPosLink(g_Global.m_Map.m_dwMapID, static_cast<int>(pos.x), static_cast<int>(pos.z));
}
void AutoFight(MGR&, DWORD) {
  CVLMClient_AutoFight& fight = g_Global.m_pHero->m_AutoFight;
  if (g_Global.m_pHero->IsAutoFighting() != 0) fight.Stop();
  else fight.Start();
}

// The game master's resource reload.
void Reload(MGR&, DWORD) {
  // The sound manager is released before the map's and the hero's sounds are loaded again. With
  // the order reversed, the release would undo the loading.
  g_Global.m_pHero->m_strSound.clear();
  g_Global.m_SoundMgr.Release();
  g_Global.m_Map.LoadMapSound();
  g_Global.LoadHeroSound();
  g_Global.ReloadTables(g_Global.m_bCheckTable != 0);
}

void CameraDefault(MGR&, DWORD) { g_Global.m_Camera.Reset(); }
void CameraFar(MGR& mgr, DWORD) {
  CVLMClient_Core_Camera& camera = g_Global.m_Camera;
  camera.Reset();
  camera.m_fMaxDistance = 50.0f;
  const int n = ChatNumber(mgr);
  // The chat number is an angle in whole degrees, turned into radians. Equal limits pin the pitch:
  // 45 fixes it at about 0.785. Without a number from 1 to 88 the limits set by Reset remain.
  if (n > 0 && n < 89) camera.m_fMinPitch = camera.m_fMaxPitch = static_cast<float>(n) * 0.0174533f;
}
void CameraFree(MGR&, DWORD) {
  CVLMClient_Core_Camera& camera = g_Global.m_Camera;
  camera.Reset();
  camera.m_fMaxDistance = 50.0f;
  // The limits are 89 degrees either way, just short of the vertical, where the look direction
  // would run parallel to the up axis and leave the view undefined.
  camera.m_fMinPitch = -1.5533431f;
  camera.m_fMaxPitch = 1.5533431f;
}
// Any non-zero value counts as on, and the result is strictly 0 or 1. The template lets switches
// of different integer types share it.
template <class T>
void Invert(T& on) { on = on != 0 ? 0 : 1; }
void GUIVisible(MGR&, DWORD) { Invert(g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_GUI]); }
void HeroShown(MGR&, DWORD) { Invert(g_Global.m_pHero->m_bShow[0]); }
void DrawActors(MGR&, DWORD) { Invert(g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_ACTORS]); }
void SceneChain(MGR&, DWORD) { Invert(g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_SCENECHAIN]); }
void DrawOthers(MGR&, DWORD) { Invert(g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_OTHERS]); }
void DrawObjects(MGR&, DWORD) { Invert(g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_OBJECTS]); }
void DrawHero(MGR&, DWORD) { Invert(g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_HERO]); }
void AltDraw(MGR&, DWORD) { Invert(g_Global.m_pHero->m_bAltDraw); }
void OfflineSpeed(MGR&, DWORD) {
  g_Global.m_pHero->m_fMoveSpeed *= 2.0f;
  Invert(g_Global.m_bMapView);
}
void GMConsole(MGR& mgr, DWORD) {
  CVLMClient_GUI_GMWnd* wnd = mgr.m_Chain.m_pGMWnd;
  if (wnd == nullptr) return;
  if (wnd->m_bShow != 0) wnd->Close();
  else wnd->Open();
}
void MapView(MGR&, DWORD) { Invert(g_Global.m_bMapView); }
void Simple(MGR&, DWORD) { g_Global.m_Config.SetSimple(g_Global.m_Config.GetFlag(CVLMClient_Config::FLAG_SIMPLE) != 0 ? 0 : 1); }

}  // namespace

// Held and the Alt check in Draw both read keys through this pointer, so replacing it changes
// hotkeys and boards together.
SHORT (*CVLMClient_GUI_Mgr::ms_pfnKeyState)(int) = &GetKeyState;

// Extra conditions of a row beyond the modifiers.
enum : DWORD {
  // These bits share dwNeeds with the HOTKEY_ values of the class, which end at 128. A further
  // condition has to take the next free bit, 4096, and needs its own test in OnWorldHotkey, or it
  // is silently ignored.
  HOTKEY_SERVER = 256,       // the current server allows the feature (text 21601 if not)
  HOTKEY_NOFREEWALK = 512,   // free walk off
  HOTKEY_OFFLINE = 1024,     // configuration switch 6 (HaveNetWork) off
  // Tested simply as Alt not held. It keeps Alt+F4 from using slot 13 on the way to the exit
  // question.
  HOTKEY_NOTF4ALT = 2048,    // not F4 with Alt held
};

// The action's name is turned into the row's pszName, so the two cannot drift apart.
#define HK(key, needs, action) {static_cast<DWORD>(key), static_cast<DWORD>(needs), &action, #action}
// Every row that matches a press runs, from top to bottom, so order matters and alternatives need
// opposite bits. A game master's Ctrl+F10 runs Reload, AltDraw and then slot 19, while plain S
// runs Skill and then Bubble. The A rows exclude each other through Ctrl, so Ctrl+A does nothing
// for an ordinary account.
const CVLMClient_GUI_Mgr::CHotkey CVLMClient_GUI_Mgr::msc_Hotkeys[] = {
    HK(VK_TAB, 0, Tab),
    HK(VK_MENU, 0, Alt),
    HK(VK_ESCAPE, 0, Esc),
    HK(VK_SPACE, 0, Jump),
    HK('1', HOTKEY_NOCTRL, Slot), HK('2', HOTKEY_NOCTRL, Slot), HK('3', 0, Slot), HK('4', 0, Slot),
    HK('5', 0, Slot), HK('6', 0, Slot), HK('7', 0, Slot), HK('8', 0, Slot), HK('9', 0, Slot),
    HK('1', HOTKEY_CTRL, BarSwitch), HK('2', HOTKEY_CTRL, BarSwitch),
    HK('0', 0, Slot),
    // The debug actions and the reload run before the shortcut slot of their key.
    HK(VK_F10, HOTKEY_GM, Reload),
    HK(VK_F1, HOTKEY_CTRL | HOTKEY_GMDEBUG, CameraDefault),
    HK(VK_F2, HOTKEY_CTRL | HOTKEY_GMDEBUG, CameraFar),
    HK(VK_F3, HOTKEY_CTRL | HOTKEY_GMDEBUG, CameraFree),
    HK(VK_F4, HOTKEY_CTRL | HOTKEY_GMDEBUG, GUIVisible),
    HK(VK_F4, HOTKEY_SHIFT | HOTKEY_NOCTRL | HOTKEY_GMDEBUG, HeroShown),
    HK(VK_F5, HOTKEY_CTRL | HOTKEY_GMDEBUG, DrawActors),
    HK(VK_F6, HOTKEY_CTRL | HOTKEY_GMDEBUG, SceneChain),
    HK(VK_F7, HOTKEY_CTRL | HOTKEY_GMDEBUG, DrawOthers),
    HK(VK_F8, HOTKEY_CTRL | HOTKEY_GMDEBUG, DrawObjects),
    HK(VK_F9, HOTKEY_CTRL | HOTKEY_GMDEBUG, DrawHero),
    HK(VK_F10, HOTKEY_CTRL | HOTKEY_GMDEBUG, AltDraw),
    HK(VK_F1, 0, Slot), HK(VK_F2, 0, Slot), HK(VK_F3, 0, Slot), HK(VK_F4, HOTKEY_NOTF4ALT, Slot),
    HK(VK_F5, 0, Slot), HK(VK_F6, 0, Slot), HK(VK_F7, 0, Slot), HK(VK_F8, 0, Slot), HK(VK_F9, 0, Slot),
    HK(VK_F10, 0, Slot),
    HK(VK_F4, HOTKEY_ALT, Quit),
    HK('A', HOTKEY_CTRL | HOTKEY_GM, GMBan),
    HK('A', HOTKEY_NOCTRL, EquipBag),
    HK('B', 0, Bag),
    HK('C', HOTKEY_CTRL | HOTKEY_GM, GMCombo),
    HK('D', HOTKEY_SERVER, DanYao),
    HK('E', HOTKEY_GM, ToggleFreeWalk),
    HK('G', HOTKEY_SERVER, Guild),
    HK('H', 0, Help),
    HK('I', 0, ChengJiu),
    HK('J', 0, JingMaiDlg),
    HK('K', HOTKEY_GM, SignUp),
    HK('L', 0, FengLing),
    HK('M', 0, MiniMap),
    HK('N', HOTKEY_GM, ArenaTest),
    HK('P', 0, PKMode),
    HK('Q', HOTKEY_SERVER, Task),
    HK('S', HOTKEY_NOFREEWALK, Skill),
    HK('S', 0, Bubble),
    HK('T', 0, Team),
    HK('V', HOTKEY_CTRL | HOTKEY_GM, GMName),
    HK('W', HOTKEY_GM, GMAccount),
    HK('X', HOTKEY_CTRL | HOTKEY_GM, GMKick),
    HK('X', HOTKEY_NOCTRL, GaiZao),
    HK('Y', 0, MingGe),
    HK('Z', HOTKEY_SHIFT, PosLink),
    HK('Z', HOTKEY_NOSHIFT, AutoFight),
    HK(VK_F2, HOTKEY_OFFLINE, OfflineSpeed),
    HK(VK_F11, HOTKEY_GM, GMConsole),
    HK(VK_F11, HOTKEY_OFFLINE, MapView),
    HK(VK_F12, 0, Simple),
};
#undef HK
// The header declares the array without a size, so the count can only be computed here, after the
// definition.
const size_t CVLMClient_GUI_Mgr::msc_nHotkeys = sizeof(msc_Hotkeys) / sizeof(msc_Hotkeys[0]);

// ---- routing ----

#define VL_GUI_ROUTE(name)                                                                    \
  int CVLMClient_GUI_Mgr::name(WPARAM wParam, LPARAM lParam) {                               \
    if (m_ModalChain.name(Keys(wParam), Pos(lParam)) != 0) return 1;                         \
    const int state = g_Global.GetState();                                                   \
    if (FrontEnd(state)) return m_LoginChain.name(Keys(wParam), Pos(lParam)) != 0 ? 1 : 0;  \
    if (state != F_GAME) return 0;                                                           \
    if (m_Chain.name(Keys(wParam), Pos(lParam)) != 0) return 1;                              \
    return m_SceneChain.name(Keys(wParam), Pos(lParam)) != 0 ? 1 : 0;                        \
  }
// These three handlers share one route and stop at the first chain that takes the event. Pressing
// the left button, and both right-button events, need extra steps and are written out below.
VL_GUI_ROUTE(OnMouseMove)
VL_GUI_ROUTE(OnLButtonUp)
VL_GUI_ROUTE(OnLButtonDBClick)
#undef VL_GUI_ROUTE

int CVLMClient_GUI_Mgr::OnLButtonDown(WPARAM wParam, LPARAM lParam) {
  // The modal chain is asked before the blocking test so that a box's own buttons still work. Only
  // a press that misses them is swallowed.
  if (m_ModalChain.OnLButtonDown(Keys(wParam), Pos(lParam)) != 0) return 1;
  // A blocking box swallows the press.
  if (m_ModalChain.IsBlocking() != 0) return 1;
  const int state = g_Global.GetState();
  if (FrontEnd(state)) return m_LoginChain.OnLButtonDown(Keys(wParam), Pos(lParam)) != 0 ? 1 : 0;
  if (state != F_GAME) return 0;
  if (m_Chain.OnLButtonDown(Keys(wParam), Pos(lParam)) != 0) return 1;
  return m_SceneChain.OnLButtonDown(Keys(wParam), Pos(lParam)) != 0 ? 1 : 0;
}

int CVLMClient_GUI_Mgr::OnRButtonDown(WPARAM wParam, LPARAM lParam) {
  if (m_ModalChain.OnRButtonDown(Keys(wParam), Pos(lParam)) != 0) return 1;
  const int state = g_Global.GetState();
  if (FrontEnd(state)) return m_LoginChain.OnRButtonDown(Keys(wParam), Pos(lParam)) != 0 ? 1 : 0;
  if (state != F_GAME) return 0;
  // Cursor modes 9 and 10 end with any right press that gets past the modal chain in the world.
  // The press is not used up by this and still goes to the dialogs.
  if (m_Cursor.GetMode() == 9 || m_Cursor.GetMode() == 10) m_Cursor.SetMode(0, 1);
  if (m_Chain.OnRButtonDown(Keys(wParam), Pos(lParam)) != 0) return 1;
  return m_SceneChain.OnRButtonDown(Keys(wParam), Pos(lParam)) != 0 ? 1 : 0;
}

int CVLMClient_GUI_Mgr::OnRButtonUp(WPARAM wParam, LPARAM lParam) {
  if (m_ModalChain.OnRButtonUp(Keys(wParam), Pos(lParam)) != 0) return 1;
  const int state = g_Global.GetState();
  if (FrontEnd(state)) return m_LoginChain.OnRButtonUp(Keys(wParam), Pos(lParam)) != 0 ? 1 : 0;
  if (state != F_GAME) return 0;
  if (m_Chain.OnRButtonUp(Keys(wParam), Pos(lParam)) != 0) {
    // The equipment tips go only when an in-game dialog took the release. One that falls through
    // to the scene chain leaves them up.
    CVLMClient_GUI_EquipTipHelper::HideAll();
    return 1;
  }
  return m_SceneChain.OnRButtonUp(Keys(wParam), Pos(lParam)) != 0 ? 1 : 0;
}

int CVLMClient_GUI_Mgr::OnChar(WPARAM wParam, LPARAM lParam) {
  // The framework's chains take characters without a result: a character is taken by the
  // chain it reaches.
  if (m_ModalChain.IsBlocking() != 0) {
    m_ModalChain.OnChar(Keys(wParam), Pos(lParam));
    return 1;
  }
  const int state = g_Global.GetState();
  if (FrontEnd(state)) {
    m_LoginChain.OnChar(Keys(wParam), Pos(lParam));
    return 1;
  }
  // In the world only the in-game chain receives characters; the scene chain gets none.
  if (state == F_GAME) {
    m_Chain.OnChar(Keys(wParam), Pos(lParam));
    return 1;
  }
  return 0;
}

void CVLMClient_GUI_Mgr::OnCommand(WPARAM wParam, LPARAM lParam) {
  // An edit box's input turned on (1604) or off (1605): the input method follows it.
  const WORD code = HIWORD(static_cast<DWORD>(lParam));
  // This runs before the routing, so the input method is updated even if the modal chain takes the
  // command or m_bCommandBlocked keeps it from the in-game chain.
  if (code == 1604 || code == 1605) {
    // The low word of wParam is the dialog and the high word the control: 0x000203E8 means control
    // 2 of dialog 1000. The first chain that knows the dialog id wins, and the scene chain is not
    // searched.
    const WORD dialogID = LOWORD(static_cast<DWORD>(wParam));
    CRXGUI_Dialog* dialog = m_ModalChain.Query(dialogID);
    if (dialog == nullptr) dialog = m_LoginChain.Query(dialogID);
    if (dialog == nullptr) dialog = m_Chain.Query(dialogID);
    CRXGUI_Control* edit = dialog != nullptr ? dialog->Query(HIWORD(static_cast<DWORD>(wParam))) : nullptr;
    if (edit != nullptr) EnableIME(edit, code == 1604 ? 1 : 0);
  }
  if (m_ModalChain.OnCommand(Keys(wParam), Pos(lParam)) != 0) return;
  const int state = g_Global.GetState();
  if (FrontEnd(state)) {
    m_LoginChain.OnCommand(Keys(wParam), Pos(lParam));
    return;
  }
  if (state != F_GAME) return;
  // The block covers the in-game chain alone; the scene chain still gets the command.
  if (m_bCommandBlocked == 0 && m_Chain.OnCommand(Keys(wParam), Pos(lParam)) != 0) return;
  m_SceneChain.OnCommand(Keys(wParam), Pos(lParam));
}

void CVLMClient_GUI_Mgr::OnKeyUp(WPARAM wParam, LPARAM lParam) {
  // The modal chain is never offered a key release; while a box blocks, the release is dropped.
  if (m_ModalChain.IsBlocking() != 0 || g_Global.GetState() != F_GAME) return;
  if (m_Chain.OnKeyUp(Keys(wParam), Pos(lParam)) != 0) return;
  // Print Screen is handled on release because Windows does not deliver a normal key press for it.
  // Only a request value is stored here: 2 with Ctrl held, otherwise 1.
  if (wParam == VK_SNAPSHOT) {
    g_Global.m_nScreenshot = Held(VK_CONTROL) ? 2 : 1;
  } else if (wParam == 'F') {
    ToggleOf(m_Chain.m_pFriend);
  }
}

void CVLMClient_GUI_Mgr::OnKeyDown(WPARAM wParam, LPARAM lParam) {
  const DWORD key = Keys(wParam);
  // A blocking box receives the key and nothing else does, so even Alt+F4 does not reach the exit
  // question below.
  if (m_ModalChain.IsBlocking() != 0) {
    m_ModalChain.OnKeyDown(key, Pos(lParam));
    return;
  }
  const int state = g_Global.GetState();
  // The range ends at F_CONNECTED because role selection has its own branch below, where Esc asks
  // to exit too and the GUI switch has no key.
  if (state == F_START || (state >= F_LOGIN && state <= F_CONNECTED)) {
    if (m_LoginChain.OnKeyDown(key, Pos(lParam)) != 0) return;
    // Alt is tested before Ctrl, so Ctrl+Alt+F4 asks to exit and does not hide the GUI. The chain
    // has already had its chance at the key.
    if (key == VK_F4 && Held(VK_MENU)) {
      g_Global.ConfirmExit(wParam, lParam, 1);
    } else if (key == VK_F4 && Held(VK_CONTROL) && DebugKeys()) {
      Invert(g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_GUI]);
    }
    return;
  }
  if (state == F_SELECTROLE) {
    if (m_LoginChain.OnKeyDown(key, Pos(lParam)) != 0) return;
    if (key == VK_ESCAPE) g_Global.ConfirmExit(wParam, lParam, 0);
    else if (key == VK_F4 && Held(VK_MENU)) g_Global.ConfirmExit(wParam, lParam, 1);
    return;
  }
  if (state != F_GAME) return;
  // 1: the game master's camera fix point, before any dialog sees the key.
  if (IsGM() && Held(VK_CONTROL) && g_Global.m_pHero != nullptr) {
    // Ctrl with numpad 5 copies the hero's position, and 8 and 2 then raise or lower the stored
    // point by 0.1 per key press, repeats included. The key is not consumed and continues to the
    // dialogs.
    if (key == VK_NUMPAD5) g_Global.m_vCameraFix = g_Global.m_pHero->GetPos();
    else if (key == VK_NUMPAD8) g_Global.m_vCameraFix.y += 0.1f;
    else if (key == VK_NUMPAD2) g_Global.m_vCameraFix.y -= 0.1f;
  }
  // 2-3: the in-game dialogs, then a dead hero ignores the rest.
  if (m_Chain.OnKeyDown(key, Pos(lParam)) != 0) return;
  if (g_Global.m_pHero == nullptr || g_Global.m_pHero->IsDead()) return;
  OnWorldHotkey(key);
}

void CVLMClient_GUI_Mgr::OnWorldHotkey(DWORD dwKey) {
  // The modifiers are read once, so all rows judge the same press alike even if an action opens a
  // message box and the user lets go of a key meanwhile.
  const bool ctrl = Held(VK_CONTROL);
  const bool shift = Held(VK_SHIFT);
  const bool alt = Held(VK_MENU);
  const bool gm = IsGM();
  for (size_t i = 0; i < msc_nHotkeys; ++i) {
    const CHotkey& row = msc_Hotkeys[i];
    if (row.dwKey != dwKey) continue;
    const DWORD needs = row.dwNeeds;
    if ((needs & HOTKEY_CTRL) != 0 && !ctrl) continue;
    if ((needs & HOTKEY_NOCTRL) != 0 && ctrl) continue;
    if ((needs & HOTKEY_SHIFT) != 0 && !shift) continue;
    if ((needs & HOTKEY_NOSHIFT) != 0 && shift) continue;
    if ((needs & HOTKEY_ALT) != 0 && !alt) continue;
    if ((needs & HOTKEY_NOALT) != 0 && alt) continue;
    if ((needs & HOTKEY_GM) != 0 && !gm) continue;
    // Either condition is enough: a game master passes without the debug keys, and the debug keys
    // admit an ordinary account.
    if ((needs & HOTKEY_GMDEBUG) != 0 && !gm && !DebugKeys()) continue;
    if ((needs & HOTKEY_NOFREEWALK) != 0 && s_bFreeWalk != 0) continue;
    if ((needs & HOTKEY_OFFLINE) != 0 && g_Global.HaveNetWork() != 0) continue;
    if ((needs & HOTKEY_NOTF4ALT) != 0 && alt) continue;
    // This check comes last because a refusal shows a text. Earlier, the text could appear for a
    // row whose other conditions fail anyway.
    if ((needs & HOTKEY_SERVER) != 0 && !g_Global.CheckServerFeature(1)) continue;
    // The loop carries on after an action, since later rows for the same key may match as well.
    row.pfnAction(*this, dwKey);
  }
  // Free walk: W, A, S and D also move the hero along the camera's look on the ground.
  if (s_bFreeWalk == 0 || (dwKey != 'W' && dwKey != 'A' && dwKey != 'S' && dwKey != 'D')) return;
  const CVLMClient_Core_Camera& camera = g_Global.m_Camera;
  // Leaving out the height makes the step independent of the camera's pitch, and normalising makes
  // it independent of its distance. An eye at (0, 10, -10) looking at the origin gives (0, 0, 10),
  // then (0, 0, 1), and finally a step of (0, 0, 2).
  D3DXVECTOR3 forward(camera.m_At.x - camera.m_Eye.x, 0.0f, camera.m_At.z - camera.m_Eye.z);
  D3DXVec3Normalize(&forward, &forward);
  forward *= 2.0f;
  D3DXMATRIX turn;
  // A quarter turn about the vertical axis yields the sideways step of the same length: (0, 0, 2)
  // becomes (2, 0, 0).
  D3DXMatrixRotationY(&turn, D3DX_PI / 2.0f);
  D3DXVECTOR3 side;
  D3DXVec3TransformNormal(&side, &forward, &turn);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // The target is measured from where the hero stands now, so a repeating key keeps pushing it 2
  // units ahead of him.
  D3DXVECTOR3 dest = hero->GetPos();
  if (dwKey == 'W') dest += forward;
  else if (dwKey == 'S') dest -= forward;
  else if (dwKey == 'A') dest += side;
  else dest -= side;
  hero->Go(&dest);
}

// Returns a reference, so a caller can set the switch as well as read it.
int& CVLMClient_GUI_Mgr::FreeWalk() { return s_bFreeWalk; }
