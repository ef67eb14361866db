/*
 * Runs the hero's portrait panel: name, level, health and mana, the PK mode list, the portrait
 * picture, tooltips and the animated fight power number. Refresh copies the hero's values into the
 * controls, while mouse input arrives through OnLButtonDown and OnCommand, which open and close
 * the list and ask the hero for a new mode. Draw drives the rest each frame: it sets a pending
 * portrait once a hero exists, steps the fight power queue and paints the current digits over the
 * dialog. The digit helpers also serve other dialogs, which borrow this panel's texture.
 */
#include "VLMClient_GUI_Head.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Merge.h"
#include "RXGUI_Progress.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "VLMClient_GUI_Avatar.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Menu.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_ChengJiu.h"
#include "VLMClient_GUI_MyFlowers.h"
#include "VLMClient_AccountWeb.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Guild.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Player.h"
#include "VLMCommon_Animal.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_ServerTime.h"

namespace {

// The PK modes of the icons 100-104 and rows 300-304, in control order.
constexpr BYTE kModeOfRow[5] = {4, 1, 2, 5, 3};

// The inverse of kModeOfRow: mode 5 gives row 3, and a mode not in the table gives -1, which
// callers must test before using it as a control offset.
int RowOfMode(BYTE byMode) {
  for (int i = 0; i < 5; ++i)
    if (kModeOfRow[i] == byMode) return i;
  return -1;
}

const wchar_t kNameVIP[] = L"<Root><div Algin = Center>%s<char Stroke = ff221f0d><![CDATA[%s]]></char></Root>";
const wchar_t kName[] = L"<Root><div Algin = Center><char Stroke = ff221f0d><![CDATA[%s]]></char></Root>";
const wchar_t kNumber[] = L"<Root><div Algin = Center><char Stroke = ff221f0d>%s</char></Root>";

// The markup is remembered in m_mapMarkup only when the text control exists, so the map holds just
// what was really set.
void SetText(CVLMClient_GUI_Head* pDialog, WORD id, const std::wstring& markup, DWORD w, DWORD h) {
  if (auto* text = dynamic_cast<CRXGUI_Cooking*>(pDialog->Query(id))) {
    pDialog->m_mapMarkup[id] = markup;
    text->SetXML(markup.c_str(), 0, 1, 0);
    text->SetClip(0, 0, w, h);
  }
}

void ShowControl(CRXGUI_Dialog* pDialog, WORD id, bool bShow) {
  if (CRXGUI_Control* p = pDialog->Query(id)) p->Show(bShow ? 1 : 0);
}

void MoveY(CRXGUI_Dialog* pDialog, WORD id, int y) {
  if (CRXGUI_Control* p = pDialog->Query(id)) p->SetPos(p->m_nX, y);
}

std::wstring Fraction(DWORD a, DWORD b) { return std::to_wstring(a) + L"/" + std::to_wstring(b); }

}  // namespace

void SplitDecimalDigits(std::list<BYTE>& digits, DWORD dwValue) {
  digits.clear();
  // The loop body runs before the test, so 0 still yields one digit. 407 gives 7, 0 and 4, each
  // pushed to the front, which leaves 4, 0, 7. The largest DWORD has ten digits, so the size limit
  // cuts nothing off.
  do {
    digits.push_front(static_cast<BYTE>(dwValue % 10));
    dwValue /= 10;
  } while (dwValue != 0 && digits.size() < 10);
}

// The digits lie in the texture as 1 to 9 followed by 0. Large cells are 21 wide, so 1 starts at
// 232, 9 at 400 and 0 at 421; small cells are 15 wide, with 1 at 82, 9 at 202 and 0 at 217.
DWORD GetDigitSpriteX(BYTE byDigit, bool bLarge) {
  if (bLarge) return byDigit == 0 ? 421 : 211 + 21u * byDigit;
  return byDigit == 0 ? 217 : 67 + 15u * byDigit;
}

