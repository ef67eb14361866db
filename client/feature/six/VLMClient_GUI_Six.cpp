/*
 * Drives the tower display from one counter: counter / 20 is the cycle and counter % 20 the floor,
 * with 140 handled apart as cycle 6, floor 20. BuildTower creates the floor controls once,
 * SetFloor jumps straight to a floor, and StepToNextFloor starts a walk that Process carries on
 * frame by frame, scrolling or climbing. The counter and the best are read live from the hero,
 * while the floor on screen is the window's own and may lag behind during a walk. Until BuildTower
 * has filled m_vecAnchors, the movement, progress and drawing methods leave the tower alone.
 */
#include "VLMClient_GUI_Six.h"

#include <cmath>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "VLMClient_CopyInfo.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_GMWnd.h"
#include "VLMClient_GUI_ModelMgr.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Modal.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Six.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

constexpr const char* kTowerTexture = "gui/image/six.tga";
constexpr int kViewLeft = 50, kViewTop = 50, kViewRight = 462, kViewBottom = 420;

CVLMClient_Six* SixState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Six : nullptr; }

// The floor index is zero-based, so index 4 reads 第5层; index 20 is the end of the tower and gets
// 通关 instead of a number.
std::wstring SixFloorText(DWORD dwFloor) {
  if (dwFloor >= 20) return L"<Root><div Algin = Left><char>通关</char></div></Root>";
  return L"<Root><div Algin = Left><char>第" + std::to_wstring(dwFloor + 1) + L"层</char></div></Root>";
}

BYTE SixVIP() {
  const BYTE vip = g_Global.m_pHero != nullptr ? g_Global.m_pHero->GetVIPLevel() : 0;
  return vip < 6 ? vip : 5;  // the settings hold VIP levels 0-5
}

RECT SixRect(int l, int t, int r, int b) {
  RECT rc = {l, t, r, b};
  return rc;
}

std::wstring SixItemName(DWORD dwTypeID) {
  const CVLMCommon_Table_Item* row = dwTypeID != 0 ? CVLMCommon::m_TableItemMgr.Query(dwTypeID) : nullptr;
  return row != nullptr ? row->m_wstrName : std::wstring();
}

}  // namespace

CVLMClient_GUI_Six::CVLMClient_GUI_Six() {}

CVLMClient_GUI_Six::~CVLMClient_GUI_Six() {
  if (m_pModel != nullptr) RX_DELETE(m_pModel);
}

// Without a hero the counter reads 0, so callers need no null check of their own.
BYTE CVLMClient_GUI_Six::Counter() const {
  const CVLMClient_Six* six = SixState();
  return six != nullptr ? six->m_byCounter : 0;
}

BYTE CVLMClient_GUI_Six::Best() const {
  const CVLMClient_Six* six = SixState();
  return six != nullptr ? six->m_byBest : 0;
}

void CVLMClient_GUI_Six::SetSixModal(DWORD dwWidth, DWORD dwHeight, DWORD dwSpeed, float fTimeScale) {
  m_dwViewWidth = dwWidth;
  m_dwViewHeight = dwHeight;
  m_dwSpeed = dwSpeed;
  m_fTimeScale = fTimeScale;
}

// Cycle and floor are the zero-based keys that RefreshProgress looks up; setting the same pair
// again overwrites it. byKind ends up 0, 1 or 2 and later decides how many item names the award
// text gets.
void CVLMClient_GUI_Six::SetSixAward(DWORD dwCycle, DWORD dwFloor, DWORD dwValue1, DWORD dwValue2, DWORD dwItem1,
                                     DWORD dwItem2) {
  CAward& award = m_mapAwards[dwCycle][dwFloor];
  award.dwValue1 = dwValue1;
  award.dwValue2 = dwValue2;
  award.dwItem1 = dwItem1;
  award.dwItem2 = dwItem2;
  award.byKind = static_cast<BYTE>((dwItem1 != 0 ? 1 : 0) + (dwItem2 != 0 ? 1 : 0));
}

