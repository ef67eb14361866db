/*
 * Lets the player choose a picture, mark a square in it with the mouse, and save that square as a
 * JPG portrait that is posted to the web server. LoadPicture fills the source texture and
 * TakePictureSize fits it into the picture area, setting the scales from area pixels to texture
 * pixels; a scale of 0 means no usable size yet and blocks the mouse and saving. The crop square
 * is kept in area pixels and converted only for the preview and the saved file. Upload queues the
 * post, and Draw polls for its reply even while the dialog is hidden.
 */
#include "VLMClient_GUI_Avatar.h"

#include <d3dx9tex.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "RXGUI_Button.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "VLMClient_AccountWeb.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Head.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_PlugText.h"
#include "tzp_filechooser.h"

namespace {

typedef CRXGraphics_SpriteMgr AvatarSprites;

// A texture object can exist before its data does, so callers ask again at each use instead of
// relying on a successful Load.
bool AvatarReady(const CRXGraphics_Texture* t) { return t != nullptr && t->m_Loaded != 0 && t->m_pTexture != nullptr; }

// The saved portrait's bytes (at most 1 MiB); false when it cannot be read.
bool AvatarReadFile(const std::wstring& path, std::string* bytes) {
  FILE* file = _wfopen(path.c_str(), L"rb");
  if (file == nullptr) return false;
  bytes->clear();
  char buffer[4096];
  size_t n = 0;
  bool ok = true;
  while ((n = fread(buffer, 1, sizeof buffer, file)) > 0) {
    // Tested before appending, so the result never grows past the limit; a file of exactly 1048576
    // bytes still passes.
    if (bytes->size() + n > (1u << 20)) {
      ok = false;
      break;
    }
    bytes->append(buffer, n);
  }
  // fread returns 0 both at the end of the file and on an error, and only ferror tells them apart.
  if (ferror(file) != 0) ok = false;
  fclose(file);
  return ok && !bytes->empty();
}

}  // namespace

CVLMClient_GUI_Avatar::CVLMClient_GUI_Avatar() {}

CVLMClient_GUI_Avatar::~CVLMClient_GUI_Avatar() {
  ReleaseSource();
  // The frame belongs to the graphics manager and is given back there, while the source picture is
  // deleted directly. If the manager is already gone, the pointer is just dropped.
  if (m_pFrame != nullptr) {
    if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) mgr->DeleteTexture(&m_pFrame);
    m_pFrame = nullptr;
  }
}

void CVLMClient_GUI_Avatar::ReleaseSource() {
  // Deleting null does nothing, so this may be called with no picture. The scales go to 0 with the
  // picture, since the mouse handlers, Draw and SaveAndUpload take a positive scale as the sign of
  // a usable one.
  delete m_pSource;
  m_pSource = nullptr;
  m_fScaleX = m_fScaleY = 0.0f;
}

void CVLMClient_GUI_Avatar::ReloadFrame() {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (mgr == nullptr) return;
  // The picture is asked for again each time; the one held before is given back first.
  if (m_pFrame != nullptr) mgr->DeleteTexture(&m_pFrame);
  m_pFrame = mgr->NewTexture(msc_pszFrame, CRXGraphics_Texture::TYPE_2D, CRXGraphics_Texture::Callback(),
                             CRXGraphics_Texture::Callback());
}

void CVLMClient_GUI_Avatar::SetSaveEnabled(bool enabled) {
  // The cast gives null when the control is missing or is not a button, and then nothing happens.
  if (auto* button = dynamic_cast<CRXGUI_Button*>(Query(C_SAVE))) button->Disable(enabled ? 0 : 1);
}

void CVLMClient_GUI_Avatar::SetCursorMode(int mode) { g_Global.m_GUI_Mgr.m_Cursor.SetMode(mode, 0); }
int CVLMClient_GUI_Avatar::CursorMode() const { return g_Global.m_GUI_Mgr.m_Cursor.GetMode(); }