namespace {

void DrawDigitSprites(CRXGraphics_Texture* pSkin, int x, int y, const std::list<BYTE>& digits) {
  CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr();
  if (sprites == nullptr || pSkin == nullptr) return;
  for (BYTE d : digits) {
    if (d > 9) continue;
    // The large sprite goes first as a backing. It is 6 wider and 8 higher than the small one, so
    // the shift by 3 and 4 centres the small digit on it.
    sprites->Draw(pSkin, GetDigitSpriteX(d, true), 961, 21, 26, x - 3, y - 4, 21, 26, 0.0f, 255, 255, 255,
                  CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, CRXGraphics_SpriteMgr::FILTER_LINEAR,
                  CRXGraphics_SpriteMgr::STENCILOP_NONE, 255, 0);
    sprites->Draw(pSkin, GetDigitSpriteX(d, false), 961, 15, 18, x, y, 15, 18, 0.0f, 255, 255, 255,
                  CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, CRXGraphics_SpriteMgr::FILTER_LINEAR,
                  CRXGraphics_SpriteMgr::STENCILOP_NONE, 255, 0);
    // The step is less than the small sprite's width of 15, so neighbouring digits overlap by 3
    // pixels. A value above 9 was skipped before this and leaves no gap.
    x += 12;
  }
}

}  // namespace

void DrawFightPowerDigits(CRXGUI_Dialog* pDialog, int x, int y, const std::list<BYTE>& digits) {
  if (pDialog == nullptr || pDialog->m_bShow == 0) return;
  DrawDigitSprites(pDialog->m_pTexture, x, y, digits);
}

// The given dialog decides only whether the digits show; the sprites come from the portrait
// panel's texture, so nothing is drawn without that panel.
void DrawImageDigits(CRXGUI_Dialog* pDialog, int x, int y, const std::list<BYTE>& digits) {
  if (pDialog == nullptr || pDialog->m_bShow == 0) return;
  CVLMClient_GUI_Head* portrait = g_Global.m_GUI_Mgr.m_Chain.m_pHead;
  if (portrait == nullptr) return;
  DrawDigitSprites(portrait->m_pTexture, x, y, digits);
}

// A whole percentage, rounded down: 1 of 300 gives 0. The product is taken in 64 bits because a
// value of 50,000,000 times 100 no longer fits a DWORD. A value above the maximum gives 100, and a
// maximum of 0 gives 0.
BYTE CVLMClient_GUI_Head::BarPosition(DWORD dwValue, DWORD dwMax) {
  if (dwMax == 0) return 0;
  const unsigned long long q = static_cast<unsigned long long>(dwValue) * 100u / dwMax;
  return static_cast<BYTE>(q > 100 ? 100 : q);
}

void CVLMClient_GUI_Head::InitPKList() {
  for (WORD i = 0; i < 5; ++i) {
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(C_PK_ROW + i))) {
      // All five rows are pinned to the same variable, which makes them one radio group; row 0
      // starts checked.
      radio->SetPin(&m_dwPKGroup);
      if (i == 0) radio->Check(1);
    }
    SetText(this, C_PK_TEXT + i, vlm_markup::Fill(L"<Root><div Algin = Left>%s</div></Root>", ClientText(5201 + i)), 280, 40);
  }
  SetText(this, C_PK_FOOTER, vlm_markup::Fill(L"<Root><div Algin = Left>%s</div></Root>", ClientText(5200)), 280, 70);
}

