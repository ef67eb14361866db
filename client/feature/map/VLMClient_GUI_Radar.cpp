#include "VLMClient_GUI_Radar.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

#include "RXGraphics_Mgr.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "RXGUI_Cooking.h"
#include "RXKernel.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_NPC.h"
#include "VLMClient_Player.h"
#include "VLMCommon.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_MapMgr.h"
#include "VLMClient_Table_ShowInfo.h"

namespace {

typedef CRXGraphics_SpriteMgr SPR;

constexpr DWORD kWalkEffect = 92, kFlashEffect = 140, kNameEffect = 141;
constexpr const wchar_t* kIcons = L"gui/image/雷达图标-拼版副本.tga";
constexpr const wchar_t* kMain = L"gui/image/main.tga";
constexpr const wchar_t* kAlpha = L"gui/image/Radar_Alpha.tga";
constexpr const wchar_t* kFrame = L"gui/image/Radar_Mask.tga";

CRXGraphics_Texture* Load(const std::wstring& name) {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (mgr == nullptr) return nullptr;
  return mgr->NewTexture(name, CRXGraphics_Texture::TYPE_2D, CRXGraphics_Texture::Callback(),
                         CRXGraphics_Texture::Callback());
}

void Free(CRXGraphics_Texture*& texture) {
  if (texture == nullptr) return;
  if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) mgr->DeleteTexture(&texture);
  texture = nullptr;
}

bool Ready(const CRXGraphics_Texture* t) { return t != nullptr && t->m_Loaded != 0 && t->m_pTexture != nullptr; }

// A white sprite at full alpha.
void Sprite(CRXGraphics_Texture* t, DWORD sx, DWORD sy, DWORD w, DWORD h, int x, int y, SPR::STENCILOP stencil,
            float angle = 0.0f, SPR::DRAWOP op = SPR::DRAWOP_ALPHABLEND) {
  SPR* sprites = SPR::getSingletonPtr();
  if (sprites == nullptr || !Ready(t)) return;
  sprites->Draw(t, sx, sy, w, h, x, y, w, h, angle, 255, 255, 255, op, SPR::FILTER_LINEAR, stencil, 255, 0);
}

CRXGUI_Cooking* Rich(CRXGUI_Dialog* dialog, WORD id) { return dynamic_cast<CRXGUI_Cooking*>(dialog->Query(id)); }

void SetRich(CRXGUI_Dialog* dialog, WORD id, const std::wstring& markup, DWORD w, DWORD h) {
  if (CRXGUI_Cooking* text = Rich(dialog, id)) {
    text->SetXML(markup.c_str(), 0, 0, 0);
    text->SetClip(0, 0, w, h);
    text->Show(1);
  }
}

const wchar_t* Label(WORD id) {
  switch (id) {
    case 1: return L"缩小";
    case 2: return L"放大";
    case 3: return L"小地图(M)";
    case 5: return L"活动";
    case 6: return L"成长手册(H)";
    case 7: return L"排行榜";
    case 8: return L"邮件";
    case 10: return L"BUG建议提交";
    case 11: return L"节日信息祝福";
    case 12: return L"调查问卷";
    case 13: return L"自动挂机";
    default: return nullptr;
  }
}

template <class T>
void ToggleWnd(T* wnd) {
  if (wnd != nullptr) wnd->Toggle();
}

}  // namespace

bool (*CVLMClient_GUI_Radar::ms_pfnListedMap)(DWORD) = nullptr;

bool CVLMClient_GUI_Radar::IsListedMap(DWORD dwMapID) {
  return ms_pfnListedMap != nullptr && ms_pfnListedMap(dwMapID) &&
         CVLMCommon::m_TableMapMgr.Query(g_Global.m_Map.m_dwMapTypeID) != nullptr;
}

DWORD CVLMClient_GUI_Radar::InfoTextOf(bool bListed, BYTE byFlag) {
  if (!bListed) return msc_dwInfoText;
  return byFlag == 1 ? msc_dwInfoFlagText : msc_dwInfoListedText;
}

