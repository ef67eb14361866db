/*
 * Runs the sign-in window: five reward tiers, two level-rush rows and a special award with a 3D
 * preview. It fills numbered controls from the tables and the hero's CVLMClient_DaySign, turns
 * clicks into claims on that object, and is redrawn by it when the server answers. Open does the
 * set-up, picks a tier and refreshes the rest. m_nSelectedTier, shared with the radio buttons,
 * holds a control number (10 plus the tier), and m_bySelectedKind decides which special award the
 * texts, the claim button and the preview use.
 */
#include "VLMClient_GUI_DaySign.h"

#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "RXKernel_Memory.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_DaySign.h"
#include "VLMClient_GUI_ModelMgr.h"
#include "VLMClient_Table_ActorModels.h"
#include "VLMClient_Table_Effects.h"
#include "VLMClient_FlyFontEffectMgr.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Item.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_SpecialTask.h"
#include "VLMCommon.h"
#include "VLMCommon_Table_AwardItem.h"
#include "VLMCommon_Table_ChongJiAward.h"
#include "VLMCommon_Table_Config.h"
#include "VLMCommon_Table_GSData.h"
#include "VLMCommon_Table_GSDataMgr.h"
#include "VLMCommon_Table_QianDao.h"

namespace {

// A text may be a cooking control itself or sit inside a rich control, so callers go through here
// and need not know which. A missing control gives null, since dynamic_cast passes null on.
CRXGUI_Cooking* CookingOf(CRXGUI_Control* pControl) {
  if (auto* cooking = dynamic_cast<CRXGUI_Cooking*>(pControl)) return cooking;
  if (auto* rich = dynamic_cast<CRXGUI_Rich*>(pControl)) return &rich->m_Cooking;
  return nullptr;
}

// The state is a member of the hero, so the pointer is good just as long as the hero is. Callers
// fetch it anew and test it for null instead of storing it.
CVLMClient_DaySign* State() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_DaySign : nullptr; }

// The level-rush row's items for the hero's class sub-sort (null without row or hero).
const AWARDITEM_VECTOR* RushItems(BYTE byRow) {
  const CVLMCommon_Table_ChongJiAward* row = CVLMCommon::m_TableChongJiAwardMgr.Query(byRow);
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (row == nullptr || hero == nullptr) return nullptr;
  const DWORD dwSort = hero->SubSort();
  // The sub-sort indexes the row's array of item lists, one per class, so a value outside the
  // array gives null like a missing row.
  return dwSort < CVLMCommon_Table_ChongJiAward::msc_dwProfessionCount ? &row->m_vecItems[dwSort] : nullptr;
}

void SetButton(CRXGUI_Control* pControl, bool bShow, bool bEnabled) {
  if (pControl == nullptr) return;
  pControl->Show(bShow ? 1 : 0);
  // Disable takes the opposite of bEnabled. A control that is no button is shown or hidden and
  // nothing more.
  if (auto* button = dynamic_cast<CRXGUI_Button*>(pControl)) button->Disable(bEnabled ? 0 : 1);
}

}  // namespace

// The selection starts at 10, the radio button of tier 0, and the shown tier at -1, which equals
// no tier, so the first ShowTier fills the slots. The glow effects are made here and live as long
// as the window, which is why the fill and draw code uses them without a null test.
CVLMClient_GUI_DaySign::CVLMClient_GUI_DaySign()
    : m_nSelectedTier(10),
      m_nShownTier(-1),
      m_bySelectedKind(0),
      m_nPage(0),
      m_nHovered(0),
      m_bSetUp(0),
      m_dRefresh(0.0),
      m_dModelClock(0.0),
      m_pModels{nullptr, nullptr, nullptr},
      m_pClaimGlow(new CVLMClient_GUIEffect()) {
  for (auto& glow : m_pRushGlow) glow.reset(new CVLMClient_GUIEffect());
  for (auto& glow : m_pSlotGlow) glow.reset(new CVLMClient_GUIEffect());
}

