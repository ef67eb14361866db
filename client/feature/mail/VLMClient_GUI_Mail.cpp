/*
 * Shows one mail of the hero's mailbox with its title, body and attachment slots, and answers its
 * tips, links and buttons. Open fills the window at once when the body is loaded; otherwise it
 * marks the window as waiting and Draw polls the mailbox until Fill can run. The window keeps only
 * the mail's id and looks the record up again each time, so a mail that has since gone gives null,
 * not a stale pointer. Taking attachments sends a request, and deleting first asks for
 * confirmation.
 */
#include "VLMClient_GUI_Mail.h"

#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "VLMClient_GUI_BoxSeams.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_MailMenu.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_MsgBoxInfo.h"
#include "VLMClient_GUI_Radar.h"
#include "VLMClient_GUI_TipPlace.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Msg_BoxNames.h"
#include "VLMClient_Msg_CG.h"
#include "VLMClient_PlugText.h"
#include "VLMClient_TextFormat.h"
#include "RXGraphics.h"

using namespace vlm_mail_gui;

namespace {

const wchar_t kTitleWnd[] = L"<Root><div Algin = Left Stroke = ff221f0d><char>%s</char></div></Root>";
// Takes two texts in this order: the send time, then the body. The body lands inside an open char
// element, which is why SafeBody closes and reopens that element around each break.
const wchar_t kBodyWnd[] =
    L"<Root><div Algin = Left Stroke = ff221f0d><char Color = ffa8ff00>来自:</char><char>系统</char><br Gap = 0/>"
    L"\t\t\t\t\t   <char Color = ffa8ff00>时间:</char><char>%s</char><br Gap = 5/>"
    L"\t\t\t\t\t   <char>\u3000\u3000%s</char></div></Root>";
const wchar_t kCountWnd[] = L"<Root><div Algin = Right><char Stroke = ff221f0d>%d</char></div></Root>";
const wchar_t kTipWnd[] = L"<Root><div Algin = Center><char Stroke = ff221f0d>%s</char></Root>";
// Starts by closing a char element and ends by opening one, because the text is placed inside the
// char element of kTipWnd; the achievement text does the same.
const wchar_t kFameWnd[] = L"</char><char Color = ffffffff Stroke = ff1c1c1c>声望:%d</char><char>";
const wchar_t kAchievementWnd[] = L"</char><char Color = ffffffff Stroke = ff1c1c1c>成就:%d</char><char>";

CVLMClient_Mail* MailboxWnd() { return g_Global.m_pHero != nullptr ? &g_Global.m_pHero->m_Mail : nullptr; }

void RunLinkWnd(const std::wstring& link) {
  if (g_Global.m_pHero != nullptr) g_Global.m_pHero->m_AutoWalk.DoLink(link);
}

// The render width of the graphics device (800 without one).
DWORD RenderWidthWnd() {
  // A device whose back buffer width is still 0 also falls through to 800.
  if (CRXGraphics* graphics = CRXGraphics::getSingletonPtr())
    if (graphics->m_Present.BackBufferWidth != 0) return graphics->m_Present.BackBufferWidth;
  return 800;
}

}  // namespace

// The handler for a clicked link, held in a pointer so that it can be exchanged; OnCommand skips
// the call when it is null.
void (*CVLMClient_GUI_Mail::ms_pfnDoLink)(const std::wstring& strLink) = RunLinkWnd;

std::wstring CVLMClient_GUI_Mail::SafeBody(const std::wstring& strBody) {
  // Line breaks of the file become breaks. A body without markup is shown literally; one with
  // markup keeps only what the received-markup filter lets through.
  const bool bMarkup = strBody.find(L'<') != std::wstring::npos;
  std::wstring text;
  std::wstring line;
  // Escapes line by line, so that the break markup added between the lines is not escaped with
  // them.
  auto flush = [&] {
    text += bMarkup ? line : vlm_markup::MarkupText(line);
    line.clear();
  };
  for (wchar_t c : strBody) {
    // Dropping the carriage return makes both line-end styles give one break: a, CR, LF, b becomes
    // a, one break, b.
    if (c == L'\r') continue;
    if (c == L'\n') {
      flush();
      text += L"</char><br Gap = 0/><char>";
    } else {
      line += c;
    }
  }
  // The last line has no line feed behind it and would be lost without this call.
  flush();
  return bMarkup ? CRXGUI_Cooking::FilterReceived(text) : text;
}

