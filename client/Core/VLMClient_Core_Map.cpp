/*
 * Loads a map's scene, streams the part around a focus point and draws it. LoadScene reads the
 * map, ground, terrain and object files; Process must then run with a focus, because it fills the
 * visible lists that the draw methods walk. Terrain comes in two forms: pieces built per block
 * from an atlas and a grid, or one chunk model per block when either of those files cannot be
 * used. Objects and grass share one reference-counted block streaming. Drawing sets the shared
 * graphics environment, whose callback supplies fog, shadow and textures to the effect.
 */
#include "VLMClient_Core_Map.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <memory>

#include "RXGraphics.h"
#include "RXGraphics_C.h"
#include "RXGraphics_Camera.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_Material.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_RC.h"
#include "RXGraphics_RenderPool.h"
#include "RXGraphics_Texture.h"
#include "RXKernel_File.h"
#include "RXKernel_FileMgr.h"
#include "RXKernel_Memory.h"
#include "VLMCommon_Map_Local.h"
#include "VLMCommon_Table_Map.h"

namespace {

// The front-end stage of the front-end scenes (6666, 6667): the role-selection model
// stands on a hilltop at (95, 9.16, 178.2) facing 150 degrees, the eight creation models
// on level ground around (102.3, 1.6, 185.9). Pose 1 looks over the open land beside the
// stage, pose 2 at the role model from 5 units in front of it, pose 3 at the eight
// creation models from 11.6 units; each flight between them lasts a second or two.
const D3DXVECTOR3 kStagePoseEye[3] = {D3DXVECTOR3(104.0f, 12.0f, 214.0f), D3DXVECTOR3(92.5f, 10.46f, 182.53f),
                                      D3DXVECTOR3(102.3f, 4.3f, 197.5f)};
// Entry i belongs to the eye of the same index above; the two tables must be changed together.
const D3DXVECTOR3 kStagePoseAt[3] = {D3DXVECTOR3(124.0f, 3.0f, 186.0f), D3DXVECTOR3(95.0f, 10.06f, 178.2f),
                                     D3DXVECTOR3(102.3f, 2.4f, 185.9f)};

}  // namespace

namespace {

// A whole file's bytes, read into storage of its own size that is not cleared first.
struct CFileBytes {
  std::unique_ptr<uint8_t[]> p;
  size_t n = 0;
  const uint8_t* data() const { return p.get(); }
  size_t size() const { return n; }
};

// The whole file through the file manager; false when it cannot be opened or read.
bool ReadWhole(const std::wstring& path, CFileBytes& bytes) {
  // Emptied first, so a file that cannot be opened leaves no bytes of an earlier read behind.
  bytes = CFileBytes();
  CRXKernel_FileMgr* files = CRXKernel_FileMgr::getSingletonPtr();
  if (files == nullptr) return false;
  CRXKernel_File* file = files->Open(path.c_str());
  if (file == nullptr) return false;
  const size_t n = file->Size();
  bool ok = true;
  // An empty file succeeds with a null pointer and size 0; the parsers refuse it at their first
  // length check, before they touch the pointer.
  if (n != 0) {
    bytes.p.reset(new uint8_t[n]);
    bytes.n = n;
    // A short read counts as a failure although bytes already has its full size, so callers must
    // go by the result and not by size().
    ok = file->Read(bytes.p.get(), static_cast<unsigned long>(n), 0, 1) == n;
  }
  files->Close(&file);
  return ok;
}

// Little-endian reads that never pass the end.
struct CReader {
  const uint8_t* p;
  size_t n;
  size_t pos = 0;
  bool U32(uint32_t& v) {
    // pos never passes n, so the subtraction cannot wrap below zero.
    if (n - pos < 4) return false;
    std::memcpy(&v, p + pos, 4);
    pos += 4;
    return true;
  }
  bool I32(int32_t& v) {
    uint32_t u = 0;
    if (!U32(u)) return false;
    // The bits are copied as they are: 0xFFFFFFFF becomes -1.
    std::memcpy(&v, &u, 4);
    return true;
  }
  size_t Left() const { return n - pos; }
};

constexpr float kDepthRange = 399.89f;  // the scene camera's far plane 399.99 minus its near plane 0.1

}  // namespace

CVLMClient_Core_Map::CVLMClient_Core_Map()
    : m_pShadowInfo(nullptr),
      m_pSceneCamera(nullptr),
      m_pGameState(nullptr),
      m_bWideStream(0),
      m_dwValue(0),
      m_dwClearColor(0xFF000000),
      m_vLightDir(-0.5f, -0.7f, -0.5f),
      m_bFog(0),
      m_dwFogColor(0xFF808080),
      m_fFogStart(50.0f),
      m_fFogEnd(200.0f),
      m_dTime(0.0),
      m_bGrass(0),
      m_dwTerrainType(0),
      m_dwAtlasWidth(0),
      m_dwAtlasHeight(0),
      m_pTerrainMaterial(nullptr) {
  // The default poses look over the scene's centre from the south.
  for (int i = 0; i < 3; ++i) {
    // Eyes at (0, 6, -20), (0, 8, -15) and (0, 10, -10): each pose is higher and nearer than the
    // one before.
    m_vPoseEye[i] = D3DXVECTOR3(0.0f, 6.0f + 2.0f * static_cast<float>(i), -20.0f + 5.0f * static_cast<float>(i));
    m_vPoseAt[i] = D3DXVECTOR3(0.0f, 1.0f, 0.0f);
  }
}

// Qualified, since a destructor does not reach an override of a derived class.
CVLMClient_Core_Map::~CVLMClient_Core_Map() { CVLMClient_Core_Map::Release(); }

void CVLMClient_Core_Map::FreeSet(CObjSet& set) {
  // LiveObjs owns the objects. LiveBlocks holds indices and Visible borrows the same pointers, so
  // deleting through LiveObjs alone frees each object once.
  set.LiveBlocks.clear();
  for (auto& live : set.LiveObjs) RX_DELETE(live.second.pObj);
  set.LiveObjs.clear();
  set.Visible.clear();
}

void CVLMClient_Core_Map::Release() {
  // m_vecChunks owns the chunks; the visible list repeats some of its pointers and is just
  // cleared.
  for (CRXGraphics_RC* rc : m_vecChunks) RX_DELETE(rc);
  m_vecChunks.clear();
  m_vecVisibleChunks.clear();
  for (CRXGraphics_Mesh::CSub* sub : m_vecTerrainSubs) {
    if (sub == nullptr) continue;  // its block never came near the focus
    sub->m_pMaterial = nullptr;    // the terrain material is the map's, not the piece's
    RX_DELETE(sub);
  }
  m_vecTerrainSubs.clear();
  m_vecVisibleSubs.clear();
  m_vecVisibleBlocks.clear();
  FreeSet(m_Objs);
  FreeSet(m_Grass);
  m_dwValue = 0;
  m_dwMapID = 0;
  m_dTime = 0.0;
  m_bGrass = 0;
  m_dwTerrainType = 0;
  m_AtlasRects.clear();
  m_vecCells.clear();
  if (m_pTerrainMaterial != nullptr) {
    // Deleted after the pieces, which pointed at this material until the loop above detached them.
    if (CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr()) mgr->DeleteMaterial(&m_pTerrainMaterial);
    m_pTerrainMaterial = nullptr;
  }
}

