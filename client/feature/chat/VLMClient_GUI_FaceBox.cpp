// The emoticon box.
#include "VLMClient_GUI_FaceBox.h"

#include "RXGUI_CheckBox.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Merge.h"
#include "RXGUI_Rich.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugText.h"
#include "tzp_browser.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_FriendChat.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ToolTip.h"

namespace {
// Offers the smileys of the table for picking and writes the picked one's code into a chat input.
// Build filters the table by the selected tab and makes two rich texts in step, one of pictures
// and one of buttons whose ids carry the smiley's id. OnCommand turns such an id back into the
// smiley for Pick, which checks the VIP level and appends the code. The methods share m_dwTab,
// which decides what Build lists and which page OpenMore opens, and m_byTarget, which Toggle sets
// and hiding resets. Init has to run first, as it binds the tab radios and fills the views.
constexpr DWORD kFBWidth = 395;
constexpr DWORD kFBHeight = 190;
CVLMClient_GUI_Chain& FBChain() { return g_Global.m_GUI_Mgr.m_Chain; }
}  // namespace

// Build comes last because its filter reads m_dwTab.
void CVLMClient_GUI_FaceBox::Init() {
  for (WORD id : {C_TAB_PLAIN, C_TAB_VIP})
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_dwTab);
  m_dwTab = C_TAB_PLAIN;
  if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(C_TAB_PLAIN))) radio->Check(1);
  Build();
}

bool CVLMClient_GUI_FaceBox::IsInTab(BYTE byVIPLevel) const {
  return m_dwTab == C_TAB_PLAIN ? byVIPLevel == 0 : byVIPLevel != 0;
}

void CVLMClient_GUI_FaceBox::Build() {
  std::wstring pictures = L"<Root><div Algin = Left>";
  std::wstring buttons = L"<Root><div Algin = Left>";
  // One pass fills both texts, so the nth button belongs to the nth picture; a row skipped in one
  // is skipped in the other.
  for (const auto& entry : g_Global.m_TableSmilesMgr.Rows()) {
    const CVLMClient_Table_Smiles* row = entry.second;
    if (row == nullptr || !IsInTab(row->m_byGroup)) continue;
    // CDATA lets the smiley's own markup stand inside this XML without being parsed as part of it.
    pictures += L"<char><![CDATA[" + row->m_wstrMarkup + L"]]></char>";
    // The button's id is the smiley's id plus 1000, so smiley 12 gets button 1012 and stays clear
    // of the box's own controls.
    buttons += L"<control Type = button Path = \"gui/image/storage.tga\" Left = 400 Right = 431 Top = 0 Bottom = 127 "
               L"HV = 0 ID = " +
               std::to_wstring(entry.first + C_SMILEY_BASE) + L"/>";
  }
  pictures += L"</div></Root>";
  buttons += L"</div></Root>";
  if (auto* view = dynamic_cast<CRXGUI_Rich*>(Query(C_PICTURES))) view->SetXML(pictures.c_str(), 0, 0);
  if (auto* view = dynamic_cast<CRXGUI_Rich*>(Query(C_BUTTONS))) view->SetXML(buttons.c_str(), 0, 0);
  if (auto* background = dynamic_cast<CRXGUI_Merge*>(Query(C_BACKGROUND)))
    background->ChangeMergeImage(kFBWidth, kFBHeight, 1);
}

void CVLMClient_GUI_FaceBox::Toggle(BYTE byTarget) {
  const int show = m_bShow != 0 ? 0 : 1;
  Show(show);
  // Has to follow Show, which resets the target when it hides the box.
  m_byTarget = byTarget;
  if (show == 0) return;
  CVLMClient_GUI_Chat* chat = FBChain().m_pChat;
  CRXGUI_Control* face = chat != nullptr ? chat->Query(CVLMClient_GUI_Chat::C_FACE) : nullptr;
  if (face == nullptr) return;
  // The place is worked out from the chat window's emoticon button, whichever input is the target.
  // With the chat at x 10 and a button at 200 that is 20 wide, the box lands at 10 + 200 + 20 + 50
  // = 280.
  const int x = chat->m_nX + face->m_nX + static_cast<int>(face->Width()) + 50;
  const int y = chat->m_nY + face->m_nY - 150;
  // The dialog's own place is the views' place; its controls are placed relative to it.
  SetPos(x, y);
  auto place = [this](WORD id, int cx, int cy) {
    if (CRXGUI_Control* control = Query(id)) control->SetPos(cx, cy);
  };
  // Both views get the same origin, so that the buttons lie over their pictures. The tabs'
  // negative y puts them above the views.
  place(C_PICTURES, 0, 0);
  place(C_BUTTONS, 0, 0);
  place(C_TAB_PLAIN, 6, -28);
  place(C_TAB_VIP, 76, -28);
  place(C_BACKGROUND, -20, -20);
  place(C_CLOSE, -20 + 372, -15);
  place(C_MORE, -20 + 303, 140);
}

