#pragma once
// The base of the stand-in dialogs (each in its feature's folder, client/feature/<name>,
// until the feature brings the real window): a plain dialog whose operations record what
// was asked of them (m_strLast, m_nCalls, m_Calls).
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_Dialog.h"

class CRXGUI_Button;
class CRXGUI_Cooking;
class CRXGUI_ImageList;
class CVLMClient_GUIEffect;
class CVLMClient_Item;

// The image list of the dialog's control id (null for a missing control, another kind of
// control or an id past the 16-bit range), and its button; the slot lookups of the windows
// that take part in drag and pick.
CRXGUI_ImageList* StandInIcon(CRXGUI_Dialog* pDialog, long lID);
CRXGUI_Button* StandInButton(CRXGUI_Dialog* pDialog, long lID);

class CVLMClient_GUI_StandIn : public CRXGUI_Dialog {
public:
  // Shown when hidden, hidden when shown.
  void Toggle() {
    Note("Toggle");
    Show(m_bShow != 0 ? 0 : 1);
  }
  int IsShow() const { return m_bShow; }
  // The set-up the in-game chain runs after a script built the dialog (tab radio buttons,
  // list columns, fixed texts): only recorded here.
  void InitControls() { Note("InitControls"); }
  void Note(const std::string& strCall) {
    m_strLast = strCall;
    ++m_nCalls;
    m_Calls.push_back(strCall);
    if (m_Calls.size() > 256) m_Calls.erase(m_Calls.begin());
  }
  std::string m_strLast;
  // The last calls, oldest first (at most 256).
  std::vector<std::string> m_Calls;
  int m_nCalls = 0;
};