int CVLMClient_Core_Map::LoadScene(DWORD dwMapID, DWORD dwValue) {
  Release();
  // Release has just zeroed m_dwValue, so it is set after that call. It stays set when the load
  // fails further down.
  m_dwValue = dwValue;
  if (Load(dwMapID) == 0) return 0;
  m_dwMapID = dwMapID;
  // The scene's files hang on this path without extension: a base of "a/b" gives "a/b.ground",
  // "a/b.uv", "a/b.grid", "a/b.obj" and "a/b.grass".
  m_strBasePath = m_pTableMap != nullptr ? m_pTableMap->m_wstrPath : L"";
  m_bFog = static_cast<int>(m_MapInfo.m_dwFogOn);
  m_dwClearColor = 0xFF000000;
  m_bWideStream = 0;
  if (dwMapID == 6666 || dwMapID == 6667) {
    // The front-end stage, under a sky of the fog's colour (the land fades into it). The
    // front end streams around the map's origin: the whole scene is kept.
    m_bWideStream = 1;
    for (int i = 0; i < 3; ++i) {
      m_vPoseEye[i] = kStagePoseEye[i];
      m_vPoseAt[i] = kStagePoseAt[i];
    }
    if (m_bFog != 0) m_dwClearColor = m_MapInfo.m_dwFogColor;
  }
  // The heights and normals read here are used later, when FillTerrain builds a block's piece.
  if (m_GroundData.Load((m_strBasePath + L".ground").c_str()) == 0) {
    MessageBoxW(nullptr, L"地表", L"地表", MB_OK);
    return 0;
  }
  if (LoadTerrain() == 0) return 0;
  if (m_Objs.File.Load((m_strBasePath + L".obj").c_str()) == 0) return 0;
  // Grass is optional: a missing file does not fail the scene. The flag also decides whether
  // objects load colour variants and whether DrawObj tests them one by one.
  m_bGrass = m_Grass.File.Load((m_strBasePath + L".grass").c_str()) != 0 ? 1 : 0;
  return 1;
}

bool CVLMClient_Core_Map::ParseUV(const uint8_t* p, size_t n, std::map<DWORD, CAtlasRect>& rects, DWORD& dwWidth,
                                  DWORD& dwHeight) {
  CReader r{p, n};
  uint32_t unused = 0, w = 0, h = 0, count = 0;
  // The header is four numbers: one that is read and ignored, the atlas width and height, and the
  // record count.
  if (!r.U32(unused) || !r.U32(w) || !r.U32(h) || !r.U32(count)) return false;
  // A record is a key and four edges, 20 bytes: with 50 bytes left at most 2 records pass. After
  // this check the reads in the loop cannot run out, so their results are not tested.
  if (count > r.Left() / 20) return false;
  std::map<DWORD, CAtlasRect> out;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t key = 0;
    CAtlasRect rect{};
    r.U32(key);
    r.I32(rect.nLeft);
    r.I32(rect.nTop);
    r.I32(rect.nRight);
    r.I32(rect.nBottom);
    out.emplace(key, rect);  // a repeated key keeps its first entry
  }
  // The caller's map and sizes change together, and just for a file that passed the checks.
  rects.swap(out);
  dwWidth = w;
  dwHeight = h;
  return true;
}

namespace {

// The header of ".grid" against the map's size and the bytes there are: 1 with the version and
// the cell count when the records fit, else ParseGrid's result. head holds the first
// min(n, 12) of the file's n bytes.
int CheckGrid(const uint8_t* head, size_t n, int nCols, int nRows, uint32_t& version, uint64_t& count) {
  CReader r{head, n};
  uint32_t w = 0, h = 0;
  // A file shorter than the 12-byte header ends here with 0, the same result as one with too few
  // records.
  if (!r.U32(version) || !r.U32(w) || !r.U32(h)) return 0;
  // The size is compared before the version, so a file wrong in both is reported as a mismatch
  // with the map (-2).
  if (nCols <= 0 || nRows <= 0 || w != static_cast<uint32_t>(nCols) || h != static_cast<uint32_t>(nRows)) return -2;
  // A grid of another version would leave every cell zero: tile counts of 0 divide by zero.
  if (version != CVLMClient_Core_Map::msc_dwGridVersion0 && version != CVLMClient_Core_Map::msc_dwGridVersion1) {
    return -1;
  }
  // Multiplied in 64 bits, as two 32-bit sizes can overflow a 32-bit product.
  count = static_cast<uint64_t>(w) * h;
  const uint64_t record = version == CVLMClient_Core_Map::msc_dwGridVersion0 ? 16 : 20;
  // n is the size of the whole file even when head holds just its first 12 bytes, so Left() is
  // what follows the header. A grid of 64 by 64 needs 4096 records: 81920 bytes at 20 each, 65536
  // at 16.
  return count > r.Left() / record ? 0 : 1;
}

// Cells of the first version (16 bytes: no third layer's tile, which repeats the second's).
void CellsOfVersion0(const uint8_t* p, std::vector<CVLMClient_Core_Map::CCell>& cells) {
  for (CVLMClient_Core_Map::CCell& cell : cells) {
    // Relies on the first 16 bytes of CCell having the file's layout, with Tile2 outside them; a
    // reordered struct would break this copy and the whole-array copies of the newer version.
    std::memcpy(&cell, p, 16);
    p += 16;
    std::memcpy(cell.Tile2, cell.Tile1, 4);
  }
}

}  // namespace

int CVLMClient_Core_Map::ParseGrid(const uint8_t* p, size_t n, int nCols, int nRows, std::vector<CCell>& cells) {
  uint32_t version = 0;
  uint64_t count = 0;
  // A result other than 1 goes back to the caller unchanged, and cells keeps its old contents.
  const int result = CheckGrid(p, n, nCols, nRows, version, count);
  if (result != 1) return result;
  std::vector<CCell> out(static_cast<size_t>(count));
  if (version == msc_dwGridVersion1) {
    // The records as they lie in the file, in one copy.
    if (count != 0) std::memcpy(out.data(), p + 12, static_cast<size_t>(count) * sizeof(CCell));
  } else {
    CellsOfVersion0(p + 12, out);
  }
  cells.swap(out);
  return 1;
}

int CVLMClient_Core_Map::LoadUV() {
  CFileBytes bytes;
  // A file that cannot be read fails without a box, because LoadTerrain can fall back to chunk
  // models; one that is read but damaged is reported.
  if (!ReadWhole(m_strBasePath + L".uv", bytes)) return 0;
  if (!ParseUV(bytes.data(), bytes.size(), m_AtlasRects, m_dwAtlasWidth, m_dwAtlasHeight)) {
    MessageBoxW(nullptr, (m_strBasePath + L".uv").c_str(), L"加载失败", MB_OK);
    return 0;
  }
  return 1;
}