CVLMClient_GUI_Radar::CVLMClient_GUI_Radar() {
  m_pIcons = Load(kIcons);
  m_pMain = Load(kMain);
  m_pAlpha = Load(kAlpha);
  m_pFrame = Load(kFrame);
  m_WalkEffect.Play(kWalkEffect, nullptr, 1, 0);
}

CVLMClient_GUI_Radar::~CVLMClient_GUI_Radar() {
  ReleasePicture();
  Free(m_pIcons);
  Free(m_pMain);
  Free(m_pAlpha);
  Free(m_pFrame);
}

void CVLMClient_GUI_Radar::ReleasePicture() {
  Free(m_pPicture);
  m_fPictureW = m_fPictureH = 0.0f;
}

void CVLMClient_GUI_Radar::OnEnterMap() {
  ReleasePicture();
  m_bNameRefresh = 1;
  const CVLMClient_Table_Radar* row = g_Global.m_TableRadarMgr.Query(static_cast<int>(g_Global.m_Map.m_dwMapTypeID));
  if (row == nullptr) {
    CRXKernel::MessageBox(L"找不到该雷达对应的图片");
    return;
  }
  m_pPicture = Load(row->m_wstrFile);
}

void CVLMClient_GUI_Radar::SetNewMail(bool bOn) {
  if (bOn) {
    if (m_MailEffect.m_bPlaying == 0) m_MailEffect.Play(kFlashEffect, Query(C_MAIL), 1, 0);
    ShowMailImage();
  } else {
    m_MailEffect.Stop();
    HideMailImage();
  }
}

void CVLMClient_GUI_Radar::ShowMailImage() { m_bMailImageShown = 1; }
void CVLMClient_GUI_Radar::HideMailImage() { m_bMailImageShown = 0; }

void CVLMClient_GUI_Radar::FlashHelpButton(int bOn) {
  m_bHelpFlash = bOn != 0 ? 1 : 0;
  if (bOn != 0) {
    if (m_HelpEffect.m_bPlaying == 0) m_HelpEffect.Play(kFlashEffect, Query(C_HELP), 1, 0);
  } else {
    m_HelpEffect.Stop();
  }
}

void CVLMClient_GUI_Radar::SetNameWarning(bool bOn) {
  m_bNameWarning = bOn ? 1 : 0;
  if (bOn) {
    if (m_NameEffect.m_bPlaying == 0) m_NameEffect.Play(kNameEffect, Query(C_NAME), 1, 0);
  } else {
    m_NameEffect.Stop();
  }
}

void CVLMClient_GUI_Radar::ShowRecoveryButton(bool bOn) {
  if (CRXGUI_Control* button = Query(C_RECOVERY)) button->Show(bOn ? 1 : 0);
}

CVLMClient_GUI_Radar::CView CVLMClient_GUI_Radar::ViewOf(float tx, float ty, float fZoom, float w, float h, float cx,
                                                         float cy) {
  CView v;
  const float r = msc_fRadius / fZoom;
  v.fLeft = tx - r;
  v.fTop = ty - r;
  v.fHeroX = cx;
  v.fHeroY = cy;
  if (v.fLeft < 0.0f) {
    v.fHeroX += v.fLeft * fZoom;
    v.fLeft = 0.0f;
  }
  if (v.fTop < 0.0f) {
    v.fHeroY += v.fTop * fZoom;
    v.fTop = 0.0f;
  }
  if (v.fLeft > w - 2.0f * r) {
    v.fHeroX += (v.fLeft + 2.0f * r - w) * fZoom;
    v.fLeft = w - 2.0f * r;
  }
  if (v.fTop > h - 2.0f * r) {
    v.fHeroY += (v.fTop + 2.0f * r - h) * fZoom;
    v.fTop = h - 2.0f * r;
  }
  return v;
}

