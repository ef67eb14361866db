/*
 * Holds one cursor handle per mode and a drag picture that Draw places at the mouse. The drag
 * setters share one path: Clear drops whatever was dragged before, then MakeIcon builds m_DragIcon
 * from the source picture or its resource row. A fate star skips MakeIcon and shows an effect and
 * a label instead, with the hidden m_DragIcon as their anchor. The label's place is kept as its
 * distance from m_DragIcon, which Draw reads before it moves either of them.
 */
#include "VLMClient_GUI_Cursor.h"

#include "RXKernel_String.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Zuoqi.h"
#include "VLMCommon.h"
#include "VLMCommon_Item.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"
#include "VLMCommon_Table_MingGe.h"
#include "VLMClient_GUI_Mgr.h"

// The order has no effect on lookup, since the constructor stores each handle under byMode. A mode
// without an entry, such as 12, makes ApplyCursor leave the current cursor alone.
const CVLMClient_GUI_Cursor::CFile CVLMClient_GUI_Cursor::msc_Files[13] = {
    {0, L"gui/cursor/正常.cur"},   {1, L"gui/cursor/拆分.cur"}, {2, L"gui/cursor/采集.cur"},
    {3, L"gui/cursor/攻击.cur"},   {4, L"gui/cursor/对话.cur"}, {5, L"gui/cursor/采集.cur"},
    {6, L"gui/cursor/修理.cur"},   {7, L"gui/cursor/拖动.cur"}, {8, L"gui/cursor/拖动.cur"},
    {101, L"gui/cursor/准心.cur"}, {9, L"gui/cursor/瞬移.cur"}, {10, L"gui/cursor/准心.cur"},
    {11, L"gui/cursor/0.ani"},
};

namespace {

constexpr const char* kBarVertical = "gui/image/JingMai/02.tga";
constexpr const char* kBarHorizontal = "gui/image/JingMai/01.tga";

std::wstring Escaped(const std::wstring& text) { return vlm_markup::MarkupText(text); }

}  // namespace

CVLMClient_GUI_Cursor::CVLMClient_GUI_Cursor()
    : m_nMode(0), m_bSystemCursorShown(1) {
  for (const CFile& file : msc_Files) m_Cursors[file.byMode] = LoadCursorFromFileW(file.pszPath);
  for (WORD i = 0; i < 4; ++i) {
    // Even bars are the upright 8 x 49 sides, odd ones the flat 49 x 8 sides; the positions in
    // Draw rely on this parity.
    if (i % 2 == 0) {
      m_FrameBar[i].Create(kBarVertical, 8, 49, 8, 49, 0, i, 0);
    } else {
      m_FrameBar[i].Create(kBarHorizontal, 49, 8, 49, 8, 0, i, 0);
    }
    m_FrameBar[i].SetFrame(0);
    m_FrameBar[i].Show(0);
  }
  m_DragIcon.Show(0);
}

CVLMClient_GUI_Cursor::~CVLMClient_GUI_Cursor() {
  // Two modes may share one file but each has its own handle.
  for (auto& entry : m_Cursors) {
    if (entry.second != nullptr) DestroyCursor(entry.second);
  }
  m_Cursors.clear();
}

void CVLMClient_GUI_Cursor::SetMode(int nMode, int bForce) {
  // The test looks at the current mode, not the requested one: SetMode(6, 0) from mode 0 goes
  // through, after which SetMode(3, 0) is ignored until a forced call changes the mode.
  if (bForce == 0 && (m_nMode == 1 || m_nMode == 6 || m_nMode == 9 || m_nMode == 101)) return;
  m_nMode = nMode;
  ApplyCursor();
}

int CVLMClient_GUI_Cursor::ApplyCursor() {
  // SetMode has stored the mode before this test, so a change made during a camera turn shows at
  // the first ApplyCursor call after the turn.
  if (g_Global.m_Camera.m_bRotate != 0) return 0;
  auto it = m_Cursors.find(static_cast<BYTE>(m_nMode & 0xff));
  if (it != m_Cursors.end()) SetCursor(it->second);
  return 0;
}

void CVLMClient_GUI_Cursor::ShowSystemCursor(int bShow) {
  const int shown = bShow != 0 ? 1 : 0;
  // Windows counts ShowCursor calls, so two hides would need two shows before the cursor came
  // back. Calling it only on a change keeps this object's share at one hide at most.
  if (shown == m_bSystemCursorShown) return;
  m_bSystemCursorShown = shown;
  ShowCursor(shown != 0 ? TRUE : FALSE);
}

