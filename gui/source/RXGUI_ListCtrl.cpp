// Grids of rich-text cells with row buttons.
#include "RXGUI_ListCtrl.h"

#include <algorithm>

#include "RXKernel_Memory.h"

CRXGUI_ListCtrl::CRXGUI_ListCtrl() : m_dwRadio(0), m_byColumns(0), m_byRows(0) { m_dwType = msc_dwType; }

// Virtual calls in a destructor stop at this class anyway; the qualified name makes that plain.
CRXGUI_ListCtrl::~CRXGUI_ListCtrl() { CRXGUI_ListCtrl::Release(); }

// The pointers stay behind because both grids would otherwise delete the same buttons and cells.
// The copy can therefore have row and column counts above 0 with empty vectors.
CRXGUI_ListCtrl::CRXGUI_ListCtrl(const CRXGUI_ListCtrl& other)
    : CRXGUI_Control(other), m_dwRadio(other.m_dwRadio), m_byColumns(other.m_byColumns), m_byRows(other.m_byRows) {}

CRXGUI_ListCtrl& CRXGUI_ListCtrl::operator=(const CRXGUI_ListCtrl& other) {
  // Without this check, assigning a grid to itself would free its own contents.
  if (this == &other) return *this;
  Release();
  CRXGUI_Control::operator=(other);
  m_dwRadio = other.m_dwRadio;
  m_byColumns = other.m_byColumns;
  m_byRows = other.m_byRows;
  return *this;
}

CRXGUI_ListCtrl* CRXGUI_ListCtrl::NewListCtrl() { return RX_NEW(CRXGUI_ListCtrl, 1); }

int CRXGUI_ListCtrl::Create(WORD id, DWORD wnd) {
  SetID(id);
  m_dwWnd = wnd;
  return 1;
}

void CRXGUI_ListCtrl::OnPush(CRXGUI_Dialog* pDialog) {
  CRXGUI_Control::OnPush(pDialog);
  // The row count can exceed the number of buttons, as after Release or in a copy, so the smaller
  // of the two limits the loop.
  const size_t n = std::min<size_t>(m_byRows, m_vRowButton.size());
  for (size_t r = 0; r < n; ++r) m_vRowButton[r]->OnPush(pDialog);
}

void CRXGUI_ListCtrl::Release() {
  for (CRXGUI_RadioButton* b : m_vRowButton) RX_DELETE(b);
  // Emptying the vectors makes a second call harmless, as when Release is called before the
  // destructor runs.
  m_vRowButton.clear();
  for (std::vector<CRXGUI_Cooking*>& row : m_vCell)
    for (CRXGUI_Cooking* cell : row) RX_DELETE(cell);
  m_vCell.clear();
}

void CRXGUI_ListCtrl::SetPos(int x, int y) {
  // Buttons and cells store positions of their own, so they are shifted by the difference, which
  // must be taken before the base call replaces the old position.
  const int dx = x - m_nX, dy = y - m_nY;
  for (CRXGUI_RadioButton* b : m_vRowButton) b->SetPos(b->m_nX + dx, b->m_nY + dy);
  for (std::vector<CRXGUI_Cooking*>& row : m_vCell)
    for (CRXGUI_Cooking* cell : row) cell->SetPos(cell->m_nX + dx, cell->m_nY + dy);
  CRXGUI_Control::SetPos(x, y);
}

DWORD CRXGUI_ListCtrl::Width() { return m_byRows && !m_vRowButton.empty() ? m_vRowButton[0]->Width() : 0; }

DWORD CRXGUI_ListCtrl::Height() {
  // The first button stands for all, as every row is built from the same texture and sub: 3 rows
  // of 20 pixels give 60.
  return m_byRows && !m_vRowButton.empty() ? m_vRowButton[0]->Height() * m_byRows : 0;
}

void CRXGUI_ListCtrl::SetRowButtons(BYTE rows, const char* texture, RECT* sub, int hv) {
  // This frees the cells too, so SetColumns has to follow before SetValue can have an effect.
  Release();
  int y = m_nY;
  for (BYTE r = 0; r < rows; ++r) {
    CRXGUI_RadioButton* b = CRXGUI_RadioButton::NewRadioButton();
    if (texture && *texture) {
      b->Create(texture, r, m_dwWnd);
    } else {
      b->SetID(r);
      b->SetWnd(m_dwWnd);
    }
    b->CRXGUI_CheckBox::SetSub(sub, hv);
    // Every button gets the address of the same m_dwRadio, which ties them into one group and
    // binds them to this grid object.
    b->SetPin(&m_dwRadio);
    b->SetPos(m_nX, y);
    m_vRowButton.push_back(b);
    // Rows are stacked by the real button heights: from y 100 with buttons of 20 they stand at
    // 100, 120 and 140.
    y += static_cast<int>(b->Height());
  }
  m_byRows = rows;
}

