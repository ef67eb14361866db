// The script host: the registered module as scripts see it, the libraries a script gets,
// the login script of the data folder, and the error boxes with their 0 and null results.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "RXGUI_ListCtrl.h"
#include "RXGUI_Merge.h"
#include "RXGUI_Progress.h"
#include "RXGUI_Rich.h"
#include "RXGUI_ScrollBar.h"
#include "RXGUI_Scrpit_Lua.h"
#include "RXGUI_Slider.h"
#include "RXGUI_Timer.h"
#include "RXKernel_FileMgr.h"
#include "test_script_fixture.h"

namespace {

using tzft::ScriptTest;

// Every global of the registration table, in its order.
const char* const kGlobals[] = {
    "RECT",          "CRXGUI_Control",   "CRXGUI_Cooking",  "NewCooking",       "CRXGUI_Edit",
    "NewEdit",       "CRXGUI_ScrollBar", "NewScrollBar",    "CRXGUI_Rich",      "NewRich",
    "CRXGUI_ImageList", "NewImageList",  "CRXGUI_Smiles",   "NewSmiles",        "CRXGUI_Button",
    "NewButton",     "CRXGUI_DButton",   "NewDButton",      "CRXGUI_Slider",    "NewSlider",
    "CRXGUI_CheckBox", "NewCheckBox",    "CRXGUI_RadioButton", "NewRadioButton", "CRXGUI_Progress",
    "NewProgress",   "NewTimerProgress", "CRXGUI_Dialog",   "NewDialog",        "CRXGUI_Timer",
    "NewTimer",      "CRXGUI_Image",     "NewImage",        "CRXGUI_ImageColor", "NewImageColor",
    "CRXGUI_Merge",  "NewMerge",         "CRXGUI_ListCtrl", "NewListCtrl",      "g_RXGUI_HWND",
    "RXGUI_HostHelper",
};

// Calls every method with the argument types of the table, reads and writes every property
// and checks what Lua must not reach. Every object made by a factory ends in the returned
// dialog, which the test frees. g_count counts the methods and properties used.
const char* const kTouch = R"lua(
g_count = 0
local function hit() g_count = g_count + 1 end
local function R(l, t, r, b)
  local rc = RECT()
  rc.left = l; rc.top = t; rc.right = r; rc.bottom = b
  return rc
end

function Touch_Main()
  local wnd = g_RXGUI_HWND
  local rc = R(1, 2, 3, 4)
  assert(rc.left == 1 and rc.top == 2 and rc.right == 3 and rc.bottom == 4); hit(); hit(); hit(); hit()

  local c = CRXGUI_Control()
  c:SetWnd(wnd); hit()
  c:SetID(7); hit()
  c:SetAlpha(128); hit()
  c:SetRadian(0.5); hit()
  c:SetPos(3, 4); hit()
  c:SetSub(2, R(0, 0, 19, 9), 1); hit()
  c:SetTrans(1); hit()
  c:SetCanDrag(1); hit()
  assert(c:Sub(1).left == 10); hit()
  c:SetOneSub(2, R(5, 5, 6, 6)); hit()
  c:Show(0); hit()

  local d = NewDialog()
  d:Create("touch.png", 900, wnd); hit()
  d:Draged(0); hit()
  d:SetLock(6); hit()
  local key = 0
  local function push(control) key = key + 1; d:Push(key, control) end; hit()

  local cooking = NewCooking()
  assert(cooking:Create(10, wnd) == 1); hit()
  cooking:SetDefault("arial", 12, "FFFFFFFF", "100"); hit()
  cooking:SetXML("<Root><div><char>x</char></div></Root>", 0, 1, 0); hit()
  cooking:SetClip(0, 0, 100, 20); hit()
  cooking.m_dwMaxLines = 5; assert(cooking.m_dwMaxLines == 5); hit()
  push(cooking)

  local edit = NewEdit()
  assert(edit:Create(11, wnd) == 1)
  edit:SetStyle(1, 1); hit()
  edit:SetLimit(8, 1); hit()
  edit:SetFocus(1); hit()
  push(edit)

  local bar = NewScrollBar()
  assert(bar:GetButton(0) ~= nil and bar:GetButton(2) == nil); hit()
  bar:GetButton(1):Create("b.png", 12, wnd)
  bar:SetPixels(40); hit()
  bar:SetMoveOffset(3); hit()
  bar.m_Slider:SetRange(0, 9); hit()
  push(bar)

  local rich = NewRich()
  rich:SetPos(1, 1); hit()
  rich:SetSize(80, 30); hit()
  rich:SetShowType(2); hit()
  rich:SetScrollBarOffsetX(2); hit()
  rich.m_ScrollBar:SetMoveOffset(4); hit()
  rich.m_Cooking:SetDefault("arial", 12, "FFFFFFFF", "80"); hit()
  push(rich)

  local list = NewImageList()
  list:Create("l.png", 8, 8, 16, 16, 1, 13, wnd); hit()
  list:SetFrame(2); hit()
  push(list)

  local smiles = NewSmiles()
  smiles:Create("s.png", 8, 8, 0, 3, 0.25, 14, wnd); hit()
  assert(smiles.SetFrame == nil)
  push(smiles)

  local button = NewButton()
  button:Create("btn.png", 15, wnd); hit()
  button:Disable(1); hit()
  button:SetSub(R(0, 0, 79, 19), 1); hit()
  button:SetText("OK", 0, 4294967295, "arial", 12); hit()
  button:SetSound("click.wav", 2); hit()
  push(button)

  local dbutton = NewDButton()
  dbutton:Create("dbtn.png", 16, wnd)
  dbutton:Disable(0)
  push(dbutton)

  local slider = NewSlider()
  slider:Create("thumb.png", 17, wnd); hit()
  slider:SetRange(0, 100); hit()
  slider:SetSub(R(0, 0, 7, 7)); hit()
  slider:SetHV(1); hit()
  local track = NewImage()
  track:Create("track.png", 33, 6, 0, wnd)
  slider.m_BKImage = track; assert(slider.m_BKImage ~= nil); hit()
  push(slider)
  push(track)

  local check = NewCheckBox()
  check:Create("check.png", 18, wnd); hit()
  check:SetSub(R(0, 0, 63, 15), 1); hit()
  push(check)

  local radio = NewRadioButton()
  radio:Create("radio.png", 19, wnd)
  radio:SetPin(nil); hit()
  push(radio)

  g_progress = NewProgress()
  g_progress:Create("bar.png", 20, wnd); hit()
  g_progress:SetSub(R(0, 0, 99, 19), 0); hit()
  g_progress:SetSub(R(0, 0, 49, 9), R(0, 10, 59, 21)); hit()
  push(g_progress)

  g_timerprogress = NewTimerProgress()
  g_timerprogress:Create("bar.png", 21, wnd)
  g_timerprogress:SetSub(R(0, 0, 49, 9), R(0, 10, 49, 19))
  g_timerprogress:SetPos(5, 6)
  push(g_timerprogress)
  g_constructed = CRXGUI_Progress()

  local timer = NewTimer()
  timer:Create("timer.png", 22); hit()
  push(timer)

  local image = NewImage()
  image:Create("img.png", 30, 20, 23, wnd); hit()
  image:SetSub(R(0, 0, 29, 19), 1); hit()
  push(image)

  local color = NewImageColor()
  color:Create(10, 10, 24, wnd); hit()
  push(color)

  local merge = NewMerge()
  merge:Create("<Frame></Frame>", 25, wnd); hit()
  merge:ChangeMergeImage(30, 30, 1); hit()
  assert(merge.SetXML == nil)
  push(merge)

  local grid = NewListCtrl()
  grid:Create(26, wnd); hit()
  grid:SetRowButtons(3, "row.png", R(0, 0, 79, 15), 1); hit()
  push(grid)

  local back = NewImage()
  back:Create("back.png", 5, 5, 27, wnd)
  d:PushBKControl(1, back); hit()
  return d
end
)lua";

TEST_F(ScriptTest, InitRegistersTheWholeTable) {
  lua_State* L = host.m_pLuaState;
  for (const char* name : kGlobals) {
    lua_getglobal(L, name);
    EXPECT_FALSE(lua_isnil(L, -1)) << name;
    lua_pop(L, 1);
  }
  lua_getglobal(L, "g_RXGUI_HWND");
  ASSERT_EQ(lua_type(L, -1), LUA_TNUMBER);
  EXPECT_EQ(lua_tonumber(L, -1), static_cast<lua_Number>(reinterpret_cast<uintptr_t>(engine.m_hWnd)));
  lua_pop(L, 1);

  ASSERT_EQ(LoadText("touch.lua", kTouch), 1);
  char name[] = "Touch_Main";
  CRXGUI_Dialog* dialog = host.Call(name);
  ASSERT_NE(dialog, nullptr);
  for (const auto& b : boxes) ADD_FAILURE() << tzp::WideToUtf8(b.caption) << ": " << tzp::WideToUtf8(b.text);
  EXPECT_EQ(lua_gettop(L), 0);

  lua_getglobal(L, "g_count");
  // The 56 methods and 5 properties of the table's rows, and RECT's 4 fields.
  EXPECT_EQ(lua_tointeger(L, -1), 65);
  lua_pop(L, 1);

  // Every object made by a factory went into the dialog, the back image behind it.
  EXPECT_EQ(dialog->m_wID, 900);
  EXPECT_EQ(dialog->m_mapControl.size(), 19u);
  EXPECT_EQ(dialog->m_mapBKControl.size(), 1u);
  EXPECT_EQ(dialog->m_eLock, CRXGUI_Dialog::LOCK_CENTER);
  auto* cooking = static_cast<CRXGUI_Cooking*>(dialog->m_mapControl.at(1));
  EXPECT_EQ(cooking->m_dwMaxLines, 5u);
  auto* edit = static_cast<CRXGUI_Edit*>(dialog->m_mapControl.at(2));
  EXPECT_EQ(edit->m_eStyle, CRXGUI_Edit::STYLE_PASSWORD);
  auto* slider = static_cast<CRXGUI_Slider*>(dialog->m_mapControl.at(9));
  EXPECT_EQ(slider->m_BKImage.m_dwDestWidth, 33u);  // the property took the image
  EXPECT_EQ(slider->m_nMax, 100);
  auto* button = static_cast<CRXGUI_Button*>(dialog->m_mapControl.at(7));
  EXPECT_EQ(button->m_dwState, CRXGUI_Button::STATE_DISABLE);
  EXPECT_EQ(button->m_strSound[2], L"click.wav");
  auto* rich = static_cast<CRXGUI_Rich*>(dialog->m_mapControl.at(4));
  EXPECT_EQ(rich->m_ScrollBar.m_dwMoveOffset, 4u);  // properties give the member itself
  EXPECT_EQ(rich->m_byShowType, 2);

  // NewProgress carries the progress bar's two-rectangle SetSub.
  auto* progress = static_cast<CRXGUI_Progress*>(dialog->m_mapControl.at(13));
  EXPECT_EQ(dynamic_cast<CRXGUI_TimerProgress*>(progress), nullptr);
  ASSERT_EQ(progress->m_vSub.Size(), 2u);
  EXPECT_EQ(progress->m_vSub.Data()[0].right, 49);
  EXPECT_EQ(progress->m_vSub.Data()[1].top, 10);
  EXPECT_EQ(progress->m_vSub.Data()[1].bottom, 21);
  auto* timer = dynamic_cast<CRXGUI_TimerProgress*>(dialog->m_mapControl.at(14));
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->m_nX, 5);

  // The global CRXGUI_Progress names the timer progress bar's class.
  luabind::object constructed = luabind::globals(L)["g_constructed"];
  CRXGUI_Progress* made = luabind::object_cast<CRXGUI_Progress*>(constructed);
  EXPECT_NE(dynamic_cast<CRXGUI_TimerProgress*>(made), nullptr);

  RX_DELETE(dialog);
}

TEST_F(ScriptTest, ScriptsGetNoFileProcessOrModuleAccess) {
  ASSERT_EQ(LoadText("libs.lua", R"lua(
    for _, name in ipairs({"io", "os", "package", "debug", "dofile", "loadfile", "require", "loadlib", "module"}) do
      assert(_G[name] == nil, name)
    end
    assert(string.format("%d", 3) == "3" and table.concat({1, 2}) == "12" and math.floor(2.5) == 2)
    assert(unpack and loadstring and math.pow)  -- the 5.1 names scripts use
    local f = assert(loadstring("return 1 + 1"))
    assert(f() == 2)
    local chunk = string.dump(function() return 5 end)
    local g, message = loadstring(chunk)
    assert(g == nil and string.find(message, "binary"), message)
    g, message = load(chunk, "x", "b")
    assert(g == nil and string.find(message, "binary"), message)
    local ok, m = xpcall(function() error('e', 0) end, function(m) return 'handled ' .. m end)
    assert(not ok and m == 'handled e', m)
    assert(select('#', xpcall(function(a, b) return a, b end, print, 1, 2)) == 3)
    local t = {}
    assert(setmetatable(t, {__index = {k = 9}}) == t and t.k == 9)
    g_libs = "ok"
  )lua"),
            1);
  for (const auto& b : boxes) ADD_FAILURE() << tzp::WideToUtf8(b.text);
  lua_getglobal(host.m_pLuaState, "g_libs");
  EXPECT_STREQ(lua_tostring(host.m_pLuaState, -1), "ok");
  lua_pop(host.m_pLuaState, 1);
}

TEST_F(ScriptTest, LoginScriptBuildsTheDialog) {
  LoginPictures();
  ASSERT_TRUE(LoadLogin());
  char name[] = "Login_Main";
  CRXGUI_Dialog* dialog = host.Call(name);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(dialog->m_wID, 100);
  EXPECT_EQ(dialog->m_nX, 40);
  EXPECT_EQ(dialog->m_dwWnd, Wnd());
  EXPECT_EQ(dialog->m_bDraged, 1);
  struct Want {
    WORD id;
    DWORD type;
  };
  for (Want w : {Want{1, 11}, Want{2, 11}, Want{4, 12}, Want{5, 14}}) {
    CRXGUI_Control* c = dialog->Query(w.id);
    ASSERT_NE(c, nullptr) << w.id;
    EXPECT_EQ(c->m_dwType, w.type) << w.id;
    EXPECT_EQ(c->m_pDialog, dialog);
  }
  EXPECT_NE(dynamic_cast<CRXGUI_Button*>(dialog->Query(3)), nullptr);
  EXPECT_EQ(static_cast<CRXGUI_Edit*>(dialog->Query(1))->m_eStyle, CRXGUI_Edit::STYLE_PASSWORD);
  EXPECT_EQ(static_cast<CRXGUI_Edit*>(dialog->Query(2))->m_eStyle, CRXGUI_Edit::STYLE_ALL);
  ASSERT_EQ(dialog->m_mapBKControl.size(), 1u);
  auto* panel = dynamic_cast<CRXGUI_Merge*>(dialog->m_mapBKControl.at(1));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->m_Lines.Count(), 3u);
  auto* notice = static_cast<CRXGUI_Rich*>(dialog->Query(4));
  EXPECT_EQ(notice->m_ScrollBar.m_dwMoveOffset, 12u);
  EXPECT_GT(notice->m_Cooking.m_Lines.Count(), 0u);
  auto* volume = static_cast<CRXGUI_Slider*>(dialog->Query(5));
  EXPECT_EQ(volume->m_nMax, 100);
  EXPECT_EQ(volume->m_BKImage.m_dwDestWidth, 60u);
  auto* login = static_cast<CRXGUI_Button*>(dialog->Query(3));
  EXPECT_EQ(login->m_strText, L"Login");

  // A second call builds a second dialog.
  CRXGUI_Dialog* again = host.Call(name);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, dialog);
  RX_DELETE(again);
  RX_DELETE(dialog);
}

// A dialog class of the client, registered into the host's state after Init.
class ClientDialog : public CRXGUI_Dialog {
public:
  static ClientDialog* NewClient() { return RX_NEW(ClientDialog, 1); }
  int m_nMark = 42;
};