void CVLMClient_GUI_Cursor::Clear(int bShowCursor) {
  m_DragIcon.Release();
  m_DragIcon.Show(0);
  m_Effect.Stop();
  m_Label.Release();
  m_strLabelXML.clear();
  if (bShowCursor >= 0) ShowSystemCursor(bShowCursor);
  // Without this, a picture dragged after a meridian would still be drawn inside the meridian's
  // frame.
  for (CRXGUI_ImageList& bar : m_FrameBar) bar.Show(0);
}

void CVLMClient_GUI_Cursor::MakeIcon(const char* pszPath, DWORD dwFrameW, DWORD dwFrameH, DWORD dwDestW,
                                     DWORD dwDestH, DWORD dwFirst) {
  m_DragIcon.Create(pszPath, dwFrameW, dwFrameH, dwDestW, dwDestH, dwFirst, 0,
                    static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd)));
  m_DragIcon.SetFrame(0);
  m_DragIcon.Show(1);
}

void CVLMClient_GUI_Cursor::SetDragIcon(CRXGUI_ImageList* pSource, DWORD dwItemTypeID) {
  // A null source is how a drag ends: the icon is cleared and the system cursor returns. The item
  // type only picks the sound; the picture comes from pSource, so an item without a table row is
  // dragged silently.
  Clear(pSource == nullptr ? 1 : 0);
  if (pSource == nullptr || pSource->m_strTexture.empty()) return;
  // The pickup sound of the item's resource row (a mount's: its model at level 0).
  if (const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(dwItemTypeID)) {
    const DWORD resID = CVLMCommon_Item::Sort(dwItemTypeID) == 7 ? GetZuoQiResID(dwItemTypeID, 0) : row->m_dwResID;
    const CVLMClient_Table_ItemRes* res = g_Global.m_TableItemResMgr.Query(static_cast<int>(resID));
    if (res != nullptr && !res->m_wstrSound.empty()) g_Global.m_SoundMgr.CreateWaveSound(res->m_wstrSound.c_str(), 0, 1);
  }
  const std::string path = pSource->m_strTexture;
  // MakeIcon selects frame 0, so a source icon that currently shows another frame is still dragged
  // with its first one.
  MakeIcon(path.c_str(), pSource->m_dwFrameWidth, pSource->m_dwFrameHeight, pSource->m_dwDestWidth,
           pSource->m_dwDestHeight, pSource->m_dwFirstFrame);
}

void CVLMClient_GUI_Cursor::SetDragSoulIcon(BYTE bySoulID) {
  Clear(-1);
  const CVLMClient_GUI_AvatarSouls::CYuanShenRes* res = GetYuanShenRes(bySoulID);
  if (res == nullptr || res->m_nIconFrame < 0) return;
  std::string path;
  CRXKernel_String::Unicode2Ansi(res->m_strIconPath.c_str(), path);
  // Icon n starts at frame 2n, so index 3 gives first frame 6. The spirit and meridian icons use
  // the same spacing.
  MakeIcon(path.c_str(), 32, 32, 32, 32, static_cast<DWORD>(res->m_nIconFrame) * 2);
}

void CVLMClient_GUI_Cursor::SetDragFengLingIcon(const CFengLing* pSpirit) {
  Clear(pSpirit == nullptr ? 1 : 0);
  if (pSpirit == nullptr) return;
  const CVLMClient_Table_FengLingRes* row = g_Global.m_TableFengLingResMgr.Query(pSpirit->wResID);
  if (row == nullptr) return;
  MakeIcon(row->m_strIcon.c_str(), 64, 64, 32, 32, static_cast<DWORD>(row->m_nIconIndex) * 2);
}

