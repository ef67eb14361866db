// The client's GUI manager, on GL, headless, with the game object started as the program
// starts it in a working folder of tzclientdata (networked, as for a first start).
//   Init/Scripts:  the manager's Init on a fresh script host: the Lua surface, Global.lua,
//                  g_Font.lua, the modal chain's fourteen scripts (twenty dialogs), the
//                  in-game chain's 142 scripts registered with their classes (functions
//                  defined, no dialog built), the login chain's six dialogs, Rookie.lua
//                  (host start and the dialogs' release outside the timing)
//   Init/Surface:  the Lua surface alone of Init/Scripts (the ids, styles, classes and
//                  functions registered)
//   Init/Load:     Init/Scripts' steps other than the dialogs' building, on a fresh host: the
//                  Lua surface, the 165 scripts read, compiled and run (defining their
//                  functions, the chains' classes registered as Init registers them; no
//                  dialog built), the novice guide's surface and Rookie_Main
//   Init/Register: the part of Init/Load that registers the chains' classes and functions
//                  (no script read; no C++ counterpart)
//   Init/Cpp:      every dialog Init builds (the modal chain's twenty, the login chain's
//                  six) with the same controls, values and set-ups built in C++, call for
//                  call as the scripts build them, and pushed into their chains (release
//                  outside the timing); the dialog building of Init/Scripts is
//                  Init/Scripts less Init/Load
//   Init/Building: Init/Scripts, Init/Load and Init/Cpp once each in every iteration, in
//                  turn: the building (Scripts less Load) as the time, and its ratio to
//                  Init/Cpp measured side by side
//   Frame/GUI:     one GUI frame of the front end: the manager's Draw (the login dialog of
//                  Example.lua and a confirm box shown), the sprite flush and the frame's
//                  presentation, as the game's frame ends
//   Frame/Sprites: the same sprites queued through the sprite manager alone, flushed and
//                  presented
// Before the benchmarks the working folder's scripts are left to settle (SettleScripts), so
// that every Init/Scripts and Init/Load iteration loads them as the installed game does.
// Both frames end with the presentation, which keeps at most two frames in flight: the GL
// driver's work of a frame (on its own threads, or on the calling one) is then paid in the
// frames that queued it, whichever benchmark ran before. "cpu" counts the whole process's
// processor time a frame, the driver's threads included.
#include <benchmark/benchmark.h>

#include "client_world.h"

#include <windows.h>

#include <d3dx9tex.h>

#include <sys/stat.h>
#include <time.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "RXGUI_Merge.h"
#include "RXGUI_Scrpit.h"
#include "RXGraphics.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_AsynFileMgr.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"
#include "GuiData.h"
#include "TableGen_All.h"
#include "TableGen_Client.h"
#include "VLMClient_App.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Dialogs.h"

namespace {

namespace fs = std::filesystem;

bool g_bReady = false;

// The working folder of tzclientdata as for a networked first start: the tables, the
// settings, the server list, the maps of the front-end scenes, the project's effects and
// interface scripts (in the code page the client reads) and the default skin's pictures,
// so that the front end finds every file it asks for and raises no message box.
bool FillFolder(const fs::path& folder) {
  if (tzb::MakeClientFolder(folder, false)) return true;
  std::fprintf(stderr, "bench_gui_mgr: tzclientdata failed for %s\n", folder.string().c_str());
  return false;
}

// Waits until the working folder's scripts, written by FillFolder, have settled: from then on
// a load of an unchanged script runs its kept chunk without reading the file, as every load
// of the installed game's scripts does. Without the wait the iterations of the first seconds
// would read every file and the later ones not.
void SettleScripts() {
  int64_t last = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tzb::ClientFolder() / "gui" / "script")) {
    struct stat st;
    if (::stat(entry.path().c_str(), &st) != 0) continue;
    for (const timespec& t : {st.st_mtim, st.st_ctim})
      last = std::max<int64_t>(last, static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec);
  }
  for (;;) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const int64_t wait = last + CRXKernel_FileMgr::msc_i64SettleNs + 50000000 -
                         (static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec);
    if (wait <= 0) return;
    const timespec pause{static_cast<time_t>(wait / 1000000000), static_cast<long>(wait % 1000000000)};
    nanosleep(&pause, nullptr);
  }
}

bool StartClient() {
  if (!tzb::StartClientWith("bench_gui_mgr", FillFolder)) return false;
  SettleScripts();
  g_Global.Process();  // enters the login scene
  g_Global.m_FPS.SetDelay(0.0);
  return g_Global.GetState() == F_LOGIN;
}

DWORD Wnd() { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(g_Global.m_hWnd)); }