// Remembers the record's id, shows its content or an empty window, and places the window beside
// the mail list.
void CVLMClient_GUI_Mail::Open(const CVLMClient_Mail::CRecord& record) {
  m_dwMailID = record.dwMailID;
  m_dwWaiting = record.dwBodyLoaded == 0 ? 1 : 0;
  if (record.dwBodyLoaded != 0) {
    Fill();
  } else {
    // Empties the window so that the previous mail's text and attachments do not stand under the
    // new id while the body is awaited.
    ClearRich(*this, m_mapMarkup, C_TITLE);
    ClearRich(*this, m_mapMarkup, C_BODY);
    ClearSlots();
  }
  if (CVLMClient_GUI_MailMenu* list = g_Global.m_GUI_Mgr.m_Chain.m_pMailMenu) {
    int x = list->m_nX + static_cast<int>(list->Width());
    // No room to the right: with the list at 500 and 300 wide on an 800 render width, x is 800 and
    // the window goes to the list's left side instead.
    if (x >= static_cast<int>(RenderWidthWnd())) x = list->m_nX - static_cast<int>(Width());
    SetPos(x, list->m_nY);
  }
  Show(1);
}

// Hides the slot icons and clears their counts. Fill needs this first, since a mail with fewer
// attachments writes only its own slots and would leave the old ones showing.
void CVLMClient_GUI_Mail::ClearSlots() {
  for (WORD s = 0; s < msc_dwSlots; ++s) {
    if (auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(C_SLOT + s)))) icon->Show(0);
    ClearRich(*this, m_mapMarkup, static_cast<WORD>(C_COUNT + s));
  }
}

// Writes the record into the controls; without a record it leaves them as they are. Items take the
// first slots and the other attachments follow: two items and one other fill slots 0, 1 and 2.
// Whatever exceeds msc_dwSlots is not shown.
void CVLMClient_GUI_Mail::Fill() {
  CVLMClient_Mail* mail = MailboxWnd();
  const CVLMClient_Mail::CRecord* r = mail != nullptr ? mail->GetMail(m_dwMailID) : nullptr;
  if (r == nullptr) return;
  SetRich(*this, m_mapMarkup, C_TITLE, (CVLMClient_TextFormat(kTitleWnd) % vlm_markup::MarkupText(r->strTitle)).Str(), 200, 20);
  const std::wstring body = (CVLMClient_TextFormat(kBodyWnd) % g_Global.FormatDateTime(r->dwSendTime, 0) % SafeBody(r->strBody)).Str();
  m_mapMarkup[C_BODY] = body;
  // The body control may be of either class, so both are tried.
  if (auto* rich = dynamic_cast<CRXGUI_Rich*>(Query(C_BODY))) rich->SetXML(body.c_str(), 0, 1);
  else if (auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(C_BODY))) text->SetXML(body.c_str(), 0, 1, 0);
  ClearSlots();
  const size_t n = r->vecItems.size();
  const size_t k = r->vecOthers.size();
  const DWORD wnd = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(g_Global.m_hWnd));
  for (WORD s = 0; s < msc_dwSlots && s < n + k; ++s) {
    auto* icon = dynamic_cast<CRXGUI_ImageList*>(Query(static_cast<WORD>(C_SLOT + s)));
    if (s < n) {
      const CVLMClient_Mail::CItemAttachment& item = r->vecItems[s];
      if (icon != nullptr) {
        // The position is read before the icon is created anew and set again afterwards, so the
        // icon keeps its place in the layout.
        const int x = icon->m_nX, y = icon->m_nY;
        if (CVLMClient_GUI_ItemIcon::CreateForType(*icon, item.dwTypeID, static_cast<WORD>(C_SLOT + s))) icon->SetPos(x, y);
      }
      // A single item shows no number.
      if (item.byCount > 1)
        SetRich(*this, m_mapMarkup, static_cast<WORD>(C_COUNT + s),
                (CVLMClient_TextFormat(kCountWnd) % static_cast<DWORD>(item.byCount)).Str(), 32, 32);
    } else if (icon != nullptr) {
      const BYTE kind = r->vecOthers[s - n].byKind;
      // Kinds 0 to 3 use the resource row of the same number; all higher kinds share row 14.
      const int row = kind <= 3 ? kind : 14;
      const int x = icon->m_nX, y = icon->m_nY;
      if (CVLMClient_GUI_ItemIcon::Create(*icon, g_Global.m_TableItemResMgr.Query(row), static_cast<WORD>(C_SLOT + s), wnd))
        icon->SetPos(x, y);
    }
  }
  // The radar's sign for new mail goes out only when no mail is left unread.
  if (mail->AllRead())
    if (CVLMClient_GUI_Radar* radar = g_Global.m_GUI_Mgr.m_Chain.m_pRadar) radar->SetNewMail(false);
}