void CVLMClient_GUI_Head::Refresh() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  // The name ends up inside a CDATA section of the markup, so it passes through CDataText first.
  const std::wstring name = vlm_markup::CDataText(hero->m_strName, L"<char Stroke = ff221f0d>");
  const std::wstring vip = hero->GetVIPLevel() != 0 ? GetVIPIconXML(hero->GetVIPLevel()) : L"";
  const std::wstring line = !vip.empty() ? L"<Root><div Algin = Center>" + vip + L"<char Stroke = ff221f0d><![CDATA[" + name +
                                               L"]]></char></Root>"
                                         : L"<Root><div Algin = Center><char Stroke = ff221f0d><![CDATA[" + name +
                                               L"]]></char></Root>";
  SetText(this, C_NAME, line, 115, 40);
  SetText(this, C_LEVEL, vlm_markup::Fill(kNumber, std::to_wstring(hero->GetLevel())), 30, 40);
  if (auto* bar = dynamic_cast<CRXGUI_Progress*>(Query(C_HP))) {
    // The bars run on percentages, while the texts below show the real values.
    bar->SetRange(100);
    bar->SetPos(static_cast<DWORD>(BarPosition(hero->GetHP(), hero->m_dwMaxHP)));
  }
  if (auto* bar = dynamic_cast<CRXGUI_Progress*>(Query(C_MP))) {
    bar->SetRange(100);
    bar->SetPos(static_cast<DWORD>(BarPosition(hero->GetMP(), hero->m_dwMaxMP)));
  }
  SetText(this, C_HP_TEXT, vlm_markup::Fill(kNumber, Fraction(hero->GetHP(), hero->m_dwMaxHP)), 139, 40);
  SetText(this, C_MP_TEXT, vlm_markup::Fill(kNumber, Fraction(hero->GetMP(), hero->m_dwMaxMP)), 139, 40);
}

void CVLMClient_GUI_Head::SetPKModeIcon(BYTE byMode) {
  const int row = RowOfMode(byMode);
  // An unknown mode leaves the icons and the checked row as they are, rather than hiding all five
  // icons.
  if (row < 0) return;
  for (int i = 0; i < 5; ++i) ShowControl(this, static_cast<WORD>(C_PK_ICON + i), i == row);
  if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(static_cast<WORD>(C_PK_ROW + row)))) radio->Check(1);
}

void CVLMClient_GUI_Head::ShowTeamMark(bool bShow) { ShowControl(this, C_TEAM_MARK, bShow); }

// Asks for the mode after the current one in the order 4, 1, 2, 3, 5, where 2 needs a guild and 3
// also an alliance. Without a guild, 1 leads to 5 and 5 back to 4.
void CVLMClient_GUI_Head::CyclePKMode() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  std::vector<BYTE> cycle = {4, 1};
  if (hero->m_dwGuildID != 0) cycle.push_back(2);
  if (hero->m_dwGuildID != 0 && hero->m_Guild.HasAlliance()) cycle.push_back(3);
  cycle.push_back(5);
  const BYTE now = static_cast<BYTE>(hero->GetFightAttackState());
  // The first entry is the default, so the last mode wraps round to it, and so does a mode the
  // hero can no longer use, such as 2 after leaving the guild.
  BYTE next = cycle.front();
  for (size_t i = 0; i + 1 < cycle.size(); ++i)
    if (cycle[i] == now) next = cycle[i + 1];
  hero->RequestFightAttackState(next);
}

// With true the list switches: it opens when closed and closes when already open. With false it
// closes in either case. The positions are worked out again on each call, since guild and alliance
// may have changed in between.
void CVLMClient_GUI_Head::TogglePKList(bool bOpen) {
  m_bPKListOpen = bOpen && m_bPKListOpen == 0 ? 1 : 0;
  const bool open = m_bPKListOpen != 0;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  const bool guild = hero != nullptr && hero->m_dwGuildID != 0;
  const bool alliance = guild && hero->m_Guild.HasAlliance();
  for (WORD i = 0; i < 2; ++i) {
    ShowControl(this, C_PK_ROW + i, open);
    ShowControl(this, C_PK_TEXT + i, open);
  }
  // The running offset of the movable rows; each optional row adds 23. Without a guild row 3
  // stands at 114 and the footer at 152; with a guild at 137 and 175; with an alliance too, row 4
  // takes 137, row 3 moves to 160 and the footer to 198.
  int top = 46;
  ShowControl(this, C_PK_ROW + 2, guild && open);
  ShowControl(this, C_PK_TEXT + 2, guild && open);
  if (guild) top = 69;
  // Row 4 is placed before row 3, so on screen it stands above it, in the same order as
  // CyclePKMode.
  if (alliance) {
    MoveY(this, C_PK_ROW + 4, top + 68);
    MoveY(this, C_PK_TEXT + 4, top + 72);
    top += 23;
  }
  ShowControl(this, C_PK_ROW + 4, alliance && open);
  ShowControl(this, C_PK_TEXT + 4, alliance && open);
  MoveY(this, C_PK_ROW + 3, top + 68);
  MoveY(this, C_PK_TEXT + 3, top + 72);
  MoveY(this, C_PK_FOOTER, top + 106);
  ShowControl(this, C_PK_ROW + 3, open);
  ShowControl(this, C_PK_TEXT + 3, open);
  ShowControl(this, C_PK_FOOTER, open);
  ShowControl(this, C_LIST_BACK, open);
  // The background follows the same offset, so it grows with the optional rows; OnLButtonDown uses
  // its area to tell clicks outside the list.
  if (auto* back = dynamic_cast<CRXGUI_Merge*>(Query(C_LIST_BACK))) back->ChangeMergeImage(307, static_cast<DWORD>(top + 105), 1);
}