std::wstring CVLMClient_GUI_Six::Numeral(DWORD dwCycle) {
  static const wchar_t* const numerals[9] = {L"一", L"二", L"三", L"四", L"五", L"六", L"七", L"八", L"九"};
  return dwCycle < 9 ? numerals[dwCycle] : L"";
}

std::wstring CVLMClient_GUI_Six::FormatCycleFloor(BYTE byCounter) {
  // 140 must be caught first: 140 / 20 is 7, which would read as floor 1 of an eighth cycle. An
  // ordinary 45 gives 三 and 6.
  if (byCounter == CVLMClient_Six::msc_byTop) return L"通关";
  return vlm_plug_text::FormatText(20456, {Numeral(byCounter / 20u), std::to_wstring(byCounter % 20u + 1)});
}

DWORD CVLMClient_GUI_Six::CatchUpCost(BYTE byBest, BYTE byCounter, DWORD dwPrice) {
  // A counter above the best has nothing to catch up (not an 8-bit wrap-around).
  if (byBest <= byCounter) return 0;
  // The product is formed in 64 bits because it can pass 32: 140 floors at 40000000 make
  // 5600000000, which is returned as 0xFFFFFFFF instead of a smaller, wrapped price.
  const unsigned long long cost = static_cast<unsigned long long>(byBest - byCounter) * dwPrice;
  return cost > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<DWORD>(cost);
}

// The steps 83, 80 and 87 repeat, so any three floors in a row span 250 pixels: floors 0 to 4 get
// y 331, 248, 168, 81 and -2. Even floors stand at the right, odd ones at the left.
POINT CVLMClient_GUI_Six::Anchor(DWORD dwFloor) {
  POINT p = {dwFloor % 2 == 0 ? 314 : 224, msc_nRestY};
  for (DWORD k = 0; k < dwFloor; ++k) p.y -= k % 3 == 0 ? 83 : (k % 3 == 1 ? 80 : 87);
  return p;
}

// The clip is relative to the control itself: a tile 63 high at y 20 is cut to start at its row 30
// and keeps 33 rows. A control with any overlap is shown again, so a caller that wants it hidden
// for another reason must hide it after this call.
void CVLMClient_GUI_Six::ClipToView(CRXGUI_Control* pControl) {
  if (pControl == nullptr) return;
  const int x = pControl->m_nX, y = pControl->m_nY;
  const int w = static_cast<int>(pControl->Width()), h = static_cast<int>(pControl->Height());
  const int l = std::max(x, kViewLeft), t = std::max(y, kViewTop);
  const int r = std::min(x + w, kViewRight), b = std::min(y + h, kViewBottom);
  if (r <= l || b <= t) {
    pControl->Show(0);
    return;
  }
  pControl->SetClip(l - x, t - y, static_cast<DWORD>(r - l), static_cast<DWORD>(b - t));
  pControl->Show(1);
}

void CVLMClient_GUI_Six::Open() {
  if (m_bShow != 0) return;
  // m_pModel doubles as the mark that the tower is built, so reopening keeps the controls and the
  // floor where they were left.
  if (m_pModel == nullptr) BuildTower();
  Show(1);
}

