/*
 * Shows the winners of a contest as live figures inside a dialog, one view per place. Open asks
 * the server for the list the first time; ReadWinners turns message 293 into a record, and
 * ShowWinners builds from it a player model for a taken place or an NPC for an empty one. Draw
 * paints the dialog, renders the figures into their own viewports and then repeats the controls
 * that belong above them. The window owns the figures and frees a place before refilling it.
 * Rendering borrows the global scene camera and must give it back.
 */
#include "VLMClient_GUI_JueZhanTianJingCheng.h"

#include <string>

#include "RXGUI_Cooking.h"
#include "RXGUI_Image.h"
#include "RXGUI_Rich.h"
#include "RXGraphics.h"
#include "RXGraphics_RenderPool.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Memory.h"
#include "VLMClient_GUIEffect.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_EquipTip.h"
#include "VLMClient_GUI_EquipTipHelper.h"
#include "VLMClient_GUI_GMWnd.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_ToolTip.h"
#include "VLMClient_Global.h"
#include "VLMClient_Modal.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_Msg_Cursor.h"
#include "VLMClient_NPC.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon_Item.h"
#include "tzp_text.h"

namespace {

constexpr WORD kBattleClick = 1101;
constexpr WORD kBattleHover = 1001;
constexpr WORD kBattleLeave = 1002;
constexpr DWORD kBattleEscape = 27;
constexpr float kBattlePi = 3.1415927f;

// A u8 count of at most dwMax UTF-16 units and the units; false past the end or the room.
bool BattleName(CVLMClient_MsgCursor& cur, DWORD dwMax, std::wstring& strOut) {
  BYTE n = 0;
  // dwMax must not exceed 32, the room in the buffer below, since the length is checked against
  // dwMax alone. A length of 0 is valid and gives an empty name.
  if (!cur.U8(n) || n > dwMax) return false;
  WCHAR units[32] = {};
  if (!cur.Bytes(units, 2u * n)) return false;
  strOut = tzp::Utf16ToWide(units, n);
  return true;
}

}  // namespace

bool CVLMClient_GUI_JueZhanTianJingCheng::ReadWinners(const CRXNetwork_Parser_Msg* pMsg, CWinners& rec) {
  if (pMsg == nullptr || pMsg->m_wType != 293) return false;
  CVLMClient_MsgCursor cur(pMsg, 4);
  BYTE byCount = 0;
  if (!cur.U8(byCount) || byCount > msc_dwPlaces) return false;
  // Fills a local record and copies it out at the end, so a message that breaks off halfway leaves
  // the caller's record untouched. Places beyond byCount keep the initial values of CWinner.
  CWinners read;
  for (BYTE i = 0; i < byCount; ++i) {
    CWinner& w = read.places[i];
    // The reads follow the message layout: two ids, two levels, two names, then a four-byte type
    // and a one-byte level per equipment piece. Changing their order would shift the fields after
    // them.
    if (!cur.U32(w.dwActorID) || !cur.U32(w.dwTypeID) || !cur.U8(w.byLevel1) || !cur.U8(w.byLevel2)) return false;
    if (!BattleName(cur, msc_dwNameUnits, w.strName) || !BattleName(cur, msc_dwNameUnits, w.strGuild)) return false;
    for (DWORD e = 0; e < msc_dwEquips; ++e)
      if (!cur.U32(w.dwEquipType[e]) || !cur.U8(w.byEquipLevel[e])) return false;
  }
  rec = read;
  return true;
}

// Maps an item's sub-sort to the slot its look is set in, or -1 for one the figure does not show.
// For example 22 gives 11, 42 gives 14 and 5 gives -1. ShowWinners treats 14 apart from the
// others.
int CVLMClient_GUI_JueZhanTianJingCheng::EquipSlotOf(DWORD dwSubSort) {
  switch (dwSubSort) {
    case 4: return 3;
    case 7: return 8;
    case 8: return 10;
    case 21:
    case 22:
    case 23:
    case 24: return 11;
    case 41:
    case 42:
    case 43: return 14;
    default: return -1;
  }
}

