/*
 * Runs the large map window: it draws the map picture with its live markers and walk path, and
 * turns mouse positions on it into walk orders, skill targets, chat links and hover texts. Map and
 * view changes go through SetMap, which swaps the picture and zeroes the scale; Draw works the
 * scale out again once the texture has loaded, and until then WorldPointAt rejects every point.
 * Live markers, the NPC list and mouse mapping apply only while the shown map has the type of the
 * hero's current map. The position of an NPC in CurrentEntries, added to C_FIRST_ENTRY, is its
 * button id, which ties the list built by RefreshNpcList to WalkToEntry.
 */
#include "VLMClient_GUI_MiniMap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

#include "RXGUI_Button.h"
#include "RXGUI_CheckBox.h"
#include "RXGUI_Cooking.h"
#include "RXGUI_Edit.h"
#include "RXGUI_Image.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_SpriteMgr.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_Random.h"
#include "RXKernel_String.h"
#include "VLMClient_GUI_BoxHost.h"
#include "VLMClient_GUI_Chain.h"
#include "VLMClient_GUI_Dialogs.h"
#include "VLMClient_GUI_FriendChat.h"
#include "VLMClient_GUI_Markup.h"
#include "VLMClient_GUI_PortalMap.h"
#include "VLMClient_Global.h"
#include "VLMClient_Hero.h"
#include "VLMClient_Team.h"
#include "VLMCommon.h"
#include "VLMCommon_Animal.h"
#include "VLMCommon_Table_Map.h"
#include "VLMCommon_Table_MapMgr.h"
#include "VLMCommon_Table_MapNPCMgr.h"
#include "tzp_text.h"

namespace {

typedef CRXGraphics_SpriteMgr SPR;

constexpr DWORD kWalkEffect = 92, kTeamEffectB = 93;
constexpr const wchar_t* kIcons = L"gui/image/雷达图标-拼版副本.tga";
constexpr const wchar_t* kFlags = L"gui/image/MinimapFlag.tga";
constexpr const wchar_t* kMain = L"gui/image/main.tga";
constexpr const wchar_t* kWorldPicture = L"gui/minimap/世界地图.tga";
constexpr WORD kChatInput = 2, kFriendChatInput = 4;
// Distance in picture pixels between two dots of the walk path, measured along the line.
constexpr float kDotStep = 20.0f;

// Returns nullptr without a graphics manager. A non-null texture may still be waiting for its
// data, so drawing code tests it with Ready.
CRXGraphics_Texture* Load(const wchar_t* name) {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (mgr == nullptr) return nullptr;
  return mgr->NewTexture(name, CRXGraphics_Texture::TYPE_2D, CRXGraphics_Texture::Callback(),
                         CRXGraphics_Texture::Callback());
}

// Takes the pointer by reference and clears it, so a second call does nothing.
void Free(CRXGraphics_Texture*& texture) {
  if (texture == nullptr) return;
  if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) mgr->DeleteTexture(&texture);
  texture = nullptr;
}

bool Ready(const CRXGraphics_Texture* t) { return t != nullptr && t->m_Loaded != 0 && t->m_pTexture != nullptr; }

// Draws a part of a sheet at its own size, as the same w and h serve for source and target.
// Nothing is drawn until the texture is ready, so callers need no check of their own.
void Sprite(CRXGraphics_Texture* t, DWORD sx, DWORD sy, DWORD w, DWORD h, int x, int y, float angle = 0.0f) {
  SPR* sprites = SPR::getSingletonPtr();
  if (sprites == nullptr || !Ready(t)) return;
  sprites->Draw(t, sx, sy, w, h, x, y, w, h, angle, 255, 255, 255, SPR::DRAWOP_ALPHABLEND, SPR::FILTER_LINEAR,
                SPR::STENCILOP_NONE, 255, 0);
}

std::string Narrow(const std::wstring& path) {
  std::string out;
  CRXKernel_String::Unicode2Ansi(path.c_str(), out);
  return out;
}

// Length in UTF-16 units, the measure that InsertPosLink holds against msc_dwLinkMax.
size_t Units(const std::wstring& text) { return tzp::Utf16Length(text.data(), text.size()); }

// The team members on the hero's map other than the hero.
std::vector<const CVLMClient_Team::CMember*> MatesHere(CVLMClient_Hero* hero) {
  std::vector<const CVLMClient_Team::CMember*> mates;
  if (hero == nullptr) return mates;
  for (DWORD id : hero->m_Team.Order()) {
    const CVLMClient_Team::CMember* member = hero->m_Team.GetMember(id);
    // Compares m_dwMapID, not the m_dwMapTypeID used for pictures and tables, so a mate on a map
    // of the same type but with another id is left out.
    if (member == nullptr || member->dwID == hero->m_dwID || member->dwMapID != g_Global.m_Map.m_dwMapID) continue;
    mates.push_back(member);
  }
  return mates;
}

// The result has to fit 159 characters and the terminator; callers pass short markup with two
// numbers.
std::wstring Format(const wchar_t* format, int a, int b) {
  wchar_t buf[160];
  swprintf(buf, 160, format, a, b);
  return buf;
}

}  // namespace

// Shared by all instances; 0 means that it has not been seeded yet.
DWORD CVLMClient_GUI_MiniMap::ms_dwLinkCounter = 0;

CVLMClient_GUI_MiniMap::CVLMClient_GUI_MiniMap() {
  CRXKernel_Random random;
  // Seeds only while the counter is 0, so building the window again goes on with the running
  // numbers.
  if (ms_dwLinkCounter == 0) ms_dwLinkCounter = static_cast<DWORD>(random.Die(1, 10000));
  m_pIcons = Load(kIcons);
  m_pFlags = Load(kFlags);
  m_pMain = Load(kMain);
}

CVLMClient_GUI_MiniMap::~CVLMClient_GUI_MiniMap() {
  Free(m_pIcons);
  Free(m_pFlags);
  Free(m_pMain);
}