void CVLMClient_GUI_Cursor::SetDragJingMaiIcon(const CJingMai* pMeridian) {
  Clear(pMeridian == nullptr ? 1 : 0);
  if (pMeridian == nullptr) return;
  const CVLMClient_Table_JingMaiRes* row = g_Global.m_TableJingMaiResMgr.Query(pMeridian->byID);
  if (row == nullptr) return;
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  m_Label.SetDefault(gui.m_strFont.c_str(), gui.GetClientFontSize(9), 0xffffffff, 49);
  const std::wstring markup =
      L"<Root><div Algin = Center Stroke = ff000000><char>" + Escaped(row->m_wstrName) + L"</char></div></Root>";
  m_Label.SetXML(markup.c_str(), 0, 1, 0);
  m_strLabelXML = markup;
  // Only the distance from m_DragIcon matters here: Draw reads it back as -7 and 23 and adds it to
  // the mouse position. Nothing may move one of the two alone before then.
  m_Label.SetPos(m_DragIcon.m_nX - 7, m_DragIcon.m_nY + 23);
  m_Label.SetClip(0, 0, 76, 59);
  MakeIcon(row->m_strIcon.c_str(), 64, 64, 37, 37, static_cast<DWORD>(row->m_nIconIndex) * 2);
  // Bars 0 to 3 from the state values 3, 1, 4 and 2 (kinds 2, 0, 3, 1).
  SetJingMaiFrame(&m_FrameBar[0], 2, pMeridian->byState[2]);
  // With the positions set in Draw, byState[0] is the top side, byState[1] the bottom, byState[2]
  // the left and byState[3] the right.
  SetJingMaiFrame(&m_FrameBar[1], 0, pMeridian->byState[0]);
  SetJingMaiFrame(&m_FrameBar[2], 3, pMeridian->byState[3]);
  SetJingMaiFrame(&m_FrameBar[3], 1, pMeridian->byState[1]);
  for (CRXGUI_ImageList& bar : m_FrameBar) bar.Show(1);
}

void CVLMClient_GUI_Cursor::SetDragMingGeIcon(const CMingGe* pStar) {
  Clear(pStar == nullptr ? 1 : 0);
  if (pStar == nullptr) return;
  const CVLMCommon_Table_MingGe* row = CVLMCommon::m_TableMingGeMgr.Query(pStar->dwTypeID);
  if (row == nullptr) return;
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  m_Label.SetDefault(gui.m_strFont.c_str(), gui.GetClientFontSize(30), GetMingGeGradeColor(row->m_dwGrade), 76);
  std::wstring second;
  // Stars of the experience type are named by value (4 is low, 5 to 9 middle, 10 and up high); the
  // others show their level number.
  if (row->m_eType == MingGe::E_Type_Exp) {
    second = row->m_dwValue < 5 ? L"低级" : (row->m_dwValue < 10 ? L"中级" : L"高级");
  } else {
    second = std::to_wstring(row->m_dwLevel) + L"级";
  }
  const std::wstring markup = L"<Root><div Algin = Center Stroke = ff000000><char>" + Escaped(row->m_wstrName) +
                              L"</char><br Gap = -4/><char>" + second + L"</char></div></Root>";
  m_Label.SetXML(markup.c_str(), 0, 1, 0);
  m_strLabelXML = markup;
  // Measured after SetXML because the height depends on the text. The bottom edge stays 60 below
  // the anchor: a height of 24 puts the top at 36, a height of 40 at 20.
  m_Label.SetPos(m_DragIcon.m_nX - 14, m_DragIcon.m_nY + 60 - static_cast<int>(m_Label.GetXMLHeight()));
  m_Label.SetClip(0, 0, 76, 59);
  m_Effect.Play(static_cast<int>(row->m_dwEffectID), &m_DragIcon, 1, 0);
  m_Effect.SetOffset(-5.0f, -5.0f);
}

void CVLMClient_GUI_Cursor::Draw(double dt, int nDebug, CRXGUI_TextureCache::MAP* pCache) {
  // Taken before m_DragIcon moves; read afterwards, the offset would include the mouse movement
  // and the label would drift away.
  const int dx = m_Label.m_nX - m_DragIcon.m_nX;
  const int dy = m_Label.m_nY - m_DragIcon.m_nY;
  const int x = g_Global.m_MousePoint.x;
  const int y = g_Global.m_MousePoint.y;
  // Moved even while hidden, because a fate star's effect is played on this control although its
  // picture is not shown.
  m_DragIcon.SetPos(x, y);
  if (m_DragIcon.m_bShow != 0) {
    m_DragIcon.Process(dt);
    m_DragIcon.Draw(dt, nDebug, pCache);
  }
  // The four bars close a square of 49: the top bar runs from x - 7 to x + 42, and the right bar,
  // 8 wide from x + 34, ends at x + 42 too.
  const POINT bars[4] = {{x - 7, y - 7}, {x - 7, y - 7}, {x + 34, y - 7}, {x - 7, y + 34}};
  for (int i = 0; i < 4; ++i) {
    if (m_FrameBar[i].m_bShow == 0) continue;
    m_FrameBar[i].SetPos(bars[i].x, bars[i].y);
    m_FrameBar[i].Draw(dt, nDebug, pCache);
  }
  m_Effect.Draw(dt);
  m_Label.SetPos(x + dx, y + dy);
  if (m_Label.m_Lines.Head() != nullptr) {
    m_Label.Process(dt);
    m_Label.Draw(dt, nDebug, pCache);
  }
}
