/*
 * Shows the five cards and animates their shuffle, taking the rewards and the draw's state from
 * the hero. Open lays out the preview; a click on start turns the cards over and sets A_GATHER,
 * and Process then steps frame by frame through A_SPIN, A_DEAL and A_FINISH, sharing m_dTimer
 * between the phases. The pick buttons appear at A_FINISH, and a click on one goes to the hero's
 * draw, which later calls ShowCard with the result. Show reports the window's closing to the draw,
 * so hiding has to go through it.
 */
#include "VLMClient_GUI_DrawCard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Table_ActorModels.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_Item.h"
#include "VLMCommon_Table_ItemMgr.h"

namespace {

constexpr WORD kDrawCardHover = 1001;
constexpr WORD kDrawCardHoverEnd = 1002;
constexpr WORD kDrawCardClick = 1101;
constexpr DWORD kDrawCardEscape = 27;
constexpr float kDrawCardRadian = 0.0174532924f;
// Item resources of the experience, silver-coin and reputation rewards.
constexpr int kDrawCardResExp = 4;
constexpr int kDrawCardResSilver = 0;
constexpr int kDrawCardResReputation = 14;

// Null while there is no hero, so callers test it. The pointer leads into the hero itself and is
// fetched anew for each use instead of being kept.
CVLMClient_DrawCard* DrawCardState() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_DrawCard : nullptr; }

// A text control is either a cooking control itself or a rich control that holds one; both come
// out as the cooking part. A null or other control gives null, because dynamic_cast of null is
// null.
CRXGUI_Cooking* DrawCardText(CRXGUI_Control* control) {
  if (auto* cooking = dynamic_cast<CRXGUI_Cooking*>(control)) return cooking;
  if (auto* rich = dynamic_cast<CRXGUI_Rich*>(control)) return &rich->m_Cooking;
  return nullptr;
}

std::wstring DrawCardFill(const wchar_t* pszFormat, const std::wstring& strText) {
  return (CVLMClient_TextFormat(pszFormat) % strText).Str();
}

// The reward text of a card (a name, or the amount under its kind's word).
std::wstring DrawCardMarkup(const CVLMClient_DrawCard::CCard& card) {
  if (card.byKind == CVLMClient_DrawCard::K_ITEM) {
    const CVLMCommon_Table_Item* row = CVLMCommon::m_TableItemMgr.Query(card.dwValue);
    // The name is passed through MarkupText because it is set into XML. An item without a table
    // row keeps its count but has an empty name.
    const std::wstring name = row != nullptr ? vlm_markup::MarkupText(row->m_wstrName) : std::wstring();
    return (CVLMClient_TextFormat(L"<Root><div Algin = Center><char Stroke = ff221f0d>%s * %d</char></div></Root>") % name %
            static_cast<uint32_t>(card.byCount))
        .Str();
  }
  // A kind other than experience or silver reads as reputation here, whereas DrawCardIconRow
  // returns null for a kind it does not know.
  const wchar_t* word = card.byKind == CVLMClient_DrawCard::K_EXP ? L"经验"
                        : card.byKind == CVLMClient_DrawCard::K_SILVER ? L"银币"
                                                                       : L"声望";
  return (CVLMClient_TextFormat(L"<Root><div Algin = Center Stroke = ff221f0d><char Color = ffa8ff00>%s</char><br Gap = "
                                L"-4/><char>%d</char></div></Root>") %
          std::wstring(word) % static_cast<uint32_t>(card.dwValue))
      .Str();
}

const CVLMClient_Table_ItemRes* DrawCardIconRow(const CVLMClient_DrawCard::CCard& card) {
  switch (card.byKind) {
    case CVLMClient_DrawCard::K_ITEM: return CVLMClient_GUI_ItemIcon::ResRow(card.dwValue);
    case CVLMClient_DrawCard::K_EXP: return g_Global.m_TableItemResMgr.Query(kDrawCardResExp);
    case CVLMClient_DrawCard::K_SILVER: return g_Global.m_TableItemResMgr.Query(kDrawCardResSilver);
    case CVLMClient_DrawCard::K_REPUTATION: return g_Global.m_TableItemResMgr.Query(kDrawCardResReputation);
    default: return nullptr;
  }
}

void DrawCardShow(CRXGUI_Dialog* dialog, WORD wID, bool bShow) {
  if (CRXGUI_Control* control = dialog->Query(wID)) control->Show(bShow ? 1 : 0);
}

}  // namespace

CVLMClient_GUI_DrawCard::CVLMClient_GUI_DrawCard()
    : m_wHovered(0), m_dwAnim(A_IDLE), m_dTimer(0.0), m_dwPickCount(0), m_fAngle{}, m_bReleased{} {}

