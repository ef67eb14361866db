// The recording back end (nothing is drawn) and the text form of recorded calls.
#include <cstdio>

#include "tzp_d3d9_local.h"

namespace tzp {

namespace {

// Pairs a numeric D3D9 constant with its spelling in the headers. The three tables below hold
// these pairs, and D3D9Call::Text searches them through Find, so a logged argument reads as a name
// instead of a bare number.
struct Name {
  DWORD value;
  const char* name;
};

// The # operator turns the argument into text as written, so value and spelling come from one
// token and cannot drift apart.
#define TZ_NAME(x) {x, #x}
// Find scans this table from the front, so the order of entries does not affect correctness. A
// state left out of it is printed as "unknown".
const Name kRenderStates[] = {
    TZ_NAME(D3DRS_ZENABLE), TZ_NAME(D3DRS_FILLMODE), TZ_NAME(D3DRS_SHADEMODE), TZ_NAME(D3DRS_ZWRITEENABLE),
    TZ_NAME(D3DRS_ALPHATESTENABLE), TZ_NAME(D3DRS_LASTPIXEL), TZ_NAME(D3DRS_SRCBLEND), TZ_NAME(D3DRS_DESTBLEND),
    TZ_NAME(D3DRS_CULLMODE), TZ_NAME(D3DRS_ZFUNC), TZ_NAME(D3DRS_ALPHAREF), TZ_NAME(D3DRS_ALPHAFUNC),
    TZ_NAME(D3DRS_DITHERENABLE), TZ_NAME(D3DRS_ALPHABLENDENABLE), TZ_NAME(D3DRS_FOGENABLE),
    TZ_NAME(D3DRS_SPECULARENABLE), TZ_NAME(D3DRS_FOGCOLOR), TZ_NAME(D3DRS_FOGTABLEMODE), TZ_NAME(D3DRS_FOGSTART),
    TZ_NAME(D3DRS_FOGEND), TZ_NAME(D3DRS_FOGDENSITY), TZ_NAME(D3DRS_RANGEFOGENABLE), TZ_NAME(D3DRS_STENCILENABLE),
    TZ_NAME(D3DRS_STENCILFAIL), TZ_NAME(D3DRS_STENCILZFAIL), TZ_NAME(D3DRS_STENCILPASS), TZ_NAME(D3DRS_STENCILFUNC),
    TZ_NAME(D3DRS_STENCILREF), TZ_NAME(D3DRS_STENCILMASK), TZ_NAME(D3DRS_STENCILWRITEMASK),
    TZ_NAME(D3DRS_TEXTUREFACTOR), TZ_NAME(D3DRS_WRAP0), TZ_NAME(D3DRS_WRAP1), TZ_NAME(D3DRS_WRAP2),
    TZ_NAME(D3DRS_WRAP3), TZ_NAME(D3DRS_WRAP4), TZ_NAME(D3DRS_WRAP5), TZ_NAME(D3DRS_WRAP6), TZ_NAME(D3DRS_WRAP7),
    TZ_NAME(D3DRS_CLIPPING), TZ_NAME(D3DRS_LIGHTING), TZ_NAME(D3DRS_AMBIENT), TZ_NAME(D3DRS_FOGVERTEXMODE),
    TZ_NAME(D3DRS_COLORVERTEX), TZ_NAME(D3DRS_LOCALVIEWER), TZ_NAME(D3DRS_NORMALIZENORMALS),
    TZ_NAME(D3DRS_DIFFUSEMATERIALSOURCE), TZ_NAME(D3DRS_SPECULARMATERIALSOURCE),
    TZ_NAME(D3DRS_AMBIENTMATERIALSOURCE), TZ_NAME(D3DRS_EMISSIVEMATERIALSOURCE), TZ_NAME(D3DRS_VERTEXBLEND),
    TZ_NAME(D3DRS_CLIPPLANEENABLE), TZ_NAME(D3DRS_POINTSIZE), TZ_NAME(D3DRS_POINTSIZE_MIN),
    TZ_NAME(D3DRS_POINTSPRITEENABLE), TZ_NAME(D3DRS_POINTSCALEENABLE), TZ_NAME(D3DRS_POINTSCALE_A),
    TZ_NAME(D3DRS_POINTSCALE_B), TZ_NAME(D3DRS_POINTSCALE_C), TZ_NAME(D3DRS_MULTISAMPLEANTIALIAS),
    TZ_NAME(D3DRS_MULTISAMPLEMASK), TZ_NAME(D3DRS_PATCHEDGESTYLE), TZ_NAME(D3DRS_DEBUGMONITORTOKEN),
    TZ_NAME(D3DRS_POINTSIZE_MAX), TZ_NAME(D3DRS_INDEXEDVERTEXBLENDENABLE), TZ_NAME(D3DRS_COLORWRITEENABLE),
    TZ_NAME(D3DRS_TWEENFACTOR), TZ_NAME(D3DRS_BLENDOP), TZ_NAME(D3DRS_POSITIONDEGREE), TZ_NAME(D3DRS_NORMALDEGREE),
    TZ_NAME(D3DRS_SCISSORTESTENABLE), TZ_NAME(D3DRS_SLOPESCALEDEPTHBIAS), TZ_NAME(D3DRS_ANTIALIASEDLINEENABLE),
    TZ_NAME(D3DRS_MINTESSELLATIONLEVEL), TZ_NAME(D3DRS_MAXTESSELLATIONLEVEL), TZ_NAME(D3DRS_ADAPTIVETESS_X),
    TZ_NAME(D3DRS_ADAPTIVETESS_Y), TZ_NAME(D3DRS_ADAPTIVETESS_Z), TZ_NAME(D3DRS_ADAPTIVETESS_W),
    TZ_NAME(D3DRS_ENABLEADAPTIVETESSELLATION), TZ_NAME(D3DRS_TWOSIDEDSTENCILMODE), TZ_NAME(D3DRS_CCW_STENCILFAIL),
    TZ_NAME(D3DRS_CCW_STENCILZFAIL), TZ_NAME(D3DRS_CCW_STENCILPASS), TZ_NAME(D3DRS_CCW_STENCILFUNC),
    TZ_NAME(D3DRS_COLORWRITEENABLE1), TZ_NAME(D3DRS_COLORWRITEENABLE2), TZ_NAME(D3DRS_COLORWRITEENABLE3),
    TZ_NAME(D3DRS_BLENDFACTOR), TZ_NAME(D3DRS_SRGBWRITEENABLE), TZ_NAME(D3DRS_DEPTHBIAS), TZ_NAME(D3DRS_WRAP8),
    TZ_NAME(D3DRS_WRAP9), TZ_NAME(D3DRS_WRAP10), TZ_NAME(D3DRS_WRAP11), TZ_NAME(D3DRS_WRAP12), TZ_NAME(D3DRS_WRAP13),
    TZ_NAME(D3DRS_WRAP14), TZ_NAME(D3DRS_WRAP15), TZ_NAME(D3DRS_SEPARATEALPHABLENDENABLE),
    TZ_NAME(D3DRS_SRCBLENDALPHA), TZ_NAME(D3DRS_DESTBLENDALPHA), TZ_NAME(D3DRS_BLENDOPALPHA),
};

// Kept apart from the render states because the enumerations reuse the same small numbers; the
// method name has to decide which table applies.
const Name kStageStates[] = {
    TZ_NAME(D3DTSS_COLOROP),        TZ_NAME(D3DTSS_COLORARG1),    TZ_NAME(D3DTSS_COLORARG2),
    TZ_NAME(D3DTSS_ALPHAOP),        TZ_NAME(D3DTSS_ALPHAARG1),    TZ_NAME(D3DTSS_ALPHAARG2),
    TZ_NAME(D3DTSS_BUMPENVMAT00),   TZ_NAME(D3DTSS_BUMPENVMAT01), TZ_NAME(D3DTSS_BUMPENVMAT10),
    TZ_NAME(D3DTSS_BUMPENVMAT11),   TZ_NAME(D3DTSS_TEXCOORDINDEX), TZ_NAME(D3DTSS_BUMPENVLSCALE),
    TZ_NAME(D3DTSS_BUMPENVLOFFSET), TZ_NAME(D3DTSS_TEXTURETRANSFORMFLAGS), TZ_NAME(D3DTSS_COLORARG0),
    TZ_NAME(D3DTSS_ALPHAARG0),      TZ_NAME(D3DTSS_RESULTARG),    TZ_NAME(D3DTSS_CONSTANT),
};

const Name kSamplerStates[] = {
    TZ_NAME(D3DSAMP_ADDRESSU),     TZ_NAME(D3DSAMP_ADDRESSV),      TZ_NAME(D3DSAMP_ADDRESSW),
    TZ_NAME(D3DSAMP_BORDERCOLOR),  TZ_NAME(D3DSAMP_MAGFILTER),     TZ_NAME(D3DSAMP_MINFILTER),
    TZ_NAME(D3DSAMP_MIPFILTER),    TZ_NAME(D3DSAMP_MIPMAPLODBIAS), TZ_NAME(D3DSAMP_MAXMIPLEVEL),
    TZ_NAME(D3DSAMP_MAXANISOTROPY), TZ_NAME(D3DSAMP_SRGBTEXTURE),  TZ_NAME(D3DSAMP_ELEMENTINDEX),
    TZ_NAME(D3DSAMP_DMAPOFFSET),
};
#undef TZ_NAME

// Taking the array by reference lets N be deduced, so a table can grow without a separate count.
// The argument stays 64 bits wide in the comparison, so a value above 32 bits matches no entry
// rather than being cut down to one that does.
template <size_t N>
const char* Find(const Name (&table)[N], uint64_t value) {
  for (const auto& entry : table) {
    if (entry.value == value) {
      return entry.name;
    }
  }
  // The fallback is a literal, so the result is never null and, like the names themselves, stays
  // valid for the whole run.
  return "unknown";
}

// Small values are printed in decimal and larger ones in hex, which suits colours and pointers:
// 65535 gives "65535" and 65536 gives "0x10000". The longest hex form is 18 characters, well
// within the buffer.
std::string Number(uint64_t value) {
  char text[32];
  if (value < 0x10000) {
    std::snprintf(text, sizeof(text), "%llu", static_cast<unsigned long long>(value));
  } else {
    std::snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(value));
  }
  return text;
}

// A back end without pixels. Draws() returning false makes Surface::GpuOnly false, so even render
// targets keep ordinary memory and their locks never reach ReadSurface or WriteSurface. The pixel
// operations report false because there is nothing to copy from or to.
class RecordBackend final : public d3d9::Backend {
public:
  bool Draws() const override { return false; }
  void Clear(d3d9::DeviceState&, DWORD, const D3DRECT*, DWORD, D3DCOLOR, float, DWORD) override {}
  // Clearing the dirty bits marks the state as consumed by this draw; otherwise changes would pile
  // up across draws.
  void Draw(d3d9::DeviceState& state, const d3d9::DrawCall&) override { state.dirty = 0; }
  bool ReadSurface(d3d9::Surface*, const RECT&, uint8_t*, uint32_t) override { return false; }
  bool WriteSurface(d3d9::Surface*, const RECT&, const uint8_t*, uint32_t) override { return false; }
  bool StretchRect(d3d9::Surface*, const RECT&, d3d9::Surface*, const RECT&, D3DTEXTUREFILTERTYPE) override {
    return false;
  }
  bool ColorFill(d3d9::Surface*, const RECT&, D3DCOLOR) override { return false; }
  // Reports success so that a frame loop carries on although nothing is shown.
  HRESULT Present(d3d9::Surface*, const RECT&, const RECT*, HWND) override { return D3D_OK; }
  bool ReadFront(HWND, UINT, UINT, uint8_t*, uint32_t) override { return false; }
  void Forget(d3d9::Surface*) override {}
  // A fixed figure in bytes: 512 shifted left by 20 is 536870912, or 512 MiB.
  UINT AvailableTextureMemory() const override { return 512u << 20; }
};

}  // namespace

