/*
 * Runs the in-game tutorial arrows and their captions. The Lua script fills tables of steps,
 * registrations and marker definitions, and game events then reach Trigger, which looks up a step,
 * puts the one stage arrow on a dialog and sets m_dwStage. Process runs per frame and polls the
 * game to move from one stage to the next, while FinishStepOnEvent ends or advances a stage when
 * the player does what was asked. Placing the arrow resets the stage to 1, so code that wants
 * another stage number has to set it afterwards. Hints on dialogs and markers in the world own
 * separate arrow images and run beside the stages.
 */
#include "VLMClient_SpecialTask.h"

#include <algorithm>
#include <cmath>

#include "RXGUI_Button.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"
#include "VLMClient_Equip.h"
#include "VLMClient_GUI_4In1.h"
#include "VLMClient_GUI_AutoFight.h"
#include "VLMClient_GUI_Bag.h"
#include "VLMClient_GUI_BaoShiHeCheng.h"
#include "VLMClient_GUI_Base.h"
#include "VLMClient_GUI_EquipBack.h"
#include "VLMClient_GUI_EquipGaiZao.h"
#include "VLMClient_GUI_GetAwards.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_NpcDlg.h"
#include "VLMClient_GUI_PortalMap.h"
#include "VLMClient_GUI_Shop.h"
#include "VLMClient_GUI_TaskPanes.h"
#include "VLMClient_GUI_ZuoQiQiangHua.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Shop.h"
#include "VLMClient_TaskMgr.h"
#include "VLMClient_TextFormat.h"
#include "lua.hpp"

// The trigger kinds are the script's Rookie.SRT_* values: one table.
static_assert(SRT_ACCPECT == ::SRT_ACCPECT && SRT_DOING == ::SRT_DOING &&
                  SRT_TALK == ::SRT_TALK && SRT_DONE == ::SRT_DONE &&
                  SRT_COMPLETE == ::SRT_COMPLETE &&
                  SRT_DONESHOWDLG == ::SRT_DONESHOWDLG &&
                  SRT_CHUANSONG == ::SRT_CHUANSONG &&
                  SRT_COMPLETEBTN == ::SRT_COMPLETEBTN &&
                  SRT_CHUANSONGMAP == ::SRT_CHUANSONGMAP &&
                  SRT_GAIZAOSHOW == ::SRT_GAIZAOSHOW &&
                  SRT_BSHCSHOW == ::SRT_BSHCSHOW &&
                  SRT_ZBHCSHOW == ::SRT_ZBHCSHOW &&
                  SRT_ZBGZSHOW == ::SRT_ZBGZSHOW &&
                  SRT_BSBLSHOW == ::SRT_BSBLSHOW &&
                  SRT_ZQQHSHOW == ::SRT_ZQQHSHOW,
              "the guide's trigger kinds are the script's");

namespace {

// Every live guide, told when a dialog goes away.
std::vector<CVLMClient_SpecialTask*>& GuideLiveGuides() {
  // A function-local static is built on first use, so a guide constructed during static
  // initialisation can already register itself. It also outlives such a guide, whose destructor
  // still needs the list.
  static std::vector<CVLMClient_SpecialTask*> guides;
  return guides;
}

// Arrows hold raw dialog pointers, so each guide gets the chance to drop the dying dialog.
// ForgetDialog ignores a dialog that the guide does not use.
void GuideDialogDestroyed(CRXGUI_Dialog* pDialog) {
  for (CVLMClient_SpecialTask* guide : GuideLiveGuides()) guide->ForgetDialog(pDialog);
}

// Indexed by the hero's SubSort() in stage 11. StartStage rejects values above 3 to match these
// four entries, so the check and the array have to change together.
constexpr DWORD kGuideProfessionItems[4] = {521001, 522001, 523001, 524001};
constexpr DWORD kGuideMountSkill = 1101010191;
constexpr DWORD kGuideShopGoods = 301003;
constexpr DWORD kGuideStageItem71 = 701001;
constexpr DWORD kGuideTransportQuest = 410;
constexpr DWORD kGuideTargetMonster = 201004;
constexpr DWORD kGuideAwardBarControl = 38;
constexpr WORD kGuideBaseBagArrow = 80;
// This is finished markup, not plain text. It has to go through DrawArrowText, because DrawArrow
// would pass it through MarkupText and wrap it in a char element again.
const wchar_t kGuideMountText[] =
    L"<char>右可</char><br Gap = 0/><char>键上</char><br Gap = 0/><char>点下</char><br Gap = 0/><char>击马</char><br Gap = 0/>";

CVLMClient_GUI_Chain& GuideChain() { return g_Global.m_GUI_Mgr.m_Chain; }

bool GuideVisible(const CRXGUI_Dialog* pDialog) { return pDialog != nullptr && pDialog->m_bShow != 0; }

// A Lua argument as a whole number within [0, max]; false for any other.
bool GuideLuaWhole(lua_State* L, int n, double dMax, double* pOut) {
  // The strict type test also refuses numeric strings, which lua_tonumber alone would convert.
  if (lua_type(L, n) != LUA_TNUMBER) return false;
  const double d = lua_tonumber(L, n);
  // Written as a negated comparison so that NaN fails too. A value of 2.5 is refused because its
  // floor is 2.
  if (!(d >= 0.0) || d > dMax || std::floor(d) != d) return false;
  *pOut = d;
  return true;
}
// Fractions are cut toward zero rather than refused: 12.7 gives 12 and -12.7 gives -12. The range
// test also rejects NaN and keeps the cast to int defined.
bool GuideLuaInt(lua_State* L, int n, int* pOut) {
  if (lua_type(L, n) != LUA_TNUMBER) return false;
  const double d = lua_tonumber(L, n);
  if (!(d >= -1e6 && d <= 1e6)) return false;
  *pOut = static_cast<int>(d);
  return true;
}
// The upper limit is 2^32 - 1, the largest DWORD, so the cast cannot overflow.
bool GuideLuaDword(lua_State* L, int n, DWORD* pOut) {
  double d = 0.0;
  if (!GuideLuaWhole(L, n, 4294967295.0, &d)) return false;
  *pOut = static_cast<DWORD>(d);
  return true;
}

// Script arguments are step, text, direction, dialog id, arrow x and y, text x and y, and text
// width. One bad argument drops the whole call: no step is stored and no Lua error is raised.
int GuideLua_SetDiv(lua_State* L) {
  DWORD step = 0, dir = 0, dialog = 0;
  int ax = 0, ay = 0, tx = 0, ty = 0, tw = 0;
  // The type is tested first because lua_tostring would accept a number and turn it into a string
  // on the Lua stack.
  const char* text = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : nullptr;
  // The limits on dialog and direction protect the casts further down. Without them a direction of
  // 300 would become 44 as a BYTE and select the wrong case without notice.
  if (!GuideLuaDword(L, 1, &step) || text == nullptr || !GuideLuaDword(L, 3, &dir) || !GuideLuaDword(L, 4, &dialog) ||
      dialog > 0xffff || dir > 255 || !GuideLuaInt(L, 5, &ax) || !GuideLuaInt(L, 6, &ay) || !GuideLuaInt(L, 7, &tx) ||
      !GuideLuaInt(L, 8, &ty) || !GuideLuaInt(L, 9, &tw) || tw < 0) {
    return 0;
  }
  std::wstring wide;
  CRXKernel_String::Ansi2Unicode(text, wide);
  g_Global.m_SpecialTask.SetDiv(step, wide, static_cast<BYTE>(dir), static_cast<WORD>(dialog), ax, ay, tx, ty, tw);
  return 0;
}
// Arguments are the trigger value, the trigger kind and the step. The kind has to fit a BYTE, as
// it is stored in one.
int GuideLua_SetRookie(lua_State* L) {
  DWORD value = 0, kind = 0, step = 0;
  if (!GuideLuaDword(L, 1, &value) || !GuideLuaDword(L, 2, &kind) || kind > 255 || !GuideLuaDword(L, 3, &step)) return 0;
  g_Global.m_SpecialTask.SetRookie(value, static_cast<BYTE>(kind), step);
  return 0;
}
int GuideLua_SetParam(lua_State* L) {
  DWORD value = 0, item = 0;
  if (!GuideLuaDword(L, 1, &value) || !GuideLuaDword(L, 2, &item)) return 0;
  g_Global.m_SpecialTask.SetParam(value, item);
  return 0;
}
int GuideLua_SetTaskNPCParam(lua_State* L) {
  DWORD quest = 0, map = 0, npc = 0, step = 0;
  if (!GuideLuaDword(L, 1, &quest) || !GuideLuaDword(L, 2, &map) || !GuideLuaDword(L, 3, &npc) || !GuideLuaDword(L, 4, &step)) return 0;
  g_Global.m_SpecialTask.SetTaskNPCParam(quest, map, npc, step);
  return 0;
}
int GuideLua_SetHuoDongPosParam(lua_State* L) {
  DWORD map = 0, step = 0;
  if (!GuideLuaDword(L, 1, &map) || !GuideLuaDword(L, 2, &step) || lua_type(L, 3) != LUA_TNUMBER || lua_type(L, 4) != LUA_TNUMBER) {
    return 0;
  }
  // Unlike the map and step numbers, coordinates may be negative or fractional. Infinite, NaN and
  // very large values are refused here because these positions later go into the height lookup and
  // the camera projection.
  const double x = lua_tonumber(L, 3), z = lua_tonumber(L, 4);
  if (!std::isfinite(x) || !std::isfinite(z) || std::fabs(x) > 1e7 || std::fabs(z) > 1e7) return 0;
  g_Global.m_SpecialTask.SetHuoDongPosParam(map, step, static_cast<float>(x), static_cast<float>(z));
  return 0;
}

}  // namespace

