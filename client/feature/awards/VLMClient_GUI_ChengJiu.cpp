/*
 * Builds the achievement list and its detail pane from the client table, and turns clicks into
 * expanding, selecting and title requests. BuildCategories files the rows into m_Categories;
 * RefreshList then discards the list and rebuilds it from that map, with every radio pinned to
 * m_SelectedID. OnCommand sends header events back through RefreshList, radio events to ShowDetail
 * and the buttons to WearSelected or straight to a request. BuildCategories has to run before the
 * list can hold achievements, because RefreshList takes the types from the map and only the
 * category headers from the table.
 */
#include "VLMClient_GUI_ChengJiu.h"

#include "RXGUI_CheckBox.h"
#include "RXGUI_Container.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Progress.h"
#include "RXGUI_Rich.h"
#include "VLMClient_Couple.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_GUI_NewTitle.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_Request.h"
#include "VLMClient_Table_Boards.h"
#include "VLMClient_TextFormat.h"
#include "VLMCommon_Feature.h"

namespace {

constexpr const char* kCJPicture = "gui/image/chengjiu.tga";
// Appended to a label, so it first ends the label's own char run and then opens a yellow one. It
// is not balanced markup by itself.
constexpr const wchar_t* kCJDone = L"</char><char Color = ffffff00>【已达成】";

// A rich control keeps its text in an inner m_Cooking, while a plain text control is the
// CRXGUI_Cooking itself, so both kinds are tried. A missing id gives null, because dynamic_cast of
// null is null.
CRXGUI_Cooking* CJText(CRXGUI_Dialog& dialog, WORD wID) {
  CRXGUI_Control* control = dialog.Query(wID);
  if (auto* rich = dynamic_cast<CRXGUI_Rich*>(control)) return &rich->m_Cooking;
  return dynamic_cast<CRXGUI_Cooking*>(control);
}

void CJSet(CVLMClient_GUI_ChengJiu& dialog, WORD wID, const std::wstring& strMarkup, DWORD dwWidth = 512,
           DWORD dwHeight = 512) {
  // Recorded before the lookup, so m_mapDetail holds the markup even when the dialog has no such
  // control.
  dialog.m_mapDetail[wID] = strMarkup;
  CRXGUI_Cooking* text = CJText(dialog, wID);
  if (text == nullptr) return;
  text->SetXML(L"<Root></Root>", 0, 0, 0);
  text->SetXML(strMarkup.c_str(), 0, 0, 0);
  text->SetClip(0, 0, dwWidth, dwHeight);
}

const CVLMClient_Table_ChengJiu* CJRow(DWORD dwType) { return g_Global.m_TableChengJiuMgr.Query(static_cast<int>(dwType)); }

// The range check comes before the cast to the enum, so a table id beyond the hero's bits counts
// as not reached. Without a hero nothing is reached.
bool CJReached(DWORD dwType) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || dwType >= CVLMCommon_Logic_ChengJiu::msc_dwBitMax) return false;
  return hero->HaveChengJiu(static_cast<CVLMCommon_Logic_ChengJiu::E_ChengJiuType>(dwType));
}

}  // namespace

// Clearing first keeps a second call from filing each type twice, but such a call also resets what
// the player expanded. Types keep the order of the table rows.
void CVLMClient_GUI_ChengJiu::BuildCategories() {
  m_Categories.clear();
  for (const CVLMClient_Table_ChengJiu* row : g_Global.m_TableChengJiuMgr.m_vecRows) {
    if (row == nullptr || row->m_nShow == 0) continue;
    // The entry is created by its first shown row. A category without shown rows gets none here,
    // and RefreshList treats it as collapsed.
    CCategory& category = m_Categories[row->m_byCategory];
    category.vecTypes.push_back(static_cast<DWORD>(row->m_nID));
  }
  for (auto& entry : m_Categories) entry.second.dwExpanded = entry.first == 1 ? 1 : 0;
}