// Maps a region button to its map type by its place in the button range: C_REGION_FIRST + 2 gives
// map 3. Any other control gives 0, which OnCommand reads as "not a region button". The id range
// must not grow past the nine table entries.
DWORD CVLMClient_GUI_MiniMap::RegionMapOf(WORD wControl) {
  static const DWORD kMaps[9] = {4, 101, 3, 102, 103, 1, 104, 105, 106};
  if (wControl < C_REGION_FIRST || wControl > C_REGION_LAST) return 0;
  return kMaps[wControl - C_REGION_FIRST];
}

// Reverse lookup through RegionMapOf, so the table is kept in one place. A map without a region
// button gives 0.
WORD CVLMClient_GUI_MiniMap::RegionButtonOf(DWORD dwMapTypeID) {
  for (WORD id = C_REGION_FIRST; id <= C_REGION_LAST; ++id)
    if (RegionMapOf(id) == dwMapTypeID) return id;
  return 0;
}

// Picks the sheet cell of a mark's animation: 8 frames of 0.1 s, repeating every 0.8 s. For mark 6
// at 1.05 s the time left after the repeat is 0.25 s, so the step is 2 and the cell 8 + 2 = 10.
// Marks of 0 or less give -1, meaning draw nothing, and marks above 10 give cell 0 without
// animation.
int CVLMClient_GUI_MiniMap::QuestMarkFrame(int nMark, double dTime) {
  if (nMark <= 0) return -1;
  if (nMark > 10) return 0;
  static const int kFirst[11] = {0, 48, 48, 48, 16, 16, 8, 0, 40, 32, 24};
  constexpr int kCount = 8;
  constexpr double kFrame = 0.1;
  const double t = dTime < 0.0 ? 0.0 : std::fmod(dTime, kCount * kFrame);
  int step = static_cast<int>(t / kFrame);
  // The division can round up to 8 when t is just under 0.8, which would show a cell past this
  // mark's eight.
  if (step >= kCount) step = kCount - 1;
  return kFirst[nMark] + step;
}

void CVLMClient_GUI_MiniMap::DrawQuestMark(int nMark, int x, int y, double dTime) {
  const int frame = QuestMarkFrame(nMark, dTime);
  CRXGraphics_SpriteMgr* sprites = CRXGraphics_SpriteMgr::getSingletonPtr();
  if (frame < 0 || sprites == nullptr) return;
  // One sheet serves all calls and is kept from the first use; while there is no graphics manager
  // the pointer stays null and the next call tries again.
  static CRXGraphics_Texture* s_pSheet = nullptr;
  if (s_pSheet == nullptr) {
    if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr())
      s_pSheet = mgr->NewTexture(L"gui/image/TaskFlag_s.tga", CRXGraphics_Texture::TYPE_2D,
                                 CRXGraphics_Texture::Callback(), CRXGraphics_Texture::Callback());
  }
  // The width test keeps perRow at 1 or more; a narrower sheet would make the cell arithmetic
  // below divide by zero.
  if (s_pSheet == nullptr || s_pSheet->m_Loaded == 0 || s_pSheet->m_pTexture == nullptr || s_pSheet->m_Width < 40) return;
  const DWORD perRow = s_pSheet->m_Width / 40;
  const DWORD cell = static_cast<DWORD>(frame);
  // Cells of 40 by 40 are numbered row by row. On a sheet 320 wide there are 8 per row, so cell 10
  // is column 2 of row 1, with its source at (80, 40).
  sprites->Draw(s_pSheet, cell % perRow * 40, cell / perRow * 40, 40, 40, x, y, 40, 40, 0.0f, 255, 255, 255,
                CRXGraphics_SpriteMgr::DRAWOP_ALPHABLEND, CRXGraphics_SpriteMgr::FILTER_LINEAR,
                CRXGraphics_SpriteMgr::STENCILOP_NONE, 255, 0);
}

// Builds a fragment for use inside an open char element: it closes that element, adds the link and
// opens a plain one again, so the tags around it still match. Map 101 at x 12, z 34 gives the data
// Mapx101xPosx12x34. The text goes through MarkupText, so it must be passed in unescaped.
std::wstring CVLMClient_GUI_MiniMap::PosLinkXML(DWORD dwClickID, DWORD dwMapTypeID, int x, int z,
                                                const std::wstring& strText) {
  wchar_t head[400];
  swprintf(head, 400,
           L"</char><char Color = ff03e0cd FoucsColor = ff6dfaee DownColor = ff6dfaee UnderLine = ff03e0cd ClickID = %u "
           L"Stroke = ff221f0d Data = Mapx%ux%s%d%s%d>",
           static_cast<unsigned>(dwClickID), static_cast<unsigned>(dwMapTypeID), L"Posx", x, L"x", z);
  return head + vlm_markup::MarkupText(strText) + L"</char><char>";
}