int CVLMClient_Core_Map::LoadGrid() {
  // ParseGrid's checks and cells, with the records read straight into the cells' storage (no
  // copy of the whole file in between). A file that cannot be opened or read leaves the cells
  // alone; a damaged one is reported and clears them.
  const std::wstring path = m_strBasePath + L".grid";
  if (CRXKernel_FileMgr::getSingletonPtr() == nullptr) return 0;
  VLMCommon_MapFile::CFilePieces file(path.c_str());
  if (!file.IsOpen()) return 0;
  // Taken before the header is read, so it is the size of the whole file, as CheckGrid expects.
  const size_t n = file.Left();
  uint8_t head[12];
  // A file of 5 bytes has just those 5 read; CheckGrid gets n = 5 and stops before it looks at the
  // rest of head.
  bool read = file.Bytes(head, std::min(n, sizeof head));
  uint32_t version = 0;
  uint64_t count = 0;
  int result = read ? CheckGrid(head, n, m_MapInfo.m_nGridCol, m_MapInfo.m_nGridRow, version, count) : 0;
  std::vector<CCell> cells;
  if (read && result == 1) {
    cells.resize(static_cast<size_t>(count));
    if (version == msc_dwGridVersion1) {
      read = file.Bytes(cells.data(), static_cast<size_t>(count) * sizeof(CCell));
    } else {
      const size_t bytes = static_cast<size_t>(count) * 16;
      std::unique_ptr<uint8_t[]> v0(new uint8_t[bytes == 0 ? 1 : bytes]);
      read = file.Bytes(v0.get(), bytes);
      if (read) CellsOfVersion0(v0.get(), cells);
    }
  }
  // Leaves before the message boxes and before m_vecCells is touched.
  if (!read) return 0;
  if (result == -2) {
    MessageBoxW(nullptr, L"格子信息与高度信息不对应！", L"", MB_OK);
  } else if (result != 1) {
    MessageBoxW(nullptr, path.c_str(), L"加载失败", MB_OK);
  }
  if (result != 1) {
    m_vecCells.clear();
    return 0;
  }
  // The map's cells are replaced in one step, after the whole grid has arrived.
  m_vecCells.swap(cells);
  return 1;
}

int CVLMClient_Core_Map::LoadTerrain() {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  // The grid is not even opened when the atlas fails. Either failure leads to the chunk models
  // below.
  if (LoadUV() != 0 && LoadGrid() != 0) {
    if (mgr != nullptr) {
      m_pTerrainMaterial = mgr->NewMaterial(m_strBasePath + L".material", CRXGraphics_Material::Callback(),
                                            [](CRXGraphics_Material* m) { OnMaterialLoaded(m); });
      if (m_pTerrainMaterial != nullptr) m_pTerrainMaterial->m_Trace = 1;
    }
    m_dwTerrainType = 1;
    // One piece per block, row-major; each is built when its block first comes into the
    // square kept around the focus (TerrainPiece), before any frame could draw it.
    const size_t blocks = static_cast<size_t>(std::max(0, m_MapInfo.m_nBlockRow)) *
                          static_cast<size_t>(std::max(0, m_MapInfo.m_nBlockCol));
    // Null marks a piece that is not built yet. Block (x, z) has the index z * columns + x, which
    // TerrainPiece computes again.
    m_vecTerrainSubs.assign(blocks, nullptr);
    return 1;
  }
  // An atlas that loaded without its grid is of no use to the chunk models, so its rectangles are
  // dropped.
  m_AtlasRects.clear();
  m_dwTerrainType = 0;
  std::wstring folder = m_strBasePath;
  const size_t slash = folder.find_last_of(L"/\\");
  folder = (slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash)) + L"/TZ";
  // Rows run outside and columns inside, so a chunk's place in m_vecChunks is row * columns +
  // column, the index by which Process picks it.
  for (int k = 0; k < m_MapInfo.m_nBlockRow; ++k) {
    for (int l = 0; l < m_MapInfo.m_nBlockCol; ++l) {
      wchar_t name[16];
      // The column comes first in the name: column 3 of row 12 is "/0312.tz".
      swprintf(name, 16, L"/%02d%02d.tz", l, k);
      CRXGraphics_RC* rc = RX_NEW(CRXGraphics_RC, 1);
      const std::wstring path = folder + name;
      // The path is captured by value, because the callback may run after this pass of the loop
      // has ended and its strings are gone.
      if (mgr == nullptr || rc->Create(path.c_str(), CRXGraphics_C::Callback(),
                                       [path](CRXGraphics_C* c) { OnChunkLoaded(c, path); }, 0) == 0) {
        RX_DELETE(rc);
        // The chunks created so far stay in m_vecChunks, where the next Release frees them.
        return 0;
      }
      m_vecChunks.push_back(rc);
    }
  }
  return 1;
}

void CVLMClient_Core_Map::OnChunkLoaded(CRXGraphics_C* pC, const std::wstring& strPath) {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (pC == nullptr || mgr == nullptr) return;
  std::wstring base = strPath;
  // The extension is cut to build the material names: "TZ/0312.tz" gives
  // "TZ/0312.<mesh>.<sub-mesh>.material".
  const size_t dot = base.find_last_of(L'.');
  if (dot != std::wstring::npos) base.erase(dot);
  for (DWORD m = 0; m < pC->m_Meshes.Size(); ++m) {
    CRXGraphics_Mesh& mesh = pC->m_Meshes.Data()[m];
    for (DWORD s = 0; s < mesh.m_Subs.Size(); ++s) {
      CRXGraphics_Mesh::CSub& sub = mesh.m_Subs.Data()[s];
      // The material the model came with is given back before its pointer is overwritten.
      if (sub.m_pMaterial != nullptr) mgr->DeleteMaterial(&sub.m_pMaterial);
      sub.m_pMaterial = mgr->NewMaterial(base + L"." + mesh.m_Name + L"." + sub.m_Name + L".material",
                                         CRXGraphics_Material::Callback(),
                                         [](CRXGraphics_Material* mat) { OnMaterialLoaded(mat); });
    }
  }
}

void CVLMClient_Core_Map::OnMaterialLoaded(CRXGraphics_Material* pMaterial) {
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  if (pMaterial == nullptr || mgr == nullptr) return;
  // An effect already set is kept, so a second call for the same material does not request
  // another.
  if (pMaterial->m_pFx == nullptr) {
    pMaterial->m_pFx = mgr->NewFx(pMaterial->m_FxName, 1, CRXGraphics_Fx::Callback(), CRXGraphics_Fx::Callback());
  }
  // Texture tracks that are already there mean this step was done; appending again would double
  // them.
  if (pMaterial->m_Textures.Size() != 0) return;
  for (DWORD i = 0; i < pMaterial->m_TextureNames.Size(); ++i) {
    CRXGraphics_Track<unsigned long>& track = pMaterial->m_Textures.Append();
    track.Release();
    for (const auto& key : pMaterial->m_TextureNames.Data()[i].m_Keys) {
      CRXGraphics_Texture* texture =
          mgr->NewTexture(key.second, CRXGraphics_Texture::TYPE_2D_MIP, CRXGraphics_Texture::Callback(),
                          CRXGraphics_Texture::Callback());
      if (texture == nullptr) return;
      // The track stores unsigned long values, so the texture pointer travels as a number under
      // the same key as its name; the draw callbacks cast it back.
      track.m_Keys[key.first] = reinterpret_cast<unsigned long>(texture);
    }
  }
}

DWORD CVLMClient_Core_Map::PowerOf2(DWORD n) {
  // The smallest power of two that is not below n, starting from 2: 0 and 1 give 2, 800 gives 1024
  // and 1024 stays. The bound at 0x80000000 matters for larger n, since one more shift would give
  // 0 and the loop would not end.
  DWORD p = 2;
  while (p < n && p < 0x80000000u) p <<= 1;
  return p;
}

D3DXVECTOR2 CVLMClient_Core_Map::MapAtlasUV(DWORD dwKey, float u, float v) const {
  if (dwKey == 0) return D3DXVECTOR2(0.0f, 0.0f);
  // An unknown key is treated like key 0: both end at (0, 0).
  auto it = m_AtlasRects.find(dwKey);
  return MapRectUV(it == m_AtlasRects.end() ? nullptr : &it->second, u, v);
}

