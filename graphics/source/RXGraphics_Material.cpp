/*
 * Keeps a material's parameters as tracks of values keyed by frame, converts them to and from XML
 * and a binary block, and applies them to an effect for a given frame. Load leads through
 * Callback_Thread to ParseXML, and then Callback_Process informs the owner; LoadEx and SaveEx work
 * at once on a file already open, through Reader and Writer. Reading fills in names only, so
 * Active does nothing until m_pFx holds a compiled effect. Release hands the effect and textures
 * back to the manager.
 */
#include "RXGraphics_Material.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "RXGraphics.h"
#include "RXGraphics_Fx.h"
#include "RXGraphics_Mgr.h"
#include "RXGraphics_Texture.h"
#include "RXGraphics_Xml.h"
#include "RXKernel_AsynFileMgr.h"
#include "RXKernel_Memory.h"
#include "RXKernel_String.h"

namespace {

using RXGraphics_Xml::IsName;

// ---- binary block ----

class Writer {
public:
  // The file stays the caller's and is not closed here.
  explicit Writer(FILE* file) : m_File(file) {}
  void U32(DWORD v) { std::fwrite(&v, 4, 1, m_File); }
  void I32(int v) { std::fwrite(&v, 4, 1, m_File); }
  void F32(float v) { std::fwrite(&v, 4, 1, m_File); }
  // The count n is in floats, not bytes.
  void Floats(const float* v, int n) { std::fwrite(v, 4, static_cast<size_t>(n), m_File); }
  // u32 count of UTF-16 units, then the units.
  void Wide(const std::wstring& text) {
    // Two units per character leave room for surrogate pairs, plus one for the terminator: 3
    // characters get 7 units.
    std::vector<WCHAR> units(text.size() * 2 + 1);
    const unsigned long written =
        CRXKernel_String::StrCpy(units.data(), text.c_str(), static_cast<unsigned long>(units.size()));
    // Takes off the terminator, which the file does not store; a result of 0 writes a bare count
    // of 0.
    const DWORD count = written > 0 ? static_cast<DWORD>(written - 1) : 0;
    U32(count);
    std::fwrite(units.data(), 2, count, m_File);
  }
  // u32 byte count, then the UTF-8 bytes.
  void Utf8(const std::wstring& text) {
    std::string bytes;
    CRXKernel_String::Unicode2UTF8(text.c_str(), bytes);
    U32(static_cast<DWORD>(bytes.size()));
    std::fwrite(bytes.data(), 1, bytes.size(), m_File);
  }

private:
  FILE* m_File;
};

// Reads never past the loaded bytes; a count whose entries cannot fit in what remains
// fails the whole read.
class Reader {
public:
  explicit Reader(CRXKernel_AsynFile* file) : m_File(file) {}
  bool Bytes(void* out, DWORD n) {
    // Failure sticks: once m_Ok is false every later read fails too, so callers can chain reads
    // with && and look at the outcome once.
    if (!m_Ok || Remaining() < n || m_File->Read(out, n) != n) return Fail();
    return true;
  }
  bool U32(DWORD* v) { return Bytes(v, 4); }
  // A count of entries of the given size that fit in the remaining bytes.
  bool Count(DWORD* n, DWORD entry) {
    if (!U32(n)) return false;
    // Multiplied in 64 bits: a count of 0x40000000 with 8-byte entries would wrap to 0 in 32 bits
    // and pass the test.
    if (static_cast<unsigned long long>(*n) * entry > Remaining()) return Fail();
    return true;
  }
  bool Wide(std::wstring* out) {
    DWORD count = 0;
    if (!Count(&count, 2)) return false;
    // Allocated after Count has bounded the size by the bytes left; the extra zero unit terminates
    // the text.
    std::vector<WCHAR> units(static_cast<size_t>(count) + 1, 0);
    if (count > 0 && !Bytes(units.data(), count * 2)) return false;
    std::vector<wchar_t> wide(static_cast<size_t>(count) + 1, 0);
    CRXKernel_String::StrCpy(wide.data(), units.data(), static_cast<unsigned long>(wide.size()));
    // Assigned as a terminated string, so text after an embedded zero unit is dropped.
    out->assign(wide.data());
    return true;
  }
  template <class T>
  bool Track(CRXGraphics_Track<T>& track) {
    DWORD n = 0;
    // Each entry is a 4-byte frame and the value: 20 bytes for a colour, 12 for a UV step. When a
    // frame occurs twice, the later value replaces the earlier.
    if (!Count(&n, 4 + sizeof(T))) return false;
    for (DWORD i = 0; i < n; ++i) {
      float frame = 0;
      T value;
      if (!Bytes(&frame, 4) || !Bytes(&value, sizeof(T))) return false;
      if (frame == frame) track.m_Keys[frame] = value;  // a NaN frame has no place in the order
    }
    return true;
  }
  bool ok() const { return m_Ok; }

private:
  DWORD Remaining() const {
    // Testing the position first keeps the unsigned subtraction below from wrapping.
    if (m_File->m_nState != CRXKernel_AsynFile::STATE_LOADED || m_File->m_dwPos >= m_File->m_dwSize) return 0;
    return m_File->m_dwSize - m_File->m_dwPos;
  }
  bool Fail() {
    m_Ok = false;
    m_File->Seek(0, 2);
    return false;
  }
  CRXKernel_AsynFile* m_File;
  bool m_Ok = true;
};

// Values in files: the binary entries store these types.
static_assert(sizeof(D3DXCOLOR) == 16 && sizeof(D3DXVECTOR2) == 8, "file layouts");

template <class T, class Write>
void WriteTrack(Writer& out, const CRXGraphics_Track<T>& track, Write write) {
  // Count, then frame and value pairs in the order of m_Keys: the layout Reader::Track expects.
  // The caller's write decides how a value is stored.
  out.U32(static_cast<DWORD>(track.m_Keys.size()));
  for (const auto& key : track.m_Keys) {
    out.F32(key.first);
    write(key.second);
  }
}

int AtLeastOne(int n) { return n < 1 ? 1 : n; }

// ---- XML ----

float Number(const char* text) { return static_cast<float>(std::strtod(text != nullptr ? text : "", nullptr)); }

std::string Format(const char* format, double a) {
  // Enough for "%f" of the largest float: a sign, 39 digits, the point and 6 decimals make 47
  // characters.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, a);
  return buffer;
}

std::string Decimal(int n) { return std::to_string(n); }

TiXmlElement* Key(TiXmlElement* parent, float frame, const std::string& value) {
  TiXmlElement* key = new TiXmlElement("key");
  // "%g" keeps six significant digits: 12.5 is written as 12.5, and 1234567 as 1.23457e+06.
  key->SetAttribute("frame", Format("%g", frame).c_str());
  key->SetAttribute("value", value.c_str());
  // The parent owns the key from here on and deletes it with the document.
  parent->LinkEndChild(key);
  return key;
}

std::string Floats(const float* v, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    if (i > 0) text += ' ';
    text += Format("%f", v[i]);
  }
  return text;
}

