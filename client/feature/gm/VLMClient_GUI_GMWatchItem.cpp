// The GM item-watch window: the look-up line, the server's list and the three sections.
#include "VLMClient_GUI_GMWatchItem.h"

#include <cwchar>
#include <string>

#include "RXKernel_String.h"

#include "RXGUI_Container.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "RXKernel_Memory.h"
#include "RXNetwork_Parser_Msg.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_GMWnd.h"
#include "VLMClient_GUI_ItemIcon.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Item.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_Msg_GMNames.h"
#include "VLMCommon_GUID.h"
#include "VLMCommon_Msg_Records.h"

// Shows a game master what a given role carries. A typed role id leaves as a chat command line;
// the server's reply is unpacked by Fill into three item vectors, and BuildView lays them out as
// slots. The slots are numbered straight through equipment, bag and storage, and that running
// number is the shared key: it is the container's id, the offset added to the icon, frame and
// count ids, and the index ItemAt takes when the mouse reports an icon. Release must run before a
// refill, because the vectors own their items.
static_assert(CVLMClient_GUI_GMWatchItem::msc_dwEntrySize == CVLMCommon_Msg_CG_GMWatchItems::msc_dwRecordSize,
              "one item record of the watched player's list");

namespace {

CRXGUI_Rich* GWView(CRXGUI_Dialog& wnd) { return dynamic_cast<CRXGUI_Rich*>(wnd.Query(CVLMClient_GUI_GMWatchItem::C_VIEW)); }

void GWFree(std::vector<CVLMClient_Item*>& items) {
  // Fill stores what NewClientItem returned without testing it, so null entries are passed over
  // here.
  for (CVLMClient_Item* item : items)
    if (item != nullptr) CVLMClient_Core_Global::DeleteClientItem(item);
  items.clear();
}

// The text enters the markup as it stands, so it must hold no markup characters; the callers pass
// fixed titles.
std::wstring GWTitle(const wchar_t* text) {
  return std::wstring(L"<div Algin = Center><br Gap = 5/><char Color = ffa8ff00>") + text + L"</char><br Gap = 5/></div>";
}

}  // namespace

CVLMClient_GUI_GMWatchItem::CVLMClient_GUI_GMWatchItem() : m_dwWatchedID(0), m_wHovered(0) {}

CVLMClient_GUI_GMWatchItem::~CVLMClient_GUI_GMWatchItem() {
  GWFree(m_vecEquip);
  GWFree(m_vecBag);
  GWFree(m_vecStorage);
}

void CVLMClient_GUI_GMWatchItem::Open() {
  // Clears the last role's items and the typed text, so the window opens blank.
  Release();
  if (auto* edit = dynamic_cast<CRXGUI_Edit*>(Query(C_EDIT))) edit->Accept(1);
  Show(1);
}

// Hides the window without freeing anything: the items stay until the next Open, Fill or the
// destructor.
void CVLMClient_GUI_GMWatchItem::Close() { Show(0); }

void CVLMClient_GUI_GMWatchItem::Release() {
  m_dwWatchedID = 0;
  GWFree(m_vecEquip);
  GWFree(m_vecBag);
  GWFree(m_vecStorage);
  m_strMarkup.clear();
  if (CRXGUI_Rich* view = GWView(*this)) view->SetXML(L"<Root></Root>", 0, 0);
  if (auto* edit = dynamic_cast<CRXGUI_Edit*>(Query(C_EDIT))) edit->Clear();
}

// Clearing comes first, so a null message or one too short for the role id leaves an empty window.
// With a role id but no records, BuildView still runs and shows the three titles with nothing
// under them.
void CVLMClient_GUI_GMWatchItem::Fill(const CRXNetwork_Parser_Msg* pMsg) {
  Release();
  if (pMsg == nullptr) return;
  // CVLMCommon_Msg_CG_GMWatchItems: the role id, the count, then the records.
  CVLMClient_MsgCursor cur(pMsg, CVLMCommon_Msg_CG_GMWatchItems::msc_dwRoleAt);
  DWORD role = 0;
  BYTE count = 0;
  if (!cur.U32(role)) return;
  m_dwWatchedID = role;
  cur.U8(count);
  // The count the server claims, held to the records that arrived whole.
  for (BYTE i = 0; i < count && cur.Left() >= msc_dwEntrySize; ++i) {
    // With a count of 5 and 100 bytes left, two records of 43 bytes are read and the remaining 14
    // end the loop.
    CItem2Client record;
    if (!cur.Bytes(&record, msc_dwEntrySize)) break;
    std::vector<CVLMClient_Item*>* place = record.m_byValue0 == 1   ? &m_vecEquip
                                           : record.m_byValue0 == 2 ? &m_vecBag
                                           : record.m_byValue0 == 3 ? &m_vecStorage
                                                                    : nullptr;
    // The cursor has already passed this record, so skipping an unknown place value keeps the next
    // one aligned.
    if (place == nullptr) continue;
    place->push_back(g_Global.NewClientItem(&record));
  }
  BuildView();
}