void CVLMClient_GUI_Avatar::Show(int show) {
  CRXGUI_Dialog::Show(show);
  // 7 and 8 are the modes this dialog sets for moving and resizing; a different mode was set
  // elsewhere and is left alone.
  if (show == 0 && (CursorMode() == 7 || CursorMode() == 8)) SetCursorMode(0);
  // From here on the same reset runs for showing and hiding, so no picture or crop carries over to
  // the next opening.
  m_rcCrop = RECT{0, 0, msc_nPreview, msc_nPreview};
  m_nDragMode = D_NONE;
  m_bDragging = 0;
  m_nShownWidth = m_nShownHeight = msc_nArea;
  ReleaseSource();
  SetSaveEnabled(false);
  ReloadFrame();
}

void CVLMClient_GUI_Avatar::ChoosePicture() {
  tzp::FileChooserRequest request;
  request.title = L"Vellmar";
  request.filterName = L"BMP JPG TGA PNG(*.bmp *.jpg *.tga *.png)";
  request.patterns = {L"*.bmp", L"*.jpg", L"*.tga", L"*.png"};
  // The working folder stays the game's whatever the chooser does.
  wchar_t folder[MAX_PATH] = {};
  const DWORD kept = GetCurrentDirectoryW(MAX_PATH, folder);
  std::wstring path;
  const bool chosen = tzp::ChooseFileToOpen(request, &path);
  // GetCurrentDirectoryW returns 0 on failure and the needed size when the buffer is too small; in
  // both cases the buffer holds no usable path to go back to.
  if (kept > 0 && kept < MAX_PATH) SetCurrentDirectoryW(folder);
  if (!chosen) return;
  LoadPicture(path);
}

int CVLMClient_GUI_Avatar::LoadPicture(const std::wstring& strPath) {
  // The old picture goes before the new one is tried, so a failed load leaves the dialog empty
  // with saving disabled.
  ReleaseSource();
  SetSaveEnabled(false);
  m_rcCrop = RECT{0, 0, msc_nPreview, msc_nPreview};
  m_nDragMode = D_NONE;
  m_bDragging = 0;
  auto* texture = new CRXGraphics_Texture();
  if (texture->Load(strPath, msc_nArea, msc_nArea) == 0) {
    delete texture;
    return 0;
  }
  m_pSource = texture;
  // When the texture is not ready its size cannot be taken yet; the scales stay 0 and Draw takes
  // the size later.
  if (AvatarReady(m_pSource))
    TakePictureSize(m_pSource->m_Width, m_pSource->m_Height);
  else
    m_fScaleX = m_fScaleY = 0.0f;
  return 1;
}

void CVLMClient_GUI_Avatar::TakePictureSize(DWORD dwWidth, DWORD dwHeight) {
  if (dwWidth == 0 || dwHeight == 0) return;
  if (dwWidth == dwHeight) {
    m_nShownWidth = m_nShownHeight = msc_nArea;
  } else if (dwHeight > dwWidth) {
    // The longer side fills the area and the other follows in proportion: if the area were 200, a
    // 300 x 600 picture would be shown 300 * 200 / 600 = 100 wide. The product is made in 64 bits
    // so that it cannot overflow, and a very thin picture keeps at least one pixel.
    m_nShownWidth = std::max(1, static_cast<int>(static_cast<unsigned long long>(dwWidth) * msc_nArea / dwHeight));
    m_nShownHeight = msc_nArea;
  } else {
    m_nShownWidth = msc_nArea;
    m_nShownHeight = std::max(1, static_cast<int>(static_cast<unsigned long long>(dwHeight) * msc_nArea / dwWidth));
  }
  const int shorter = std::min(m_nShownWidth, m_nShownHeight);
  // The crop is still the starting square at 0, 0 here, because dragging needs a scale. Cutting
  // both edges to the shorter side keeps it square and inside the picture.
  m_rcCrop.right = std::min<LONG>(m_rcCrop.right, shorter);
  m_rcCrop.bottom = std::min<LONG>(m_rcCrop.bottom, shorter);
  // Texture pixels for one area pixel: 600 shown as 200 gives 3. The shown side is rounded down to
  // whole pixels, so the two scales can differ slightly and are kept apart.
  m_fScaleX = static_cast<float>(dwWidth) / static_cast<float>(m_nShownWidth);
  m_fScaleY = static_cast<float>(dwHeight) / static_cast<float>(m_nShownHeight);
  SetSaveEnabled(true);
}