CVLMClient_GUI_DaySign::~CVLMClient_GUI_DaySign() { ReleaseModels(); }

void CVLMClient_GUI_DaySign::ReleaseModels() {
  // The models are raw pointers owned by the window. Setting each to null lets CreateModels and
  // the destructor call this again without a double delete.
  for (CVLMClient_Core_3DObj*& model : m_pModels) {
    if (model == nullptr) continue;
    model->Release();
    RX_DELETE(model);
    model = nullptr;
  }
}

// Fills place 0 with the kind-0 model, 1 with the kind-1 model and 2 with an extra effect model
// for kind 1. The first two are required and a failure gives false; the models made up to then
// stay in place until the next call or the destructor releases them. A missing extra model is no
// failure.
bool CVLMClient_GUI_DaySign::CreateModels() {
  ReleaseModels();
  // A model of the mesh at the row's place, scaled by its kind's scale; null when it fails.
  auto make = [](const std::wstring& strMesh, const std::wstring& strAnim, const float* pPos, float fScale) {
    if (strMesh.empty()) return static_cast<CVLMClient_Core_3DObj*>(nullptr);
    CVLMClient_Core_3DObj* model = RX_NEW(CVLMClient_Core_3DObj, 1);
    if (model == nullptr) return model;
    // The pointer has not been handed out yet, so a model that fails to load must be freed here or
    // it would leak.
    if (model->Create(strMesh.c_str(), strAnim.c_str(), 1) == 0) {
      model->Release();
      RX_DELETE(model);
      return static_cast<CVLMClient_Core_3DObj*>(nullptr);
    }
    model->SetPos(pPos[0], pPos[1], pPos[2]);
    model->SetScale(fScale);
    return model;
  };
  const CVLMClient_Table_NPCRes* row0 = g_Global.m_TableNPCResMgr.Query(static_cast<int>(msc_dwKind0Model));
  if (row0 == nullptr) return false;
  m_pModels[0] = make(row0->m_wstrModel, row0->m_wstrModel, row0->m_fDialogOffset, m_Places[0].fScale);
  if (m_pModels[0] == nullptr) return false;
  const CVLMClient_Table_NPCRes* row1 = g_Global.m_TableNPCResMgr.Query(static_cast<int>(msc_dwKind1Model));
  if (row1 == nullptr) return false;
  m_pModels[1] = make(row1->m_wstrModel, row1->m_wstrModel, row1->m_fDialogOffset, m_Places[1].fScale);
  if (m_pModels[1] == nullptr) return false;
  const std::wstring extra = g_Global.m_TableEquipEffectRes.GetEffectFile(static_cast<int>(msc_dwKind1Model), 4);
  if (!extra.empty()) m_pModels[2] = make(extra, extra, row1->m_fDialogOffset, m_Places[1].fScale);
  return true;
}

void CVLMClient_GUI_DaySign::SetModelPlace(BYTE byIndex, const CModelPlace& place) {
  // The scale is read when CreateModels builds the models, so it has to be set before the window's
  // first opening. Position, size and angle are read at every Draw and take effect at once. An
  // index above 1 is ignored.
  if (byIndex < 2) m_Places[byIndex] = place;
}