const std::wstring& FirstName(const CRXGraphics_Track<std::wstring>& track) {
  // Static, so that the returned reference outlives the call.
  static const std::wstring empty;
  return track.m_Keys.empty() ? empty : track.m_Keys.begin()->second;
}

// Texture tracks carry the texture's pointer as an integer value; 0 means no texture.
CRXGraphics_Texture* AsTexture(unsigned long value) { return reinterpret_cast<CRXGraphics_Texture*>(value); }

}  // namespace

CRXGraphics_Material::CRXGraphics_Material()
    : m_pAsynFile(nullptr),
      m_Loaded(0),
      m_UVTrans(0.0f, 0.0f),
      m_UVRotate(0.0f),
      m_TileX(1),
      m_TileY(1),
      m_pFx(nullptr),
      m_AllTexturesLoaded(0),
      m_Trace(0),
      m_TraceCount(0) {}

CRXGraphics_Material::~CRXGraphics_Material() { Release(); }

void CRXGraphics_Material::Load(const wchar_t* path, const Callback& onThread, const Callback& onProcess) {
  m_FileName = path != nullptr ? path : L"";
  m_ThreadCallback = onThread;
  m_ProcessCallback = onProcess;
  CRXKernel_AsynFileMgr* loader = CRXKernel_AsynFileMgr::getSingletonPtr();
  if (loader == nullptr) {
    return;
  }
  // A request still pending would deliver into this object along with the new one, so it is closed
  // first.
  if (m_pAsynFile != nullptr) {
    loader->Close(&m_pAsynFile);
  }
  m_pAsynFile = loader->Open(
      m_FileName.c_str(), 1, [this](CRXKernel_AsynFile* file) { Callback_Thread(file); },
      [this](CRXKernel_AsynFile* file) { Callback_Process(file); }, 1);
}

