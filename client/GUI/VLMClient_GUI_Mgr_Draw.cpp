// The GUI's frame: the chains by game state, the floating texts, the celebration effects,
// the drag icon and the texture cache's ageing; and its resources: the texture-packer
// frame lists the scripts load and query, the celebration effects the features start, and
// the client-log request.
#include <tinyxml.h>
#include "tz_xml.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "RXGraphics.h"
#include "RXGraphics_RenderPool.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"
#include "VLMClient_Global.h"
#include "VLMClient_GUI_Mgr.h"
#include "VLMClient_Hero.h"

namespace {

// The largest texture-packer list read (a list of a few thousand frames is far smaller).
constexpr DWORD kMaxListBytes = 16u << 20;
bool Named(const TiXmlElement* element, const char* name) {
  return element != nullptr && element->Value() != nullptr && std::strcmp(element->Value(), name) == 0;
}

const char* TextOf(const TiXmlElement* element) {
  const char* text = element != nullptr ? element->GetText() : nullptr;
  return text != nullptr ? text : "";
}

void Box(const std::string& text) {
  std::wstring wide;
  CRXKernel_String::Ansi2Unicode(text.c_str(), wide);
  MessageBoxW(g_Global.m_hWnd, wide.c_str(), L"Error", MB_OK);
}

// {{x,y},{w,h}}: the numbers between the braces and commas; false without four.
bool ReadFrame(const char* text, int* values) {
  std::vector<std::string> parts;
  std::string part;
  for (const char* c = text; *c != 0; ++c) {
    if (*c == '{' || *c == '}' || *c == ',') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += *c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  if (parts.size() < 4) return false;
  for (int i = 0; i < 4; ++i) values[i] = std::atoi(parts[static_cast<size_t>(i)].c_str());
  return true;
}

// The effect of a slot: the game object's camera swapped for the slot's own while the model
// draws over the scene.
void DrawSlot(CVLMClient_GUI_Mgr::CScreenEffect& slot, double dt, float fDistance) {
  if (slot.pModel == nullptr) return;
  if (slot.dDuration <= slot.dElapsed) {
    slot.dElapsed = slot.dDuration;
    RX_DELETE(slot.pModel);
    slot.pModel = nullptr;
    return;
  }
  CRXGraphics& graphics = CRXGraphics::getSingleton();
  if (CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr()) sprites->Process();
  // Only the depth is cleared: the effect draws over the scene and the GUI below it.
  graphics.Fill(1, 0, 0, 0);
  slot.Camera.Ortho(1024, 768, 0.0f, 400.0f);
  D3DXVECTOR3 eye(0.0f, 0.0f, fDistance);
  D3DXVECTOR3 at(0.0f, 0.0f, 0.0f);
  D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
  slot.Camera.Set(&eye, &at, &up);
  CRXGraphics_Camera* saved = graphics.m_Envionment.m_pCamera;
  graphics.m_Envionment.m_pCamera = &slot.Camera;
  slot.pModel->SetPos(0.0f, 0.0f, 0.0f);
  slot.pModel->Process(slot.dElapsed, 0, 0);
  slot.pModel->Draw();
  if (CRXGraphics_RenderPool* pool = CRXGraphics_RenderPool::getSingletonPtr()) pool->Process();
  graphics.SetRenderTarget(nullptr);
  graphics.m_Envionment.m_pCamera = saved;
  slot.dElapsed += dt;
}

void StartSlot(CVLMClient_GUI_Mgr::CScreenEffect& slot, double dSeconds, const std::wstring& strPath) {
  slot.dDuration = dSeconds;
  slot.dElapsed = 0.0;
  if (slot.pModel != nullptr) RX_DELETE(slot.pModel);
  slot.pModel = RX_NEW(CVLMClient_Core_3DObj, 1);
  slot.pModel->Create(strPath.c_str(), strPath.c_str(), 1);
  g_Global.m_Effect3DObjMgr.Load(strPath, 1);
}

}  // namespace

void CVLMClient_GUI_Mgr::Draw(double dt) {
  // 1-2: every entry unused so far this frame; no cache while the setting is 0.
  const int limit = g_Global.m_Config.GUITexCache;
  for (auto& entry : m_TexCache) entry.second->m_bUsed = 0;
  CRXGUI_TextureCache::MAP* cache = limit != 0 ? &m_TexCache : nullptr;
  const int gui = g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_GUI];
  // 3: by game state.
  const int state = g_Global.GetState();
  if (state == F_START || (state >= F_LOGIN && state <= F_SELECTROLE)) {
    if (gui != 0) m_LoginChain.Draw(dt, 0, cache);
  } else if (state == F_GAME) {
    if (g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_SCENECHAIN] != 0) m_SceneChain.Draw(dt, 0, cache);
    g_Global.m_FlyFontMgr[0].Draw(dt);
    if (gui != 0 && m_bDrawChain != 0) m_Chain.Draw(dt, 0, cache);
    g_Global.m_FlyFontMgr[1].Draw(dt);
    m_FlyTextTip.Process(dt);
    m_FlyTextTip.Draw(dt, 0, cache);
    if (m_bAltBoards != 0 && (ms_pfnKeyState(VK_MENU) & 0x8000) == 0) {
      m_bAltBoards = 0;
      g_Global.RefreshAllBoards();
    }
    DrawPetalEffect(dt);
    DrawScreenEffect(dt);
  } else if (state == F_CHALLENGE) {
    // The duel's two dialogs come with the challenge feature.
    g_Global.m_FlyFontMgr[0].Draw(dt);
  }
  // 4-5: the modal boxes and the drag icon.
  if (gui != 0) m_ModalChain.Draw(dt, 0, cache);
  m_Cursor.Draw(dt, 0, cache);
  // 6: the cache ages; entries idle for longer than the setting go.
  if (cache == nullptr) return;
  std::vector<std::wstring> stale;
  for (auto& entry : m_TexCache) {
    entry.second->Process(dt);
    if (entry.second->m_dIdle > static_cast<double>(limit)) stale.push_back(entry.first);
  }
  for (const std::wstring& name : stale) {
    auto found = m_TexCache.find(name);
    RX_DELETE(found->second);
    m_TexCache.erase(found);
  }
}