float CVLMClient_GUI_Radar::Zoomed(float fZoom, int nStep) {
  // Tenths counted as whole numbers, so that ten steps land exactly on the limits.
  long tenths = std::lround(fZoom * 10.0f) + nStep;
  tenths = std::clamp(tenths, std::lround(msc_fZoomMin * 10.0f), std::lround(msc_fZoomMax * 10.0f));
  return static_cast<float>(tenths) / 10.0f;
}

std::wstring CVLMClient_GUI_Radar::NameText(float x, float z) {
  std::wstring name = L"未知地图";
  std::wstring colour = L"ff95cfb0";
  const DWORD mapID = g_Global.m_Map.m_dwMapID;
  if (mapID >= 9000 && mapID <= 9099) {
    wchar_t buf[32];
    swprintf(buf, 32, L"桃园%d", static_cast<int>(mapID - 8999));
    name = buf;
    SetNameWarning(false);
  } else if (const CVLMCommon_Table_Map* row = CVLMCommon::m_TableMapMgr.Query(g_Global.m_Map.m_dwMapTypeID)) {
    name = row->m_wstrName;
    if (g_Global.m_byRadarFlag != 0 || mapID == 4000) {
      SetNameWarning(false);
    } else {
      colour = L"ffff0000";
      SetNameWarning(true);
    }
  }
  wchar_t coords[48];
  swprintf(coords, 48, L"【%d %d】", static_cast<int>(x), static_cast<int>(z));
  return L"<Root><div Algin = Center><char Stroke = ff221f0d Color = " + colour + L" >" + vlm_markup::MarkupText(name) +
         coords + L"</char></div></Root>";
}

std::wstring CVLMClient_GUI_Radar::ClockText(int nHour, int nMinute) {
  wchar_t buf[160];
  swprintf(buf, 160, L"<Root><div Algin = Left><char Stroke = ff221f0d Color = ff95cfb0>%02d:%02d</char></div></Root>",
                nHour, nMinute);
  return buf;
}

bool CVLMClient_GUI_Radar::HitTest(int x, int y) {
  const float dx = static_cast<float>(x) - m_fCentreX, dy = static_cast<float>(y) - m_fCentreY;
  if (dx * dx + dy * dy >= msc_fRadius * msc_fRadius) return false;
  if (CRXGUI_Control* search = Query(C_NPC_SEARCH)) {
    const int left = m_nX + search->m_nX, top = m_nY + search->m_nY;
    if (x >= left && x < left + static_cast<int>(search->Width()) && y >= top &&
        y < top + static_cast<int>(search->Height()))
      return false;
  }
  return true;
}

bool CVLMClient_GUI_Radar::WorldPointAt(int x, int y, float hx, float hz, float* pX, float* pZ) const {
  const float W = g_Global.m_Map.m_MapInfo.m_fWidth, H = g_Global.m_Map.m_MapInfo.m_fHeight;
  if (m_fPictureW <= 0.0f || m_fPictureH <= 0.0f || W <= 0.0f || H <= 0.0f) return false;
  const float tx = m_fPictureW * hx / W, ty = m_fPictureH * hz / H;
  *pX = W * ((static_cast<float>(x) - m_fHeroX) / m_fZoom + tx) / m_fPictureW;
  *pZ = H * ((static_cast<float>(y) - m_fHeroY) / m_fZoom + ty) / m_fPictureH;
  return true;
}