TEST_F(ScriptTest, CallReturnsDialogsOfTheClientsClasses) {
  luabind::module(host.m_pLuaState)[luabind::class_<ClientDialog, CRXGUI_Dialog>("CVLMClient_GUI_Test")
                                        .def(luabind::constructor<>()),
                                    luabind::def("NewClientTest", &ClientDialog::NewClient)];
  ASSERT_EQ(LoadText("client.lua", "function Test_Main()\n  local d = NewClientTest()\n  d:Create('x.png', 7, "
                                   "g_RXGUI_HWND)\n  d:Draged(1)\n  return d\nend\n"),
            1);
  char name[] = "Test_Main";
  CRXGUI_Dialog* dialog = host.Call(name);
  ASSERT_NE(dialog, nullptr);
  auto* client = dynamic_cast<ClientDialog*>(dialog);
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->m_nMark, 42);
  EXPECT_EQ(client->m_wID, 7);
  EXPECT_TRUE(boxes.empty());
  RX_DELETE(dialog);
}

struct Failure {
  const char* name;
  const char* script;     // loaded first; defines Bad_Main unless the load is the failure
  int load;               // Load's result
  bool call;              // whether Bad_Main is called
  const wchar_t* caption; // the box's caption, or null for no box
  const wchar_t* text;    // a part of the box's text
};

class ScriptFailure : public ScriptTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(ScriptFailure, BoxAndNeutralResultThenTheHostKeepsRunning) {
  const Failure& f = GetParam();
  EXPECT_EQ(LoadText("bad.lua", f.script), f.load);
  if (f.call) {
    char name[] = "Bad_Main";
    EXPECT_EQ(host.Call(name), nullptr);
  }
  if (f.caption) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, f.caption);
    EXPECT_NE(boxes[0].text.find(f.text), std::wstring::npos) << tzp::WideToUtf8(boxes[0].text);
    EXPECT_EQ(boxes[0].type, MB_OK);
  } else {
    EXPECT_TRUE(boxes.empty());
  }
  EXPECT_EQ(lua_gettop(host.m_pLuaState), 0);

  // The state goes on: a good script builds its dialog.
  boxes.clear();
  ASSERT_EQ(LoadText("good.lua", "function Good_Main()\n  local d = NewDialog()\n  d:Create('g.png', 5, "
                                 "g_RXGUI_HWND)\n  return d\nend\n"),
            1);
  char good[] = "Good_Main";
  CRXGUI_Dialog* dialog = host.Call(good);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->m_wID, 5);
  EXPECT_TRUE(boxes.empty());
  RX_DELETE(dialog);
}

INSTANTIATE_TEST_SUITE_P(
    Script, ScriptFailure,
    ::testing::Values(
        Failure{"SyntaxError", "function Bad_Main(\n  return 1\nend\n", 0, false, L"加载脚本异常！", L"expected"},
        // Lua's messages name the script's file.
        Failure{"ErrorWhileLoading", "error('stopped here')\n", 0, false, L"加载脚本异常！", L"bad.lua:1: stopped here"},
        Failure{"MissingFunction", "x = 1\n", 1, true, CRXGUI_Scrpit::msc_szCallError, L"attempt to call"},
        Failure{"LuaError", "function Bad_Main() error('broken') end\n", 1, true, CRXGUI_Scrpit::msc_szCallError,
                L"bad.lua:1: broken"},
        Failure{"ErrorWithoutMessage", "function Bad_Main() error() end\n", 1, true,
                CRXGUI_Scrpit::msc_szCallError, CRXGUI_Scrpit::msc_szCallError},
        Failure{"NativeMethodError", "function Bad_Main()\n  CRXGUI_Dialog():Create('a', 'not a number', 0)\nend\n", 1,
                true, CRXGUI_Scrpit::msc_szCallError, L"No matching overload"},
        Failure{"PushOfNil", "function Bad_Main()\n  CRXGUI_Dialog():Push(1, nil)\nend\n", 1, true,
                CRXGUI_Scrpit::msc_szCallError, L"no control"},
        Failure{"ReturnsANumber", "function Bad_Main() return 5 end\n", 1, true, L"脚本返回值异常！",
                L"脚本返回值转换为CRXGUI_Dialog*时出错！"},
        Failure{"ReturnsAControl", "function Bad_Main() return RECT() end\n", 1, true, L"脚本返回值异常！",
                L"CRXGUI_Dialog*"},
        Failure{"ReturnsNil", "function Bad_Main() return nil end\n", 1, true, nullptr, nullptr},
        Failure{"EmptyFile", "", 1, false, nullptr, nullptr},
        // Scripts that never end are stopped by the instruction budget, also when they
        // catch the error themselves.
        Failure{"EndlessLoad", "while true do end\n", 0, false, L"加载脚本异常！", L"budget"},
        Failure{"EndlessMain", "function Bad_Main() while true do end end\n", 1, true, CRXGUI_Scrpit::msc_szCallError,
                L"budget"},
        Failure{"EndlessUnderPcall",
                "function Bad_Main()\n  while true do pcall(function() while true do end end) end\nend\n", 1, true,
                CRXGUI_Scrpit::msc_szCallError, L"budget"},
        Failure{"EndlessErrorHandler",
                "xpcall(function() error('x') end, function() while true do end end)\nwhile true do end\n", 0, false,
                L"加载脚本异常！", L"budget"},
        Failure{"FinalizerRefused",
                "setmetatable({}, {__gc = function() while true do end end})\ncollectgarbage()\n", 0, false,
                L"加载脚本异常！", L"__gc is not available"},
        // Growing memory is stopped by the cap.
        Failure{"MemoryInLoad", "local t = {}\nfor i = 1, 1e9 do t[i] = string.rep('x', 1000) .. i end\n", 0, false,
                L"加载脚本异常！", L"not enough memory"},
        Failure{"MemoryInMain", "function Bad_Main()\n  local s = 'x'\n  while true do s = s .. s end\nend\n", 1, true,
                CRXGUI_Scrpit::msc_szCallError, L"not enough memory"},
        Failure{"OneHugeString", "local s = string.rep('x', 100 * 1024 * 1024)\n", 0, false, L"加载脚本异常！",
                L"not enough memory"},
        // Error values become text protected, their __tostring too; one that fails or never
        // ends is named by its type.
        Failure{"ToStringOfTheError", "error(setmetatable({}, {__tostring = function() return 'own text' end}))\n", 0,
                false, L"加载脚本异常！", L"own text"},
        Failure{"FailingToString", "error(setmetatable({}, {__tostring = function() error('x') end}))\n", 0, false,
                L"加载脚本异常！", L"(error object is a table value)"},
        Failure{"EndlessToString", "error(setmetatable({}, {__tostring = function() while true do end end}))\n", 0,
                false, L"加载脚本异常！", L"(error object is a table value)"},
        Failure{"ToStringGivesNoString", "function Bad_Main() error(setmetatable({}, {__tostring = function() return {} "
                "end})) end\n", 1, true, CRXGUI_Scrpit::msc_szCallError, L"(error object is a table value)"},
        // Looking the function up runs protected too.
        Failure{"FailingGlobalLookup", "setmetatable(_G, {__index = function() error('looked up') end})\n", 1, true,
                CRXGUI_Scrpit::msc_szCallError, L"looked up"},
        // A dialog cannot hold itself, nor a dialog that holds it.
        Failure{"PushIntoItself", "function Bad_Main()\n  local d = CRXGUI_Dialog()\n  d:Push(1, d)\n  return d\nend\n",
                1, true, CRXGUI_Scrpit::msc_szCallError, L"refused"},
        Failure{"PushCycle",
                "function Bad_Main()\n  local a, b = CRXGUI_Dialog(), CRXGUI_Dialog()\n  a:Push(1, b)\n"
                "  b:PushBKControl(1, a)\nend\n",
                1, true, CRXGUI_Scrpit::msc_szCallError, L"refused"}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

// A fresh host loading a script this process loaded before runs it from the compiled form
// kept from the first load: the same globals and functions, Lua's messages with the same
// file and line. A changed text is compiled again; a text that does not compile is refused
// each time it is loaded.
TEST_F(ScriptTest, AScriptLoadedAgainRunsAsAtFirstAndAChangedTextIsCompiledAgain) {
  const std::string text = "g_value = 'first'\nfunction Fail_Main()\n  error('at three')\nend\n";
  const std::string path = dir / "again.lua";
  ASSERT_TRUE(tzt::WriteFile(path, text));
  const std::wstring wide = tzp::Utf8ToWide(path);
  auto check = [this, &wide](CRXGUI_Scrpit& h, const char* value) {
    boxes.clear();
    ASSERT_EQ(h.Load(wide.c_str()), 1);
    lua_getglobal(h.m_pLuaState, "g_value");
    EXPECT_STREQ(lua_tostring(h.m_pLuaState, -1), value);
    lua_pop(h.m_pLuaState, 1);
    char name[] = "Fail_Main";
    EXPECT_EQ(h.Call(name), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(L"again.lua:3: at three"), std::wstring::npos) << tzp::WideToUtf8(boxes[0].text);
  };
  check(host, "first");
  for (int round = 0; round < 2; ++round) {
    CRXGUI_Scrpit fresh;
    ASSERT_EQ(fresh.Init(engine.m_hWnd), 1);
    check(fresh, "first");
    fresh.Quit();
  }
  ASSERT_TRUE(tzt::WriteFile(path, "g_value = 'second'\nfunction Fail_Main()\n  error('at three')\nend\n"));
  check(host, "second");
  for (int round = 0; round < 2; ++round) {
    boxes.clear();
    EXPECT_EQ(LoadText("broken.lua", "function (\n"), 0);
    EXPECT_EQ(boxes.size(), 1u);
  }
}

// A script file that had settled on the disk when it was read runs again, in a fresh host,
// from what was compiled of it (the same globals; Lua's messages name the file as each load
// named it), for as long as the file is the one read; a file rewritten with its size and
// times put back, or replaced, is read again, and a removed one is not loaded.
TEST_F(ScriptTest, ASettledScriptRunsAgainUntilItsFileChanges) {
  auto text = [](const char* value) {
    return std::string("g_value = '") + value + "'\nfunction Fail_Main()\n  error('at three')\nend\n";
  };
  struct Case {
    const char* file;  // loaded as dir/file
    const char* again;  // the second load's spelling of it
    std::function<void(const std::string& path)> change;
    const char* value;  // g_value after the second load; null: not loaded
  };
  const Case cases[] = {
      {"same.lua", "same.lua", [](const std::string&) {}, "one"},
      {"spelt.lua", "./spelt.lua", [](const std::string&) {}, "one"},
      {"rewritten.lua", "rewritten.lua",
       [&](const std::string& path) {
         struct stat st;
         ASSERT_EQ(0, ::stat(path.c_str(), &st));
         ASSERT_TRUE(tzt::WriteFile(path, text("two")));
         const timespec times[2] = {st.st_atim, st.st_mtim};
         ASSERT_EQ(0, utimensat(AT_FDCWD, path.c_str(), times, 0));
       },
       "two"},
      {"replaced.lua", "replaced.lua",
       [&](const std::string& path) {
         ASSERT_TRUE(tzt::WriteFile(path + ".new", text("two")));
         ASSERT_EQ(0, std::rename((path + ".new").c_str(), path.c_str()));
       },
       "two"},
      {"removed.lua", "removed.lua", [](const std::string& path) { ASSERT_EQ(0, std::remove(path.c_str())); },
       nullptr},
  };
  for (const Case& c : cases) ASSERT_TRUE(tzt::WriteFile(dir / c.file, text("one")));
  std::this_thread::sleep_for(std::chrono::nanoseconds(CRXKernel_FileMgr::msc_i64SettleNs) +
                              std::chrono::milliseconds(100));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    for (int load = 0; load < 2; ++load) {
      const std::string spelt = load == 0 ? dir / c.file : dir / c.again;
      if (load == 1) c.change(dir / c.file);
      CRXGUI_Scrpit fresh;
      ASSERT_EQ(fresh.Init(engine.m_hWnd), 1);
      boxes.clear();
      const char* value = load == 0 ? "one" : c.value;
      ASSERT_EQ(fresh.Load(tzp::Utf8ToWide(spelt).c_str()), value ? 1 : 0);
      if (value) {
        lua_getglobal(fresh.m_pLuaState, "g_value");
        EXPECT_STREQ(lua_tostring(fresh.m_pLuaState, -1), value);
        lua_pop(fresh.m_pLuaState, 1);
        char name[] = "Fail_Main";
        EXPECT_EQ(fresh.Call(name), nullptr);
        ASSERT_EQ(boxes.size(), 1u);
        const std::string where = spelt.substr(spelt.size() - std::strlen(load == 0 ? c.file : c.again) - 1);
        EXPECT_NE(boxes[0].text.find(tzp::Utf8ToWide(where + ":3: at three")), std::wstring::npos)
            << tzp::WideToUtf8(boxes[0].text);
      } else {
        EXPECT_TRUE(boxes.empty());
      }
      fresh.Quit();
    }
  }
}

TEST_F(ScriptTest, MissingFileGivesZeroWithoutABox) {
  EXPECT_EQ(host.Load((tzp::Utf8ToWide(dir.Path()) + L"/none.lua").c_str()), 0);
  EXPECT_EQ(host.Load(nullptr), 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ScriptTest, BudgetAndMemoryCapAreSettingsReadAtEachEntry) {
  EXPECT_EQ(host.m_dwBudget, CRXGUI_Scrpit::msc_dwBudgetDefault);
  EXPECT_EQ(host.m_dwMemoryCap, CRXGUI_Scrpit::msc_dwMemoryCapDefault);
  lua_State* L = host.m_pLuaState;
  // Each entry has the whole budget: two loads of 100000 steps each fit a budget of
  // 150000, one of 200000 steps does not; no budget runs it.
  host.m_dwBudget = 150000;
  const std::string loop = "function Loop_Main() for i = 1, 100000 do end end\nfor i = 1, ";
  EXPECT_EQ(LoadText("a.lua", loop + "100000 do end\n"), 1);
  EXPECT_EQ(LoadText("b.lua", loop + "100000 do end\n"), 1);
  char name[] = "Loop_Main";
  EXPECT_EQ(host.Call(name), nullptr);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(LoadText("c.lua", loop + "200000 do end\n"), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(L"c.lua:2: script stopped: it ran past its budget of 150000 instructions"),
            std::wstring::npos)
      << tzp::WideToUtf8(boxes[0].text);
  host.m_dwBudget = 0;
  EXPECT_EQ(LoadText("c.lua", loop + "200000 do end\n"), 1);
  EXPECT_EQ(boxes.size(), 1u);

  // The cap holds the state's memory below it; a state within it goes on.
  host.m_dwMemoryCap = 8u << 20;
  const char* grow = "local t = {}\nfor i = 1, 1e5 do t[i] = string.rep('y', 100) .. i end\n";
  EXPECT_EQ(LoadText("grow.lua", grow), 0);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[1].text.find(L"not enough memory"), std::wstring::npos);
  EXPECT_LE(lua_gc(L, LUA_GCCOUNT, 0), 8 << 10);  // KiB
  EXPECT_EQ(LoadText("small.lua", "g_small = string.rep('z', 1000)\n"), 1);
  host.m_dwMemoryCap = 0;
  EXPECT_EQ(LoadText("grow.lua", grow), 1);
  EXPECT_GT(lua_gc(L, LUA_GCCOUNT, 0), 8 << 10);
  EXPECT_EQ(boxes.size(), 2u);
}

// The state's blocks keep their bytes as they grow and shrink across the sizes, small and
// large: a table's array grown from one slot to 2,048 and given back, strings of every
// length to 700, a function whose compiled code and constants grow past the small blocks
// and are cut to their size at its end; luabind's objects land on 16-byte boundaries.
TEST_F(ScriptTest, BlocksKeepTheirBytesAcrossSizesAndObjectsAreAligned) {
  std::string body = "function Long_Main()\n  local v = 0\n";
  long long expected = 0;
  for (int i = 1; i <= 300; ++i) {
    body += "  v = v + " + std::to_string(i * 7) + "\n";
    expected += i * 7;
  }
  body += "  return v\nend\n";
  const std::string script = body +
                             "local t, s, n = {}, '', 0\n"
                             "for i = 1, 2048 do t[i] = i * 3 end\n"
                             "for i = 1, 2048 do assert(t[i] == i * 3) end\n"
                             "t = nil\n"
                             "collectgarbage()\n"
                             "for i = 1, 700 do s = s .. string.char(65 + i % 26) end\n"
                             "for i = 1, #s do n = n + s:byte(i) end\n"
                             "g_Sum = n\n"
                             "g_Long = Long_Main()\n"
                             "g_Rects = {}\n"
                             "for i = 1, 64 do local r = RECT() r.left = i r.bottom = -i g_Rects[i] = r end\n"
                             "collectgarbage()\n";
  ASSERT_EQ(LoadText("sizes.lua", script), 1) << (boxes.empty() ? "" : tzp::WideToUtf8(boxes[0].text));
  lua_State* L = host.m_pLuaState;
  long long sum = 0;
  for (int i = 1; i <= 700; ++i) sum += 65 + i % 26;
  lua_getglobal(L, "g_Sum");
  EXPECT_EQ(lua_tointeger(L, -1), sum);
  lua_getglobal(L, "g_Long");
  EXPECT_EQ(lua_tointeger(L, -1), expected);
  lua_pop(L, 2);
  lua_getglobal(L, "g_Rects");
  for (int i = 1; i <= 64; ++i) {
    lua_rawgeti(L, -1, i);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(lua_touserdata(L, -1)) % 16, 0u) << i;
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  ASSERT_EQ(luaL_dostring(L, "for i = 1, 64 do assert(g_Rects[i].left == i and g_Rects[i].bottom == -i) end"), 0);
}

// Objects made by calling a class belong to Lua until a dialog or Call's caller takes them;
// then collecting the garbage leaves them alone, the Lua value still reaches them, and the
// owner frees them through the kernel allocator. A control made and never pushed is
// Lua's to free.
TEST_F(ScriptTest, ConstructedObjectsGoToTheDialogAndToCallsCaller) {
  ASSERT_EQ(LoadText("own.lua", R"lua(
    function Factory_Main()
      g_factory = NewDialog()
      g_factory:Create('f.png', 7, g_RXGUI_HWND)
      g_button = CRXGUI_Button()
      g_factory:Push(1, g_button)
      g_factory:PushBKControl(1, CRXGUI_Image())
      return g_factory
    end
    function Made_Main()
      local d = CRXGUI_Dialog()
      d:Create('m.png', 8, g_RXGUI_HWND)
      d:Push(1, CRXGUI_Button())
      local inner = CRXGUI_Dialog()
      inner:Push(1, CRXGUI_Edit())
      d:Push(2, inner)
      g_made = d
      return d
    end
    -- A script's own class, derived from the dialog in Lua.
    class 'ScriptDialog' (CRXGUI_Dialog)
    function ScriptDialog:__init() CRXGUI_Dialog.__init(self) self.mark = 5 end
    function Derived_Main()
      local d = ScriptDialog()
      d:Create('s.png', 9, g_RXGUI_HWND)
      d:Push(1, CRXGUI_Button())
      return d
    end
    function Loose_Main()
      for i = 1, 100 do local b = CRXGUI_Button() b:SetID(i) end
      CRXGUI_Dialog():Push(1, CRXGUI_Image())
    end
  )lua"),
            1);
  char factory[] = "Factory_Main";
  CRXGUI_Dialog* a = host.Call(factory);
  ASSERT_NE(a, nullptr);
  char made[] = "Made_Main";
  CRXGUI_Dialog* b = host.Call(made);
  ASSERT_NE(b, nullptr);
  char derived[] = "Derived_Main";
  CRXGUI_Dialog* c = host.Call(derived);
  ASSERT_NE(c, nullptr);
  char loose[] = "Loose_Main";
  EXPECT_EQ(host.Call(loose), nullptr);
  EXPECT_TRUE(boxes.empty());
  ASSERT_EQ(LoadText("gc.lua", "collectgarbage()\ncollectgarbage()\n"
                               "g_button:SetPos(3, 4)\ng_made:SetID(18)\ng_made = nil\ng_button = nil\n"
                               "collectgarbage()\n"),
            1);
  for (const auto& box : boxes) ADD_FAILURE() << tzp::WideToUtf8(box.text);
  ASSERT_EQ(a->m_mapControl.size(), 1u);
  EXPECT_EQ(a->m_mapControl.at(1)->m_nX, 3);
  EXPECT_NE(dynamic_cast<CRXGUI_Button*>(a->m_mapControl.at(1)), nullptr);
  EXPECT_NE(dynamic_cast<CRXGUI_Image*>(a->m_mapBKControl.at(1)), nullptr);
  EXPECT_EQ(b->m_wID, 18);
  ASSERT_EQ(b->m_mapControl.size(), 2u);
  auto* inner = dynamic_cast<CRXGUI_Dialog*>(b->m_mapControl.at(2));
  ASSERT_NE(inner, nullptr);
  EXPECT_NE(dynamic_cast<CRXGUI_Edit*>(inner->m_mapControl.at(1)), nullptr);
  EXPECT_EQ(c->m_wID, 9);
  EXPECT_NE(dynamic_cast<CRXGUI_Button*>(c->m_mapControl.at(1)), nullptr);
  a->Process(0.1);
  b->Process(0.1);
  c->Process(0.1);
  // As a chain frees its dialogs.
  RX_DELETE(a);
  RX_DELETE(b);
  RX_DELETE(c);
}

TEST_F(ScriptTest, ChineseErrorTextsComeFromTheAnsiCodePage) {
  // The script file in the system code page, as the game's scripts are written.
  std::string message;
  CRXKernel_String::Unicode2Ansi(L"登录失败：账号不存在", message);
  ASSERT_EQ(message.size(), 20u);  // two bytes a character in CP936
  ASSERT_EQ(LoadText("zh.lua", "function Bad_Main() error('" + message + "', 0) end\nerror('" + message + "', 0)\n"),
            0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, L"加载脚本异常！");
  EXPECT_EQ(boxes[0].text, L"登录失败：账号不存在");
  char name[] = "Bad_Main";
  EXPECT_EQ(host.Call(name), nullptr);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[1].caption, CRXGUI_Scrpit::msc_szCallError);
  EXPECT_EQ(boxes[1].text, L"登录失败：账号不存在");
}