void CRXGraphics_Material::Callback_Thread(CRXKernel_AsynFile* pFile) {
  if (pFile->m_nState == CRXKernel_AsynFile::STATE_NOTFOUND) {
    return;
  }
  ParseXML(pFile->m_pBuffer);
}

void CRXGraphics_Material::Callback_Process(CRXKernel_AsynFile* pFile) {
  m_pAsynFile = nullptr;  // freed by the kernel right after this returns
  if (pFile->m_nState == CRXKernel_AsynFile::STATE_NOTFOUND) {
    return;
  }
  // Called before m_Loaded becomes 1, and not at all for a file that was not found.
  if (m_ProcessCallback) {
    m_ProcessCallback(this);
  }
  m_Loaded = 1;
}

// Stops with 0 at the first element or attribute it does not know. What was read up to there stays
// in the tracks, but the thread callback runs only after the whole document was accepted.
int CRXGraphics_Material::ParseXML(const char* pText) {
  TiXmlDocument doc;
  if (!RXGraphics_Xml::Parse(pText, doc)) {
    return 0;
  }
  const TiXmlElement* root = doc.RootElement();
  const TiXmlAttribute* fx = root->FirstAttribute();
  if (fx == nullptr || !IsName(fx->Name(), "fx")) {
    return 0;
  }
  CRXKernel_String::Ansi2Unicode(fx->Value(), m_FxName);

  // The frame read last, per element kind.
  enum { kTexture, kDraw, kColor, kTimeColor, kUVStep, kTile, kKinds };
  // These live for the whole document, so a key without a frame reuses the last one of its kind,
  // even from an earlier element; before any is read it is 0.
  float frames[kKinds] = {};

  // Walks the "key" children of an element; store(value text, frame) files one value.
  auto keys = [&frames](const TiXmlElement* element, int kind, auto store) {
    for (const TiXmlElement* key = element->FirstChildElement(); key != nullptr; key = key->NextSiblingElement()) {
      if (!IsName(key->Value(), "key")) return false;
      // Attributes take effect in file order. Frame 10 followed by value 3 stores 3 at 10; with
      // the value first, the 3 would go to the frame read before.
      for (const TiXmlAttribute* a = key->FirstAttribute(); a != nullptr; a = a->Next()) {
        if (IsName(a->Name(), "frame")) {
          frames[kind] = Number(a->Value());
        } else if (IsName(a->Name(), "value")) {
          if (frames[kind] == frames[kind]) store(a->Value(), frames[kind]);  // NaN frames have no order
        } else {
          return false;
        }
      }
    }
    return true;
  };
  // The element's own "value" attribute (and nothing else).
  auto ownValue = [](const TiXmlElement* element, const char** value) {
    *value = nullptr;
    // An element without attributes passes with a null value, and the caller then keeps its
    // current setting; any attribute other than value fails.
    for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
      if (!IsName(a->Name(), "value")) return false;
      *value = a->Value();
    }
    return true;
  };
  auto colour = [](const char* text) {
    float c[4] = {0, 0, 0, 0};
    // Components missing from the text stay 0: "1 0.5" gives (1, 0.5, 0, 0).
    std::sscanf(text, "%f %f %f %f", &c[0], &c[1], &c[2], &c[3]);
    return D3DXCOLOR(c[0], c[1], c[2], c[3]);
  };

  for (const TiXmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
    const char* name = e->Value();
    bool ok = true;
    if (IsName(name, "texture")) {
      // Each texture element opens a slot of its own, so the order of the elements is the order of
      // the slots.
      CRXGraphics_Track<std::wstring>& track = m_TextureNames.Append();
      track.Release();  // a reused slot may hold an old track
      ok = keys(e, kTexture, [&track](const char* v, float f) { CRXKernel_String::UTF82Unicode(v, track.m_Keys[f]); });
    } else if (IsName(name, "draw")) {
      ok = keys(e, kDraw, [this](const char* v, float f) { m_DrawTrack.m_Keys[f] = std::atoi(v); });
    } else if (IsName(name, "color")) {
      ok = keys(e, kColor, [&](const char* v, float f) { m_ColorTrack.m_Keys[f] = colour(v); });
    } else if (IsName(name, "timecolor")) {
      ok = keys(e, kTimeColor, [&](const char* v, float f) { m_TimeColorTrack.m_Keys[f] = colour(v); });
    } else if (IsName(name, "uvtrans")) {
      const char* value = nullptr;
      ok = ownValue(e, &value);
      // Scans straight into the members: a text with one number changes x and leaves y.
      if (ok && value != nullptr) std::sscanf(value, "%f %f", &m_UVTrans.x, &m_UVTrans.y);
    } else if (IsName(name, "uvrotate")) {
      const char* value = nullptr;
      ok = ownValue(e, &value);
      if (ok && value != nullptr) m_UVRotate = Number(value);
    } else if (IsName(name, "uvstep")) {
      ok = keys(e, kUVStep, [this](const char* v, float f) {
        D3DXVECTOR2 step(0, 0);
        std::sscanf(v, "%f %f", &step.x, &step.y);
        m_UVStepTrack.m_Keys[f] = step;
      });
    } else if (IsName(name, "tile")) {
      const char* value = nullptr;
      ok = ownValue(e, &value);
      if (ok && value != nullptr) {
        std::sscanf(value, "%d %d", &m_TileX, &m_TileY);
        // Readers divide by the tile counts.
        m_TileX = AtLeastOne(m_TileX);
        m_TileY = AtLeastOne(m_TileY);
      }
      // The tile element carries both an own value and keys; testing ok first keeps a bad
      // attribute from being hidden by good keys.
      ok = ok && keys(e, kTile, [this](const char* v, float f) {
             unsigned long cell = 0;
             std::sscanf(v, "%lu", &cell);
             m_TileTrack.m_Keys[f] = cell;
           });
    } else {
      ok = false;
    }
    if (!ok) {
      return 0;
    }
  }
  if (m_ThreadCallback) {
    m_ThreadCallback(this);
  }
  return 1;
}