// Every control in the list is created anew, so header and radio states are restored from
// m_Categories and m_SelectedID, not from the old controls. The scroll target is found on the way,
// by measuring the height of the content above the wanted header.
void CVLMClient_GUI_ChengJiu::RefreshList(BYTE byScrollTo) {
  auto* view = dynamic_cast<CRXGUI_Rich*>(Query(msc_wList));
  if (view == nullptr) return;
  // The empty document starts the list over; the later calls pass 1 as second argument and add to
  // it.
  view->SetXML(L"<Root></Root>", 0, 0);
  CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
  int nOffset = 0;
  bool bTracking = true;
  for (const CVLMClient_Table_ChengJiuMgr::CATEGORY& entry : g_Global.m_TableChengJiuMgr.m_vecCategories) {
    const WORD c = entry.first;
    const WORD wBox = static_cast<WORD>(msc_wContainerBase + c);
    view->SetXML((L"<Root><div Algin = Left><control Type = container DestWidth = 179 DestHeight = 27 ID = " +
                  std::to_wstring(wBox) + L"/></div></Root>")
                     .c_str(),
                 1, 0);
    const auto found = m_Categories.find(c);
    const bool bExpanded = found != m_Categories.end() && found->second.dwExpanded == 1;
    // The container exists only once its markup has been set, and the header and caption take
    // their positions from it, so this order must stay.
    if (auto* box = dynamic_cast<CRXGUI_Container*>(view->m_Cooking.Query(wBox))) {
      box->Show(1);
      CRXGUI_CheckBox* header = CRXGUI_CheckBox::NewCheckBox();
      header->Create(kCJPicture, static_cast<WORD>(msc_wHeaderBase + c), m_dwWnd);
      RECT frames{763, 30, 941, 137};
      header->SetSub(&frames, 0);
      header->SetPos(box->m_nX, box->m_nY);
      header->Show(1);
      header->Check(bExpanded ? 1 : 0);
      // A control that the container did not take still belongs to this method and is deleted
      // here; one that was pushed must not be.
      if (!box->Push(header)) RX_DELETE(header);
      CRXGUI_Cooking* caption = CRXGUI_Cooking::NewCooking();
      caption->Create(static_cast<WORD>(msc_wCaptionBase + c), m_dwWnd);
      caption->SetPos(box->m_nX + 30, box->m_nY);
      caption->Show(1);
      caption->SetDefault(gui.m_strFont.c_str(), gui.GetClientFontSize(9), 0xffffffffu, 320);
      // The category name is the table's text: in place of the number the markup asks for.
      const std::wstring markup = L"<Root><div Algin = Left Stroke = ff221f0d><br Gap = 4/><char>" +
                                  vlm_markup::MarkupText(entry.second) + L"</char></div></Root>";
      caption->SetXML(markup.c_str(), 0, 0, 0);
      caption->SetClip(0, 0, 512, 512);
      if (!box->Push(caption)) RX_DELETE(caption);
    }
    // bExpanded is true only when the category was found, which is what allows found->second to be
    // used here.
    if (bExpanded) {
      for (DWORD t : found->second.vecTypes) {
        const CVLMClient_Table_ChengJiu* row = CJRow(t);
        if (row == nullptr) continue;
        // The master title's own name depends on the hero's master, so the list shows a fixed
        // label for this type; ShowDetail puts in the real name.
        std::wstring label = t == msc_dwMasterTitle ? std::wstring(L"拜入师门") : vlm_markup::MarkupText(row->m_wstrTitle);
        if (CJReached(t)) label += kCJDone;
        const DWORD dwRadio = msc_wRadioBase + t;
        const std::wstring item =
            (CVLMClient_TextFormat(L"<control Type = radio Left = 582 Right = 760 Top = 27 Bottom = 91 \t\t\t\t\t   ID = %d "
                                   L"Path = \"gui/image/chengjiu.tga\" Text = \"    %s\" TexColor = \"%s\" Size = %d "
                                   L"Font = %s Algin = 0 HV = 0/><br Gap = 2 />") %
             dwRadio % label % vlm_markup::MarkupText(row->m_wstrTitleColour) %
             static_cast<DWORD>(gui.GetClientFontSize(1)) % gui.m_strFontW)
                .Str();
        view->SetXML((L"<Root><div Algin = Left>" + item + L"</div></Root>").c_str(), 1, 0);
        // Control ids are 16 bits wide. Type 63536 would give 65536, which the cast turns into 0,
        // so such a row is drawn but gets no pin or frames.
        if (dwRadio > 0xffff) continue;
        if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(view->m_Cooking.Query(static_cast<WORD>(dwRadio)))) {
          radio->SetPin(&m_SelectedID);
          // Only frame 2, the chosen one, has a picture; the other two are emptied so that an
          // unselected row shows just its text.
          RECT empty{0, 0, 0, 0};
          RECT chosen{582, 27, 760, 43};
          radio->SetOneSub(0, &empty);
          radio->SetOneSub(1, &empty);
          radio->SetOneSub(2, &chosen);
          radio->m_Text.ChangeStrokeColor(0xff221f0du, -1);
        }
      }
    }
    // The height is taken after each category until the wanted one is reached. With byScrollTo 3
    // and content 27 high after category 1 and 154 after category 2, nOffset stays at 154, the top
    // of header 3. If the wanted category is the first, it stays 0.
    if (bTracking) {
      if (c == byScrollTo)
        bTracking = false;
      else
        nOffset = static_cast<int>(view->m_Cooking.m_dwHeight);
    }
  }
  view->SetSize(view->m_Cooking.m_dwWidth, view->m_ScrollBar.m_Slider.m_dwPixels);
  // Content that fits needs no scrolling: with a view of 420 pixels and content of 400 the offset
  // is dropped.
  if (static_cast<int>(view->m_ScrollBar.m_Slider.m_dwPixels) >= static_cast<int>(view->m_Cooking.m_dwHeight)) nOffset = 0;
  // With 255 no category normally ends the tracking and nOffset holds a height near the end of the
  // list, so the value has to be tested here as well.
  if (nOffset != 0 && byScrollTo != msc_byNoScroll) view->m_ScrollBar.m_Slider.SetValue(nOffset);
  // Radio ids start at 2000, so 0 means nothing has been chosen yet. Type 0 is then selected,
  // provided its category is expanded; otherwise the query finds no radio and the selection stays
  // empty.
  if (m_SelectedID == 0) {
    if (auto* first = dynamic_cast<CRXGUI_RadioButton*>(view->m_Cooking.Query(msc_wRadioBase))) {
      first->Check(1);
      m_SelectedID = msc_wRadioBase;
      ShowDetail(m_SelectedID - msc_wRadioBase);
    }
  }
}

