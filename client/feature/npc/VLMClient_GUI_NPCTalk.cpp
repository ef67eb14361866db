/*
 * Plays a quest's talk as a small phase machine over two black bars. Open puts the bars off screen
 * and starts the slide-in; Process moves the phase on frame by frame and brings up the first line,
 * after which a click or Escape calls NextLine for the next one. When the lines run out, NextLine
 * sends the choice and starts the slide-out, at whose end Process hides the dialog. Closing has to
 * go through Show, which turns the drawing of the window chain back on.
 */
#include "VLMClient_GUI_NPCTalk.h"

#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"

namespace {

int ScreenW() { return static_cast<int>(g_Global.m_GUI_Mgr.m_nScreenWidth); }
int ScreenH() { return static_cast<int>(g_Global.m_GUI_Mgr.m_nScreenHeight); }

}  // namespace

void CVLMClient_GUI_NPCTalk::PlaceBars(int nTop, int nBottom, BYTE byAlpha) {
  if (CRXGUI_ImageColor* top = dynamic_cast<CRXGUI_ImageColor*>(Query(C_TOP))) {
    top->SetPos(m_nX, m_nY + nTop);
    top->SetAlpha(byAlpha);
  }
  if (CRXGUI_ImageColor* bottom = dynamic_cast<CRXGUI_ImageColor*>(Query(C_BOTTOM))) {
    bottom->SetPos(m_nX, m_nY + nBottom);
    bottom->SetAlpha(byAlpha);
  }
}

void CVLMClient_GUI_NPCTalk::Open(DWORD dwQuest, BYTE byKind) {
  const DWORD dwW = static_cast<DWORD>(ScreenW());
  for (WORD id : {C_TOP, C_BOTTOM}) {
    if (CRXGUI_ImageColor* bar = dynamic_cast<CRXGUI_ImageColor*>(Query(id))) {
      bar->Create(dwW, msc_nBar, id, static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd)));
      bar->SetColor(0xff000000u);
      bar->Show(1);
    }
  }
  SetPos(0, 0);
  // Both bars start just outside the screen with alpha 0: the top one at -123, the bottom one at
  // the screen height.
  PlaceBars(-msc_nBar, ScreenH(), 0);
  for (WORD id : {C_PIC1, C_PIC2, C_NEXT}) {
    if (CRXGUI_Control* c = Query(id)) c->Show(0);
  }
  if (CRXGUI_Cooking* line = dynamic_cast<CRXGUI_Cooking*>(Query(C_LINE))) line->SetPlainText(L"", 0, 1);
  g_Global.m_GUI_Mgr.m_bDrawChain = 0;
  m_dwQuest = dwQuest;
  m_byKind = byKind;
  m_byLine = 0;
  m_bSent = false;
  m_dTimer = 0.0;
  m_dwPhase = P_SLIDE_IN;
  Show(1);
}

void CVLMClient_GUI_NPCTalk::Show(int show) {
  CRXGUI_Dialog::Show(show);
  // Tests the state the base left, not the argument, so the chain draws again only once the dialog
  // is really hidden.
  if (m_bShow == 0) g_Global.m_GUI_Mgr.m_bDrawChain = 1;
}