// Each size is subtracted only once n is known to be at least that large, so the unsigned index
// cannot wrap. With 3 equipped items and 5 in the bag, n = 6 becomes 3 and gives m_vecBag[3]; n =
// 8 becomes 0 and gives the first storage item.
CVLMClient_Item* CVLMClient_GUI_GMWatchItem::ItemAt(DWORD n) const {
  if (n < m_vecEquip.size()) return m_vecEquip[n];
  n -= static_cast<DWORD>(m_vecEquip.size());
  if (n < m_vecBag.size()) return m_vecBag[n];
  n -= static_cast<DWORD>(m_vecBag.size());
  return n < m_vecStorage.size() ? m_vecStorage[n] : nullptr;
}

// Works in two passes: the markup first creates one empty container per item, then AddItemSlot
// finds each container by its id and fills it.
void CVLMClient_GUI_GMWatchItem::BuildView() {
  std::wstring markup = L"<Root><div Algin = Left><br Gap = 5/><char Color = ffa8ff00>观察者角色ID:" +
                        std::to_wstring(m_dwWatchedID) + L"</char></div>" + GWTitle(L"======装备栏======");
  DWORD n = 0;
  auto section = [&](const std::vector<CVLMClient_Item*>& items) {
    markup += L"<div Algin = Left>";
    for (size_t i = 0; i < items.size(); ++i)
      markup += L"<control Type = container DestWidth = 38 DestHeight = 38 ID = " + std::to_wstring(n + i) + L"/>";
    markup += L"</div>";
    // Advanced after the loop, so the next section's ids follow on: 3 equipped items take 0 to 2
    // and the bag starts at 3.
    n += static_cast<DWORD>(items.size());
  };
  section(m_vecEquip);
  markup += GWTitle(L"======背包栏======");
  section(m_vecBag);
  markup += GWTitle(L"======仓库栏======");
  section(m_vecStorage);
  markup += L"</Root>";
  // Kept before the view is looked up, so the markup is there even when the view is not.
  m_strMarkup = markup;
  CRXGUI_Rich* view = GWView(*this);
  if (view == nullptr) return;
  view->SetXML(markup.c_str(), 1, 0);
  // Has to follow SetXML, which creates the containers that AddItemSlot queries.
  for (DWORD i = 0; i < n; ++i) AddItemSlot(ItemAt(i), i);
}

void CVLMClient_GUI_GMWatchItem::AddItemSlot(CVLMClient_Item* pItem, DWORD n) {
  CRXGUI_Rich* view = GWView(*this);
  // The limit of 1000 keeps the id ranges apart: n = 999 gives icon 1999, just below C_FRAME, and
  // frame 2999, just below C_COUNT.
  if (pItem == nullptr || view == nullptr || n >= 1000) return;
  auto* box = dynamic_cast<CRXGUI_Container*>(view->m_Cooking.Query(static_cast<WORD>(n)));
  if (box == nullptr) return;
  const int x = box->m_nX, y = box->m_nY;
  CRXGUI_ImageList* icon = CRXGUI_ImageList::NewImageList();
  CVLMClient_GUI_ItemIcon::CreateForType(*icon, pItem->m_dwTypeID, static_cast<WORD>(C_ICON + n));
  icon->SetPos(x + 3, y + 3);
  icon->Show(1);
  // A control the container did not take has no other owner here, so it is deleted on the spot;
  // the count and the frame follow the same rule.
  if (!box->Push(icon)) RX_DELETE(icon);
  // A single item shows no number.
  if (pItem->m_byCount > 1) {
    CVLMClient_GUI_Mgr& gui = g_Global.m_GUI_Mgr;
    CRXGUI_Cooking* count = CRXGUI_Cooking::NewCooking();
    count->Create(static_cast<WORD>(C_COUNT + n), m_dwWnd);
    count->SetDefault(gui.m_strFont.c_str(), gui.GetClientFontSize(9), 0xffffffff, 32);
    const std::wstring text = L"<Root><div Algin = Right Stroke = ff1c1c1c><char>" + std::to_wstring(pItem->m_byCount) +
                              L"</char></div></Root>";
    count->SetXML(text.c_str(), 0, 1, 0);
    count->SetClip(0, 0, 64, 64);
    count->SetPos(x + 3, y + 16);
    count->Show(1);
    if (!box->Push(count)) RX_DELETE(count);
  }
  CRXGUI_ImageList* frame = CRXGUI_ImageList::NewImageList();
  // A control's texture path is in the system's 8-bit code page.
  std::string path;
  CRXKernel_String::Unicode2Ansi(L"gui/image/物品外框.tga", path);
  frame->Create(path.c_str(), 38, 38, 38, 38, 0, static_cast<WORD>(C_FRAME + n), m_dwWnd);
  frame->SetFrame(GetItemStateFrame(pItem, pItem->m_dwTypeID));
  frame->SetPos(x, y);
  frame->Show(1);
  if (!box->Push(frame)) RX_DELETE(frame);
}