// The figure pointers must start as null, because ShowWinners calls FreePlace on each place before
// it has created anything there.
CVLMClient_GUI_JueZhanTianJingCheng::CVLMClient_GUI_JueZhanTianJingCheng()
    : m_wHovered(0),
      m_bLoaded(0),
      m_pWinners{nullptr, nullptr, nullptr},
      m_pPlaceholders{nullptr, nullptr, nullptr},
      m_pInfoEffect(new CVLMClient_GUIEffect()),
      m_pWindowEffect(new CVLMClient_GUIEffect()) {}

CVLMClient_GUI_JueZhanTianJingCheng::~CVLMClient_GUI_JueZhanTianJingCheng() { FreeFigures(); }

void CVLMClient_GUI_JueZhanTianJingCheng::FreeFigures() {
  for (DWORD i = 0; i < msc_dwPlaces; ++i) FreePlace(i);
}

// Frees whichever figure holds the place and clears both pointers, so a repeated call does
// nothing. Draw also relies on this, as a winner pointer that is not null decides what it renders.
// The index is not checked here.
void CVLMClient_GUI_JueZhanTianJingCheng::FreePlace(DWORD dwPlace) {
  if (m_pWinners[dwPlace] != nullptr) {
    RX_DELETE(m_pWinners[dwPlace]);
  }
  m_pWinners[dwPlace] = nullptr;
  if (m_pPlaceholders[dwPlace] != nullptr) {
    RX_DELETE(m_pPlaceholders[dwPlace]);
  }
  m_pPlaceholders[dwPlace] = nullptr;
}

// The place is relative to the window; RenderFigure adds the window's position. The scale is read
// when ShowWinners creates a placeholder, so a later change does not reach one that already
// exists. A scale of zero or less becomes 1.
void CVLMClient_GUI_JueZhanTianJingCheng::SetModalViews(int nIndex, int x, int y, int w, int h, float fScale) {
  if (nIndex < 0 || nIndex >= static_cast<int>(msc_dwPlaces)) return;
  CView& view = m_Views[nIndex];
  view.x = x;
  view.y = y;
  view.w = w;
  view.h = h;
  view.fScale = fScale > 0.0f ? fScale : 1.0f;
}

void CVLMClient_GUI_JueZhanTianJingCheng::Open() {
  if (m_bLoaded != 0) {
    Show(1);
    return;
  }
  // The window stays as it is until ShowWinners has a record to show. Until then each further call
  // sends another request.
  CVLMCommon_Msg_C2G_JueZhanOpen231 msg;
  g_Global.Send(&msg);
}

void CVLMClient_GUI_JueZhanTianJingCheng::SetText(WORD wID, const std::wstring& strMarkup) {
  m_mapMarkup[wID] = strMarkup;
  CRXGUI_Control* control = Query(wID);
  CRXGUI_Cooking* cooking = dynamic_cast<CRXGUI_Cooking*>(control);
  if (cooking == nullptr)
    if (auto* rich = dynamic_cast<CRXGUI_Rich*>(control)) cooking = &rich->m_Cooking;
  if (cooking == nullptr) return;
  // Empty markup releases the laid-out text instead of parsing it; ShowWinners clears the names of
  // a place this way.
  if (strMarkup.empty()) {
    cooking->Release();
    return;
  }
  cooking->SetXML(strMarkup.c_str(), 0, 1, 0);
}