int CVLMClient_GUI_Radar::OnLButtonDown(DWORD keys, long position) {
  const int x = static_cast<short>(LOWORD(static_cast<DWORD>(position)));
  const int y = static_cast<short>(HIWORD(static_cast<DWORD>(position)));
  CVLMClient_Hero* hero = g_Global.m_pHero;
  float wx = 0.0f, wz = 0.0f;
  if (m_bShow != 0 && hero != nullptr && HitTest(x, y) &&
      WorldPointAt(x, y, hero->GetPos().x, hero->GetPos().z, &wx, &wz)) {
    m_vClickPos = hero->GetPos();
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    if ((keys & MK_SHIFT) != 0) {
      if (chain.m_pMiniMap != nullptr)
        chain.m_pMiniMap->InsertPosLink(g_Global.m_Map.m_dwMapTypeID, static_cast<int>(wx), static_cast<int>(wz));
    } else if (g_Global.m_dwPendingPointSkill != 0) {
      const D3DXVECTOR3 point(wx, 0.0f, wz);
      hero->H_Attack(g_Global.m_dwPendingPointSkill, nullptr, &point, 1, 1);
    } else if (chain.m_pGMWnd == nullptr || chain.m_pGMWnd->GoPoint(static_cast<int>(wx), static_cast<int>(wz)) == 0) {
      hero->StopAction();
      D3DXVECTOR3 point(wx, g_Global.m_Map.SceneY(wx, wz), wz);
      hero->Go(&point);
      // Stopping the automatic walk forgets its destination: the click's target is set after.
      hero->StopAuto();
      hero->m_vRemembered = D3DXVECTOR3(wx, 0.0f, wz);
    }
  }
  return CRXGUI_Dialog::OnLButtonDown(keys, position);
}

int CVLMClient_GUI_Radar::OnCommand(DWORD wParam, long lParam) {
  const WORD id = HIWORD(wParam);
  const WORD event = HIWORD(static_cast<DWORD>(lParam));
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CVLMClient_GUI_ToolTip* tip = chain.m_pToolTip;
  if (event == CRXGUI_Control::EVENT_FOCUS) {
    CRXGUI_Control* control = Query(id);
    if (tip == nullptr || control == nullptr) return 1;
    if (id == C_MAP_INFO) {
      const DWORD text = InfoTextOf(IsListedMap(g_Global.m_Map.m_dwMapID), g_Global.m_byRadarFlag);
      const CVLMClient_Table_ShowInfo* row = g_Global.m_TableShowInfoMgr.Query(text);
      if (row == nullptr) return 1;
      tip->SetText(L"<Root><div Algin = Left Stroke = ff221f0d><char>" + row->m_wstrText + L"</char></Root>", 100);
      tip->SetPos(m_nX, static_cast<int>(control->Height()) - 5);
    } else if (const wchar_t* label = Label(id)) {
      tip->SetText(std::wstring(L"<Root><div Algin = Center><char Stroke = ff221f0d>") + label + L"</char></Root>", 100);
      tip->SetPos(m_nX + control->m_nX + static_cast<int>(control->Width()), m_nY + control->m_nY);
    } else {
      return 1;
    }
    tip->Show(1);
    m_wHovered = id;
    return 1;
  }
  if (event == CRXGUI_Control::EVENT_KILLFOCUS) {
    if (id == m_wHovered) {
      if (tip != nullptr) tip->Show(0);
      CVLMClient_GUI_ToolTip::HideChainTips();
      m_wHovered = 0xFFFF;
    }
    return 1;
  }
  if (event != CRXGUI_Control::EVENT_BUTTON_CLICK) return CRXGUI_Dialog::OnCommand(wParam, lParam);
  switch (id) {
    case C_ZOOM_OUT: m_fZoom = Zoomed(m_fZoom, -1); break;
    case C_ZOOM_IN: m_fZoom = Zoomed(m_fZoom, 1); break;
    case C_MINIMAP: ToggleWnd(chain.m_pMiniMap); break;
    case C_NPC_SEARCH: ToggleWnd(chain.m_pNpcSearch); break;
    case C_HELP: ToggleWnd(chain.m_pHelp); break;
    case C_RANKINGS:
      if (chain.m_pBillBoard != nullptr) chain.m_pBillBoard->Toggle();
      break;
    case C_MAIL:
      ToggleWnd(chain.m_pMailMenu);
      HideMailImage();
      break;
    case C_AUTO_FIGHT: ToggleWnd(chain.m_pAutoFight); break;
    case C_RECOVERY:
      if (g_Global.m_pHero != nullptr) g_Global.m_pHero->m_ItemGetBack.OnRadarButton();
      break;
    default: break;
  }
  return 1;
}