void CVLMClient_GUI_DaySign::SetUp() {
  for (WORD id = 10; id <= 14; ++id) {
    CRXGUI_Control* control = Query(id);
    // The five buttons share one variable, which makes them a single choice: the pinned value is
    // the number of the chosen button. Button 10 stands for tier 0, and a tier without a table row
    // has its button hidden.
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(control)) radio->SetPin(&m_nSelectedTier);
    if (control != nullptr) control->Show(CVLMCommon::m_TableQianDaoMgr.Query(id - 10u) != nullptr ? 1 : 0);
  }
  if (CRXGUI_Cooking* help = CookingOf(Query(1))) {
    help->SetXML(vlm_plug_text::QueryText(10308).c_str(), 0, 1, 0);
    help->SetClip(0, 0, 512, 512);
  }
  for (BYTE row = 0; row < 2; ++row) {
    const AWARDITEM_VECTOR* items = RushItems(row);
    for (BYTE i = 0; i < 5; ++i) {
      if (items != nullptr && i < items->size()) {
        // Slot type 0 is the sign tier, so rush row 0 goes in as type 1 (controls 200-204) and row
        // 1 as type 2 (300-304).
        FillSlot((*items)[i].m_dwItemTypeID, (*items)[i].m_byCount, static_cast<BYTE>(row + 1), i);
      } else {
        ClearSlot(static_cast<BYTE>(row + 1), i);
      }
    }
  }
  // Done only with the kind-1 preview made: otherwise the next opening tries again.
  if (CreateModels()) m_bSetUp = 1;
}

void CVLMClient_GUI_DaySign::Open() {
  Show(1);
  // Set-up comes before the refreshes because it pins the radio buttons and fills the rush slots,
  // whose frames are refreshed below.
  if (m_bSetUp == 0) SetUp();
  CVLMClient_DaySign* state = State();
  if (state == nullptr) return;
  if (state->GetChongJiState(0) == 1) g_Global.m_SpecialTask.ShowHint(1027, -1, this);
  if (state->GetChongJiState(1) == 1) g_Global.m_SpecialTask.ShowHint(1028, -1, this);
  const BYTE byTier = state->GetCurrentTier();
  // Must be set before ShowTier, which returns at once for a tier that is not the selected one.
  // Tier 3 gives button 13.
  m_nSelectedTier = 10u + byTier;
  if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(static_cast<WORD>(10 + byTier)))) radio->SetPin(&m_nSelectedTier);
  // The 0 refills the slots even if this tier was on show before, since the count or the claims
  // may have changed while the window was closed.
  ShowTier(byTier, 0);
  RefreshDayCount();
  RefreshRewardSlot(0);
  RefreshRewardSlot(1);
  RefreshTimeTexts();
  RefreshLevelRushFrames();
  RefreshSignButton();
  const BYTE byGift0 = g_Global.m_byTimedRewardState[0];
  // Special award 0 is preferred while its state is neither 0 nor 2. Otherwise award 1 is chosen
  // and both switch buttons, 1005 and 1006, are hidden, as there is nothing to switch to.
  if (byGift0 != 0 && byGift0 != 2) {
    SelectKind(true);
  } else {
    SelectKind(false);
    if (CRXGUI_Control* c = Query(1005)) c->Show(0);
    if (CRXGUI_Control* c = Query(1006)) c->Show(0);
  }
}

void CVLMClient_GUI_DaySign::Close() {
  Show(0);
  m_dRefresh = 0.0;
}

void CVLMClient_GUI_DaySign::ShowTier(BYTE byTier, int bOnlyWhenChanged) {
  // An answer or event for a tier that is no longer selected must not overwrite the slots on show.
  if (m_nSelectedTier != 10u + byTier) return;
  if (bOnlyWhenChanged != 0 && m_nShownTier == byTier) return;
  m_nShownTier = byTier;
  const CVLMCommon_Table_QianDao* row = CVLMCommon::m_TableQianDaoMgr.Query(byTier);
  CVLMClient_DaySign* state = State();
  if (row == nullptr || state == nullptr) return;
  for (BYTE i = 0; i < 5; ++i) {
    if (i < row->m_vecItems.size()) {
      FillSlot(row->m_vecItems[i].m_dwItemTypeID, row->m_vecItems[i].m_byCount, 0, i);
    } else {
      ClearSlot(0, i);
    }
  }
  CRXGUI_Control* button = Query(5);
  CRXGUI_Control* mark = Query(20);
  // Three cases, the reached test first. For a row that needs 5 days, count 4 shows the button
  // disabled; count 5 unclaimed shows it enabled; count 5 claimed hides it and shows mark 20
  // instead.
  if (state->GetSignCount() < row->m_dwCount) {
    SetButton(button, true, false);
    if (mark != nullptr) mark->Show(0);
  } else if (state->IsTierClaimed(byTier)) {
    SetButton(button, false, false);
    if (mark != nullptr) mark->Show(1);
  } else {
    SetButton(button, true, true);
    if (mark != nullptr) mark->Show(0);
  }
}

