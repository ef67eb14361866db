// The chat history window.
#include "VLMClient_GUI_ChatHistroy.h"

#include "RXGUI_CheckBox.h"
#include "RXGUI_Rich.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"

namespace {
// The history key of each tab in tab order: everything, world, team, private, family,
// master and apprentice, system, horn.
constexpr BYTE kHistories[CVLMClient_GUI_ChatHistroy::msc_dwTabs] = {11, 2, 3, 0, 4, 6, 8, 7};

// Turns a tab id into its index, so 10 gives 0 and 30 gives 30 / 10 - 1 = 2. Ids such as 35 or 90
// give 8, one past the last index, which callers must test for before they index an array with it.
DWORD TabIndex(DWORD dwTab) {
  return dwTab % 10 == 0 && dwTab >= 10 && dwTab <= 80 ? dwTab / 10 - 1 : CVLMClient_GUI_ChatHistroy::msc_dwTabs;
}
}  // namespace

CVLMClient_GUI_ChatHistroy::CVLMClient_GUI_ChatHistroy() : m_dwTab(0), m_bLoaded{} {}

BYTE CVLMClient_GUI_ChatHistroy::HistoryOfTab(DWORD dwTab) {
  const DWORD index = TabIndex(dwTab);
  return index < msc_dwTabs ? kHistories[index] : 255;
}

// The radios share m_dwTab as their pin. A radio the script did not make is skipped.
void CVLMClient_GUI_ChatHistroy::Init() {
  for (DWORD i = 0; i < msc_dwTabs; ++i)
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(static_cast<WORD>(C_TAB_FIRST * (i + 1)))))
      radio->SetPin(&m_dwTab);
  m_dwTab = C_TAB_FIRST;
}

CRXGUI_Rich* CVLMClient_GUI_ChatHistroy::GetShownPane() {
  if (TabIndex(m_dwTab) >= msc_dwTabs) return nullptr;
  return dynamic_cast<CRXGUI_Rich*>(Query(static_cast<WORD>(m_dwTab * 10)));
}

// Clearing the flags is what makes the next opening read the histories again; a tab already read
// keeps its text until then.
void CVLMClient_GUI_ChatHistroy::Close() {
  Show(0);
  for (DWORD& loaded : m_bLoaded) loaded = 0;
}

void CVLMClient_GUI_ChatHistroy::Toggle() {
  if (m_bShow != 0) {
    Close();
    return;
  }
  // The tab has to be set before LoadTab, which works from m_dwTab.
  m_dwTab = C_TAB_FIRST;
  LoadTab();
  Show(1);
}

void CVLMClient_GUI_ChatHistroy::LoadTab() {
  const DWORD index = TabIndex(m_dwTab);
  // Runs before the early return below, so that a tab already read still gets its pane shown.
  // Index 2 shows pane 300 and hides the others.
  for (DWORD i = 0; i < msc_dwTabs; ++i)
    if (CRXGUI_Control* pane = Query(static_cast<WORD>((i + 1) * 100))) pane->Show(i == index ? 1 : 0);
  if (index >= msc_dwTabs || m_bLoaded[index] != 0) return;
  // Set before the pane and the hero are looked at, so a tab that had neither is not tried again
  // until Close.
  m_bLoaded[index] = 1;
  CRXGUI_Rich* pane = GetShownPane();
  if (pane == nullptr) return;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const std::wstring text = hero != nullptr ? hero->m_Chat.GetHistoryText(kHistories[index]) : std::wstring();
  // An empty history empties the pane (the markup setter keeps the content for empty text).
  pane->SetXML(text.empty() ? L"<Root></Root>" : text.c_str(), 0, 0);
  CRXGUI_Slider& slider = pane->m_ScrollBar.m_Slider;
  // The pane opens at the end of its text, not at the top.
  slider.SetValue(slider.m_nMax);
  pane->SetSize(pane->m_Cooking.m_dwWidth, slider.m_dwPixels);
}

// Escape is consumed only while the window is shown; otherwise the key goes on to the dialog.
int CVLMClient_GUI_ChatHistroy::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_ChatHistroy::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  switch (event) {
    case 1101:
      if (id == C_CLOSE) {
        Close();
        return 1;
      }
      if (id == C_UP || id == C_DOWN) {
        CRXGUI_Rich* pane = GetShownPane();
        if (pane == nullptr) return 1;
        CRXGUI_Slider& slider = pane->m_ScrollBar.m_Slider;
        const int step = pane->m_ScrollBar.Step();
        slider.SetValue(id == C_UP ? slider.Value() - step : slider.Value() + step);
        // The pane is told of the move by a scroll event in the packing OnCommand unpacks: control
        // id and event in the high words. The same event serves both directions.
        pane->OnCommand(MAKEWPARAM(0, pane->m_wID), static_cast<long>(MAKELPARAM(0, EVENT_SCROLL_UP)));
        return 1;
      }
      return 0;
    case 1301:
      LoadTab();
      return 1;
    case 1501: {
      CRXGUI_Rich* pane = GetShownPane();
      if (pane == nullptr || pane->m_Cooking.m_listClickData.empty()) return 1;
      // Copied before the pop, which destroys the list's element. One link is taken per event.
      const std::wstring data = pane->m_Cooking.m_listClickData.front();
      pane->m_Cooking.m_listClickData.pop_front();
      VLMClient_ChatLink(data);
      return 1;
    }
    default: return 0;
  }
}

void CVLMClient_GUI_ChatHistroy::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
}
