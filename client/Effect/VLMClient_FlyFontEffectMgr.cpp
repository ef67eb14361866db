/*
 * Turns damage and gain events into rising screen text. Add builds an entry with its glyph list
 * and puts it in the owner's list in one of two maps, one for hits and one for gains. Draw then
 * runs once a frame: ProcessList gives queued entries their delays, Step moves each entry through
 * its states, Place works out its screen position and scale, and DrawFont issues the sprites. Init
 * has to run before anything becomes visible, and Release has to run while the graphics manager
 * still exists, so that the texture can be given back.
 */
#include "VLMClient_FlyFontEffectMgr.h"

#include <cmath>

#include <cstdlib>

#include "RXGraphics_Camera.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel.h"
#include "RXKernel_Memory.h"
#include "RXKernel_Timer.h"
#include "VLMClient_Animal.h"
#include "VLMClient_Core_3DObj.h"
#include "VLMClient_Core_NPC.h"
#include "VLMClient_Global.h"
#include "VLMClient_Player.h"

namespace {

// Header sprites are drawn at 25/35 of their size in the texture.
constexpr float kHeaderScale = 25.0f / 35.0f;

// Type -> look: digit row, header (x, y, w, h), header y offset, gap after the header.
const CVLMClient_FlyFontEffectMgr::CLook kLooks[17] = {
    {2, 0, 0, 0, 0, 0, 0},           // 0  hit
    {1, 0, 0, 0, 0, 0, 0},           // 1  hurt
    {2, 433, 242, 76, 42, -4, 0},    // 2  critical hit
    {1, 0, 0, 0, 0, 0, 0},           // 3  critical hurt
    {-1, 94, 0, 93, 43, 0, 0},       // 4
    {-1, 0, 0, 93, 43, 0, 0},        // 5
    {-1, 187, 0, 81, 43, 0, 0},      // 6
    {3, 0, 0, 0, 0, 0, 0},           // 7
    {0, 271, 0, 85, 43, -4, 0},      // 8
    {0, 271, 0, 85, 43, -4, 0},      // 9
    {0, 356, 0, 80, 43, -4, 0},      // 10
    {0, 430, 0, 79, 44, -4, 2},      // 11
    {0, 430, 46, 79, 44, -4, 2},     // 12
    {0, 433, 94, 76, 44, -4, 2},     // 13
    {0, 433, 144, 76, 44, -4, 2},    // 14
    {0, 433, 192, 76, 44, -4, 2},    // 15
    {2, 321, 235, 110, 44, -4, 2},   // 16
};

// One static timer serves every call, so the creation stamps can be subtracted from one another.
double TimerClock() {
  static const CRXKernel_Timer timer;
  return timer.Now();
}

// Types 2, 3 and 9 are refused because callers do not pass them: Add makes them from 0, 1 and 8
// when a one-shot flag is set.
bool Accepted(DWORD nType) { return nType == 0 || nType == 1 || (nType >= 4 && nType <= 8) || (nType >= 10 && nType <= 16); }

}  // namespace

// Step indexes this array at run time, so before C++17 it needs this definition outside the class.
constexpr double CVLMClient_FlyFontEffectMgr::msc_dPhase[4];
double (*CVLMClient_FlyFontEffectMgr::ms_pfnClock)() = TimerClock;
CVLMClient_Core_Animal* (*CVLMClient_FlyFontEffectMgr::ms_pfnFindOwner)(int, DWORD) = CVLMClient_FlyFontEffectMgr::FindOwner;

CVLMClient_FlyFont::CVLMClient_FlyFont()
    : m_nOwnerID(0), m_nOwnerType(0), m_nValue(0), m_vPos(0.0f, 0.0f, 0.0f), m_fScreenX(0.0f), m_fScreenY(0.0f),
      m_dTime(0.0), m_dDelay(0.0), m_dCreated(0.0), m_nType(0), m_nState(0), m_fScale(1.0f) {}

CVLMClient_FlyFontEffectMgr::CVLMClient_FlyFontEffectMgr()
    : m_pTexture(nullptr), m_dNextDelay(0.0), m_bCrit(0), m_bCrit8(0) {}