TEST_F(ScriptTest, QuitClosesAndInitOpensAFreshState) {
  ASSERT_EQ(LoadText("a.lua", "g_kept = 1\n"), 1);
  host.Quit();
  EXPECT_EQ(host.m_pLuaState, nullptr);
  EXPECT_EQ(LoadText("b.lua", "g_kept = 2\n"), 0);
  char name[] = "Anything";
  EXPECT_EQ(host.Call(name), nullptr);
  EXPECT_TRUE(boxes.empty());
  ASSERT_EQ(host.Init(engine.m_hWnd), 1);
  lua_getglobal(host.m_pLuaState, "g_kept");
  EXPECT_TRUE(lua_isnil(host.m_pLuaState, -1));
  lua_pop(host.m_pLuaState, 1);

  // Clear forgets the state without closing it; the test closes it itself.
  lua_State* L = host.m_pLuaState;
  host.Clear();
  EXPECT_EQ(host.m_pLuaState, nullptr);
  lua_close(L);
}

}  // namespace


// The methods the scripts call most while building take the usual call shape directly and
// hand every other shape on to luabind: the objects end as luabind's calls leave them, the
// classes with a method of their own keep it, and a call luabind refuses fails as before.
// An enumeration argument the type cannot hold (luabind's conversion of it is undefined) is
// held to the type's range, NaN to 0, whether a number or a numeric text.
TEST_F(ScriptTest, AnEnumerationBeyondItsRangeIsHeldToIt) {
  ASSERT_EQ(LoadText("held.lua", R"lua(
function Held_Main()
  local d = NewDialog()
  d:Create('d.png', 12, g_RXGUI_HWND)
  d:SetLock(g_value)
  local e = NewEdit()
  e:Create(3, g_RXGUI_HWND)
  e:SetStyle(g_value, 1)
  d:Push(3, e)
  return d
end
)lua"),
            1);
  struct Case { const char* pszValue; int nHeld; };
  const Case cases[] = {
      {"4294967296", INT_MAX}, {"1e300", INT_MAX}, {"'1e300'", INT_MAX}, {"-1e300", INT_MIN},
      {"-2147483649", INT_MIN}, {"1/0", INT_MAX},  {"-1/0", INT_MIN},    {"0/0", 0},
      {"2147483647", INT_MAX}, {"-2147483648.5", INT_MIN}, {"2.9", 2},
  };
  lua_State* L = host.m_pLuaState;
  for (const Case& c : cases) {
    ASSERT_EQ(LoadText("value.lua", (std::string("g_value = ") + c.pszValue).c_str()), 1) << c.pszValue;
    char name[] = "Held_Main";
    CRXGUI_Dialog* dialog = host.Call(name);
    ASSERT_NE(dialog, nullptr) << c.pszValue;
    EXPECT_EQ(static_cast<int>(dialog->m_eLock), c.nHeld) << c.pszValue;
    ASSERT_EQ(dialog->m_mapControl.count(3), 1u) << c.pszValue;
    EXPECT_EQ(static_cast<int>(static_cast<CRXGUI_Edit*>(dialog->m_mapControl.at(3))->m_eStyle), c.nHeld) << c.pszValue;
    RX_DELETE(dialog);
  }
  lua_settop(L, 0);
}