// Returns the current map's row even when no link was inserted, so a non-null result does not mean
// that the chat input changed; nullptr means that the current map has no row.
const CVLMCommon_Table_Map* CVLMClient_GUI_MiniMap::InsertPosLink(DWORD dwMapTypeID, int x, int z) {
  const CVLMCommon_Table_Map* row = CVLMCommon::m_TableMapMgr.Query(g_Global.m_Map.m_dwMapTypeID);
  if (row == nullptr) return nullptr;
  wchar_t coords[64];
  swprintf(coords, 64, L"(%d, %d)", x, z);
  const std::wstring text = row->m_wstrName + coords;
  CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
  CRXGUI_Edit* input = nullptr;
  CRXGUI_Dialog* friendChat = chain.m_pFriendChat;
  // A friend chat that is showing takes the link. If its input is not found, the main chat is not
  // tried instead.
  if (friendChat != nullptr && friendChat->m_bShow != 0)
    input = dynamic_cast<CRXGUI_Edit*>(friendChat->Query(kFriendChatInput));
  else if (chain.m_pChat != nullptr)
    input = dynamic_cast<CRXGUI_Edit*>(chain.m_pChat->Query(kChatInput));
  if (input == nullptr) return row;
  // Keeps 0 reserved for "not seeded", also after the DWORD counter has wrapped round.
  if (ms_dwLinkCounter == 0) ms_dwLinkCounter = 1;
  const std::wstring link = PosLinkXML(ms_dwLinkCounter, dwMapTypeID, x, z, text);
  // The limit counts the markup on both sides, not the visible text, so a short looking line can
  // already be too long.
  if (Units(input->GetXML(1)) + Units(link) > msc_dwLinkMax) {
    ShowNoticeText(L"输入框文字长度过长", 0);
    return row;
  }
  // A number is used up only when its link is really inserted; a refused link leaves the counter
  // alone.
  ++ms_dwLinkCounter;
  input->AddLink(link.c_str(), text.c_str());
  input->SetFocus();
  return row;
}

bool CVLMClient_GUI_MiniMap::IsCurrentMap() const { return m_dwShownMap == g_Global.m_Map.m_dwMapTypeID; }

// Returns a copy, so callers can walk it whatever happens to the global list. The order matters:
// an entry's index is what the list buttons carry in their ids.
std::vector<CVLMClient_NPC::CMapNPCInfo> CVLMClient_GUI_MiniMap::CurrentEntries() {
  std::vector<CVLMClient_NPC::CMapNPCInfo> out;
  CRXKernel_Vector<CVLMClient_NPC::CMapNPCInfo>& list = g_Global.m_MapNPCInfo;
  for (DWORD i = 0; i < list.Size(); ++i) out.push_back(list[i]);
  return out;
}

void CVLMClient_GUI_MiniMap::ClearWalkTarget() {
  if (CVLMClient_Hero* hero = g_Global.m_pHero) hero->ClearDestination();
}

// The sprite is 8 by 8, so half of it is taken off to centre it on the dot.
void CVLMClient_GUI_MiniMap::DrawPathDots(const std::vector<D3DXVECTOR2>& vecLine) {
  for (const POINT& dot : PathDots(vecLine)) Sprite(m_pIcons, 19, 9, 8, 8, dot.x - 4, dot.y - 4);
}

// Resets the window for the map just entered. The world picture and the region names are set up
// only on the first call, recognised by the missing C_WORLD_PICTURE control; the shown map and the
// filter are reset on every call.
void CVLMClient_GUI_MiniMap::OnEnterMap() {
  ClearWalkTarget();
  if (Query(C_WORLD_PICTURE) == nullptr) {
    CRXGUI_Image* world = CRXGUI_Image::NewImage();
    world->Create(Narrow(kWorldPicture).c_str(), 691, 460, C_WORLD_PICTURE, m_dwWnd);
    RECT cell{0, 0, 762, 512};
    world->SetSub(&cell, 1);
    world->SetFilter(SPR::FILTER_LINEAR);
    world->SetPos(4, 28);
    world->Show(0);
    // The dialog keeps the image only if Push succeeds; otherwise it is still ours to delete.
    if (!Push(C_WORLD_PICTURE, world)) delete world;
    for (WORD id = C_REGION_FIRST; id <= C_REGION_LAST; ++id) {
      auto* button = dynamic_cast<CRXGUI_Button*>(Query(id));
      const CVLMCommon_Table_Map* row = CVLMCommon::m_TableMapMgr.Query(RegionMapOf(id));
      if (button != nullptr && row != nullptr)
        button->SetPlainText(row->m_wstrName, 4, 0xffffffff, g_Global.m_GUI_Mgr.m_strFont, 12, 60);
    }
  }
  m_dwShownMap = g_Global.m_Map.m_dwMapTypeID;
  SetMap(m_dwShownMap);
  for (WORD id : {C_ALL, C_FUNCTION, C_MONSTERS})
    if (auto* radio = dynamic_cast<CRXGUI_RadioButton*>(Query(id))) radio->SetPin(&m_dwFilter);
  if (auto* all = dynamic_cast<CRXGUI_RadioButton*>(Query(C_ALL))) all->Check(1);
  // RefreshNpcList returns early when the filter equals the built one. Clearing the built mark
  // forces a rebuild even if "all" was already chosen, as the old buttons belong to the previous
  // map.
  m_dwFilterBuilt = 0;
  m_dwFilter = msc_dwFilterAll;
  RefreshNpcList();
}

