// The group-name window.
#include "VLMClient_GUI_FriendSetting.h"

#include "RXGUI_Edit.h"
#include "VLMClient_Friend.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_GUI_Mgr.h"

// Edits the friend group names, one edit per group: group 2 uses control 7. LoadNames copies the
// stored names into the edits, or empty text without a hero, and Open, Close and the reset button
// all go through it, dropping unsaved typing. Save only passes the texts to RenameGroup and writes
// no stored name itself. OnCommand lets one edit take input at a time.
void CVLMClient_GUI_FriendSetting::LoadNames() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  for (BYTE group = 0; group < CVLMClient_Friend::msc_dwGroupNames; ++group) {
    auto* edit = dynamic_cast<CRXGUI_Edit*>(Query(static_cast<WORD>(C_NAME_FIRST + group)));
    if (edit == nullptr) continue;
    edit->SetString(hero != nullptr ? hero->m_Friend.m_strGroupNames[group].c_str() : L"");
    edit->Accept(0);
  }
}

void CVLMClient_GUI_FriendSetting::Open() {
  LoadNames();
  Show(1);
}

void CVLMClient_GUI_FriendSetting::Close() {
  LoadNames();
  Show(0);
}

int CVLMClient_GUI_FriendSetting::Save() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  int sent = 0;
  for (BYTE group = 0; group < CVLMClient_Friend::msc_dwGroupNames; ++group) {
    auto* edit = dynamic_cast<CRXGUI_Edit*>(Query(static_cast<WORD>(C_NAME_FIRST + group)));
    if (edit == nullptr) continue;
    // Only calls that return true are counted. The edit's input is turned off either way, and the
    // window stays open.
    if (hero != nullptr && hero->m_Friend.RenameGroup(group, edit->GetString())) ++sent;
    edit->Accept(0);
  }
  return sent;
}

int CVLMClient_GUI_FriendSetting::OnKeyDown(DWORD key, long data) {
  // Typed text stays in the edits here, but Open loads the stored names over it before the window
  // shows again.
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_FriendSetting::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  switch (event) {
    case EVENT_BUTTON_CLICK:
      switch (id) {
        case C_SAVE: Save(); return 1;
        case C_RESET: LoadNames(); return 1;
        case C_CLOSE: Close(); return 1;
        default: return 0;
      }
    case EVENT_EDIT_ACCEPT:
      // Accepts ids 5 to 7. Turning on one edit turns off the others, so typing goes to a single
      // name.
      if (id >= C_NAME_FIRST && id < C_NAME_FIRST + CVLMClient_Friend::msc_dwGroupNames) {
        g_Global.m_GUI_Mgr.EnableIME(Query(id), 1);
        for (WORD other = C_NAME_FIRST; other < C_NAME_FIRST + CVLMClient_Friend::msc_dwGroupNames; ++other)
          if (other != id)
            if (auto* edit = dynamic_cast<CRXGUI_Edit*>(Query(other))) edit->Accept(0);
        return 1;
      }
      return 0;
    case EVENT_EDIT_UNACCEPT:
      // Not limited to the name edits: the IME is turned off for whichever control lost the input,
      // if it exists.
      if (CRXGUI_Control* control = Query(id)) g_Global.m_GUI_Mgr.EnableIME(control, 0);
      return 1;
    default: return 0;
  }
}