void CVLMClient_GUI_Six::BuildTower() {
  const BYTE counter = Counter();
  m_dwFloor = counter == CVLMClient_Six::msc_byTop ? 20 : counter % 20u;
  m_dwCycle = counter == CVLMClient_Six::msc_byTop ? 6 : counter / 20u;
  if (m_pModel == nullptr) {
    m_vecAnchors.clear();
    // Control ids are a base plus the floor: 100 and 500 for the two tiles, 200 for the piece
    // between floors, 300 for the enter button, 400 for the label. The other methods find the
    // controls through these bases, so a change here must be made there too.
    for (DWORD i = 0; i < msc_dwFloors; ++i) {
      const POINT a = Anchor(i);
      m_vecAnchors.push_back(a);
      const WORD w = static_cast<WORD>(i);
      const bool even = i % 2 == 0;
      auto image = [&](WORD id, int width, int height, RECT cell, int x, int y) {
        CRXGUI_Image* img = CRXGUI_Image::NewImage();
        img->Create(kTowerTexture, static_cast<DWORD>(width), static_cast<DWORD>(height), id, 0);
        img->SetSub(&cell, 1);
        img->SetPos(x, y);
        Push(id, img);
        ClipToView(img);
      };
      // Both tiles share one spot; Draw leaves just one of them visible, by the best counter.
      image(100 + w, 87, 63, SixRect(701, 0, 787, 62), a.x, a.y);
      image(500 + w, 87, 63, SixRect(701, 352, 787, 414), a.x, a.y);
      if (i < 20) {
        if (even)
          image(200 + w, 95, 90, SixRect(701, 63, 795, 152), 264, a.y - 62);
        else
          image(200 + w, 95, 90, SixRect(701, 153, 795, 242), 265, a.y - 58);
      }
      CRXGUI_Button* enter = CRXGUI_Button::NewButton();
      enter->Create(kTowerTexture, 300 + w, 0);
      RECT cell = SixRect(930, 0, 973, 87);
      enter->SetSub(&cell, 1);
      enter->SetPos(even ? 338 : 241, a.y + 37);
      Push(300 + w, enter);
      ClipToView(enter);
      CRXGUI_Cooking* text = CRXGUI_Cooking::NewCooking();
      text->Create(400 + w, 0);
      text->SetDefault("", g_Global.m_GUI_Mgr.GetClientFontSize(9), 0xFFFFFFFF, 128);
      text->SetXML(SixFloorText(i).c_str(), 0, 1, 0);
      text->SetPos(even ? 396 : 183, a.y + 22);
      text->SetClip(0, 0, 128, 64);
      Push(400 + w, text);
      ClipToView(text);
    }
    m_pModel = CVLMClient_GUI_ModelMgr::NewHeroCopy();
  }
  m_fFacing = m_dwFloor % 2 != 0 ? 270.0f : 90.0f;
  // SetFloor needs the anchors and controls made above and scrolls them from their built places to
  // the current floor. State 1 is set last, as it is what lets OnCommand act.
  SetFloor(static_cast<BYTE>(m_dwFloor));
  RefreshProgress();
  m_dwState = 1;
}

// Shifts every floor control by the same amount, which keeps the spacing from Anchor, and then
// decides visibility anew for each one.
void CVLMClient_GUI_Six::MoveFloors(int nShift) {
  const bool top = Counter() > 119;
  for (DWORD i = 0; i < msc_dwFloors; ++i) {
    const WORD w = static_cast<WORD>(i);
    for (WORD id : {static_cast<WORD>(100 + w), static_cast<WORD>(500 + w), static_cast<WORD>(200 + w),
                    static_cast<WORD>(300 + w), static_cast<WORD>(400 + w)}) {
      CRXGUI_Control* c = Query(id);
      // Floor 20 has no control 220, so a missing id is normal here.
      if (c == nullptr) continue;
      c->SetPos(c->m_nX, c->m_nY + nShift);
      // Restores the label's full 128 by 64 box before ClipToView cuts it for the new position.
      if (id == 400 + w) c->SetClip(0, 0, 128, 64);
      ClipToView(c);
      // These hides must follow ClipToView, which may just have shown the control. Floor 20
      // appears only from counter 120 on, in cycle 6, and only the current floor keeps its enter
      // button.
      if (i == 20 && id != 300 + w && !top) c->Show(0);
      if (id == 300 + w && i != m_dwFloor) c->Show(0);
    }
  }
}

void CVLMClient_GUI_Six::SetFloor(BYTE byFloor) {
  if (m_vecAnchors.empty() || byFloor >= msc_dwFloors) return;
  m_dwFloor = byFloor;
  m_fFacing = byFloor % 2 != 0 ? 270.0f : 90.0f;
  CRXGUI_Control* floor = Query(static_cast<WORD>(100 + byFloor));
  if (floor == nullptr) return;
  // The shift brings the chosen floor to the rest height 331. Floor 5 is built at y -82, so the
  // first jump there moves everything down by 413; a repeated call shifts by 0.
  MoveFloors(m_vecAnchors[0].y - floor->m_nY);
  if (CRXGUI_Control* ahead = Query(static_cast<WORD>(500 + byFloor))) {
    // The model's point is the middle of the 87 wide tile, 20 pixels below its top; Process aims
    // at the same offsets when climbing.
    m_nModelX = ahead->m_nX + 43;
    m_nModelY = ahead->m_nY + 20;
  }
}