int CRXGraphics_Material::Save(const wchar_t* path) {
  if (path == nullptr) {
    return 0;
  }
  TiXmlDocument doc;
  TiXmlElement* root = new TiXmlElement("root");
  // Ownership passes to the document, so no return path below has to delete the nodes.
  doc.LinkEndChild(root);
  std::string text;
  CRXKernel_String::Unicode2UTF8(m_FxName.c_str(), text);
  root->SetAttribute("fx", text.c_str());
  auto child = [root](const char* name) {
    TiXmlElement* e = new TiXmlElement(name);
    root->LinkEndChild(e);
    return e;
  };
  // A slot is reduced to the name with its lowest frame, stored at frame 0; a slot without keys
  // gives an empty name.
  for (uint32_t i = 0; i < m_TextureNames.Size(); ++i) {
    CRXKernel_String::Unicode2UTF8(FirstName(m_TextureNames.Data()[i]).c_str(), text);
    Key(child("texture"), 0.0f, text);
  }
  // This and the later elements are written even for an empty track; ParseXML reads them back as
  // no keys.
  TiXmlElement* e = child("draw");
  for (const auto& key : m_DrawTrack.m_Keys) Key(e, key.first, Decimal(key.second));
  e = child("color");
  // Passes the four floats of the colour as an array starting at r, in the order r, g, b, a.
  for (const auto& key : m_ColorTrack.m_Keys) Key(e, key.first, Floats(&key.second.r, 4));
  e = child("timecolor");
  for (const auto& key : m_TimeColorTrack.m_Keys) Key(e, key.first, Floats(&key.second.r, 4));
  child("uvtrans")->SetAttribute("value", Floats(&m_UVTrans.x, 2).c_str());
  child("uvrotate")->SetAttribute("value", Format("%f", m_UVRotate).c_str());
  e = child("uvstep");
  for (const auto& key : m_UVStepTrack.m_Keys) Key(e, key.first, Floats(&key.second.x, 2));
  e = child("tile");
  e->SetAttribute("value", (Decimal(m_TileX) + " " + Decimal(m_TileY)).c_str());
  for (const auto& key : m_TileTrack.m_Keys) Key(e, key.first, Decimal(static_cast<int>(key.second)));

  FILE* file = _wfopen(path, L"wb");
  if (file == nullptr) {
    return 0;
  }
  const bool printed = doc.SaveFile(file);
  // Buffered data may reach the disk only at the close, so a failing fclose counts as a failed
  // save.
  const bool closed = std::fclose(file) == 0;
  return printed && closed ? 1 : 0;
}