// Swaps the picture to a map type and collects its entries. A map without a mini map row returns
// at once and leaves the old picture, scale and entries as they are.
void CVLMClient_GUI_MiniMap::SetMap(DWORD dwMapTypeID) {
  const CVLMClient_Table_MiniMap* row = g_Global.m_TableMiniMapMgr.Query(static_cast<int>(dwMapTypeID));
  if (row == nullptr) return;
  CRXGUI_Image* picture = dynamic_cast<CRXGUI_Image*>(Query(C_PICTURE));
  if (picture == nullptr) {
    picture = CRXGUI_Image::NewImage();
    if (!Push(C_PICTURE, picture)) {
      delete picture;
      picture = nullptr;
    }
  }
  if (picture != nullptr) {
    // The one picture control is reused for each map, so pointers to it stay good; its old content
    // has to go before Create fills it again.
    picture->Release();
    picture->Create(Narrow(row->m_wstrFile).c_str(), msc_dwSize, msc_dwSize, C_PICTURE, m_dwWnd);
    picture->SetSub(nullptr, 1);
  }
  // A zero scale means "not known yet". Draw fills it in when the new texture is ready, and
  // WorldPointAt refuses points until then.
  m_fScaleX = m_fScaleZ = 0.0f;
  m_vecEntries.clear();
  // The hero's own map takes its entries from the live global list through CurrentEntries, so
  // table spawns are gathered only for other maps.
  if (dwMapTypeID == g_Global.m_Map.m_dwMapTypeID) return;
  CRXKernel_Vector<CVLMCommon_Table_MapNPC*> rows;
  if (CVLMCommon_Table_MapNPC::SPAWNS* common = CVLMCommon::m_TableMapNPCMgr.Query(dwMapTypeID))
    for (DWORD i = 0; i < common->Size(); ++i) rows.Append() = (*common)[i];
  // Spawns that belong to the current game server are added to those common to all servers.
  if (CVLMCommon_Table_MapNPC::SPAWNS* server =
          CVLMCommon::m_TableMapNPCMgr.QueryByGSIDAndMapTypeID(g_Global.m_Login.GetCurGSID(), dwMapTypeID))
    for (DWORD i = 0; i < server->Size(); ++i) rows.Append() = (*server)[i];
  for (DWORD i = 0; i < rows.Size(); ++i) {
    const CVLMCommon_Table_MapNPC* spawn = rows[i];
    if (spawn == nullptr) continue;
    const BYTE sub = CVLMCommon_Animal::SubSort(spawn->m_dwNPCTypeID);
    // Sort 1 are the monsters: ten spawns of one type give one entry, at the place of the first.
    // Sort 2 entries are all kept, even with the same type, and other sorts are dropped.
    if (sub == 1) {
      const bool seen = std::any_of(m_vecEntries.begin(), m_vecEntries.end(),
                                    [&](const CVLMClient_NPC::CMapNPCInfo& e) { return e.dwTypeID == spawn->m_dwNPCTypeID; });
      if (seen) continue;
    } else if (sub != 2) {
      continue;
    }
    CVLMClient_NPC::CMapNPCInfo info;
    info.dwTypeID = spawn->m_dwNPCTypeID;
    info.x = spawn->m_fX;
    info.z = spawn->m_fZ;
    if (const CVLMClient_Table_NPC* base = g_Global.m_TableNPCMgr.Query(static_cast<int>(spawn->m_dwNPCTypeID))) {
      info.strName = base->m_wstrName;
      info.dwValue = static_cast<DWORD>(base->m_nMapNPCValue);
    }
    m_vecEntries.push_back(info);
  }
}

// Both opening and closing bring the window back to the local view of the hero's map, so a region
// looked at earlier is not still there next time.
void CVLMClient_GUI_MiniMap::Show(int show) {
  const DWORD current = g_Global.m_Map.m_dwMapTypeID;
  // The marker effects are started only on the change from hidden to shown, so a repeated Show(1)
  // does not restart them.
  if (show != 0 && m_bShow == 0) {
    // A map whose row says it has no mini map keeps the window closed; a map without a row
    // opens it without a picture.
    const CVLMClient_Table_MiniMap* row = g_Global.m_TableMiniMapMgr.Query(static_cast<int>(current));
    if (row != nullptr && row->m_nHasMiniMap == 0) return;
    CRXGUI_Control* picture = Query(C_PICTURE);
    m_WalkEffect.Play(kWalkEffect, picture, 1, 0);
    m_HeroEffect.Play(kWalkEffect, picture, 1, 0);
    for (DWORD i = 0; i < msc_dwTeamEffects; ++i) {
      m_TeamEffectA[i].Play(kWalkEffect, picture, 1, 0);
      m_TeamEffectB[i].Play(kTeamEffectB, picture, 1, 1);
    }
  }
  if (m_dwShownMap != current) {
    m_dwShownMap = current;
    SetMap(current);
  }
  m_bWorldView = 0;
  // Comes after the shown map and the view flag are set, because both decide which controls are
  // visible.
  UpdateLayout();
  CRXGUI_Dialog::Show(show);
}

// Derives the visibility of the controls from m_bWorldView and m_dwShownMap alone, so it has to
// run after either of them changes. Controls missing from the layout are skipped.
void CVLMClient_GUI_MiniMap::UpdateLayout() {
  const int world = m_bWorldView != 0 ? 1 : 0;
  auto show = [this](WORD id, int on) {
    if (CRXGUI_Control* c = Query(id)) c->Show(on);
  };
  show(C_WORLD_PICTURE, world);
  show(C_LOCAL, world);
  for (WORD id = C_REGION_FIRST; id <= C_REGION_LAST; ++id) show(id, world);
  show(C_WORLD_TRANSPORT, world != 0 && g_Global.m_GUI_Mgr.m_Chain.m_pWorldMap != nullptr ? 1 : 0);
  // The filters' labels (31-33) go with the filters.
  for (WORD id : {C_PICTURE, C_WORLD, C_ALL, C_FUNCTION, C_MONSTERS, WORD(31), WORD(32), WORD(33)}) show(id, 1 - world);
  // The list is built from the hero's map, so it is hidden while another map's picture is shown.
  show(C_LIST, world == 0 && IsCurrentMap() ? 1 : 0);
}