CVLMClient_FlyFontEffectMgr::~CVLMClient_FlyFontEffectMgr() { Release(); }

// May run twice, as when the destructor follows an explicit call: the texture pointer is null by
// then and both maps are empty.
void CVLMClient_FlyFontEffectMgr::Release() {
  if (m_pTexture != nullptr) {
    if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) mgr->DeleteTexture(&m_pTexture);
    m_pTexture = nullptr;
  }
  Clear();
}

const CVLMClient_FlyFontEffectMgr::CLook* CVLMClient_FlyFontEffectMgr::Look(DWORD nType) {
  return nType < 17 ? &kLooks[nType] : nullptr;
}

// May be called again: a texture already held is kept and the rectangles are rebuilt from empty.
// The result is 1 even without a texture, in which case DrawFont draws nothing.
int CVLMClient_FlyFontEffectMgr::Init() {
  if (m_pTexture == nullptr) {
    if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) {
      m_pTexture = mgr->NewTexture(msc_pszTexture, CRXGraphics_Texture::TYPE_2D, CRXGraphics_Texture::Callback(),
                                   CRXGraphics_Texture::Callback());
    }
  }
  m_Glyphs.clear();
  static const LONG kTops[4] = {45, 92, 140, 188};
  for (LONG top : kTops) {
    // The order of pushing fixes the index as 12 x row + glyph. Digit 7 of row 2 is index 31, the
    // rectangle from (245, 140) to (280, 185).
    for (LONG k = 0; k < 12; ++k) m_Glyphs.push_back(RECT{35 * k, top, 35 * k + 35, top + 45});
  }
  return 1;
}