void CRXGraphics_Material::SaveEx(FILE* pFile, unsigned long mode) {
  if (pFile == nullptr) {
    return;
  }
  Writer out(pFile);
  // Mode 1 is the reduced form: one texture name in UTF-8, with no effect name, UV rotation or UV
  // steps. Any other value writes the full block, whose field order LoadEx depends on.
  const bool full = mode != 1;
  if (full) {
    out.Wide(m_FxName);
    out.U32(m_TextureNames.Size());
    for (uint32_t i = 0; i < m_TextureNames.Size(); ++i) {
      out.F32(0.0f);
      out.Wide(FirstName(m_TextureNames.Data()[i]));
    }
  } else {
    // Without texture slots an empty name is written, so the field is present in each block.
    out.Utf8(m_TextureNames.Size() > 0 ? FirstName(m_TextureNames.Data()[0]) : std::wstring());
  }
  WriteTrack(out, m_DrawTrack, [&out](int v) { out.I32(v); });
  WriteTrack(out, m_ColorTrack, [&out](const D3DXCOLOR& c) { out.Floats(&c.r, 4); });
  WriteTrack(out, m_TimeColorTrack, [&out](const D3DXCOLOR& c) { out.Floats(&c.r, 4); });
  out.Floats(&m_UVTrans.x, 2);
  if (full) {
    out.F32(m_UVRotate);
    WriteTrack(out, m_UVStepTrack, [&out](const D3DXVECTOR2& v) { out.Floats(&v.x, 2); });
  }
  out.I32(m_TileX);
  out.I32(m_TileY);
  WriteTrack(out, m_TileTrack, [&out](unsigned long v) { out.U32(static_cast<DWORD>(v)); });
}

int CRXGraphics_Material::LoadEx(CRXKernel_AsynFile* pFile) {
  // Set before any check, so it is 1 even when the read fails.
  m_Loaded = 1;
  if (pFile == nullptr) {
    return 0;
  }
  Reader in(pFile);
  DWORD slots = 0;
  // The smallest slot takes 8 bytes: a 4-byte frame and the 4-byte count of an empty name.
  if (!in.Wide(&m_FxName) || !in.Count(&slots, 8)) {
    return 0;
  }
  for (DWORD i = 0; i < slots; ++i) {
    float frame = 0;
    std::wstring name;
    if (!in.Bytes(&frame, 4) || !in.Wide(&name)) {
      return 0;
    }
    CRXGraphics_Track<std::wstring>& track = m_TextureNames.Append();
    track.Release();
    // A NaN frame leaves the slot empty but still in the list, so later slots keep their index.
    if (frame == frame) track.m_Keys[frame] = name;
  }
  // Read into locals that start from the current values; the members change only when the whole
  // chain below succeeded.
  float uv[2] = {m_UVTrans.x, m_UVTrans.y};
  int tiles[2] = {m_TileX, m_TileY};
  bool ok = in.Track(m_DrawTrack) && in.Track(m_ColorTrack) && in.Track(m_TimeColorTrack) && in.Bytes(uv, 8) &&
            in.Bytes(&m_UVRotate, 4) && in.Track(m_UVStepTrack) && in.Bytes(tiles, 8);
  if (in.ok()) {
    m_UVTrans = D3DXVECTOR2(uv[0], uv[1]);
    // Raised to at least 1, as in ParseXML, because the counts serve as divisors.
    m_TileX = AtLeastOne(tiles[0]);
    m_TileY = AtLeastOne(tiles[1]);
  }
  if (ok) {
    DWORD n = 0;
    // Read as 4-byte frame plus 4-byte cell, matching the U32 that SaveEx writes, whatever the
    // size of the track's unsigned long.
    ok = in.Count(&n, 8);
    for (DWORD i = 0; ok && i < n; ++i) {
      float frame = 0;
      DWORD cell = 0;
      ok = in.Bytes(&frame, 4) && in.U32(&cell);
      if (ok && frame == frame) m_TileTrack.m_Keys[frame] = cell;
    }
  }
  return ok ? 1 : 0;
}