void CVLMClient_GUI_DaySign::FillSlot(DWORD dwItemID, BYTE byCount, BYTE byType, BYTE byIndex) {
  // The slot's controls are numbered from one base: type 1, index 3 gives icon 203, its frame 10
  // higher at 213 and its count 20 higher at 223. ClearSlot and RefreshLevelRushFrames use the
  // same numbering, and OnCommand decodes it. byType must be 0-2 and byIndex 0-4, as both also
  // index the glow arrays.
  const WORD wBase = static_cast<WORD>(100 * (byType + 1) + byIndex);
  if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(wBase))) {
    CVLMClient_GUI_ItemIcon::CreateForType(*icon, dwItemID, wBase);
    // A tier slot has a glow of its own, while a rush row has one effect that its slots share.
    CVLMClient_GUIEffect* glow = byType == 0 ? m_pSlotGlow[byIndex].get() : m_pRushGlow[byType - 1].get();
    glow->Play(408, icon, 1, 0);
    glow->SetOffset(-3.0f, -3.0f);
  }
  if (CRXGUI_Cooking* count = CookingOf(Query(static_cast<WORD>(wBase + 20)))) {
    // A single item shows no number.
    if (byCount == 1) {
      count->SetXML(L"", 0, 1, 0);
    } else {
      const std::wstring s = L"<Root><div Algin = Right><char Stroke = 0xff1c1c1c>" + std::to_wstring(byCount) +
                             L"</char></Root>";
      count->SetXML(s.c_str(), 0, 1, 0);
      count->SetClip(0, 0, 38, 20);
      count->Show(1);
    }
  }
  if (auto* frame = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(wBase + 10)))) {
    frame->SetFrame(GetItemStateFrame(nullptr, dwItemID));
  }
}

void CVLMClient_GUI_DaySign::ClearSlot(BYTE byType, BYTE byIndex) {
  const WORD wBase = static_cast<WORD>(100 * (byType + 1) + byIndex);
  if (CRXGUI_Control* icon = Query(wBase)) icon->Show(0);
  if (CRXGUI_Cooking* count = CookingOf(Query(static_cast<WORD>(wBase + 20)))) count->SetXML(L"", 0, 1, 0);
  if (auto* frame = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(wBase + 10)))) frame->SetFrame(5);
  // Just the tier slots stop their glow here; a rush row's glow is shared, so clearing one slot
  // must not end it for the others.
  if (byType == 0 && byIndex < 5) m_pSlotGlow[byIndex]->Stop();
}

void CVLMClient_GUI_DaySign::RefreshLevelRushFrames() {
  for (BYTE row = 0; row < 2; ++row) {
    const AWARDITEM_VECTOR* items = RushItems(row);
    if (items == nullptr) continue;
    for (BYTE i = 0; i < 5 && i < items->size(); ++i) {
      // Row 0 gives frames 210-214 and row 1 gives 310-314, the frames FillSlot sets for types 1
      // and 2.
      auto* frame = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(100 * (row + 2) + 10 + i)));
      if (frame == nullptr) continue;
      frame->SetFrame(GetItemStateFrame(nullptr, (*items)[i].m_dwItemTypeID));
      frame->SetFilter(CRXGraphics_SpriteMgr::FILTER_LINEAR);
    }
  }
}

