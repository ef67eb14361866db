// The GUI module of the script state: the Lua classes, their methods, properties and
// factories that the interface scripts are written against. The names, argument types and
// Lua bases below are a contract with the script files; keep them, and their order.
#include "RXGUI_Scrpit_Lua.h"

#include <map>
#include <stdexcept>
#include <string>

#include <luabind/raw_policy.hpp>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Dialog.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "RXGUI_ListCtrl.h"
#include "RXGUI_Merge.h"
#include "RXGUI_Progress.h"
#include "RXGUI_Rich.h"
#include "RXGUI_ScrollBar.h"
#include "RXGUI_Scrpit.h"
#include "RXGUI_Scrpit_Fast.h"
#include "RXGUI_Slider.h"
#include "RXGUI_Timer.h"

namespace {

// A nil control (a misspelt variable of a script) raises a script error instead of
// reaching the dialog, which would take it for a control; so does a control that would
// make a cycle (the dialog itself, or a dialog holding it). A control the dialog takes is
// the dialog's (given up by Lua when Lua made it). A key already taken keeps its control
// and the pushed one stays where it was, as the dialog has it.
template <class MAP>
void PushInto(lua_State* L, CRXGUI_Dialog& dialog, const MAP& map, DWORD key,
              CRXGUI_Control* control, bool (CRXGUI_Dialog::*push)(DWORD, CRXGUI_Control*), const char* name,
              luabind::detail::object_rep* rep = nullptr, bool bLua = true) {
  // Thrown before the map or the dialog is touched, so a failed call changes neither. The method's
  // name goes into the text: for "Push" it reads "CRXGUI_Dialog:Push: no control (nil)".
  if (!control) throw std::invalid_argument(std::string("CRXGUI_Dialog:") + name + ": no control (nil)");
  // Looked up before the push, because a false from the push does not tell a key in use from a
  // refused control. With key 5 already in the map, a false is passed over in silence; with key 6
  // free, the same false ends in the throw below.
  const bool taken = map.count(key) != 0;
  // The control is the third value on the stack: the dialog, the key, the control.
  if ((dialog.*push)(key, control)) {
    // Has to be the first test: PushMade passes neither a Lua state nor an object_rep, so without
    // it the call would fall through to the last branch and read the stack of a null state.
    if (!bLua) {
      // no instance: nothing Lua could own
    } else if (rep) {
      // The caller has already found the control's object_rep, so the stack is not consulted.
      // Ownership moves only after the push has returned true; until then Lua keeps what it made.
      CRXGUI_Scrpit_Lua::TakeFromLua(rep);
    } else {
      // The index is absolute and fits a method call: in d:Push(7, b), d is 1, 7 is 2 and b is 3.
      // The lua_State* parameter comes from luabind's raw policy and takes no stack slot, so it
      // does not shift the count.
      CRXGUI_Scrpit_Lua::TakeFromLua(L, 3);
    }
  }
  else if (!taken)
    throw std::invalid_argument(std::string("CRXGUI_Dialog:") + name +
                                ": refused, the control is the dialog or holds it");
}
// Differs from Push in the map and the member function it hands on, and those two must belong
// together: the map tells PushInto whether a false from that function means a key in use. A key
// held only in m_mapControl does not count as taken here.
void PushBKControl(lua_State* L, CRXGUI_Dialog& dialog, DWORD key, CRXGUI_Control* control) {
  PushInto(L, dialog, dialog.m_mapBKControl, key, control, &CRXGUI_Dialog::PushBKControl, "PushBKControl");
}

}  // namespace

// The overload that Register binds as the dialog's Push; the cast there picks it from the two. It
// leaves rep null, so the control is looked up at stack index 3, and a caller from C++ must have
// the dialog, key and control laid out in that order.
void CRXGUI_Scrpit_Fast::Push(lua_State* L, CRXGUI_Dialog& dialog, DWORD key, CRXGUI_Control* control) {
  PushInto(L, dialog, dialog.m_mapControl, key, control, &CRXGUI_Dialog::Push, "Push");
}