CVLMClient_SpecialTask::CVLMClient_SpecialTask() {
  m_pStageArrow = CRXGUI_Image::NewImage();
  m_pStageArrow->Create(msc_pszArrowTexture, msc_dwArrowSize, msc_dwArrowSize, msc_wStageArrowID, 0);
  m_pStageArrow->Show(1);
  m_SceneArrow.Create(msc_pszArrowTexture, msc_dwArrowSize, msc_dwArrowSize, msc_wSceneArrowID, 0);
  m_SceneArrow.Show(1);
  // From here on the guide is told about destroyed dialogs. The hook is one static pointer shared
  // by all guides, so setting it again for a second guide changes nothing.
  GuideLiveGuides().push_back(this);
  CRXGUI_Dialog::ms_pfnDestroyed = GuideDialogDestroyed;
}

CVLMClient_SpecialTask::~CVLMClient_SpecialTask() {
  std::vector<CVLMClient_SpecialTask*>& guides = GuideLiveGuides();
  // Leave the list first, so that no later dialog callback reaches a guide that is being torn
  // down. Only the last guide to go removes the shared hook.
  guides.erase(std::remove(guides.begin(), guides.end(), this), guides.end());
  if (guides.empty()) CRXGUI_Dialog::ms_pfnDestroyed = nullptr;
  // The one owner of the stage arrow: out of any dialog, then freed, whatever the stage.
  if (m_pStageArrow != nullptr) {
    // The dialog holds a pointer to the arrow once it has been pushed, so it has to be popped
    // before the delete or the dialog would keep a dangling control.
    if (m_pStageArrow->m_pDialog != nullptr) m_pStageArrow->m_pDialog->Pop(m_pStageArrow);
    RX_DELETE(m_pStageArrow);
    m_pStageArrow = nullptr;
  }
  // Despite its name this also frees the task and activity marker images.
  ClearHints();
}

// ---------------------------------------------------------------- script

void CVLMClient_SpecialTask::RegisterScript(lua_State* L) {
  // The handlers carry no instance: whatever the script sets goes into g_Global.m_SpecialTask.
  lua_register(L, "SetDiv", GuideLua_SetDiv);
  lua_register(L, "SetRookie", GuideLua_SetRookie);
  lua_register(L, "SetParam", GuideLua_SetParam);
  lua_register(L, "SetTaskNPCParam", GuideLua_SetTaskNPCParam);
  lua_register(L, "SetHuoDongPosParam", GuideLua_SetHuoDongPosParam);
}

// Drops the definitions only. Marker images already built stay, and DrawMarkers skips those whose
// index has no definition. Indices start again at 0 after a reload, so the markers have to be
// rebuilt to match the new definitions. Pointers from GetStepDef and GetRegistration must not be
// kept across this call.
void CVLMClient_SpecialTask::ClearScript() {
  m_mapSteps.clear();
  m_mapRegistrations.clear();
  m_mapTaskNpcDefs.clear();
  m_mapActivityDefs.clear();
}

void CVLMClient_SpecialTask::SetDiv(DWORD dwStep, const std::wstring& strText, BYTE byDir, WORD wDialog, int nArrowX,
                                    int nArrowY, int nTextX, int nTextY, int nTextWidth) {
  // Creates the step or overwrites it, so the last call for a step number wins.
  StepDef& step = m_mapSteps[dwStep];
  step.strText = strText;
  step.byDir = byDir;
  step.wDialog = wDialog;
  step.nArrowX = nArrowX;
  step.nArrowY = nArrowY;
  step.nTextX = nTextX;
  step.nTextY = nTextY;
  step.nTextWidth = nTextWidth;
}

void CVLMClient_SpecialTask::SetRookie(DWORD dwValue, BYTE byKind, DWORD dwStep) {
  // Entries are appended, never replaced. If one value has two entries of the same kind, Trigger
  // uses the one registered first.
  m_mapRegistrations[dwValue].Entries.emplace_back(byKind, dwStep);
}

// Creates the registration if there is none yet, so the script may call SetParam and SetRookie in
// either order. A registration made only here has an item but no entries.
void CVLMClient_SpecialTask::SetParam(DWORD dwValue, DWORD dwItem) { m_mapRegistrations[dwValue].dwItem = dwItem; }

void CVLMClient_SpecialTask::SetTaskNPCParam(DWORD dwQuest, DWORD dwMap, DWORD dwNpcType, DWORD dwStep) {
  // The map size serves as the next key, giving 0, 1, 2 and so on. This stays unique because
  // definitions are only removed all together. The key also ties a definition to its marker image.
  const DWORD index = static_cast<DWORD>(m_mapTaskNpcDefs.size());
  m_mapTaskNpcDefs[index] = CTaskNpcDef{dwQuest, dwMap, dwNpcType, dwStep};
}

