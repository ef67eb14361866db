// Framed images.
#include "RXGUI_Merge.h"

#include <tinyxml.h>

#include <strings.h>

#include "RXGUI_Image.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"

namespace {

// Builds a frame from markup and fits it to a size. SetXML turns each "control" element into an
// image, groups the images in rows of three and passes the wanted or natural size to
// ChangeMergeImage, which works out the stretched middle row and column from the fixed pieces
// around them. The rows stay in m_Lines, which the resize and SetDrawOP walk again later, so a
// frame can change size without its markup being parsed anew.
constexpr DWORD kTypeImage = 6;

struct CPiece {
  int id = 0;
  std::string path;  // UTF-8
  RECT rect{0, 0, 0, 0};
  int hv = 1;
};

// The case numbers are positions in keys, so the two must change together. An attribute that
// matches no key leaves k at count and is ignored; a missing one keeps the default from CPiece.
void ReadPiece(TiXmlElement* e, CPiece& p) {
  static const char* const keys[] = {"ID", "Path", "Left", "Right", "Top", "Bottom", "HV"};
  const int count = static_cast<int>(sizeof keys / sizeof keys[0]);
  for (TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
    int k = 0;
    while (k < count && !RXGUI_Markup::Prefix(a->Name(), keys[k])) ++k;
    const int n = RXGUI_Markup::ReadInt(a->Value());
    switch (k) {
      case 0: p.id = n; break;
      case 1: p.path = a->Value(); break;
      case 2: p.rect.left = n; break;
      case 3: p.rect.right = n; break;
      case 4: p.rect.top = n; break;
      case 5: p.rect.bottom = n; break;
      case 6: p.hv = n; break;
      default: break;
    }
  }
}

// a - b - c, stopping at 0: a frame smaller than its fixed pieces gets empty stretched
// pieces instead of sizes wrapped round to billions.
DWORD Rest(DWORD a, DWORD b, DWORD c) {
  const long long r = static_cast<long long>(a) - b - c;
  return r > 0 ? static_cast<DWORD>(r) : 0;
}

// The type is checked before the cast, since a line's control may be missing or of another type.
// ChangeMergeImage skips a null piece and counts a null neighbour as width 0.
CRXGUI_Image* Piece(CRXGUI_Cooking_Line* line, DWORD i) {
  if (i >= line->m_vControl.Size()) return nullptr;
  CRXGUI_Control* c = line->m_vControl.Data()[i]->m_pControl;
  return c && c->m_dwType == kTypeImage ? static_cast<CRXGUI_Image*>(c) : nullptr;
}

}  // namespace

CRXGUI_Merge::CRXGUI_Merge() { m_dwType = msc_dwType; }

CRXGUI_Merge* CRXGUI_Merge::NewMerge() { return RX_NEW(CRXGUI_Merge, 1); }

int CRXGUI_Merge::Create(const char* markup, WORD id, DWORD wnd) {
  if (!CRXGUI_Cooking::Create(id, wnd)) return 0;
  SetXML(markup, 0, 0, 0, 1);
  return 1;
}

