/*
 * Turns a face number and a clock per die into the animation shown: SetStart, OnCommand and
 * SetResult write m_dwFace and m_dTime, and Draw looks up the frame range in m_dwFrames, row 0 for
 * spinning and rows 1-6 for the faces. m_dwCount begins as the number of known dice and grows with
 * the roll and the asks, which caps the asks sent. Until InitModels has succeeded the game rules
 * still run, but no dice are drawn.
 */
#include "VLMClient_GUI_YaBao.h"

#include <tinyxml.h>

#include <climits>
#include <string>

#include "RXGUI_Button.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Rich.h"
#include "RXGraphics.h"
#include "RXGraphics_RenderPool.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_String.h"
#include "VLMClient_Global.h"
#include "VLMClient_Msg_C2G.h"
#include "VLMClient_PlugText.h"
#include "VLMCommon.h"
#include "VLMCommon_Msg_C2G.h"
#include "tz_xml.h"

namespace {

constexpr WORD kYaBaoClick = 1101;
constexpr DWORD kYaBaoEscape = 27;
constexpr float kYaBaoQuarter = 1.5707964f;
// The dice's viewports relative to the window, each 250 x 250.
constexpr int kYaBaoView[3][2] = {{325, 90}, {220, 220}, {450, 220}};
constexpr DWORD kYaBaoViewSize = 250;

std::string YaBaoReadFile(const wchar_t* pszPath) {
  CRXKernel_FileMgr* files = CRXKernel_FileMgr::getSingletonPtr();
  if (files == nullptr) return std::string();
  CRXKernel_File* file = files->Open(pszPath);
  if (file == nullptr) return std::string();
  const DWORD dwSize = file->Size();
  // The buffer is one byte longer than the file, and the resize below cuts it to the count Read
  // reports, so a short read leaves no padding zeros in the text.
  std::string text(static_cast<size_t>(dwSize) + 1, '\0');
  const DWORD dwRead = dwSize > 0 ? static_cast<DWORD>(file->Read(&text[0], dwSize, 0, 0)) : 0;
  files->Close(&file);
  text.resize(dwRead);
  return text;
}

// Whether the mesh file of a model name is there (a missing one would stop the game with a box
// at every start; without it the window shows no dice).
bool YaBaoMeshThere(const std::wstring& strName) {
  CRXKernel_FileMgr* files = CRXKernel_FileMgr::getSingletonPtr();
  if (files == nullptr || strName.empty()) return false;
  // The size test keeps size() - 3 from wrapping on short names. L"die" becomes L"die.tz", while
  // L"die.tz" stays as it is.
  const std::wstring mesh = strName.size() > 3 && strName.compare(strName.size() - 3, 3, L".tz") == 0 ? strName : strName + L".tz";
  CRXKernel_File* file = files->Open(mesh.c_str());
  if (file == nullptr) return false;
  files->Close(&file);
  return true;
}

// A missing, malformed or negative attribute gives 0, so the cast to DWORD cannot turn -1 into a
// huge frame number.
DWORD YaBaoIntAttr(const TiXmlElement* p, const char* pszName) {
  int n = 0;
  if (p->QueryIntAttribute(pszName, &n) != TIXML_SUCCESS || n < 0) return 0;
  return static_cast<DWORD>(n);
}

std::wstring YaBaoPathAttr(const TiXmlElement* p, const char* pszName) {
  const char* psz = p->Attribute(pszName);
  std::wstring path;
  CRXKernel_String::Ansi2Unicode(psz != nullptr ? psz : "", path);
  return path;
}

}  // namespace

CVLMClient_GUI_YaBao::CVLMClient_GUI_YaBao()
    : m_dwCount(0),
      m_byRolling(0),
      m_dwFace{6, 6, 6},
      m_dwHidden{0, 0},
      m_dTime{0.0, 0.0, 0.0},
      m_dwFrames{},
      m_bModels(0),
      m_fRotZ{msc_fRestZ, msc_fRestZ, msc_fRestZ} {}

CVLMClient_GUI_YaBao::~CVLMClient_GUI_YaBao() {}

void CVLMClient_GUI_YaBao::SetRotZ(int nDie, float fRot) {
  m_fRotZ[nDie] = fRot;
  m_Dice[nDie].SetRotZ(fRot);
}