void CVLMClient_GUI_Head::UpdateFightPower(double dt) {
  // One queued value is shown per call, which makes the number roll frame by frame. The power is
  // not sampled again until the queue is empty, so a new run starts from the value the last one
  // ended on.
  if (!m_Queue.empty()) {
    SplitDecimalDigits(m_Digits, static_cast<DWORD>(m_Queue.front()));
    m_Queue.pop_front();
    return;
  }
  m_dElapsed += dt;
  if (m_dElapsed <= 0.5) return;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero != nullptr) {
    // Kept in 64 bits: a difference of two powers near the 31-bit limit does not overflow.
    const long long now = static_cast<long long>(static_cast<int>(hero->CalcFightPower()));
    const long long last = m_nLastFightPower;
    const long long d = now - last;
    if (d != 0) {
      // A change above 9 is shown in ten equal steps and then the exact value, because the
      // division drops the remainder: from 100 to 125 the steps are 102, 104 and so on to 120,
      // then 125. A smaller change counts through each number, so 10 to 7 queues 9, 8, 7.
      if (std::llabs(d) > 9) {
        for (long long j = 1; j <= 10; ++j) m_Queue.push_back(static_cast<int>(last + (d / 10) * j));
        m_Queue.push_back(static_cast<int>(now));
      } else {
        const long long step = d > 0 ? 1 : -1;
        // The loop stops one step past the new value, so that value itself is queued, whether
        // counting up or down.
        for (long long v = last + step; v != now + step; v += step) m_Queue.push_back(static_cast<int>(v));
      }
      m_nLastFightPower = static_cast<int>(now);
    }
  }
  // Restarted without a hero as well, so the next sample is again more than half a second away.
  m_dElapsed = 0.0;
}

void CVLMClient_GUI_Head::SetHeadImage(DWORD dwTypeID, CRXGUI_Image* pImage, DWORD dwSize) {
  if (pImage == nullptr) return;
  pImage->Release();
  pImage->Create("gui/image/Avatar.tga", dwSize, dwSize, pImage->m_wID, pImage->m_dwWnd);
  // The column by the class: 0, 1, 3, 2 across; a sub-sort above 3 takes the first column.
  static constexpr LONG kColumn[4] = {0, 50, 150, 100};
  const BYTE sub = CVLMCommon_Animal::SubSort(dwTypeID);
  const LONG left = sub < 4 ? kColumn[sub] : 0;
  const LONG top = CVLMCommon_Animal::Index(dwTypeID) == 1 ? 50 : 0;
  // Cells stand 50 apart but only 49 are taken in each direction. Sub-sort 2 with index 1 gives
  // left 150, top 50, right 199 and bottom 99.
  RECT cell = {left, top, left + 49, top + 49};
  pImage->SetSub(&cell, 1);
}

void CVLMClient_GUI_Head::SetHeadImageAt(CRXGUI_Image* pImage, DWORD dwSize, void*, DWORD dwTypeID) {
  SetHeadImage(dwTypeID, pImage, dwSize);
}

// The unnamed id plays no part, as the picture depends on the type alone. The result is 1 even for
// a null image.
int CVLMClient_GUI_Head::SetHeadImageFor(CRXGUI_Image* pImage, DWORD dwSize, DWORD, DWORD dwTypeID) {
  SetHeadImage(dwTypeID, pImage, dwSize);
  return 1;
}