void CVLMClient_SpecialTask::SetHuoDongPosParam(DWORD dwMap, DWORD dwStep, float x, float z) {
  const DWORD index = static_cast<DWORD>(m_mapActivityDefs.size());
  CActivityDef def;
  def.dwIndex = index;
  // The height is left at 0 here, since DrawMarkers fills it in from the map before each draw.
  def.vPos = D3DXVECTOR3(x, 0.0f, z);
  def.dwStep = dwStep;
  def.dwMap = dwMap;
  m_mapActivityDefs[index] = def;
}

// ---------------------------------------------------------------- triggers and stages

const CVLMClient_SpecialTask::StepDef* CVLMClient_SpecialTask::GetStepDef(DWORD dwStep) const {
  auto it = m_mapSteps.find(dwStep);
  return it != m_mapSteps.end() ? &it->second : nullptr;
}

const CVLMClient_SpecialTask::CRegistration* CVLMClient_SpecialTask::GetRegistration(DWORD dwValue) const {
  auto it = m_mapRegistrations.find(dwValue);
  return it != m_mapRegistrations.end() ? &it->second : nullptr;
}

CRXGUI_Dialog* CVLMClient_SpecialTask::ArrowDialog() const {
  return m_pStageArrow != nullptr ? m_pStageArrow->m_pDialog : nullptr;
}

// Shows the arrow of the first entry registered for this value and kind, then sets the stage that
// ProcessStage goes on from. The order matters, because placing the arrow leaves the stage at 1.
// For example SRT_DOING with value 30 shows the registered step, and the switch then turns stage 1
// into 10, which waits for the bag to open. The stage is set even when nothing is registered for
// the value.
void CVLMClient_SpecialTask::Trigger(int nKind, int nValue) {
  const DWORD value = static_cast<DWORD>(nValue);
  const CRegistration* reg = GetRegistration(value);
  auto firstOf = [reg](int kind) -> const std::pair<BYTE, DWORD>* {
    if (reg == nullptr) return nullptr;
    for (const auto& entry : reg->Entries)
      if (entry.first == kind) return &entry;
    return nullptr;
  };
  // This kind ignores nValue. It looks only at the one transport quest, which the hero must have
  // in state 2, and then waits in stage 90 for the portal map.
  if (nKind == SRT_CHUANSONG) {
    CVLMClient_Hero* hero = g_Global.m_pHero;
    const CVLMClient_TaskMgr::CTask* task = hero != nullptr ? hero->m_TaskMgr.GetTask(kGuideTransportQuest) : nullptr;
    if (task == nullptr || task->m_byState != 2) return;
    const CRegistration* transport = GetRegistration(kGuideTransportQuest);
    if (transport == nullptr) return;
    for (const auto& entry : transport->Entries) {
      if (entry.first != SRT_CHUANSONG) continue;
      ShowStepArrow(entry.second);
      m_dwStage = 90;
      return;
    }
    return;
  }
  if (const auto* entry = firstOf(nKind)) ShowStepArrow(entry->second);
  switch (nKind) {
    case SRT_DOING:
      // Triggers set stages in tens, and the units are steps reached from there through
      // StartStage, such as 40, 41, 42 or 70, 71, 72, 73.
      switch (value) {
        case 30: m_dwStage = 10; break;
        case 40: m_dwStage = 20; break;
        case 60: m_dwStage = 30; break;
        case 80: m_dwStage = 40; break;
        case 130: m_dwStage = 50; break;
        case 260: m_dwStage = 70; break;
        case 330: m_dwStage = 80; break;
        default: break;
      }
      break;
    case SRT_DONE:
      if (value == 240) m_dwStage = 60;
      break;
    // Kinds 15 to 20 use fixed steps 1011 to 1016 and need no registration. Stage 100 is ended by
    // EV_CASHSHOP and stages 110 to 150 by EV_ROLE.
    case 15: ShowStepArrow(1011); m_dwStage = 100; break;
    case 16: ShowStepArrow(1012); m_dwStage = 110; break;
    case 17: ShowStepArrow(1013); m_dwStage = 120; break;
    case 18: ShowStepArrow(1014); m_dwStage = 130; break;
    case 19: ShowStepArrow(1015); m_dwStage = 140; break;
    case 20: ShowStepArrow(1016); m_dwStage = 150; break;
    default: break;
  }
}

void CVLMClient_SpecialTask::OnQuestCompleted(DWORD dwValue) {
  const CRegistration* reg = GetRegistration(dwValue);
  if (reg != nullptr && reg->dwItem != 0) {
    m_dwCompletionItem = reg->dwItem;
    // Mode 1 makes Process search the bag for the item on each frame. That covers an item that
    // reaches the bag only after the quest is reported as completed.
    m_dwBagMode = 1;
  }
  Trigger(SRT_COMPLETE, static_cast<int>(dwValue));
  m_dwLastCompleted = dwValue;
}

void CVLMClient_SpecialTask::EndStageIfRegistered(DWORD dwValue) {
  const CRegistration* reg = GetRegistration(dwValue);
  // A registration that holds only an item from SetParam does not count, so the running stage goes
  // on.
  if (reg != nullptr && !reg->Entries.empty()) FinishStepOnEvent(EV_GUIDE);
}

// The arrow is popped only if a stage is running and the arrow sits in a dialog. The stage number
// goes back to 0 in either case, which also ends stages without a dialog arrow, such as stage 2.
void CVLMClient_SpecialTask::EndStage() {
  CRXGUI_Dialog* dialog = ArrowDialog();
  if (m_dwStage != 0 && dialog != nullptr) {
    dialog->Pop(m_pStageArrow);
    m_dStageTimer = 0.0;
  }
  m_dwStage = 0;
}

// Each event ends a stage only if it answers what the guide is showing, judged by the stage number
// or by the window that holds the arrow. Other events leave the guide as it is. EV_GUIDE ends any
// stage unconditionally.
void CVLMClient_SpecialTask::FinishStepOnEvent(int nEvent) {
  CRXGUI_Dialog* dialog = ArrowDialog();
  CVLMClient_GUI_Chain& chain = GuideChain();
  // The null test is needed because a window that does not exist is null too, and would otherwise
  // compare equal to an arrow that is in no dialog.
  auto arrowIn = [dialog](CRXGUI_Dialog* pWindow) { return dialog != nullptr && dialog == pWindow; };
  switch (nEvent) {
    case EV_GUIDE: EndStage(); return;
    case EV_WALK:
      if (dialog == nullptr) return;
      // Walking removes the arrow here but keeps the stage number, because these stages still wait
      // for something: 20 for the target monster to be selected, 40 for the quest count and 60 for
      // arrival on map 4.
      if (m_dwStage == 20 || m_dwStage == 40 || m_dwStage == 60) {
        dialog->Pop(m_pStageArrow);
        m_dStageTimer = 0.0;
        return;
      }
      if (arrowIn(chain.m_pTaskPanes)) EndStage();
      return;
    case EV_NPCDLG:
      if (arrowIn(chain.m_pNpcDlg)) EndStage();
      return;
    case EV_QUESTCOUNT:
      // Progress on the quest completes stages 2 and 21, whereas stage 40 moves on to the next
      // arrow.
      if (m_dwStage == 2 || m_dwStage == 21) EndStage();
      else if (m_dwStage == 40) StartStage(41);
      return;
    case EV_BARSLOT:
      if (m_dwStage == 73) EndStage();
      return;
    case EV_SHOP:
      if (m_dwStage == 81) EndStage();
      return;
    case EV_PORTALMAP:
      if (arrowIn(chain.m_pPortalMap)) EndStage();
      return;
    case EV_BAOSHIHECHENG:
    case EV_EQUIPGAIZAO:
    case EV_4IN1:
    case EV_EQUIPBACK:
    case EV_ZUOQIQIANGHUA: {
      if (dialog == nullptr) return;
      CRXGUI_Dialog* window = nullptr;
      switch (nEvent) {
        case EV_BAOSHIHECHENG: window = chain.m_pBaoShiHeCheng; break;
        case EV_EQUIPGAIZAO: window = chain.m_pEquipGaiZao; break;
        case EV_4IN1: window = chain.m_p4In1; break;
        case EV_EQUIPBACK: window = chain.m_pEquipBack; break;
        default: window = chain.m_pZuoQiQiangHua; break;
      }
      // The event counts only if the arrow was in the very window it names. An arrow in another
      // window stays.
      if (arrowIn(window)) {
        m_dwLastCompleted = 0;
        EndStage();
      }
      return;
    }
    case EV_CASHSHOP:
      if (m_dwStage == 100) EndStage();
      return;
    case EV_ROLE:
      if (m_dwStage == 110 || m_dwStage == 120 || m_dwStage == 130 || m_dwStage == 140 || m_dwStage == 150) EndStage();
      return;
    default: return;
  }
}

