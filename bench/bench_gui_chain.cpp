// Entering the world's interface: the in-game chain built from its 142 scripts, beside the
// same dialogs with the same controls built in C++. The game object is started offline, as
// the program starts it, in a working folder made by tzclientdata (the scripts of
// tz_guidata); the chain is released outside the timing.
//   Chain/Scripts: CreateDialogs: the 159 dialogs from their main functions, with their
//                  set-ups and the help functions, pushed into their layers
//   Chain/Cpp:     the same CreateDialogs with its dialogs built in code: each of the
//                  chain's class, with the same controls call for call as the scripts'
//                  helpers make them (from the description the scripts are written from),
//                  and the chain's own set-ups and layers unchanged
#include <benchmark/benchmark.h>

#include "client_world.h"

#include <unistd.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "GuiData.h"
#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "RXGUI_ListCtrl.h"
#include "RXGUI_Merge.h"
#include "RXGUI_Rich.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"
#include "VLMClient_App.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Chain.h"

namespace {

namespace fs = std::filesystem;

bool g_bReady = false;

bool StartClient() {
  if (!tzb::StartClient("bench_gui_chain", true)) return false;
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

void BoxButton(CRXGUI_Dialog* dialog, WORD id, int x, int y) {
  CRXGUI_Button* button = CRXGUI_Button::NewButton();
  button->Create("gui/res/button.png", id, Wnd());
  RECT cell{0, 0, 159, 19};
  button->SetSub(&cell, 1);
  button->SetPos(x, y);
  dialog->Push(id, button);
  button->Show(0);
}

// GUI_FramePieces of box.png: nine 8 x 8 pieces, three to a row (made once, as the helper
// keeps it).
const std::string& FramePieces() {
  static const std::string pieces = [] {
    std::string text = "<Frame>";
    char piece[160];
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) {
        std::snprintf(piece, sizeof(piece),
                      "<control ID = %d Path = \"gui/res/box.png\" Left = %d Top = %d Right = %d Bottom = %d HV = 0/>",
                      row * 3 + col + 1, col * 8, row * 8, col * 8 + 7, row * 8 + 7);
        text += piece;
      }
    return text + "</Frame>";
  }();
  return pieces;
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
      CRXGUI_Merge* frame = CRXGUI_Merge::NewMerge();
      frame->Create(FramePieces().c_str(), id, Wnd());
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

// The labels of the chat's tabs in the local code page, as the scripts' text holds them
// (converted once).
const std::vector<std::string>& Labels(std::initializer_list<const wchar_t*> wide, std::vector<std::string>* kept) {
  if (kept->empty())
    for (const wchar_t* label : wide) {
      std::string narrow;
      CRXKernel_String::Unicode2Ansi(label, narrow);
      kept->push_back(narrow);
    }
  return *kept;
}

void Label(CRXGUI_Dialog* dialog, DWORD key, WORD id, const char* width, const std::string& text, int x, int y) {
  CRXGUI_Cooking* label = CRXGUI_Cooking::NewCooking();
  label->Create(id, Wnd());
  label->SetDefault(g_Global.m_GUI_Mgr.m_strFont.c_str(), 12, "FFFFFFFF", width);
  label->SetXML(("<Root><div Algin = Center><char>" + text + "</char></div></Root>").c_str(), 0, 1, 0);
  label->SetPos(x, y);
  dialog->Push(key, label);
}

void Pane(CRXGUI_Dialog* dialog, WORD id, const char* width, DWORD w, DWORD h, int x, int y) {
  CRXGUI_Rich* pane = CRXGUI_Rich::NewRich();
  pane->SetShowType(2);
  pane->m_Cooking.Create(id, Wnd());
  pane->m_Cooking.SetDefault(g_Global.m_GUI_Mgr.m_strFont.c_str(), 12, "FFFFFFFF", width);
  pane->SetSize(w, h);
  pane->SetID(id);
  pane->SetPos(x, y);
  pane->Show(0);
  dialog->Push(id, pane);
}

template <class T>
void Cell(CRXGUI_Dialog* dialog, T* control, const char* texture, WORD id, LONG right, LONG bottom, int x, int y) {
  control->Create(texture, id, Wnd());
  RECT cell{0, 0, right, bottom};
  control->SetSub(&cell, 1);
  control->SetPos(x, y);
  dialog->Push(id, control);
}

// The chat window's own controls, as Chat.lua lays them out by hand.
void ChatBody(CRXGUI_Dialog* dialog) {
  CRXGUI_Merge* background = CRXGUI_Merge::NewMerge();
  background->Create(FramePieces().c_str(), 125, Wnd());
  background->ChangeMergeImage(341, 130, 1);
  background->SetPos(0, -123);
  dialog->Push(5, background);
  for (WORD id = 12; id <= 18; ++id) {
    CRXGUI_Rich* pane = CRXGUI_Rich::NewRich();
    pane->SetShowType(2);
    pane->m_Cooking.Create(id, Wnd());
    pane->m_Cooking.SetDefault(g_Global.m_GUI_Mgr.m_strFont.c_str(), 12, "FFFFFFFF", "143");
    pane->SetSize(323, 75);
    pane->SetID(id);
    pane->SetPos(4, -123);
    pane->Show(0);
    dialog->Push(100 + id, pane);
  }
  static std::vector<std::string> kept;
  const std::vector<std::string>& labels = Labels({L"全部", L"私聊", L"队伍", L"家族", L"世界", L"系统", L"师徒"}, &kept);
  for (int i = 0; i <= 6; ++i) {
    Cell(dialog, CRXGUI_RadioButton::NewRadioButton(), "gui/res/tab.png", static_cast<WORD>(300 + i), 37, 17, i * 38, -50);
    Label(dialog, static_cast<DWORD>(400 + i), static_cast<WORD>(400 + i), "26", labels[i], i * 38, -48);
  }
  Cell(dialog, CRXGUI_CheckBox::NewCheckBox(), "gui/res/check.png", 62, 15, 15, 268, -49);
  for (int i = 1; i <= 3; ++i)
    Cell(dialog, CRXGUI_Button::NewButton(), "gui/res/button.png", static_cast<WORD>(62 + i), 15, 15, 268 + i * 18, -49);
  Cell(dialog, CRXGUI_Button::NewButton(), "gui/res/button.png", 1, 59, 19, 2, 2);
  CRXGUI_Edit* edit = CRXGUI_Edit::NewEdit();
  edit->Create(2, Wnd());
  edit->SetDefault(g_Global.m_GUI_Mgr.m_strFont.c_str(), 12, "FFFFFFFF", "228");
  edit->SetStyle(static_cast<CRXGUI_Edit::STYLE>(0), 1);
  edit->SetLimit(70, 1);
  edit->SetClip(0, 0, 228, 16);
  edit->SetPos(66, 5);
  dialog->Push(2, edit);
  Cell(dialog, CRXGUI_Button::NewButton(), "gui/res/button.png", 61, 37, 19, 300, 2);
  CRXGUI_Cooking* frame = CRXGUI_Cooking::NewCooking();
  frame->Create(20, Wnd());
  frame->SetPos(6, 0);
  frame->Show(0);
  dialog->Push(2020, frame);
  CRXGUI_Cooking* menu = CRXGUI_Cooking::NewCooking();
  menu->Create(21, Wnd());
  menu->SetDefault(g_Global.m_GUI_Mgr.m_strFont.c_str(), 12, "FFFFFFFF", "63");
  menu->SetPos(6, 0);
  menu->Show(0);
  dialog->Push(2021, menu);
}

// The chat history window's own controls, as ChatHistroy.lua lays them out by hand.
void ChatHistoryBody(CRXGUI_Dialog* dialog) {
  static std::vector<std::string> kept;
  const std::vector<std::string>& labels =
      Labels({L"全部", L"世界", L"队伍", L"私聊", L"家族", L"师徒", L"系统", L"喇叭"}, &kept);
  for (int i = 1; i <= 8; ++i) {
    Cell(dialog, CRXGUI_RadioButton::NewRadioButton(), "gui/res/tab.png", static_cast<WORD>(i * 10), 43, 17,
         8 + (i - 1) * 46, 24);
    Label(dialog, static_cast<DWORD>(1000 + i), static_cast<WORD>(1000 + i), "2c", labels[i - 1], 8 + (i - 1) * 46, 26);
    Pane(dialog, static_cast<WORD>(i * 100), "168", 360, 200, 8, 48);
  }
  for (WORD id = 0; id <= 2; ++id)
    Cell(dialog, CRXGUI_Button::NewButton(), "gui/res/button.png", id, 19, 17, 374, id == 0 ? 2 : 48 + (id - 1) * 182);
}

// A dialog of the description, built into the empty dialog of the chain's class as its main
// function builds it (with the controls the chat's two windows lay out by hand).
CRXGUI_Dialog* Build(const tzgd::Dialog& d, CRXGUI_Dialog* dialog) {
  dialog->Create("gui/res/box.png", static_cast<WORD>(d.nID), Wnd());
  RECT cell{0, 0, d.nWidth - 1, d.nHeight - 1};
  dialog->SetOneSub(0, &cell);
  dialog->SetPos(d.x, d.y);
  dialog->SetLock(static_cast<CRXGUI_Dialog::LOCK>(d.nLock));
  dialog->Draged(1);
  if (std::strcmp(d.pszMain, "Chat_Main") == 0) ChatBody(dialog);
  if (std::strcmp(d.pszMain, "ChatHistroy_Main") == 0) ChatHistoryBody(dialog);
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
  return dialog;
}

// The confirm box of MsgInfor.lua (the modal chain's script), which the chain builds once
// more as its own message box.
CRXGUI_Dialog* BuildMsgBox(CRXGUI_Dialog* dialog) {
  dialog->Create("gui/res/box.png", 310, Wnd());
  RECT cell{0, 0, 311, 129};
  dialog->SetOneSub(0, &cell);
  dialog->SetPos(400 - 312 / 2, 300 - 130 / 2);
  dialog->SetLock(static_cast<CRXGUI_Dialog::LOCK>(6));
  dialog->Draged(1);
  Text(dialog, 3, 10, 10, 292);
  Text(dialog, 12, 10, 72, 292);
  const int buttons[][2] = {{0, 46}, {1, 186}, {2, 116}, {5, 16}, {6, 116}, {9, 186}, {10, 46}, {13, 46}, {14, 186}};
  for (const auto& b : buttons) BoxButton(dialog, static_cast<WORD>(b[0]), b[1], 100);
  dialog->Show(0);
  return dialog;
}

// The chain's CreateDialogs with its windows built in code: each main function's dialog
// made of the chain's class and filled as the script fills it, the globals the scripts set
// given as they set them. The chain's own steps and set-ups run as with the scripts. The
// help functions' setters are left out (a few notes on seventeen dialogs).
class CCppSource : public CVLMClient_GUI_Chain::CSource {
public:
  CCppSource() {
    for (const tzgd::Script& script : tzgd::ChainScripts())
      for (const tzgd::Dialog& d : script.dialogs) m_Dialogs.emplace(d.pszMain, &d);
  }
  CRXGUI_Dialog* Main(const char* pszMain, CRXGUI_Dialog* (*pfnNew)()) override {
    if (std::strcmp(pszMain, "MsgBox_Main") == 0) return BuildMsgBox(pfnNew());
    auto it = m_Dialogs.find(pszMain);
    return it != m_Dialogs.end() ? Build(*it->second, pfnNew()) : nullptr;
  }
  void Help(const char*) override {}
  std::wstring Text(const char* pszGlobal) override {
    auto it = m_Texts.find(pszGlobal);
    return it != m_Texts.end() ? it->second : std::wstring();
  }
  double Number(const char* pszGlobal) override { return std::strcmp(pszGlobal, "g_GuaJiMapWaitTime") == 0 ? 5.0 : 0.0; }

private:
  std::unordered_map<std::string, const tzgd::Dialog*> m_Dialogs;
  const std::map<std::string, std::wstring> m_Texts = {
      {"g_ChatNameColor", L"ff00ff00"}, {"g_WB_TitleColor", L"ffff6500"}, {"g_WB_FirstColor", L"ffffd700"},
      {"g_WB_2Color", L"ffc0c0c0"},     {"g_WB_3Color", L"ffcd7f32"},     {"g_WB_OtherColor", L"ffffffff"}};
};

void BM_ChainScripts(benchmark::State& state) {
  if (!g_bReady) return state.SkipWithError("the client did not start");
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  for (auto _ : state) {
    if (chain.CreateDialogs(&g_Global.m_Scrpit) != 1) state.SkipWithError("CreateDialogs failed");
    state.PauseTiming();
    chain.Release();
    tzb::DropPostedCommands();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChainScripts)->Name("Chain/Scripts")->Unit(benchmark::kMillisecond);

void BM_ChainCpp(benchmark::State& state) {
  if (!g_bReady) return state.SkipWithError("the client did not start");
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CCppSource source;
  for (auto _ : state) {
    if (chain.CreateDialogs(source) != 1) state.SkipWithError("CreateDialogs failed");
    state.PauseTiming();
    chain.Release();
    tzb::DropPostedCommands();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChainCpp)->Name("Chain/Cpp")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return tzb::RunClientBenchmarks(argc, argv, [] { return g_bReady = StartClient(); });
}