// Rebuilds the list markup when the filter has changed; with the same filter it does nothing
// unless m_dwFilterBuilt was cleared first. Sort 2 entries come first in map order, then the
// monsters by level.
void CVLMClient_GUI_MiniMap::RefreshNpcList() {
  if (m_dwFilter == m_dwFilterBuilt) return;
  m_dwFilterBuilt = m_dwFilter;
  const std::vector<CVLMClient_NPC::CMapNPCInfo> entries = CurrentEntries();
  const std::wstring font = vlm_markup::MarkupText(g_Global.m_GUI_Mgr.m_strFontW);
  const int size = g_Global.m_GUI_Mgr.GetClientFontSize(1);
  // Makes one button whose id carries the entry's index in CurrentEntries, not its row in the
  // list. Filtering and sorting therefore leave the link to WalkToEntry intact. Name and font are
  // joined outside the fixed buffers, so their length cannot overrun them.
  auto button = [&](size_t index, const std::wstring& text) {
    wchar_t head[400];
    swprintf(head, 400,
             L"<control Type = button Left = 851 Right = 998 Top = 94 Bottom = 177 \t\t\t\tID = %d Path = "
             L"\"gui/image/minimap.tga\" Text = \"  ",
             static_cast<int>(C_FIRST_ENTRY + index));
    wchar_t tail[160];
    swprintf(tail, 160, L"\" Size = %d Font = ", size);
    return head + text + tail + font + L" Algin = 0 HV = 0/><br Gap = 0 />";
  };
  std::wstring body = L"<br Gap = 6/>";
  std::vector<WORD> ids;
  // There are only as many buttons as ids from C_FIRST_ENTRY to C_LAST_ENTRY; entries past that
  // get none, as their ids would run into other controls.
  const size_t count = std::min<size_t>(entries.size(), C_LAST_ENTRY - C_FIRST_ENTRY + 1);
  if (m_dwFilter != msc_dwFilterMonsters) {
    for (size_t i = 0; i < count; ++i) {
      const CVLMClient_NPC::CMapNPCInfo& e = entries[i];
      if (CVLMCommon_Animal::SubSort(e.dwTypeID) != 2 || e.strName.empty()) continue;
      body += button(i, vlm_markup::MarkupText(e.strName));
      ids.push_back(static_cast<WORD>(C_FIRST_ENTRY + i));
    }
  }
  if (m_dwFilter != msc_dwFilterFunction) {
    std::vector<std::pair<int, size_t>> monsters;
    for (size_t i = 0; i < count; ++i) {
      if (CVLMCommon_Animal::SubSort(entries[i].dwTypeID) != 1) continue;
      const CVLMClient_Table_NPC* row = g_Global.m_TableNPCMgr.Query(static_cast<int>(entries[i].dwTypeID));
      // Keeps the index beside the level, since the sort moves the pairs. A type without a table
      // row counts as level 0 and so comes to the front.
      monsters.push_back({row != nullptr ? row->m_nValue8 : 0, i});
    }
    // The stable sort leaves equal levels in map order: levels 12, 5, 12 at indices 0, 3, 7 are
    // listed as 3, 0, 7.
    std::stable_sort(monsters.begin(), monsters.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& m : monsters) {
      wchar_t level[32];
      swprintf(level, 32, L"%d级  ", m.first);
      body += button(m.second, level + vlm_markup::MarkupText(entries[m.second].strName));
      ids.push_back(static_cast<WORD>(C_FIRST_ENTRY + m.second));
    }
  }
  m_strListMarkup = L"<Root><div Algin = Center>" + body + L"</div></Root>";
  if (auto* list = dynamic_cast<CRXGUI_Cooking*>(Query(C_LIST))) {
    list->SetXML(m_strListMarkup.c_str(), 0, 1, 0);
    // The buttons can be looked up only after SetXML has built them, which is why the ids were
    // collected on the way.
    for (WORD id : ids)
      if (auto* b = dynamic_cast<CRXGUI_Button*>(list->Query(id))) b->m_Text.ChangeStrokeColor(0xff1c1c1c, -1);
  }
}

// The list may have changed since the buttons were made, so n is checked against a fresh copy. The
// hero is sent to a point one unit off the entry on both axes.
void CVLMClient_GUI_MiniMap::WalkToEntry(DWORD n) {
  const std::vector<CVLMClient_NPC::CMapNPCInfo> entries = CurrentEntries();
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr || n >= entries.size()) return;
  const D3DXVECTOR3 at(entries[n].x + 1.0f, 0.0f, entries[n].z + 1.0f);
  hero->MoveTo(at, 1, 0);
}

// Places dots along a line of points and carries the leftover length round corners, so the spacing
// does not start again at each bend. For (0,0), (30,0), (30,30) the first leg gives (20,0) and
// carries 10; the second then gives (30,10) and (30,30). The starting point gets no dot.
std::vector<POINT> CVLMClient_GUI_MiniMap::PathDots(const std::vector<D3DXVECTOR2>& vecLine) {
  std::vector<POINT> dots;
  float carried = 0.0f;  // the distance walked past the last dot
  for (size_t i = 1; i < vecLine.size(); ++i) {
    const D3DXVECTOR2 a = vecLine[i - 1], b = vecLine[i];
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Two equal points would divide by zero below; skipping them leaves the carried length
    // untouched.
    if (length <= 0.0f) continue;
    float at = kDotStep - carried;
    while (at <= length) {
      POINT p;
      p.x = static_cast<LONG>(std::lround(a.x + dx * at / length));
      p.y = static_cast<LONG>(std::lround(a.y + dy * at / length));
      dots.push_back(p);
      at += kDotStep;
    }
    // Here at is one step past the last dot. For a leg too short for a dot, say 5 with 10 carried,
    // at is still 10 and the result is 5 - (10 - 20) = 15.
    carried = length - (at - kDotStep);
  }
  return dots;
}

// Converts a screen point to world units, cut to whole numbers: at a scale of 0.5, picture pixel
// 100 is world 200. On false the outputs are left unwritten, so callers must test the result. pPX
// and pPY may be null.
bool CVLMClient_GUI_MiniMap::WorldPointAt(int x, int y, int* pX, int* pZ, int* pPX, int* pPY) {
  if (m_bShow == 0 || m_bWorldView != 0 || !IsCurrentMap() || m_fScaleX <= 0.0f || m_fScaleZ <= 0.0f) return false;
  CRXGUI_Control* picture = Query(C_PICTURE);
  if (picture == nullptr || picture->m_bShow == 0) return false;
  // The picture's position is relative to the dialog, so both offsets are taken off.
  const int px = x - (m_nX + picture->m_nX), py = y - (m_nY + picture->m_nY);
  if (px < 0 || py < 0 || px >= static_cast<int>(picture->Width()) || py >= static_cast<int>(picture->Height()))
    return false;
  *pX = static_cast<int>(static_cast<float>(px) / m_fScaleX);
  *pZ = static_cast<int>(static_cast<float>(py) / m_fScaleZ);
  if (pPX != nullptr) *pPX = px;
  if (pPY != nullptr) *pPY = py;
  return true;
}