// Moves the stage arrow into a dialog at a position relative to that dialog and leaves the stage
// at 1, an arrow with no follow-up of its own. A null dialog still ends the previous stage.
void CVLMClient_SpecialTask::PlaceArrowOnDialog(CRXGUI_Dialog* pDialog, int x, int y) {
  FinishStepOnEvent(EV_GUIDE);
  if (pDialog == nullptr || m_pStageArrow == nullptr) return;
  // EndStage pops the arrow only while the stage is not 0, so an arrow left in a dialog at stage 0
  // is taken out here before it is pushed again.
  if (m_pStageArrow->m_pDialog != nullptr) m_pStageArrow->m_pDialog->Pop(m_pStageArrow);
  // The layer key may be held by another control of the dialog: the arrow then waits above it.
  DWORD key = msc_dwArrowLayer;
  while (!pDialog->Push(key, m_pStageArrow)) {
    // Gives up after 1001 refused keys, from the base layer up to base + 1000. The arrow is then
    // in no dialog and the stage is 0.
    if (++key > msc_dwArrowLayer + 1000) return;
  }
  // The caption belongs to the arrow's new dialog (it was drawn while the arrow sat elsewhere).
  m_pStageArrow->m_Text.m_pDialog = pDialog;
  m_pStageArrow->SetPos(x, y);
  // The home position is where the arrow rests between bobs. MoveGuideArrow compares against it to
  // decide which way to move.
  m_nArrowHomeX = x;
  m_nArrowHomeY = y;
  m_dwStage = 1;
}

// Here the step's arrow offset counts from the control, not from the dialog's corner. A control at
// (100, 40) with offset (-20, 10) puts the arrow at (80, 50).
bool CVLMClient_SpecialTask::PlaceAtControl(CRXGUI_Dialog* pDialog, const CRXGUI_Control* pControl, DWORD dwStep) {
  const StepDef* step = GetStepDef(dwStep);
  if (pDialog == nullptr || pControl == nullptr || step == nullptr) return false;
  DrawArrow(m_pStageArrow, step->strText, step->byDir, step->nTextX, step->nTextY, step->nTextWidth);
  PlaceArrowOnDialog(pDialog, pControl->m_nX + step->nArrowX, pControl->m_nY + step->nArrowY);
  return true;
}

void CVLMClient_SpecialTask::ShowStepArrow(DWORD dwStep) {
  const StepDef* step = GetStepDef(dwStep);
  if (step == nullptr) return;
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  // The game's dialogs are searched first and the login chain second. An open game dialog takes
  // the step's position as it stands. An unknown step or a dialog found in neither chain leaves
  // the current stage alone.
  if (CRXGUI_Dialog* dialog = gui.m_Chain.Query(step->wDialog)) {
    DrawArrow(m_pStageArrow, step->strText, step->byDir, step->nTextX, step->nTextY, step->nTextWidth);
    PlaceArrowOnDialog(dialog, step->nArrowX, step->nArrowY);
    return;
  }
  CRXGUI_Dialog* login = gui.m_LoginChain.Query(step->wDialog);
  if (login == nullptr) return;
  WORD control = 0;
  // On the login chain the arrow is tied to a control, and only these steps have one. Any other
  // step is ignored there.
  switch (dwStep) {
    case 1012: control = 21; break;
    case 1013: control = 26; break;
    case 1014: control = 211; break;
    case 1015: control = 22; break;
    case 1016: control = 23; break;
    default: return;
  }
  PlaceAtControl(login, login->Query(control), dwStep);
}

// Points at the bag slot that holds the item. All lookups come before the arrow is placed, so a
// missing item, step or button returns 0 and leaves the running stage untouched.
int CVLMClient_SpecialTask::StartBagStage(DWORD dwStage, DWORD dwItem, DWORD dwStep) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  CVLMClient_GUI_Bag* bag = GuideChain().m_pBag;
  if (hero == nullptr || bag == nullptr || GetStepDef(dwStep) == nullptr) return 0;
  const BYTE slot = hero->m_Bag.FindSlotByType(dwItem);
  if (slot >= CVLMClient_Bag::msc_bySlots) return 0;
  CRXGUI_Button* button = bag->GetSlotButton(slot);
  if (button == nullptr || !PlaceAtControl(bag, button, dwStep)) return 0;
  // Item and slot are remembered together so that ProcessStage can tell when the item has left
  // this slot. The stage number comes last because placing the arrow has just set it to 1.
  m_dwStageItem = dwItem;
  m_dwStageSlot = slot;
  m_dwStage = dwStage;
  return 1;
}

// Points at the quick-bar button that holds the skill, and returns 0 without touching the stage if
// the skill is not on the bar or its id is 0. A given pText is markup that replaces the step's own
// caption, while position and direction still come from the step.
int CVLMClient_SpecialTask::StartBarStage(DWORD dwStage, DWORD dwSkill, DWORD dwStep, const std::wstring* pText) {
  CVLMClient_GUI_Base* base = GuideChain().m_pBase;
  const StepDef* step = GetStepDef(dwStep);
  if (base == nullptr || step == nullptr || dwSkill == 0) return 0;
  CRXGUI_Button* button = base->FindSlotButton(dwSkill);
  if (button == nullptr) return 0;
  if (pText != nullptr) {
    DrawArrowText(m_pStageArrow, *pText, step->byDir, step->nTextX, step->nTextY,
                  step->nTextWidth != 0 ? step->nTextWidth : static_cast<int>(msc_dwArrowSize),
                  static_cast<int>(msc_dwArrowSize));
  } else {
    DrawArrow(m_pStageArrow, step->strText, step->byDir, step->nTextX, step->nTextY, step->nTextWidth);
  }
  PlaceArrowOnDialog(base, button->m_nX + step->nArrowX, button->m_nY + step->nArrowY);
  m_dwStage = dwStage;
  return 1;
}