float CVLMClient_GUI_DrawCard::CardAngle(int nCard, double dTime) {
  // The cards stand 72 degrees apart, a fifth of a circle, and turn once in half a second. Card 1
  // at 0.25 s is at 72 + 180 = 252 degrees, about 4.4 radians.
  return static_cast<float>((nCard * 72.0 + dTime * 360.0 / 0.5) * kDrawCardRadian);
}

void CVLMClient_GUI_DrawCard::SetAngle(int nCard, float fAngle) {
  // The angle is stored even when the back control is missing.
  m_fAngle[nCard] = fAngle;
  if (CRXGUI_Control* back = Query(static_cast<WORD>(700 + nCard))) back->SetRadian(fAngle);
}

void CVLMClient_GUI_DrawCard::Open() {
  // ShowPreview reads m_Cards directly and not through GetEntry, so it works although the state
  // becomes S_SHOWN only further down.
  ShowPreview();
  Show(1);
  m_dTimer = 0.0;
  m_vecPicked.clear();
  m_dwPickCount = 0;
  m_dwAnim = A_IDLE;
  for (int i = 0; i < CVLMClient_DrawCard::msc_byCards; ++i) {
    m_bReleased[i] = false;
    SetAngle(i, 0.0f);
  }
  if (CVLMClient_DrawCard* state = DrawCardState()) state->SetState(CVLMClient_DrawCard::S_SHOWN);
  DrawCardShow(this, msc_wStart, true);
  if (CRXGUI_Cooking* help = DrawCardText(Query(msc_wHelp))) {
    m_mapMarkup[msc_wHelp] = vlm_plug_text::QueryText(msc_dwHelpText);
    help->SetXML(m_mapMarkup[msc_wHelp].c_str(), 0, 1, 0);
    help->SetClip(0, 0, 512, 512);
  }
}

void CVLMClient_GUI_DrawCard::ShowCard(const CVLMClient_DrawCard::CCard& card, BYTE bySlot, bool bPreview, bool bWon) {
  if (bySlot >= CVLMClient_DrawCard::msc_byCards) return;
  if (CRXGUI_Cooking* text = DrawCardText(Query(static_cast<WORD>(400 + bySlot)))) {
    const std::wstring markup = DrawCardMarkup(card);
    m_mapMarkup[static_cast<WORD>(400 + bySlot)] = markup;
    text->SetXML(markup.c_str(), 0, 0, 0);
    text->SetClip(0, 0, 74, 45);
    text->Show(1);
  }
  auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(200 + bySlot)));
  if (icon == nullptr) return;
  const DWORD dwWnd = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd));
  // The text above is already laid when this fails, but the frames, the back and the pick button
  // then keep their former visibility.
  if (!CVLMClient_GUI_ItemIcon::Create(*icon, DrawCardIconRow(card), static_cast<WORD>(200 + bySlot), dwWnd,
                                       msc_dwIconShown))
    return;
  // In the preview the icons are all opaque; in the result only the won one is, the others having
  // alpha 150 of 255.
  icon->SetAlpha(bPreview || bWon ? 255 : 150);
  icon->Show(1);
  DrawCardShow(this, static_cast<WORD>(700 + bySlot), false);
  DrawCardShow(this, static_cast<WORD>(500 + bySlot), bPreview);
  DrawCardShow(this, static_cast<WORD>(600 + bySlot), !bPreview);
  // The control id of a pick button is the slot number itself. The button stays hidden through the
  // shuffle until A_FINISH shows it, so cards still moving offer nothing to click.
  DrawCardShow(this, bySlot, false);
}

void CVLMClient_GUI_DrawCard::ShowPreview() {
  CVLMClient_DrawCard* state = DrawCardState();
  if (state == nullptr) return;
  for (BYTE k = 0; k < CVLMClient_DrawCard::msc_byCards; ++k) ShowCard(state->m_Cards[k], k, true);
}

void CVLMClient_GUI_DrawCard::ResetCard(BYTE bySlot) {
  if (bySlot >= CVLMClient_DrawCard::msc_byCards) return;
  DrawCardShow(this, static_cast<WORD>(500 + bySlot), false);
  DrawCardShow(this, static_cast<WORD>(600 + bySlot), false);
  DrawCardShow(this, static_cast<WORD>(700 + bySlot), true);
  DrawCardShow(this, static_cast<WORD>(200 + bySlot), false);
  if (CRXGUI_Control* text = Query(static_cast<WORD>(400 + bySlot))) text->Release();
  // The stored markup goes together with the released text, so the map holds no entry for a card
  // lying face down.
  m_mapMarkup.erase(static_cast<WORD>(400 + bySlot));
}

void CVLMClient_GUI_DrawCard::ResetCards() {
  for (BYTE k = 0; k < CVLMClient_DrawCard::msc_byCards; ++k) ResetCard(k);
}