void CVLMClient_GUI_Six::StepToNextFloor() {
  if (m_vecAnchors.empty()) return;
  const BYTE counter = Counter();
  // Below counter 120 a cycle ends at floor 19, so there is no step onto floor 20.
  if (m_dwFloor >= 20 || (m_dwFloor == 19 && counter <= 119)) return;
  CRXGUI_Control* next = Query(static_cast<WORD>(101 + m_dwFloor));
  // With the current floor at rest, the third one ahead lies at 331 - 250 = 81 and still passes
  // the limit of 80, while the fourth does not. The model can thus climb three floors before state
  // 2 has to scroll the tower down.
  if (next != nullptr && next->m_bShow != 0 && next->m_nY >= 80) {
    CVLMClient_GUI_ModelMgr::StartRun(m_pModel);
    m_dwState = 3;
  } else {
    m_dwState = 2;
  }
}

void CVLMClient_GUI_Six::SetMarkup(WORD wID, const std::wstring& strMarkup) {
  // The markup is recorded even if no text control has this id.
  m_mapMarkup[wID] = strMarkup;
  if (auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(wID))) {
    text->SetXML(strMarkup.c_str(), 0, 1, 0);
    text->SetClip(0, 0, 512, 512);
  }
}

void CVLMClient_GUI_Six::RefreshProgress() {
  if (m_vecAnchors.empty()) return;
  const BYTE counter = Counter();
  m_dwCycle = counter == CVLMClient_Six::msc_byTop ? 6 : counter / 20u;
  for (DWORD r = 0; r < 7; ++r) {
    for (WORD base : {1000, 1100})
      if (CRXGUI_Control* c = Query(static_cast<WORD>(base + r))) c->Show(r == m_dwCycle ? 1 : 0);
  }
  SetMarkup(2, L"<Root><div Algin = Left><char>第" + std::to_wstring(m_dwFloor + 1) + L"层</char></div></Root>");
  SetMarkup(3, L"<Root><div Algin = Left><char>" + FormatCycleFloor(Best()) + L"</char></div></Root>");
  auto cycle = m_mapAwards.find(m_dwCycle);
  if (cycle != m_mapAwards.end()) {
    auto award = cycle->second.find(m_dwFloor);
    if (award != cycle->second.end()) {
      const CAward& a = award->second;
      std::vector<std::wstring> values = {std::to_wstring(a.dwValue1), std::to_wstring(a.dwValue2)};
      // The single item may sit in either slot, so an empty name from the first falls through to
      // the second.
      if (a.byKind == 1) {
        const std::wstring name = SixItemName(a.dwItem1);
        values.push_back(!name.empty() ? name : SixItemName(a.dwItem2));
      } else if (a.byKind == 2) {
        values.push_back(SixItemName(a.dwItem1));
        values.push_back(SixItemName(a.dwItem2));
      }
      std::wstring text;
      // The number of values picks the text: two for no item, three for one, four for two.
      if (values.size() == 2) text = vlm_plug_text::FormatText(20400, {values[0], values[1]});
      if (values.size() == 3) text = vlm_plug_text::FormatText(20401, {values[0], values[1], values[2]});
      if (values.size() == 4) text = vlm_plug_text::FormatText(20402, {values[0], values[1], values[2], values[3]});
      if (!text.empty()) SetMarkup(4, text);
    }
  }
  for (DWORD j = 0; j < 20; ++j)
    if (CRXGUI_Control* c = Query(static_cast<WORD>(300 + j))) c->Show(j == m_dwFloor ? 1 : 0);
  const CVLMClient_Six* six = SixState();
  const DWORD daily = CVLMCommon::m_TableConfig.m_dwValue26A[SixVIP()] & 0xFF;
  const DWORD used = six != nullptr ? six->m_byUsed : 0;
  // Both numbers are unsigned, so the comparison guards the subtraction: a limit of 2 with 3 used
  // gives 0, not a huge count.
  const std::wstring left = vlm_plug_text::FormatText(20450, {std::to_wstring(daily > used ? daily - used : 0)});
  if (!left.empty()) SetMarkup(7, left);
}