// Returns "unknown" for a state missing from the table, so the result can be printed without a
// null check.
const char* D3D9RenderStateName(DWORD state) { return Find(kRenderStates, state); }

// Builds "method(arg, arg)" and picks a name table from the method and the argument's position.
// SetRenderState with {7, 1} becomes "SetRenderState(D3DRS_ZENABLE, 1)"; a call without arguments
// gives "method()".
std::string D3D9Call::Text() const {
  std::string text = method + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) {
      text += ", ";
    }
    if (i == 0 && method == "SetRenderState") {
      // Here the state comes first. In the two cases below argument 0 is the stage or sampler
      // index and stays a number, so the name lookup applies to argument 1.
      text += Find(kRenderStates, args[i]);
    } else if (i == 1 && method == "SetTextureStageState") {
      text += Find(kStageStates, args[i]);
    } else if (i == 1 && method == "SetSamplerState") {
      text += Find(kSamplerStates, args[i]);
    } else {
      text += Number(args[i]);
    }
  }
  return text + ")";
}

namespace d3d9 {

std::unique_ptr<Backend> CreateRecordBackend() { return std::make_unique<RecordBackend>(); }

// Chosen for calls that pass a braced list. Exceptions from growing the log stop here, so failing
// to record a call does not make the logged device call fail.
void CallLog::Add(const char* method, std::initializer_list<uint64_t> args) {
  try {
    m_Calls.push_back({method, args});
  } catch (const std::exception&) {
    WarnOnce("IDirect3DDevice9: the call log is full; calls are no longer recorded");
  }
}

// For argument lists built at run time. The vector is taken by value and moved into the entry, so
// a caller that passes a temporary pays for no second copy.
void CallLog::Add(const char* method, std::vector<uint64_t> args) {
  try {
    m_Calls.push_back({method, std::move(args)});
  } catch (const std::exception&) {
    WarnOnce("IDirect3DDevice9: the call log is full; calls are no longer recorded");
  }
}

}  // namespace d3d9
}  // namespace tzp