// Lists every entry, team mate and clan cart under the mouse, each with its coordinates; the plain
// position is given only when nothing matches.
std::wstring CVLMClient_GUI_MiniMap::HoverText(int px, int py, int x, int z) {
  // Compares in picture pixels, not world units, so the area that reacts is the same size on large
  // and small maps.
  auto near = [&](float wx, float wz, float d) {
    return std::fabs(wx * m_fScaleX - static_cast<float>(px)) < d && std::fabs(wz * m_fScaleZ - static_cast<float>(py)) < d;
  };
  auto line = [](float wx, float wz, const std::wstring& name) {
    return Format(L"<char Stroke = ff221f0d>%d,%d</char><br Gap = 0 />", static_cast<int>(wx), static_cast<int>(wz)) +
           L"<char Stroke = ff221f0d>" + name + L"</char><br Gap = 0/>";
  };
  std::wstring text = L"<Root><div Algin = Center>";
  bool matched = false;
  for (const CVLMClient_NPC::CMapNPCInfo& e : CurrentEntries()) {
    if (!near(e.x, e.z, 4.0f)) continue;
    text += line(e.x, e.z, vlm_markup::MarkupText(e.strName));
    matched = true;
  }
  for (const CVLMClient_Team::CMember* mate : MatesHere(g_Global.m_pHero)) {
    if (!near(mate->fX, mate->fZ, 4.0f)) continue;
    text += line(mate->fX, mate->fZ, L"<![CDATA[" + vlm_markup::CDataText(mate->strName) + L"]]>");
    matched = true;
  }
  if (m_dwCartMap != 0 && m_dwCartMap == g_Global.m_Map.m_dwMapTypeID && near(m_fCartX, m_fCartZ, 11.0f)) {
    text += line(m_fCartX, m_fCartZ, L"本族镖箱");
    matched = true;
  }
  if (!matched) text += Format(L"<char Stroke = ff221f0d>%d,%d</char>", x, z);
  return text + L"</div></Root>";
}

int CVLMClient_GUI_MiniMap::OnMouseMove(DWORD keys, long position) {
  // The cast to short keeps the sign: a low word of 0xFFFF is -1, not 65535.
  const int x = static_cast<short>(LOWORD(static_cast<DWORD>(position)));
  const int y = static_cast<short>(HIWORD(static_cast<DWORD>(position)));
  int wx = 0, wz = 0, px = 0, py = 0;
  if (WorldPointAt(x, y, &wx, &wz, &px, &py)) {
    if (CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip) {
      tip->SetText(HoverText(px, py, wx, wz), 100);
      tip->SetPos(x + 1, y + 1);
      tip->Show(1);
    }
  }
  return CRXGUI_Dialog::OnMouseMove(keys, position);
}

// A click on the map has one meaning, tried in this order: Shift inserts a chat link, a pending
// point skill is cast there, the GM window may take the point, and otherwise the hero walks. The
// base class gets the click in every case.
int CVLMClient_GUI_MiniMap::OnLButtonDown(DWORD keys, long position) {
  const int x = static_cast<short>(LOWORD(static_cast<DWORD>(position)));
  const int y = static_cast<short>(HIWORD(static_cast<DWORD>(position)));
  int wx = 0, wz = 0;
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero != nullptr && WorldPointAt(x, y, &wx, &wz)) {
    CVLMClient_GUI_Chain& chain = g_Global.m_GUI_Mgr.m_Chain;
    if ((keys & MK_SHIFT) != 0) {
      InsertPosLink(g_Global.m_Map.m_dwMapTypeID, wx, wz);
    } else if (g_Global.m_dwPendingPointSkill != 0) {
      const D3DXVECTOR3 point(static_cast<float>(wx), 0.0f, static_cast<float>(wz));
      hero->H_Attack(g_Global.m_dwPendingPointSkill, nullptr, &point, 1, 1);
    } else if (chain.m_pGMWnd == nullptr || chain.m_pGMWnd->GoPoint(wx, wz) == 0) {
      hero->StopAction();
      const float fx = static_cast<float>(wx), fz = static_cast<float>(wz);
      D3DXVECTOR3 point(fx, g_Global.m_Map.SceneY(fx, fz), fz);
      hero->Go(&point);
      // Stopping the automatic walk forgets its destination: the click's target is set after.
      hero->StopAuto();
      // DrawLive draws the target marker and the path from this value. Set before StopAuto, it
      // would be lost.
      hero->m_vRemembered = D3DXVECTOR3(fx, 0.0f, fz);
    }
  }
  return CRXGUI_Dialog::OnLButtonDown(keys, position);
}

int CVLMClient_GUI_MiniMap::OnKeyDown(DWORD key, long data) {
  // 27 is the Escape key; a hidden window passes it on to the base class.
  if (key == 27 && m_bShow != 0) {
    Show(0);
    return 1;
  }
  return CRXGUI_Dialog::OnKeyDown(key, data);
}