// Returns 1 once the stage is entered. The stages that need an item, skill or shop entry return 0
// when it is not there, and ProcessStage uses that to retry, skip ahead or finish.
int CVLMClient_SpecialTask::StartStage(DWORD dwStage) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  switch (dwStage) {
    case 2:
      // Stage 2 uses the arrow in the scene, so the dialog arrow is taken away first.
      FinishStepOnEvent(EV_GUIDE);
      m_dwStage = 2;
      return 1;
    case 11: {
      if (hero == nullptr) return 0;
      const BYTE sub = hero->SubSort();
      if (sub > 3) return 0;
      return StartBagStage(11, kGuideProfessionItems[sub], 1000);
    }
    case 21: return StartBarStage(21, GuideChain().m_SkillHelper.GetColumnSkillId(2), 1001, nullptr);
    case 41: ShowStepArrow(1004); break;
    case 42: ShowStepArrow(1005); break;
    case 61: ShowStepArrow(1007); break;
    case 71: return StartBagStage(71, kGuideStageItem71, 1008);
    case 73: {
      const std::wstring text = kGuideMountText;
      return StartBarStage(73, kGuideMountSkill, 1009, &text);
    }
    case 81: {
      CVLMClient_GUI_Shop* window = GuideChain().m_pShop;
      if (hero == nullptr || window == nullptr || hero->m_Shop.m_MysteryMode != 0) return 0;
      const CVLMClient_Shop& shop = hero->m_Shop;
      // The count is capped at the array size before it bounds the loop over m_dwGoods.
      const DWORD count = std::min<DWORD>(shop.m_byGoodsCount, CVLMClient_Shop::msc_dwGoodsMax);
      DWORD index = count;
      for (DWORD i = 0; i < count; ++i) {
        if (shop.m_dwGoods[i] == kGuideShopGoods) {
          index = i;
          break;
        }
      }
      // An index still equal to count means that the goods were not found. Shop controls are
      // numbered from 1, so goods at index 4 belong to control 5, and the second test keeps that
      // number within a WORD.
      if (index >= count || index + 1 > 0xffff) return 0;
      if (!PlaceAtControl(window, window->Query(static_cast<WORD>(index + 1)), 1010)) return 0;
      m_dwStage = 81;
      return 1;
    }
    default: break;
  }
  // Stages 41, 42 and 61 arrive here after ShowStepArrow, which has to run first because it resets
  // the stage. Stage 72 has no case of its own: only the number changes, and an arrow already
  // placed stays where it is.
  m_dwStage = dwStage;
  return 1;
}

// Accepted only in stages 30 and 50, which wait for a position. The height passed in is ignored:
// the target sits 0.6 above the scene, so ground at 12.0 gives 12.6.
void CVLMClient_SpecialTask::SetTargetPos(const D3DXVECTOR3& vPos) {
  if (m_dwStage != 30 && m_dwStage != 50) return;
  m_vTarget.x = vPos.x;
  m_vTarget.z = vPos.z;
  m_vTarget.y = g_Global.m_Map.SceneY(vPos.x, vPos.z) + 0.6f;
  StartStage(2);
  if (const StepDef* step = GetStepDef(1002)) {
    DrawArrow(&m_SceneArrow, step->strText, step->byDir, step->nTextX, step->nTextY, step->nTextWidth);
  }
}

// Each call toggles the arrow between its home and a point 2 pixels away, along y for directions 0
// and 3 and along x otherwise. With home (100, 50) and direction 0, the calls give (100, 48), then
// (100, 50), and so on. If the home has changed, the next call goes straight to the new one.
void CVLMClient_SpecialTask::MoveGuideArrow(CRXGUI_Control* pArrow, int x, int y, BYTE byDir) {
  if (pArrow == nullptr) return;
  if (pArrow->m_nX == x && pArrow->m_nY == y) {
    if (byDir == 0 || byDir == 3) pArrow->SetPos(x, y - 2);
    else pArrow->SetPos(x - 2, y);
  } else {
    pArrow->SetPos(x, y);
  }
}

void CVLMClient_SpecialTask::ProcessStage(double dt) {
  CVLMClient_GUI_Chain& chain = GuideChain();
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const bool bagShown = GuideVisible(chain.m_pBag);
  // The remembered slot (0-146) no longer holds the stage item; a slot out of the bag counts
  // as empty.
  auto itemGone = [this, hero]() {
    if (hero == nullptr || m_dwStageSlot >= CVLMClient_Bag::msc_bySlots) return true;
    CVLMClient_Item* item = hero->m_Bag.GetItem(static_cast<BYTE>(m_dwStageSlot));
    return item == nullptr || item->m_dwTypeID != m_dwStageItem;
  };
  switch (m_dwStage) {
    case 10:
      // The result is ignored on purpose of retrying: while the item is not in the bag, stage 10
      // remains and the next frame tries again.
      if (bagShown) StartStage(11);
      break;
    case 11:
      if (bagShown && itemGone()) FinishStepOnEvent(EV_GUIDE);
      break;
    case 20:
      // If the skill for stage 21 is not on the bar there is nothing to point at, so the guide
      // ends instead of trying again.
      if (g_Global.m_dwSelectType == kGuideTargetMonster && StartStage(21) == 0) FinishStepOnEvent(EV_GUIDE);
      break;
    case 41:
      if (GuideVisible(chain.m_pAutoFight)) StartStage(42);
      break;
    case 42:
      if (hero != nullptr && hero->IsAutoFighting() != 0) FinishStepOnEvent(EV_GUIDE);
      break;
    case 60:
      if (g_Global.m_Map.m_dwMapID == 4) StartStage(61);
      break;
    case 70:
      // An item that is not in the bag skips stage 71 and goes straight to waiting for the mount
      // slot to be filled.
      if (bagShown && StartStage(71) == 0) StartStage(72);
      break;
    case 71:
      if (bagShown && itemGone()) StartStage(72);
      break;
    case 72:
      // The filled mount slot is the signal to point at the mount skill. If that skill is not on
      // the bar, the guide ends.
      if (hero != nullptr && hero->m_Equip.GetItem(CVLMClient_Equip::msc_bySlotMount) != nullptr && StartStage(73) == 0) {
        FinishStepOnEvent(EV_GUIDE);
      }
      break;
    case 80:
      if (GuideVisible(chain.m_pShop)) StartStage(81);
      break;
    case 90:
      // Placing the new arrow changes the stage to 1, so this happens once. If no arrow is placed,
      // stage 90 remains and the trigger is repeated on the next frame.
      if (GuideVisible(chain.m_pPortalMap)) Trigger(SRT_CHUANSONGMAP, static_cast<int>(kGuideTransportQuest));
      break;
    default: break;
  }
  (void)dt;
}