void CRXGUI_Merge::SetXML(const char* markup, DWORD width, DWORD height, int append, int clip) {
  if (!markup || !*markup) return;
  std::wstring wide;
  CRXKernel_String::Ansi2Unicode(markup, wide);
  TiXmlDocument doc;
  RXGUI_Markup::Parse(doc, wide.c_str());
  if (!append) Release();

  DWORD naturalWidth = 0, naturalHeight = 0;
  CRXGUI_Cooking_Line* row = NewLine(CRXGUI_Cooking_Line::ALIGN_LEFT);
  DWORD rowWidth = 0;
  TiXmlElement* root = doc.RootElement();
  for (TiXmlElement* e = root ? root->FirstChildElement() : nullptr; e; e = e->NextSiblingElement()) {
    if (strcasecmp(e->Value(), "control") != 0) continue;
    // A new row starts only when a fourth piece arrives. The full row is already in m_Lines by
    // then, so replacing the pointer loses nothing.
    if (row->m_vControl.Size() >= msc_dwRowPieces) {
      row = NewLine(CRXGUI_Cooking_Line::ALIGN_LEFT);
      rowWidth = 0;
    }
    CPiece p;
    ReadPiece(e, p);
    std::string path;
    CRXKernel_String::Unicode2Ansi(RXGUI_Markup::Wide(p.path.c_str()).c_str(), path);
    // Both edges belong to the piece, hence the added 1: Left 10 and Right 19 give a width of 10.
    const DWORD w = static_cast<DWORD>(static_cast<long long>(p.rect.right) - p.rect.left + 1);
    const DWORD h = static_cast<DWORD>(static_cast<long long>(p.rect.bottom) - p.rect.top + 1);
    CRXGUI_Image* image = CRXGUI_Image::NewImage();
    image->Create(path.c_str(), w, h, static_cast<WORD>(p.id), m_dwWnd);
    RECT rect = p.rect;
    image->SetSub(&rect, 0);
    image->OnPush(m_pDialog);
    CRXGUI_Cooking_Control* element = RX_NEW(CRXGUI_Cooking_Control, 1);
    element->m_pControl = image;
    rowWidth += image->Width();
    if (image->Height() > row->m_dwHeight) row->m_dwHeight = image->Height();
    row->m_vElement.Append() = element;
    row->m_vControl.Append() = element;
    if (row->m_vControl.Size() == msc_dwRowPieces) {
      if (rowWidth > naturalWidth) naturalWidth = rowWidth;
      m_Lines.PushTail(row);
      naturalHeight += row->m_dwHeight;
    }
  }
  // A row that was not completed is not shown (and its pieces go with it).
  if (row->m_vControl.Size() < msc_dwRowPieces) RX_DELETE(row);

  ChangeMergeImage(width ? width : naturalWidth, height ? height : naturalHeight, clip);
}

void CRXGUI_Merge::ChangeMergeImage(DWORD width, DWORD height, int clip) {
  for (CRXGUI_Cooking_Line* row = m_Lines.Head(); row; row = row->m_pNext) {
    // The first and last rows lack a neighbour and keep their height, so a frame of one or two
    // rows does not stretch down. With a height of 100 between rows of 10 and 20, the middle row
    // gets 70.
    const bool middle = row->m_pPrev && row->m_pNext;
    DWORD rowHeight = row->m_dwHeight;
    if (middle) rowHeight = Rest(height, row->m_pPrev->m_dwHeight, row->m_pNext->m_dwHeight);
    for (DWORD i = 0; i < msc_dwRowPieces; ++i) {
      CRXGUI_Image* piece = Piece(row, i);
      if (!piece) continue;
      piece->m_dwDestHeight = rowHeight;
      if (i == 1) {
        CRXGUI_Image* left = Piece(row, 0);
        CRXGUI_Image* right = Piece(row, 2);
        piece->m_dwDestWidth = Rest(width, left ? left->Width() : 0, right ? right->Width() : 0);
      }
    }
    // Outer rows get their own value back, so the next resize starts from the same fixed heights.
    row->m_dwHeight = rowHeight;
  }
  UpdateHeight();
  m_rcView = RECT{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
  if (clip) SetClip(0, 0, Width(), Height());
}

// The mode goes to the images present now and is not kept here, so images made by a later SetXML
// do not receive it.
void CRXGUI_Merge::SetDrawOP(CRXGraphics_SpriteMgr::DRAWOP op) {
  for (CRXGUI_Cooking_Line* line = m_Lines.Head(); line; line = line->m_pNext)
    for (DWORD i = 0; i < line->m_vControl.Size(); ++i) {
      CRXGUI_Control* c = line->m_vControl.Data()[i]->m_pControl;
      if (c && c->m_dwType == kTypeImage) static_cast<CRXGUI_Image*>(c)->SetDrawOP(op);
    }
}