void CVLMClient_GUI_Radar::SetSize(DWORD oldW, DWORD oldH, DWORD newW, DWORD newH) {
  CRXGUI_Dialog::SetSize(oldW, oldH, newW, newH);
  m_fCentreX = static_cast<float>(newW) - (static_cast<float>(oldW) - m_fCentreX);
  m_fHeroX = m_fCentreX;
}

void CVLMClient_GUI_Radar::Process(double dt) {
  CRXGUI_Dialog::Process(dt);
  if (m_bShow == 0) return;
  m_dMailStep += dt;
  if (m_dMailStep > 0.3) m_dMailStep = 0.0;
}

void CVLMClient_GUI_Radar::DrawMarkers(float tx, float ty, float r, float sx, float sy) {
  const float W = g_Global.m_Map.m_MapInfo.m_fWidth, H = g_Global.m_Map.m_MapInfo.m_fHeight;
  // The screen point of a world point, or false when it lies outside the radar's reach.
  auto place = [&](const D3DXVECTOR3& p, int* px, int* py) {
    const float ux = m_fPictureW * p.x / W, uy = m_fPictureH * p.z / H;
    const float dx = ux - tx, dy = uy - ty;
    if (dx * dx + dy * dy > r * r) return false;
    *px = static_cast<int>(sx + dx * m_fZoom);
    *py = static_cast<int>(sy + dy * m_fZoom);
    return true;
  };
  CVLMClient_Hero* hero = g_Global.m_pHero;
  int x = 0, y = 0;
  for (auto& entry : g_Global.m_Players) {
    CVLMClient_Player* player = entry.second;
    if (player == nullptr || !player->IsVisible() || !place(player->GetPos(), &x, &y)) continue;
    if (hero->m_Team.IsTeamMate(player->m_dwID)) {
      if (player->m_StatusBits.Test(1))
        Sprite(m_pMain, 582, 625, 23, 24, x - 11, y - 12, SPR::STENCILOP_NONE);
      else
        Sprite(m_pMain, 628, 625, 10, 15, x - 5, y - 7, SPR::STENCILOP_NONE);
    } else {
      Sprite(m_pIcons, 55, 0, 10, 9, x - 4, y - 4, SPR::STENCILOP_DRAWIN);
    }
  }
  // The walk target: counted while its x or z is set; reached, it is cleared (and still
  // drawn this frame).
  D3DXVECTOR3& target = hero->m_vRemembered;
  if (HasWalkTarget(target)) {
    const D3DXVECTOR3 at = target;
    const D3DXVECTOR3& pos = hero->GetPos();
    if (pos.x == at.x && pos.z == at.z) target.x = target.z = 0.0f;
    const float dx = at.x - pos.x, dz = at.z - pos.z;
    if (dx * dx + dz * dz <= r * r && place(at, &x, &y)) {
      m_WalkEffect.SetOffset(static_cast<float>(x - m_nX), static_cast<float>(y - m_nY));
      m_WalkEffect.Draw(0.0);
      Sprite(m_pIcons, 46, 0, 9, 9, x - 4, y - 4, SPR::STENCILOP_DRAWIN);
    }
  }
  Sprite(m_pIcons, 2, 2, 15, 19, static_cast<int>(sx) - 7, static_cast<int>(sy) - 9, SPR::STENCILOP_NONE,
         -hero->GetDir());
  for (auto& entry : g_Global.m_NPCs) {
    CVLMClient_NPC* npc = entry.second;
    if (npc == nullptr || !place(npc->GetPos(), &x, &y)) continue;
    const uint8_t sub = CVLMCommon_Animal::SubSort(npc->GetTypeID());
    if (sub == 2 && npc->m_nQuestMark > 0) {
      CVLMClient_GUI_MiniMap::DrawQuestMark(npc->m_nQuestMark, x - 20, y - 20, m_dMarkerTime);
    } else if (sub == 2) {
      Sprite(m_pIcons, 37, 0, 9, 9, x - 4, y - 4, SPR::STENCILOP_DRAWIN);
    } else if (sub != 5) {
      Sprite(m_pIcons, 28, 0, 9, 9, x - 4, y - 4, SPR::STENCILOP_DRAWIN);
    }
  }
  // The escort carts the mini map holds.
  if (const CVLMClient_GUI_MiniMap* mini = g_Global.m_GUI_Mgr.m_Chain.m_pMiniMap) {
    for (const CVLMClient_GUI_MiniMap::CCartMark& cart : mini->CartMarks())
      if (place(D3DXVECTOR3(cart.x, 0.0f, cart.z), &x, &y))
        Sprite(m_pMain, cart.sx, cart.sy, cart.w, cart.h, x + cart.dx, y + cart.dy, SPR::STENCILOP_NONE);
  }
}