TEST_F(ScriptTest, BuildingCallsActAsBoundAndOtherShapesGoOnToTheBinding) {
  ASSERT_EQ(LoadText("direct.lua", R"lua(
local function Rect(l, t, r, b)
  local rc = RECT()
  rc.left, rc.top, rc.right, rc.bottom = l, t, r, b
  return rc
end
function Direct_Main()
  local wnd = g_RXGUI_HWND
  local d = NewDialog()
  d:Create('d.png', 11, wnd)
  d:SetOneSub(0, Rect(0, 0, 99, 49))
  d:SetOneSub(0, nil)                -- nil is a null rectangle: ignored
  d:SetPos(30.9, -7)                 -- numbers truncated as luabind truncates them
  d:SetLock(6)
  d:Draged(0)
  local t = NewCooking()
  g_status = t:Create(2, wnd)        -- the rich text's Create gives its status
  t:SetDefault('simsun', 14, 'FF00FF00', '7b')
  t:SetClip(1, 2, 30, 40)
  d:Push(2, t)
  local e = NewEdit()
  e:Create(3, wnd)
  e:SetStyle('1', 1)                 -- a numeric text: luabind's conversion, as before
  e:SetLimit(12, 1)
  d:Push(3, e)
  local r = NewRadioButton()         -- the check box's Create and SetSub, inherited
  r:Create('tab.png', 4, wnd)
  r:SetSub(Rect(0, 0, 59, 19), 1)
  d:Push(4, r)
  local b = NewButton()
  b:Create('b.png', 5, wnd)
  b:SetSub(Rect(0, 0, 39, 19), 1)
  b:Show(0)
  d:Push(5, b)
  local rich = NewRich()             -- a method of its own: the rich view's SetPos
  rich:SetShowType(0)
  rich:SetScrollBarOffsetX(9)
  rich:SetPos(100, 50)
  d:Push(6, rich)
  local icon = NewImageList()        -- the image list's Create, its status dropped
  g_iconCreate = select('#', icon:Create('slot.png', 64, 64, 32, 32, 0, 8, wnd))
  d:Push(8, icon)
  g_errors = {}
  for _, call in ipairs({
      function() d:SetPos('a', 1) end,
      function() d:SetPos(1) end,
      function() t:SetDefault('simsun', 'x', 'FF', '1') end,
      function() d:Push(7, d) end,
      function() d:Push(7, nil) end,
      function() local rc = RECT(); rc.left = 'x' end,
      function() icon:Create('slot.png', 64, 64, 32, 32, 0, 8) end}) do
    local ok, message = pcall(call)
    g_errors[#g_errors + 1] = ok and 'ok' or tostring(message)
  end
  return d
end
)lua"),
            1);
  char name[] = "Direct_Main";
  CRXGUI_Dialog* dialog = host.Call(name);
  for (const auto& b : boxes) ADD_FAILURE() << tzp::WideToUtf8(b.text);
  ASSERT_NE(dialog, nullptr);
  lua_State* L = host.m_pLuaState;
  EXPECT_EQ(dialog->m_wID, 11);
  EXPECT_EQ(dialog->m_vSub.Data()[0].right, 99);
  lua_pushnumber(L, 30.9);
  EXPECT_EQ(dialog->m_nX, static_cast<int>(lua_tointeger(L, -1)));
  lua_pop(L, 1);
  EXPECT_EQ(dialog->m_nY, -7);
  EXPECT_EQ(dialog->m_eLock, CRXGUI_Dialog::LOCK_CENTER);
  EXPECT_EQ(dialog->m_bDraged, 0);
  lua_getglobal(L, "g_status");
  EXPECT_EQ(lua_type(L, -1), LUA_TNUMBER);
  EXPECT_EQ(lua_tointeger(L, -1), 1);
  lua_pop(L, 1);
  ASSERT_EQ(dialog->m_mapControl.size(), 6u);
  auto* text = static_cast<CRXGUI_Cooking*>(dialog->m_mapControl.at(2));
  EXPECT_EQ(text->m_strFont, "simsun");
  EXPECT_EQ(text->m_nSize, 14);
  EXPECT_EQ(text->m_dwWidth, 0x7Bu);
  auto* edit = static_cast<CRXGUI_Edit*>(dialog->m_mapControl.at(3));
  EXPECT_EQ(edit->m_eStyle, CRXGUI_Edit::STYLE(1));
  EXPECT_EQ(edit->m_dwLimit, 12u);
  auto* radio = static_cast<CRXGUI_RadioButton*>(dialog->m_mapControl.at(4));
  EXPECT_EQ(radio->m_wID, 4);
  ASSERT_GE(radio->m_vSub.Size(), 2u);
  EXPECT_EQ(radio->m_vSub.Data()[1].left, 15);  // four cells of the 60-pixel strip
  auto* button = static_cast<CRXGUI_Button*>(dialog->m_mapControl.at(5));
  EXPECT_EQ(button->m_bShow, 0);
  EXPECT_EQ(button->m_vSub.Data()[1].left, 10);
  auto* rich = static_cast<CRXGUI_Rich*>(dialog->m_mapControl.at(6));
  EXPECT_EQ(rich->m_nX, 100);
  EXPECT_EQ(rich->m_ScrollBar.m_nX, 109);  // placed by the rich view's own SetPos
  auto* icon = static_cast<CRXGUI_ImageList*>(dialog->m_mapControl.at(8));
  EXPECT_EQ(icon->m_wID, 8);
  EXPECT_EQ(icon->m_dwFrameWidth, 64u);
  EXPECT_EQ(icon->m_dwDestWidth, 32u);
  lua_getglobal(L, "g_iconCreate");
  EXPECT_EQ(lua_tointeger(L, -1), 0);
  lua_pop(L, 1);

  lua_getglobal(L, "g_errors");
  const char* const expected[] = {"No matching overload", "No matching overload", "No matching overload",
                                  "refused, the control is the dialog or holds it", "no control",
                                  "No matching overload", "No matching overload"};
  for (int i = 0; i < 7; ++i) {
    lua_rawgeti(L, -1, i + 1);
    const char* message = lua_tostring(L, -1);
    ASSERT_NE(message, nullptr);
    EXPECT_NE(std::string(message).find(expected[i]), std::string::npos) << i << ": " << message;
    lua_pop(L, 1);
  }
  lua_pop(L, 1);
  RX_DELETE(dialog);
}

// The factories' direct entries: called without arguments they give an instance of the
// object's class (its methods and Lua bases as luabind's would give), owned by C++; any
// other call is luabind's, with its refusal.
TEST_F(ScriptTest, FactoriesGiveTheirClassesObjectsAndOtherCallsGoToTheBinding) {
  ASSERT_EQ(LoadText("factory.lua", R"lua(
function Factory_Main()
  local d = NewDialog()
  d:Create('d.png', 31, g_RXGUI_HWND)
  local b = NewDButton()
  g_dbutton = b.Disable ~= nil and b.SetSub ~= nil
  d:Push(1, b)
  local r = NewRadioButton()
  g_radio = r.SetPin ~= nil and r.SetSub ~= nil
  d:Push(2, r)
  local m = NewMerge()
  g_merge = m.SetXML == nil and m.ChangeMergeImage ~= nil
  d:Push(3, m)
  collectgarbage()
  local ok, message = pcall(function() return NewButton(1) end)
  g_refused = (not ok) and tostring(message) or 'ok'
  return d
end
)lua"),
            1);
  char name[] = "Factory_Main";
  CRXGUI_Dialog* dialog = host.Call(name);
  for (const auto& b : boxes) ADD_FAILURE() << tzp::WideToUtf8(b.text);
  ASSERT_NE(dialog, nullptr);
  lua_State* L = host.m_pLuaState;
  for (const char* flag : {"g_dbutton", "g_radio", "g_merge"}) {
    lua_getglobal(L, flag);
    EXPECT_TRUE(lua_toboolean(L, -1)) << flag;
    lua_pop(L, 1);
  }
  lua_getglobal(L, "g_refused");
  EXPECT_NE(std::string(lua_tostring(L, -1)).find("No matching overload"), std::string::npos);
  lua_pop(L, 1);
  ASSERT_EQ(dialog->m_mapControl.size(), 3u);
  EXPECT_NE(dynamic_cast<CRXGUI_DButton*>(dialog->m_mapControl.at(1)), nullptr);
  EXPECT_NE(dynamic_cast<CRXGUI_RadioButton*>(dialog->m_mapControl.at(2)), nullptr);
  EXPECT_NE(dynamic_cast<CRXGUI_Merge*>(dialog->m_mapControl.at(3)), nullptr);
  RX_DELETE(dialog);
}

// Instances the factories and the constructors make of a class without properties look
// their keys up through the class's table itself; what a script sees is what luabind's
// metatable gives (an image of a slider, which luabind makes, is the reference): methods,
// missing keys, fields of an instance's own, a method of the instance's own, a function
// added to the class, operators, and __finalize at collection (defined on the class after the
// instances were made). A class's first instance in the state keeps luabind's metatable (the
// class's own is made at the second); the first field set hands an instance back to luabind's
// metatable; a class with properties keeps luabind's.
TEST_F(ScriptTest, InstancesOfPlainClassesFindTheirKeysAsLuabindsMetatableDoes) {
  ASSERT_EQ(LoadText("meta.lua", R"lua(
g_final = 0
CRXGUI_Image.Extra = function(self) return 7 end
function Probe(o)
  local out = {}
  local function add(v) out[#out + 1] = tostring(v) end
  add(getmetatable(o))
  add(type(o.Create)) add(type(o.SetSub)) add(type(o.Show)) add(o.Nope) add(type(o.__finalize))
  add(o:Extra())
  add((pcall(tostring, o))) add((pcall(function() return o + 1 end))) add(o == o)
  add((pcall(function() return o.Nope.x end)))
  o:SetPos(3, 4)
  o.extra = 5
  add(o.extra) add(type(o.SetPos))
  o.SetID = function(self, v) self.id = v end
  o:SetID(9)
  add(o.id)
  o:SetPos(5, 6)
  return table.concat(out, ",")
end
function Objects_Main()
  local d = NewDialog()
  g_dialog = d
  g_first = NewImage()
  g_fast = NewImage()
  g_made = CRXGUI_Image()
  local slider = NewSlider()
  g_ref = slider.m_BKImage
  g_text = NewCooking()
  g_plain = NewImage()
  d:Push(5, g_plain)
  d:Push(1, g_fast)
  d:Push(2, g_made)
  d:Push(3, slider)
  d:Push(4, g_text)
  d:Push(6, g_first)
  return d
end
)lua"),
            1);
  char name[] = "Objects_Main";
  CRXGUI_Dialog* dialog = host.Call(name);
  ASSERT_NE(dialog, nullptr);
  lua_State* L = host.m_pLuaState;
  // Whether the global's instance looks keys up through a table (its class's) or a function.
  auto indexType = [L](const char* global) {
    lua_getglobal(L, global);
    int type = LUA_TNONE;
    if (lua_getmetatable(L, -1)) {
      lua_pushliteral(L, "__index");
      lua_rawget(L, -2);
      type = lua_type(L, -1);
      lua_pop(L, 2);
    }
    lua_pop(L, 1);
    return type;
  };
  EXPECT_EQ(indexType("g_first"), LUA_TFUNCTION);
  EXPECT_EQ(indexType("g_fast"), LUA_TTABLE);
  EXPECT_EQ(indexType("g_made"), LUA_TTABLE);
  EXPECT_EQ(indexType("g_plain"), LUA_TTABLE);
  EXPECT_EQ(indexType("g_ref"), LUA_TFUNCTION);
  EXPECT_EQ(indexType("g_text"), LUA_TFUNCTION);  // the text's m_dwMaxLines is a property
  auto probe = [L](const char* global) {
    lua_getglobal(L, "Probe");
    lua_getglobal(L, global);
    std::string result = lua_pcall(L, 1, 1, 0) == LUA_OK ? "" : "error: ";
    result += lua_tostring(L, -1) ? lua_tostring(L, -1) : "?";
    lua_pop(L, 1);
    return result;
  };
  const std::string reference = probe("g_ref");
  EXPECT_EQ(reference, "true,function,function,function,nil,nil,7,true,false,true,false,5,function,9");
  EXPECT_EQ(probe("g_first"), reference);
  EXPECT_EQ(probe("g_fast"), reference);
  EXPECT_EQ(probe("g_made"), reference);
  EXPECT_EQ(indexType("g_fast"), LUA_TFUNCTION);  // luabind's again, with a field of its own
  EXPECT_EQ(indexType("g_made"), LUA_TFUNCTION);
  auto* fast = static_cast<CRXGUI_Image*>(dialog->m_mapControl.at(1));
  auto* made = static_cast<CRXGUI_Image*>(dialog->m_mapControl.at(2));
  auto* slider = static_cast<CRXGUI_Slider*>(dialog->m_mapControl.at(3));
  auto* first = static_cast<CRXGUI_Image*>(dialog->m_mapControl.at(6));
  for (CRXGUI_Control* c : {static_cast<CRXGUI_Control*>(first), static_cast<CRXGUI_Control*>(fast),
                            static_cast<CRXGUI_Control*>(made),
                            static_cast<CRXGUI_Control*>(&slider->m_BKImage)}) {
    EXPECT_EQ(c->m_nX, 5);
    EXPECT_EQ(c->m_nY, 6);
    EXPECT_NE(c->m_wID, 9);  // the instance's own SetID ran instead
  }
  // __finalize at collection, for every instance of the class, made either way.
  ASSERT_EQ(LoadText("final.lua", R"lua(
CRXGUI_Image.__finalize = function(self) g_final = g_final + 1 end
g_first, g_fast, g_made, g_ref, g_text, g_plain = nil, nil, nil, nil, nil, nil
for i = 1, 10 do
  g_dialog:Push(10 + i, NewImage())
  local loose = CRXGUI_Image()
end
g_dialog = nil
collectgarbage() collectgarbage()
)lua"),
            1);
  for (const auto& b : boxes) ADD_FAILURE() << tzp::WideToUtf8(b.text);
  lua_getglobal(L, "g_final");
  // The five made before __finalize was defined, the ten pushed and the ten loose.
  EXPECT_EQ(lua_tointeger(L, -1), 5 + 10 + 10);
  lua_pop(L, 1);
  RX_DELETE(dialog);
}

// The box helpers of Global.lua hand SetDefault (which reads hexadecimal) a whole width in
// upper-case hexadecimal digits and any other width as tostring writes it, whether the width
// was seen before or not: numbers of every kind, texts, more widths than the helpers keep,
// and a tostring put in place of the base library's, which is then called for every width
// that is not whole.
TEST_F(ScriptTest, BoxHelpersGiveTheWidthAsSetDefaultReadsIt) {
  ASSERT_EQ(host.Load(tzft::DataScript("Global.lua").c_str()), 1);
  ASSERT_EQ(LoadText("widths.lua", R"lua(
local seen = {}
local function Spy()
  local spy = {}
  for _, name in ipairs({"Create", "SetPos", "SetStyle", "SetLimit", "SetClip", "Push"}) do
    spy[name] = function() end
  end
  spy.SetDefault = function(self, font, size, colour, width) seen[#seen + 1] = width end
  return spy
end
NewCooking = Spy
NewEdit = Spy
local box = Spy()
local negativeZero = -tonumber("0")
local widths = {120, 292, 120, 0.5, -7, 1e15, 2^53, 0, negativeZero, 0, "120", " 12", math.huge, -math.huge,
                0 / 0, 1 / 3}
for i = 1, 300 do widths[#widths + 1] = i * 7 end
for i = 1, 300 do widths[#widths + 1] = i * 7 end
function Widths_Check(wrap)
  local base = tostring
  local calls = 0
  if wrap then
    tostring = function(v)
      calls = calls + 1
      return "w" .. base(v)
    end
  end
  seen = {}
  local wrong = {}
  for _, width in ipairs(widths) do
    GUI_BoxText(box, 1, 0, 0, width)
    GUI_BoxEdit(box, 2, 0, 0, width, 0, 10)
  end
  for i, width in ipairs(widths) do
    local whole = type(width) == "number" and width >= 0 and width <= 2^53 and math.floor(width) == width
    local want = whole and string.format("%X", width) or tostring(width)
    for k = 2 * i - 1, 2 * i do
      if seen[k] ~= want then wrong[#wrong + 1] = base(width) .. " gave " .. base(seen[k]) end
    end
  end
  tostring = base
  g_wrong = table.concat(wrong, "; ")
  g_calls = calls
end
)lua"),
            1);
  lua_State* L = host.m_pLuaState;
  for (bool wrap : {false, true, false}) {
    lua_getglobal(L, "Widths_Check");
    lua_pushboolean(L, wrap);
    ASSERT_EQ(lua_pcall(L, 1, 0, 0), LUA_OK) << lua_tostring(L, -1);
    lua_getglobal(L, "g_wrong");
    EXPECT_STREQ(lua_tostring(L, -1), "") << "wrapped: " << wrap;
    lua_getglobal(L, "g_calls");
    // With tostring wrapped: once per helper call and once in the check, for each of the
    // eight widths that are not whole (0.5, -7, the two texts, the infinities, NaN, 1/3).
    EXPECT_EQ(lua_tointeger(L, -1), wrap ? 3 * 8 : 0);
    lua_pop(L, 2);
  }
}

// The helpers of Global.lua hand Create the picture's path as g_GUIRes .. name makes it, with
// g_GUIRes the same text again, another text, a number, and a table whose __concat is called
// for every path, then a text again.
TEST_F(ScriptTest, HelpersGiveThePicturesPathAsTheConcatenationMakesIt) {
  ASSERT_EQ(host.Load(tzft::DataScript("Global.lua").c_str()), 1);
  ASSERT_EQ(LoadText("paths.lua", R"lua(
local seen = {}
local function Spy()
  local spy = {}
  for _, name in ipairs({"SetOneSub", "SetPos", "SetLock", "Draged", "SetDefault", "SetSub", "Push", "Show"}) do
    spy[name] = function() end
  end
  spy.Create = function(self, path) seen[#seen + 1] = path end
  return spy
end
NewButton, NewRadioButton, NewImageList, NewMerge, NewCooking = Spy, Spy, Spy, Spy, Spy
local concats = 0
local res = setmetatable({}, {__concat = function(a, b)
  concats = concats + 1
  return "t/" .. b
end})
function Paths_Check()
  local wrong = {}
  for _, value in ipairs({"gui/res/", "gui/res/", "other/", 5, res, res, "gui/res/", "x/"}) do
    g_GUIRes = value
    seen = {}
    local box = Spy()
    GUI_ChainDialog(box, 1, 0, 0, 10, 10, 0)
    GUI_ChainButton(box, 2, 0, 0)
    GUI_ChainRadio(box, 3, 0, 0)
    GUI_ChainIcon(box, 4, 0, 0)
    GUI_ChainFrame(box, 5, 0, 0)
    GUI_Box(Spy, 6, 100, 50, 2)
    GUI_EmptyBox(Spy, 7, 100, 50)
    GUI_BoxButton(box, 8, 0, 0)
    -- (GUI_Box's text is created by id: its Create notes the id, 1.)
    local want = {value .. "box.png", value .. "button.png", value .. "tab.png", value .. "slot.png",
                  GUI_FramePieces(value .. "box.png"), value .. "box.png", 1, value .. "button.png",
                  value .. "button.png", value .. "box.png", value .. "button.png"}
    for k = 1, 11 do
      if seen[k] ~= want[k] then wrong[#wrong + 1] = tostring(value) .. " #" .. k .. ": " .. tostring(seen[k]) end
    end
    if #seen ~= 11 then wrong[#wrong + 1] = tostring(value) .. ": " .. #seen .. " calls" end
  end
  g_wrong = table.concat(wrong, "; ")
  g_concats = concats
end
)lua"),
            1);
  lua_State* L = host.m_pLuaState;
  lua_getglobal(L, "Paths_Check");
  ASSERT_EQ(lua_pcall(L, 0, 0, 0), LUA_OK) << lua_tostring(L, -1);
  lua_getglobal(L, "g_wrong");
  EXPECT_STREQ(lua_tostring(L, -1), "");
  lua_getglobal(L, "g_concats");
  // The table's two rounds: ten paths the helpers made and ten the check made, each round.
  EXPECT_EQ(lua_tointeger(L, -1), 2 * (10 + 10));
  lua_pop(L, 2);
}

// A dialog and its controls as the helpers leave them, in words: class, id, picture, window,
// place, shown, cells, and the texts' font, size, colour and width, the edits' style, limit and clip.
std::string Described(CRXGUI_Dialog* dialog) {
  std::ostringstream out;
  auto describe = [&out](CRXGUI_Control* c) {
    out << typeid(*c).name() << ' ' << c->m_wID << ' ' << c->m_strTexture << ' ' << c->m_dwWnd << ' ' << c->m_nX << ','
        << c->m_nY << ' ' << c->m_bShow;
    for (uint32_t i = 0; i < c->m_vSub.Size(); ++i) {
      const RECT& r = c->m_vSub[i];
      out << " [" << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << ']';
    }
    if (auto* text = dynamic_cast<CRXGUI_Cooking*>(c))
      out << ' ' << text->m_strFont << ' ' << text->m_nSize << ' ' << text->m_dwColor << ' ' << text->m_dwWidth;
    if (auto* edit = dynamic_cast<CRXGUI_Edit*>(c))
      out << ' ' << edit->m_eStyle << ' ' << edit->m_dwLimit << " clip " << edit->m_rcClip.left << ' '
          << edit->m_rcClip.top << ' ' << edit->m_rcClip.right << ' ' << edit->m_rcClip.bottom;

    if (auto* box = dynamic_cast<CRXGUI_Dialog*>(c)) out << " lock " << box->m_eLock << " dragged " << box->m_bDraged;
  };
  describe(dialog);
  for (const auto& entry : dialog->m_mapControl) {
    out << '\n' << entry.first << ": ";
    describe(entry.second);
  }
  return out.str();
}

// Loaded before Global.lua: the Lua helpers kept by name (g_lua), the host's RXGUI_HostHelper
// (g_host), the entries from which the list helpers (GUI_ChainPuts, GUI_BoxPuts, GUI_BoxKeys, GUI_BoxPadKeys) put a list
// (g_from) and the calls of GUI_ChainWindow's helper (g_window) noted.
const char* const kKeepHelpers = R"lua(
local host = RXGUI_HostHelper
g_host = host
g_lua = {}
g_from = {}
g_window = 0
function RXGUI_HostHelper(name, helper, extra)
  g_lua[name] = helper
  local lua = helper
  if name == "GUI_ChainPuts" or name == "GUI_BoxPuts" then
    helper = function(dialog, list, first)
      g_from[#g_from + 1] = first or 1
      return lua(dialog, list, first)
    end
  elseif name == "GUI_BoxKeys" or name == "GUI_BoxPadKeys" then
    helper = function(dialog, list, factory, picture, cell, offset, width, prefix, suffix, first)
      g_from[#g_from + 1] = first or 1
      return lua(dialog, list, factory, picture, cell, offset, width, prefix, suffix, first)
    end
  elseif name == "GUI_ChainWindow" then
    helper = function(...)
      g_window = g_window + 1
      return lua(...)
    end
  end
  return host(name, helper, extra)
end
-- The calls whose outcome or error text under the host's form differs from the Lua helper's
-- (and, when mustFail, those that do not fail), as "i: form's / helper's" apart by "; ".
function g_Differences(calls, form, helper, mustFail)
  local wrong = {}
  for i, call in ipairs(calls) do
    local ok1, e1 = pcall(call, form)
    local ok2, e2 = pcall(call, helper)
    if ok1 ~= ok2 or e1 ~= e2 or (mustFail and ok1) then wrong[#wrong + 1] = i .. ": " .. tostring(e1) .. " / " .. tostring(e2) end
  end
  return table.concat(wrong, "; ")
end
)lua";

// The host's forms of Global.lua's chain helpers build what the Lua helpers build, given the
// same arguments, whether the form does the work itself or hands the call to the helper (a
// global, a factory, tostring or the window not what the helper expects, a dialog with a field
// of its own); they return what the helpers return, and fail with the helpers' texts.
// GUI_ChainPut builds as its Lua form does, and calls a helper a script defines.
// GUI_ChainPuts puts a list as its Lua form does, and hands it to that form at the first entry
// it cannot put itself (a kind's helper, global or factory not the expected one, an entry of
// other values or of a number's other spelling), with that entry and the rest.
TEST_F(ScriptTest, HostHelpersBuildWhatTheLuaHelpersBuild) {
  ASSERT_EQ(LoadText("keep.lua", kKeepHelpers), 1);
  ASSERT_EQ(host.Load(tzft::DataScript("Global.lua").c_str()), 1);
  ASSERT_EQ(LoadText("build.lua", R"lua(
local names = {"GUI_ChainDialog", "GUI_ChainButton", "GUI_ChainRadio", "GUI_ChainIcon", "GUI_ChainList",
               "GUI_BoxText", "GUI_BoxEdit", "GUI_ChainPut", "GUI_ChainPuts"}
g_forms = 0
for _, name in ipairs(names) do
  if type(g_lua[name]) == "function" and _G[name] ~= g_lua[name] then g_forms = g_forms + 1 end
end
local function Build(H)
  local dialog = NewDialog()
  if g_field then dialog.m_note = 1 end
  if H.GUI_ChainDialog(dialog, 7, 10, 20, 100.25, 51, 6) ~= dialog then error("not the dialog") end
  H.GUI_ChainButton(dialog, 1, 8, 24)
  H.GUI_ChainRadio(dialog, 2, 70, -3)
  H.GUI_ChainIcon(dialog, 3, 132, 24)
  H.GUI_ChainList(dialog, 4, 194.7, 24)
  H.GUI_BoxText(dialog, 5, 0, 0, 1000000)
  H.GUI_BoxText(dialog, 8, 3, 4, 0.5)
  H.GUI_BoxEdit(dialog, 6, 1, 2, 88, 1, 70)
  H.GUI_ChainButton(dialog, 9, 1, 1):SetPos(2, 3)
  H.GUI_BoxText(dialog, 10, 1, 1, 30):SetDefault("x", 1, "1", "2")
  H.GUI_ChainPut("b", dialog, 11, 5, 6)
  H.GUI_ChainPut("r", dialog, 12, 5, 6)
  H.GUI_ChainPut("i", dialog, 13, 5, 6)
  H.GUI_ChainPut("l", dialog, 14, 5, 6)
  H.GUI_ChainPut("t", dialog, 15, 5, 6, 120)
  H.GUI_ChainPut("e", dialog, 16, 5, 6, 120, 0, 70)
  local list = {"b 17 5 6", " r 18\t5 6\r", "", "i 19 5 6", "l 20 5 6", "t 21 5 6 120", "e 22 -5 6 88 1 70",
                "t 23 1 2 0", "b 24 0 -60", "t 25 0 0 -120", "e 26 0 0 1 0 0", "  "}
  if g_odd then list[5] = g_odd end
  H.GUI_ChainPuts(dialog, table.concat(list, "\n"))
  H.GUI_ChainPuts(dialog, "")
  return dialog
end
-- A helper a script defines is the one GUI_ChainPut calls, with the arguments given and no others.
function OwnHelper()
  local saved, got = GUI_ChainButton, nil
  GUI_ChainButton = function(...) got = {n = select("#", ...), ...} end
  GUI_ChainPut("b", "d", 4, 5, 6)
  GUI_ChainButton = saved
  return got ~= nil and got.n == 4 and got[1] == "d" and got[2] == 4 and got[4] == 6
end
-- Controls made without instances under keys the dialog has taken: the dialog keeps its own,
-- and the ones made go (the sanitizer tree sees any left).
function TakenKeys()
  local dialog = GUI_ChainDialog(NewDialog(), 7, 0, 0, 10, 10, 6)
  GUI_ChainPuts(dialog, "b 1 0 0\nt 1 5 5 120\ni 2 0 0\nb 2 9 9")
  GUI_ChainPut("l", dialog, 1, 9, 9)
  return dialog
end
function BuildHost() return Build(_G) end
function BuildLua() return Build(g_lua) end
function Errors()
  local calls = {
    function(H) return H.GUI_ChainDialog(nil, 1, 0, 0, 10, 10, 0) end,
    function(H) return H.GUI_ChainDialog(CRXGUI_Dialog(), 1, 0, 0, "w", 10, 0) end,
    function(H) return H.GUI_ChainDialog(CRXGUI_Dialog(), 1, 0, 0, 10, 10) end,
    function(H) return H.GUI_ChainPuts(CRXGUI_Dialog(), "b 1 0 0\nx 2 0 0") end,
    function(H) return H.GUI_ChainPuts(CRXGUI_Dialog(), "b 1 0 0\n7 2 0 0") end,
    function(H) return H.GUI_ChainPuts(CRXGUI_Dialog(), "b 1 0 0\nb\0 2 0 0") end,
    function(H) return H.GUI_ChainPuts(CRXGUI_Dialog(), {}) end,
    function(H) return H.GUI_ChainPuts(CRXGUI_Dialog(), 5) end,
    function(H) return H.GUI_ChainPuts(CRXGUI_Dialog(), "t 1 0 0") end,
  }
  return g_Differences(calls, _G, g_lua)
end
)lua"),
            1);
  lua_State* L = host.m_pLuaState;
  lua_getglobal(L, "g_forms");
  EXPECT_EQ(lua_tointeger(L, -1), 9);
  lua_pop(L, 1);
  // pszFrom: the entries at which the host form of the two lists hands them to the Lua helper
  // (none when the form puts a list itself; the empty list goes to Lua only for what is checked
  // before its entries: the dialog and GUI_ChainPut).
  struct Case {
    const char* pszSet;
    const char* pszUndo;
    const char* pszFrom;
  };
  const Case cases[] = {
      {"", "", ""},
      {"g_GUIRes = 'other/'", "g_GUIRes = 'gui/res/'", ""},
      {"g_GUIRes = 5", "g_GUIRes = 'gui/res/'", "1"},
      {"g_saved = NewButton; NewButton = function() return g_saved() end", "NewButton = g_saved", "1"},
      {"g_saved = NewCooking; NewCooking = function() return g_saved() end", "NewCooking = g_saved", "5"},
      {"g_saved = tostring; tostring = function(v) return 'w' .. g_saved(v) end", "tostring = g_saved", "5"},
      {"g_RXGUI_HWND = g_RXGUI_HWND + 0.5", "g_RXGUI_HWND = g_RXGUI_HWND - 0.5", ""},
      {"g_field = true", "g_field = nil", "1,1"},
      {"g_saved = NewListCtrl; NewListCtrl = function() return g_saved() end", "NewListCtrl = g_saved", "4"},
      {"g_saved = GUI_ChainIcon; GUI_ChainIcon = function(...) return g_saved(...) end", "GUI_ChainIcon = g_saved",
       "3"},
      {"g_saved = GUI_ChainPut; GUI_ChainPut = function(...) return g_saved(...) end", "GUI_ChainPut = g_saved",
       "1,1"},
      // Entries of other values or shapes, which the Lua helper reads.
      {"g_odd = 'b 20 5 6 99'", "g_odd = nil", "4"},
      {"g_odd = 'b 20 5.5 6'", "g_odd = nil", "4"},
      {"g_odd = 'b 20 05 6'", "g_odd = nil", "4"},
      {"g_odd = 'b 20 -0 6'", "g_odd = nil", "4"},
      {"g_odd = 'b 20 1234567890 6'", "g_odd = nil", "4"},
      {"g_odd = 'b 20 0x10 6'", "g_odd = nil", "4"},
      {"g_odd = 'b 20 5 6 \\0'", "g_odd = nil", "4"},
      {"g_odd = 'b 20 5 +6'", "g_odd = nil", "4"},
  };
  std::string plain;
  for (int round = 0; round < 2; ++round)  // a class's first instances, then its later ones
    for (const Case& c : cases) {
      ASSERT_EQ(LoadText("set.lua", c.pszSet), 1) << c.pszSet;
      char hostName[] = "BuildHost", luaName[] = "BuildLua";
      ASSERT_EQ(LoadText("from.lua", "g_from = {}"), 1);
      CRXGUI_Dialog* byHost = host.Call(hostName);
      ASSERT_EQ(LoadText("from.lua", "g_text = table.concat(g_from, ',')"), 1);
      lua_getglobal(L, "g_text");
      EXPECT_STREQ(lua_tostring(L, -1), c.pszFrom) << c.pszSet;
      lua_pop(L, 1);
      CRXGUI_Dialog* byLua = host.Call(luaName);
      ASSERT_NE(byHost, nullptr) << c.pszSet;
      ASSERT_NE(byLua, nullptr) << c.pszSet;
      EXPECT_EQ(Described(byHost), Described(byLua)) << c.pszSet;
      if (plain.empty()) plain = Described(byHost);
      RX_DELETE(byHost);
      RX_DELETE(byLua);
      ASSERT_EQ(LoadText("undo.lua", c.pszUndo), 1) << c.pszUndo;
    }
  for (const auto& b : boxes) ADD_FAILURE() << tzp::WideToUtf8(b.text);
  // What the plain case built: the box picture, the dialog's cell of 100.25 x 51, the button's.
  EXPECT_NE(plain.find("gui/res/box.png"), std::string::npos) << plain;
  EXPECT_NE(plain.find("[0 0 99 50]"), std::string::npos) << plain;
  EXPECT_NE(plain.find("1: " + std::string(typeid(CRXGUI_Button).name()) + " 1 gui/res/button.png"), std::string::npos)
      << plain;
  {
    ASSERT_EQ(LoadText("from.lua", "g_from = {}"), 1);
    char name[] = "TakenKeys";
    CRXGUI_Dialog* dialog = host.Call(name);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->m_mapControl.size(), 2u);
    EXPECT_NE(dynamic_cast<CRXGUI_Button*>(dialog->m_mapControl.at(1)), nullptr);
    EXPECT_NE(dynamic_cast<CRXGUI_ImageList*>(dialog->m_mapControl.at(2)), nullptr);
    EXPECT_EQ(dialog->m_mapControl.at(2)->m_nX, 0);
    RX_DELETE(dialog);
    ASSERT_EQ(LoadText("from.lua", "g_text = table.concat(g_from, ',')"), 1);
    lua_getglobal(L, "g_text");
    EXPECT_STREQ(lua_tostring(L, -1), "");
    lua_pop(L, 1);
  }
  lua_getglobal(L, "OwnHelper");
  ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK) << lua_tostring(L, -1);
  EXPECT_TRUE(lua_toboolean(L, -1));
  lua_pop(L, 1);
  lua_getglobal(L, "Errors");
  ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK) << lua_tostring(L, -1);
  EXPECT_STREQ(lua_tostring(L, -1), "");
  lua_pop(L, 1);
}

// The host's form of GUI_ChainWindow builds what the steps of a generated main function build
// with the Lua helpers (GUI_ChainDialog, GUI_ChainPuts, the dialog's Show), whether it does the
// work itself, hands the whole call to its Lua helper (a helper, GUI_ChainPut, g_GUIRes, the
// shown flag or the dialog not what it expects) or hands the list to the list's Lua helper at an
// entry it cannot put; it returns the dialog and fails with the Lua helper's texts (a shown
// flag that is no number among them).

TEST_F(ScriptTest, HostWindowFormBuildsWhatTheLuaHelpersBuild) {
  ASSERT_EQ(LoadText("keep.lua", kKeepHelpers), 1);
  ASSERT_EQ(host.Load(tzft::DataScript("Global.lua").c_str()), 1);
  ASSERT_EQ(LoadText("build.lua", R"lua(
g_shown = 1
g_form = GUI_ChainWindow ~= g_lua.GUI_ChainWindow
local function Steps(dialog, id, x, y, width, height, lock, shown, list)
  dialog = g_lua.GUI_ChainDialog(dialog, id, x, y, width, height, lock)
  g_lua.GUI_ChainPuts(dialog, list)
  dialog:Show(shown)
  return dialog
end
local function Build(window)
  local dialog = NewDialog()
  if g_field then dialog.m_note = 1 end
  local list = {"b 1 8 24", "r 2 70 -3", "i 3 5 6", "l 4 5 6", "t 5 5 6 120", "e 6 -5 6 88 1 70", "", "b 7 0 0"}
  if g_odd then list[4] = g_odd end
  if window(dialog, 7, 10, 20, 100.25, 51, 6, g_shown, table.concat(list, "\n")) ~= dialog then
    error("not the dialog")
  end
  return dialog
end
function BuildHost() return Build(GUI_ChainWindow) end
function BuildSteps() return Build(Steps) end
function Errors()
  local calls = {
    function(W) return W(nil, 1, 0, 0, 10, 10, 0, 1, "b 1 0 0") end,
    function(W) return W(CRXGUI_Dialog(), 1, 0, 0, "w", 10, 0, 1, "b 1 0 0") end,
    function(W) return W(CRXGUI_Dialog(), 1, 0, 0, 10, 10, 0, 1) end,
    function(W) return W(CRXGUI_Dialog(), 1, 0, 0, 10, 10, 0, 1, {}) end,
    function(W) return W(CRXGUI_Dialog(), 1, 0, 0, 10, 10, 0, 1, "b 1 0 0\nx 2 0 0") end,
    function(W) return W(CRXGUI_Dialog(), 1, 0, 0, 10, 10, 0, {}, "b 1 0 0") end,
    function(W) return W(CRXGUI_Dialog(), 1, 0, 0, 10, 10, 0, "1", "b 1 0 0") end,
  }
  return g_Differences(calls, GUI_ChainWindow, g_lua.GUI_ChainWindow, true)
end
)lua"),
            1);
  lua_State* L = host.m_pLuaState;
  lua_getglobal(L, "g_form");
  EXPECT_TRUE(lua_toboolean(L, -1));
  lua_pop(L, 1);
  // pszFrom: the entries at which the list went to its Lua helper; nWindow: whether the whole
  // call went to GUI_ChainWindow's Lua helper.
  struct Case {
    const char* pszSet;
    const char* pszUndo;
    const char* pszFrom;
    int nWindow;
  };
  const Case cases[] = {
      {"", "", "", 0},
      {"g_GUIRes = 'other/'", "g_GUIRes = 'gui/res/'", "", 0},
      {"g_RXGUI_HWND = g_RXGUI_HWND + 0.5", "g_RXGUI_HWND = g_RXGUI_HWND - 0.5", "", 0},
      {"g_shown = 0", "g_shown = 1", "", 0},
      {"g_shown = 0.5", "g_shown = 1", "", 0},
      {"g_saved = NewCooking; NewCooking = function() return g_saved() end", "NewCooking = g_saved", "5", 0},
      {"g_odd = 'l 4 5.5 6'", "g_odd = nil", "4", 0},
      {"g_odd = 'l 4 5 6 7'", "g_odd = nil", "4", 0},
      {"g_GUIRes = 5", "g_GUIRes = 'gui/res/'", "1", 1},
      {"g_field = true", "g_field = nil", "1", 1},
      {"g_saved = GUI_ChainDialog; GUI_ChainDialog = function(...) return g_saved(...) end",
       "GUI_ChainDialog = g_saved", "", 1},
      {"g_saved = GUI_ChainPuts; GUI_ChainPuts = function(...) return g_saved(...) end", "GUI_ChainPuts = g_saved", "",
       1},
      {"g_saved = GUI_ChainPut; GUI_ChainPut = function(...) return g_saved(...) end", "GUI_ChainPut = g_saved", "1",
       1},
      // The host's form of another environment in place of each helper, after the forms of this
      // one were found (and kept) by the cases above: the whole call goes to the Lua helper.
      {"g_saved = GUI_ChainDialog; GUI_ChainDialog = g_host('GUI_ChainDialog', load('return function(...) return "
       "g_lua.GUI_ChainDialog(...) end', '=other', 't', setmetatable({}, {__index = _G}))())",
       "GUI_ChainDialog = g_saved", "", 1},
      {"g_saved = GUI_ChainPuts; GUI_ChainPuts = g_host('GUI_ChainPuts', load('return function(...) return "
       "g_lua.GUI_ChainPuts(...) end', '=other', 't', setmetatable({}, {__index = _G}))())",
       "GUI_ChainPuts = g_saved", "", 1},
      {"g_saved = GUI_ChainPut; GUI_ChainPut = g_host('GUI_ChainPut', load('return function(...) return "
       "g_lua.GUI_ChainPut(...) end', '=other', 't', setmetatable({}, {__index = _G}))(), {b = 'GUI_ChainButton', "
       "r = 'GUI_ChainRadio', i = 'GUI_ChainIcon', l = 'GUI_ChainList', t = 'GUI_BoxText', e = 'GUI_BoxEdit'})",
       "GUI_ChainPut = g_saved", "1", 1},
      // Back to this environment's forms after another's: found again as they were.
      {"", "", "", 0},
  };
  std::string plain;
  for (int round = 0; round < 2; ++round)  // a class's first instances, then its later ones
    for (const Case& c : cases) {
      ASSERT_EQ(LoadText("set.lua", c.pszSet), 1) << c.pszSet;
      char hostName[] = "BuildHost", stepsName[] = "BuildSteps";
      ASSERT_EQ(LoadText("from.lua", "g_from = {}; g_window = 0"), 1);
      CRXGUI_Dialog* byHost = host.Call(hostName);
      ASSERT_EQ(LoadText("from.lua", "g_text = table.concat(g_from, ',')"), 1);
      lua_getglobal(L, "g_text");
      EXPECT_STREQ(lua_tostring(L, -1), c.pszFrom) << c.pszSet;
      lua_getglobal(L, "g_window");
      EXPECT_EQ(lua_tointeger(L, -1), c.nWindow) << c.pszSet;
      lua_pop(L, 2);
      CRXGUI_Dialog* bySteps = host.Call(stepsName);
      ASSERT_NE(byHost, nullptr) << c.pszSet;
      ASSERT_NE(bySteps, nullptr) << c.pszSet;
      EXPECT_EQ(Described(byHost), Described(bySteps)) << c.pszSet;
      if (plain.empty()) plain = Described(byHost);
      RX_DELETE(byHost);
      RX_DELETE(bySteps);
      ASSERT_EQ(LoadText("undo.lua", c.pszUndo), 1) << c.pszUndo;
    }
  for (const auto& b : boxes) ADD_FAILURE() << tzp::WideToUtf8(b.text);
  // The plain case: the box picture, the cell of 100.25 x 51, shown, the first button, the
  // edit's place.
  EXPECT_NE(plain.find("gui/res/box.png"), std::string::npos) << plain;
  EXPECT_NE(plain.find("[0 0 99 50]"), std::string::npos) << plain;
  EXPECT_NE(plain.find("10,20 1"), std::string::npos) << plain;
  EXPECT_NE(plain.find("1: " + std::string(typeid(CRXGUI_Button).name()) + " 1 gui/res/button.png"), std::string::npos)
      << plain;
  EXPECT_NE(plain.find("-5,6"), std::string::npos) << plain;
  lua_getglobal(L, "Errors");
  ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK) << lua_tostring(L, -1);
  EXPECT_STREQ(lua_tostring(L, -1), "");
  lua_pop(L, 1);
}

// A generated main function given to GUI_WindowMain: the host's form builds what the main
// function builds, for a factory's dialog and a class's (made without a Lua instance when Call
// calls it), and runs the main function itself for any call whose checks do not pass; its
// errors are the main function's.
TEST_F(ScriptTest, HostMainFormBuildsWhatItsMainFunctionBuilds) {
  ASSERT_EQ(LoadText("keep.lua", kKeepHelpers), 1);
  ASSERT_EQ(host.Load(tzft::DataScript("Global.lua").c_str()), 1);
  ASSERT_EQ(LoadText("mains.lua", R"lua(
g_main = 0
g_form = GUI_WindowMain
local plain = "b 1 8 24\nr 2 70 -3\ni 3 5 6\nl 4 5 6\nt 5 5 6 120\ne 6 -5 6 88 1 70\n\nb 7 0 0"
local odd = "b 1 8 24\nl 2 5.5 6\nb 3 0 0"
-- Each main function counts its runs beside what it builds.
local function Define(name, factory, list)
  local main = load("local list = ...; return function() g_main = g_main + 1; return GUI_ChainWindow(" .. factory ..
                    "(), 7, 10, 20, 100.25, 51, 6, 1, list) end", "=" .. name, "t", _ENV)(list)
  _ENV[name .. "_Lua"] = main
  _ENV[name] = GUI_WindowMain(main, factory, 7, 10, 20, 100.25, 51, 6, 1, list)
  _ENV[name .. "_FromLua"] = function() return _ENV[name]() end
end
Define("ByFactory", "NewDialog", plain)
Define("ByClass", "CRXGUI_Dialog", plain)
Define("Odd", "NewDialog", odd)
)lua"),
            1);
  lua_State* L = host.m_pLuaState;
  lua_getglobal(L, "ByFactory");
  EXPECT_TRUE(lua_iscfunction(L, -1));  // the host's form
  lua_pop(L, 1);
  // pszMain: the main function called; nMain: the runs of its Lua function; nWindow: the calls
  // of GUI_ChainWindow's Lua helper.
  struct Case {
    const char* pszSet;
    const char* pszUndo;
    const char* pszMain;
    int nMain;
    int nWindow;
  };
  const Case cases[] = {
      {"", "", "ByFactory", 0, 0},
      {"", "", "ByClass", 0, 0},
      {"", "", "ByFactory_FromLua", 0, 0},
      {"", "", "ByClass_FromLua", 0, 0},
      {"", "", "Odd", 0, 0},  // the list's third entry by its Lua helper
      {"g_saved = NewCooking; NewCooking = function() return g_saved() end", "NewCooking = g_saved", "ByFactory", 0,
       0},
      {"g_saved = NewCooking; NewCooking = function() return g_saved() end", "NewCooking = g_saved", "ByClass", 0, 0},
      {"g_GUIRes = 5", "g_GUIRes = 'gui/res/'", "ByFactory", 1, 1},
      {"g_GUIRes = 5", "g_GUIRes = 'gui/res/'", "ByClass", 1, 1},
      {"g_saved = NewDialog; NewDialog = function() return g_saved() end", "NewDialog = g_saved", "ByFactory", 0, 0},
      {"g_saved = CRXGUI_Dialog; CRXGUI_Dialog = function() return g_saved() end", "CRXGUI_Dialog = g_saved",
       "ByClass", 0, 0},
      {"g_saved = GUI_ChainWindow; GUI_ChainWindow = function(...) return g_saved(...) end",
       "GUI_ChainWindow = g_saved", "ByFactory", 1, 0},
      {"g_saved = GUI_ChainPuts; GUI_ChainPuts = function(...) return g_saved(...) end", "GUI_ChainPuts = g_saved",
       "ByClass", 1, 1},
      {"", "", "ByClass", 0, 0},
  };
  std::string plain;
  for (int round = 0; round < 2; ++round)  // a class's first instances, then its later ones
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.pszMain) + ": " + c.pszSet);
      ASSERT_EQ(LoadText("set.lua", c.pszSet), 1);
      ASSERT_EQ(LoadText("count.lua", "g_main = 0; g_window = 0"), 1);
      std::string name = c.pszMain;
      CRXGUI_Dialog* byForm = host.Call(&name[0]);
      lua_getglobal(L, "g_main");
      EXPECT_EQ(lua_tointeger(L, -1), c.nMain);
      lua_getglobal(L, "g_window");
      EXPECT_EQ(lua_tointeger(L, -1), c.nWindow);
      lua_pop(L, 2);
      std::string lua = name.substr(0, name.find('_')) + "_Lua";
      CRXGUI_Dialog* byLua = host.Call(&lua[0]);
      ASSERT_NE(byForm, nullptr);
      ASSERT_NE(byLua, nullptr);
      EXPECT_EQ(Described(byForm), Described(byLua));
      if (plain.empty()) plain = Described(byForm);
      RX_DELETE(byForm);
      RX_DELETE(byLua);
      ASSERT_EQ(LoadText("undo.lua", c.pszUndo), 1);
    }
  for (const auto& b : boxes) ADD_FAILURE() << tzp::WideToUtf8(b.text);
  EXPECT_NE(plain.find("[0 0 99 50]"), std::string::npos) << plain;
  EXPECT_NE(plain.find("-5,6"), std::string::npos) << plain;
  // The main function's own errors: the same box for the form and the main function (none after
  // the factory made its dialog, which Lua does not own).
  for (const char* set : {"NewDialog = nil", "NewDialog = {}", "NewDialog = function() return 5 end"}) {
    SCOPED_TRACE(set);
    ASSERT_EQ(LoadText("break.lua", std::string("g_k1 = NewDialog; ") + set), 1);
    boxes.clear();
    char form[] = "ByFactory", lua[] = "ByFactory_Lua";
    EXPECT_EQ(host.Call(form), nullptr);
    EXPECT_EQ(host.Call(lua), nullptr);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, boxes[1].text);
    ASSERT_EQ(LoadText("mend.lua", "NewDialog = g_k1"), 1);
  }
  // Another call shape: GUI_WindowMain's Lua helper, the main function given back.
  ASSERT_EQ(LoadText("other.lua", "g_other = g_form(ByFactory_Lua, 'NewDialog', 7) == ByFactory_Lua"), 1);
  lua_getglobal(L, "g_other");
  EXPECT_TRUE(lua_toboolean(L, -1));
  lua_pop(L, 1);
}

// The host's forms of the boxes' helpers (GUI_BoxButton, and the parts of GUI_EmptyBox and
// GUI_Box after their factory's call) build what the Lua helpers build, given the same
// arguments, whether the form does the work itself or hands the call to the helper (a global,
// a factory, tostring or the window not what the helper expects, a dialog with a field of its
// own, arguments of other types: a width or a button count as a text, a fractional count);
// they return what the helpers return and fail with the helpers' texts; GUI_Box and
// GUI_EmptyBox build through them what the Lua parts build of the factory's dialog. So do the
// forms of GUI_CellControl (the three factories it takes, placed or not, and a factory, cell
// or picture it does not take), GUI_MarkupText, and GUI_BoxPut, which calls the helper of the
// kind (a script's own too) and keeps no control.
TEST_F(ScriptTest, HostBoxHelpersBuildWhatTheLuaHelpersBuild) {
  ASSERT_EQ(LoadText("keep.lua", R"lua(
local host = RXGUI_HostHelper
g_lua, g_host = {}, {}
function RXGUI_HostHelper(name, helper, extra)
  g_lua[name] = helper
  g_host[name] = host(name, helper, extra)
  return g_host[name]
end
)lua"),
            1);
  ASSERT_EQ(host.Load(tzft::DataScript("Global.lua").c_str()), 1);
  ASSERT_EQ(LoadText("build.lua", R"lua(
g_forms = 0
for _, name in ipairs({"GUI_BoxButton", "GUI_EmptyBoxOf", "GUI_BoxOf", "GUI_CellControl", "GUI_MarkupText",
                       "GUI_BoxPut"}) do
  if type(g_lua[name]) == "function" and g_host[name] ~= g_lua[name] and type(g_host[name]) == "function" then
    g_forms = g_forms + 1
  end
end
local function Dialog()
  local dialog = NewDialog()
  if g_field then dialog.m_note = 1 end
  return dialog
end
local builds = {
  buttons = function(H)
    local dialog = Dialog()
    H.GUI_BoxButton(dialog, 1, 8, 24)
    H.GUI_BoxButton(dialog, 2, 70.5, -3, 1)
    H.GUI_BoxButton(dialog, 3, 132, 24, 0)
    H.GUI_BoxButton(dialog, 4, 194, 24, false)
    H.GUI_BoxButton(dialog, 5, 1, 2, nil)
    H.GUI_BoxButton(dialog, 6, 1, 2, 0.75)
    H.GUI_BoxButton(dialog, 7, 1, 2, 2)
    H.GUI_BoxButton(dialog, 8, 1, 1):SetPos(2, 3)
    H.GUI_BoxButton(dialog, 9, 1, 1, 1):Show(0)
    return dialog
  end,
  empty = function(H)
    local dialog = Dialog()
    if H.GUI_EmptyBoxOf(dialog, 7, 312, 130) ~= dialog then error("not the dialog") end
    return dialog
  end,
  emptyOdd = function(H) return H.GUI_EmptyBoxOf(Dialog(), 8, 100.25, "51") end,
  box = function(H) return H.GUI_BoxOf(Dialog(), 9, 300, 161, 2) end,
  boxOne = function(H) return H.GUI_BoxOf(Dialog(), 10, 361, 200.5, 1) end,
  boxNone = function(H) return H.GUI_BoxOf(Dialog(), 11, 800, 600, 0) end,
  boxNil = function(H) return H.GUI_BoxOf(Dialog(), 12, 801, 601, nil) end,
  boxFalse = function(H) return H.GUI_BoxOf(Dialog(), 13, 100, 100, false) end,
  boxHalf = function(H) return H.GUI_BoxOf(Dialog(), 14, 120, 90, 1.5) end,
  boxText = function(H) return H.GUI_BoxOf(Dialog(), 15, 120, 90, "2") end,
  boxMany = function(H) return H.GUI_BoxOf(Dialog(), 16, 120, 90, 9) end,
  whole = function(H) return H.GUI_Box(Dialog, 17, 300, 160, 2) end,
  cells = function(H)
    local dialog, cell = Dialog(), GUI_Rect(0, 0, 87, 21)
    H.GUI_CellControl(dialog, 1, 5, 6, NewButton, "a.png", cell)
    H.GUI_CellControl(dialog, 2, nil, nil, NewCheckBox, "b.png", cell)
    H.GUI_CellControl(dialog, 3, 7.5, -8, NewRadioButton, "c.png", GUI_Rect(0, 0, 719, 59)):SetPos(1, 2)
    H.GUI_CellControl(dialog, 4, 1, 2, function() return NewButton() end, "d.png", cell)
    H.GUI_CellControl(dialog, 5, 1, 2, NewButton, "e.png", nil)
    return dialog
  end,
  puts = function(H)
    local dialog = Dialog()
    H.GUI_BoxPut("b", dialog, 1, 8, 24)
    H.GUI_BoxPut("b", dialog, 2, 8, 24, 1)
    H.GUI_BoxPut("t", dialog, 3, 5, 6, 120)
    H.GUI_BoxPut("e", dialog, 4, 5, 6, 120, 1, 16)
    H.GUI_BoxPut("c", dialog, 5, nil, nil, NewButton, "k.png", GUI_Rect(0, 0, 87, 21))
    H.GUI_BoxPut("c", dialog, 6, 3, 4, NewRadioButton, "t.png", GUI_Rect(0, 0, 383, 27))
    H.GUI_BoxPut("m", dialog, 7, 20, "<Root><div><char>7</char></div></Root>")
    return dialog
  end,
  markup = function(H)
    local dialog = Dialog()
    H.GUI_MarkupText(dialog, 5, 20, "<Root><div><char>1</char></div></Root>")
    H.GUI_MarkupText(dialog, 6, 0.5, "<Root><div Algin = Center><char>x</char></div></Root>"):SetPos(3, 4)
    H.GUI_MarkupText(dialog, 7, "20", "<Root><div><char>2</char></div></Root>")
    return dialog
  end,
  wholeEmpty = function(H) return H.GUI_EmptyBox(function() return Dialog() end, 18, 520, 400) end,
}
g_kinds = {}
local host = setmetatable({GUI_Box = GUI_Box, GUI_EmptyBox = GUI_EmptyBox}, {__index = g_host})
local putKinds = {b = "GUI_BoxButton", t = "GUI_BoxText", e = "GUI_BoxEdit", c = "GUI_CellControl", m = "GUI_MarkupText"}
host.GUI_BoxPut = GUI_BoxPut
local lua = setmetatable({
  GUI_BoxPut = function(kind, ...) g_lua[putKinds[kind]](...) end,
  GUI_Box = function(factory, ...) return g_lua.GUI_BoxOf(factory(), ...) end,
  GUI_EmptyBox = function(factory, ...) return g_lua.GUI_EmptyBoxOf(factory(), ...) end}, {__index = g_lua})
for kind, build in pairs(builds) do
  g_kinds[#g_kinds + 1] = kind
  _G["Host_" .. kind] = function() return build(host) end
  _G["Lua_" .. kind] = function() return build(lua) end
end
table.sort(g_kinds)
-- A helper a script defines is the one GUI_BoxPut calls, with the arguments given and no others;
-- GUI_BoxPut returns nothing.
function OwnBoxHelper()
  local saved, got = GUI_CellControl, nil
  GUI_CellControl = function(...) got = {n = select("#", ...), ...} return 1 end
  local results = select("#", GUI_BoxPut("c", "d", 4, nil, nil, 7))
  GUI_CellControl = saved
  return results == 0 and got ~= nil and got.n == 5 and got[1] == "d" and got[2] == 4 and got[3] == nil and got[5] == 7
end
function Errors()
  local calls = {
    function(H) return H.GUI_BoxButton(CRXGUI_Dialog(), 1, 0, 0, "shown") end,
    function(H) return H.GUI_EmptyBoxOf(nil, 1, 10, 10) end,
    function(H) return H.GUI_EmptyBoxOf(CRXGUI_Dialog(), 1, "w", 10) end,
    function(H) return H.GUI_BoxOf(CRXGUI_Dialog(), 1, 10, 10, {}) end,
    function(H) return H.GUI_BoxOf(CRXGUI_Dialog(), 1, 10, 10, "x") end,
    function(H) return H.GUI_BoxOf(nil, 1, 10, 10, 1) end,
    function(H) return H.GUI_CellControl(CRXGUI_Dialog(), 1, 0, 0, nil, "a.png", GUI_Rect(0, 0, 1, 1)) end,
    function(H) return H.GUI_CellControl(CRXGUI_Dialog(), 1, 0, 0, 5, "a.png", GUI_Rect(0, 0, 1, 1)) end,
  }
  local wrong = {}
  for i, call in ipairs(calls) do
    local ok1, e1 = pcall(call, g_host)
    local ok2, e2 = pcall(call, g_lua)
    if ok1 ~= ok2 or e1 ~= e2 or ok1 then wrong[#wrong + 1] = i .. ": " .. tostring(e1) .. " / " .. tostring(e2) end
  end
  collectgarbage()
  return table.concat(wrong, "; ")
end
)lua"),
            1);
  lua_State* L = host.m_pLuaState;
  lua_getglobal(L, "g_forms");
  EXPECT_EQ(lua_tointeger(L, -1), 6);
  lua_pop(L, 1);
  std::vector<std::string> kinds;
  lua_getglobal(L, "g_kinds");
  for (int i = 1; lua_rawgeti(L, -1, i), lua_isstring(L, -1); ++i) {
    kinds.push_back(lua_tostring(L, -1));
    lua_pop(L, 1);
  }
  lua_pop(L, 2);
  ASSERT_EQ(kinds.size(), 16u);
  const char* const cases[][2] = {
      {"", ""},
      {"g_GUIRes = 'other/'", "g_GUIRes = 'gui/res/'"},
      {"g_GUIRes = 5", "g_GUIRes = 'gui/res/'"},
      {"g_saved = NewButton; NewButton = function() return g_saved() end", "NewButton = g_saved"},
      {"g_saved = NewCooking; NewCooking = function() return g_saved() end", "NewCooking = g_saved"},
      {"g_saved = tostring; tostring = function(v) return 'w' .. g_saved(v) end", "tostring = g_saved"},
      {"g_RXGUI_HWND = g_RXGUI_HWND + 0.5", "g_RXGUI_HWND = g_RXGUI_HWND - 0.5"},
      {"g_field = true", "g_field = nil"},
      {"g_saved = g_Font; g_Font = 'other'", "g_Font = g_saved"},
  };
  std::map<std::string, std::string> plain;
  for (int round = 0; round < 2; ++round)  // a class's first instances, then its later ones
    for (const auto& c : cases) {
      ASSERT_EQ(LoadText("set.lua", c[0]), 1) << c[0];
      for (const std::string& kind : kinds) {
        std::string hostName = "Host_" + kind, luaName = "Lua_" + kind;
        CRXGUI_Dialog* byHost = host.Call(&hostName[0]);
        CRXGUI_Dialog* byLua = host.Call(&luaName[0]);
        for (const auto& b : boxes) ADD_FAILURE() << kind << ' ' << c[0] << ": " << tzp::WideToUtf8(b.text);
        boxes.clear();
        ASSERT_NE(byHost, nullptr) << kind << ' ' << c[0];
        ASSERT_NE(byLua, nullptr) << kind << ' ' << c[0];
        EXPECT_EQ(Described(byHost), Described(byLua)) << kind << ' ' << c[0];
        if (!plain.count(kind)) plain[kind] = Described(byHost);
        RX_DELETE(byHost);
        RX_DELETE(byLua);
      }
      ASSERT_EQ(LoadText("undo.lua", c[1]), 1) << c[1];
    }
  for (const auto& b : boxes) ADD_FAILURE() << tzp::WideToUtf8(b.text);
  // What the plain cases built: the box's picture, cell, centred place, anchor and drag; its
  // text and buttons; the buttons' picture, cell and shown states.
  const std::string button = typeid(CRXGUI_Button).name(), text = typeid(CRXGUI_Cooking).name();
  auto has = [&plain](const char* kind, const std::string& part) {
    EXPECT_NE(plain[kind].find(part), std::string::npos) << kind << ": " << part << "\n" << plain[kind];
  };
  has("empty", " 244,235 ");
  has("empty", " [0 0 311 129] lock 6 dragged 1");
  has("box", " 0 [0 0 299 160] lock 6 dragged 1");
  has("box", "\n1: " + text + " 1  ");
  has("box", " 10,10 1 arial 12 ");
  has("box", "\n3: " + button + " 3 gui/res/button.png ");
  // The boxes' buttons: four 80 x 20 states of button.png's first row.
  has("box", " 160,133 1 [0 0 79 19] [80 0 159 19]");
  EXPECT_EQ(plain["box"].find("\n4: "), std::string::npos) << plain["box"];
  EXPECT_NE(plain["boxHalf"].find("\n2: "), std::string::npos) << plain["boxHalf"];
  EXPECT_EQ(plain["boxHalf"].find("\n3: "), std::string::npos) << plain["boxHalf"];
  has("buttons", " 132,24 0 [0 0 79 19] [80 0 159 19]");
  has("buttons", " 194,24 0 [0 0 79 19]");
  has("buttons", " 70,-3 1 [0 0 79 19]");
  has("buttons", "\n7: " + button + " 7 gui/res/button.png ");
  has("cells", "\n1: " + button + " 1 a.png ");
  has("cells", " 5,6 1 [0 0 21 21] [22 0 43 21]");
  has("cells", "\n2: " + std::string(typeid(CRXGUI_CheckBox).name()) + " 2 b.png ");
  has("cells", "\n3: " + std::string(typeid(CRXGUI_RadioButton).name()) + " 3 c.png ");
  has("cells", " 1,2 1 [0 0 179 59]");
  has("markup", "\n5: " + text + " 5  ");
  has("markup", " 0,0 1 arial 12 4294967295 32");
  has("puts", "\n6: " + std::string(typeid(CRXGUI_RadioButton).name()) + " 6 t.png ");
  has("puts", "\n7: " + text + " 7  ");
  lua_getglobal(L, "OwnBoxHelper");
  ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK) << lua_tostring(L, -1);
  EXPECT_TRUE(lua_toboolean(L, -1));
  lua_pop(L, 1);
  lua_getglobal(L, "Errors");
  ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK) << lua_tostring(L, -1);
  EXPECT_STREQ(lua_tostring(L, -1), "");
  lua_pop(L, 1);
}

// The host's form of GUI_BoxPuts builds what its Lua helper builds with the Lua GUI_BoxPut and
// the kinds' Lua helpers, whether it puts the list itself or hands it to its Lua helper at an
// entry it cannot put (a kind's helper, factory, tostring, font or picture not what the forms
// expect, a dialog with a field of its own, GUI_BoxPut not the host's, entries of other values or
// shapes); controls under keys the dialog has taken go, and it fails with the helper's texts.
TEST_F(ScriptTest, HostBoxListFormBuildsWhatTheLuaHelpersBuild) {
  ASSERT_EQ(LoadText("keep.lua", kKeepHelpers), 1);
  ASSERT_EQ(host.Load(tzft::DataScript("Global.lua").c_str()), 1);
  ASSERT_EQ(LoadText("build.lua", R"lua(
g_form = type(g_lua.GUI_BoxPuts) == "function" and GUI_BoxPuts ~= g_lua.GUI_BoxPuts
local function Build(puts)
  local dialog = NewDialog()
  if g_field then dialog.m_note = 1 end
  local list = {"b 1 8 24", " t 2\t5 6 120\r", "", "e 3 -5 6 88 1 70", "b 4 70 -3 1", "b 5 1 2 0", "t 6 1 2 0",
                "b 7 0 -60 2", "e 8 0 0 1 0 0", "  "}
  if g_odd then list[5] = g_odd end
  puts(dialog, table.concat(list, "\n"))
  puts(dialog, "")
  return dialog
end
function BuildHost() return Build(GUI_BoxPuts) end
-- The whole list through the Lua helpers: GUI_BoxPuts, GUI_BoxPut and the kinds' helpers.
local luaNames = {"GUI_BoxPut", "GUI_BoxButton", "GUI_BoxText", "GUI_BoxEdit"}
function BuildLua()
  local saved = {}
  for _, name in ipairs(luaNames) do saved[name], _G[name] = _G[name], g_lua[name] end
  local ok, dialog = pcall(Build, g_lua.GUI_BoxPuts)
  for name, helper in pairs(saved) do _G[name] = helper end
  if not ok then error(dialog) end
  return dialog
end
-- Controls made without instances under keys the dialog has taken: the dialog keeps its own,
-- and the ones made go (the sanitizer tree sees any left or used after they went).
function TakenKeys()
  local dialog = NewDialog()
  GUI_BoxPuts(dialog, "b 1 0 0\nb 1 5 5 1\nt 1 5 5 120\ne 1 0 0 9 0 4\nt 2 7 7 30\nb 2 9 9 1")
  GUI_BoxPut("b", dialog, 2, 9, 9, 1)
  GUI_BoxPut("c", dialog, 2, nil, nil, NewButton, "k.png", GUI_Rect(0, 0, 1, 1))
  GUI_BoxPut("c", dialog, 2, 3, 3, NewCheckBox, "k.png", GUI_Rect(0, 0, 1, 1))
  GUI_BoxPut("m", dialog, 2, 20, "<Root><div><char>2</char></div></Root>")
  return dialog
end
-- A box made of a dialog whose text and button keys are taken already.
function TakenBoxKeys()
  return GUI_Box(function()
    local dialog = NewDialog()
    GUI_BoxPuts(dialog, "t 1 5 5 30\nt 2 5 5 30")
    return dialog
  end, 9, 100, 100, 1)
end
function Errors()
  local calls = {
    function(P) return P(CRXGUI_Dialog(), "b 1 0 0\nx 2 0 0") end,
    function(P) return P(CRXGUI_Dialog(), "b 1 0 0\nc 2 0 0") end,
    function(P) return P(nil, "x 1 0 0") end,
    function(P) return P(CRXGUI_Dialog(), {}) end,
    function(P) return P(CRXGUI_Dialog(), 5) end,
    function(P) return P(CRXGUI_Dialog(), "b 1 0 0\nb 2 0 0 {}") end,
  }
  return g_Differences(calls, GUI_BoxPuts, g_lua.GUI_BoxPuts, true)
end
)lua"),
            1);
  lua_State* L = host.m_pLuaState;
  lua_getglobal(L, "g_form");
  EXPECT_TRUE(lua_toboolean(L, -1));
  lua_pop(L, 1);
  // pszFrom: the entries at which the host's form hands the lists to the Lua helper (none when it
  // puts a list itself; the empty list goes to Lua only for what is checked before its entries).
  struct Case {
    const char* pszSet;
    const char* pszUndo;
    const char* pszFrom;
  };
  const Case cases[] = {
      {"", "", ""},
      {"g_GUIRes = 'other/'", "g_GUIRes = 'gui/res/'", ""},
      {"g_GUIRes = 5", "g_GUIRes = 'gui/res/'", "1"},
      {"g_saved = NewButton; NewButton = function() return g_saved() end", "NewButton = g_saved", "1"},
      {"g_saved = NewCooking; NewCooking = function() return g_saved() end", "NewCooking = g_saved", "2"},
      {"g_saved = NewEdit; NewEdit = function() return g_saved() end", "NewEdit = g_saved", "3"},
      {"g_saved = tostring; tostring = function(v) return 'w' .. g_saved(v) end", "tostring = g_saved", "2"},
      {"g_saved = g_Font; g_Font = 'other'", "g_Font = g_saved", ""},
      {"g_RXGUI_HWND = g_RXGUI_HWND + 0.5", "g_RXGUI_HWND = g_RXGUI_HWND - 0.5", ""},
      {"g_field = true", "g_field = nil", "1,1"},
      {"g_saved = GUI_BoxButton; GUI_BoxButton = function(...) return g_saved(...) end",
       "GUI_BoxButton = g_saved", "1"},
      {"g_saved = GUI_BoxEdit; GUI_BoxEdit = function(...) return g_saved(...) end", "GUI_BoxEdit = g_saved", "3"},
      {"g_saved = GUI_BoxPut; GUI_BoxPut = function(...) return g_saved(...) end", "GUI_BoxPut = g_saved", "1,1"},
      // Entries of other values or shapes, which the Lua helper reads.
      {"g_odd = 'b 20 5 6 1 9'", "g_odd = nil", "4"},
      {"g_odd = 't 20 5 6 120 7'", "g_odd = nil", "4"},
      {"g_odd = 'b 20 5.5 6'", "g_odd = nil", "4"},
      {"g_odd = 'b 20 05 6 1'", "g_odd = nil", "4"},
      {"g_odd = 'b 20 -0 6'", "g_odd = nil", "4"},
      {"g_odd = 'b 20 5 6 1234567890'", "g_odd = nil", "4"},
      {"g_odd = 't 20 5 6 0x10'", "g_odd = nil", "4"},
      {"g_odd = 'e 20 5 6 8 4294967296 1'", "g_odd = nil", "4"},
      {"g_odd = 'e 20 5 6 8 -1e300 1'", "g_odd = nil", "4"},
  };
  std::string plain;
  for (int round = 0; round < 2; ++round)  // a class's first instances, then its later ones
    for (const Case& c : cases) {
      ASSERT_EQ(LoadText("set.lua", c.pszSet), 1) << c.pszSet;
      char hostName[] = "BuildHost", luaName[] = "BuildLua";
      ASSERT_EQ(LoadText("from.lua", "g_from = {}"), 1);
      CRXGUI_Dialog* byHost = host.Call(hostName);
      ASSERT_EQ(LoadText("from.lua", "g_text = table.concat(g_from, ',')"), 1);
      lua_getglobal(L, "g_text");
      EXPECT_STREQ(lua_tostring(L, -1), c.pszFrom) << c.pszSet;
      lua_pop(L, 1);
      CRXGUI_Dialog* byLua = host.Call(luaName);
      for (const auto& b : boxes) ADD_FAILURE() << c.pszSet << ": " << tzp::WideToUtf8(b.text);
      boxes.clear();
      ASSERT_NE(byHost, nullptr) << c.pszSet;
      ASSERT_NE(byLua, nullptr) << c.pszSet;
      EXPECT_EQ(Described(byHost), Described(byLua)) << c.pszSet;
      if (plain.empty()) plain = Described(byHost);
      RX_DELETE(byHost);
      RX_DELETE(byLua);
      ASSERT_EQ(LoadText("undo.lua", c.pszUndo), 1) << c.pszUndo;
    }
  // What the plain case built: the buttons' picture, cell, places and shown states, the text's
  // and the edit's font and width.
  const std::string button = typeid(CRXGUI_Button).name();
  for (const std::string& part : {"\n1: " + button + " 1 gui/res/button.png ", std::string(" 8,24 0 [0 0 79 19]"),
                                  std::string(" 70,-3 1 [0 0 79 19]"), std::string(" 0,-60 2 [0 0 79 19]"),
                                  std::string(" 5,6 1 arial 12 "), std::string(" -5,6 1 arial 12 ")})
    EXPECT_NE(plain.find(part), std::string::npos) << part << "\n" << plain;
  {
    char name[] = "TakenKeys";
    CRXGUI_Dialog* dialog = host.Call(name);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->m_mapControl.size(), 2u);
    EXPECT_EQ(typeid(*dialog->m_mapControl.at(1)), typeid(CRXGUI_Button));
    EXPECT_EQ(dialog->m_mapControl.at(1)->m_nX, 0);
    EXPECT_EQ(dialog->m_mapControl.at(1)->m_bShow, 0);
    EXPECT_EQ(typeid(*dialog->m_mapControl.at(2)), typeid(CRXGUI_Cooking));
    RX_DELETE(dialog);
    char box[] = "TakenBoxKeys";
    dialog = host.Call(box);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->m_mapControl.size(), 2u);
    EXPECT_EQ(dialog->m_mapControl.at(1)->m_nX, 5);
    EXPECT_EQ(typeid(*dialog->m_mapControl.at(2)), typeid(CRXGUI_Cooking));
    RX_DELETE(dialog);
  }
  lua_getglobal(L, "Errors");
  ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK) << lua_tostring(L, -1);
  EXPECT_STREQ(lua_tostring(L, -1), "");
  lua_pop(L, 1);
}