// A type without a shown row returns before any text is set, so the pane keeps the previous
// achievement. Category 0 is the secret one: its condition reads "?" until the achievement is
// reached, and its progress is not worked out.
void CVLMClient_GUI_ChengJiu::ShowDetail(DWORD dwType) {
  const CVLMClient_Table_ChengJiu* row = CJRow(dwType);
  if (row == nullptr || row->m_nShow == 0) return;
  const bool bReached = CJReached(dwType);
  const bool bHidden = row->m_byCategory == 0;
  const bool bOpen = bReached || !bHidden;
  const std::wstring condition = bOpen ? vlm_markup::MarkupText(row->m_wstrCondition) : std::wstring(L"?");
  CJSet(*this, 40,
        L"<Root><div Algin = Left Stroke = ff221f0d><char>达成条件：</char><br Gap = 0/><char>    " + condition +
            L"</char></div></Root>");
  CJSet(*this, 150,
        L"<Root><div Algin = Left Stroke = ff221f0d><char>称号类型：" + vlm_markup::MarkupText(row->m_wstrTitleType) +
            L"</char></div></Root>");
  CVLMClient_Hero* hero = g_Global.m_pHero;
  std::wstring title = vlm_markup::MarkupText(row->m_wstrTitle);
  // The master's and spouse's names come from other players: escaped.
  if (bOpen && hero != nullptr && dwType == msc_dwMasterTitle)
    title = vlm_markup::MarkupText(hero->m_Master.GetMasterTitle());
  else if (bOpen && hero != nullptr && dwType == msc_dwCoupleTitle)
    title = vlm_markup::MarkupText(GetCoupleTitle(hero));
  CJSet(*this, 50,
        L"<Root><div Algin = Left Stroke = ff221f0d><char>称号名：</char><char Color = " +
            vlm_markup::MarkupText(row->m_wstrTitleColour) + L">" + title + L"</char></div></Root>");
  if (!bHidden) {
    auto* bar = dynamic_cast<CRXGUI_Progress*>(Query(110));
    DWORD dwCount = 0, dwTarget = 1;
    // Source -1 has no counter to read: the progress is 0/1 or 1/1, and dwTarget keeps its initial
    // 1.
    if (row->m_nSource == -1) {
      dwCount = bReached ? 1 : 0;
      CJSet(*this, 120,
            (CVLMClient_TextFormat(L"<Root><div Algin = Center><char Stroke = ff221f0d>%d/1</char></div></Root>") % dwCount)
                .Str(),
            155, 25);
    } else {
      dwTarget = row->m_nGoal > 0 ? static_cast<DWORD>(row->m_nGoal) : 0;
      dwCount = hero != nullptr ? hero->GetConditionValue(static_cast<DWORD>(row->m_nSource)) : 0;
      // The count never passes the goal, and a reached achievement shows as full whatever the
      // counter says: with goal 100, a counter of 250 gives 100/100, and so does a counter of 30
      // once it is reached.
      if (dwCount > dwTarget || bReached) dwCount = dwTarget;
      CJSet(*this, 120,
            (CVLMClient_TextFormat(L"<Root><div Algin = Center><char Stroke = ff221f0d>%d/%d</char></div></Root>") %
             dwCount % dwTarget)
                .Str());
    }
    if (bar != nullptr) {
      bar->SetRange(dwTarget);
      bar->SetPos(dwCount);
      bar->Show(1);
    }
  }
  std::wstring rewards;
  if (dwType == msc_dwPlainBonus)
    rewards = vlm_plug_text::QueryText(4199);
  else if (dwType <= 0xff)
    rewards = CVLMClient_GUI_NewTitle::BonusText(static_cast<BYTE>(dwType));
  CJSet(*this, 60, L"<Root><div Algin = Left Stroke = ff221f0d>" + rewards + L"</div></Root>");
}