void CVLMClient_GUI_DaySign::ShowDigit(WORD wID, BYTE byDigit) {
  auto* image = dynamic_cast<CRXGUI_Image*>(Query(wID));
  const std::vector<RECT>& glyphs = g_Global.m_FlyFontMgr[0].m_Glyphs;
  // Digits start at glyph 12 of the font, so 7 is glyph 19. A font with too few glyphs leaves the
  // image as it was.
  if (image == nullptr || 12u + byDigit >= glyphs.size()) return;
  RECT rc = glyphs[12u + byDigit];
  image->SetSub(&rc, 1);
}

void CVLMClient_GUI_DaySign::RefreshDayCount() {
  CVLMClient_DaySign* state = State();
  if (state == nullptr) return;
  const BYTE n = state->GetSignCount();
  CRXGUI_Control* tens = Query(18);
  CRXGUI_Control* units = Query(19);
  // Count 23 shows 2 and 3 with the units at x 267. Count 7 hides the tens and moves the units
  // left to 226, so that no gap remains. Two images are enough for counts below 100.
  if (n / 10 != 0) {
    if (tens != nullptr) tens->Show(1);
    ShowDigit(18, static_cast<BYTE>(n / 10));
    if (units != nullptr) units->SetPos(267, 330);
  } else {
    if (tens != nullptr) tens->Show(0);
    if (units != nullptr) units->SetPos(226, 330);
  }
  ShowDigit(19, static_cast<BYTE>(n % 10));
  if (CRXGUI_Control* mark = Query(9)) mark->Show(state->IsSignedToday() ? 1 : 0);
}

void CVLMClient_GUI_DaySign::RefreshRewardSlot(BYTE n) {
  CVLMClient_DaySign* state = State();
  if (state == nullptr || n >= 2) return;
  CRXGUI_Control* button = Query(static_cast<WORD>(6 + n));
  CRXGUI_Control* claimed = Query(static_cast<WORD>(21 + n));
  CRXGUI_Control* expired = Query(static_cast<WORD>(30 + n));
  if (button == nullptr || claimed == nullptr || expired == nullptr) return;
  const BYTE byState = state->GetChongJiState(n);
  // State 1 shows the button enabled and state 3, still running, shows it disabled. States 0 and 2
  // replace it by the claimed or the expired mark, and state 4, no table row, hides all three.
  SetButton(button, byState == 1 || byState == 3, byState == 1);
  claimed->Show(byState == 0 ? 1 : 0);
  expired->Show(byState == 2 ? 1 : 0);
}

void CVLMClient_GUI_DaySign::RefreshSignButton() {
  CRXGUI_Control* ready = Query(40);
  CRXGUI_Control* done = Query(41);
  CRXGUI_Control* expired = Query(42);
  if (ready == nullptr || done == nullptr || expired == nullptr) return;
  // The state belongs to the selected special award, not to the daily sign, so SelectKind has to
  // set m_bySelectedKind before it calls this.
  const BYTE byState = g_Global.m_byTimedRewardState[m_bySelectedKind == 0 ? 0 : 1];
  if (byState == 4 || byState > 4) return;
  ready->Show(byState == 1 || byState == 3 ? 1 : 0);
  done->Show(byState == 0 ? 1 : 0);
  expired->Show(byState == 2 ? 1 : 0);
  if (byState == 0) m_pClaimGlow->Stop();
  // Tested first so that a repeated refresh does not start a running glow again.
  if (byState == 1 && m_pClaimGlow->m_bPlaying == 0) m_pClaimGlow->Play(409, ready, 1, 0);
}

void CVLMClient_GUI_DaySign::SelectKind(bool bKindZero) {
  m_bySelectedKind = bKindZero ? 0 : 1;
  m_nPage = m_bySelectedKind;
  if (CRXGUI_Control* c = Query(1001)) c->Show(bKindZero ? 1 : 0);
  if (CRXGUI_Control* c = Query(1003)) c->Show(bKindZero ? 0 : 1);
  RefreshTimeTexts();
  RefreshSignButton();
}

