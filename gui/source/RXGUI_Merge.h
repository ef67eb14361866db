#pragma once
// A resizable frame of nine texture pieces (type 18): three rows of three images kept as
// embedded controls of the rich text's lines, one line per row. Corners keep their size,
// the top and bottom middle pieces stretch across, the left and right middle pieces down,
// the centre both ways (ChangeMergeImage); placement and drawing are the rich text's.
//
// Frame markup (narrow text in the ANSI code page, as scripts write it): a root element
// whose child elements named "control" (without case) are the pieces, three to a row, with
// the attributes ID, Path, Left, Right, Top, Bottom (the rectangle in the texture, right
// and bottom inclusive) and HV (read, unused), each matched by an initial part of its name.
// A last row of fewer than three pieces is dropped.
// Game (window) thread only.
#include <windows.h>

#include "RXGUI_Cooking.h"
#include "RXGraphics_SpriteMgr.h"

class CRXGUI_Merge : public CRXGUI_Cooking {
public:
  static constexpr DWORD msc_dwType = 18;
  // Pieces in a row.
  static constexpr DWORD msc_dwRowPieces = 3;

  CRXGUI_Merge();
  static CRXGUI_Merge* NewMerge();

  using CRXGUI_Cooking::Create;
  // The rich text's Create, then the frame markup at its natural size, placed. 1, or 0
  // when the rich text's Create fails.
  virtual int Create(const char* markup, WORD id, DWORD wnd) override;

  // Builds the pieces (replacing the content unless append), then ChangeMergeImage with
  // the natural width and height in place of a 0. An empty markup changes nothing.
  void SetXML(const char* markup, DWORD width, DWORD height, int append, int clip);
  // Stretches the frame to width x height; with clip the pieces are placed. A size below the
  // fixed pieces leaves the stretched pieces empty (0).
  void ChangeMergeImage(DWORD width, DWORD height, int clip);
  // The blend mode of every embedded image.
  void SetDrawOP(CRXGraphics_SpriteMgr::DRAWOP op);
};