D3DXVECTOR2 CVLMClient_Core_Map::MapRectUV(const CAtlasRect* pRect, float u, float v) const {
  if (pRect == nullptr) return D3DXVECTOR2(0.0f, 0.0f);
  // An atlas one texel wide or high has no span to divide by.
  const float w = m_dwAtlasWidth > 1 ? static_cast<float>(m_dwAtlasWidth - 1) : 1.0f;
  const float h = m_dwAtlasHeight > 1 ? static_cast<float>(m_dwAtlasHeight - 1) : 1.0f;
  const CAtlasRect& rc = *pRect;
  // Edges move a quarter texel inward from the left and top before they are scaled. In an atlas
  // 1025 wide, a rectangle from 0 to 256 runs from 0.25 / 1024 to 256.25 / 1024, about 0.0002 to
  // 0.2502.
  const float l = (static_cast<float>(rc.nLeft) + 0.25f) / w, r = (static_cast<float>(rc.nRight) + 0.25f) / w;
  const float t = (static_cast<float>(rc.nTop) + 0.25f) / h, b = (static_cast<float>(rc.nBottom) + 0.25f) / h;
  return D3DXVECTOR2(l + u * (r - l), t + v * (b - t));
}

namespace {

// What a cell's corners take from its layer's atlas key: the rectangle's edges in atlas
// coordinates and the layer's inset.
struct CRectUV {
  D3DXVECTOR2 lt, span;
  float iu = 0.0f, iv = 0.0f;
};

CRectUV RectUV(const CVLMClient_Core_Map& map, DWORD key, bool bInset) {
  // Key 0 names no rectangle, though a rectangle of key 0 still gives the inset.
  auto found = map.m_AtlasRects.find(key);
  const CVLMClient_Core_Map::CAtlasRect* rect =
      key != 0 && found != map.m_AtlasRects.end() ? &found->second : nullptr;
  CRectUV out;
  if (bInset && found != map.m_AtlasRects.end()) {
    // Rectangles come from the file: their extents are taken in 64 bits.
    const int64_t dx = int64_t{found->second.nRight} - found->second.nLeft;
    const int64_t dy = int64_t{found->second.nBottom} - found->second.nTop;
    // The inset is 1.25 texels as a fraction of the rectangle: about 0.0098 for a width of 128. An
    // extent of 0 keeps the inset at 0 and avoids the division.
    if (dx != 0) out.iu = 1.25f / static_cast<float>(dx);
    if (dy != 0) out.iv = 1.25f / static_cast<float>(dy);
  }
  out.lt = map.MapRectUV(rect, 0.0f, 0.0f);
  // MapRectUV is linear in u and v, so one corner and the span are enough for CellUV to place
  // every point. Without a rectangle both are zero and the cell's corners fall on (0, 0).
  out.span = map.MapRectUV(rect, 1.0f, 1.0f) - out.lt;
  return out;
}

void CellUV(const BYTE* tile, const CRectUV& r, D3DXVECTOR2 out[4]) {
  // A tile count of 0 has no tiles: the whole rectangle is taken as one tile.
  const int uc = tile[0] != 0 ? tile[0] : 1, vc = tile[1] != 0 ? tile[1] : 1;
  const float su = 1.0f / static_cast<float>(uc), sv = 1.0f / static_cast<float>(vc);
  // Tiles are numbered down a column first. With 4 columns, 2 rows and tile 5, q is 2 and s is 1:
  // u runs from 0.5 to 0.75 and v from 0.5 to 1, before the inset.
  const int q = tile[2] / vc, s = tile[2] % vc;
  const float qf = static_cast<float>(q), sf = static_cast<float>(s);
  const D3DXVECTOR2& lt = r.lt;
  const D3DXVECTOR2& span = r.span;
  // The inset narrows the tile on all four sides, so the far edges subtract it where the near ones
  // add it.
  const float u0 = qf * su + r.iu, u1 = (qf + 1.0f) * su - r.iu, v0 = sf * sv + r.iv, v1 = (sf + 1.0f) * sv - r.iv;
  // The corners go round the tile: (u0, v0), (u0, v1), (u1, v1), (u1, v0). The quarter turns below
  // depend on this order.
  D3DXVECTOR2 c[4] = {
      D3DXVECTOR2(lt.x + u0 * span.x, lt.y + v0 * span.y),
      D3DXVECTOR2(lt.x + u0 * span.x, lt.y + v1 * span.y),
      D3DXVECTOR2(lt.x + u1 * span.x, lt.y + v1 * span.y),
      D3DXVECTOR2(lt.x + u1 * span.x, lt.y + v0 * span.y),
  };
  const BYTE flags = tile[3];
  const int f = flags & 7;
  // Bit 4 mirrors the tile in u, before it is turned.
  if (f & 4) {
    std::swap(c[0], c[3]);
    std::swap(c[1], c[2]);
  }
  // The low two bits turn the tile by quarter steps. Vertices lie in rows, with 0 and 1 at the
  // lower z and 2 and 3 at the higher, so walking round the cell visits 0, 2, 3, 1. With k = 1
  // vertex 0 takes c[1], vertex 2 c[2], vertex 3 c[3] and vertex 1 c[0].
  const int k = f & 3;
  out[0] = c[k];
  out[2] = c[(k + 1) % 4];
  out[3] = c[(k + 2) % 4];
  out[1] = c[(k + 3) % 4];
  // Mirrors along x once more, this time after the turn, so it always exchanges the cell's own
  // left and right corners.
  if (flags & 0x40) {
    std::swap(out[0], out[1]);
    std::swap(out[2], out[3]);
  }
  // These three flags pull one corner onto another. Their order counts: with 0x20 and 0x10 both
  // set, corner 1 has already taken corner 2's value, and the second line changes nothing.
  if (flags & 0x20) out[1] = out[2];
  if (flags & 0x10) out[2] = out[1];
  if (flags & 0x08) out[3] = out[0];
}

// The rectangles of the last key seen per layer kind (the base layer takes no inset):
// neighbouring cells mostly share their keys.
class CRectCache {
 public:
  explicit CRectCache(const CVLMClient_Core_Map& map) : m_Map(map) {}
  const CRectUV& Get(DWORD key, bool bInset) {
    // The base layer and the inset layers have separate slots, because one key gives different
    // results with and without the inset.
    Slot& slot = m_Slots[bInset ? 1 : 0];
    // The valid flag keeps a fresh slot, whose key is 0, from passing as a hit for key 0.
    if (!slot.valid || slot.key != key) {
      slot.rect = RectUV(m_Map, key, bInset);
      slot.key = key;
      slot.valid = true;
    }
    // The reference points into the slot: the next request of the same kind with another key
    // overwrites what it shows.
    return slot.rect;
  }

 private:
  struct Slot {
    bool valid = false;
    DWORD key = 0;
    CRectUV rect;
  };
  const CVLMClient_Core_Map& m_Map;
  Slot m_Slots[2];
};

}  // namespace

void CVLMClient_Core_Map::GetCellUV(const CCell& cell, int nLayer, D3DXVECTOR2 out[4]) const {
  const BYTE* tile = nLayer == 0 ? cell.Tile0 : nLayer == 1 ? cell.Tile1 : cell.Tile2;
  // Layers 1 and 2 share the second key and differ in their tile bytes alone.
  const DWORD key = nLayer == 0 ? cell.dwKey0 : cell.dwKey1;
  CellUV(tile, RectUV(*this, key, nLayer != 0), out);
}