void CVLMClient_GUI_DrawCard::Show(int show) {
  // The old visibility is read before the base call changes it. Only a change from shown to hidden
  // reaches OnWindowHidden; hiding a window already hidden must not end a draw again.
  const bool bWasShown = m_bShow != 0;
  CRXGUI_Dialog::Show(show);
  if (m_bShow != 0 || !bWasShown) return;
  if (CVLMClient_DrawCard* state = DrawCardState()) state->OnWindowHidden();
}

bool CVLMClient_GUI_DrawCard::MoveBack(int nCard, int nTargetX, int nStep) {
  CRXGUI_Control* back = Query(static_cast<WORD>(700 + nCard));
  if (back == nullptr) return false;
  // Returns true while the back is still away from its target. A step of 0 moves nothing and just
  // reports this.
  if (nStep <= 0 || back->m_nX == nTargetX) return back->m_nX != nTargetX;
  // The step is cut at the target, so a back cannot overshoot and swing around it: from 100 to 130
  // in steps of 20 it goes to 120, then to 130.
  const int x = back->m_nX < nTargetX ? std::min(nTargetX, back->m_nX + nStep) : std::max(nTargetX, back->m_nX - nStep);
  back->SetPos(x, back->m_nY);
  return back->m_nX != nTargetX;
}

void CVLMClient_GUI_DrawCard::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  const int kCards = CVLMClient_DrawCard::msc_byCards;
  switch (m_dwAnim) {
    case A_GATHER: {
      DrawCardShow(this, msc_wStart, false);
      // The gather's target is the fifth back's own x, so that back stays where it is while the
      // other four come to it.
      CRXGUI_Control* last = Query(704);
      const int nLastX = last != nullptr ? last->m_nX : 0;
      // The step grows with the time since the start and not with dt, so the backs speed up: 0
      // pixels in the first frame, 24 in a frame at 0.1 s, 48 at 0.2 s.
      const int nStep = static_cast<int>(m_dTimer * 240.0);
      bool bLeft = false;
      for (int i = 0; i < kCards; ++i) {
        SetAngle(i, CardAngle(i, m_dTimer));
        CRXGUI_Control* back = Query(static_cast<WORD>(700 + i));
        if (back == nullptr || back->m_nX >= nLastX) continue;
        // Set before the move, so the phase ends one frame after the last back has arrived.
        bLeft = true;
        MoveBack(i, nLastX, nStep);
      }
      // The gather ends once every back lies on the fifth (a first frame moves by 0 pixels).
      if (!bLeft) {
        m_dTimer = 0.0;
        m_dwAnim = A_SPIN;
      } else {
        m_dTimer += dt;
      }
      break;
    }
    case A_SPIN:
      for (int i = 0; i < kCards; ++i) SetAngle(i, CardAngle(i, m_dTimer));
      // The timer was reset when the gather ended, so half a second here is one full turn of
      // CardAngle.
      if (m_dTimer > 0.5) {
        m_dTimer = 0.0;
        m_dwAnim = A_DEAL;
      } else {
        m_dTimer += dt;
      }
      break;
    case A_DEAL: {
      // A back returns to the x of its drawn frame 600 + i, which the animation does not move, so
      // the place need not be remembered.
      auto home = [this](int i) {
        CRXGUI_Control* frame = Query(static_cast<WORD>(600 + i));
        return frame != nullptr ? frame->m_nX : 0;
      };
      for (int i = 0; i < kCards; ++i) {
        m_bReleased[i] = true;
        SetAngle(i, 0.0f);
        CRXGUI_Control* back = Query(static_cast<WORD>(700 + i));
        // Stops at the first back not yet home, which deals the cards one at a time: back 1 is let
        // go only once back 0 has arrived. Backs already home are passed again each frame without
        // harm.
        if (back == nullptr || back->m_nX != home(i)) break;
      }
      // Here the step follows the frame time, for an even speed of 1800 pixels a second: a frame
      // of 0.02 s moves a back 36 pixels.
      const int nStep = static_cast<int>(dt * 1800.0);
      for (int i = 0; i < kCards; ++i) {
        if (m_bReleased[i])
          MoveBack(i, home(i), nStep);
        else
          SetAngle(i, CardAngle(i, m_dTimer));
      }
      // The fifth back is let go once the first four are home. The gather took place at its own x,
      // so it has no way to travel and the deal can end at once.
      if (!m_bReleased[kCards - 1]) {
        m_dTimer += dt;
      } else {
        m_dTimer = 0.0;
        m_dwAnim = A_FINISH;
      }
      break;
    }
    case A_FINISH:
      m_dTimer = 0.0;
      m_vecPicked.clear();
      m_dwPickCount = 0;
      for (int i = 0; i < kCards; ++i) {
        // Cleared for the next shuffle, since A_DEAL only sets these flags and its end test would
        // otherwise hold from the start.
        m_bReleased[i] = false;
        DrawCardShow(this, static_cast<WORD>(i), true);
      }
      m_dwAnim = A_IDLE;
      break;
    default: break;
  }
}