int CVLMClient_GUI_Avatar::HitTest(int x, int y) const {
  const RECT& r = m_rcCrop;
  auto near = [](int a, LONG b) { return a - b < msc_nCorner && b - a < msc_nCorner; };
  // The corners go before the inside test because their zones reach into the square and would
  // otherwise be taken as a move. A point on an edge away from the corners hits nothing.
  if (near(x, r.left) && near(y, r.top)) return D_TOP_LEFT;
  if (near(x, r.left) && near(y, r.bottom)) return D_BOTTOM_LEFT;
  if (near(x, r.right) && near(y, r.top)) return D_TOP_RIGHT;
  if (near(x, r.right) && near(y, r.bottom)) return D_BOTTOM_RIGHT;
  if (x > r.left && x < r.right && y > r.top && y < r.bottom) return D_MOVE;
  return D_NONE;
}

void CVLMClient_GUI_Avatar::DragCrop(int x, int y) {
  // The inner max keeps the upper bound from falling below 0, as std::clamp needs its bounds in
  // order.
  const int px = std::clamp(x, 0, std::max(0, m_nShownWidth - 1));
  const int py = std::clamp(y, 0, std::max(0, m_nShownHeight - 1));
  RECT& r = m_rcCrop;
  // Each resize holds the opposite corner still. If the new point would leave either side at
  // msc_nMinSide or less, the square is not changed at all.
  switch (m_nDragMode) {
    case D_TOP_LEFT:
      if (px < r.right - msc_nMinSide && py < r.bottom - msc_nMinSide) {
        r.left = px;
        r.top = py;
        // The shorter side wins, which keeps the crop square. With right and bottom at 100 and the
        // mouse at 20, 40, the sides would be 80 and 60, so the side is 60 and left and top both
        // become 40.
        const LONG side = std::min(r.right - r.left, r.bottom - r.top);
        r.left = r.right - side;
        r.top = r.bottom - side;
      }
      break;
    case D_BOTTOM_LEFT:
      if (px < r.right - msc_nMinSide && py > r.top + msc_nMinSide) {
        r.left = px;
        r.bottom = py;
        const LONG side = std::min(r.right - r.left, r.bottom - r.top);
        r.left = r.right - side;
        r.bottom = r.top + side;
      }
      break;
    case D_TOP_RIGHT:
      if (px > r.left + msc_nMinSide && py < r.bottom - msc_nMinSide) {
        r.right = px;
        r.top = py;
        const LONG side = std::min(r.right - r.left, r.bottom - r.top);
        r.right = r.left + side;
        r.top = r.bottom - side;
      }
      break;
    case D_BOTTOM_RIGHT:
      if (px > r.left + msc_nMinSide && py > r.top + msc_nMinSide) {
        r.right = px;
        r.bottom = py;
        const LONG side = std::min(r.right - r.left, r.bottom - r.top);
        r.right = r.left + side;
        r.bottom = r.top + side;
      }
      break;
    case D_MOVE: {
      const LONG w = r.right - r.left, h = r.bottom - r.top;
      LONG left = r.left + (px - m_ptLast.x), top = r.top + (py - m_ptLast.y);
      // The size stays and only the position is limited. The outer max matters when the square is
      // as wide as the picture: the upper limit is then -1, and the square stays at 0.
      left = std::max<LONG>(0, std::min<LONG>(left, m_nShownWidth - 1 - w));
      top = std::max<LONG>(0, std::min<LONG>(top, m_nShownHeight - 1 - h));
      r = RECT{left, top, left + w, top + h};
      break;
    }
    default: break;
  }
  // Kept up to date even when a resize was refused, so that the next step of a move is measured
  // from the current point.
  m_ptLast = POINT{px, py};
}