void CVLMClient_GUI_DaySign::RefreshTimeTexts() {
  CVLMClient_DaySign* state = State();
  if (state == nullptr) return;
  std::wstring strText;
  for (BYTE i = 0; i < 2; ++i) {
    if (state->GetChongJiTimeText(i, strText)) continue;
    if (CRXGUI_Cooking* text = CookingOf(Query(static_cast<WORD>(2 + i)))) {
      const std::wstring row = vlm_plug_text::QueryText(10309 + i);
      text->SetXML(row.c_str(), 0, 1, 0);
    }
  }
  // Needed because the loop above leaves its own text in strText and GetExpiryText writes nothing
  // when the server has no row.
  strText.clear();
  state->GetExpiryText(strText, m_bySelectedKind);
  CRXGUI_Cooking* text = CookingOf(Query(1004));
  if (text == nullptr) return;
  const CVLMCommon_Table_GSData* row = CVLMCommon::m_Table_GSDataMgr.Query(g_Global.m_Login.GetCurGSID());
  if (row == nullptr) {
    text->SetXML(L"", 0, 1, 0);
    return;
  }
  std::wstring s = vlm_plug_text::QueryText(m_bySelectedKind == 0 ? 10311 : 10316);
  // The placeholders are replaced by hand, so a text that lacks one is shown without that value
  // instead of failing. The first %d takes the fight power and the first %s the time left; digits
  // put in for %d can't be mistaken for %s.
  const size_t d = s.find(L"%d");
  if (d != std::wstring::npos) s.replace(d, 2, std::to_wstring(row->m_dwFightPower[m_bySelectedKind]));
  const size_t t = s.find(L"%s");
  if (t != std::wstring::npos) s.replace(t, 2, strText);
  text->SetXML(s.c_str(), 0, 1, 0);
}