void CVLMClient_GUI_JueZhanTianJingCheng::ShowWinners(const CWinners& rec) {
  // Controls are numbered by place: the second place (i = 1) uses 11, 21, 31 and 41. The 10s are
  // shown for winners and placeholders alike, the 40s for placeholders, and the 20s and 30s carry
  // the winner's name and guild.
  for (DWORD i = 0; i < msc_dwPlaces; ++i) {
    const WORD place = static_cast<WORD>(i);
    FreePlace(i);
    if (CRXGUI_Control* c = Query(static_cast<WORD>(10 + place))) c->Show(0);
    if (CRXGUI_Control* c = Query(static_cast<WORD>(40 + place))) c->Show(0);
    SetText(static_cast<WORD>(20 + place), L"");
    SetText(static_cast<WORD>(30 + place), L"");
    const CWinner& w = rec.places[i];
    // An actor id of 0 marks an empty place, which gets a placeholder NPC instead.
    if (w.dwActorID != 0) {
      CVLMClient_Modal* model = RX_NEW(CVLMClient_Modal, 1);
      model->m_bPreview = 1;
      model->Create(w.dwTypeID, w.dwActorID);
      model->SetState(CVLMCommon_Animal::STATE_STAND);
      model->SetDir(kBattlePi);
      const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
      model->SetPos(&origin);
      for (DWORD e = 0; e < msc_dwEquips; ++e) {
        const DWORD type = w.dwEquipType[e];
        // Type 0 is an empty equipment entry, and a piece without a slot of its own on the figure
        // is passed over.
        if (type == 0) continue;
        const int slot = EquipSlotOf(CVLMCommon_Item::SubSort(type));
        if (slot < 0) continue;
        if (slot == 14)
          model->SetFashion(type, w.byEquipLevel[e]);
        else
          model->SetEquipLook(type, static_cast<DWORD>(slot), w.byEquipLevel[e]);
      }
      model->CreateBodyModel();
      // The two display flags of the first level value: one wing model above 9, two above 11.
      model->m_bWingsEnabled = w.byLevel1 > 9 ? 1 : 0;
      model->m_byWingKind = w.byLevel1 > 11 ? 2 : (w.byLevel1 > 9 ? 1 : 0);
      model->SetLevel(w.byLevel2);
      if (i == 0) model->RefreshSoulLook();
      m_pWinners[i] = model;
      if (CRXGUI_Control* c = Query(static_cast<WORD>(10 + place))) c->Show(1);
      // The names come from the message, so they pass through MarkupText before they stand between
      // tags.
      SetText(static_cast<WORD>(20 + place), L"<Root><div Algin = Center Stroke = ff221f0d><char>" +
                                                 vlm_markup::MarkupText(w.strName) + L"</char></div></Root>");
      SetText(static_cast<WORD>(30 + place), L"<Root><div Algin = Center Stroke = ff221f0d><char>" +
                                                 vlm_markup::MarkupText(w.strGuild) + L" 家族</char></div></Root>");
    } else {
      CVLMClient_NPC* npc = RX_NEW(CVLMClient_NPC, 1);
      npc->Create(i == 0 ? msc_dwFirstPlaceholder : msc_dwOtherPlaceholder, 0, 0, 0);
      npc->m_bPreview = 1;
      npc->SetDir(kBattlePi);
      const D3DXVECTOR3 origin(0.0f, 0.0f, 0.0f);
      npc->SetPos(&origin);
      // The view's scale applies to placeholders; winner models are not scaled by it.
      npc->SetScale(m_Views[i].fScale);
      m_pPlaceholders[i] = npc;
      if (CRXGUI_Control* c = Query(static_cast<WORD>(10 + place))) c->Show(1);
      if (CRXGUI_Control* c = Query(static_cast<WORD>(40 + place))) c->Show(1);
    }
  }
  // Effects that are already playing are left running, so a second record does not start them
  // over.
  if (m_pInfoEffect->m_bPlaying == 0) {
    m_pInfoEffect->Play(405, Query(3), 1, 0);
    m_pInfoEffect->SetOffset(21.0f, 48.0f);
  }
  if (m_pWindowEffect->m_bPlaying == 0) m_pWindowEffect->Play(406, this, 1, 1);
  // From here on Open shows the window directly instead of asking the server again.
  m_bLoaded = 1;
  Show(1);
}