void CVLMClient_SpecialTask::Process(double dt) {
  // With this flag at 0 nothing below runs: no stage changes, no bobbing, no bag arrow and no
  // markers.
  if (g_Global.m_Config.GetFlag(6) == 0) return;
  // Negative, NaN or very long frame times count as 0, so a stall neither corrupts the timers nor
  // makes the arrows jump.
  if (!(dt >= 0.0) || dt > 10.0) dt = 0.0;
  // Stage 2 draws its arrow directly on the screen at the projected target. It returns early, so
  // neither ProcessStage nor the markers run until an event such as EV_QUESTCOUNT ends the stage.
  if (m_dwStage == 2) {
    float sx = 0.0f, sy = 0.0f;
    D3DXVECTOR3 target = m_vTarget;
    const int front = g_Global.m_Camera.Project(&target, &sx, &sy);
    m_dStageTimer += dt;
    // The timer covers two bob periods here. In the second one the arrow is drawn 1 pixel lower.
    if (m_dStageTimer > msc_dBobSeconds * 2) m_dStageTimer = 0.0;
    const int lower = m_dStageTimer > msc_dBobSeconds ? 1 : 0;
    // A point in front of the camera may still project far outside the screen. The limits keep the
    // casts to int defined.
    if (front != 0 && std::isfinite(sx) && std::isfinite(sy) && std::fabs(sx) < 1e6f && std::fabs(sy) < 1e6f) {
      // The arrow's corner goes 75 left of and 150 above the projected point. A point at (400,
      // 300) gives (325, 150), or (325, 151) in the lower half of the bob.
      m_SceneArrow.SetPos(static_cast<int>(sx) - 75, static_cast<int>(sy) - 150 + lower);
      m_SceneArrow.Process(dt);
      m_SceneArrow.Draw(dt, 0, nullptr);
    }
    return;
  }
  ProcessStage(dt);
  if (m_dwStage != 0) {
    m_dStageTimer += dt;
    if (m_dStageTimer > msc_dBobSeconds) {
      MoveGuideArrow(m_pStageArrow, m_nArrowHomeX, m_nArrowHomeY, m_byArrowDir);
      m_dStageTimer = 0.0;
    }
  }
  // Stage arrows also work outside the game state, as the login steps need. Everything from here
  // on requires the game itself.
  if (g_Global.GetState() != F_GAME) return;
  CVLMClient_GUI_Chain& chain = GuideChain();
  // In mode 0 the arrow inside the bag is kept up to date. In mode 1 the guide still waits for the
  // completion item to turn up.
  if (m_dwBagMode == 0) {
    UpdateBagArrow(GuideVisible(chain.m_pBag) ? 1 : 0);
  } else if (CVLMClient_Hero* hero = g_Global.m_pHero) {
    const BYTE slot = hero->m_Bag.FindSlotByType(m_dwCompletionItem);
    if (m_dwCompletionItem != 0 && slot < CVLMClient_Bag::msc_bySlots) {
      // The item is used up and its slot handed to UpdateBagArrow, which takes over from the next
      // frame. Clearing the mode makes the search succeed only once per completed quest.
      m_dwCompletionItem = 0;
      m_byBagSlot = slot;
      m_dwBagMode = 0;
      if (CVLMClient_GUI_Base* base = chain.m_pBase) {
        const StepDef* step = GetStepDef(1003);
        // The control is found by number only, so the cast checks that it really is an image. If
        // it is not, the arrow on the bar is left out and the bag slot is still remembered.
        auto* arrow = dynamic_cast<CRXGUI_Image*>(base->Query(kGuideBaseBagArrow));
        if (step != nullptr && arrow != nullptr) {
          DrawArrow(arrow, step->strText, step->byDir, step->nTextX, step->nTextY, step->nTextWidth);
          base->ShowBagArrow(true);
        }
      }
    }
  }
  DrawMarkers(dt);
}

// ---------------------------------------------------------------- arrows and hints

void CVLMClient_SpecialTask::Caption(CRXGUI_Image* pArrow, const std::wstring& strInner, int nTextX, int nTextY,
                                     int nWidth, int nHeight) {
  // The inner text is inserted as markup, so plain text has to be prepared by the caller, as
  // DrawArrow does.
  const std::wstring markup =
      CVLMClient_TextFormat::Fill(L"<Root><div Algin = Center Color = ff7d0000 Stroke = ffffffff>%s</div></Root>", strInner);
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  // A width of 0 or less falls back to the arrow's own width.
  const DWORD width = nWidth > 0 ? static_cast<DWORD>(nWidth) : pArrow->Width();
  pArrow->m_Text.m_pDialog = pArrow->m_pDialog;
  pArrow->m_Text.SetDefault(gui.m_strFont.c_str(), gui.GetClientFontSize(VN_SPECIALTASKTEXT), 0xff7d0000u, width);
  pArrow->m_Text.Release();
  pArrow->m_Text.SetXML(markup.c_str(), 0, 0, 0);
  // Without a height the clip is a fixed 512 by 512, so a long caption may run past the arrow.
  // With a height it is cut to the given box.
  pArrow->m_Text.SetClip(0, 0, nHeight > 0 ? width : 512, nHeight > 0 ? static_cast<DWORD>(nHeight) : 512);
  pArrow->m_Text.SetPos(pArrow->m_nX + nTextX, pArrow->m_nY + nTextY);
  pArrow->m_Text.Show(1);
}

void CVLMClient_SpecialTask::DrawArrow(CRXGUI_Image* pArrow, const std::wstring& strText, BYTE byDir, int nTextX,
                                       int nTextY, int nTextWidth) {
  if (pArrow == nullptr) return;
  RECT frame;
  float radian = 0.0f;
  // The texture holds two pictures side by side. Directions 0 and 1 use the right and left one as
  // they are, and directions 3 and 2 use the same two turned by half a circle. An unknown
  // direction leaves the arrow unchanged.
  switch (byDir) {
    case 0: frame = {150, 0, 299, 149}; break;
    case 1: frame = {0, 0, 149, 149}; break;
    case 2: frame = {0, 0, 149, 149}; radian = 3.1415927f; break;
    case 3: frame = {150, 0, 299, 149}; radian = 3.1415927f; break;
    default: return;
  }
  // Id, window and position are saved first because Create sets the image up anew. They are handed
  // back to it so that a redrawn arrow stays the same control in the same place.
  const WORD id = pArrow->m_wID;
  const DWORD wnd = pArrow->m_dwWnd;
  const int x = pArrow->m_nX, y = pArrow->m_nY;
  pArrow->Create(msc_pszArrowTexture, msc_dwArrowSize, msc_dwArrowSize, id, wnd);
  pArrow->SetSub(&frame, 1);
  pArrow->SetRadian(radian);
  pArrow->SetPos(x, y);
  pArrow->m_strText = strText;
  const std::wstring inner = CVLMClient_TextFormat::Fill(L"<char>%s</char>", vlm_markup::MarkupText(strText));
  Caption(pArrow, inner, nTextX, nTextY, nTextWidth, 0);
  m_byArrowDir = byDir;
}

// Unlike DrawArrow, this inserts the caption as ready markup and lets the caller limit its height.
void CVLMClient_SpecialTask::DrawArrowText(CRXGUI_Image* pArrow, const std::wstring& strMarkup, BYTE byDir, int nTextX,
                                           int nTextY, int nTextWidth, int nTextHeight) {
  if (pArrow == nullptr) return;
  const RECT frame = byDir == 0 ? RECT{150, 0, 299, 149} : RECT{0, 0, 149, 149};
  const WORD id = pArrow->m_wID;
  const DWORD wnd = pArrow->m_dwWnd;
  const int x = pArrow->m_nX, y = pArrow->m_nY;
  pArrow->Create(msc_pszArrowTexture, msc_dwArrowSize, msc_dwArrowSize, id, wnd);
  RECT cell = frame;
  pArrow->SetSub(&cell, 1);
  pArrow->SetRadian(byDir == 2 ? 3.1415927f : 0.0f);
  pArrow->SetPos(x, y);
  pArrow->m_strText = strMarkup;
  Caption(pArrow, strMarkup, nTextX, nTextY, nTextWidth, nTextHeight);
  m_byArrowDir = byDir;
}

