/*
 * Keeps a short list of fading notice lines and lays them out late. AddText only records a line;
 * Build, which Draw and Lines call first, makes the text controls still lacking and pushes the
 * older lines up. Draw then ages and recolours the lines, drops at most one, and lets the
 * countdown post its next number through AddText. A line's control is a child of the dialog until
 * Drop takes it out and deletes it.
 */
#include "VLMClient_GUI_Rolling.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "RXKernel_Memory.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_IDs.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Chat.h"
#include "VLMClient_GUI_Mgr.h"

namespace {
constexpr DWORD msc_dwStroke = 0x2f2f2f;
constexpr double msc_dFadeFrom = 4.0;
constexpr double msc_dGone = 6.0;

DWORD Opaque(BYTE byColor) {
  switch (byColor) {
    case 1: return 0xff0000;
    case 2: return 0x46e6f0;
    default: return 0x00ff00;
  }
}

// Opaque up to 4 s, then 125 alpha steps for each second left: 187 at 4.5 s, 125 at 5 s and 0 from
// 6 s on.
DWORD Alpha(double dAge) {
  if (dAge <= msc_dFadeFrom) return 0xff000000u;
  const double a = (msc_dGone - dAge) * 125.0;
  return static_cast<DWORD>(static_cast<BYTE>(a > 0.0 ? static_cast<int>(a) : 0)) << 24;
}
}  // namespace

CVLMClient_GUI_Rolling::~CVLMClient_GUI_Rolling() {
  while (!m_Lines.empty()) Drop();
}

DWORD CVLMClient_GUI_Rolling::TextColor(BYTE byColor, double dAge) { return Alpha(dAge) | Opaque(byColor); }
DWORD CVLMClient_GUI_Rolling::StrokeColor(double dAge) { return Alpha(dAge) | msc_dwStroke; }

// Needs a non-empty list. The control leaves the dialog's children before it is deleted, so that
// none of them points at freed memory; a line dropped before Build reached it has no control.
void CVLMClient_GUI_Rolling::Drop() {
  Line& oldest = m_Lines.front();
  if (oldest.pText != nullptr) {
    Pop(oldest.pText);
    RX_DELETE(oldest.pText);
  }
  m_Lines.erase(m_Lines.begin());
}

void CVLMClient_GUI_Rolling::AddText(const std::wstring& strText, BYTE byColor, int bChat) {
  if (strText.empty()) return;
  Line line;
  if (m_Lines.size() >= msc_nLines) {
    // The oldest line goes: the new one's text is copied into its text's room.
    line.strText = std::move(m_Lines.front().strText);
    Drop();
  }
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  line.byColor = byColor;
  line.strText.assign(strText);
  // Ids can repeat: in a full list Drop leaves four lines, so each new one gets id 5. The child
  // key is what tells the live lines apart.
  line.wID = static_cast<WORD>(m_Lines.size() + 1);
  // Five live lines hold consecutive serials, so their keys never meet.
  line.dwKey = 10 + (m_dwSerial++ % 8);
  line.dwWidth = gui.m_nScreenWidth != 0 ? gui.m_nScreenWidth : 800;
  m_Lines.push_back(std::move(line));
  m_strText = strText;
  Show(1);
  if (bChat != 0 && BoxHost().GetState() == 6) {
    ++m_nChatLines;
    if (gui.m_Chain.m_pChat != nullptr) gui.m_Chain.m_pChat->AddSystemMessage(strText, 1);
  }
}

void CVLMClient_GUI_Rolling::Build() {
  // The lines still waiting are the newest; each is made as it would have been when it came:
  // at (0, 150), then every line made so far moves up by its laid-out height. Lines dropped
  // before being made only ever moved lines older than themselves.
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  for (size_t n = 0; n < m_Lines.size(); ++n) {
    Line& line = m_Lines[n];
    if (line.pText != nullptr) continue;
    line.pText = CRXGUI_Cooking::NewCooking();
    CRXGUI_Cooking& text = *line.pText;
    text.Create(line.wID, static_cast<DWORD>(reinterpret_cast<uintptr_t>(g_Global.m_hWnd)));
    text.SetDefault(gui.m_strBigFont.c_str(), gui.GetClientFontSize(VN_ROLLINGTEXT), 0xff00ff00, line.dwWidth);
    text.SetPos(0, 150);
    const std::wstring markup = L"<Root><div Algin = Center><char Stroke = ff2f2f2f><![CDATA[" +
                                vlm_markup::CDataText(line.strText, L"<char Stroke = ff2f2f2f>") +
                                L"]]></char></div></Root>";
    text.SetXML(markup.c_str(), 0, 0, 0);
    text.SetClip(0, 0, line.dwWidth, 50);
    text.SetTrans(1);
    text.Show(1);
    const int shift = static_cast<int>(text.m_Lines.Count() * text.GetXMLHeight());
    // The loop runs from the oldest line, so each line up to n has its control here. If every text
    // is 20 high, the first comes to rest at y 130; the second moves it to 110 and takes 130
    // itself.
    for (size_t k = 0; k <= n; ++k) m_Lines[k].pText->SetPos(m_Lines[k].pText->m_nX, m_Lines[k].pText->m_nY - shift);
    Push(line.dwKey, line.pText);
  }
}

std::vector<CVLMClient_GUI_Rolling::Line>& CVLMClient_GUI_Rolling::Lines() {
  Build();
  return m_Lines;
}

// Replaces the first %d by plain search, not by printf rules, so other percent signs stay as they
// are. The fraction is cut off: 9.7 is written as 9. A format without %d comes back unchanged.
std::wstring CVLMClient_GUI_Rolling::Filled(double dSeconds) const {
  const size_t at = m_strCountdownFormat.find(L"%d");
  std::wstring line = m_strCountdownFormat;
  if (at != std::wstring::npos) line.replace(at, 2, std::to_wstring(static_cast<long long>(dSeconds)));
  return line;
}

// Replaces a countdown still running. Draw stops at exactly 0.0, so the seconds must be a whole
// number: 3 posts 3 here, without the chat copy, and Draw later posts 2 and 1 with it.
void CVLMClient_GUI_Rolling::StartCountdown(const std::wstring& strFormat, double dSeconds, BYTE byColor) {
  m_strCountdownFormat = strFormat;
  m_byCountdownColor = byColor;
  m_dCountdownSeconds = dSeconds;
  m_dCountdownElapsed = 0.0;
  AddText(Filled(dSeconds), byColor, 0);
}

void CVLMClient_GUI_Rolling::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  // Must come first: the loop below uses pText without a null check.
  Build();
  bool drop = false;
  for (size_t i = 0; i < m_Lines.size(); ++i) {
    Line& line = m_Lines[i];
    line.dAge += frameSeconds;
    if (line.dAge > msc_dGone) {
      if (i == 0) drop = true;
      continue;
    }
    line.pText->ChangeCharColor(TextColor(line.byColor, line.dAge), CRXGUI_Cooking::STATE(0), -1);
    line.pText->ChangeStrokeColor(StrokeColor(line.dAge), -1);
  }
  // At most one line leaves per frame, the oldest.
  if (drop) Drop();
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  if (m_dCountdownSeconds != 0.0) {
    m_dCountdownElapsed += frameSeconds;
    if (m_dCountdownElapsed > 1.0) {
      m_dCountdownSeconds -= 1.0;
      m_dCountdownElapsed = 0.0;
      if (m_dCountdownSeconds != 0.0) AddText(Filled(m_dCountdownSeconds), m_byCountdownColor, 1);
    }
  }
}