RECT CVLMClient_GUI_Avatar::SourceSquare() const {
  const LONG pw = m_pSource != nullptr ? static_cast<LONG>(m_pSource->m_Width) : 0;
  const LONG ph = m_pSource != nullptr ? static_cast<LONG>(m_pSource->m_Height) : 0;
  // The smaller of the two converted sides is used, since slightly different scales would
  // otherwise give a rectangle.
  LONG side = static_cast<LONG>(std::min(static_cast<float>(m_rcCrop.right - m_rcCrop.left) * m_fScaleX,
                                         static_cast<float>(m_rcCrop.bottom - m_rcCrop.top) * m_fScaleY));
  side = std::max<LONG>(1, std::min(side, std::min(pw, ph)));
  LONG left = static_cast<LONG>(static_cast<float>(m_rcCrop.left) * m_fScaleX);
  LONG top = static_cast<LONG>(static_cast<float>(m_rcCrop.top) * m_fScaleY);
  // Pushes the square back inside the texture after rounding. At scale 3, a crop at 50 with side
  // 80 becomes 150 with side 240, ending at 390 of 600 pixels.
  left = std::max<LONG>(0, std::min(left, pw - side));
  top = std::max<LONG>(0, std::min(top, ph - side));
  return RECT{left, top, left + side, top + side};
}

RECT CVLMClient_GUI_Avatar::PreviewSource() const {
  // Each axis keeps its own scale here, unlike in SourceSquare, so the preview can differ from the
  // saved square by the rounding.
  const LONG left = static_cast<LONG>(static_cast<float>(m_rcCrop.left) * m_fScaleX);
  const LONG top = static_cast<LONG>(static_cast<float>(m_rcCrop.top) * m_fScaleY);
  const LONG w = std::max<LONG>(1, static_cast<LONG>(static_cast<float>(m_rcCrop.right - m_rcCrop.left) * m_fScaleX));
  const LONG h = std::max<LONG>(1, static_cast<LONG>(static_cast<float>(m_rcCrop.bottom - m_rcCrop.top) * m_fScaleY));
  return RECT{left, top, left + w, top + h};
}

bool CVLMClient_GUI_Avatar::AreaPoint(long position, POINT* point) const {
  const CRXGUI_Control* area = const_cast<CVLMClient_GUI_Avatar*>(this)->Query(C_PICTURE);
  if (area == nullptr) return false;
  // The words are read as signed, because a point left of or above the origin is negative: 0xFFFF
  // means -1, not 65535.
  const int x = static_cast<short>(LOWORD(static_cast<DWORD>(position)));
  const int y = static_cast<short>(HIWORD(static_cast<DWORD>(position)));
  point->x = x - (m_nX + area->m_nX);
  point->y = y - (m_nY + area->m_nY);
  // The point is filled in even when the answer is false. Row 0 and column 0 count as outside.
  return point->x > 0 && point->x < m_nShownWidth && point->y > 0 && point->y < m_nShownHeight;
}

int CVLMClient_GUI_Avatar::OnLButtonDown(DWORD keys, long position) {
  POINT p{};
  if (m_bShow != 0 && AvatarReady(m_pSource) && m_fScaleX > 0.0f && AreaPoint(position, &p)) {
    m_ptLast = p;
    const int hit = HitTest(p.x, p.y);
    if (hit != D_NONE) {
      m_nDragMode = hit;
      m_bDragging = 1;
      SetCursorMode(hit == D_MOVE ? 7 : 8);
    }
    // A press in the picture that misses the square is taken as well, so the base dialog does not
    // act on it.
    return 1;
  }
  return CRXGUI_Dialog::OnLButtonDown(keys, position);
}

