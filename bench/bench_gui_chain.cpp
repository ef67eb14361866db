// Entering the world's interface: the in-game chain built from its 142 scripts, beside the
// same dialogs with the same controls built in C++. The game object is started offline, as
// the program starts it, in a working folder made by tzclientdata (the scripts of
// tz_guidata); the chain is released outside the timing.
//   Chain/Scripts: CreateDialogs: the 159 dialogs from their main functions, with their
//                  set-ups and the help functions, pushed into their layers
//   Chain/Cpp:     the same 159 boxes and their controls, call for call as the scripts'
//                  helpers make them, from the description the scripts were written from,
//                  pushed into a chain
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GuiData.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "RXGUI_ListCtrl.h"
#include "RXGUI_Merge.h"
#include "RXKernel_Memory.h"
#include "VLMClient_App.h"
#include "VLMClient_Global.h"

extern "C" char** environ;

namespace {

namespace fs = std::filesystem;

bool g_bReady = false;
fs::path g_Folder;

bool MakeClientFolder(const fs::path& folder) {
  const std::string tool = TZ_CLIENTDATA_PATH;
  const std::string where = folder.string();
  char* argv[] = {const_cast<char*>(tool.c_str()), const_cast<char*>(where.c_str()), const_cast<char*>("--offline"),
                  nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool StartClient() {
  g_Folder = fs::temp_directory_path() / ("bench_gui_chain_" + std::to_string(getpid()));
  fs::create_directories(g_Folder);
  if (!MakeClientFolder(g_Folder)) return false;
  fs::current_path(g_Folder);
  wcscpy(g_szTitle, L"VLMClient");
  wcscpy(g_szWindowClass, L"VLMCLIENT");
  RegisterWindowClass(nullptr);
  g_Global.m_Config.Load();
  if (!InitInstance(nullptr, SW_SHOW)) return false;
  g_Global.m_GUI_Mgr.m_Chain.Release();
  return true;
}

DWORD Wnd() { return static_cast<DWORD>(reinterpret_cast<uintptr_t>(g_Global.m_hWnd)); }

// The helpers of Global.lua, call for call.
void Text(CRXGUI_Dialog* dialog, WORD id, int x, int y, int width) {
  CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
  text->Create(id, Wnd());
  text->SetDefault(g_Global.m_GUI_Mgr.m_strFont.c_str(), 12, "FFFFFFFF", std::to_string(width).c_str());
  text->SetPos(x, y);
  dialog->Push(id, text);
}

void Control(CRXGUI_Dialog* dialog, const tzgd::Control& c, int x, int y) {
  RECT cell{0, 0, 59, 19};
  const WORD id = static_cast<WORD>(c.nID);
  switch (c.cKind) {
    case 'b': {
      CRXGUI_Button* button = CRXGUI_Button::NewButton();
      button->Create("gui/res/button.png", id, Wnd());
      button->SetSub(&cell, 1);
      button->SetPos(x, y);
      dialog->Push(id, button);
      break;
    }
    case 'r': {
      CRXGUI_RadioButton* tab = CRXGUI_RadioButton::NewRadioButton();
      tab->Create("gui/res/tab.png", id, Wnd());
      tab->SetSub(&cell, 1);
      tab->SetPos(x, y);
      dialog->Push(id, tab);
      break;
    }
    case 'e': {
      CRXGUI_Edit* edit = CRXGUI_Edit::NewEdit();
      edit->Create(id, Wnd());
      edit->SetDefault(g_Global.m_GUI_Mgr.m_strFont.c_str(), 12, "FFFFFFFF", "120");
      edit->SetStyle(static_cast<CRXGUI_Edit::STYLE>(0), 1);
      edit->SetLimit(70, 1);
      edit->SetClip(0, 0, 120, 16);
      edit->SetPos(x, y);
      dialog->Push(id, edit);
      break;
    }
    case 'i': {
      CRXGUI_ImageList* icon = CRXGUI_ImageList::NewImageList();
      icon->Create("gui/res/slot.png", 64, 64, 32, 32, 0, id, Wnd());
      icon->SetPos(x, y);
      dialog->Push(id, icon);
      break;
    }
    case 'l': {
      CRXGUI_ListCtrl* list = CRXGUI_ListCtrl::NewListCtrl();
      list->Create(id, Wnd());
      list->SetPos(x, y);
      dialog->Push(id, list);
      break;
    }
    case 'm': {
      // GUI_FramePieces of box.png: nine 8 x 8 pieces, three to a row.
      std::string pieces = "<Frame>";
      char piece[160];
      for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
          std::snprintf(piece, sizeof(piece),
                        "<control ID = %d Path = \"gui/res/box.png\" Left = %d Top = %d Right = %d Bottom = %d HV = 0/>",
                        row * 3 + col + 1, col * 8, row * 8, col * 8 + 7, row * 8 + 7);
          pieces += piece;
        }
      pieces += "</Frame>";
      CRXGUI_Merge* frame = CRXGUI_Merge::NewMerge();
      frame->Create(pieces.c_str(), id, Wnd());
      frame->SetPos(x, y);
      dialog->Push(id, frame);
      break;
    }
    case 'w':
      Text(dialog, id, 0, 0, 1000000);
      break;
    default:
      Text(dialog, id, x, y, 120);
      break;
  }
}

void BuildCpp(CRXGUI_Chain& chain) {
  for (const tzgd::Script& script : tzgd::ChainScripts()) {
    for (const tzgd::Dialog& d : script.dialogs) {
      CRXGUI_Dialog* dialog = RX_NEW(CVLMClient_GUI_StandIn, 1);
      dialog->Create("gui/res/box.png", static_cast<WORD>(d.nID), Wnd());
      RECT cell{0, 0, d.nWidth - 1, d.nHeight - 1};
      dialog->SetOneSub(0, &cell);
      dialog->SetPos(d.x, d.y);
      dialog->SetLock(static_cast<CRXGUI_Dialog::LOCK>(d.nLock));
      dialog->Draged(1);
      int index = 0;
      bool framed = false;
      for (const tzgd::Control& c : d.controls) {
        if (c.cKind == 'm') {
          framed = true;
          Control(dialog, c, 0, 0);
        } else if (framed) {
          Control(dialog, c, 5, 5 + 26 * index++);
        } else {
          Control(dialog, c, 8 + (index % 5) * 62, 24 + (index / 5) * 26);
          ++index;
        }
      }
      dialog->Show(d.bShown);
      chain.Push(dialog, CRXGUI_Chain::LAYER_MIDDLE);
    }
  }
}

void BM_ChainScripts(benchmark::State& state) {
  if (!g_bReady) return state.SkipWithError("the client did not start");
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  for (auto _ : state) {
    if (chain.CreateDialogs(&g_Global.m_Scrpit) != 1) state.SkipWithError("CreateDialogs failed");
    state.PauseTiming();
    chain.Release();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChainScripts)->Name("Chain/Scripts")->Unit(benchmark::kMillisecond);

void BM_ChainCpp(benchmark::State& state) {
  if (!g_bReady) return state.SkipWithError("the client did not start");
  CRXGUI_Chain chain;
  for (auto _ : state) {
    BuildCpp(chain);
    state.PauseTiming();
    chain.Release();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChainCpp)->Name("Chain/Cpp")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("RX_TEST", "1", 0);
  g_bReady = StartClient();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_Global.Quit();
  std::error_code error;
  fs::current_path(fs::temp_directory_path(), error);
  fs::remove_all(g_Folder, error);
  return g_bReady ? 0 : 1;
}