// Every way of hiding the box passes here, so a private chat target does not outlast it.
void CVLMClient_GUI_FaceBox::Show(int show) {
  CRXGUI_Dialog::Show(show);
  if (show == 0) m_byTarget = msc_byTargetChat;
}

bool CVLMClient_GUI_FaceBox::Pick(int nSmiley) {
  const CVLMClient_Table_Smiles* row = g_Global.m_TableSmilesMgr.Query(nSmiley);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const BYTE vip = hero != nullptr ? hero->GetVIPLevel() : 0;
  // A level equal to the smiley's is enough: level 3 may use a smiley of level 3, level 2 may not.
  // Without a hero the level counts as 0. A refusal leaves the box open for another choice.
  if (row != nullptr && vip < row->m_byGroup) {
    g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(vlm_plug_text::QueryText(1204), L"ffff0000");
    return false;
  }
  CVLMClient_GUI_Chain& chain = FBChain();
  CRXGUI_Edit* input = nullptr;
  if (m_byTarget == msc_byTargetFriendChat) {
    if (chain.m_pFriendChat != nullptr) input = chain.m_pFriendChat->Input();
  } else if (chain.m_pChat != nullptr) {
    input = chain.m_pChat->Input();
  }
  if (input != nullptr) input->AddString((L"#" + std::to_wstring(nSmiley)).c_str());
  // Only now, since hiding resets m_byTarget, which the choice of input above depends on. The box
  // closes even when there was no input to write to.
  Show(0);
  return input != nullptr;
}

bool CVLMClient_GUI_FaceBox::OpenMore() {
  const std::wstring& url = m_dwTab == C_TAB_VIP ? m_strVIPSmileUrl : m_strSmileUrl;
  // Only a web page, opened as the one argument of the opener; never a shell.
  return tzp::OpenUrl(url);
}

int CVLMClient_GUI_FaceBox::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_FaceBox::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  switch (event) {
    case EVENT_BUTTON_CLICK:
      if (id == C_CLOSE) {
        Show(0);
        return 1;
      }
      if (id == C_MORE) {
        OpenMore();
        return 1;
      }
      // Tested after the box's own buttons, whose ids lie below 1000. Button 1012 picks smiley 12.
      if (id >= C_SMILEY_BASE) {
        Pick(id - C_SMILEY_BASE);
        return 1;
      }
      return 0;
    case EVENT_CHECK_LDOWN:
      // Stored before Build, which lists the smileys of the tab in m_dwTab.
      if (id == C_TAB_PLAIN || id == C_TAB_VIP) m_dwTab = id;
      Build();
      return 1;
    case EVENT_FOCUS:
      if (id >= C_SMILEY_BASE) {
        CVLMClient_GUI_ToolTip* tip = FBChain().m_pToolTip;
        if (tip == nullptr) return 1;
        // The tip shows the code that a click would insert, such as #12 for button 1012.
        tip->SetText(L"<Root><div Algin = Center><char Stroke = ff221f0d>#" + std::to_wstring(id - C_SMILEY_BASE) +
                         L"</char></div></Root>",
                     50);
        tip->SetPos(g_Global.m_MousePoint.x, g_Global.m_MousePoint.y);
        tip->Show(1);
        return 1;
      }
      return 0;
    // Any control losing the focus hides the tip; the id is not looked at.
    case EVENT_KILLFOCUS:
      if (CVLMClient_GUI_ToolTip* tip = FBChain().m_pToolTip) tip->Show(0);
      return 1;
    default: return 0;
  }
}

void CVLMClient_GUI_FaceBox::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
}