// For a caller that has already resolved the control to its object_rep, which saves reading it
// from the stack again. With a null pControlRep this behaves like the overload above, so L must
// then hold the control at index 3.
void CRXGUI_Scrpit_Fast::Push(lua_State* L, CRXGUI_Dialog& dialog, DWORD key, CRXGUI_Control* control,
                              luabind::detail::object_rep* pControlRep) {
  PushInto(L, dialog, dialog.m_mapControl, key, control, &CRXGUI_Dialog::Push, "Push", pControlRep);
}

// For a control that has no Lua instance: nothing is taken from Lua, and no state is needed. The
// checks still apply, so a null control or a refused push under a free key throws
// std::invalid_argument to the caller. A push refused under a taken key returns normally, with the
// control left where it was.
void CRXGUI_Scrpit_Fast::PushMade(CRXGUI_Dialog& dialog, DWORD key, CRXGUI_Control* control) {
  PushInto(nullptr, dialog, dialog.m_mapControl, key, control, &CRXGUI_Dialog::Push, "Push", nullptr, false);
}

// Fills the global table in one module expression, then hands the state to Install and the
// factories. luabind resolves a base class while it registers the derived one, so a class stands
// after its Lua base: control, cooking, edit. The types of members are resolved only on access,
// which lets the slider expose m_BKImage although CRXGUI_Image is registered further down. The
// casts pick one C++ overload, and discard_result keeps a C++ return value from reaching the
// script.
void CRXGUI_Scrpit::Register(lua_State* L) {
  using luabind::class_;
  using luabind::constructor;
  using luabind::def;
  using luabind::discard_result;

  // Only the rich text's Create gives its status to Lua; the others drop it.
  luabind::module(L)[
      class_<RECT>("RECT")
          .def(constructor<>())
          .def_readwrite("left", &RECT::left)
          .def_readwrite("top", &RECT::top)
          .def_readwrite("right", &RECT::right)
          .def_readwrite("bottom", &RECT::bottom),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_Control>(class_<CRXGUI_Control>("CRXGUI_Control"))
          .def("SetWnd", &CRXGUI_Control::SetWnd)
          .def("SetID", &CRXGUI_Control::SetID)
          .def("SetAlpha", &CRXGUI_Control::SetAlpha)
          .def("SetRadian", &CRXGUI_Control::SetRadian)
          .def("SetPos", &CRXGUI_Control::SetPos)
          .def("SetSub", static_cast<void (CRXGUI_Control::*)(DWORD, RECT*, int)>(&CRXGUI_Control::SetSub))
          .def("SetTrans", &CRXGUI_Control::SetTrans)
          .def("SetCanDrag", &CRXGUI_Control::SetCanDrag)
          .def("Sub", &CRXGUI_Control::Sub)
          .def("SetOneSub", &CRXGUI_Control::SetOneSub)
          .def("Show", &CRXGUI_Control::Show),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_Cooking>(class_<CRXGUI_Cooking, CRXGUI_Control>("CRXGUI_Cooking"))
          .def("Create", static_cast<int (CRXGUI_Cooking::*)(WORD, DWORD)>(&CRXGUI_Cooking::Create))
          .def("SetDefault", static_cast<void (CRXGUI_Cooking::*)(const char*, int, const char*, const char*)>(
                                 &CRXGUI_Cooking::SetDefault))
          .def("SetXML",
               static_cast<void (CRXGUI_Cooking::*)(const char*, int, int, DWORD)>(&CRXGUI_Cooking::SetXML))
          .def("SetClip", &CRXGUI_Cooking::SetClip)
          .def_readwrite("m_dwMaxLines", &CRXGUI_Cooking::m_dwMaxLines),
      def("NewCooking", &CRXGUI_Cooking::NewCooking),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_Edit>(class_<CRXGUI_Edit, CRXGUI_Cooking>("CRXGUI_Edit"))
          .def("SetStyle", &CRXGUI_Edit::SetStyle)
          .def("SetLimit", &CRXGUI_Edit::SetLimit)
          .def("SetFocus", static_cast<void (CRXGUI_Edit::*)(BYTE)>(&CRXGUI_Edit::SetFocus)),
      def("NewEdit", &CRXGUI_Edit::NewEdit),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_ScrollBar>(class_<CRXGUI_ScrollBar, CRXGUI_Control>("CRXGUI_ScrollBar"))
          .def("GetButton", &CRXGUI_ScrollBar::GetButton)
          .def("SetPixels", &CRXGUI_ScrollBar::SetPixels)
          .def("SetMoveOffset", &CRXGUI_ScrollBar::SetMoveOffset)
          .def_readwrite("m_Slider", &CRXGUI_ScrollBar::m_Slider),
      def("NewScrollBar", &CRXGUI_ScrollBar::NewScrollBar),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_Rich>(class_<CRXGUI_Rich, CRXGUI_Control>("CRXGUI_Rich"))
          .def("SetPos", &CRXGUI_Rich::SetPos)
          .def("SetSize", &CRXGUI_Rich::SetSize)
          .def("SetShowType", &CRXGUI_Rich::SetShowType)
          .def("SetScrollBarOffsetX", &CRXGUI_Rich::SetScrollBarOffsetX)
          .def_readwrite("m_ScrollBar", &CRXGUI_Rich::m_ScrollBar)
          .def_readwrite("m_Cooking", &CRXGUI_Rich::m_Cooking),
      def("NewRich", &CRXGUI_Rich::NewRich),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_ImageList>(class_<CRXGUI_ImageList, CRXGUI_Control>("CRXGUI_ImageList"))
          .def("Create",
               static_cast<int (CRXGUI_ImageList::*)(const char*, DWORD, DWORD, DWORD, DWORD, DWORD, WORD, DWORD)>(
                   &CRXGUI_ImageList::Create),
               discard_result)
          .def("SetFrame", &CRXGUI_ImageList::SetFrame),
      def("NewImageList", &CRXGUI_ImageList::NewImageList),

      // Derived from the control in Lua: the image list's SetFrame is not reachable.
      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_Smiles>(class_<CRXGUI_Smiles, CRXGUI_Control>("CRXGUI_Smiles"))
          .def("Create",
               static_cast<int (CRXGUI_Smiles::*)(const char*, DWORD, DWORD, DWORD, DWORD, double, WORD, DWORD)>(
                   &CRXGUI_Smiles::Create),
               discard_result),
      def("NewSmiles", &CRXGUI_Smiles::NewSmiles),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_Button>(class_<CRXGUI_Button, CRXGUI_Control>("CRXGUI_Button"))
          .def("Create", &CRXGUI_Button::Create, discard_result)
          .def("Disable", &CRXGUI_Button::Disable)
          .def("SetSub", &CRXGUI_Button::SetSub)
          .def("SetText", static_cast<void (CRXGUI_Button::*)(const char*, BYTE, DWORD, const char*, int)>(
                              &CRXGUI_Button::SetText))
          .def("SetSound", static_cast<void (CRXGUI_Button::*)(const char*, BYTE)>(&CRXGUI_Button::SetSound)),
      def("NewButton", &CRXGUI_Button::NewButton),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_DButton>(class_<CRXGUI_DButton, CRXGUI_Button>("CRXGUI_DButton")),
      def("NewDButton", &CRXGUI_DButton::NewDButton),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_Slider>(class_<CRXGUI_Slider, CRXGUI_Control>("CRXGUI_Slider"))
          .def("Create", &CRXGUI_Slider::Create, discard_result)
          .def("SetRange", &CRXGUI_Slider::SetRange)
          .def("SetSub", &CRXGUI_Slider::SetSub)
          .def("SetHV", &CRXGUI_Slider::SetHV)
          .def("SetPixels", &CRXGUI_Slider::SetPixels)
          .def_readwrite("m_BKImage", &CRXGUI_Slider::m_BKImage),
      def("NewSlider", &CRXGUI_Slider::NewSlider),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_CheckBox>(class_<CRXGUI_CheckBox, CRXGUI_Control>("CRXGUI_CheckBox"))
          .def("Create", &CRXGUI_CheckBox::Create, discard_result)
          .def("SetSub", &CRXGUI_CheckBox::SetSub),
      def("NewCheckBox", &CRXGUI_CheckBox::NewCheckBox),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_RadioButton>(
          class_<CRXGUI_RadioButton, CRXGUI_CheckBox>("CRXGUI_RadioButton"))
          .def("SetPin", &CRXGUI_RadioButton::SetPin),
      def("NewRadioButton", &CRXGUI_RadioButton::NewRadioButton),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_Progress>(class_<CRXGUI_Progress, CRXGUI_Control>("CRXGUI_Progress"))
          .def("Create", &CRXGUI_Progress::Create, discard_result)
          .def("SetSub", static_cast<void (CRXGUI_Progress::*)(RECT*, int)>(&CRXGUI_Progress::SetSub))
          .def("SetSub", static_cast<void (CRXGUI_Progress::*)(RECT*, RECT*)>(&CRXGUI_Progress::SetSub)),
      def("NewProgress", &CRXGUI_Progress::NewProgress),

      // Registered under the progress bar's name on purpose: the global CRXGUI_Progress
      // ends up naming this class, while both classes keep their methods for their objects.
      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_TimerProgress>(
          class_<CRXGUI_TimerProgress, CRXGUI_Progress>("CRXGUI_Progress")),
      def("NewTimerProgress", &CRXGUI_TimerProgress::NewTimerProgress),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_Dialog>(class_<CRXGUI_Dialog, CRXGUI_Control>("CRXGUI_Dialog"))
          .def("Create", &CRXGUI_Dialog::Create, discard_result)
          .def("Push",
               static_cast<void (*)(lua_State*, CRXGUI_Dialog&, DWORD, CRXGUI_Control*)>(&CRXGUI_Scrpit_Fast::Push),
               luabind::raw(_1))
          .def("PushBKControl", &PushBKControl, luabind::raw(_1))
          .def("Draged", &CRXGUI_Dialog::Draged)
          .def("SetLock", &CRXGUI_Dialog::SetLock),
      def("NewDialog", &CRXGUI_Dialog::NewDialog),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_Timer>(class_<CRXGUI_Timer, CRXGUI_Control>("CRXGUI_Timer"))
          .def("Create", static_cast<int (CRXGUI_Timer::*)(const char*, WORD)>(&CRXGUI_Timer::Create),
               discard_result),
      def("NewTimer", &CRXGUI_Timer::NewTimer),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_Image>(class_<CRXGUI_Image, CRXGUI_Control>("CRXGUI_Image"))
          .def("Create",
               static_cast<int (CRXGUI_Image::*)(const char*, DWORD, DWORD, WORD, DWORD)>(&CRXGUI_Image::Create),
               discard_result)
          .def("SetSub", &CRXGUI_Image::SetSub),
      def("NewImage", &CRXGUI_Image::NewImage),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_ImageColor>(
          class_<CRXGUI_ImageColor, CRXGUI_Control>("CRXGUI_ImageColor"))
          .def("Create",
               static_cast<int (CRXGUI_ImageColor::*)(DWORD, DWORD, WORD, DWORD)>(&CRXGUI_ImageColor::Create),
               discard_result),
      def("NewImageColor", &CRXGUI_ImageColor::NewImageColor),

      // Derived from the control in Lua: the rich text's SetXML is not reachable.
      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_Merge>(class_<CRXGUI_Merge, CRXGUI_Control>("CRXGUI_Merge"))
          .def("Create", static_cast<int (CRXGUI_Merge::*)(const char*, WORD, DWORD)>(&CRXGUI_Merge::Create),
               discard_result)
          .def("ChangeMergeImage", &CRXGUI_Merge::ChangeMergeImage),
      def("NewMerge", &CRXGUI_Merge::NewMerge),

      CRXGUI_Scrpit_Lua::Constructible<CRXGUI_ListCtrl>(class_<CRXGUI_ListCtrl, CRXGUI_Control>("CRXGUI_ListCtrl"))
          .def("Create", static_cast<int (CRXGUI_ListCtrl::*)(WORD, DWORD)>(&CRXGUI_ListCtrl::Create),
               discard_result)
          .def("SetRowButtons", &CRXGUI_ListCtrl::SetRowButtons),
      def("NewListCtrl", &CRXGUI_ListCtrl::NewListCtrl)
  ];
  // luabind registers the classes and functions inside the module's brackets, not later, so by
  // this call the state already holds the complete set. Moving it above the module would hand
  // Install a state without these classes.
  CRXGUI_Scrpit_Fast::Install(L);
  using Lua = CRXGUI_Scrpit_Lua;
  // These calls repeat the module's def entries one for one, with the same static functions and
  // the same global names. A new control that is to be handled like the others needs its class,
  // its def and a line here. CRXGUI_Control itself has no factory and appears in neither list.
  Lua::Factory<CRXGUI_Cooking, &CRXGUI_Cooking::NewCooking>(L, "NewCooking");
  // The edit registers no Create, SetXML or SetClip of its own; a script reaches them on the
  // returned object through the Lua base CRXGUI_Cooking.
  Lua::Factory<CRXGUI_Edit, &CRXGUI_Edit::NewEdit>(L, "NewEdit");
  Lua::Factory<CRXGUI_ScrollBar, &CRXGUI_ScrollBar::NewScrollBar>(L, "NewScrollBar");
  Lua::Factory<CRXGUI_Rich, &CRXGUI_Rich::NewRich>(L, "NewRich");
  Lua::Factory<CRXGUI_ImageList, &CRXGUI_ImageList::NewImageList>(L, "NewImageList");
  Lua::Factory<CRXGUI_Smiles, &CRXGUI_Smiles::NewSmiles>(L, "NewSmiles");
  Lua::Factory<CRXGUI_Button, &CRXGUI_Button::NewButton>(L, "NewButton");
  // The class adds no methods in Lua, so whatever a script calls on this object, such as Create or
  // SetText, is found in CRXGUI_Button or CRXGUI_Control.
  Lua::Factory<CRXGUI_DButton, &CRXGUI_DButton::NewDButton>(L, "NewDButton");
  // SetValue is not among the slider's registered methods. SetRange ends in SetValue, so a script
  // that sets a range also places the thumb and posts the slider's event, even when the value
  // stays the same.
  Lua::Factory<CRXGUI_Slider, &CRXGUI_Slider::NewSlider>(L, "NewSlider");
  Lua::Factory<CRXGUI_CheckBox, &CRXGUI_CheckBox::NewCheckBox>(L, "NewCheckBox");
  Lua::Factory<CRXGUI_RadioButton, &CRXGUI_RadioButton::NewRadioButton>(L, "NewRadioButton");
  // SetSub is registered twice for this class, and luabind chooses by the second argument:
  // SetSub(r, 0) takes the int form, SetSub(r, s) with two RECT objects the other.
  Lua::Factory<CRXGUI_Progress, &CRXGUI_Progress::NewProgress>(L, "NewProgress");
  // The template argument is the C++ type, which keeps this factory apart from NewProgress
  // although both classes carry the same Lua name.
  Lua::Factory<CRXGUI_TimerProgress, &CRXGUI_TimerProgress::NewTimerProgress>(L, "NewTimerProgress");
  // The dialog's Lua base is CRXGUI_Control, so the result can itself be pushed into another
  // dialog, as in outer:Push(1, inner). That is how the cycles PushInto reports can come up at
  // all.
  Lua::Factory<CRXGUI_Dialog, &CRXGUI_Dialog::NewDialog>(L, "NewDialog");
  // SetTotalSec and SetNowSec are not registered with the timer's class above, so its methods
  // there let a script create and place a timer but not set its times.
  Lua::Factory<CRXGUI_Timer, &CRXGUI_Timer::NewTimer>(L, "NewTimer");
  Lua::Factory<CRXGUI_Image, &CRXGUI_Image::NewImage>(L, "NewImage");
  Lua::Factory<CRXGUI_ImageColor, &CRXGUI_ImageColor::NewImageColor>(L, "NewImageColor");
  Lua::Factory<CRXGUI_Merge, &CRXGUI_Merge::NewMerge>(L, "NewMerge");
  Lua::Factory<CRXGUI_ListCtrl, &CRXGUI_ListCtrl::NewListCtrl>(L, "NewListCtrl");
}