namespace {
// The rich texts of a dialog by key: their height and their characters' glyphs (the font
// manager's, one a character) and source cells.
std::string Labels(CRXGUI_Dialog* dialog) {
  std::ostringstream out;
  for (const auto& entry : dialog->m_mapControl) {
    auto* text = dynamic_cast<CRXGUI_Cooking*>(entry.second);
    if (!text) continue;
    out << entry.first << ": " << text->m_dwHeight;
    for (CRXGUI_Cooking_Line* line = text->m_Lines.Head(); line; line = line->m_pNext)
      for (DWORD i = 0; i < line->m_vElement.Size(); ++i) {
        CRXGUI_Cooking_Element* e = line->m_vElement.Data()[i];
        if (e->m_dwType != CRXGUI_Cooking_Element::TYPE_CHAR) continue;
        auto* c = static_cast<CRXGUI_Cooking_Char*>(e);
        out << ' ' << c->m_pChar << '/' << c->m_rcSrc.x << ',' << c->m_rcSrc.y;
      }
    out << '\n';
  }
  return out.str();
}
}  // namespace

// GUI_BoxKeys' and GUI_BoxPadKeys' host forms build what their Lua helpers build with GUI_BoxPut,
// GUI_CellControl and GUI_MarkupText or GUI_BoxText (the keys, their labels and the labels'
// texts), whether they put the list themselves or hand it to the Lua helper at an entry; the
// failures give the helpers' texts.
TEST_F(ScriptTest, HostKeyListFormsBuildWhatTheLuaHelpersBuild) {
  ASSERT_EQ(LoadText("keep.lua", kKeepHelpers), 1);
  ASSERT_EQ(host.Load(tzft::DataScript("Global.lua").c_str()), 1);
  ASSERT_EQ(LoadText("build.lua", R"lua(
g_form = type(g_lua.GUI_BoxKeys) == "function" and GUI_BoxKeys ~= g_lua.GUI_BoxKeys and
         type(g_lua.GUI_BoxPadKeys) == "function" and GUI_BoxPadKeys ~= g_lua.GUI_BoxPadKeys
local cell = GUI_Rect(0, 0, 87, 21)
-- The keyboard's lines (id, place, text), or a keypad's (id, text) of the same keys.
local function Build(keys, pad)
  local dialog = NewDialog()
  if g_field then dialog.m_note = 1 end
  local list = {"0 12 12 `", " 1\t35 12 1\r", "", "2 58 -3 -", "13 311 12 <-", "37 0 0 \\", "  ", "9 1 2 0",
                "40 5 6 Shift"}
  if g_odd then list[4] = g_odd end
  if pad then
    for i, line in ipairs(list) do list[i] = line:gsub("^(%s*%S+)%s+%S+%s+%S+", "%1") end
    if g_padOdd then list[4] = g_padOdd end
  end
  keys(dialog, table.concat(list, "\n"), g_factory or NewButton, g_picture or "k.png", cell, g_offset or 500,
       g_width or 20, g_prefix or "<Root><div Algin = Center><char><![CDATA[", "]]></char></div></Root>")
  keys(dialog, "", NewButton, "k.png", cell, 500, 20, "<a>", "</a>")
  return dialog
end
function BuildHost() return Build(GUI_BoxKeys) end
function BuildPadHost() return Build(GUI_BoxPadKeys, true) end
-- The whole list through the Lua helpers: the form's own, GUI_BoxPut and the kinds' helpers.
local luaNames = {"GUI_BoxPut", "GUI_CellControl", "GUI_MarkupText", "GUI_BoxText"}
local function ByLua(name, pad)
  local saved = {}
  for _, name in ipairs(luaNames) do saved[name], _G[name] = _G[name], g_lua[name] end
  local ok, dialog = pcall(Build, g_lua[name], pad)
  for name, helper in pairs(saved) do _G[name] = helper end
  if not ok then error(dialog) end
  return dialog
end
function BuildLua() return ByLua("GUI_BoxKeys") end
function BuildPadLua() return ByLua("GUI_BoxPadKeys", true) end
-- Keys under keys the dialog has taken (the labels one above their keys): the dialog keeps its
-- own, and the ones made go (the sanitizer tree sees any left or used after they went).
function TakenKeys()
  local dialog = NewDialog()
  GUI_BoxKeys(dialog, "1 0 0 a\n1 5 5 b\n2 7 7 c", NewButton, "k.png", GUI_Rect(0, 0, 1, 1), 1, 20, "<a>", "</a>")
  GUI_BoxPadKeys(dialog, "3 d\n3 e\n4 f", NewButton, "k.png", GUI_Rect(0, 0, 1, 1), 1, 20, "<a>", "</a>")
  return dialog
end
-- (No call fails between a factory's key and its push, which would leave the key to no one.)
function Errors()
  local c = GUI_Rect(0, 0, 1, 1)
  local wrong = {}
  for _, name in ipairs({"GUI_BoxKeys", "GUI_BoxPadKeys"}) do
    local line = name == "GUI_BoxKeys" and "1 2 3 a" or "1 a"
    local calls = {
      function(P) return P(CRXGUI_Dialog(), line .. "\n2", NewButton, "k.png", c, 500, 20, "<a>", "</a>") end,
      function(P) return P(CRXGUI_Dialog(), {}, NewButton, "k.png", c, 500, 20, "<a>", "</a>") end,
      function(P) return P(CRXGUI_Dialog(), line, NewButton, "k.png", c, 500, 20, {}, "</a>") end,
      function(P) return P(CRXGUI_Dialog(), line, NewButton, "k.png", c, {}, 20, "<a>", "</a>") end,
      function(P) return P(CRXGUI_Dialog(), line, NewButton, "k.png", c, 500, 20, "<a>") end,
    }
    wrong[#wrong + 1] = g_Differences(calls, _G[name], g_lua[name], true)
  end
  return table.concat(wrong)
end
)lua"),
            1);
  lua_State* L = host.m_pLuaState;
  lua_getglobal(L, "g_form");
  EXPECT_TRUE(lua_toboolean(L, -1));
  lua_pop(L, 1);
  // pszFrom, pszPadFrom: the entries at which each host form hands the lists to its Lua helper
  // (none when it puts a list itself; the empty list goes to Lua only for what is checked before
  // its entries).
  struct Case {
    const char* pszSet;
    const char* pszUndo;
    const char* pszFrom;
    const char* pszPadFrom;
  };
  const Case cases[] = {
      {"", "", "", ""},
      {"g_picture = 'other/key.png'", "g_picture = nil", "", ""},
      {"g_saved = g_Font; g_Font = 'other'", "g_Font = g_saved", "", ""},
      {"g_RXGUI_HWND = g_RXGUI_HWND + 0.5", "g_RXGUI_HWND = g_RXGUI_HWND - 0.5", "", ""},
      {"g_width = 20.5", "g_width = nil", "", ""},
      {"g_offset = -1000", "g_offset = nil", "", ""},
      {"g_factory = NewCheckBox", "g_factory = nil", "1", "1"},
      {"g_factory = function() return NewButton() end", "g_factory = nil", "1", "1"},
      {"g_saved = NewCooking; NewCooking = function() return g_saved() end", "NewCooking = g_saved", "1,1", "1,1"},
      {"g_saved = tostring; tostring = function(v) return 'w' .. g_saved(v) end", "tostring = g_saved", "1,1", "1,1"},
      {"g_field = true", "g_field = nil", "1,1", "1,1"},
      {"g_offset = '500'", "g_offset = nil", "1", "1"},
      {"g_prefix = 5", "g_prefix = nil", "1", "1"},
      {"g_saved = GUI_CellControl; GUI_CellControl = function(...) return g_saved(...) end",
       "GUI_CellControl = g_saved", "1,1", "1,1"},
      {"g_saved = GUI_MarkupText; GUI_MarkupText = function(...) return g_saved(...) end",
       "GUI_MarkupText = g_saved", "1,1", ""},
      {"g_saved = GUI_BoxText; GUI_BoxText = function(...) return g_saved(...) end", "GUI_BoxText = g_saved", "",
       "1,1"},
      {"g_saved = GUI_BoxPut; GUI_BoxPut = function(...) return g_saved(...) end", "GUI_BoxPut = g_saved", "1,1",
       "1,1"},
      // Entries of other values or shapes, which the Lua helpers read.
      {"g_odd = '2 58 -3 x y'; g_padOdd = '2 x y'", "g_odd = nil; g_padOdd = nil", "3", "3"},
      {"g_odd = '2 5.5 -3 a'; g_padOdd = '2.5 a'", "g_odd = nil; g_padOdd = nil", "3", "3"},
      {"g_odd = '2 05 -3 a'; g_padOdd = '02 a'", "g_odd = nil; g_padOdd = nil", "3", "3"},
      {"g_odd = '2 58 -3 1.0'", "g_odd = nil", "3", "3"},
      {"g_odd = '2 58 -3 0x10'", "g_odd = nil", "3", "3"},
      {"g_odd = '2 58 -3 -0'", "g_odd = nil", "3", "3"},
      {"g_odd = '2 58 -3 a\\0b'", "g_odd = nil", "3", "3"},
      {"g_odd = '2 58 -3 1234567890'", "g_odd = nil", "3", "3"},
      {"g_odd = '2 58 -3 -12'", "g_odd = nil", "", ""},
  };
  std::string plain[2], plainLabels[2];
  for (int pad = 0; pad < 2; ++pad)
    for (int round = 0; round < 2; ++round)  // a class's first instances, then its later ones
      for (const Case& c : cases) {
        ASSERT_EQ(LoadText("set.lua", c.pszSet), 1) << c.pszSet;
        char hostName[] = "BuildHost", luaName[] = "BuildLua", padHostName[] = "BuildPadHost",
             padLuaName[] = "BuildPadLua";
        ASSERT_EQ(LoadText("from.lua", "g_from = {}"), 1);
        CRXGUI_Dialog* byHost = host.Call(pad ? padHostName : hostName);
        ASSERT_EQ(LoadText("from.lua", "g_text = table.concat(g_from, ',')"), 1);
        lua_getglobal(L, "g_text");
        EXPECT_STREQ(lua_tostring(L, -1), pad ? c.pszPadFrom : c.pszFrom) << pad << ' ' << c.pszSet;
        lua_pop(L, 1);
        CRXGUI_Dialog* byLua = host.Call(pad ? padLuaName : luaName);
        for (const auto& b : boxes) ADD_FAILURE() << c.pszSet << ": " << tzp::WideToUtf8(b.text);
        boxes.clear();
        ASSERT_NE(byHost, nullptr) << pad << ' ' << c.pszSet;
        ASSERT_NE(byLua, nullptr) << pad << ' ' << c.pszSet;
        EXPECT_EQ(Described(byHost), Described(byLua)) << pad << ' ' << c.pszSet;
        EXPECT_EQ(Labels(byHost), Labels(byLua)) << pad << ' ' << c.pszSet;
        if (plain[pad].empty()) {
          plain[pad] = Described(byHost);
          plainLabels[pad] = Labels(byHost);
        }
        RX_DELETE(byHost);
        RX_DELETE(byLua);
        ASSERT_EQ(LoadText("undo.lua", c.pszUndo), 1) << c.pszUndo;
      }
  // What the plain cases built: seven keys of the picture and cell, at their places on the keyboard
  // and unplaced on the keypad, each with its label 500 above it, of the font and the width (20 as
  // given: its text is hexadecimal), at 0, 0,
  // holding the text's characters (500 `, 501 1, 502 -, 509 0, 513 <-, 537 the backslash, 540 Shift).
  const std::string button = typeid(CRXGUI_Button).name(), text = typeid(CRXGUI_Cooking).name();
  for (int pad = 0; pad < 2; ++pad) {
    for (const std::string& part :
         {"\n0: " + button + " 0 k.png ", std::string(pad ? " 0,0 1 [0 0 21 21] [22 0 43 21]" : " 12,12 1 [0 0 21 21] [22 0 43 21]"),
          std::string(pad ? "\n2: " : " 58,-3 1 [0 0 21 21]"), "\n40: " + button + " 40 k.png ",
          "\n500: " + text + " 500 ", "\n540: " + text + " 540 ", std::string(" 0,0 1 arial 12 4294967295 20")})
      EXPECT_NE(plain[pad].find(part), std::string::npos) << part << "\n" << plain[pad];
    EXPECT_EQ(std::count(plain[pad].begin(), plain[pad].end(), '\n'), 14) << plain[pad];
    std::istringstream labels(plainLabels[pad]);
    std::string label;
    std::vector<size_t> glyphs;
    while (std::getline(labels, label)) glyphs.push_back(std::count(label.begin(), label.end(), '/'));
    EXPECT_EQ(glyphs, (std::vector<size_t>{1, 1, 1, 1, 2, 1, 5})) << plainLabels[pad];
  }
  EXPECT_EQ(plainLabels[0], plainLabels[1]);
  {
    char name[] = "TakenKeys";
    CRXGUI_Dialog* dialog = host.Call(name);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->m_mapControl.size(), 5u);
    EXPECT_EQ(typeid(*dialog->m_mapControl.at(1)), typeid(CRXGUI_Button));
    EXPECT_EQ(dialog->m_mapControl.at(1)->m_nX, 0);
    for (DWORD key : {2u, 3u, 4u, 5u}) EXPECT_EQ(typeid(*dialog->m_mapControl.at(key)), typeid(CRXGUI_Cooking)) << key;
    RX_DELETE(dialog);
  }
  lua_getglobal(L, "Errors");
  ASSERT_EQ(lua_pcall(L, 0, 1, 0), LUA_OK) << lua_tostring(L, -1);
  EXPECT_STREQ(lua_tostring(L, -1), "");
  lua_pop(L, 1);
}

namespace {
struct CLineA : CRXGUI_Control {};
struct CLineB : CLineA {};
void* AsLine(CRXGUI_Control* p) { return p; }
}  // namespace

// The noted Lua bases: a line answers only as far as every class on it was noted with one
// base; a class noted with two different bases has no line at all.
TEST(ScriptLineage, StepsFollowTheNotedBasesAndAConflictEndsTheLine) {
  using luabind::detail::registered_class;
  typedef CRXGUI_Scrpit_Lua Lua;
  const auto a = registered_class<CLineA>::id, b = registered_class<CLineB>::id;
  const auto control = registered_class<CRXGUI_Control>::id;
  Lua::NoteBase(b, a, &AsLine);
  EXPECT_EQ(Lua::Steps(b, b), 0);
  EXPECT_EQ(Lua::Steps(b, a), 1);
  EXPECT_EQ(Lua::Steps(b, control), -1);  // A's base is not noted yet
  Lua::NoteBase(a, control, &AsLine);
  EXPECT_EQ(Lua::Steps(b, control), 2);
  EXPECT_EQ(Lua::Steps(a, b), -1);  // not upwards
  Lua::NoteBase(b, a, &AsLine);     // the same note again changes nothing
  EXPECT_EQ(Lua::Steps(b, control), 2);
  Lua::NoteBase(b, control, &AsLine);
  EXPECT_EQ(Lua::Steps(b, a), -1);
  EXPECT_EQ(Lua::Steps(b, control), -1);
  EXPECT_EQ(Lua::Steps(b, b), 0);
  EXPECT_NE(Lua::CastOf(b), nullptr);
}