void CVLMClient_GUI_Head::SetOwnHeadImage(DWORD dwTypeID) {
  SetHeadImage(dwTypeID, dynamic_cast<CRXGUI_Image*>(Query(C_PORTRAIT)), 50);
}

int CVLMClient_GUI_Head::OnLButtonDown(DWORD keys, long pos) {
  // The base dialog gets the press first, so a row of the open list can react before the list may
  // be closed below.
  const int taken = CRXGUI_Dialog::OnLButtonDown(keys, pos);
  CRXGUI_Control* back = Query(C_LIST_BACK);
  if (back != nullptr && back->m_bShow != 0) {
    // The halves of the position are signed; without the cast to short, a point left of or above
    // the origin would become a large positive number.
    const int x = static_cast<short>(LOWORD(static_cast<DWORD>(pos)));
    const int y = static_cast<short>(HIWORD(static_cast<DWORD>(pos)));
    const int left = m_nX + back->m_nX, top = m_nY + back->m_nY;
    const bool inside = x >= left && y >= top && x < left + static_cast<int>(back->Width()) &&
                        y < top + static_cast<int>(back->Height());
    if (!inside) TogglePKList(false);
  }
  // A click on the own portrait picture opens the portrait window, where the player makes it.
  CRXGUI_Control* picture = Query(C_PORTRAIT);
  CVLMClient_GUI_Avatar* avatar = g_Global.m_GUI_Mgr.m_Chain.m_pAvatar;
  if (m_bShow != 0 && picture != nullptr && picture->m_bShow != 0 && avatar != nullptr) {
    const int x = static_cast<short>(LOWORD(static_cast<DWORD>(pos)));
    const int y = static_cast<short>(HIWORD(static_cast<DWORD>(pos)));
    const int left = m_nX + picture->m_nX, top = m_nY + picture->m_nY;
    if (x >= left && y >= top && x < left + static_cast<int>(picture->Width()) &&
        y < top + static_cast<int>(picture->Height())) {
      avatar->Toggle();
      // The press counts as taken here even if the base dialog did not want it.
      return 1;
    }
  }
  return taken;
}