void CVLMClient_GUI_Six::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  if (m_vecAnchors.empty() || m_dwFloor >= msc_dwFloors) return;
  if (m_dwState == 2) {
    CRXGUI_Control* floor = Query(static_cast<WORD>(100 + m_dwFloor));
    if (floor == nullptr) return;
    int step = static_cast<int>(static_cast<double>(m_dwSpeed) * dt);
    // The last step is shortened to land exactly on the rest height, because the equality test
    // below is what starts the climb. From y 320 a step of 20 becomes 11.
    if (floor->m_nY + step > msc_nRestY) step = msc_nRestY - floor->m_nY;
    MoveFloors(step);
    // The model scrolls along with the tower, so it stays on its tile.
    m_nModelY += step;
    if (floor->m_nY == msc_nRestY) StepToNextFloor();
  } else if (m_dwState == 3) {
    if (m_dwFloor + 1 >= msc_dwFloors) {
      m_dwState = 1;
      return;
    }
    CRXGUI_Control* next = Query(static_cast<WORD>(101 + m_dwFloor));
    if (next == nullptr) return;
    const double tx = next->m_nX + 43, ty = next->m_nY + 20;
    const double dx = tx - m_nModelX, dy = ty - m_nModelY;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double s = static_cast<double>(m_dwSpeed) * dt;
    // When the remaining distance is less than this frame's travel, the model snaps to the tile
    // instead of overshooting. Only now does m_dwFloor advance, so RefreshProgress must come after
    // it.
    if (d < s) {
      m_nModelX = static_cast<int>(tx);
      m_nModelY = static_cast<int>(ty);
      m_dwFloor += 1;
      CVLMClient_GUI_ModelMgr::StartIdle(m_pModel);
      m_fFacing = m_dwFloor % 2 != 0 ? 270.0f : 90.0f;
      RefreshProgress();
      // Keeps walking until the display reaches the counter. With counter 23 in cycle 1, arriving
      // at floor 2 gives 22 and starts another step; floor 3 gives 23 and returns to state 1.
      if (m_dwFloor + 20 * m_dwCycle < Counter())
        StepToNextFloor();
      else
        m_dwState = 1;
    } else if (d > 0.0) {
      m_nModelX = static_cast<int>(m_nModelX + dx / d * s);
      m_nModelY = static_cast<int>(m_nModelY + dy / d * s);
    }
  }
}

void CVLMClient_GUI_Six::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0 || m_vecAnchors.empty()) return;
  const DWORD best = Best();
  for (DWORD i = 0; i < msc_dwFloors; ++i) {
    CRXGUI_Control* lit = Query(static_cast<WORD>(100 + i));
    CRXGUI_Control* dark = Query(static_cast<WORD>(500 + i));
    // A floor with both tiles hidden is out of view or barred by MoveFloors; touching it would
    // make it visible again.
    if (lit == nullptr || dark == nullptr || (lit->m_bShow == 0 && dark->m_bShow == 0)) continue;
    // In cycle 1 with a best of 25, floors 0 to 5 use the 100 tile and the rest the 500 tile.
    const bool reached = i + 20 * m_dwCycle <= best;
    lit->Show(reached ? 1 : 0);
    dark->Show(reached ? 0 : 1);
  }
  if (m_pModel != nullptr) {
    // The model's point is its bottom centre, so the view rectangle extends half its width to each
    // side and its full height upward.
    const int left = m_nX + m_nModelX - static_cast<int>(m_dwViewWidth / 2);
    const int top = m_nY + m_nModelY - static_cast<int>(m_dwViewHeight);
    const RECT rc = {left, top, left + static_cast<int>(m_dwViewWidth), top + static_cast<int>(m_dwViewHeight)};
    g_Global.m_GUI_Mgr.m_ModelMgr.DrawModel(rc, m_pModel, dt * m_fTimeScale, m_fFacing);
  }
}

