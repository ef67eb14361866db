#pragma once
// The portrait window (6500, "gui/script/Avatar.lua", made by NewAvatar): the player chooses a
// picture file (BMP, JPG, TGA or PNG) through the platform's file chooser (button 3), places
// a square crop frame on it in the picture area (control 4, the picture shown at most
// 256 x 256), sees the frame's region at 50 x 50 (control 5), and saves (button 1, enabled
// once a picture is ready): the region becomes the top-left 50 x 50 of a 64 x 64 JPEG
// "avatar/<player id>.jpg", which is uploaded with the player id and the session's token to
// the web server's "/avatar.php" (https:// when the web host setting says so) on the download
// worker, with time limits; the reply "cding" shows text 4002, another reply text 4001, a
// failed transfer or another status nothing. Buttons 0 and 2 close.
//   The chosen path is only opened as a picture; the upload sends only the saved JPEG's bytes
// and the two fields; the token is never logged. Window thread only.
#include <windows.h>

#include <string>

#include "RXGUI_Dialog.h"

class CRXGraphics_Texture;

class CVLMClient_GUI_Avatar : public CRXGUI_Dialog {
public:
  enum : WORD { C_CLOSE = 0, C_SAVE = 1, C_CLOSE2 = 2, C_CHOOSE = 3, C_PICTURE = 4, C_PREVIEW = 5 };
  enum E_DRAG { D_NONE = -1, D_TOP_LEFT = 0, D_BOTTOM_LEFT = 1, D_TOP_RIGHT = 2, D_BOTTOM_RIGHT = 3, D_MOVE = 4 };
  static constexpr int msc_nArea = 256;
  static constexpr int msc_nPreview = 50;
  static constexpr int msc_nPortrait = 64;
  static constexpr int msc_nMinSide = 15;  // the frame keeps a side of more than this
  static constexpr int msc_nCorner = 5;    // a corner is hit within this many pixels
  static constexpr const wchar_t* msc_pszFrame = L"gui/image/SelectView.tga";
  static constexpr const wchar_t* msc_pszFolder = L"avatar";
  static constexpr const char* msc_pszUploadPath = "/avatar.php";
  static constexpr const char* msc_pszReplyKey = "post:/avatar.php";
  // The upload's time limits (seconds): to connect, and for the whole exchange.
  static constexpr long msc_lConnectSeconds = 10;
  static constexpr long msc_lUploadSeconds = 30;

  CVLMClient_GUI_Avatar();
  ~CVLMClient_GUI_Avatar() override;
  CVLMClient_GUI_Avatar(const CVLMClient_GUI_Avatar&) = delete;
  CVLMClient_GUI_Avatar& operator=(const CVLMClient_GUI_Avatar&) = delete;

  int IsShow() const { return m_bShow; }
  void Toggle() { Show(m_bShow != 0 ? 0 : 1); }

  // The file chooser; a chosen file is loaded at once as the source picture.
  void ChoosePicture();
  // Takes a picture file as the chooser's answer: 1 when it loaded (ready or not yet), 0 when
  // it failed (the window then has no picture).
  int LoadPicture(const std::wstring& strPath);
  // The shown size, the frame cut to it, the scale factors and button 1 for a ready picture
  // of the size (the texture's image size).
  void TakePictureSize(DWORD dwWidth, DWORD dwHeight);
  // The drag of the mode in force to the pointer (relative to control 4).
  void DragCrop(int x, int y);
  // The drag mode a point (relative to control 4) hits: a corner, the inside, or none.
  int HitTest(int x, int y) const;
  // The source square of the picture under the frame (picture pixels), kept inside it.
  RECT SourceSquare() const;
  // The region under the frame for the preview (picture pixels, at least 1 x 1).
  RECT PreviewSource() const;
  void SaveAndUpload();
  // Queues the upload of the saved file: false (and the box when there is no web host to
  // send to) when nothing is sent.
  bool Upload();
  // Shows the upload's result once it ended (from Draw each frame).
  void PollUpload();
  // The reply text's notice: 4002 for "cding" (any case), else 4001.
  static DWORD ReplyText(const std::string& strReply);
  // The upload's address: the web host's base address and "/avatar.php"; "" without a host.
  static std::string UploadAddress(const std::string& strHost, int nPort);
  // The portrait's relative path "avatar/<id>.jpg".
  static std::wstring PortraitPath(DWORD dwPlayerID);
  // The HTTP write callback: appends the bytes to the reply string, their count.
  static size_t WriteCallback(void* pData, size_t nSize, size_t nCount, void* pReply);

  void Show(int show) override;
  int OnMouseMove(DWORD keys, long position) override;
  int OnLButtonDown(DWORD keys, long position) override;
  int OnLButtonUp(DWORD keys, long position) override;
  int OnKeyDown(DWORD key, long data) override;
  int OnCommand(DWORD wParam, long lParam) override;
  void Draw(double frameSeconds, int debug, CRXGUI_TextureCache::MAP* pCache) override;

  CRXGraphics_Texture* m_pSource = nullptr;
  CRXGraphics_Texture* m_pFrame = nullptr;
  int m_nShownWidth = msc_nArea;
  int m_nShownHeight = msc_nArea;
  float m_fScaleX = 0.0f;
  float m_fScaleY = 0.0f;
  RECT m_rcCrop{0, 0, msc_nPreview, msc_nPreview};
  int m_nDragMode = D_NONE;
  int m_bDragging = 0;
  POINT m_ptLast{0, 0};
  // An upload under way (its result not shown yet).
  int m_bUploading = 0;
  DWORD m_dwUploadNumber = 0;
  std::string m_strUploadKey;

private:
  void ReleaseSource();
  void ReloadFrame();
  void SetSaveEnabled(bool enabled);
  // The point relative to control 4 and whether it lies inside the shown picture.
  bool AreaPoint(long position, POINT* point) const;
  void SetCursorMode(int mode);
  int CursorMode() const;
};