void CVLMClient_GUI_Mgr::PlayScreenEffect(double dSeconds, int bFlag) {
  StartSlot(m_ScreenEffect, dSeconds, bFlag != 0 ? L"skill/婚礼礼炮UI/婚礼烟花UI" : L"skill/gui/中秋/1");
}

void CVLMClient_GUI_Mgr::PlayPetalEffect(double dSeconds, int bFlag) {
  StartSlot(m_PetalEffect, dSeconds, bFlag != 0 ? L"skill/gui/花瓣/99花瓣" : L"skill/gui/花瓣/花瓣");
}

void CVLMClient_GUI_Mgr::DrawScreenEffect(double dt) { DrawSlot(m_ScreenEffect, dt, 253.0f); }

void CVLMClient_GUI_Mgr::DrawPetalEffect(double dt) { DrawSlot(m_PetalEffect, dt, 153.0f); }

int CVLMClient_GUI_Mgr::LoadTexPackerList(const char* pszName) {
  if (pszName == nullptr) return 0;
  auto& lists = g_Global.m_GUI_Mgr.m_TexPackerLists;
  const std::string name = pszName;
  if (lists.count(name) != 0) return 1;
  const std::string message = "Not Found File:" + name + " Failure";
  std::wstring path;
  CRXKernel_String::Ansi2Unicode(pszName, path);
  CRXKernel_FileMgr* files = CRXKernel_FileMgr::getSingletonPtr();
  CRXKernel_File* file = files != nullptr ? files->Open(path.c_str()) : nullptr;
  if (file == nullptr) return 0;
  const DWORD size = file->Size();
  std::string text;
  if (size <= kMaxListBytes) {
    text.resize(size);
    text.resize(file->Read(&text[0], size, 0, 1));
  }
  files->Close(&file);
  // Through the bounded reader: a list that nests too deep or is too wide is not read.
  TiXmlDocument doc;
  tz_xml::Limits limits;
  limits.maxBytes = kMaxListBytes;
  limits.maxDepth = 64;
  const bool bounded = tz_xml::Parse(doc, text, limits) == tz_xml::kOk;
  const TiXmlElement* root = !bounded || doc.Error() ? nullptr : doc.FirstChildElement();
  const TiXmlElement* top = root != nullptr ? root->FirstChildElement() : nullptr;
  const TiXmlElement* key = top != nullptr ? top->FirstChildElement() : nullptr;
  if (key == nullptr) {
    Box(message);
    return 0;
  }
  if (!Named(key, "key")) {
    Box("key not found");
    return 0;
  }
  const TiXmlElement* frames = key->NextSiblingElement();
  if (frames == nullptr) {
    Box("dict not found");
    return 0;
  }
  std::map<std::string, CTex>& list = lists[name];
  std::string frame;
  for (const TiXmlElement* e = frames->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    if (Named(e, "key")) {
      frame = TextOf(e);
      continue;
    }
    if (!Named(e, "dict") || frame.empty()) continue;
    for (const TiXmlElement* k = e->FirstChildElement("key"); k != nullptr; k = k->NextSiblingElement("key")) {
      if (std::strcmp(TextOf(k), "frame") != 0) continue;
      const TiXmlElement* value = k->NextSiblingElement();
      int v[4] = {0, 0, 0, 0};
      // A frame string without four numbers is left out.
      if (!Named(value, "string") || !ReadFrame(TextOf(value), v)) continue;
      CTex& tex = list[frame];
      tex.m_dwWidth = static_cast<DWORD>(v[2]);
      tex.m_dwHeight = static_cast<DWORD>(v[3]);
      tex.m_nLeft = v[0];
      tex.m_nTop = v[1];
      tex.m_nRight = v[0] + v[2] - 1;
      tex.m_nBottom = v[1] + v[3] - 1;
      frame.clear();
      break;
    }
  }
  return 1;
}

CVLMClient_GUI_Mgr::CTex* CVLMClient_GUI_Mgr::QueryTexByFrame(const char* pszList, const char* pszFrame) {
  if (pszList == nullptr || pszFrame == nullptr) return nullptr;
  auto& lists = g_Global.m_GUI_Mgr.m_TexPackerLists;
  auto list = lists.find(pszList);
  if (list == lists.end()) return nullptr;
  auto frame = list->second.find(pszFrame);
  return frame != list->second.end() ? &frame->second : nullptr;
}

void CVLMClient_GUI_Mgr::SendClientLog(int nType) {
  char path[128];
  const DWORD hero = g_Global.m_pHero != nullptr ? g_Global.m_pHero->m_dwID : 0;
  std::snprintf(path, sizeof path, "/gm/QClientLog?dwPlayerID=%d&dwType=%d", static_cast<int>(hero), nType);
  g_Global.EraseDownload(path);
  g_Global.RequestDownload(path, L"billboard/countRet.txt");
}