// Shows a hint arrow for a step. Each step has one record, made on first use and reused later, so
// showing it again moves it to the new dialog. Hints are not stages and leave m_dwStage alone.
void CVLMClient_SpecialTask::ShowHint(DWORD dwStep, int nValue, CRXGUI_Dialog* pDialog) {
  const StepDef* step = GetStepDef(dwStep);
  if (pDialog == nullptr || step == nullptr || !g_Global.CheckServerFeature(0)) return;
  // The reference points into the map, so filling a null record below also stores it.
  CVLMClient_SpecialTask::Hint*& record = m_mapHints[dwStep];
  if (record == nullptr) {
    record = RX_NEW(Hint, 1);
    record->Arrow.Create(msc_pszArrowTexture, msc_dwArrowSize, msc_dwArrowSize, static_cast<WORD>(dwStep & 0xffff), 0);
  }
  record->nX = step->nArrowX;
  record->nY = step->nArrowY;
  record->byDir = step->byDir;
  record->dTimer = 0.0;
  std::wstring text = step->strText;
  // A value of -1 means that the text has no number to fill in. Any other value is put into the
  // step's text as unsigned.
  if (nValue != -1) text = (CVLMClient_TextFormat(step->strText) % static_cast<uint32_t>(nValue)).StrChecked();
  // The pointer only marks where the hint belongs. The arrow is never pushed, so the dialog does
  // not know it, and ProcessHints has to draw it.
  record->Arrow.m_pDialog = pDialog;
  // Caption adds the arrow's position to the text offset. At (0, 0) a reused record starts from
  // the plain offset instead of its old place.
  record->Arrow.SetPos(0, 0);
  record->Arrow.m_Text.SetPos(0, 0);
  DrawArrow(&record->Arrow, text, step->byDir, step->nTextX, step->nTextY, step->nTextWidth);
  int x = step->nArrowX, y = step->nArrowY;
  // This step is anchored to a control of the award bar, so its offset counts from that control
  // instead of the dialog's corner.
  if (dwStep == 1026) {
    if (CRXGUI_Control* control = pDialog->Query(static_cast<WORD>(kGuideAwardBarControl))) {
      x += control->m_nX;
      y += control->m_nY;
    }
  }
  record->nX = x;
  record->nY = y;
  record->Arrow.SetPos(x, y);
  record->Arrow.Show(1);
}

// The record is kept for the next ShowHint. The result is 1 whenever a record exists, even if it
// was hidden already.
int CVLMClient_SpecialTask::HideHint(DWORD dwStep) {
  auto it = m_mapHints.find(dwStep);
  if (it == m_mapHints.end() || it->second == nullptr) return 0;
  it->second->Arrow.Show(0);
  return 1;
}

void CVLMClient_SpecialTask::ProcessHints(CRXGUI_Dialog* pDialog, double dt, int nDebug, CRXGUI_TextureCache::MAP* pCache) {
  if (pDialog == nullptr || pDialog->m_bShow == 0) return;
  // A dialog that names a texture is not visible until that has loaded, and its hints wait so that
  // they do not float over nothing.
  if (!pDialog->m_strTexture.empty() && (pDialog->m_pTexture == nullptr || pDialog->m_pTexture->m_Loaded == 0)) return;
  if (!(dt >= 0.0) || dt > 10.0) dt = 0.0;
  const bool awardBar = dynamic_cast<CVLMClient_GUI_GetAwards*>(pDialog) != nullptr;
  for (auto& entry : m_mapHints) {
    Hint* hint = entry.second;
    // The hint's dialog is compared before anything of it is read: only the given dialog,
    // alive and shown, is looked at.
    if (hint == nullptr || hint->Arrow.m_pDialog != pDialog || hint->Arrow.m_bShow == 0) continue;
    CRXGUI_Image& arrow = hint->Arrow;
    if (awardBar) {
      CRXGUI_Control* control = pDialog->Query(static_cast<WORD>(kGuideAwardBarControl));
      // On the award bar a hint disappears together with its control, and its timer stands still
      // meanwhile.
      if (control == nullptr || control->m_bShow == 0) continue;
      hint->dTimer += dt;
      if (hint->dTimer > msc_dBobSeconds) {
        const StepDef* step = GetStepDef(entry.first);
        const int dx = step != nullptr ? step->nArrowX : 0, dy = step != nullptr ? step->nArrowY : 0;
        // The home is worked out again from the control at each bob, so the arrow follows a
        // control that has moved.
        MoveGuideArrow(&arrow, control->m_nX + dx, control->m_nY + dy, hint->byDir);
        hint->dTimer = 0.0;
      }
    } else {
      hint->dTimer += dt;
      if (hint->dTimer > msc_dBobSeconds) {
        MoveGuideArrow(&arrow, hint->nX, hint->nY, hint->byDir);
        hint->dTimer = 0.0;
      }
    }
    arrow.Process(dt);
    const int rx = arrow.m_nX, ry = arrow.m_nY;
    // Hints keep positions relative to the dialog and are shifted only for drawing: a dialog at
    // (200, 100) and a hint at (30, 40) draw at (230, 140). The position must be put back, as
    // MoveGuideArrow compares it with the relative home.
    arrow.SetPos(pDialog->m_nX + rx, pDialog->m_nY + ry);
    arrow.Draw(dt, nDebug, pCache);
    arrow.SetPos(rx, ry);
  }
}

// Takes one remembered bag slot through three phases: waiting for the bag to open, arrow shown
// beside the slot, and done. Done is marked by msc_byNoSlot, after which the call returns at once.
void CVLMClient_SpecialTask::UpdateBagArrow(int bBagVisible) {
  if (m_byBagSlot == msc_byNoSlot) return;
  CVLMClient_GUI_Bag* bag = GuideChain().m_pBag;
  auto* arrow = bag != nullptr ? dynamic_cast<CRXGUI_Image*>(bag->Query(CVLMClient_GUI_Bag::msc_wArrow)) : nullptr;
  if (arrow == nullptr) return;
  // The bag closed while its arrow shows: the arrow and its slot are done. While the bag has
  // not been opened yet, the slot waits for it.
  if (bBagVisible == 0) {
    if (arrow->m_bShow != 0) {
      arrow->Show(0);
      m_byBagSlot = msc_byNoSlot;
    }
    return;
  }
  if (arrow->m_bShow == 0) {
    const StepDef* step = GetStepDef(1006);
    CRXGUI_Button* button = m_byBagSlot < CVLMClient_Bag::msc_bySlots ? bag->GetSlotButton(m_byBagSlot) : nullptr;
    // The slot is kept here, so a missing step or button is tried again on the next frame.
    if (step == nullptr || button == nullptr) return;
    DrawArrow(arrow, step->strText, step->byDir, step->nTextX, step->nTextY, step->nTextWidth);
    // Subtracting the width places the arrow to the left of the button. With the button at x 200,
    // an offset of 10 and a width of 150, it lands at x 60.
    arrow->SetPos(button->m_nX + step->nArrowX - static_cast<int>(arrow->Width()), button->m_nY + step->nArrowY);
    arrow->Show(1);
    return;
  }
  CVLMClient_Hero* hero = g_Global.m_pHero;
  // Only whether the slot is occupied counts, not which item is in it. The arrow goes away once
  // the slot is empty.
  const bool held = hero != nullptr && m_byBagSlot < CVLMClient_Bag::msc_bySlots && hero->m_Bag.GetItem(m_byBagSlot) != nullptr;
  if (held) return;
  arrow->Show(0);
  m_byBagSlot = msc_byNoSlot;
}