int CVLMClient_GUI_DaySign::OnKeyDown(DWORD key, long data) {
  // Escape closes the window and the key counts as handled; when the window is hidden, the key
  // goes on to the base class.
  if (key == 27 && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_DaySign::OnCommand(DWORD wParam, long lParam) {
  // The control's number is in the high word of wParam and the event in the high word of lParam:
  // 1101 a click, 1301 a radio button chosen, 1001 and 1002 the mouse entering and leaving.
  // Whatever is done here, the base class gets the command too.
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_DaySign* state = State();
  if (wEvent == 1101) {
    switch (wID) {
      case 0: Close(); break;
      case 5:
        if (state != nullptr) state->ClaimTier(static_cast<BYTE>(m_nSelectedTier - 10));
        break;
      case 6:
      case 7:
        if (state != nullptr) state->ClaimChongJiAward(static_cast<BYTE>(wID - 6));
        // The hint goes away on the click itself, whether or not the claim was sent.
        g_Global.m_SpecialTask.HideHint(wID == 6 ? 1027 : 1028);
        break;
      case 8:
        if (state != nullptr) state->Sign();
        break;
      case 40:
        if (state != nullptr) state->ClaimSpecialAward(m_bySelectedKind);
        break;
      case 1005: SelectKind(true); break;
      case 1006: SelectKind(false); break;
      default: break;
    }
  } else if (wEvent == 1301 && wID >= 10 && wID <= 14) {
    // Relies on the radio button having already written wID to the pinned m_nSelectedTier, or
    // ShowTier would return. The 1 saves a refill when the shown tier is chosen again.
    ShowTier(static_cast<BYTE>(wID - 10), 1);
  } else if (wEvent == 1001) {
    DWORD dwItem = 0;
    // Undoes FillSlot's numbering: control 203 is index 3 of rush row 0, and 303 the same index of
    // row 1.
    const int slot = wID % 100;
    if (wID >= 100 && wID <= 104) {
      const CVLMCommon_Table_QianDao* row = CVLMCommon::m_TableQianDaoMgr.Query(m_nSelectedTier - 10);
      if (row != nullptr && static_cast<size_t>(slot) < row->m_vecItems.size()) dwItem = row->m_vecItems[slot].m_dwItemTypeID;
    } else if ((wID >= 200 && wID <= 204) || (wID >= 300 && wID <= 304)) {
      const AWARDITEM_VECTOR* items = RushItems(wID >= 300 ? 1 : 0);
      if (items != nullptr && static_cast<size_t>(slot) < items->size()) dwItem = (*items)[slot].m_dwItemTypeID;
    } else if (wID == 400) {
      dwItem = CVLMCommon::m_TableConfig.m_dwValue17[1];
    }
    CRXGUI_Control* anchor = Query(wID);
    if (dwItem != 0 && anchor != nullptr) {
      const int pos[2] = {m_nX, m_nY};
      g_Global.m_GUI_Mgr.m_Chain.m_TipHelper.ShowItemTip(pos, anchor, dwItem, nullptr, 8, true, 5);
      // Remembered so that just the control that opened the tip closes it. If the mouse enters a
      // second icon before the first reports leaving, the late event is ignored and the new tip
      // stays.
      m_nHovered = wID;
    }
  } else if (wEvent == 1002 && wID == m_nHovered && m_nHovered != 0) {
    if (CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip) tip->Show(0);
    CVLMClient_GUI_EquipTipHelper::HideAll();
    m_nHovered = 0;
  }
  return CRXGUI_Dialog::OnCommand(wParam, lParam);
}

void CVLMClient_GUI_DaySign::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  if (m_bShow == 0) return;
  m_dRefresh += dt;
  if (m_dRefresh > 1.0) RefreshTimeTexts();
}

void CVLMClient_GUI_DaySign::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  for (auto& glow : m_pRushGlow) glow->Draw(dt);
  for (auto& glow : m_pSlotGlow) glow->Draw(dt);
  // Advances while the window is shown, so the models' animation pauses when it is hidden.
  m_dModelClock += dt;
  CVLMClient_GUI_ModelMgr& models = g_Global.m_GUI_Mgr.m_ModelMgr;
  const CModelPlace& place = m_Places[m_bySelectedKind != 0 ? 1 : 0];
  const RECT rc{m_nX + place.x, m_nY + place.y, m_nX + place.x + place.w, m_nY + place.y + place.h};
  if (m_bySelectedKind == 0) {
    models.DrawObjectModel(rc, msc_dwKind0Model, m_dModelClock, m_pModels[0], place.fAngle);
  } else {
    models.DrawObjectModel(rc, msc_dwKind1Model, m_dModelClock, m_pModels[1], place.fAngle);
    // The extra model gets the same rectangle, clock and angle as the kind-1 model, which keeps
    // the two aligned.
    models.DrawObjectModel(rc, msc_dwKind1Model, m_dModelClock, m_pModels[2], place.fAngle);
  }
  m_pClaimGlow->Draw(dt);
  // Controls 1001 to 1006 on top of the models.
  for (WORD id = 1001; id <= 1006; ++id) {
    CRXGUI_Control* control = Query(id);
    if (control == nullptr || control->m_bShow == 0) continue;
    // Drawn at its place on the screen, as the dialog draws its controls.
    control->SetPos(control->m_nX + m_nX, control->m_nY + m_nY);
    control->Draw(dt, debug, pCache);
    // Takes the window's offset off again: with the window at x 300, a control at 40 is drawn at
    // 340 and returns to 40. Without this it would drift further at every frame.
    control->SetPos(control->m_nX - m_nX, control->m_nY - m_nY);
  }
  // Comes last, so that the hints are handled after the models and the raised controls have been
  // drawn.
  g_Global.m_SpecialTask.ProcessHints(this, dt, debug, pCache);
}