// A refused call returns before it touches the pending delay or the one-shot flags, so these wait
// for the next accepted entry.
void CVLMClient_FlyFontEffectMgr::Add(int nOwnerID, DWORD nOwnerType, int nValue, DWORD nType) {
  if (g_Global.GetState() == F_CHALLENGE && nOwnerID != -1 && nOwnerID != -2) return;
  if (!Accepted(nType)) return;
  CVLMClient_FlyFont* font = RX_NEW(CVLMClient_FlyFont, 1);
  font->m_nOwnerID = nOwnerID;
  font->m_nOwnerType = nOwnerType;
  font->m_nValue = nValue;
  // The digits of |value| (as an unsigned number, so that the most negative value has one).
  unsigned long long magnitude = nValue < 0 ? 0ull - static_cast<unsigned long long>(static_cast<long long>(nValue))
                                            : static_cast<unsigned long long>(nValue);
  std::vector<int> digits;
  // The body runs at least once, so a value of 0 still gets one digit. Ten digits are enough for
  // any 32-bit magnitude. 305 yields 5, 0, 3, and inserting at the front gives {3, 0, 5}.
  do {
    digits.insert(digits.begin(), static_cast<int>(magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0 && digits.size() < 10);
  font->m_Glyphs = digits;
  font->m_dDelay = m_dNextDelay;
  m_dNextDelay = 0.0;
  font->m_dCreated = ms_pfnClock();
  // This has to come after the check of accepted types and before the prefix and map are chosen,
  // since both depend on the final type.
  if ((nType == 0 || nType == 1) && m_bCrit != 0) {
    nType += 2;
    m_bCrit = 0;
  } else if (nType == 8 && m_bCrit8 != 0) {
    nType = 9;
    m_bCrit8 = 0;
  }
  font->m_nType = nType;
  font->m_nState = 0;
  // The prefix depends on the type and not on the value's sign: type 7 with 120 becomes {10, 1, 2,
  // 0}.
  if (nType == 7 || nType == 8 || nType == 9 || nType >= 10) font->m_Glyphs.insert(font->m_Glyphs.begin(), 10);
  MAP& map = nType <= 6 ? m_HitFonts : m_GainFonts;
  // The first entry of an owner creates its list here. Hits and gains of one actor sit in separate
  // lists, so they are staggered independently.
  map[KEY(nOwnerID, nOwnerType)].PushTail(font);
}

CVLMClient_Core_Animal* CVLMClient_FlyFontEffectMgr::FindOwner(int nOwnerID, DWORD nOwnerType) {
  if (nOwnerID == -1 || nOwnerID == -2) return g_Global.FindDuelPlayer(static_cast<DWORD>(nOwnerID));
  return g_Global.FindAnimal(nOwnerType, static_cast<DWORD>(nOwnerID));
}

// The links are part of the entry itself, so it has to leave the list before it is freed.
void CVLMClient_FlyFontEffectMgr::FreeList(CRXKernel_List<CVLMClient_FlyFont>& list) {
  while (CVLMClient_FlyFont* font = list.Head()) {
    list.Remove(font);
    RX_DELETE(font);
  }
}

void CVLMClient_FlyFontEffectMgr::Clear() {
  for (auto& entry : m_HitFonts) FreeList(entry.second);
  for (auto& entry : m_GainFonts) FreeList(entry.second);
  m_HitFonts.clear();
  m_GainFonts.clear();
}

// While the GUI switch is off no time passes for the entries: they keep their state and go on from
// there later.
void CVLMClient_FlyFontEffectMgr::Draw(double dt) {
  if (g_Global.m_bDrawSwitch[CVLMClient_Global::DRAW_GUI] == 0) return;
  for (auto& entry : m_HitFonts) ProcessList(entry.second, dt);
  for (auto& entry : m_GainFonts) ProcessList(entry.second, dt);
  // Empty lists are dropped in a pass of their own, after the stepping; erase returns the next
  // valid iterator.
  for (MAP* map : {&m_HitFonts, &m_GainFonts}) {
    for (auto it = map->begin(); it != map->end();) {
      if (it->second.Count() == 0) {
        it = map->erase(it);
      } else {
        ++it;
      }
    }
  }
}

void CVLMClient_FlyFontEffectMgr::ProcessList(CRXKernel_List<CVLMClient_FlyFont>& list, double dt) {
  // The count includes entries already on screen, but only those in states 0 and 1 are forced to
  // start. One whose owner is not found is left to the normal path below.
  if (list.Count() > msc_dwPendingMax) {
    for (CVLMClient_FlyFont* font = list.Head(); font != nullptr; font = list.Next(font)) {
      if (font->m_nState > 1) continue;
      CVLMClient_Core_Animal* owner = ms_pfnFindOwner(font->m_nOwnerID, font->m_nOwnerType);
      if (owner == nullptr) continue;
      CVLMClient_Animal* animal = dynamic_cast<CVLMClient_Animal*>(owner);
      font->m_vPos = owner->GetPos();
      if (animal != nullptr) font->m_vPos.y += animal->GetHeight();
      // A random shift of up to one unit on each axis keeps texts that start together from
      // covering each other.
      font->m_vPos.x += static_cast<float>(CRXKernel::m_Random.Die(-100, 100)) / 100.0f;
      font->m_vPos.y += static_cast<float>(CRXKernel::m_Random.Die(-100, 100)) / 100.0f;
      font->m_vPos.z += static_cast<float>(CRXKernel::m_Random.Die(-100, 100)) / 100.0f;
      font->m_dTime = 0.0;
      font->m_nState = 2;
    }
  }
  // The shortfalls add up over the entries still queued in this pass. Three entries all created at
  // 10.0 get 0, 0.33 and 0.66 s on top of their own delay.
  double previous = 0.0;
  double sum = 0.0;
  for (CVLMClient_FlyFont* font = list.Head(); font != nullptr;) {
    // The successor is fetched first because this entry may be freed below; its creation time is
    // copied for the same reason.
    CVLMClient_FlyFont* next = list.Next(font);
    // Step ignores state 0, so a new entry starts waiting in this pass and can appear in the next
    // one at the earliest.
    Step(font, dt);
    const double created = font->m_dCreated;
    if (font->m_nState == 0) {
      const double d = created - previous;
      if (d < msc_dStagger) {
        sum += msc_dStagger - d;
        font->m_dDelay += sum;
      }
      font->m_nState = 1;
    } else if (font->m_nState >= 2 && font->m_nState <= 5) {
      DrawFont(font);
    } else if (font->m_nState == 6) {
      list.Remove(font);
      RX_DELETE(font);
    }
    previous = created;
    font = next;
  }
}

void CVLMClient_FlyFontEffectMgr::Step(CVLMClient_FlyFont* pFont, double dt) {
  if (pFont->m_nState == 1) {
    pFont->m_dTime += dt;
    if (pFont->m_dTime >= pFont->m_dDelay) {
      pFont->m_dTime = 0.0;
      // The owner is looked up when the text is due, not when it was added. If it has gone by
      // then, the entry goes straight to state 6 and is freed in the same pass, undrawn.
      CVLMClient_Core_Animal* owner = ms_pfnFindOwner(pFont->m_nOwnerID, pFont->m_nOwnerType);
      if (owner == nullptr) {
        pFont->m_nState = 6;
        return;
      }
      // Players and NPCs take their height from the tables; for other kinds, or a missing row, it
      // stays 0 and only the half unit is added.
      float head = 0.0f;
      switch (CVLMCommon_Animal::Sort(pFont->m_nOwnerType)) {
        case CVLMCommon_Animal::SORT_PLAYER:
          if (const auto* base = g_Global.m_TablePlayerBaseMgr.Query(static_cast<int>(pFont->m_nOwnerType)))
            head = base->m_fHeight;
          break;
        case CVLMCommon_Animal::SORT_NPC:
          if (const auto* npc = dynamic_cast<const CVLMClient_Core_NPC*>(owner)) {
            if (const auto* res = g_Global.m_TableNPCResMgr.Query(static_cast<int>(npc->m_dwResID))) head = res->m_fHeight;
          }
          break;
        default: break;
      }
      // The position is taken once, so the text stays at this world point even if the actor walks
      // on.
      pFont->m_vPos = owner->GetPos();
      pFont->m_vPos.y += head + 0.5f;
      pFont->m_nState = 2;
    }
  } else if (pFont->m_nState >= 2 && pFont->m_nState <= 5) {
    pFont->m_dTime += dt;
    // At most one phase ends per pass, and time left over is dropped. A long frame therefore
    // cannot skip a phase.
    if (pFont->m_dTime > msc_dPhase[pFont->m_nState - 2]) {
      pFont->m_dTime = 0.0;
      ++pFont->m_nState;
    }
  }
  // The state is tested again because it may have just changed: an entry that starts now needs a
  // place for its first draw, and one that reached 6 needs none.
  if (pFont->m_nState >= 2 && pFont->m_nState <= 5) Place(pFont);
}

// Projects the fixed world point anew each pass, so the text follows camera movement, then adds
// the rise in screen pixels.
void CVLMClient_FlyFontEffectMgr::Place(CVLMClient_FlyFont* pFont) {
  // Without a scene camera the point is the screen's corner.
  float x = 0.0f, y = 0.0f;
  if (CRXGraphics_Camera* camera = CVLMClient_Core_3DObj::ms_pSceneCamera) {
    D3DXVECTOR3 pos = pFont->m_vPos;
    camera->Project(&pos, &x, &y);
  }
  // Screen y grows downward: hits begin 20 pixels above the projected point and gains 200 below
  // it.
  y += pFont->m_nType <= 6 ? -20.0f : 200.0f;
  const float R = msc_fRise;
  const float t = static_cast<float>(pFont->m_dTime);
  float scale = 1.0f;
  // Each phase starts at the height where the last one ended: 12 pixels after the shrink, 52 after
  // the rise and 132 at the end of the fade. The shrink takes the scale from 1.4 to 1.0.
  switch (pFont->m_nState) {
    case 2: scale = 1.4f; break;
    case 3:
      y -= (t / 0.15f) * 0.15f * R;
      scale = 1.0f + 0.4f * (0.15f - t) / 0.15f;
      break;
    case 4: y -= 0.15f * R + (t / 0.5f) * 0.5f * R; break;
    case 5: y -= (0.15f * R + 0.5f * R) + (t / 1.0f) * 1.0f * R; break;
    default: break;
  }
  // Critical types pop at 1.4 x 1.5 = 2.1.
  if ((pFont->m_nState == 2 || pFont->m_nState == 3) && (pFont->m_nType == 2 || pFont->m_nType == 3)) scale *= 1.5f;
  pFont->m_fScale = scale;
  const float glyphs = static_cast<float>(pFont->m_Glyphs.size());
  // This width serves only to centre the text and is an estimate. Type 11 with the value 50 has
  // three glyphs: 75 plus 60 for the header gives 135, so x moves 67 pixels to the left.
  float width = 0.0f;
  if (pFont->m_nType <= 3) {
    width = glyphs * 25.0f * scale;
  } else if (pFont->m_nType <= 5) {
    width = kHeaderScale * 93.0f * scale;
  } else if (pFont->m_nType == 6) {
    width = kHeaderScale * 81.0f * scale;
  } else {
    width = glyphs * 25.0f * scale + kHeaderScale * 84.0f * scale;
  }
  pFont->m_fScreenX = x - static_cast<float>(static_cast<int>(width / 2.0f));
  pFont->m_fScreenY = y;
}

void CVLMClient_FlyFontEffectMgr::DrawFont(const CVLMClient_FlyFont* pFont) {
  CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr();
  const CLook* look = Look(pFont->m_nType);
  // Without the glyph texture the sprites would be drawn untextured: nothing instead.
  if (sprites == nullptr || look == nullptr || m_pTexture == nullptr) return;
  // A point that did not project (a camera without a view) is not drawn.
  if (!std::isfinite(pFont->m_fScreenX) || !std::isfinite(pFont->m_fScreenY) ||
      std::fabs(pFont->m_fScreenX) > 1.0e6f || std::fabs(pFont->m_fScreenY) > 1.0e6f)
    return;
  double alpha = 255.0;
  // Opacity falls evenly over the last phase: 0.25 s into it the value is 191.
  if (pFont->m_nState == 5) alpha = (1.0 - pFont->m_dTime) * 255.0;
  if (alpha < 0.0) alpha = 0.0;
  const BYTE a = static_cast<BYTE>(alpha);
  const float scale = pFont->m_fScale;
  int x = static_cast<int>(pFont->m_fScreenX);
  const int y = static_cast<int>(pFont->m_fScreenY);
  if (look->nW != 0) {
    const DWORD w = static_cast<DWORD>(kHeaderScale * look->nW * scale);
    const DWORD h = static_cast<DWORD>(kHeaderScale * look->nH * scale);
    sprites->Draw(m_pTexture, look->nX, look->nY, look->nW, look->nH, x, y + look->nHeaderDY, w, h, 0.0f, 255, 255,
                  255, CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, CRXGraphics_SpriteMgr::FILTER_ANISOTROPIC,
                  CRXGraphics_SpriteMgr::STENCILOP_NONE, a, 0);
    // The digits start after the header's truncated width. For type 11 at scale 1 that is 56 plus
    // a gap of 2.
    x += static_cast<int>(w) + look->nGap;
  }
  // Types 4 to 6 are words only, so their value's digits are never drawn.
  if (look->nRow < 0) return;
  const int w = static_cast<int>(25.0f * scale);
  const int h = static_cast<int>(19.0f * scale);
  for (int glyph : pFont->m_Glyphs) {
    const size_t index = static_cast<size_t>(12 * look->nRow + glyph);
    // Before Init the rectangle list is empty, and this check skips every glyph.
    if (index >= m_Glyphs.size()) continue;
    const RECT& rc = m_Glyphs[index];
    sprites->Draw(m_pTexture, static_cast<DWORD>(rc.left), static_cast<DWORD>(rc.top),
                  static_cast<DWORD>(rc.right - rc.left), static_cast<DWORD>(rc.bottom - rc.top), x, y,
                  static_cast<DWORD>(w), static_cast<DWORD>(h), 0.0f, 255, 255, 255,
                  CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, CRXGraphics_SpriteMgr::FILTER_LINEAR,
                  CRXGraphics_SpriteMgr::STENCILOP_NONE, a, 0);
    // Glyphs overlap, and more so when enlarged: a width of 25 advances by 19, a width of 52 by
    // 38.
    x += w - (3 * (w - 25) / 10 + 6);
  }
}
