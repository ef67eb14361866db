// The horn window.
#include "VLMClient_GUI_Horn.h"

#include "RXGUI_Rich.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_Mgr.h"

// Keeps a queue of horn lines and shows the oldest of them in up to three rich views. AddHorn
// appends to the queue and Tick removes what has run out; both then call Refresh, which reassigns
// every line and ends in Arrange for the positions. Draw passes the frame time to Tick only while
// the window is shown, so hiding it pauses the countdown.
CRXGUI_Rich* CVLMClient_GUI_Horn::Line(WORD wLine) {
  return wLine < msc_wLines ? dynamic_cast<CRXGUI_Rich*>(Query(wLine)) : nullptr;
}

void CVLMClient_GUI_Horn::AddHorn(DWORD dwKind, const std::wstring& strMarkup) {
  CEntry entry;
  entry.m_strMarkup = strMarkup;
  entry.m_dwKind = dwKind;
  m_Entries.push_back(entry);
  Refresh();
  Show(1);
}

void CVLMClient_GUI_Horn::Refresh() {
  const size_t count = m_Entries.size();
  size_t next = 0;
  for (WORD line = 0; line < msc_wLines; ++line) {
    CRXGUI_Rich* view = Line(line);
    const bool hidden = (count == 1 && line < 2) || (count == 2 && line == 0) || next >= count;
    if (hidden) {
      m_strLines[line].clear();
      if (view != nullptr) view->Show(0);
      continue;
    }
    CEntry& entry = m_Entries[next++];
    m_strLines[line] = entry.m_strMarkup;
    if (view == nullptr) continue;
    view->SetXML(entry.m_strMarkup.c_str(), 0, 0);
    view->Show(1);
    // The flag travels with the entry, so moving to another line later does not replay its
    // effects.
    if (!entry.m_bStarted) {
      m_Effects[line].Play(120, view, 1, 1);
      m_Effects[line].SetOffset(0.0f, -20.0f);
      entry.m_bStarted = true;
      if (entry.m_dwKind == 311001 && entry.m_strMarkup.find(L"中秋快乐") != std::wstring::npos)
        g_Global.m_GUI_Mgr.PlayScreenEffect(8.0, 0);
      else if (entry.m_dwKind == 311002)
        g_Global.m_GUI_Mgr.PlayScreenEffect(20.0, 1);
    }
  }
  Arrange();
}

void CVLMClient_GUI_Horn::Arrange() {
  if (m_bShow == 0) return;
  CVLMClient_GUI_Chat* chat = g_Global.m_GUI_Mgr.m_Chain.m_pChat;
  int y = (chat != nullptr ? chat->GetPaneTop() : 0) - 10;
  for (int line = msc_wLines - 1; line >= 0; --line) {
    CRXGUI_Rich* view = Line(static_cast<WORD>(line));
    if (view == nullptr) continue;
    y -= static_cast<int>(view->m_Cooking.GetXMLHeight()) + 5;
    view->SetPos(0, y - m_nY);
  }
}

void CVLMClient_GUI_Horn::Tick(double dSeconds) {
  bool removed = false;
  // Started entries sit at the front, so the loop stops at the first waiting one, which keeps its
  // full time.
  for (auto it = m_Entries.begin(); it != m_Entries.end() && it->m_bStarted;) {
    it->m_dLeft -= dSeconds;
    if (it->m_dLeft < 0.0) {
      it = m_Entries.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  if (removed) Refresh();
}

int CVLMClient_GUI_Horn::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  if (event != EVENT_LINK) return 0;
  CRXGUI_Rich* view = Line(id);
  if (view == nullptr || view->m_Cooking.m_listClickData.empty()) return 1;
  // Copied because pop_front destroys the queued string.
  const std::wstring data = view->m_Cooking.m_listClickData.front();
  view->m_Cooking.m_listClickData.pop_front();
  VLMClient_ChatLink(data);
  return 1;
}

void CVLMClient_GUI_Horn::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  if (m_bShow == 0) return;
  Tick(frameSeconds);
  for (CVLMClient_GUIEffect& effect : m_Effects) effect.Draw(frameSeconds);
}