// Nothing is sent, and nothing is said, without a hero, with GetPK other than 0, without a
// selection or for the title already worn. Only a title the hero has not earned gets the red
// floating text.
void CVLMClient_GUI_ChengJiu::WearSelected() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || hero->GetPK() != 0 || m_SelectedID < msc_wRadioBase) return;
  // The check against msc_wRadioBase above keeps this unsigned subtraction from wrapping round
  // when nothing is selected.
  const DWORD dwType = m_SelectedID - msc_wRadioBase;
  // 337 carries one byte and 255 takes the title off: a larger type cannot be worn.
  if (dwType >= msc_byNoTitle) return;
  if (hero->m_byTitleID == dwType) return;
  // The master title is built from the master's, so it is refused while that text is empty, even
  // if the achievement is reached.
  const bool bNoMaster = dwType == msc_dwMasterTitle && hero->m_Master.GetMasterTitle().empty();
  if (bNoMaster || !CJReached(dwType)) {
    const std::wstring text = vlm_plug_text::QueryText(4104);
    if (!text.empty()) g_Global.m_GUI_Mgr.m_FlyTextTip.AddText(text, L"ffff0000");
    return;
  }
  vlm_request::Send<CVLMCommon_Msg_C2G_SetTitle>(vlm_request::R_NONE, static_cast<BYTE>(dwType));
}

void CVLMClient_GUI_ChengJiu::Show(int bShow) {
  CRXGUI_Dialog::Show(bShow);
  // m_bShow is read after the base class has handled the call, so hiding ends here. Each opening
  // rebuilds the list and so picks up achievements reached since the last one.
  if (m_bShow == 0) return;
  CVLMClient_GUI_Mgr::SendClientLog(4);
  RefreshList(msc_byNoScroll);
}

int CVLMClient_GUI_ChengJiu::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// The control id is in the high word of wParam and the event in the high word of lParam. The
// answer is 1 for every event, handled or not, and the base class is not asked.
int CVLMClient_GUI_ChengJiu::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  switch (wEvent) {
    case 1002:
      if (wID == m_HoverID && m_HoverID != 0) {
        CVLMClient_GUI_EquipTipHelper::HideAll();
        m_HoverID = 0;
      }
      break;
    case 1101:
      if (wID == 0) Show(0);
      if (wID == 5) WearSelected();
      if (wID == 6 && g_Global.m_pHero != nullptr && g_Global.m_pHero->m_byTitleID != msc_byNoTitle)
        vlm_request::Send<CVLMCommon_Msg_C2G_SetTitle>(vlm_request::R_NONE, msc_byNoTitle);
      break;
    case 1301:
      if (wID >= msc_wHeaderBase && wID < msc_wRadioBase) {
        const WORD c = static_cast<WORD>(wID - msc_wHeaderBase);
        CCategory& category = m_Categories[c];
        category.dwExpanded = category.dwExpanded == 1 ? 0 : 1;
        // RefreshList takes a byte: category 256 would arrive as 0 and scroll to the wrong header,
        // so large numbers ask for no scrolling.
        RefreshList(c > 0xff ? msc_byNoScroll : static_cast<BYTE>(c));
      } else if (wID >= msc_wRadioBase) {
        ShowDetail(wID - msc_wRadioBase);
      }
      break;
    case 1501:
      // A click inside the list's text toggles a category like its check box does. The last click
      // string is read as a decimal header id: "1003" toggles category 3, while text without a
      // number gives 0 and falls outside the range.
      if (auto* view = dynamic_cast<CRXGUI_Rich*>(Query(msc_wList))) {
        std::list<std::wstring>& data = view->m_Cooking.m_listClickData;
        if (!data.empty()) {
          const long n = std::wcstol(data.back().c_str(), nullptr, 10);
          if (n >= msc_wHeaderBase && n < msc_wRadioBase) {
            const WORD c = static_cast<WORD>(n - msc_wHeaderBase);
            CCategory& category = m_Categories[c];
            category.dwExpanded = category.dwExpanded == 1 ? 0 : 1;
            RefreshList(c > 0xff ? msc_byNoScroll : static_cast<BYTE>(c));
          }
        }
      }
      break;
    default: break;
  }
  return 1;
}