void BM_InitScripts(benchmark::State& state) {
  if (!g_bReady) return state.SkipWithError("the client did not start");
  for (auto _ : state) {
    state.PauseTiming();
    CRXGUI_Scrpit host;
    host.Init(g_Global.m_hWnd);
    auto* mgr = new CVLMClient_GUI_Mgr;
    state.ResumeTiming();
    const int result = mgr->Init(g_Global.m_hWnd, &host);
    state.PauseTiming();
    if (result != 1) state.SkipWithError("Init failed");
    mgr->Release();
    delete mgr;
    host.Quit();
    tzb::DropPostedCommands();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InitScripts)->Name("Init/Scripts")->Unit(benchmark::kMicrosecond);

// The part of Init/Scripts that is the Lua surface alone: "Mgr", "NPCDlg", "CTex", the
// functions, "Rookie" and the guide's functions registered on a fresh host.
void BM_InitSurface(benchmark::State& state) {
  if (!g_bReady) return state.SkipWithError("the client did not start");
  for (auto _ : state) {
    state.PauseTiming();
    CRXGUI_Scrpit host;
    host.Init(g_Global.m_hWnd);
    state.ResumeTiming();
    g_Global.m_GUI_Mgr.RegisterLua(&host, 0);
    g_Global.m_GUI_Mgr.RegisterLua(&host, 1);
    state.PauseTiming();
    host.Quit();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InitSurface)->Name("Init/Surface")->Unit(benchmark::kMicrosecond);

// Init's steps other than the dialogs' building, on a host with nothing registered: the Lua
// surface, the 165 scripts read, compiled and run (each chain's classes registered before its
// scripts, as Init registers them; no dialog's main function called), the novice guide's surface
// and its script's Rookie_Main.
bool LoadAsInit(CRXGUI_Scrpit& host) {
  static const wchar_t* const modal[] = {
      L"gui/script/Global.lua",        L"gui/script/g_Font.lua",        L"gui/script/MsgInput.lua",
      L"gui/script/MsgInfor.lua",      L"gui/script/MsgMoneyInput.lua", L"gui/script/LoadingMap.lua",
      L"gui/script/NPCTalk.lua",       L"gui/script/ModelView.lua",     L"gui/script/PWD2Setting.lua",
      L"gui/script/PWD2Protected.lua", L"gui/script/PWD2Index.lua",     L"gui/script/PWD2Cancel.lua",
      L"gui/script/PWD2Change.lua",    L"gui/script/Browse.lua",        L"gui/script/Vote.lua",
      L"gui/script/BuyRMBShopItem.lua"};
  static const wchar_t* const login[] = {L"gui/script/Login.lua",      L"gui/script/SelectRole.lua",
                                         L"gui/script/CreateRole.lua", L"gui/script/ServerList.lua",
                                         L"gui/script/PassWordKeyBoard.lua", L"gui/script/CreateClassSelect.lua"};
  bool ok = true;
  g_Global.m_GUI_Mgr.RegisterLua(&host, 0);
  for (const wchar_t* script : modal) {
    if (script == modal[2]) CVLMClient_GUI_ModalChain::RegisterClasses(host.m_pLuaState);
    ok = host.Load(script) == 1 && ok;
  }
  ok = g_Global.m_GUI_Mgr.m_Chain.RegisterDialogs(&host) == 1 && ok;
  CVLMClient_GUI_LoginChain::RegisterClasses(host.m_pLuaState);
  for (const wchar_t* script : login) ok = host.Load(script) == 1 && ok;
  g_Global.m_GUI_Mgr.RegisterLua(&host, 1);
  if (host.Load(L"gui/script/Rookie.lua") != 1) return false;
  host.Call(const_cast<char*>("Rookie_Main"));
  return ok;
}

// The part of Init/Scripts that is not the building of the dialogs (LoadAsInit, on a fresh
// host): what is left of Init/Scripts beside it is the building.
void BM_InitLoad(benchmark::State& state) {
  if (!g_bReady) return state.SkipWithError("the client did not start");
  for (auto _ : state) {
    state.PauseTiming();
    CRXGUI_Scrpit host;
    host.Init(g_Global.m_hWnd);
    state.ResumeTiming();
    if (!LoadAsInit(host)) state.SkipWithError("a script did not load");
    state.PauseTiming();
    host.Quit();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InitLoad)->Name("Init/Load")->Unit(benchmark::kMicrosecond);

// The chains' class registration alone (the modal chain's, the in-game chain's 142 scripts'
// and the login chain's classes and functions), on a fresh host with the surface Init
// registers before it: no C++ counterpart.
void BM_InitRegister(benchmark::State& state) {
  if (!g_bReady) return state.SkipWithError("the client did not start");
  for (auto _ : state) {
    state.PauseTiming();
    CRXGUI_Scrpit host;
    host.Init(g_Global.m_hWnd);
    g_Global.m_GUI_Mgr.RegisterLua(&host, 0);
    state.ResumeTiming();
    CVLMClient_GUI_ModalChain::RegisterClasses(host.m_pLuaState);
    CVLMClient_GUI_Chain::RegisterClasses(host.m_pLuaState);
    CVLMClient_GUI_LoginChain::RegisterClasses(host.m_pLuaState);
    state.PauseTiming();
    host.Quit();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InitRegister)->Name("Init/Register")->Unit(benchmark::kMicrosecond);

// The helpers of Global.lua, call for call: the frame of a box, its texts, buttons and
// edits, and GUI_Box (a text and up to two buttons).
template <class T>
T* EmptyBox(T* dialog, WORD id, int width, int height) {
  dialog->Create("gui/res/box.png", id, Wnd());
  RECT cell{0, 0, width - 1, height - 1};
  dialog->SetOneSub(0, &cell);
  dialog->SetPos(400 - width / 2, 300 - height / 2);
  dialog->SetLock(CRXGUI_Dialog::LOCK_CENTER);
  dialog->Draged(1);
  return dialog;
}

void BoxText(CRXGUI_Dialog* dialog, WORD id, int x, int y, int width) {
  CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
  text->Create(id, Wnd());
  text->SetDefault("simsun", 12, "FFFFFFFF", std::to_string(width).c_str());
  text->SetPos(x, y);
  dialog->Push(id, text);
}

void BoxButton(CRXGUI_Dialog* dialog, WORD id, int x, int y, int shown = 0) {
  CRXGUI_Button* button = CRXGUI_Button::NewButton();
  button->Create("gui/res/button.png", id, Wnd());
  RECT sub{0, 0, 159, 19};
  button->SetSub(&sub, 1);
  button->SetPos(x, y);
  dialog->Push(id, button);
  button->Show(shown);
}

void BoxEdit(CRXGUI_Dialog* dialog, WORD id, int x, int y, int width, CRXGUI_Edit::STYLE style, DWORD limit) {
  CRXGUI_Edit* edit = CRXGUI_Edit::NewEdit();
  edit->Create(id, Wnd());
  edit->SetDefault("simsun", 12, "FFFFFFFF", std::to_string(width).c_str());
  edit->SetStyle(style, 1);
  edit->SetLimit(limit, 1);
  edit->SetClip(0, 0, static_cast<DWORD>(width), 16);
  edit->SetPos(x, y);
  dialog->Push(id, edit);
}

template <class T>
T* Box(T* dialog, WORD id, int width, int height, int buttons) {
  EmptyBox(dialog, id, width, height);
  BoxText(dialog, 1, 10, 10, width - 20);
  for (int i = 1; i <= buttons; ++i) {
    CRXGUI_Button* button = CRXGUI_Button::NewButton();
    button->Create("gui/res/button.png", static_cast<WORD>(1 + i), Wnd());
    RECT sub{0, 0, 159, 19};
    button->SetSub(&sub, 1);
    button->SetPos(width / 2 - 90 + (i - 1) * 100, height - 28);
    dialog->Push(static_cast<DWORD>(1 + i), button);
  }
  dialog->Show(0);
  return dialog;
}

// A dialog of the factory by id, as the scripts take it (NewClientDlg), of the class the
// chain needs.
template <class T>
T* FromFactory(WORD id) {
  return dynamic_cast<T*>(CVLMClient_GUI_Mgr::NewClientDlg(id));
}

CRXGUI_Button* CaptionButton(CRXGUI_Dialog* dialog, WORD id, int x, int y) {
  BoxButton(dialog, id, x, y, 1);
  CRXGUI_Button* button = static_cast<CRXGUI_Button*>(dialog->Query(id));
  button->SetText("OK", 0, 4294967295u, "simsun", 12);
  return button;
}

// The keypad of the second-password dialogs: ten keys, each with its digit.
void Keypad(CRXGUI_Dialog* dialog) {
  for (int i = 0; i < 10; ++i) {
    CRXGUI_Button* key = CRXGUI_Button::NewButton();
    key->Create("gui/res/key.png", static_cast<WORD>(100 + i), Wnd());
    RECT sub{0, 0, 87, 21};
    key->SetSub(&sub, 1);
    dialog->Push(static_cast<DWORD>(100 + i), key);
    char markup[64];
    std::snprintf(markup, sizeof(markup), "<Root><div><char>%d</char></div></Root>", (i + 1) % 10);
    CRXGUI_Cooking* label = CRXGUI_Cooking::NewCooking();
    label->Create(static_cast<WORD>(1100 + i), Wnd());
    label->SetDefault("simsun", 12, "FFFFFFFF", "20");
    label->SetPos(0, 0);
    dialog->Push(static_cast<DWORD>(1100 + i), label);
    label->SetXML(markup, 0, 1, 0);
  }
}

// Web page and vote: the page button of four cells and the close button.
template <class T>
T* PageBox(WORD id) {
  T* dialog = EmptyBox(FromFactory<T>(id), id, 520, 400);
  CRXGUI_Button* page = CRXGUI_Button::NewButton();
  page->Create("gui/res/webpage.png", 1, Wnd());
  RECT sub{0, 0, 1999, 339};
  page->SetSub(&sub, 1);
  page->SetPos(10, 50);
  dialog->Push(1, page);
  BoxButton(dialog, 0, 470, 15, 1);
  dialog->Show(0);
  return dialog;
}

// A dialog made by its class, laid out on the whole 1024 x 768 front end.
template <class T>
T* FrontEnd(const char* texture, WORD id, int right, int bottom, int x, int y) {
  T* dialog = RX_NEW(T, 1);
  static_cast<CRXGUI_Dialog*>(dialog)->Create(texture, id, Wnd());  // as the script reaches it
  RECT cell{0, 0, right, bottom};
  dialog->SetOneSub(0, &cell);
  dialog->SetPos(x, y);
  return dialog;
}

template <class T>
void Radio(CRXGUI_Dialog* dialog, const char* texture, WORD id, int right, int bottom, int x, int y) {
  T* radio = T::NewRadioButton();
  radio->Create(texture, id, Wnd());
  RECT sub{0, 0, right, bottom};
  radio->SetSub(&sub, 1);
  radio->SetPos(x, y);
  dialog->Push(id, radio);
}

// The frame markup of GUI_FrameMarkup: nine pieces of a picture, corners of the edge size.
std::string FrameMarkup(const char* path, int width, int height, int edge) {
  const int xs[] = {0, edge, width - edge}, xe[] = {edge - 1, width - edge - 1, width - 1};
  const int ys[] = {0, edge, height - edge}, ye[] = {edge - 1, height - edge - 1, height - 1};
  std::string parts = "<Frame>";
  char piece[200];
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      std::snprintf(piece, sizeof(piece),
                    "<Control ID = \"%d\" Path = \"%s\" Left = \"%d\" Right = \"%d\" Top = \"%d\" Bottom = \"%d\" "
                    "HV = \"1\"/>",
                    row * 3 + col + 1, path, xs[col], xe[col], ys[row], ye[row]);
      parts += piece;
    }
  return parts + "</Frame>";
}

// The modal chain as its fourteen scripts and the chain's Init build it: the same twenty
// dialogs with the same controls, ids, values and layers, in the same order.
void BuildModal(CVLMClient_GUI_ModalChain& chain) {
  auto push = [&](CRXGUI_Dialog* d, CRXGUI_Chain::LAYER layer) { chain.Push(d, layer); };
  // MsgInput.lua
  CVLMClient_GUI_MsgBoxInput* input = EmptyBox(RX_NEW(CVLMClient_GUI_MsgBoxInput, 1), I_MSGBOX, 312, 130);
  BoxText(input, 4, 10, 10, 292);
  BoxText(input, 6, 13, 10, 285);
  BoxText(input, 7, 10, 10, 292);
  BoxEdit(input, 3, 56, 62, 200, CRXGUI_Edit::STYLE(0), 10);
  BoxButton(input, 1, 46, 100, 1);
  BoxButton(input, 2, 186, 100, 1);
  input->Show(0);
  push(input, CRXGUI_Chain::LAYER_MIDDLE);
  // MsgInfor.lua, four times
  for (WORD id : {WORD(0), WORD(320), WORD(350), WORD(340)}) {
    CVLMClient_GUI_MsgBoxInfo* info = EmptyBox(RX_NEW(CVLMClient_GUI_MsgBoxInfo, 1), I_MSGINFO, 312, 130);
    BoxText(info, 3, 10, 10, 292);
    BoxText(info, 12, 10, 72, 292);
    BoxButton(info, 0, 46, 100);
    BoxButton(info, 1, 186, 100);
    BoxButton(info, 2, 116, 100);
    BoxButton(info, 5, 16, 100);
    BoxButton(info, 6, 116, 100);
    BoxButton(info, 9, 186, 100);
    BoxButton(info, 10, 46, 100);
    BoxButton(info, 13, 46, 100);
    BoxButton(info, 14, 186, 100);
    info->Show(0);
    if (id != 0) info->SetID(id);
    push(info, CRXGUI_Chain::LAYER_MIDDLE);
  }
  // MsgMoneyInput.lua
  CVLMClient_GUI_MsgMoneyInput* money = EmptyBox(RX_NEW(CVLMClient_GUI_MsgMoneyInput, 1), I_MONEYINPUT, 312, 110);
  BoxText(money, 4, 10, 10, 292);
  BoxEdit(money, 2, 96, 52, 120, CRXGUI_Edit::STYLE(2), 10);
  BoxButton(money, 0, 46, 80, 1);
  BoxButton(money, 1, 186, 80, 1);
  money->Show(0);
  push(money, CRXGUI_Chain::LAYER_MIDDLE);
  // LoadingMap.lua, twice
  for (WORD id : {WORD(0), WORD(5601)}) {
    CVLMClient_GUI_LoadingMap* loading = Box(RX_NEW(CVLMClient_GUI_LoadingMap, 1), I_LOADINGIMAGAE, 800, 600, 0);
    loading->SetPos(0, 0);
    loading->Draged(0);
    loading->SetImagePath("gui/res/loading.png");
    if (id != 0) loading->SetID(id);
    push(loading, CRXGUI_Chain::LAYER_TOP);
    loading->PlaceTip(CRXGraphics::getSingleton().m_Present.BackBufferWidth, CRXGraphics::getSingleton().m_Present.BackBufferHeight);
  }
  // NPCTalk.lua
  push(Box(RX_NEW(CVLMClient_GUI_NPCTalk, 1), I_NPCTALK, 360, 200, 1), CRXGUI_Chain::LAYER_TOP);
  // ModelView.lua
  CVLMClient_GUI_ModelView* view = FromFactory<CVLMClient_GUI_ModelView>(I_MODELVIEW);
  view->Create("gui/res/box.png", I_MODELVIEW, Wnd());
  RECT none{0, 0, 0, 0};
  view->SetOneSub(0, &none);
  view->SetPos(0, 0);
  view->SetLock(CRXGUI_Dialog::LOCK_NONE);
  view->Draged(0);
  CRXGUI_Image* backdrop = CRXGUI_Image::NewImage();
  backdrop->Create("gui/res/box.png", 800, 600, 1, Wnd());
  RECT cell{0, 0, 63, 63};
  backdrop->SetSub(&cell, 1);
  backdrop->SetPos(0, 0);
  view->Push(1, backdrop);
  BoxButton(view, 0, 630, 10, 1);
  for (int i = 2; i <= 4; ++i) BoxButton(view, static_cast<WORD>(i), 130 + (i - 2) * 190, 560, 0);
  view->Show(0);
  push(view, CRXGUI_Chain::LAYER_BOTTOM);
  // PWD2Setting.lua
  CVLMClient_GUI_PWD2Setting* setting =
      EmptyBox(FromFactory<CVLMClient_GUI_PWD2Setting>(I_PWD2SETTING), I_PWD2SETTING, 400, 200);
  BoxText(setting, 1, 10, 10, 230);
  BoxText(setting, 7, 10, 50, 230);
  BoxEdit(setting, 2, 10, 100, 120, CRXGUI_Edit::STYLE(3), 16);
  BoxEdit(setting, 5, 10, 125, 120, CRXGUI_Edit::STYLE(3), 16);
  BoxEdit(setting, 6, 10, 150, 200, CRXGUI_Edit::STYLE(0), 32);
  BoxButton(setting, 3, 120, 175, 1);
  BoxButton(setting, 4, 240, 175, 1);
  BoxButton(setting, 0, 370, 5, 1);
  Keypad(setting);
  setting->Show(0);
  push(setting, CRXGUI_Chain::LAYER_BOTTOM);
  // PWD2Protected.lua
  CVLMClient_GUI_PWD2Protected* prot =
      EmptyBox(FromFactory<CVLMClient_GUI_PWD2Protected>(I_PWD2PROTECTED), I_PWD2PROTECTED, 400, 160);
  BoxText(prot, 1, 10, 10, 230);
  BoxEdit(prot, 2, 10, 99, 120, CRXGUI_Edit::STYLE(3), 16);
  BoxButton(prot, 3, 120, 135, 1);
  BoxButton(prot, 4, 240, 135, 1);
  BoxButton(prot, 0, 370, 5, 1);
  Keypad(prot);
  prot->Show(0);
  push(prot, CRXGUI_Chain::LAYER_BOTTOM);
  // PWD2Index.lua
  CVLMClient_GUI_PWD2Index* index = EmptyBox(FromFactory<CVLMClient_GUI_PWD2Index>(I_PWD2INDEX), I_PWD2INDEX, 300, 160);
  BoxText(index, 1, 10, 10, 280);
  BoxText(index, 2, 10, 60, 280);
  BoxButton(index, 6, 70, 130, 1);
  BoxButton(index, 0, 270, 5, 1);
  index->Show(0);
  push(index, CRXGUI_Chain::LAYER_BOTTOM);
  // PWD2Cancel.lua
  CVLMClient_GUI_PWD2Cancel* cancel =
      EmptyBox(FromFactory<CVLMClient_GUI_PWD2Cancel>(I_PWD2CANCEL), I_PWD2CANCEL, 300, 180);
  BoxText(cancel, 1, 10, 10, 280);
  BoxButton(cancel, 2, 10, 150, 1);
  BoxButton(cancel, 3, 80, 150, 1);
  BoxButton(cancel, 4, 150, 150, 1);
  BoxButton(cancel, 5, 150, 150, 0);
  BoxButton(cancel, 0, 270, 5, 1);
  cancel->Show(0);
  push(cancel, CRXGUI_Chain::LAYER_BOTTOM);
  // PWD2Change.lua
  CVLMClient_GUI_PWD2Change* change =
      EmptyBox(FromFactory<CVLMClient_GUI_PWD2Change>(I_PWD2CHANGE), I_PWD2CHANGE, 400, 190);
  BoxText(change, 1, 10, 10, 230);
  BoxEdit(change, 6, 10, 100, 120, CRXGUI_Edit::STYLE(3), 16);
  BoxEdit(change, 2, 10, 125, 120, CRXGUI_Edit::STYLE(3), 16);
  BoxEdit(change, 5, 10, 150, 120, CRXGUI_Edit::STYLE(3), 16);
  BoxButton(change, 3, 120, 165, 1);
  BoxButton(change, 4, 240, 165, 1);
  BoxButton(change, 0, 370, 5, 1);
  Keypad(change);
  change->Show(0);
  push(change, CRXGUI_Chain::LAYER_BOTTOM);
  CVLMClient_GUI_Rolling* rolling = RX_NEW(CVLMClient_GUI_Rolling, 1);
  rolling->SetID(3200);
  push(rolling, CRXGUI_Chain::LAYER_TOP);
  // Browse.lua, Vote.lua and BuyRMBShopItem.lua with their setters
  CVLMClient_GUI_Browse* browse = PageBox<CVLMClient_GUI_Browse>(I_BROWSE);
  push(browse, CRXGUI_Chain::LAYER_BOTTOM);
  browse->SetTypeWebsite(0, "https://127.0.0.1/");
  CVLMClient_GUI_Vote* vote = PageBox<CVLMClient_GUI_Vote>(I_VOTE);
  push(vote, CRXGUI_Chain::LAYER_BOTTOM);
  vote->SetWebsite("https://127.0.0.1/vote");
  CVLMClient_GUI_BuyRMBShopItem* buy =
      Box(FromFactory<CVLMClient_GUI_BuyRMBShopItem>(I_BUYRMBSHOPITEM), I_BUYRMBSHOPITEM, 300, 160, 2);
  push(buy, CRXGUI_Chain::LAYER_TOP);
  buy->SetType2ShopIndex(1, 301001);
  CVLMClient_GUI_AddNewSkill* skill = RX_NEW(CVLMClient_GUI_AddNewSkill, 1);
  skill->SetID(9952);
  push(skill, CRXGUI_Chain::LAYER_TOP);
}

// The login chain's six dialogs as their scripts and the chain's Init build them.
void BuildLogin(CRXGUI_Chain& chain) {
  // Login.lua
  CVLMClient_GUI_Login* login = FrontEnd<CVLMClient_GUI_Login>("gui/res/login_bk.png", I_LOGIN, 299, 179, 250, 380);
  login->SetLock(CRXGUI_Dialog::LOCK_CENTERXBOTTOM);
  BoxEdit(login, 0, 90, 24, 150, CRXGUI_Edit::STYLE(0), 32);
  BoxEdit(login, 1, 90, 54, 150, CRXGUI_Edit::STYLE(1), 32);
  CaptionButton(login, 2, 110, 110);
  CRXGUI_CheckBox* remember = CRXGUI_CheckBox::NewCheckBox();
  remember->Create("gui/res/check.png", 3, Wnd());
  RECT check{0, 0, 63, 15};
  remember->SetSub(&check, 1);
  remember->SetPos(90, 84);
  login->Push(3, remember);
  BoxText(login, 5, 20, 144, 200);
  CRXGUI_Merge* bubble = CRXGUI_Merge::NewMerge();
  bubble->Create(FrameMarkup("gui/res/bubble.png", 32, 32, 8).c_str(), 6, Wnd());
  bubble->ChangeMergeImage(120, 24, 1);
  login->Push(6, bubble);
  bubble->Show(0);
  BoxText(login, 7, 0, 0, 512);
  login->Query(7)->Show(0);
  BoxButton(login, 101, -230, 40, 1);
  BoxButton(login, 102, -230, 70, 1);
  BoxButton(login, 103, -230, 100, 1);
  BoxButton(login, 104, 440, 150, 1);
  BoxButton(login, 105, 440, 120, 1);
  BoxText(login, 201, 50, 196, 200);
  login->Show(0);
  login->InitAnchors();
  chain.Push(login, CRXGUI_Chain::LAYER_MIDDLE);
  // SelectRole.lua
  CVLMClient_GUI_SelectRole* select = FrontEnd<CVLMClient_GUI_SelectRole>("", I_SELECTROLE, 1023, 767, 0, 0);
  for (int i = 0; i <= 4; ++i) {
    Radio<CRXGUI_RadioButton>(select, "gui/res/slot.png", static_cast<WORD>(i), 719, 59, 20, 120 + 70 * i);
    BoxText(select, static_cast<WORD>(100 + i), 30, 126 + 70 * i, 160);
  }
  CaptionButton(select, 20, 432, 700);
  BoxButton(select, 21, 20, 480, 1);
  BoxButton(select, 22, 20, 510, 0);
  BoxButton(select, 23, 840, 700, 1);
  BoxButton(select, 24, 20, 90, 0);
  BoxButton(select, 25, 120, 90, 0);
  BoxButton(select, 27, 840, 730, 1);
  BoxText(select, 200, 400, 100, 200);
  BoxButton(select, 2000, 440, 640, 1);
  BoxButton(select, 2100, 560, 640, 1);
  select->Show(0);
  select->InitPins();
  chain.Push(select, CRXGUI_Chain::LAYER_MIDDLE);
  // CreateRole.lua
  CVLMClient_GUI_CreateRole* create = FrontEnd<CVLMClient_GUI_CreateRole>("", I_CREATEROLE, 1023, 767, 0, 0);
  BoxText(create, 72, 680, 120, 320);
  BoxText(create, 63, 690, 130, 300);
  BoxText(create, 62, 690, 170, 300);
  create->Query(62)->Show(0);
  BoxText(create, 220, 392, 660, 240);
  BoxText(create, 221, 452, 40, 120);
  BoxText(create, 222, 392, 690, 60);
  BoxEdit(create, 22, 452, 690, 120, CRXGUI_Edit::STYLE(0), 14);
  CaptionButton(create, 23, 432, 720);
  BoxButton(create, 24, 840, 720, 1);
  create->Show(0);
  chain.Push(create, CRXGUI_Chain::LAYER_MIDDLE);
  // ServerList.lua
  CVLMClient_GUI_ServerList* list =
      FrontEnd<CVLMClient_GUI_ServerList>("gui/res/serverlist_bk.png", I_SERVERLIST, 659, 419, 70, 90);
  list->SetLock(CRXGUI_Dialog::LOCK_CENTER);
  CRXGUI_Cooking* rows = CRXGUI_Cooking::NewCooking();
  rows->Create(0, Wnd());
  char width[16];
  std::snprintf(width, sizeof(width), "%x", 507);
  rows->SetDefault("simsun", 12, "FFFFFFFF", width);
  rows->SetPos(130, 60);
  list->Push(0, rows);
  BoxText(list, 3, 130, 345, 500);
  list->Query(3)->Show(0);
  for (int i = 0; i <= 4; ++i)
    Radio<CRXGUI_RadioButton>(list, "gui/res/tab.png", static_cast<WORD>(10 + i), 383, 27, 12, 55 + 32 * i);
  Radio<CRXGUI_RadioButton>(list, "gui/res/tab.png", 15, 383, 27, 12, 119);
  Radio<CRXGUI_RadioButton>(list, "gui/res/tab.png", 16, 383, 27, 12, 151);
  CaptionButton(list, 21, 490, 385);
  BoxButton(list, 22, 130, 385, 1);
  BoxButton(list, 23, 250, 385, 1);
  BoxButton(list, 24, 670, 470, 1);
  BoxText(list, 30, 12, 20, 128);
  Radio<CRXGUI_RadioButton>(list, "gui/res/tab.png", 1986, 383, 27, 130, 20);
  list->Show(0);
  chain.Push(list, CRXGUI_Chain::LAYER_MIDDLE);
  // PassWordKeyBoard.lua
  static const char* const keys[] = {"`", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "-",
                                     "=", "<-", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
                                     "[", "]", "k", "l", "m", "n", "o", "p", "q", "r", "s", ";",
                                     "'", "\\", "t", "u", "v", "w", "x", "y", "z", ",", ".", "/"};
  CVLMClient_GUI_PassWordKeyBoard* board =
      FrontEnd<CVLMClient_GUI_PassWordKeyBoard>("gui/res/keyboard.png", I_PASSWORDKEYBOARD, 339, 115, 175, 260);
  auto label = [&](WORD id, const char* text) {
    CRXGUI_Cooking* cooking = CRXGUI_Cooking::NewCooking();
    cooking->Create(id, Wnd());
    cooking->SetDefault("simsun", 12, "FFFFFFFF", "20");
    cooking->SetXML((std::string("<Root><div Algin = Center><char><![CDATA[") + text + "]]></char></div></Root>").c_str(),
                    0, 1, 0);
    board->Push(id, cooking);
  };
  for (int id = 0; id <= 47; ++id) {
    CRXGUI_Button* key = CRXGUI_Button::NewButton();
    key->Create("gui/res/key.png", static_cast<WORD>(id), Wnd());
    RECT sub{0, 0, 87, 21};
    key->SetSub(&sub, 1);
    static const int firsts[] = {0, 14, 26, 38};
    const int row = id <= 13 ? 0 : id >= 38 ? 3 : id >= 26 ? 2 : 1;
    if (row == 0)
      key->SetPos(12 + 23 * id, 12);
    else
      key->SetPos(35 + 23 * (id - firsts[row]), 12 + 23 * row);
    board->Push(static_cast<DWORD>(id), key);
    label(static_cast<WORD>(id + 500), keys[id]);
  }
  CRXGUI_CheckBox* shift = CRXGUI_CheckBox::NewCheckBox();
  shift->Create("gui/res/key.png", 48, Wnd());
  RECT sub{0, 0, 87, 21};
  shift->SetSub(&sub, 1);
  shift->SetPos(265, 81);
  board->Push(48, shift);
  label(548, "Shift");
  board->Show(0);
  board->Init();
  chain.Push(board, CRXGUI_Chain::LAYER_TOP);
  // CreateClassSelect.lua
  CVLMClient_GUI_CreateClassSelect* classes =
      FrontEnd<CVLMClient_GUI_CreateClassSelect>("", I_CREATECLASSSELECT, 1023, 767, 0, 0);
  for (int c = 0; c <= 3; ++c) {
    BoxText(classes, static_cast<WORD>(200 + c), 40 + 250 * c, 640, 200);
    BoxButton(classes, static_cast<WORD>(2 * c), 50 + 250 * c, 660, 1);
    BoxButton(classes, static_cast<WORD>(2 * c + 1), 130 + 250 * c, 660, 1);
  }
  BoxButton(classes, 10, 432, 720, 1);
  classes->Show(0);
  chain.Push(classes, CRXGUI_Chain::LAYER_TOP);
}

// Every dialog Init builds, built in C++: the modal chain's twenty and the login chain's six,
// then Init's last step, the chains laid out for the window.
void BuildAll(CVLMClient_GUI_ModalChain& modal, CRXGUI_Chain& login) {
  BuildModal(modal);
  BuildLogin(login);
  const D3DPRESENT_PARAMETERS& present = CRXGraphics::getSingleton().m_Present;
  if (present.BackBufferWidth != 800 || present.BackBufferHeight != 600) {
    modal.SetSize(800, 600, present.BackBufferWidth, present.BackBufferHeight);
    login.SetSize(800, 600, present.BackBufferWidth, present.BackBufferHeight);
  }
}

void BM_InitCpp(benchmark::State& state) {
  if (!g_bReady) return state.SkipWithError("the client did not start");
  for (auto _ : state) {
    CVLMClient_GUI_ModalChain modal;
    CRXGUI_Chain login;
    BuildAll(modal, login);
    state.PauseTiming();
    modal.Release();
    login.Release();
    tzb::DropPostedCommands();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InitCpp)->Name("Init/Cpp")->Unit(benchmark::kMicrosecond);

// The process's processor time (every thread's) in microseconds.
double ProcessMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

// Init/Scripts, Init/Load and Init/Cpp in one iteration, their order turned each time, so that
// the three are measured side by side whatever the machine's speed does from one second to the
// next. The time is the building (Scripts less Load); the counters give each part and the ratio
// of the building to Init/Cpp over all the iterations.
void BM_InitBuilding(benchmark::State& state) {
  if (!g_bReady) return state.SkipWithError("the client did not start");
  double total[3] = {0, 0, 0};
  int turn = 0;
  for (auto _ : state) {
    double spent[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
      const int part = (turn + k) % 3;
      CRXGUI_Scrpit host;
      CVLMClient_GUI_Mgr* mgr = nullptr;
      CVLMClient_GUI_ModalChain modal;
      CRXGUI_Chain login;
      if (part != 2) host.Init(g_Global.m_hWnd);
      if (part == 0) mgr = new CVLMClient_GUI_Mgr;
      const double start = ProcessMicroseconds();
      bool ok = true;
      if (part == 0)
        ok = mgr->Init(g_Global.m_hWnd, &host) == 1;
      else if (part == 1)
        ok = LoadAsInit(host);
      else
        BuildAll(modal, login);
      spent[part] = ProcessMicroseconds() - start;
      if (!ok) state.SkipWithError("Init failed");
      if (mgr != nullptr) {
        mgr->Release();
        delete mgr;
      }
      modal.Release();
      login.Release();
      if (part != 2) host.Quit();
      tzb::DropPostedCommands();
    }
    turn = (turn + 1) % 3;
    for (int k = 0; k < 3; ++k) total[k] += spent[k];
    state.SetIterationTime(std::max(0.0, spent[0] - spent[1]) / 1e6);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["scripts_us"] = total[0] / n;
  state.counters["load_us"] = total[1] / n;
  state.counters["cpp_us"] = total[2] / n;
  state.counters["ratio"] = total[2] > 0 ? (total[0] - total[1]) / total[2] : 0.0;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InitBuilding)->Name("Init/Building")->UseManualTime()->Unit(benchmark::kMicrosecond);

// The GUI frame's sprites as they were queued: texture, operation and the quads.
struct CQueued {
  CRXGraphics_Texture* pTexture;
  CRXGraphics_SpriteMgr::DRAWOP eOp;
  CRXGraphics_SpriteMgr::FILTER eFilter;
  BYTE byAlphaRef;
  std::vector<CRXGraphics_Sprite_Vertex> Vertices;
};
std::vector<CQueued> g_Queued;
size_t g_nQuads = 0;

void GUIFrame() {
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  graphics.Begin();
  g_Global.m_GUI_Mgr.Draw(1.0 / 60.0);
  CRXGraphics_SpriteMgr::getSingleton().Process();
  graphics.End();
  graphics.Swap(nullptr, nullptr);
}

// The frames' common counters: the quads and the process's processor time a frame.
void FrameCounters(benchmark::State& state, double start) {
  state.counters["cpu"] = benchmark::Counter(ProcessMicroseconds() - start, benchmark::Counter::kAvgIterations);
  state.counters["quads"] = static_cast<double>(g_nQuads);
  state.SetItemsProcessed(state.iterations());
}

// The front end with its dialogs shown: the login dialog and a confirm box; frames until
// every picture is loaded, then the sprites of one frame kept.
bool PrepareFrame() {
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  if (g_Global.m_Scrpit.Load(L"gui/script/Example.lua") != 1) return false;
  CRXGUI_Dialog* login = g_Global.m_Scrpit.Call(const_cast<char*>("Login_Main"));
  if (login == nullptr) return false;
  gui.m_LoginChain.Push(login, CRXGUI_Chain::LAYER_MIDDLE);
  gui.MsgBoxInfo().ShowMsg(L"你确定退出客户端吗？", 16);
  size_t last = 0;
  for (int i = 0; i < 200; ++i) {
    CRXKernel_AsynFileMgr::getSingleton().Process();
    CRXGraphics& graphics = CRXGraphics::getSingleton();
    graphics.Begin();
    gui.Draw(1.0 / 60.0);
    CRXGraphics_SpriteMgr& sprites = CRXGraphics_SpriteMgr::getSingleton();
    size_t quads = 0;
    for (DWORD b = 0; b < sprites.m_Sprites.Size(); ++b) quads += sprites.m_Sprites.Data()[b].m_Vertices.Size() / 4;
    if (i > 20 && quads == last && quads > 0) {
      g_Queued.clear();
      for (DWORD b = 0; b < sprites.m_Sprites.Size(); ++b) {
        const CRXGraphics_SpriteMgr::CSprite& batch = sprites.m_Sprites.Data()[b];
        CQueued q{batch.m_pTexture, batch.m_DrawOp, batch.m_Filter, batch.m_AlphaRef, {}};
        q.Vertices.assign(batch.m_Vertices.Data(), batch.m_Vertices.Data() + batch.m_Vertices.Size());
        g_Queued.push_back(q);
      }
      g_nQuads = quads;
      sprites.Process();
      graphics.End();
      graphics.Swap(nullptr, nullptr);
      return true;
    }
    last = quads;
    sprites.Process();
    graphics.End();
    graphics.Swap(nullptr, nullptr);
    Sleep(1);
  }
  return false;
}

void BM_FrameGUI(benchmark::State& state) {
  if (!g_bReady || g_nQuads == 0) return state.SkipWithError("the front end did not draw");
  const double start = ProcessMicroseconds();
  for (auto _ : state) GUIFrame();
  FrameCounters(state, start);
}
BENCHMARK(BM_FrameGUI)->Name("Frame/GUI")->Unit(benchmark::kMicrosecond);

void BM_FrameSprites(benchmark::State& state) {
  if (!g_bReady || g_nQuads == 0) return state.SkipWithError("the front end did not draw");
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  CRXGraphics_SpriteMgr& sprites = CRXGraphics_SpriteMgr::getSingleton();
  const double start = ProcessMicroseconds();
  for (auto _ : state) {
    graphics.Begin();
    for (const CQueued& q : g_Queued) {
      const float w = q.pTexture != nullptr ? static_cast<float>(q.pTexture->m_Width) : 1.0f;
      const float h = q.pTexture != nullptr ? static_cast<float>(q.pTexture->m_Height) : 1.0f;
      for (size_t k = 0; k + 3 < q.Vertices.size(); k += 4) {
        const CRXGraphics_Sprite_Vertex& a = q.Vertices[k];
        const CRXGraphics_Sprite_Vertex& d = q.Vertices[k + 3];
        const DWORD c = a.colour;
        sprites.Draw(q.pTexture, static_cast<DWORD>(std::lround(a.u * w)), static_cast<DWORD>(std::lround(a.v * h)),
                     static_cast<DWORD>(std::lround((d.u - a.u) * w)), static_cast<DWORD>(std::lround((d.v - a.v) * h)),
                     static_cast<int>(a.x), static_cast<int>(a.y), static_cast<DWORD>(d.x - a.x),
                     static_cast<DWORD>(d.y - a.y), 0.0f, static_cast<BYTE>(c >> 16), static_cast<BYTE>(c >> 8),
                     static_cast<BYTE>(c), q.eOp, q.eFilter, CRXGraphics_SpriteMgr::STENCILOP_NONE,
                     static_cast<BYTE>(c >> 24), q.byAlphaRef);
      }
    }
    sprites.Process();
    graphics.End();
    graphics.Swap(nullptr, nullptr);
  }
  FrameCounters(state, start);
}
BENCHMARK(BM_FrameSprites)->Name("Frame/Sprites")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tzb::RunClientBenchmarks(argc, argv, [] {
    g_bReady = StartClient();
    if (g_bReady && !PrepareFrame()) std::fprintf(stderr, "the front end's sprites did not settle\n");
    return g_bReady;
  });
}