void CVLMClient_GUI_YaBao::InitModels() {
  if (CRXGUI_Control* control = Query(5)) {
    CRXGUI_Cooking* rule = dynamic_cast<CRXGUI_Cooking*>(control);
    // Control 5 may be the text control itself or a rich control that holds one in m_Cooking.
    if (rule == nullptr)
      if (auto* rich = dynamic_cast<CRXGUI_Rich*>(control)) rule = &rich->m_Cooking;
    if (rule != nullptr) {
      rule->SetXML(vlm_plug_text::QueryText(msc_dwRuleText).c_str(), 0, 1, 0);
      rule->SetClip(0, 0, 512, 512);
    }
  }
  // The rule text is already set by now, so it does not depend on this file; the returns below
  // leave m_bModels at 0 and Draw then skips the dice.
  const std::string text = YaBaoReadFile(L"table/Client/Yabao.txt");
  if (text.empty()) return;
  TiXmlDocument doc;
  tz_xml::Limits limits;
  if (tz_xml::Parse(doc, text, limits) != tz_xml::kOk || doc.Error()) return;
  const TiXmlElement* root = doc.RootElement();
  const TiXmlElement* p = root != nullptr ? root->FirstChildElement() : nullptr;
  if (p == nullptr) return;
  m_dwFrames[0][0] = YaBaoIntAttr(p, "XunhuanS");
  m_dwFrames[0][1] = YaBaoIntAttr(p, "XunhuanE");
  for (int k = 1; k <= 6; ++k) {
    m_dwFrames[k][0] = YaBaoIntAttr(p, ("S" + std::to_string(k)).c_str());
    m_dwFrames[k][1] = YaBaoIntAttr(p, ("E" + std::to_string(k)).c_str());
  }
  for (int i = 0; i < 3; ++i) {
    m_dTime[i] = 0.0;
    m_dwFace[i] = 6;
  }
  const std::wstring dice = YaBaoPathAttr(p, "path");
  const std::wstring effect = YaBaoPathAttr(p, "effect");
  if (!YaBaoMeshThere(dice)) return;
  for (CVLMClient_Core_3DObj& die : m_Dice) die.Create(dice.c_str(), dice.c_str(), 1);
  g_Global.m_Effect3DObjMgr.Load(dice, 1);
  // The effect is optional: without its file the dice are still made and m_bModels still becomes
  // 1.
  if (YaBaoMeshThere(effect)) {
    m_EffectModel.Create(effect.c_str(), effect.c_str(), 1);
    m_EffectModel.SetPos(0.0f, 0.0f, -1.0f);
    g_Global.m_Effect3DObjMgr.Load(effect, 1);
  }
  m_bModels = 1;
}

// Counts the known dice, which decides how many asks OnCommand sends. SetStart(3, hidden) gives
// the faces 3, 6, 6 and a count of 1; the roll makes it 2, so the asks at 2 and 3 go out and one
// at 4 does not.
void CVLMClient_GUI_YaBao::SetStart(DWORD dwFirst, DWORD dwSecond) {
  m_dwCount = 0;
  const DWORD values[2] = {dwFirst, dwSecond};
  for (int i = 0; i < 2; ++i) {
    if (values[i] == msc_dwHidden) {
      m_dwHidden[i] = 1;
      m_dwFace[i] = 6;
      SetRotZ(i, msc_fRestZ);
    } else {
      m_dwHidden[i] = 0;
      // A face the dice cannot show lands on 6 (the pose pairs hold faces 1-6 only).
      m_dwFace[i] = values[i] >= 1 && values[i] <= 6 ? values[i] : 6;
      ++m_dwCount;
    }
  }
  // Die 3 is unknown in each game and has no hidden flag, since the roll sets it spinning
  // unconditionally.
  m_dwFace[2] = 6;
  SetRotZ(2, msc_fRestZ);
}

void CVLMClient_GUI_YaBao::SetResult(DWORD dwDie, WORD wFace) {
  // Refusing face 0 matters, since row 0 of m_dwFrames would set the die spinning again.
  if (dwDie < 1 || dwDie > 3 || wFace < 1 || wFace > 6) return;
  const int i = static_cast<int>(dwDie - 1);
  m_dwFace[i] = wFace;
  // The clock restarts with the new face, so the time spent spinning is not carried into the
  // landing range.
  m_dTime[i] = 0.0;
  SetRotZ(i, static_cast<float>(CVLMCommon::m_Random.Die(0, 3)) * kYaBaoQuarter);
}

void CVLMClient_GUI_YaBao::Show(int show) {
  if (show != 0) {
    m_byRolling = 0;
    if (CRXGUI_Control* roll = Query(2)) roll->Show(1);
    if (CRXGUI_Control* ask = Query(4)) {
      ask->Show(0);
      // The last ask of an earlier game may have left the button disabled.
      if (auto* button = dynamic_cast<CRXGUI_Button*>(ask)) button->Disable(0);
    }
  }
  CRXGUI_Dialog::Show(show);
}

