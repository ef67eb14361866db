#pragma once
// A grid (type 17) of rich-text cells with one radio button per row that selects the row.
// Row r's button has id r; cell (r, c) has id r * 100 + c + 1000 and stands in row r from
// the button's position to the right, column by column. Cells have no window and no parent
// dialog, so their links and embedded controls post nothing. Cells and buttons keep
// positions of their own in the grid's frame and move with it.
//
// The grid owns its cells and buttons (kernel allocator). A copy takes the counts and the
// selection only, never the cells or buttons. SetRowButtons discards every cell; until
// SetColumns builds them again, cell operations find no cell and do nothing.
// Game (window) thread only.
#include <windows.h>

#include <string>
#include <vector>

#include "RXGUI_CheckBox.h"
#include "RXGUI_Control.h"
#include "RXGUI_Cooking.h"

class CRXGUI_ListCtrl : public CRXGUI_Control {
public:
  static constexpr DWORD msc_dwType = 17;
  // Id of cell (r, c): r * msc_dwRowStep + c + msc_dwCellBase.
  static constexpr DWORD msc_dwRowStep = 100;
  static constexpr DWORD msc_dwCellBase = 1000;
  // GetRadioIndex for an unknown id.
  static constexpr BYTE msc_byNone = 0xFF;

  CRXGUI_ListCtrl();
  virtual ~CRXGUI_ListCtrl();
  CRXGUI_ListCtrl(const CRXGUI_ListCtrl& other);
  CRXGUI_ListCtrl& operator=(const CRXGUI_ListCtrl& other);

  static CRXGUI_ListCtrl* NewListCtrl();

  // The base OnPush, then the row buttons'.
  virtual void OnPush(CRXGUI_Dialog* pDialog) override;
  // Frees every button and cell (the row and column counts are kept).
  virtual void Release() override;
  // Moves every button and cell along.
  virtual void SetPos(int x, int y) override;
  // The first row button's width; its height times the rows. 0 without rows.
  virtual DWORD Width() override;
  virtual DWORD Height() override;
  virtual int OnMouseMove(DWORD keys, long position) override;
  virtual int OnLButtonDown(DWORD keys, long position) override;
  virtual int OnLButtonUp(DWORD keys, long position) override;
  virtual int OnLButtonDBClick(DWORD keys, long position) override;
  virtual int OnRButtonDown(DWORD keys, long position) override;
  virtual void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;
  virtual void Process(double frameSeconds) override;
  using CRXGUI_Control::Create;
  // Sets the id and the window (no texture); 1.
  virtual int Create(WORD id, DWORD wnd);

  // Rebuilds the rows: every button and cell freed, then `rows` buttons stacked from the
  // grid's position, one radio group, each of the texture (when not empty) cut by sub.
  void SetRowButtons(BYTE rows, const char* texture, RECT* sub, int hv);
  // Creates the missing cells and lays the columns out: cell c of each row emptied, given
  // the font, size, colour and widths[c] as wrap width and placed; cells past the last
  // width hidden (kept).
  void SetColumns(const std::vector<DWORD>& widths, const char* font, int size, DWORD colour);
  // The cell's markup, placed in the column width by the row height; nothing outside the
  // grid.
  void SetValue(BYTE row, BYTE column, const std::wstring& markup);
  // Empties the row's visible cells; nothing outside the grid.
  void ClearOneRowValue(BYTE row);
  // Index of the first row button of the id; msc_byNone when none.
  BYTE GetRadioIndex(WORD id);
  // The cell, or null.
  CRXGUI_Cooking* Cell(BYTE row, BYTE column);

  std::vector<std::vector<CRXGUI_Cooking*>> m_vCell;
  std::vector<CRXGUI_RadioButton*> m_vRowButton;
  DWORD m_dwRadio;
  BYTE m_byColumns;
  BYTE m_byRows;

private:
  // Offers a press or release to the cells row by row, then to the row buttons; stops at
  // the first that takes it.
  int Offer(int (CRXGUI_Control::*handler)(DWORD, long), DWORD keys, long position);
};