// Splits at the dashes and drops empty pieces, so "-123--4" still counts as two. The object id is
// typed first but MakeGUID takes the server first: "123-4" becomes MakeGUID(4, 123). Pieces go
// through _wtoi, which stops at the first non-digit and gives 0 for text without a leading number.
DWORD CVLMClient_GUI_GMWatchItem::ParseRoleId(const std::wstring& strText) {
  std::vector<std::wstring> tokens;
  std::wstring cur;
  for (wchar_t c : strText) {
    if (c == L'-') {
      if (!cur.empty()) tokens.push_back(cur);
      cur.clear();
    } else {
      cur.push_back(c);
    }
  }
  // The last piece has no dash after it to close it.
  if (!cur.empty()) tokens.push_back(cur);
  DWORD id = 0;
  if (tokens.size() == 2) {
    const DWORD object = static_cast<DWORD>(_wtoi(tokens[0].c_str()));
    const DWORD server = static_cast<DWORD>(_wtoi(tokens[1].c_str()));
    id = VLM_GUID::MakeGUID(server, object);
  }
  if (id == 0) g_Global.ShowRollingText(7009);
  return id;
}

// An empty line is ignored silently, while a bad id has already been reported by ParseRoleId. The
// text stays in the edit box until Fill or Open clears it.
void CVLMClient_GUI_GMWatchItem::RequestItems() {
  auto* edit = dynamic_cast<CRXGUI_Edit*>(Query(C_EDIT));
  if (edit == nullptr) return;
  const std::wstring text = edit->GetString();
  if (text.empty()) return;
  const DWORD id = ParseRoleId(text);
  if (id == 0) return;
  CVLMClient_GUI_GMWnd::SendLine(L"<![CDATA[gm LookAllItemByPlayerID " + std::to_wstring(id) + L" ]]>");
}

int CVLMClient_GUI_GMWatchItem::OnKeyDown(DWORD key, long data) {
  // A hidden window must not swallow Escape, so the key then goes to the base dialog.
  if (key == VK_ESCAPE && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_GMWatchItem::OnCommand(DWORD wParam, long lParam) {
  if (CRXGUI_Dialog::OnCommand(wParam, lParam) != 0) return 1;
  const WORD id = HIWORD(wParam);
  const WORD event = HIWORD(static_cast<DWORD>(lParam));
  // Event 1604 turns the input method on for the edit box and 1605 turns it off.
  if (id == C_EDIT && (event == 1604 || event == 1605)) {
    g_Global.m_GUI_Mgr.EnableIME(Query(C_EDIT), event == 1604 ? 1 : 0);
    return 1;
  }
  if (event == CRXGUI_Control::EVENT_BUTTON_CLICK) {
    if (id == C_CLOSE) Close();
    if (id == C_LOOKUP) RequestItems();
    return 1;
  }
  if (event == 1001 && id >= C_ICON && id < C_FRAME) {
    // Undoes the numbering of AddItemSlot: icon 1004 is running index 4.
    CVLMClient_Item* item = ItemAt(id - C_ICON);
    CRXGUI_Rich* view = GWView(*this);
    CRXGUI_Control* icon = view != nullptr ? view->m_Cooking.Query(id) : nullptr;
    if (item == nullptr || icon == nullptr) return 1;
    const int pos[2] = {m_nX + view->m_nX, m_nY + view->m_nY};
    g_Global.m_GUI_Mgr.m_Chain.m_TipHelper.ShowItemTip(pos, icon, item->m_dwTypeID, item, 1, true, 5);
    // Remembers whose tooltip is up, for the test on event 1002 below.
    m_wHovered = id;
    return 1;
  }
  // If the pointer has already entered another icon, a late 1002 from the previous one does not
  // match and the new tooltip stays.
  if (event == 1002 && id == m_wHovered && id != 0) {
    CVLMClient_GUI_EquipTipHelper::HideAll();
    m_wHovered = 0;
  }
  return 1;
}

void CVLMClient_GUI_GMWatchItem::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) { CRXGUI_Dialog::Draw(dt, debug, pCache); }

void CVLMClient_GUI_GMWatchItem::Process(double dt) { CRXGUI_Dialog::Process(dt); }