// Escape is consumed while the window is visible; when it is hidden the key goes on to the base
// dialog.
int CVLMClient_GUI_JueZhanTianJingCheng::OnKeyDown(DWORD key, long data) {
  if (key == kBattleEscape && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

int CVLMClient_GUI_JueZhanTianJingCheng::OnCommand(DWORD wParam, long lParam) {
  // The control id is in the high word of wParam and the event in the high word of lParam.
  const WORD wID = HIWORD(wParam), wEvent = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  if (wEvent == kBattleClick && wID == 0) {
    Show(0);
    return 1;
  }
  if (wEvent == kBattleClick && wID == 2) {
    if (CVLMClient_GUI_GMWnd* panel = chain.m_pGMWnd) {
      panel->Show(0);
      panel->ShowText(vlm_plug_text::QueryText(20802));
      panel->Show(1);
    }
    return 1;
  }
  if (wEvent == kBattleHover && wID == 3) {
    // The item tip window as a text tip: the title, the first block, the icon, the second.
    CRXGUI_Control* info = Query(3);
    if (CVLMClient_GUI_EquipTip* tip = chain.m_pEquipTip) {
      tip->FillTextTip(L"<char Color = ffffd700>" + vlm_markup::MarkupText(vlm_plug_text::QueryText(20803)) + L"</char>",
                       vlm_plug_text::QueryText(20804), vlm_plug_text::QueryText(20805), msc_dwTipIconRes);
      tip->SetAnchorDialog(this);
      // Puts the tip at the control's right edge in screen coordinates. With the window at (100,
      // 50) and the control at (20, 30) and 40 wide, the tip goes to (160, 80).
      if (info != nullptr) tip->SetPos(m_nX + info->m_nX + static_cast<int>(info->Width()), m_nY + info->m_nY);
      tip->Show(1);
    }
    // Noted even when there is no tip window, so that the matching leave event is still handled
    // here.
    m_wHovered = wID;
    return 1;
  }
  // The test against 0 is needed because 0 also means that nothing is hovered; without it, leaving
  // control 0 would match.
  if (wEvent == kBattleLeave && wID == m_wHovered && m_wHovered != 0) {
    if (CVLMClient_GUI_ToolTip* tip = chain.m_pToolTip) tip->Show(0);
    CVLMClient_GUI_EquipTipHelper::HideAll();
    m_wHovered = 0;
    return 1;
  }
  return CRXGUI_Dialog::OnCommand(wParam, lParam);
}

void CVLMClient_GUI_JueZhanTianJingCheng::RenderFigure(CVLMClient_Core_Animal* pFigure, const CView& view, double dt) {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  const int x = m_nX + view.x, y = m_nY + view.y;
  // A negative position would turn into a huge value in the unsigned viewport arguments, so a
  // figure whose view starts past the left or top screen edge is not drawn.
  if (graphics == nullptr || pFigure == nullptr || view.w <= 0 || view.h <= 0 || x < 0 || y < 0) return;
  // Has to come before SetViewport, or the sprites would be processed with the viewport narrowed
  // to this figure.
  if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr()) sprites->Process();
  graphics->SetViewport(static_cast<DWORD>(x), static_cast<DWORD>(y), static_cast<DWORD>(view.w),
                        static_cast<DWORD>(view.h));
  graphics->Fill(1, 0, 0, 0);
  CVLMClient_Core_Camera camera;
  // The eye is 4.3 units from the origin, where ShowWinners puts the figures, and at the same
  // height as the target, so the view is level. The angle below is pi / 4, or 45 degrees.
  D3DXVECTOR3 eye(0.0f, 0.9f, 4.3f), at(0.0f, 0.9f, 0.0f), up(0.0f, 1.0f, 0.0f);
  camera.Set(&eye, &at, &up);
  camera.Perspective(0.7853982f, static_cast<DWORD>(view.w), static_cast<DWORD>(view.h), 0.1f, 399.99f);
  CVLMClient_Core_Camera& scene = g_Global.m_Camera;
  // Both the camera's contents and the environment's pointer are saved, since the figure is drawn
  // through the global camera. Returning between here and the restore would leave the world scene
  // with this small view.
  const CVLMClient_Core_Camera saved = scene;
  CRXGraphics_Camera* const savedCurrent = graphics->m_Envionment.m_pCamera;
  scene = camera;
  graphics->m_Envionment.m_pCamera = &scene;
  pFigure->m_bKeepHeight = 1;
  pFigure->SetDir(kBattlePi);
  pFigure->m_fDisplayDir = kBattlePi;
  float distance = 0.0f;
  pFigure->Process(dt, &distance);
  pFigure->Draw();
  // Must run before the camera is restored, so that the pool's work is done with the figure's
  // camera.
  if (CRXGraphics_RenderPool* pool = CRXGraphics_RenderPool::getSingletonPtr()) pool->Process();
  graphics->SetRenderTarget(nullptr);
  scene = saved;
  graphics->m_Envionment.m_pCamera = savedCurrent;
}

void CVLMClient_GUI_JueZhanTianJingCheng::DrawOnTop(CRXGUI_Control* pControl, double dt, int debug,
                                                    CRXGUI_TextureCache::MAP* pCache) {
  // A control's place is the window's own: drawn on the screen at the window's offset, as the
  // dialog draws it.
  const int x = pControl->m_nX, y = pControl->m_nY;
  pControl->SetPos(x + m_nX, y + m_nY);
  pControl->Draw(dt, debug, pCache);
  // Puts the window-relative place back. Otherwise the offset would be added again each frame: at
  // window x 200 a control at 10 would be drawn at 210, then at 410.
  pControl->SetPos(x, y);
}

// A missing texture, or one that is not loaded but has no file pending, does not count as loading,
// so Draw does not wait for a background that is not on its way.
bool CVLMClient_GUI_JueZhanTianJingCheng::IsLoading(const CRXGraphics_Texture* pTexture) {
  return pTexture != nullptr && pTexture->m_Loaded == 0 && pTexture->m_pAsynFile != nullptr;
}

void CVLMClient_GUI_JueZhanTianJingCheng::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  // Nothing until the background has come in, so that the figures never stand on an empty frame.
  if (CRXGUI_Control* back = Query(msc_wBackground))
    if (IsLoading(back->m_pTexture)) return;
  // The dialog is drawn first and the figures over it, which is why the texts and images that
  // belong in front are drawn a second time below.
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  if (m_bShow == 0) return;
  for (DWORD i = 0; i < msc_dwPlaces; ++i) {
    const WORD place = static_cast<WORD>(i);
    if (m_pWinners[i] != nullptr) {
      RenderFigure(m_pWinners[i], m_Views[i], dt);
      for (WORD id : {static_cast<WORD>(20 + place), static_cast<WORD>(30 + place)})
        if (CRXGUI_Control* c = Query(id)) DrawOnTop(c, dt, debug, pCache);
    } else {
      // The pointer is still null if no record has been shown yet; RenderFigure returns at once in
      // that case.
      RenderFigure(m_pPlaceholders[i], m_Views[i], dt);
    }
    for (WORD id : {static_cast<WORD>(10 + place), static_cast<WORD>(40 + place)})
      if (CRXGUI_Control* c = Query(id))
        if (c->m_bShow != 0) DrawOnTop(c, dt, debug, pCache);
  }
  // Control 3 and the effects come after all the places, so no figure covers them.
  if (CRXGUI_Control* info = Query(3)) DrawOnTop(info, dt, debug, pCache);
  m_pInfoEffect->Draw(dt);
  m_pWindowEffect->Draw(dt);
}