void CVLMClient_Core_Map::CellIndices(const CCell& cell, DWORD e, WORD out[6]) {
  // Written one by one: a list built first and copied would be read back before its
  // stores have landed.
  const WORD b = static_cast<WORD>(4 * e);
  // Bit 0x80 chooses the diagonal along which the cell is split: 1 to 2 when it is clear, 0 to 3
  // when it is set. Both forms wind their triangles the same way round, which back-face culling
  // depends on.
  if ((cell.Tile0[3] & 0x80) == 0) {
    out[0] = WORD(b + 1);
    out[1] = b;
    out[2] = WORD(b + 2);
    out[3] = WORD(b + 1);
    out[4] = WORD(b + 2);
    out[5] = WORD(b + 3);
  } else {
    out[0] = WORD(b + 3);
    out[1] = b;
    out[2] = WORD(b + 2);
    out[3] = WORD(b + 3);
    out[4] = WORD(b + 1);
    out[5] = b;
  }
}

void CVLMClient_Core_Map::FillTerrain(int x0, int z0, int x1, int z1, CTerrainVertex* pVertices,
                                      WORD* pIndices) const {
  const int cols = m_MapInfo.m_nGridCol, vcols = m_MapInfo.m_nVertexCol;
  const float cell = m_MapInfo.m_fGridSize;
  // The map-wide coordinate is scaled by a power of two: 100 columns give 800, rounded up to 1024,
  // so a vertex at x = 50 gets 50 * 8 / 1024 = 0.390625.
  const float pu = static_cast<float>(PowerOf2(static_cast<DWORD>(8 * cols)));
  const float pv = static_cast<float>(PowerOf2(static_cast<DWORD>(8 * m_MapInfo.m_nGridRow)));
  CRectCache rects(*this);
  DWORD e = 0;
  for (int z = z0; z < z1; ++z) {
    for (int x = x0; x < x1; ++x, ++e) {
      // The cell is found by its place in the whole map, while e counts from 0 within this piece
      // and places the output.
      const CCell& c = m_vecCells[static_cast<size_t>(z) * cols + x];
      // Without a second key all three layers take the base layer's corners.
      D3DXVECTOR2 uv[3][4];
      CellUV(c.Tile0, rects.Get(c.dwKey0, false), uv[0]);
      const D3DXVECTOR2* layers[3] = {uv[0], uv[0], uv[0]};
      if (c.dwKey1 != 0) {
        // One lookup serves both upper layers; the reference holds until the next cell asks for
        // another key.
        const CRectUV& layer = rects.Get(c.dwKey1, true);
        CellUV(c.Tile1, layer, uv[1]);
        CellUV(c.Tile2, layer, uv[2]);
        layers[1] = uv[1];
        layers[2] = uv[2];
      }
      CellIndices(c, e, pIndices + 6 * e);
      for (int v = 0; v < 4; ++v) {
        const int vx = x + (v & 1), vz = z + (v >> 1);
        // Index into the ground's shared vertices, which have their own column count. Corner 3 of
        // cell (3, 2) is vertex (4, 3): with 101 vertex columns, 3 * 101 + 4 = 307. Neighbouring
        // cells copy the same vertex, since their texture coordinates differ.
        const size_t vi = static_cast<size_t>(vz) * vcols + vx;
        CTerrainVertex& out = pVertices[4 * e + v];
        out.vPos[0] = static_cast<float>(vx) * cell;
        // A vertex beyond the ground data lies at height 0, and its normal points straight up.
        out.vPos[1] = vi < m_GroundData.m_vecHeights.size() ? m_GroundData.m_vecHeights[vi] : 0.0f;
        out.vPos[2] = static_cast<float>(vz) * cell;
        const D3DXVECTOR3 n =
            vi < m_GroundData.m_vecVectors.size() ? m_GroundData.m_vecVectors[vi] : D3DXVECTOR3(0.0f, 1.0f, 0.0f);
        out.vNormal[0] = n.x;
        out.vNormal[1] = n.y;
        out.vNormal[2] = n.z;
        out.vUV0[0] = layers[0][v].x;
        out.vUV0[1] = layers[0][v].y;
        out.vUV1[0] = layers[1][v].x;
        out.vUV1[1] = layers[1][v].y;
        out.vUV2[0] = layers[2][v].x;
        out.vUV2[1] = layers[2][v].y;
        out.vUVMap[0] = out.vPos[0] * 8.0f / pu;
        out.vUVMap[1] = out.vPos[2] * 8.0f / pv;
      }
    }
  }
}

CRXGraphics_Mesh::CSub* CVLMClient_Core_Map::BuildTerrainMesh(int x0, int z0, int x1, int z1) {
  CRXGraphics_Mesh::CSub* sub = RX_NEW(CRXGraphics_Mesh::CSub, 1);
  // An empty or reversed range gives 0 cells. The piece is still returned, without buffers, so its
  // block counts as built.
  const DWORD cells = static_cast<DWORD>(std::max(0, x1 - x0) * std::max(0, z1 - z0));
  sub->m_Stride = sizeof(CTerrainVertex);
  sub->m_VertexCount = 4 * cells;
  sub->m_TriangleCount = 2 * cells;
  sub->m_Mode = 0;
  sub->m_Node = 0;
  // Borrowed: Release clears this pointer before it deletes the piece.
  sub->m_pMaterial = m_pTerrainMaterial;
  if (cells != 0 && sub->m_VB.Create(4 * cells * sizeof(CTerrainVertex), 0, 0, D3DPOOL_MANAGED) != 0 &&
      sub->m_IB.Create(6 * cells, 0, D3DPOOL_MANAGED) != 0) {
    // Every byte of both buffers is written, so their old contents are discarded.
    unsigned char* vb = sub->m_VB.Lock(0, 0, D3DLOCK_DISCARD);
    WORD* ib = sub->m_IB.Lock(0, 0, D3DLOCK_DISCARD);
    if (vb != nullptr && ib != nullptr) {
      FillTerrain(x0, z0, x1, z1, reinterpret_cast<CTerrainVertex*>(vb), ib);
    } else {
      // When just one of the two locks succeeds, that buffer is zeroed rather than left undefined;
      // indices that are all 0 form triangles without area.
      if (vb != nullptr) std::memset(vb, 0, 4 * cells * sizeof(CTerrainVertex));
      if (ib != nullptr) std::memset(ib, 0, 6 * cells * sizeof(WORD));
    }
    if (vb != nullptr) sub->m_VB.Unlock();
    if (ib != nullptr) sub->m_IB.Unlock();
  }
  return sub;
}