int CVLMClient_GUI_DrawCard::OnKeyDown(DWORD key, long data) {
  if (key == kDrawCardEscape && m_bShow != 0) {
    // During the animation the key is taken but does nothing, like the close button; otherwise
    // hiding would put the draw back to S_OFFERED in mid-shuffle.
    if (m_dwAnim == A_IDLE) Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

void CVLMClient_GUI_DrawCard::OnHover(WORD wID) {
  if (wID < 200 || wID > 299) return;
  CVLMClient_DrawCard* state = DrawCardState();
  const CVLMClient_DrawCard::CCard* card =
      state != nullptr && wID - 200 < 256 ? state->GetEntry(static_cast<BYTE>(wID - 200)) : nullptr;
  CRXGUI_Control* control = Query(wID);
  if (card == nullptr || control == nullptr) return;
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  if (card->byKind == CVLMClient_DrawCard::K_ITEM) {
    const int pos[2] = {m_nX, m_nY};
    chain.m_TipHelper.ShowItemTip(pos, control, card->dwValue, nullptr, 1, false, 5);
  } else {
    CVLMClient_GUI_ToolTip* tip = chain.m_pToolTip;
    if (tip == nullptr) return;
    std::wstring text;
    if (card->byKind == CVLMClient_DrawCard::K_EXP)
      text = (CVLMClient_TextFormat(L"经验：%d") % static_cast<uint32_t>(card->dwValue)).Str();
    else if (card->byKind == CVLMClient_DrawCard::K_SILVER)
      text = CVLMClient_Hero::FormatMoneyXML(0, card->dwValue, L"ffffffff", L"ff1c1c1c");
    else
      text = (CVLMClient_TextFormat(L"声望：%d") % static_cast<uint32_t>(card->dwValue)).Str();
    tip->SetText(DrawCardFill(L"<Root><div Algin = Center><char Stroke = ff221f0d>%s</char></div></Root>", text), 100);
    // The tip stands at the icon's right edge in screen terms: window x 100, icon x 40 and width
    // 52 put it at 192.
    tip->SetPos(m_nX + control->m_nX + static_cast<int>(control->Width()), m_nY + control->m_nY);
    tip->Show(1);
    if (card->byKind == CVLMClient_DrawCard::K_SILVER)
      CVLMClient_Hero::AlignCurrencyIcon(0, card->dwValue, DrawCardText(tip->Query(1)), 0);
  }
  // Recorded only once a tip was shown, which OnHoverEnd relies on.
  m_wHovered = wID;
}

void CVLMClient_GUI_DrawCard::OnHoverEnd(WORD wID) {
  // If the next icon's hover comes before the end of the previous one, that late end has another
  // id and leaves the new tip open.
  if (m_wHovered == 0 || wID != m_wHovered) return;
  if (CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip) tip->Show(0);
  // Both kinds of tip are hidden, because m_wHovered does not tell which one was shown.
  CVLMClient_GUI_EquipTipHelper::HideAll();
  m_wHovered = 0;
}

int CVLMClient_GUI_DrawCard::OnCommand(DWORD wParam, long lParam) {
  // The control's id in the high word of wParam, the event in the high word of lParam.
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  const WORD wID = HIWORD(wParam);
  CVLMClient_DrawCard* state = DrawCardState();
  if (wEvent == kDrawCardHover) {
    OnHover(wID);
  } else if (wEvent == kDrawCardHoverEnd) {
    OnHoverEnd(wID);
  } else if (wEvent == kDrawCardClick) {
    if (wID == msc_wStart) {
      // The start button is hidden only by the next Process, so this test is what stops a second
      // click from restarting the shuffle.
      if (state != nullptr && state->GetState() == CVLMClient_DrawCard::S_SHOWN) {
        ResetCards();
        state->SetState(CVLMClient_DrawCard::S_SHUFFLED);
        m_dwAnim = A_GATHER;
        m_dTimer = 0.0;
      }
    } else if (wID == msc_wClose) {
      if (m_dwAnim == A_IDLE) Show(0);
    } else if (wID < CVLMClient_DrawCard::msc_byCards) {
      // Only the five pick buttons pick (another control's low byte is no card).
      if (state != nullptr) state->Pick(static_cast<BYTE>(wID));
    }
  }
  return 1;
}

void CVLMClient_GUI_DrawCard::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
}