void CRXGUI_ListCtrl::SetColumns(const std::vector<DWORD>& widths, const char* font, int size, DWORD colour) {
  // The column count is a byte.
  const size_t n = std::min<size_t>(widths.size(), 0xFF);
  // The first row stands for all, because the loop below fills every row to the same length.
  const size_t m = m_vCell.empty() ? 0 : m_vCell[0].size();
  if (m < n) {
    for (size_t r = 0; r < m_byRows; ++r) {
      if (r >= m_vCell.size()) m_vCell.emplace_back();
      std::vector<CRXGUI_Cooking*>& row = m_vCell[r];
      while (row.size() < n) {
        CRXGUI_Cooking* cell = CRXGUI_Cooking::NewCooking();
        // Row 2, column 3 gets 2 * 100 + 3 + 1000 = 1203. The step keeps the ids of different rows
        // apart as long as a row has no more than 100 cells.
        cell->SetID(static_cast<WORD>(r * msc_dwRowStep + row.size() + msc_dwCellBase));
        row.push_back(cell);
      }
    }
  }
  for (size_t r = 0; r < m_vCell.size(); ++r) {
    const bool button = r < m_vRowButton.size();
    // A row without a button falls back to the grid's own position.
    int x = button ? m_vRowButton[r]->m_nX : m_nX;
    const int y = button ? m_vRowButton[r]->m_nY : m_nY;
    std::vector<CRXGUI_Cooking*>& row = m_vCell[r];
    for (size_t c = 0; c < row.size(); ++c) {
      CRXGUI_Cooking* cell = row[c];
      // Every cell is emptied, hidden ones included, so values must be set again after each call.
      cell->Release();
      if (c < n) {
        cell->SetPos(x, y);
        cell->SetDefault(font, size, colour, widths[c]);
        cell->Show(1);
        // Widths of 50, 80 and 60 put the columns at offsets 0, 50 and 130 from the row's start.
        x += static_cast<int>(widths[c]);
      } else {
        cell->Show(0);
      }
    }
  }
  m_byColumns = static_cast<BYTE>(n);
}

CRXGUI_Cooking* CRXGUI_ListCtrl::Cell(BYTE row, BYTE column) {
  // The counts outlive Release, so the vector sizes are checked as well; otherwise a freed grid
  // would be indexed out of range.
  if (row >= m_byRows || column >= m_byColumns || row >= m_vCell.size() || column >= m_vCell[row].size())
    return nullptr;
  return m_vCell[row][column];
}

void CRXGUI_ListCtrl::SetValue(BYTE row, BYTE column, const std::wstring& markup) {
  CRXGUI_Cooking* cell = Cell(row, column);
  if (!cell) return;
  cell->SetXML(markup.c_str(), 0, 1, 0);
  // The row button's height bounds the cell, so wrapped text cannot run into the next row. Without
  // a button the clip height is 0.
  const DWORD height = row < m_vRowButton.size() ? m_vRowButton[row]->Height() : 0;
  cell->SetClip(0, 0, cell->m_dwWidth, height);
}

void CRXGUI_ListCtrl::ClearOneRowValue(BYTE row) {
  for (BYTE c = 0; c < m_byColumns; ++c)
    if (CRXGUI_Cooking* cell = Cell(row, c)) cell->Release();
}

BYTE CRXGUI_ListCtrl::GetRadioIndex(WORD id) {
  // Stopping before index 255 keeps a found row from being mistaken for msc_byNone.
  const size_t n = std::min<size_t>(m_vRowButton.size(), msc_byNone);
  for (size_t r = 0; r < n; ++r)
    if (m_vRowButton[r]->m_wID == id) return static_cast<BYTE>(r);
  return msc_byNone;
}

void CRXGUI_ListCtrl::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (!m_bShow) return;
  // Buttons are drawn before the cells so that the text lies on top of them.
  for (CRXGUI_RadioButton* b : m_vRowButton) b->Draw(frameSeconds, debug, pCache);
  for (std::vector<CRXGUI_Cooking*>& row : m_vCell)
    for (CRXGUI_Cooking* cell : row) cell->Draw(frameSeconds, debug, pCache);
}

void CRXGUI_ListCtrl::Process(double frameSeconds) {
  // There is no check of m_bShow here: buttons and cells keep being processed while the grid is
  // hidden.
  for (CRXGUI_RadioButton* b : m_vRowButton) b->Process(frameSeconds);
  for (std::vector<CRXGUI_Cooking*>& row : m_vCell)
    for (CRXGUI_Cooking* cell : row) cell->Process(frameSeconds);
  CRXGUI_Control::Process(frameSeconds);
}

int CRXGUI_ListCtrl::Offer(int (CRXGUI_Control::*handler)(DWORD, long), DWORD keys, long position) {
  if (!m_bShow) return 0;
  // The cells lie over the buttons, so a link in the text gets a click before the row button does.
  // The call through the member pointer is virtual and reaches each control's own override.
  for (std::vector<CRXGUI_Cooking*>& row : m_vCell)
    for (CRXGUI_Cooking* cell : row)
      if ((cell->*handler)(keys, position)) return 1;
  for (CRXGUI_RadioButton* b : m_vRowButton)
    if ((b->*handler)(keys, position)) return 1;
  return 0;
}

int CRXGUI_ListCtrl::OnLButtonDown(DWORD keys, long position) {
  return Offer(&CRXGUI_Control::OnLButtonDown, keys, position);
}
int CRXGUI_ListCtrl::OnLButtonUp(DWORD keys, long position) {
  return Offer(&CRXGUI_Control::OnLButtonUp, keys, position);
}
int CRXGUI_ListCtrl::OnLButtonDBClick(DWORD keys, long position) {
  return Offer(&CRXGUI_Control::OnLButtonDBClick, keys, position);
}
int CRXGUI_ListCtrl::OnRButtonDown(DWORD keys, long position) {
  return Offer(&CRXGUI_Control::OnRButtonDown, keys, position);
}

int CRXGUI_ListCtrl::OnMouseMove(DWORD keys, long position) {
  if (!m_bShow) return 0;
  int taken = 0;
  for (std::vector<CRXGUI_Cooking*>& row : m_vCell)
    for (CRXGUI_Cooking* cell : row)
      if (cell->OnMouseMove(keys, position)) taken = 1;
  for (CRXGUI_RadioButton* b : m_vRowButton)
    if (b->OnMouseMove(keys, position)) taken = 1;
  return taken;
}