int CVLMClient_GUI_Six::OnKeyDown(DWORD key, long data) {
  // Escape closes the window in any state, unlike button 0, which needs state 1. A hidden window
  // leaves the key to the base class.
  if (key == 27 && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_Six::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  if (wEvent != 1101) return CRXGUI_Dialog::OnCommand(wParam, lParam);
  // Commands during a scroll or climb are swallowed as handled.
  if (m_dwState != 1) return 1;
  CVLMClient_Six* six = SixState();
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (six == nullptr || hero == nullptr) return 1;
  const CVLMCommon_Table_Config& config = CVLMCommon::m_TableConfig;
  switch (wID) {
    case 0: Close(); break;
    case 1:
      if (CVLMClient_GUI_GMWnd* panel = g_Global.m_GUI_Mgr.m_Chain.m_pGMWnd) {
        panel->Show(0);
        panel->ShowText(vlm_plug_text::QueryText(20454));
        panel->Show(1);
      }
      break;
    case 5: {
      if (g_Global.m_HeroCopyInfo.HasActivity(1012)) {
        vlm_plug_text::ShowNotice(20453);
        break;
      }
      if (hero->m_Bag.IsFull() != 0) {
        vlm_plug_text::ShowNotice(20455);
        break;
      }
      if (g_Global.m_PWD2.CheckLock() == 0) break;
      // The cost is 0 when the counter is level with or ahead of the best, and then no box opens.
      const DWORD cost = CatchUpCost(six->m_byBest, six->m_byCounter, config.m_dwValue24[1]);
      if (cost == 0) {
        vlm_plug_text::ShowNotice(9043);
        break;
      }
      const BYTE best = six->m_byBest;
      // The top is spelled out as cycle 七, floor 21, since the division would give an eighth
      // cycle.
      const std::wstring numeral = best == CVLMClient_Six::msc_byTop ? L"七" : Numeral(best / 20u);
      const DWORD floor = best == CVLMClient_Six::msc_byTop ? 21 : best % 20u + 1;
      m_dwLastPrice = cost;
      g_Global.m_GUI_Mgr.MsgBoxInfo().ShowMsg(
          vlm_plug_text::FormatText(20451, {CVLMClient_Hero::FormatMoneyXML(3, cost, L"ffffffff", L"ff1c1c1c"), numeral,
                                            std::to_wstring(floor)}),
          85);
      break;
    }
    case 6: {
      if (g_Global.m_HeroCopyInfo.HasActivity(1012)) {
        vlm_plug_text::ShowNotice(20453);
        break;
      }
      if (g_Global.m_PWD2.CheckLock() == 0) break;
      const DWORD used = six->m_byUsed;
      // The fixed limit of 10 also keeps the price index below at 9 or less, whatever the table
      // allows.
      if (used >= config.m_dwValue26B[SixVIP()] || used >= 10) {
        vlm_plug_text::ShowNotice(9035);
        break;
      }
      const DWORD distance = config.m_dwValue30;
      std::wstring numeral = L"一";
      DWORD floor = 1;
      // The new attempt starts the configured distance below the best: best 50 with distance 10
      // gives 40, shown as 三 and floor 1. A best within the distance keeps the defaults, cycle 一
      // and floor 1, and avoids an unsigned wrap.
      if (six->m_byBest > distance) {
        const DWORD start = six->m_byBest - distance;
        numeral = start >= CVLMClient_Six::msc_byTop ? L"七" : Numeral(start / 20u);
        floor = start >= CVLMClient_Six::msc_byTop ? 21 : start % 20u + 1;
      }
      const DWORD price = config.m_dwValue25[used];
      m_dwLastPrice = price;
      g_Global.m_GUI_Mgr.MsgBoxInfo().ShowMsg(
          vlm_plug_text::FormatText(20452, {CVLMClient_Hero::FormatMoneyXML(3, price, L"ffffffff", L"ff1c1c1c"), numeral,
                                            std::to_wstring(floor)}),
          86);
      break;
    }
    // Every other control id lands here, including the enter buttons from 300 up.
    default: six->SendEnter(); break;
  }
  return 1;
}