// Meant to be called for each pass before drawing: binds the textures for the frame, then sets the
// UV offset and the tint, and may switch the blend mode. The textures' route depends on whether
// this pass has a pixel shader.
void CRXGraphics_Material::Active(float frame, unsigned long pass) {
  CRXGraphics* graphics = CRXGraphics::getSingletonPtr();
  if (m_pFx == nullptr || m_pFx->m_pEffect == nullptr || graphics == nullptr) {
    return;
  }
  ID3DXEffect* effect = m_pFx->m_pEffect;
  std::wstring* trace = nullptr;
  if (m_Trace != 0) {
    // The two buffers take turns (count 0 uses the first, 1 the second, 2 the first again), so the
    // previous call's text survives this one.
    trace = &m_TraceText[m_TraceCount % 2];
    trace->clear();
    ++m_TraceCount;
    // Gathered once, as pointers to each track's first frame and value; Release empties the lists
    // together with the textures.
    if (m_TraceKeys.empty()) {
      for (uint32_t i = 0; i < m_Textures.Size(); ++i) {
        const auto& keys = m_Textures.Data()[i].m_Keys;
        m_TraceKeys.push_back(keys.empty() ? nullptr : &keys.begin()->first);
        m_TraceValues.push_back(keys.empty() ? nullptr : &keys.begin()->second);
      }
    }
  }
  // The size test comes first, so a pass beyond the list counts as one without a pixel shader.
  const bool pixelShader = pass < m_pFx->m_PassShaders.Size() && m_pFx->m_PassShaders.Data()[pass] != nullptr;
  for (uint32_t i = 0; i < m_Textures.Size(); ++i) {
    // The lists were built on an earlier call or just now; if the number of textures has changed
    // since, indexing them by i would not match.
    if (trace != nullptr && m_TraceKeys.size() == m_Textures.Size()) {
      char line[128];
      std::snprintf(line, sizeof line, "track:%d    float:%f    dword:%lu  ", static_cast<int>(i),
                    m_TraceKeys[i] != nullptr ? static_cast<double>(*m_TraceKeys[i]) : 0.0,
                    m_TraceValues[i] != nullptr ? *m_TraceValues[i] : 0ul);
      trace->append(line, line + std::strlen(line));
    }
    unsigned long value = 0;
    IDirect3DBaseTexture9* texture = nullptr;
    // With no value or a null texture the binding below is null, which replaces whatever was set
    // there before.
    if (m_Textures.Data()[i].Get(frame, &value) != 0 && AsTexture(value) != nullptr) {
      texture = AsTexture(value)->m_pTexture;
    }
    // A pixel shader gets its textures by effect parameter, g_Texture0 for slot 0 and so on;
    // otherwise the slot number is the device's texture stage.
    if (pixelShader) {
      char parameter[32];
      std::snprintf(parameter, sizeof parameter, "g_Texture%d", static_cast<int>(i));
      effect->SetTexture(parameter, texture);
    } else if (graphics->m_pDevice != nullptr) {
      graphics->m_pDevice->SetTexture(i, texture);
    }
  }
  const CRXGraphics_Envionment& environment = graphics->m_Envionment;
  D3DXVECTOR2 uv(0.0f, 0.0f);
  m_UVStepTrack.Get(frame, &uv);
  // Scrolling is speed times time on top of the step: 0.1 at time 30 adds 3.0.
  uv.x += static_cast<float>(m_UVTrans.x * environment.m_Time);
  uv.y += static_cast<float>(m_UVTrans.y * environment.m_Time);
  effect->SetFloatArray("g_UVTrans", &uv.x, 2);
  // White is neutral in the multiplication below, so it is the starting value.
  D3DXCOLOR colour(1.0f, 1.0f, 1.0f, 1.0f);
  m_ColorTrack.Get(frame, &colour);
  // The tint is a product per channel: a material alpha of 0.5 under an environment alpha of 0.5
  // gives 0.25.
  colour.r *= environment.m_Color.r;
  colour.g *= environment.m_Color.g;
  colour.b *= environment.m_Color.b;
  colour.a *= environment.m_Color.a;
  effect->SetFloatArray("g_Color", &colour.r, 4);
  // Only the environment's alpha is tested, not the material's own. Additive and multiplying modes
  // are left alone, since alpha blending would replace them.
  if (environment.m_Color.a < 1.0f && graphics->m_Mode != CRXGraphics::MODE_ADD &&
      graphics->m_Mode != CRXGraphics::MODE_MUL) {
    graphics->SetMode(CRXGraphics::MODE_ALPHABLEND, 1);
  }
}