int CVLMClient_GUI_Head::OnCommand(DWORD wParam, long lParam) {
  CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD id = HIWORD(wParam);
  const DWORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
  CRXGUI_Control* control = Query(id);
  if (event == 1101 && id >= C_PK_ICON && id <= C_PK_ICON + 4) {
    TogglePKList(true);
  } else if (event == 1101 && id == C_RECHARGE) {
    // The recharge page of the account web server from the setting; an address the setting
    // cannot make into a web page opens nothing.
    CVLMClient_GUI_Mgr::SendClientLog(11);
    vlm_web::OpenAccountPage(vlm_web::msc_pszRecharge);
  } else if (event == 1101 && id == C_OWN_MENU) {
    CVLMClient_GUI_Menu* menu = g_Global.m_GUI_Mgr.m_Chain.m_pMenu;
    if (menu != nullptr && g_Global.m_pHero != nullptr) menu->ShowForPlayer(4, g_Global.m_pHero->m_dwID);
  } else if (event == 1101 && id == C_FLOWERS) {
    if (CVLMClient_GUI_MyFlowers* flowers = g_Global.m_GUI_Mgr.m_Chain.m_pMyFlowers) flowers->Toggle();
    // The effect set off by PlayFlowerEffect has done its work once the button is clicked, so it
    // stops even if the window is absent.
    m_FlowerEffect.Stop();
  } else if (event == 1101 && id == C_ACHIEVEMENTS) {
    if (CVLMClient_GUI_ChengJiu* achievements = g_Global.m_GUI_Mgr.m_Chain.m_pChengJiu) achievements->Toggle();
  } else if (event == 1001 && id == C_PK_ICON && tip != nullptr && control != nullptr) {
    tip->SetText(vlm_markup::Fill(L"<Root><div Algin = Left><char Stroke = ff221f0d>%s</char></Root>", L"模式(P)"), 70);
    tip->SetPos(m_nX + control->m_nX + static_cast<int>(control->Width()), m_nY + control->m_nY);
    tip->Show(1);
    m_wHovered = id;
  } else if (event == 1001 && id >= C_VIP_MARK && id < C_VIP_MARK + 3 && tip != nullptr && control != nullptr) {
    CVLMClient_Hero* hero = g_Global.m_pHero;
    const std::wstring text = hero != nullptr ? VIPTip(id, g_Global.m_dwServerTime, hero->GetVIPOverdueTime()) : L"";
    // With an empty text nothing opens and m_wHovered stays as it was.
    if (!text.empty()) {
      tip->SetText(text, 200);
      tip->SetPos(m_nX + control->m_nX + static_cast<int>(control->Width()), m_nY + control->m_nY);
      tip->Show(1);
      m_wHovered = id;
    }
  } else if (event == 1001 && (id == C_HP || id == C_MP)) {
    // Hovering either bar shows both numbers, and leaving it hides both.
    ShowControl(this, C_HP_TEXT, true);
    ShowControl(this, C_MP_TEXT, true);
    m_wHovered = id;
  } else if (event == 1002 && id == m_wHovered && id != 0) {
    ShowControl(this, C_HP_TEXT, false);
    ShowControl(this, C_MP_TEXT, false);
    if (tip != nullptr) tip->Show(0);
    CVLMClient_GUI_EquipTipHelper::HideAll();
    m_wHovered = 0;
  } else if (event == 1301 && id >= C_PK_ROW && id <= C_PK_ROW + 4) {
    TogglePKList(false);
    CVLMClient_Hero* hero = g_Global.m_pHero;
    // The click has already moved the radio mark. When the request returns 0, the mark goes back
    // to the row of the mode the hero still has.
    if (hero != nullptr && hero->RequestFightAttackState(kModeOfRow[id - C_PK_ROW]) == 0) {
      const int row = RowOfMode(static_cast<BYTE>(hero->GetFightAttackState()));
      if (row >= 0)
        if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(static_cast<WORD>(C_PK_ROW + row)))) radio->Check(1);
    }
    if (tip != nullptr) tip->Show(0);
    CVLMClient_GUI_EquipTipHelper::HideAll();
  }
  return 1;
}

void CVLMClient_GUI_Head::PlayFlowerEffect() { m_FlowerEffect.Play(msc_nFlowerEffect, Query(C_FLOWERS), 0, 0); }

std::wstring CVLMClient_GUI_Head::VIPTip(WORD wID, DWORD dwNow, DWORD dwExpiry) {
  if (wID < C_VIP_MARK || wID >= C_VIP_MARK + 3) return std::wstring();
  const std::wstring text = ClientText(static_cast<DWORD>(wID) - 1500);
  // A text of a single dot counts as no text, so that mark gets no tooltip.
  if (text.empty() || text == L".") return std::wstring();
  // The text's one argument is the time left until the expiry (never the stamp itself).
  const std::wstring left = CVLMClient_ServerTime::FormatTimeLeft(dwNow, dwExpiry, 1);
  return vlm_markup::Fill(L"<Root><div Algin = Left>%s</div></Root>", vlm_markup::FillInOrder(text, {left}));
}

void CVLMClient_GUI_Head::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  // The portrait waits until the panel is shown and the hero exists, then is set once; clearing
  // the flag keeps the picture from being rebuilt every frame.
  if (m_bShow != 0 && m_bPortraitPending != 0 && g_Global.m_pHero != nullptr) {
    SetHeadImageFor(dynamic_cast<CRXGUI_Image*>(Query(C_PORTRAIT)), 50, g_Global.m_pHero->m_dwID,
                    g_Global.m_pHero->GetTypeID());
    m_bPortraitPending = 0;
  }
  if (m_bShow != 0) m_FlowerEffect.Draw(frameSeconds);
  // Runs even while the panel is hidden, so the queue keeps draining and the number is up to date
  // when it shows again.
  UpdateFightPower(frameSeconds);
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  if (m_bShow != 0)
    if (CRXGUI_Control* anchor = Query(C_DIGITS)) DrawFightPowerDigits(this, m_nX + anchor->m_nX, m_nY + anchor->m_nY, m_Digits);
}