CRXGraphics_Mesh::CSub* CVLMClient_Core_Map::TerrainPiece(int x, int z) {
  if (m_dwTerrainType != 1 || x < 0 || z < 0 || x >= m_MapInfo.m_nBlockCol || z >= m_MapInfo.m_nBlockRow) {
    return nullptr;
  }
  const size_t n = static_cast<size_t>(z) * static_cast<size_t>(m_MapInfo.m_nBlockCol) + static_cast<size_t>(x);
  if (n >= m_vecTerrainSubs.size()) return nullptr;
  // A reference to the slot, so the piece built below is stored in the vector and owned by it from
  // then on.
  CRXGraphics_Mesh::CSub*& sub = m_vecTerrainSubs[n];
  if (sub == nullptr) {
    const int cols = m_MapInfo.m_nGridCol, rows = m_MapInfo.m_nGridRow;
    // Clamped to the grid, so blocks at the far edges may be smaller. If a block had 16 cells and
    // the grid 100 columns, block 6 would cover cells 96 to 99.
    const int x0 = std::min(msc_nBlockCells * x, cols), z0 = std::min(msc_nBlockCells * z, rows);
    sub = BuildTerrainMesh(x0, z0, std::min(x0 + msc_nBlockCells, cols), std::min(z0 + msc_nBlockCells, rows));
  }
  return sub;
}

// Chunk terrain has no pieces and answers 1 at once; this method does not wait for the chunk
// models.
int CVLMClient_Core_Map::IsAllLoaded() {
  // Every piece of the grid terrain, built already or when its block comes near, carries
  // the terrain material: the pieces are drawable once it is.
  if (m_vecTerrainSubs.empty()) return 1;
  CRXGraphics_Material* m = m_pTerrainMaterial;
  if (m == nullptr || m->m_Loaded == 0 || m->IsAllTexturesLoaded() == 0 || m->m_pFx == nullptr ||
      m->m_pFx->m_Loaded == 0) {
    return 0;
  }
  return 1;
}

int CVLMClient_Core_Map::LoadBarrier(BYTE byBarrier) {
  if (m_pTableMap == nullptr) return 0;
  std::wstring path = m_pTableMap->m_wstrPath;
  // Barrier 0 has no number in its name: a path "a/b" gives "a/b.barrier" for 0 and "a/b3.barrier"
  // for 3.
  if (byBarrier != 0) path += std::to_wstring(byBarrier);
  path += L".barrier";
  return m_NavigationFinding.Load(path.c_str()) ? 1 : 0;
}

std::wstring CVLMClient_Core_Map::GetLoadInfo() const {
  if (m_pTerrainMaterial == nullptr) return L"null";
  wchar_t text[64];
  // The material's address is cut to 31 bits so that %d prints it without a sign.
  swprintf(text, 64, L"%d %d 1---", static_cast<int>(m_pTerrainMaterial->m_TraceCount),
                static_cast<int>(reinterpret_cast<uintptr_t>(m_pTerrainMaterial) & 0x7FFFFFFF));
  return text + m_pTerrainMaterial->m_TraceText[0] + L"    2---" + m_pTerrainMaterial->m_TraceText[1];
}

void CVLMClient_Core_Map::Process(double dt, const D3DXVECTOR3* pFocus) {
  // The clock runs on even when the method returns early for want of a focus.
  m_dTime += dt;
  m_vecVisibleChunks.clear();
  m_vecVisibleSubs.clear();
  m_vecVisibleBlocks.clear();
  const float bs = m_MapInfo.m_fBlockSize;
  // Written as a negation so that a block size that is not a number is refused as well. The
  // terrain lists are empty by now, while objects already streamed stay as they are.
  if (pFocus == nullptr || !(bs > 0.0f)) return;
  const float fx = pFocus->x / bs, fz = pFocus->z / bs;
  // The bound keeps the conversion to int defined and the block arithmetic below far from
  // overflow.
  if (!std::isfinite(fx) || !std::isfinite(fz) || std::fabs(fx) > 1e6f || std::fabs(fz) > 1e6f) return;
  // With blocks of 64 units a focus at x = 130 lies in block 2, and one at x = -10 counts as block
  // 0.
  const int bx = static_cast<int>(fx), bz = static_cast<int>(fz);  // toward zero
  // The six clip planes of view x projection (inside: a x + b y + c z + d >= 0), which hold
  // whatever the handedness of the camera.
  float planes[6][4];
  const bool haveFrustum = m_pSceneCamera != nullptr;
  if (haveFrustum) {
    const D3DXMATRIX m = m_pSceneCamera->m_View * m_pSceneCamera->m_Proj;
    // Direct3D multiplies row vectors from the left, so each clip coordinate comes from a column
    // of the matrix: rows[0] gives x, rows[1] y, rows[2] z and rows[3] w.
    const float rows[4][4] = {{m._11, m._21, m._31, m._41}, {m._12, m._22, m._32, m._42},
                              {m._13, m._23, m._33, m._43}, {m._14, m._24, m._34, m._44}};
    for (int k = 0; k < 4; ++k) {
      // The planes are x >= -w, x <= w, y >= -w, y <= w, z >= 0 and z <= w. The near plane is z
      // alone, because Direct3D's depth starts at 0 and not at -w.
      planes[0][k] = rows[3][k] + rows[0][k];
      planes[1][k] = rows[3][k] - rows[0][k];
      planes[2][k] = rows[3][k] + rows[1][k];
      planes[3][k] = rows[3][k] - rows[1][k];
      planes[4][k] = rows[2][k];
      planes[5][k] = rows[3][k] - rows[2][k];
    }
  }
  // Radius 2 covers up to 25 blocks around the focus; radius 10 covers up to 441.
  const int radius = m_bWideStream ? 10 : 2;
  for (int z = bz - radius; z <= bz + radius; ++z) {
    for (int x = bx - radius; x <= bx + radius; ++x) {
      if (x < 0 || z < 0 || x >= m_MapInfo.m_nBlockCol || z >= m_MapInfo.m_nBlockRow) continue;
      // A block coming into the kept square gets its terrain piece, seen or not, so that
      // turning the camera builds nothing.
      CRXGraphics_Mesh::CSub* piece = TerrainPiece(x, z);
      bool seen = true;
      if (haveFrustum) {
        // The block's box from height -100 to 100 is out when all its corners lie outside one plane.
        const D3DXVECTOR3 lo(x * bs, -100.0f, z * bs), hi((x + 1) * bs, 100.0f, (z + 1) * bs);
        for (const float* p : planes) {
          int outside = 0;
          for (int i = 0; i < 8; ++i) {
            // The three bits of i choose the corner: i = 5 takes the high x, the low y and the
            // high z.
            const float cx = (i & 1) ? hi.x : lo.x, cy = (i & 2) ? hi.y : lo.y, cz = (i & 4) ? hi.z : lo.z;
            if (p[0] * cx + p[1] * cy + p[2] * cz + p[3] < 0.0f) ++outside;
          }
          // The test errs towards drawing: a box beyond a corner of the view, with no single plane
          // shutting out all eight points, still counts as seen.
          if (outside == 8) {
            seen = false;
            break;
          }
        }
      }
      if (!seen) continue;
      // The same row-major index under which LoadTerrain stored the chunks.
      const size_t n = static_cast<size_t>(z) * m_MapInfo.m_nBlockCol + x;
      if (m_dwTerrainType == 1) {
        if (piece != nullptr) m_vecVisibleSubs.push_back(piece);
      } else if (n < m_vecChunks.size()) {
        m_vecVisibleChunks.push_back(m_vecChunks[n]);
      }
      m_vecVisibleBlocks.emplace_back(x, z);
    }
  }
  // Has to follow the loop above, since UpdateCells picks the visible objects from
  // m_vecVisibleBlocks.
  UpdateObjCells(bx, bz);
  if (m_bGrass != 0) UpdateGrassCells(bx, bz);
}

void CVLMClient_Core_Map::UpdateObjCells(int bx, int bz) { UpdateCells(m_Objs, bx, bz, false); }