// The base class sees each command first, and its answer is returned when nothing here handles the
// event.
int CVLMClient_GUI_MiniMap::OnCommand(DWORD wParam, long lParam) {
  const int taken = CRXGUI_Dialog::OnCommand(wParam, lParam);
  const WORD id = HIWORD(wParam);
  const WORD event = HIWORD(static_cast<DWORD>(lParam));
  const DWORD current = g_Global.m_Map.m_dwMapTypeID;
  CVLMClient_GUI_ToolTip* tip = g_Global.m_GUI_Mgr.m_Chain.m_pToolTip;
  if (event == CRXGUI_Control::EVENT_BUTTON_CLICK) {
    if (id == C_CLOSE || id == C_CLOSE2) {
      Show(0);
      return 1;
    }
    if (id == C_WORLD_TRANSPORT) {
      // The world transport map takes the mini map's place.
      if (CVLMClient_GUI_PortalMap* world = g_Global.m_GUI_Mgr.m_Chain.m_pWorldMap) {
        Show(0);
        world->OpenWorldTransport();
      }
      return 1;
    }
    if (id >= C_FIRST_ENTRY && id <= C_LAST_ENTRY) {
      WalkToEntry(id - C_FIRST_ENTRY);
    } else if (id == C_LOCAL || id == C_WORLD) {
      // Both view buttons go back to the hero's map, so a region picked before is forgotten.
      m_bWorldView = id == C_WORLD ? 1 : 0;
      m_dwShownMap = current;
    } else if (const DWORD map = RegionMapOf(id)) {
      m_dwShownMap = map;
      m_bWorldView = 0;
    } else {
      return taken;
    }
    UpdateLayout();
    // Also runs after a click on a list entry. It zeroes the scale, so mouse mapping pauses until
    // the next Draw has set it again.
    SetMap(m_dwShownMap);
    return 1;
  }
  if (event == CRXGUI_Control::EVENT_FOCUS) {
    const DWORD map = RegionMapOf(id);
    CRXGUI_Control* control = Query(id);
    const CVLMCommon_Table_Map* row = map != 0 ? CVLMCommon::m_TableMapMgr.Query(map) : nullptr;
    if (m_bWorldView != 0 && row != nullptr && control != nullptr && tip != nullptr) {
      std::wstring name = vlm_markup::MarkupText(row->m_wstrName);
      // In the world view m_dwShownMap is the hero's map, because the click that opens that view
      // sets it so; the suffix marks the region he is in.
      if (map == m_dwShownMap) name += L"（当前所在地图）";
      tip->SetText(L"<Root><div Algin = Center><char Stroke = ff221f0d>" + name + L"</char></Root>", 64);
      tip->SetPos(m_nX + control->m_nX, m_nY + control->m_nY + static_cast<int>(control->Height()));
      tip->Show(1);
      m_wHovered = id;
    }
    return 1;
  }
  if (event == CRXGUI_Control::EVENT_KILLFOCUS) {
    if (tip != nullptr) tip->Show(0);
    return 1;
  }
  if (event == 1301 && id >= C_ALL && id <= C_MONSTERS) {
    // The control id itself serves as the filter value.
    m_dwFilter = id;
    RefreshNpcList();
    return 1;
  }
  return taken;
}

// The base class draws first, so the markers lie on top of the picture. Transport marks appear for
// any shown map, the live markers only for the hero's own.
void CVLMClient_GUI_MiniMap::Draw(double dt, int debug, CRXGUI_TextureCache::MAP* pCache) {
  if (m_bShow == 0) return;
  CRXGUI_Dialog::Draw(dt, debug, pCache);
  CRXGUI_Control* picture = Query(C_PICTURE);
  const int ox = m_nX + (picture != nullptr ? picture->m_nX : 0);
  const int oy = m_nY + (picture != nullptr ? picture->m_nY : 0);
  // Runs on in the world view too, as it only drives the quest mark animation.
  m_dMarkerTime += dt;
  if (m_bWorldView != 0) return;
  if (const CVLMClient_Table_ConfigMgr::TRANSPORTS* marks =
          g_Global.m_TableConfigMgr.Query(static_cast<int>(m_dwShownMap))) {
    for (const CVLMClient_Table_ConfigMgr::CMinimapTransport& m : *marks) {
      // Negative source values would turn into huge ones in the casts to DWORD below.
      if (m.m_nSrcX < 0 || m.m_nSrcY < 0 || m.m_nWidth <= 0 || m.m_nHeight <= 0) continue;
      Sprite(m_pFlags, static_cast<DWORD>(m.m_nSrcX), static_cast<DWORD>(m.m_nSrcY), static_cast<DWORD>(m.m_nWidth),
             static_cast<DWORD>(m.m_nHeight), ox + m.m_nDesX, oy + m.m_nDesY);
    }
  }
  if (!IsCurrentMap()) return;
  auto* image = dynamic_cast<CRXGUI_Image*>(picture);
  // The scale is set once per picture, as pixels per world unit: 500 pixels for a map 1000 wide
  // give 0.5. If the texture or the map size is not there yet, the frame ends here and the next
  // one tries again.
  if (m_fScaleX <= 0.0f || m_fScaleZ <= 0.0f) {
    const float W = g_Global.m_Map.m_MapInfo.m_fWidth, H = g_Global.m_Map.m_MapInfo.m_fHeight;
    if (image == nullptr || !Ready(image->m_pTexture) || W <= 0.0f || H <= 0.0f) return;
    RECT cell{0, 0, static_cast<LONG>(image->m_pTexture->m_Width) - 1, static_cast<LONG>(image->m_pTexture->m_Height) - 1};
    image->SetSub(&cell, 1);
    m_fScaleX = static_cast<float>(image->Width()) / W;
    m_fScaleZ = static_cast<float>(image->Height()) / H;
  }
  DrawLive(ox, oy, dt);
}