void CVLMClient_GUI_YaBao::Close() {
  CVLMCommon_Msg_GC_CopyYaBaoClose msg;
  g_Global.Send(&msg);
  Show(0);
}

int CVLMClient_GUI_YaBao::OnCommand(DWORD wParam, long lParam) {
  // The control's id in the high word of wParam, the event in the high word of lParam.
  if (HIWORD(static_cast<DWORD>(lParam)) != kYaBaoClick) return 1;
  switch (HIWORD(wParam)) {
    case 3: Close(); break;
    case 2:
      ++m_dwCount;
      for (int i = 0; i < 2; ++i)
        if (m_dwHidden[i] != 0) m_dwFace[i] = 0;
      m_dwFace[2] = 0;
      m_dTime[0] = 0.0;
      m_dTime[1] = 10.0;
      m_dTime[2] = 15.0;
      m_byRolling = 1;
      if (CRXGUI_Control* ask = Query(4)) ask->Show(1);
      if (CRXGUI_Control* roll = Query(2)) roll->Show(0);
      break;
    case 4:
      // The roll has brought the count to the known dice plus one, so 3 minus the known dice asks
      // are sent. The test also stops clicks that arrive while the button is disabled.
      if (m_dwCount <= 3) {
        CVLMCommon_Msg_GC_CopyYaBaoResult msg;
        msg.Fill(0, 0);
        g_Global.Send(&msg);
      }
      ++m_dwCount;
      if (m_dwCount > 3)
        if (auto* button = dynamic_cast<CRXGUI_Button*>(Query(4))) button->Disable(1);
      break;
    default: break;
  }
  return 1;
}

int CVLMClient_GUI_YaBao::OnKeyDown(DWORD key, long data) {
  if (key == kYaBaoEscape && m_bShow != 0) {
    Close();
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

void CVLMClient_GUI_YaBao::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  // A hidden window returns before the clocks move, so its animation stands still.
  if (m_bShow == 0) return;
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (graphics != nullptr && m_bModels != 0) {
    if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr()) sprites->Process();
    graphics->Fill(1, 0, 0, 0);
    D3DXVECTOR3 eye(0.0f, 0.0f, 2.5f), at(0.0f, 0.0f, 0.0f), up(0.0f, 1.0f, 0.0f);
    m_Camera.Set(&eye, &at, &up);
    m_Camera.Perspective(0.7853982f, 84, 84, 0.1f, 399.99f);
    CVLMClient_Core_Camera& scene = g_Global.m_Camera;
    // The shared scene camera is overwritten for the dice, so it is copied, not referenced, and
    // put back with the graphics pointer after the loop; otherwise later drawing through it would
    // use the dice's viewpoint.
    const CVLMClient_Core_Camera saved = scene;
    CRXGraphics_Camera* const savedCurrent = graphics->m_Envionment.m_pCamera;
    scene = m_Camera;
    graphics->m_Envionment.m_pCamera = &scene;
    // Advanced once per frame with die 1's clock, then drawn again for each spinning die.
    m_EffectModel.Process(m_dTime[0], INT_MAX, INT_MAX);
    for (int k = 0; k < 3; ++k) {
      const int x = m_nX + kYaBaoView[k][0], y = m_nY + kYaBaoView[k][1];
      // SetViewport takes unsigned values, so a negative corner would become huge. With m_nX at
      // -330 dice 1 and 2 start at -5 and -110 and are skipped, while die 3 starts at 120.
      if (x < 0 || y < 0) continue;
      graphics->SetViewport(static_cast<DWORD>(x), static_cast<DWORD>(y), kYaBaoViewSize, kYaBaoViewSize);
      const DWORD face = m_dwFace[k] <= 6 ? m_dwFace[k] : 6;
      m_Dice[k].Process(m_dTime[k], static_cast<int>(m_dwFrames[face][0]), static_cast<int>(m_dwFrames[face][1]));
      m_Dice[k].Draw();
      if (face == 0) m_EffectModel.Draw();
      if (CRXGraphics_RenderPool* pool = CRXGraphics_RenderPool::getSingletonPtr()) pool->Process();
    }
    graphics->SetRenderTarget(nullptr);
    scene = saved;
    graphics->m_Envionment.m_pCamera = savedCurrent;
  }
  // Advancing after the drawing lets a clock just set to 0 be drawn at 0 first.
  for (double& t : m_dTime) t += dt;
}