void CVLMClient_Core_Map::UpdateGrassCells(int bx, int bz) { UpdateCells(m_Grass, bx, bz, true); }

void CVLMClient_Core_Map::UpdateCells(CObjSet& set, int bx, int bz, bool bGrass) {
  // The keep radius must not be smaller than the load radius, or the blocks between the two would
  // be freed and created again on each call. A larger one spares reloading when the focus moves
  // back and forth over a block's edge.
  const int keep = KeepRadius(), load = LoadRadius();
  for (auto it = set.LiveBlocks.begin(); it != set.LiveBlocks.end();) {
    if (std::abs(it->first.first - bx) > keep || std::abs(it->first.second - bz) > keep) {
      for (DWORD index : it->second) ReleaseLive(set, index);
      it = set.LiveBlocks.erase(it);
    } else {
      ++it;
    }
  }
  for (int z = bz - load; z <= bz + load; ++z) {
    // Costs little for a block that is already live: LoadCell returns as soon as it finds the
    // block.
    for (int x = bx - load; x <= bx + load; ++x) LoadCell(set, x, z, bGrass);
  }
  set.Visible.clear();
  for (const auto& block : m_vecVisibleBlocks) {
    if (std::abs(block.first - bx) > load || std::abs(block.second - bz) > load) continue;
    auto live = set.LiveBlocks.find(block);
    if (live == set.LiveBlocks.end()) continue;
    for (DWORD index : live->second) {
      auto obj = set.LiveObjs.find(index);
      // An object can belong to several visible blocks; as Visible is a set, it is processed and
      // drawn once.
      if (obj != set.LiveObjs.end()) set.Visible.insert(obj->second.pObj);
    }
  }
  // Objects are given the map's running time, not the length of the frame.
  for (CVLMClient_Core_3DObj* obj : set.Visible) obj->Process(m_dTime, 0x7FFFFFFF, 0x7FFFFFFF);
}

void CVLMClient_Core_Map::LoadCell(CObjSet& set, int x, int z, bool bGrass) {
  const CVLMCommon_MapObj& file = set.File;
  if (x < 0 || z < 0 || x >= m_MapInfo.m_nBlockCol || z >= m_MapInfo.m_nBlockRow) return;
  // The object file has its own size, which may be smaller than the map's.
  if (x >= file.m_nColumns || z >= file.m_nRows) return;
  const std::pair<int, int> key(x, z);
  if (set.LiveBlocks.count(key) != 0) return;
  const size_t n = static_cast<size_t>(z) * file.m_nColumns + x;
  if (n >= file.m_vecCells.size()) return;
  // The block keeps its own copy of the index list, from which ReleaseLive later gives the
  // references back. An empty list is stored too and marks the block as done.
  std::vector<DWORD>& indices = set.LiveBlocks[key] = file.m_vecCells[n];
  const int state = m_pGameState != nullptr ? *m_pGameState : 0;
  // The form is fixed when the object is created: a later change of state does not reach objects
  // that are already live.
  const int format = state == 6 || state == 11 || state == 12 ? 1 : 0;
  for (DWORD index : indices) {
    auto live = set.LiveObjs.find(index);
    if (live != set.LiveObjs.end()) {
      // An object listed by two blocks is made once and counted twice: the first block to leave
      // lowers the count to 1, the second frees the object.
      ++live->second.nRef;
      continue;
    }
    if (index >= file.m_vecObjs.size()) continue;  // an index past the records names nothing
    const CVLMCommon_MapObj::CVLMCommon_ObjInfo& info = file.m_vecObjs[index];
    CVLMClient_Core_3DObj* obj = RX_NEW(CVLMClient_Core_3DObj, 1);
    // An object that cannot be made gets no entry in LiveObjs; the searches in UpdateCells and
    // ReleaseLive then pass over its index.
    if (obj->Create(info.m_wstrName.c_str(), info.m_wstrName.c_str(), format) == 0) {
      MessageBoxW(nullptr, info.m_wstrName.c_str(), L"加载失败", MB_OK);
      RX_DELETE(obj);
      continue;
    }
    // Colour variants belong to objects, not to grass, and are requested just on maps whose grass
    // file loaded.
    if (!bGrass && m_bGrass != 0) obj->LoadColorEx(ColorExPath(index).c_str());
    obj->SetPos(info.m_vPos.x, info.m_vPos.y, info.m_vPos.z);
    obj->SetScale(info.m_fScale);
    obj->SetDir(info.m_fDir);
    obj->SetRotX(info.m_fTilt);
    set.LiveObjs[index] = CLiveObj{1, obj};
  }
}

std::wstring CVLMClient_Core_Map::ColorExPath(DWORD dwIndex) const {
  const size_t slash = m_strBasePath.find_last_of(L"/\\");
  const std::wstring folder = (slash == std::wstring::npos ? std::wstring() : m_strBasePath.substr(0, slash)) + L"/obj";
  // For a base path "a/b" and index 17 this is "a/obj/17.diffuse".
  return folder + L"/" + std::to_wstring(dwIndex) + L".diffuse";
}

void CVLMClient_Core_Map::ReleaseLive(CObjSet& set, DWORD dwIndex) {
  auto live = set.LiveObjs.find(dwIndex);
  if (live == set.LiveObjs.end()) return;
  if (--live->second.nRef <= 0) {
    // Visible has to forget the pointer before the object is freed, or a draw before the next
    // rebuild would use it.
    set.Visible.erase(live->second.pObj);
    RX_DELETE(live->second.pObj);
    set.LiveObjs.erase(live);
  }
}

CRXGraphics_Material* CVLMClient_Core_Map::FirstTerrainMaterial() const {
  // The grid pieces share the one terrain material, so the first visible piece answers for them
  // all.
  if (m_dwTerrainType == 1) return m_vecVisibleSubs.empty() ? nullptr : m_vecVisibleSubs.front()->m_pMaterial;
  if (m_vecVisibleChunks.empty()) return nullptr;
  const CRXGraphics_C* c = m_vecVisibleChunks.front()->m_pC;
  // A chunk whose model or first mesh is not there gives null, and the callbacks then bind no
  // textures.
  if (c == nullptr || c->m_Meshes.Size() == 0 || c->m_Meshes.Data()[0].m_Subs.Size() == 0) return nullptr;
  return c->m_Meshes.Data()[0].m_Subs.Data()[0].m_pMaterial;
}