// Later sprites cover earlier ones: flags, team mates, path and target, hero, monsters and quest
// marks, then carts.
void CVLMClient_GUI_MiniMap::DrawLive(int ox, int oy, double dt) {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  if (hero == nullptr) return;
  // px and py give screen positions. The effects take offsets from the picture, so ox and oy are
  // taken off again for them.
  auto px = [&](float x) { return ox + static_cast<int>(x * m_fScaleX); };
  auto py = [&](float z) { return oy + static_cast<int>(z * m_fScaleZ); };
  const std::vector<CVLMClient_NPC::CMapNPCInfo> entries = CurrentEntries();
  for (const CVLMClient_NPC::CMapNPCInfo& e : entries) {
    // dwValue holds a signed number: 0xFFFFFFFF reads as -1 and means that there is no flag icon.
    const int icon = static_cast<int>(e.dwValue);
    if (CVLMCommon_Animal::SubSort(e.dwTypeID) != 2 || icon < 0) continue;
    // The sheet has 19 icons of 26 by 64 per row, so icon 21 has its source at (52, 64).
    Sprite(m_pFlags, static_cast<DWORD>(icon % 19 * 26), static_cast<DWORD>(icon / 19 * 64), 26, 64, px(e.x) - 12,
           py(e.z) - 8);
  }
  const std::vector<const CVLMClient_Team::CMember*> mates = MatesHere(hero);
  // Effects exist for the first msc_dwTeamEffects mates only; the loop after this still gives
  // everyone an icon.
  for (size_t k = 0; k < mates.size() && k < msc_dwTeamEffects; ++k) {
    const float fx = static_cast<float>(px(mates[k]->fX) - 2 - ox), fy = static_cast<float>(py(mates[k]->fZ) - oy);
    m_TeamEffectA[k].SetOffset(fx, fy);
    m_TeamEffectA[k].Draw(dt);
    m_TeamEffectB[k].SetOffset(fx, fy);
    m_TeamEffectB[k].Draw(dt);
  }
  for (const CVLMClient_Team::CMember* mate : mates) {
    if (mate->byLeader != 0)
      Sprite(m_pMain, 582, 625, 23, 24, px(mate->fX) - 11, py(mate->fZ) - 12);
    else
      Sprite(m_pMain, 628, 625, 10, 15, px(mate->fX) - 5, py(mate->fZ) - 7);
  }
  // A reference into the hero, so the changes below alter his remembered target itself.
  D3DXVECTOR3& target = hero->m_vRemembered;
  const D3DXVECTOR3& pos = hero->GetPos();
  target.y = pos.y;
  if (pos.x != target.x || pos.z != target.z) {
    if (!hero->m_Walker.IsPathEmpty()) {
      // From the path's end back to the hero, so that the dots stay put while he walks.
      const std::list<D3DXVECTOR3>& path = hero->m_Walker.GetPath();
      std::vector<D3DXVECTOR2> line;
      for (auto it = path.rbegin(); it != path.rend(); ++it)
        line.emplace_back(static_cast<float>(px(it->x)), static_cast<float>(py(it->z)));
      // The hero's position closes the line as its moving end, so only the dots near him vanish as
      // he advances.
      line.emplace_back(static_cast<float>(px(pos.x)), static_cast<float>(py(pos.z)));
      DrawPathDots(line);
    }
    // A target of (0, 0) means none; the branch for arrival below resets it to that.
    if (target.x > 0.0f || target.z > 0.0f) {
      m_WalkEffect.SetOffset(static_cast<float>(px(target.x) - ox), static_cast<float>(py(target.z) - oy));
      m_WalkEffect.Draw(dt);
      Sprite(m_pIcons, 46, 0, 9, 9, px(target.x) - 4, py(target.z) - 4);
    }
  } else {
    target.x = target.z = 0.0f;
  }
  m_HeroEffect.SetOffset(static_cast<float>(px(pos.x) - ox), static_cast<float>(py(pos.z) - oy));
  m_HeroEffect.Draw(dt);
  Sprite(m_pIcons, 2, 2, 15, 19, px(pos.x) - 7, py(pos.z) - 9, -hero->GetDir());
  // A second pass over the entries, so that dots and quest marks lie above the hero and the flags.
  for (const CVLMClient_NPC::CMapNPCInfo& e : entries) {
    const BYTE sub = CVLMCommon_Animal::SubSort(e.dwTypeID);
    // Only the low byte is the mark.
    const int mark = e.nQuestMark & 0xFF;
    if (sub == 1)
      Sprite(m_pIcons, 28, 0, 9, 9, px(e.x) - 4, py(e.z) - 4);
    else if (static_cast<int>(e.dwValue) < 0 && mark == 0)
      Sprite(m_pIcons, 37, 0, 9, 9, px(e.x) - 4, py(e.z) - 4);
    else
      DrawQuestMark(mark, px(e.x) - 20, py(e.z) - 20, m_dMarkerTime);
  }
  for (const CCartMark& cart : CartMarks())
    Sprite(m_pMain, cart.sx, cart.sy, cart.w, cart.h, px(cart.x) + cart.dx, py(cart.z) + cart.dy);
}

// Needs the activity to be running for the hero and the hiding buff to be absent; without a hero
// the answer is no.
bool CVLMClient_GUI_MiniMap::ShowsOtherCarts() {
  CVLMClient_Hero* hero = g_Global.m_pHero;
  return hero != nullptr && g_Global.m_HeroCopyInfo.HasActivity(msc_dwCartActivity) &&
         g_Global.m_Buffer.FindBuff(hero, msc_dwCartHiddenBuff) == nullptr;
}

// Gives each cart its sheet cell and the offset that centres it, such as -11 for a width of 23.
// The clan's own cart comes first, and a cart map of 0 means that there is none.
std::vector<CVLMClient_GUI_MiniMap::CCartMark> CVLMClient_GUI_MiniMap::CartMarks() const {
  std::vector<CCartMark> marks;
  if (m_dwCartMap != 0 && m_dwCartMap == g_Global.m_Map.m_dwMapTypeID)
    marks.push_back(CCartMark{m_fCartX, m_fCartZ, 870, 684, 23, 22, -11, -11});
  // The other carts' positions carry no map id, so ShowsOtherCarts is the only condition on them.
  if (!m_vecOtherCarts.empty() && ShowsOtherCarts())
    for (const D3DXVECTOR3& p : m_vecOtherCarts) marks.push_back(CCartMark{p.x, p.z, 893, 684, 21, 22, -10, -11});
  return marks;
}