void CVLMClient_GUI_Radar::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (m_bShow == 0 || hero == nullptr || m_pPicture == nullptr) return;
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  m_dMarkerTime += dt;
  const float W = g_Global.m_Map.m_MapInfo.m_fWidth, H = g_Global.m_Map.m_MapInfo.m_fHeight;
  if (Ready(m_pPicture)) {
    m_fPictureW = static_cast<float>(m_pPicture->m_Width);
    m_fPictureH = static_cast<float>(m_pPicture->m_Height);
  }
  const D3DXVECTOR3& pos = hero->GetPos();
  if (m_fPictureW > 0.0f && W > 0.0f && H > 0.0f) {
    const float tx = m_fPictureW * pos.x / W, ty = m_fPictureH * pos.z / H;
    const float r = msc_fRadius / m_fZoom;
    const CView view = ViewOf(tx, ty, m_fZoom, m_fPictureW, m_fPictureH, m_fCentreX, m_fCentreY);
    m_fHeroX = view.fHeroX;
    m_fHeroY = view.fHeroY;
    const int left = static_cast<int>(m_fCentreX - msc_fRadius), top = static_cast<int>(m_fCentreY - msc_fRadius);
    Sprite(m_pAlpha, 0, 0, 132, 132, left, top, SPR::STENCILOP_WRITE, 0.0f, SPR::DRAWOP_ALPHATEST);
    if (SPR* sprites = SPR::getSingletonPtr()) {
      sprites->Draw(m_pPicture, static_cast<DWORD>(std::max(0.0f, view.fLeft)), static_cast<DWORD>(std::max(0.0f, view.fTop)),
                    static_cast<DWORD>(2.0f * r), static_cast<DWORD>(2.0f * r), left, top, 132, 132, 0.0f, 255, 255, 255,
                    SPR::DRAWOP_ALPHABLEND, SPR::FILTER_LINEAR, SPR::STENCILOP_DRAWIN, 255, 0);
    }
    DrawMarkers(tx, ty, r, m_fHeroX, m_fHeroY);
    Sprite(m_pFrame, 0, 0, 132, 132, left, top, SPR::STENCILOP_NONE);
  }
  if (m_bNameRefresh != 0 || pos != m_vNamedPos) {
    m_bNameRefresh = 0;
    m_vNamedPos = pos;
    SetRich(this, C_NAME, NameText(pos.x, pos.z), 160, 20);
  }
  m_dClockStep += dt;
  if (m_dClockStep > 1.0) {
    m_dClockStep = 0.0;
    const time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    SetRich(this, C_CLOCK, ClockText(local.tm_hour, local.tm_min), 40, 20);
  }
  m_HelpEffect.Draw(dt);
  m_NameEffect.Draw(dt);
  m_MailEffect.Draw(dt);
}