int CRXGraphics_Material::IsAllTexturesLoaded() {
  // A positive answer is remembered until Release, so the tracks are not walked again; textures
  // added after it are not examined.
  if (m_AllTexturesLoaded != 0) {
    return 1;
  }
  for (uint32_t i = 0; i < m_Textures.Size(); ++i) {
    for (const auto& key : m_Textures.Data()[i].m_Keys) {
      const CRXGraphics_Texture* texture = AsTexture(key.second);
      // Null entries count as loaded, and so does a material without textures.
      if (texture != nullptr && texture->m_Loaded == 0) {
        return 0;
      }
    }
  }
  m_AllTexturesLoaded = 1;
  return 1;
}

// Copies the description alone. m_pFx and m_Textures stay behind because each material gives its
// own back in Release, and shared ones would be returned twice. The caller owns the result, which
// is null when allocation fails.
CRXGraphics_Material* CRXGraphics_Material::Clone() {
  CRXGraphics_Material* copy = RX_NEW(CRXGraphics_Material, 1);
  if (copy == nullptr) {
    return nullptr;
  }
  copy->m_FxName = m_FxName;
  for (uint32_t i = 0; i < m_TextureNames.Size(); ++i) copy->m_TextureNames.Append() = m_TextureNames.Data()[i];
  copy->m_DrawTrack = m_DrawTrack;
  copy->m_ColorTrack = m_ColorTrack;
  copy->m_TimeColorTrack = m_TimeColorTrack;
  copy->m_UVTrans = m_UVTrans;
  copy->m_UVRotate = m_UVRotate;
  copy->m_UVStepTrack = m_UVStepTrack;
  copy->m_TileX = m_TileX;
  copy->m_TileY = m_TileY;
  copy->m_TileTrack = m_TileTrack;
  return copy;
}

// Compares the same fields that Clone copies; file name, loading state, effect and loaded textures
// play no part.
bool CRXGraphics_Material::operator==(const CRXGraphics_Material& other) const {
  if (m_FxName != other.m_FxName || m_TextureNames.Size() != other.m_TextureNames.Size()) {
    return false;
  }
  for (uint32_t i = 0; i < m_TextureNames.Size(); ++i) {
    if (!(m_TextureNames.Data()[i] == other.m_TextureNames.Data()[i])) return false;
  }
  return m_DrawTrack == other.m_DrawTrack && m_ColorTrack == other.m_ColorTrack &&
         m_TimeColorTrack == other.m_TimeColorTrack && m_UVTrans == other.m_UVTrans &&
         m_UVRotate == other.m_UVRotate && m_UVStepTrack == other.m_UVStepTrack && m_TileX == other.m_TileX &&
         m_TileY == other.m_TileY && m_TileTrack == other.m_TileTrack;
}

void CRXGraphics_Material::Release() {
  CRXKernel_AsynFileMgr* loader = CRXKernel_AsynFileMgr::getSingletonPtr();
  if (m_pAsynFile != nullptr && loader != nullptr) {
    loader->Close(&m_pAsynFile);
  }
  // Nulled outside the test too, for the case that the file manager no longer exists.
  m_pAsynFile = nullptr;
  m_Loaded = 0;
  m_ThreadCallback.clear();
  m_ProcessCallback.clear();
  m_FxName.clear();
  m_TextureNames.Clear();
  m_DrawTrack.Release();
  m_ColorTrack.Release();
  m_TimeColorTrack.Release();
  m_UVStepTrack.Release();
  m_TileTrack.Release();
  // m_FileName stays: it is the resource manager's key, and DeleteMaterial finds the node
  // by it after a Release.
  CRXGraphics_Mgr* mgr = CRXGraphics_Mgr::getSingletonPtr();
  // Without a manager the pointers are merely dropped below.
  if (mgr != nullptr) {
    mgr->DeleteFx(&m_pFx);
    for (uint32_t i = 0; i < m_Textures.Size(); ++i) {
      // Gives back one texture per key, so a texture held by two keys is returned twice.
      for (auto& key : m_Textures.Data()[i].m_Keys) {
        // A local copy, because DeleteTexture takes the address of a typed pointer while the track
        // stores an integer.
        CRXGraphics_Texture* texture = AsTexture(key.second);
        mgr->DeleteTexture(&texture);
      }
    }
  }
  m_pFx = nullptr;
  m_Textures.Clear();
  // These pointers lead into the keys just cleared; once empty, the lists are gathered anew by the
  // next traced Active.
  m_TraceKeys.clear();
  m_TraceValues.clear();
  m_AllTexturesLoaded = 0;
}