void CVLMClient_GUI_Mail::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  // A hidden window does not poll; the waiting mark stays and polling resumes when it is shown
  // again.
  if (m_bShow == 0 || m_dwWaiting == 0) return;
  CVLMClient_Mail* mail = MailboxWnd();
  // A missing mailbox also ends the waiting; Fill then finds no record and returns.
  if (mail == nullptr || mail->PollBody(m_dwMailID)) {
    m_dwWaiting = 0;
    Fill();
  }
}

int CVLMClient_GUI_Mail::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// Handles slot tips, body links and the buttons, and passes other events to the dialog. The record
// may be null, so each branch that uses it checks first.
int CVLMClient_GUI_Mail::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_Mail* mail = MailboxWnd();
  CVLMClient_Mail::CRecord* r = mail != nullptr ? mail->GetMail(m_dwMailID) : nullptr;
  if (wEvent == CRXGUI_Control::EVENT_FOCUS && wID >= C_SLOT && wID < C_SLOT + msc_dwSlots) {
    if (r == nullptr) return 1;
    const size_t s = wID - C_SLOT;
    CRXGUI_Control* slot = Query(wID);
    if (slot == nullptr) return 1;
    if (s < r->vecItems.size()) {
      const int pos[2] = {m_nX, m_nY};
      g_Global.m_GUI_Mgr.m_Chain.m_TipHelper.ShowItemTip(pos, slot, r->vecItems[s].dwTypeID, nullptr, 8, true, 5);
      m_wHovered = wID;
    } else if (s < r->vecItems.size() + r->vecOthers.size()) {
      // The slot number counts past the items: with two items, slot 2 is entry 0 of the other
      // attachments.
      const CVLMClient_Mail::COtherAttachment& o = r->vecOthers[s - r->vecItems.size()];
      std::wstring text;
      if (o.byKind <= 3) text = CVLMClient_Hero::FormatMoneyXML(o.byKind, o.dwValue, L"ffffffff", L"ff1c1c1c");
      else if (o.byKind == 4) text = (CVLMClient_TextFormat(kFameWnd) % o.dwValue).Str();
      else text = (CVLMClient_TextFormat(kAchievementWnd) % o.dwValue).Str();
      const WORD id = CVLMClient_GUI_TipPlace::Show(*this, *slot, (CVLMClient_TextFormat(kTipWnd) % text).Str(), 100);
      // Remembered only when a tip was really put up, so that losing the focus does not take down
      // a tip that is not this slot's.
      if (id != 0) m_wHovered = wID;
    }
    return 1;
  }
  if (wEvent == CRXGUI_Control::EVENT_KILLFOCUS) {
    if (wID == m_wHovered && m_wHovered != 0) CVLMClient_GUI_TipPlace::Leave(m_wHovered, wID);
    return 1;
  }
  if (wEvent == CRXGUI_Control::EVENT_LINK && wID == C_BODY) {
    std::list<std::wstring>* clicked = nullptr;
    if (auto* rich = dynamic_cast<CRXGUI_Rich*>(Query(C_BODY))) clicked = &rich->m_Cooking.m_listClickData;
    else if (auto* text = dynamic_cast<CRXGUI_Cooking*>(Query(C_BODY))) clicked = &text->m_listClickData;
    if (clicked != nullptr && !clicked->empty()) {
      // Copied before the pop, which destroys the list's string.
      const std::wstring link = clicked->front();
      clicked->pop_front();
      if (IsMailLink(link)) {
        m_vecLinks.push_back(link);
        // Keeps the latest 16 links; the seventeenth pushes out the oldest.
        if (m_vecLinks.size() > 16) m_vecLinks.erase(m_vecLinks.begin());
        if (ms_pfnDoLink != nullptr) ms_pfnDoLink(link);
      }
    }
    return 1;
  }
  if (wEvent != CRXGUI_Control::EVENT_BUTTON_CLICK) return CRXGUI_Dialog::OnCommand(wParam, lParam);
  switch (wID) {
    case C_CLOSE: Show(0); break;
    case C_TAKE:
      if (r != nullptr && r->HasAttachments()) {
        // Only the request goes out here; the slots and the record stay as they are.
        CVLMCommon_Msg_CG_MailTakeAttachments msg;
        msg.Fill(r->dwMailID);
        g_Global.Send(&msg);
      }
      break;
    case C_DELETE:
      // Text 4700 asks when the mail still has attachments, 4701 when it has none. The mail's id
      // travels with the question, and nothing is deleted at this point.
      if (r != nullptr)
        g_Global.m_GUI_Mgr.MsgBoxInfo().ShowConfirm(vlm_plug_text::QueryText(r->HasAttachments() ? 4700 : 4701), 39,
                                                    static_cast<int>(r->dwMailID));
      break;
    default: break;
  }
  return 1;
}