void CVLMClient_Core_Map::OnDrawTerrain(CRXGraphics_Fx* pFx, DWORD, DWORD) {
  if (pFx == nullptr || pFx->m_Loaded == 0 || pFx->m_pEffect == nullptr) return;
  ID3DXEffect* effect = pFx->m_pEffect;
  // Red, green and blue are taken from 0xAARRGGBB and scaled to 0 to 1: 0x80 becomes about 0.502.
  // Alpha is set to 1 whatever the file holds.
  const float fog[4] = {((m_MapInfo.m_dwFogColor >> 16) & 0xFF) / 255.0f, ((m_MapInfo.m_dwFogColor >> 8) & 0xFF) / 255.0f,
                        (m_MapInfo.m_dwFogColor & 0xFF) / 255.0f, 1.0f};
  effect->SetBool("g_bFog", m_MapInfo.m_dwFogOn != 0);
  effect->SetFloatArray("g_FogColor", fog, 4);
  // Distances become fractions of the depth range: a fog start of 50 gives about 0.125.
  effect->SetFloat("g_FogStartDepth", m_MapInfo.m_fFogStart / kDepthRange);
  effect->SetFloat("g_FogEndDepth", m_MapInfo.m_fFogEnd / kDepthRange);
  if (m_pSceneCamera != nullptr) effect->SetFloatArray("g_CameraPos", &m_pSceneCamera->m_Eye.x, 3);
  effect->SetFloat("g_Jingshen", kDepthRange);
  const int state = m_pGameState != nullptr ? *m_pGameState : 0;
  const CShadowInfo* shadow = m_pShadowInfo;
  // Shadow values are set just in the states in which LoadCell creates objects in form 1.
  if (shadow != nullptr && shadow->bOn != 0 && (state == 6 || state == 11 || state == 12)) {
    D3DXVECTOR3 light(100.0f, -100.0f, 100.0f);
    D3DXVec3Normalize(&light, &light);
    effect->SetFloatArray("g_vLightDir", &light.x, 3);
    // The light follows the hero, 25 units above and 12 back along both x and z.
    const D3DXVECTOR3 lightPos = shadow->vHero + D3DXVECTOR3(-12.0f, 25.0f, -12.0f);
    effect->SetFloatArray("g_LightPos", &lightPos.x, 3);
    if (m_pSceneCamera != nullptr) {
      D3DXVECTOR3 back = m_pSceneCamera->m_Eye - m_pSceneCamera->m_At;
      D3DXVec3Normalize(&back, &back);
      // A point 20 units from the camera's target towards its eye, so the value does not change
      // with the zoom.
      const D3DXVECTOR3 eyePos = m_pSceneCamera->m_At + back * 20.0f;
      effect->SetFloatArray("g_EyePos", &eyePos.x, 3);
    }
    effect->SetTexture("g_DepthTex", shadow->pDepthTex);
    // View before projection, as row vectors require; the reverse order would give another
    // transform.
    const D3DXMATRIX lightWVP = shadow->LightView * shadow->LightProj;
    effect->SetMatrix("g_lightWVP", &lightWVP);
    // The size of one shadow-map texel: 1 / 1024 for a map of 1024. A size of 0 gives 1 and avoids
    // the division.
    effect->SetFloat("g_texScaler", shadow->fMapSize > 0.0f ? 1.0f / shadow->fMapSize : 1.0f);
  }
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  // Pass 1 ends here with the effect's values set; the textures below are bound in pass 0 alone.
  if (graphics == nullptr || graphics->m_Envionment.m_Pass != 0) return;
  CRXGraphics_Material* material = FirstTerrainMaterial();
  if (material == nullptr || material->m_Textures.Size() != 2) return;
  // Start at 0, so a track that delivers nothing leads to a null texture and not to a stray
  // pointer.
  unsigned long t0 = 0, t1 = 0;
  material->m_Textures.Data()[0].Get(0.0f, &t0);
  material->m_Textures.Data()[1].Get(0.0f, &t1);
  auto* tex0 = reinterpret_cast<CRXGraphics_Texture*>(t0);
  auto* tex1 = reinterpret_cast<CRXGraphics_Texture*>(t1);
  // Stages 0 to 2 take the same texture, one for each terrain layer; stage 3 takes the second one.
  for (DWORD stage = 0; stage < 3; ++stage) graphics->m_pDevice->SetTexture(stage, tex0 ? tex0->m_pTexture : nullptr);
  graphics->m_pDevice->SetTexture(3, tex1 ? tex1->m_pTexture : nullptr);
}

void CVLMClient_Core_Map::OnDrawTerrainSimple(CRXGraphics_Fx* pFx, DWORD, DWORD) {
  (void)pFx;
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  CRXGraphics_Material* material = FirstTerrainMaterial();
  if (graphics == nullptr || material == nullptr || material->m_Textures.Size() != 2) return;
  unsigned long t0 = 0;
  material->m_Textures.Data()[0].Get(0.0f, &t0);
  auto* tex0 = reinterpret_cast<CRXGraphics_Texture*>(t0);
  // Binds the first texture for the three layers as OnDrawTerrain does, but leaves stage 3 and the
  // effect's values alone.
  for (DWORD stage = 0; stage < 3; ++stage) graphics->m_pDevice->SetTexture(stage, tex0 ? tex0->m_pTexture : nullptr);
}

int CVLMClient_Core_Map::DrawTerrainPass(DWORD dwPass, bool bSimple) {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  CRXGraphics_RenderPool* pool = CRXGraphics_RenderPool::getSingletonPtr();
  if (graphics == nullptr || pool == nullptr) return 0;
  // Grid vertices are already in world coordinates. World, pass, colour and callback are shared by
  // everything that draws, so they are set anew here instead of relying on what the last draw
  // left.
  D3DXMatrixIdentity(&graphics->m_Envionment.m_World);
  graphics->m_Envionment.m_Pass = dwPass;
  graphics->m_Envionment.m_Color = D3DXCOLOR(1.0f, 1.0f, 1.0f, 1.0f);
  if (bSimple) {
    graphics->m_Envionment.m_Callback = [this](CRXGraphics_Fx* fx, DWORD a, DWORD b) { OnDrawTerrainSimple(fx, a, b); };
  } else {
    graphics->m_Envionment.m_Callback = [this](CRXGraphics_Fx* fx, DWORD a, DWORD b) { OnDrawTerrain(fx, a, b); };
  }
  // The terrain type fills one of these two lists and leaves the other empty, so both can be
  // pushed without a test.
  for (CRXGraphics_Mesh::CSub* sub : m_vecVisibleSubs) pool->Push(sub, nullptr);
  for (CRXGraphics_RC* rc : m_vecVisibleChunks) pool->Push(rc, nullptr);
  const int n = static_cast<int>(pool->Process());
  return n;
}

int CVLMClient_Core_Map::DrawTerrain() { return DrawTerrainPass(0, false); }

// Uses the same callback as DrawTerrain; the pass number makes it stop before it binds the
// textures.
int CVLMClient_Core_Map::DrawTerrainShadowed() { return DrawTerrainPass(1, false); }

int CVLMClient_Core_Map::DrawTerrainSimple() { return DrawTerrainPass(2, true); }

int CVLMClient_Core_Map::DrawObj() {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (graphics == nullptr) return 0;
  D3DXMatrixIdentity(&graphics->m_Envionment.m_World);
  graphics->m_Envionment.m_Pass = 0;
  graphics->m_Envionment.m_Color = D3DXCOLOR(1.0f, 1.0f, 1.0f, 1.0f);
  graphics->m_Envionment.m_Callback = [this](CRXGraphics_Fx* fx, DWORD a, DWORD b) { OnDrawTerrain(fx, a, b); };
  int drawn = 0;
  // The two front-end scenes skip the test of single objects and draw whatever lies in a visible
  // block.
  const bool frontEnd = m_dwMapID == 6666 || m_dwMapID == 6667;
  for (CVLMClient_Core_3DObj* obj : m_Objs.Visible) {
    // Without grass the block test in Process is enough; with it, each object must also pass its
    // own screen test.
    if (m_bGrass == 0 || frontEnd || obj->IsOnScreen(1) != 0) {
      obj->Draw();
      ++drawn;
    }
  }
  if (m_bGrass != 0) {
    // Grass is drawn by visible block, without a test for each object, and counts towards the
    // result.
    for (CVLMClient_Core_3DObj* obj : m_Grass.Visible) {
      obj->Draw();
      ++drawn;
    }
  }
  return drawn;
}