void CVLMClient_GUI_NPCTalk::NextLine() {
  const CVLMClient_Table_NPCTalk* row = g_Global.m_TableNPCTalkMgr.Query(static_cast<int>(m_dwQuest));
  const std::wstring hero = g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_strName : std::wstring();
  if (row != nullptr && m_byLine < row->m_vecLines.size()) {
    const CVLMClient_Table_NPCTalk::LINE& l = row->m_vecLines[m_byLine];
    std::wstring text = l.second;
    // The search resumes behind the inserted name, so a name that itself contains "%t" is not
    // expanded again and the loop ends.
    for (size_t at = text.find(L"%t"); at != std::wstring::npos; at = text.find(L"%t", at + hero.size())) {
      text.replace(at, 2, hero);
    }
    std::wstring name = hero;
    const wchar_t* colour = L"ffff9600";
    // Speaker id 0 is the hero; another id is looked up in the NPC table, and an unknown one
    // leaves the name empty.
    if (l.first != 0) {
      const CVLMClient_Table_NPC* npc = g_Global.m_TableNPCMgr.Query(l.first);
      name = npc != nullptr ? npc->m_wstrName : std::wstring();
      colour = L"ffa8ff00";
    }
    m_strLine = std::wstring(L"<Root><div Algin = Left Stroke = ff221f0d><char Color = ") + colour + L">" +
                vlm_markup::MarkupText(name) + L": </char>" + vlm_markup::CDataText(text) + L"</div></Root>";
    const int w = ScreenW(), h = ScreenH();
    if (CRXGUI_Cooking* line = dynamic_cast<CRXGUI_Cooking*>(Query(C_LINE))) {
      line->SetDefault(g_Global.m_GUI_Mgr.m_strFont.c_str(), g_Global.m_GUI_Mgr.GetClientFontSize(0), 0xffffffffu,
                       static_cast<DWORD>(w > 160 ? w - 160 : 1));
      line->SetXML(m_strLine.c_str(), 0, 1, 0);
      line->SetClip(0, 0, static_cast<DWORD>(w > 160 ? w - 160 : 1), line->GetXMLHeight());
      line->SetPos(m_nX + 80, m_nY + h - 110);
      line->Show(1);
    }
    if (CRXGUI_Control* next = Query(C_NEXT)) {
      next->SetPos(m_nX + w - static_cast<int>(next->Width()) - 10, m_nY + h - 110);
      next->Show(1);
    }
    ++m_byLine;
    return;
  }
  // Reached past the last line, and also at once when the quest has no row, so that a talk without
  // lines still sends its choice.
  if (CRXGUI_Control* c = Query(C_PIC1)) c->Show(1);
  if (CRXGUI_Control* c = Query(C_PIC2)) c->Show(0);
  if (CRXGUI_Cooking* line = dynamic_cast<CRXGUI_Cooking*>(Query(C_LINE))) line->SetPlainText(L"", 0, 1);
  if (CRXGUI_Control* c = Query(C_NEXT)) c->Show(0);
  m_dwPhase = P_SLIDE_OUT;
  // The choice goes out once per talk: clicks during the slide-out send nothing more.
  if (!m_bSent) {
    m_bSent = true;
    CVLMCommon_Msg_C2G_NpcTalkChoose msg;
    msg.Fill(m_byKind, m_dwQuest);
    g_Global.Send(&msg);
  }
}

void CVLMClient_GUI_NPCTalk::Process(double frameSeconds) {
  CRXGUI_Dialog::Process(frameSeconds);
  const int h = ScreenH();
  // Progress grows in step with the timer: at 0.25 of the 0.5 seconds d is 61 and a is 100, which
  // puts the top bar at -62 and the bottom one at h - 61.
  const int d = static_cast<int>(m_dTimer * msc_nBar / msc_dSlide);
  const int a = static_cast<int>(m_dTimer * msc_nAlpha / msc_dSlide);
  switch (m_dwPhase) {
    case P_SLIDE_IN:
      PlaceBars(d < msc_nBar ? d - msc_nBar : 0, h - d, static_cast<BYTE>(a > 255 ? 255 : a));
      m_dTimer += frameSeconds;
      if (m_dTimer > msc_dSlide) {
        // The last frame overshoots the half second, so the end position is set exactly here.
        PlaceBars(0, h - msc_nBar, msc_nAlpha);
        m_dTimer = 0.0;
        m_dwPhase = P_FIRST;
      }
      break;
    case P_FIRST:
      NextLine();
      // NextLine may already have switched to the slide-out; moving to P_WAIT regardless would
      // leave the bars standing.
      if (m_dwPhase == P_FIRST) m_dwPhase = P_WAIT;
      break;
    case P_SLIDE_OUT: {
      // An overshooting frame makes a larger than 200; the negative alpha is cut to 0 before the
      // cast to a byte.
      const int alpha = msc_nAlpha - a;
      PlaceBars(-d, h + d - msc_nBar, static_cast<BYTE>(alpha < 0 ? 0 : alpha));
      m_dTimer += frameSeconds;
      if (m_dTimer > msc_dSlide) {
        m_dTimer = 0.0;
        m_dwPhase = P_IDLE;
        Show(0);
      }
      break;
    }
    default: break;
  }
}

int CVLMClient_GUI_NPCTalk::OnLButtonDown(DWORD keys, long position) {
  CRXGUI_Dialog::OnLButtonDown(keys, position);
  if (m_bShow != 0) NextLine();
  return 1;
}

int CVLMClient_GUI_NPCTalk::OnKeyDown(DWORD key, long data) {
  if (key == 27 && m_bShow != 0) {
    NextLine();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}