// ---------------------------------------------------------------- markers

void CVLMClient_SpecialTask::RebuildTaskNpcMarkers(DWORD dwMapID) {
  // The map owns its images, so the old ones are freed before a new set is built for the given
  // map.
  for (auto& entry : m_mapTaskNpcMarkers) RX_DELETE(entry.second);
  m_mapTaskNpcMarkers.clear();
  CVLMClient_Hero* hero = g_Global.m_pHero;
  for (const auto& entry : m_mapTaskNpcDefs) {
    const CTaskNpcDef& def = entry.second;
    if (def.dwMap != dwMapID) continue;
    // A quest the hero already has needs no pointer to its NPC.
    if (hero != nullptr && hero->m_TaskMgr.GetTask(def.dwQuest) != nullptr) continue;
    const StepDef* step = GetStepDef(def.dwStep);
    if (step == nullptr) continue;
    CRXGUI_Image* arrow = CRXGUI_Image::NewImage();
    arrow->Create(msc_pszArrowTexture, msc_dwArrowSize, msc_dwArrowSize, 0, 0);
    arrow->Show(1);
    DrawArrow(arrow, step->strText, step->byDir, step->nTextX, step->nTextY, step->nTextWidth);
    // Uses the definition's key, which is how DrawMarkers finds the matching definition again.
    m_mapTaskNpcMarkers[entry.first] = arrow;
  }
}

// Works like the task markers, but with no quest condition: each place on this map whose step is
// defined gets an arrow.
void CVLMClient_SpecialTask::RebuildActivityMarkers(DWORD dwMapID) {
  for (auto& entry : m_mapActivityMarkers) RX_DELETE(entry.second);
  m_mapActivityMarkers.clear();
  for (const auto& entry : m_mapActivityDefs) {
    const CActivityDef& def = entry.second;
    if (def.dwMap != dwMapID) continue;
    const StepDef* step = GetStepDef(def.dwStep);
    if (step == nullptr) continue;
    CRXGUI_Image* arrow = CRXGUI_Image::NewImage();
    arrow->Create(msc_pszArrowTexture, msc_dwArrowSize, msc_dwArrowSize, 0, 0);
    arrow->Show(1);
    DrawArrow(arrow, step->strText, step->byDir, step->nTextX, step->nTextY, step->nTextWidth);
    m_mapActivityMarkers[entry.first] = arrow;
  }
}

void CVLMClient_SpecialTask::DrawWorldArrow(CRXGUI_Image* pArrow, D3DXVECTOR3 vPos, const StepDef& step, bool bLifted) {
  float sx = 0.0f, sy = 0.0f;
  const int front = g_Global.m_Camera.Project(&vPos, &sx, &sy);
  if (front == 0 || !std::isfinite(sx) || !std::isfinite(sy) || std::fabs(sx) > 1e6f || std::fabs(sy) > 1e6f) return;
  int x = static_cast<int>(sx) + step.nArrowX, y = static_cast<int>(sy) + step.nArrowY;
  // The position is computed afresh on each frame, so the bob is a plain offset here, with no
  // toggling. A point projected to (400.7, 300.2) with offset (-75, -150) gives (325, 150), or
  // (325, 148) when lifted with direction 0.
  if (bLifted) {
    if (step.byDir == 0 || step.byDir == 3) y -= 2;
    else x -= 2;
  }
  pArrow->SetPos(x, y);
  pArrow->Process(0.0);
  pArrow->Draw(0.0, 0, nullptr);
}

// Draws both kinds of marker from their definitions. Each timer is read once before its loop and
// advanced after it, so the markers of one kind bob in step. They are lifted from msc_dBobSeconds
// until the timer passes msc_dMarkerCycle and starts again at 0.
void CVLMClient_SpecialTask::DrawMarkers(double dt) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const bool npcLifted = m_dTaskNpcTimer > msc_dBobSeconds;
  for (auto& entry : m_mapTaskNpcMarkers) {
    auto def = m_mapTaskNpcDefs.find(entry.first);
    if (def == m_mapTaskNpcDefs.end() || entry.second == nullptr) continue;
    const StepDef* step = GetStepDef(def->second.dwStep);
    // The quest is checked again here, so a marker vanishes as soon as the quest is taken, without
    // a rebuild.
    if (step == nullptr || (hero != nullptr && hero->m_TaskMgr.GetTask(def->second.dwQuest) != nullptr)) continue;
    // The NPC is looked up on each frame, so the arrow follows it and is not drawn while no such
    // NPC is found.
    CVLMClient_NPC* npc = g_Global.FindNPCByType(def->second.dwNpcType);
    if (npc == nullptr) continue;
    DrawWorldArrow(entry.second, npc->GetPos(), *step, npcLifted);
  }
  m_dTaskNpcTimer += dt;
  if (m_dTaskNpcTimer > msc_dMarkerCycle) m_dTaskNpcTimer = 0.0;
  const bool placeLifted = m_dActivityTimer > msc_dBobSeconds;
  for (auto& entry : m_mapActivityMarkers) {
    auto def = m_mapActivityDefs.find(entry.first);
    if (def == m_mapActivityDefs.end() || entry.second == nullptr) continue;
    const StepDef* step = GetStepDef(def->second.dwStep);
    if (step == nullptr) continue;
    D3DXVECTOR3& pos = def->second.vPos;
    pos.y = g_Global.m_Map.SceneY(pos.x, pos.z);
    DrawWorldArrow(entry.second, pos, *step, placeLifted);
  }
  m_dActivityTimer += dt;
  if (m_dActivityTimer > msc_dMarkerCycle) m_dActivityTimer = 0.0;
}

// Frees the images of hints and markers. The script definitions and the stage arrow are untouched,
// so the markers can be built again from the same definitions.
void CVLMClient_SpecialTask::ClearHints() {
  for (auto& entry : m_mapHints) RX_DELETE(entry.second);
  m_mapHints.clear();
  for (auto& entry : m_mapTaskNpcMarkers) RX_DELETE(entry.second);
  m_mapTaskNpcMarkers.clear();
  for (auto& entry : m_mapActivityMarkers) RX_DELETE(entry.second);
  m_mapActivityMarkers.clear();
}

void CVLMClient_SpecialTask::ForgetDialog(CRXGUI_Dialog* pDialog) {
  if (pDialog == nullptr) return;
  if (m_pStageArrow != nullptr && m_pStageArrow->m_pDialog == pDialog) {
    // The arrow belongs to the guide, so it is taken out of the dialog before the dialog goes. The
    // stage ends with it, since its window no longer exists.
    pDialog->Pop(m_pStageArrow);
    m_pStageArrow->m_pDialog = nullptr;
    m_dStageTimer = 0.0;
    m_dwStage = 0;
  }
  for (auto& entry : m_mapHints) {
    if (entry.second != nullptr && entry.second->Arrow.m_pDialog == pDialog) {
      // The record is kept, but without a dialog ProcessHints never matches it, even if a new
      // dialog gets the same address. ShowHint can attach it again.
      entry.second->Arrow.m_pDialog = nullptr;
      entry.second->Arrow.m_Text.m_pDialog = nullptr;
      entry.second->Arrow.Show(0);
    }
  }
}