int CVLMClient_GUI_Avatar::OnMouseMove(DWORD keys, long position) {
  POINT p{};
  if (m_bShow != 0 && AvatarReady(m_pSource) && m_fScaleX > 0.0f && AreaPoint(position, &p)) {
    // The button state is tested besides the flag, so a release that did not reach OnLButtonUp
    // does not leave the square stuck to the mouse. Outside the picture the drag pauses and goes
    // on when the mouse returns.
    if (m_bDragging != 0 && (keys & MK_LBUTTON) != 0) {
      DragCrop(p.x, p.y);
      return 1;
    }
    const int hit = HitTest(p.x, p.y);
    if (hit == D_MOVE)
      SetCursorMode(7);
    else if (hit != D_NONE)
      SetCursorMode(8);
    else if (CursorMode() == 7 || CursorMode() == 8)
      SetCursorMode(0);
  }
  return CRXGUI_Dialog::OnMouseMove(keys, position);
}

int CVLMClient_GUI_Avatar::OnLButtonUp(DWORD keys, long position) {
  m_bDragging = 0;
  m_nDragMode = D_NONE;
  if (CursorMode() == 7 || CursorMode() == 8) SetCursorMode(0);
  return CRXGUI_Dialog::OnLButtonUp(keys, position);
}

int CVLMClient_GUI_Avatar::OnKeyDown(DWORD key, long data) {
  if (key == VK_ESCAPE && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_Avatar::OnCommand(DWORD wParam, long lParam) {
  const WORD wID = HIWORD(wParam);
  const WORD wEvent = HIWORD(static_cast<DWORD>(lParam));
  // Ids above C_CHOOSE are left to the base dialog; the other ids up to it, apart from saving and
  // choosing, close this one.
  if (wEvent != CRXGUI_Control::EVENT_BUTTON_CLICK || wID > C_CHOOSE) return CRXGUI_Dialog::OnCommand(wParam, lParam);
  switch (wID) {
    case C_SAVE:
      // Saving has to come before Show(0), which releases the source picture. The dialog closes
      // whether or not the saving worked.
      SaveAndUpload();
      Show(0);
      break;
    case C_CHOOSE: ChoosePicture(); break;
    default: Show(0); break;
  }
  return 1;
}

std::wstring CVLMClient_GUI_Avatar::PortraitPath(DWORD dwPlayerID) {
  wchar_t path[64];
  swprintf(path, 64, L"%ls/%d.jpg", msc_pszFolder, static_cast<int>(dwPlayerID));
  return path;
}

std::string CVLMClient_GUI_Avatar::UploadAddress(const std::string& strHost, int nPort) {
  return vlm_web::PageAddress(strHost, nPort, msc_pszUploadPath);
}

DWORD CVLMClient_GUI_Avatar::ReplyText(const std::string& strReply) {
  static const char kDone[] = "cding";
  // sizeof counts the closing zero, so the compared length is 5. The whole reply must match, in
  // upper or lower case; an empty reply or one with a trailing line break gives 4001.
  if (strReply.size() == sizeof kDone - 1) {
    bool same = true;
    for (size_t i = 0; i < strReply.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(strReply[i])) != kDone[i]) same = false;
    if (same) return 4002;
  }
  return 4001;
}

size_t CVLMClient_GUI_Avatar::WriteCallback(void* pData, size_t nSize, size_t nCount, void* pReply) {
  // The returned count reports the whole block as taken; a reply that comes in several blocks is
  // joined in order.
  const size_t n = nSize * nCount;
  static_cast<std::string*>(pReply)->append(static_cast<const char*>(pData), n);
  return n;
}

void CVLMClient_GUI_Avatar::SaveAndUpload() {
  if (!AvatarReady(m_pSource) || m_fScaleX <= 0.0f || m_fScaleY <= 0.0f || g_Global.m_pHero == nullptr) return;
  const DWORD dwPlayer = g_Global.m_pHero->m_dwID;
  CRXGraphics_Texture portrait;
  // A8R8G8B8 takes 4 bytes a pixel, which the clearing below relies on, and a managed texture can
  // be locked.
  if (portrait.Create(msc_nPortrait, msc_nPortrait, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED) == 0) return;
  // The rest of the 64 x 64 stays black.
  std::pair<int, void*> bits = portrait.Lock(nullptr);
  if (bits.second == nullptr) return;
  // Cleared row by row because the distance between rows may be more than the 64 * 4 = 256 bytes
  // of pixels in one.
  for (int row = 0; row < msc_nPortrait; ++row)
    std::memset(static_cast<BYTE*>(bits.second) + static_cast<size_t>(row) * static_cast<size_t>(bits.first), 0,
                static_cast<size_t>(msc_nPortrait) * 4);
  portrait.Unlock();
  IDirect3DSurface9* target = nullptr;
  IDirect3DSurface9* source = nullptr;
  bool copied = false;
  if (SUCCEEDED(static_cast<IDirect3DTexture9*>(portrait.m_pTexture)->GetSurfaceLevel(0, &target)) &&
      SUCCEEDED(static_cast<IDirect3DTexture9*>(m_pSource->m_pTexture)->GetSurfaceLevel(0, &source))) {
    const RECT into{0, 0, msc_nPreview, msc_nPreview};
    const RECT from = SourceSquare();
    copied = SUCCEEDED(D3DXLoadSurfaceFromSurface(target, nullptr, &into, source, nullptr, &from, D3DX_DEFAULT, 0));
  }
  // Each successful GetSurfaceLevel took a reference, so both are released before the early
  // return, whether or not the copy worked.
  if (source != nullptr) source->Release();
  if (target != nullptr) target->Release();
  if (!copied) return;
  // The result is ignored because the call also fails when the folder already exists; if it is
  // really missing, the save below fails and ends the work.
  CreateDirectoryW(msc_pszFolder, nullptr);
  const std::wstring path = PortraitPath(dwPlayer);
  if (FAILED(D3DXSaveTextureToFileW(path.c_str(), D3DXIFF_JPG, portrait.m_pTexture, nullptr))) return;
  // Upload reads the portrait back from the disk, so it has to follow the save. The steps after it
  // run even if it fails.
  Upload();
  if (CVLMClient_GUI_Head* head = g_Global.m_GUI_Mgr.m_Chain.m_pHead) head->m_bPortraitPending = 1;
  std::string relative;
  // Each character is cut to one byte, so the folder name has to stay plain ASCII for the path to
  // match.
  for (wchar_t c : path) relative += static_cast<char>(c);
  g_Global.EraseDownload(relative);
}

bool CVLMClient_GUI_Avatar::Upload() {
  if (g_Global.m_pHero == nullptr) return false;
  const DWORD dwPlayer = g_Global.m_pHero->m_dwID;
  const std::string address = UploadAddress(g_Global.m_strWebHost, g_Global.m_nWebPort);
  CVLMClient_Download::CPost post;
  // An empty address is caught first, without reading the file; both failures show the same
  // message.
  if (address.empty() || !AvatarReadFile(PortraitPath(dwPlayer), &post.m_strFileBytes)) {
    MessageBoxW(nullptr, L"无法初始化头像下载网络！", L"错误！", MB_OK);
    return false;
  }
  post.m_strUrl = address;
  post.m_Fields.emplace_back("playerid", std::to_string(dwPlayer));
  const std::string& token = g_Global.m_Download.m_strSessionToken;
  if (!token.empty()) post.m_Fields.emplace_back("session", token);
  post.m_strFileField = "avatar";
  post.m_strFileName = std::to_string(dwPlayer) + ".jpg";
  post.m_strFileType = "image/jpeg";
  post.m_lConnectSeconds = msc_lConnectSeconds;
  post.m_lTotalSeconds = msc_lUploadSeconds;
  // Each upload has a result of its own: a later one is never taken for an earlier one.
  m_strUploadKey = std::string(msc_pszReplyKey) + "#" + std::to_string(++m_dwUploadNumber);
  // The upload flag is set only once the request was accepted, so PollUpload does not wait for a
  // key that was never queued.
  if (g_Global.m_Download.RequestPost(m_strUploadKey, std::move(post)) != 0) return false;
  m_bUploading = 1;
  return true;
}

void CVLMClient_GUI_Avatar::PollUpload() {
  if (m_bUploading == 0) return;
  if (g_Global.m_Download.GetState(m_strUploadKey) == CVLMClient_Download::S_REQUESTED) return;
  // Cleared before the reply is looked at, so each upload is judged once. Without a reply, or with
  // a status other than 200, no notice is shown.
  m_bUploading = 0;
  long status = 0;
  std::string reply;
  if (g_Global.m_Download.TakePostReply(m_strUploadKey, &status, &reply) && status == 200)
    vlm_plug_text::ShowNotice(ReplyText(reply));
}

void CVLMClient_GUI_Avatar::Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) {
  // Polled before the visibility test, since OnCommand hides the dialog right after saving and the
  // reply comes later.
  PollUpload();
  CRXGUI_Dialog::Draw(frameSeconds, debug, pCache);
  if (m_bShow == 0 || !AvatarReady(m_pSource)) return;
  // Catches up on a picture that was not ready when LoadPicture ran; a texture with a zero side
  // keeps the scale at 0 and ends the drawing below.
  if (m_fScaleX <= 0.0f) TakePictureSize(m_pSource->m_Width, m_pSource->m_Height);
  AvatarSprites* sprites = AvatarSprites::getSingletonPtr();
  CRXGUI_Control* area = Query(C_PICTURE);
  if (sprites == nullptr || area == nullptr || m_fScaleX <= 0.0f) return;
  const int ax = m_nX + area->m_nX, ay = m_nY + area->m_nY;
  sprites->Draw(m_pSource, 0, 0, m_pSource->m_Width, m_pSource->m_Height, ax, ay, static_cast<DWORD>(m_nShownWidth),
                static_cast<DWORD>(m_nShownHeight), 0.0f, 255, 255, 255, AvatarSprites::DRAWOP_OPAQUE,
                AvatarSprites::FILTER_LINEAR, AvatarSprites::STENCILOP_NONE, 255, 0);
  const RECT& r = m_rcCrop;
  // At least 1, because a negative difference turned into a DWORD would become a huge width.
  const DWORD cw = static_cast<DWORD>(std::max<LONG>(1, r.right - r.left));
  const DWORD ch = static_cast<DWORD>(std::max<LONG>(1, r.bottom - r.top));
  // The frame picture may not be ready; the green outline below is drawn either way, so the crop
  // can still be seen.
  if (AvatarReady(m_pFrame))
    sprites->Draw(m_pFrame, 0, 0, m_pFrame->m_Width, m_pFrame->m_Height, ax + r.left, ay + r.top, cw, ch, 0.0f, 255,
                  255, 255, AvatarSprites::DRAWOP_ALPHABLEND, AvatarSprites::FILTER_LINEAR,
                  AvatarSprites::STENCILOP_NONE, 255, 0);
  sprites->Draw(nullptr, 0, 0, cw, ch, ax + r.left, ay + r.top, cw, ch, 0.0f, 0, 255, 0, AvatarSprites::DRAWOP_LINE,
                AvatarSprites::FILTER_POINT, AvatarSprites::STENCILOP_NONE, 255, 0);
  if (CRXGUI_Control* preview = Query(C_PREVIEW)) {
    // Stretches the marked part to the fixed preview size, whatever the size of the crop.
    const RECT from = PreviewSource();
    sprites->Draw(m_pSource, static_cast<DWORD>(from.left), static_cast<DWORD>(from.top),
                  static_cast<DWORD>(from.right - from.left), static_cast<DWORD>(from.bottom - from.top),
                  m_nX + preview->m_nX, m_nY + preview->m_nY, msc_nPreview, msc_nPreview, 0.0f, 255, 255, 255,
                  AvatarSprites::DRAWOP_OPAQUE, AvatarSprites::FILTER_LINEAR, AvatarSprites::STENCILOP_NONE, 255, 0);
  }
}
