// Drawing through GL: the device state applied by dirty group, vertex input, generated
// fixed-function programs and their uniforms.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "tzp_d3d9_gl_backend.h"

namespace tzp {
namespace d3d9 {

namespace {

// Used for both the depth and the stencil function. D3DCMP_ALWAYS and any value outside the
// enumeration end in the default, so an odd state value lets pixels pass and never raises a GL
// error.
GLenum Compare(DWORD func) {
  switch (func) {
    case D3DCMP_NEVER:
      return GL_NEVER;
    case D3DCMP_LESS:
      return GL_LESS;
    case D3DCMP_EQUAL:
      return GL_EQUAL;
    case D3DCMP_LESSEQUAL:
      return GL_LEQUAL;
    case D3DCMP_GREATER:
      return GL_GREATER;
    case D3DCMP_NOTEQUAL:
      return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL:
      return GL_GEQUAL;
    default:
      return GL_ALWAYS;
  }
}

// The names cross over: Direct3D's plain INCR and DECR wrap around, while GL's plain GL_INCR and
// GL_DECR clamp. INCRSAT therefore becomes GL_INCR, and INCR becomes GL_INCR_WRAP. With an 8-bit
// value of 255, the first stays at 255 and the second goes to 0. KEEP and unknown values share the
// default.
GLenum StencilOp(DWORD op) {
  switch (op) {
    case D3DSTENCILOP_ZERO:
      return GL_ZERO;
    case D3DSTENCILOP_REPLACE:
      return GL_REPLACE;
    case D3DSTENCILOP_INCRSAT:
      return GL_INCR;
    case D3DSTENCILOP_DECRSAT:
      return GL_DECR;
    case D3DSTENCILOP_INVERT:
      return GL_INVERT;
    case D3DSTENCILOP_INCR:
      return GL_INCR_WRAP;
    case D3DSTENCILOP_DECR:
      return GL_DECR_WRAP;
    default:
      return GL_KEEP;
  }
}

// Handles single factors only. The two "both" values describe a pair and are resolved in BlendPair
// before this is reached; as a destination they would fall into the default, GL_ONE.
GLenum BlendFactor(DWORD blend) {
  switch (blend) {
    case D3DBLEND_ZERO:
      return GL_ZERO;
    case D3DBLEND_ONE:
      return GL_ONE;
    case D3DBLEND_SRCCOLOR:
      return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
      return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
      return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
      return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
      return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
      return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
      return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
      return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
      return GL_SRC_ALPHA_SATURATE;
    case D3DBLEND_BLENDFACTOR:
      return GL_CONSTANT_COLOR;
    case D3DBLEND_INVBLENDFACTOR:
      return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
      return GL_ONE;
  }
}

// The two factors of a blend pair; the "both" forms set the destination too.
void BlendPair(DWORD source, DWORD dest, GLenum* s, GLenum* d) {
  // The "both" values are recognised in the source state only, and the destination state is then
  // ignored.
  if (source == D3DBLEND_BOTHSRCALPHA) {
    *s = GL_SRC_ALPHA;
    *d = GL_ONE_MINUS_SRC_ALPHA;
  } else if (source == D3DBLEND_BOTHINVSRCALPHA) {
    *s = GL_ONE_MINUS_SRC_ALPHA;
    *d = GL_SRC_ALPHA;
  } else {
    *s = BlendFactor(source);
    *d = BlendFactor(dest);
  }
}

GLenum BlendOp(DWORD op) {
  switch (op) {
    case D3DBLENDOP_SUBTRACT:
      return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT:
      return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN:
      return GL_MIN;
    case D3DBLENDOP_MAX:
      return GL_MAX;
    default:
      return GL_FUNC_ADD;
  }
}

// D3DTADDRESS_WRAP and unknown modes share the default, GL_REPEAT. The border colour that
// D3DTADDRESS_BORDER needs is set separately in ApplySampler.
GLenum Address(DWORD mode) {
  switch (mode) {
    case D3DTADDRESS_MIRROR:
      return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
      return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER:
      return GL_CLAMP_TO_BORDER;
    case D3DTADDRESS_MIRRORONCE:
      return GL_MIRROR_CLAMP_TO_EDGE;
    default:
      return GL_REPEAT;
  }
}

// Triangle lists and unknown types share the default. The vertex count is not derived here; the
// draw call already carries it.
GLenum Primitive(D3DPRIMITIVETYPE type) {
  switch (type) {
    case D3DPT_POINTLIST:
      return GL_POINTS;
    case D3DPT_LINELIST:
      return GL_LINES;
    case D3DPT_LINESTRIP:
      return GL_LINE_STRIP;
    case D3DPT_TRIANGLESTRIP:
      return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
      return GL_TRIANGLE_FAN;
    default:
      return GL_TRIANGLES;
  }
}

// How a Direct3D vertex element type is described to GL. size is GL's size argument, which can be
// the token GL_BGRA and so is no component count; components holds the real number, which
// ApplyProgram needs for texture coordinates. A size of 0 marks a type that cannot be fed to GL.
struct AttribFormat {
  GLint size;
  GLenum type;
  GLboolean normalized;
  uint8_t components;
};

// A D3DCOLOR lies in memory as blue, green, red, alpha, which GL_BGRA reorders; GL accepts that
// token only with normalised data. The packed 10-10-10 types must be declared to GL with size 4
// although only three components count, hence the differing last number. Unknown and unused types
// return size 0, and BuildLayout skips them.
AttribFormat AttribOf(BYTE type) {
  switch (type) {
    case D3DDECLTYPE_FLOAT1:
      return {1, GL_FLOAT, GL_FALSE, 1};
    case D3DDECLTYPE_FLOAT2:
      return {2, GL_FLOAT, GL_FALSE, 2};
    case D3DDECLTYPE_FLOAT3:
      return {3, GL_FLOAT, GL_FALSE, 3};
    case D3DDECLTYPE_FLOAT4:
      return {4, GL_FLOAT, GL_FALSE, 4};
    case D3DDECLTYPE_D3DCOLOR:
      return {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, 4};
    case D3DDECLTYPE_UBYTE4:
      return {4, GL_UNSIGNED_BYTE, GL_FALSE, 4};
    case D3DDECLTYPE_UBYTE4N:
      return {4, GL_UNSIGNED_BYTE, GL_TRUE, 4};
    case D3DDECLTYPE_SHORT2:
      return {2, GL_SHORT, GL_FALSE, 2};
    case D3DDECLTYPE_SHORT4:
      return {4, GL_SHORT, GL_FALSE, 4};
    case D3DDECLTYPE_SHORT2N:
      return {2, GL_SHORT, GL_TRUE, 2};
    case D3DDECLTYPE_SHORT4N:
      return {4, GL_SHORT, GL_TRUE, 4};
    case D3DDECLTYPE_USHORT2N:
      return {2, GL_UNSIGNED_SHORT, GL_TRUE, 2};
    case D3DDECLTYPE_USHORT4N:
      return {4, GL_UNSIGNED_SHORT, GL_TRUE, 4};
    case D3DDECLTYPE_UDEC3:
      return {4, GL_UNSIGNED_INT_2_10_10_10_REV, GL_FALSE, 3};
    case D3DDECLTYPE_DEC3N:
      return {4, GL_INT_2_10_10_10_REV, GL_TRUE, 3};
    case D3DDECLTYPE_FLOAT16_2:
      return {2, GL_HALF_FLOAT, GL_FALSE, 2};
    case D3DDECLTYPE_FLOAT16_4:
      return {4, GL_HALF_FLOAT, GL_FALSE, 4};
    default:
      return {0, 0, GL_FALSE, 0};
  }
}

// The attribute location of an element; -1 for what the fixed-function stage does not read.
int LocationOf(const D3DVERTEXELEMENT9& e) {
  switch (e.Usage) {
    case D3DDECLUSAGE_POSITION:
    case D3DDECLUSAGE_POSITIONT:
      return e.UsageIndex == 0 ? kAttrPosition : -1;
    case D3DDECLUSAGE_BLENDWEIGHT:
      return e.UsageIndex == 0 ? kAttrBlendWeight : -1;
    case D3DDECLUSAGE_BLENDINDICES:
      return e.UsageIndex == 0 ? kAttrBlendIndices : -1;
    case D3DDECLUSAGE_NORMAL:
      return e.UsageIndex == 0 ? kAttrNormal : -1;
    case D3DDECLUSAGE_PSIZE:
      return e.UsageIndex == 0 ? kAttrPointSize : -1;
    case D3DDECLUSAGE_COLOR:
      return e.UsageIndex < 2 ? kAttrColor0 + e.UsageIndex : -1;
    case D3DDECLUSAGE_TEXCOORD:
      return e.UsageIndex < 8 ? kAttrTexcoord0 + e.UsageIndex : -1;
    default:
      return -1;
  }
}

// Direct3D's row-vector product, so Multiply(world, view) applies world first. The result is built
// in a local, so out may be the same matrix as a or b.
void Multiply(const D3DMATRIX& a, const D3DMATRIX& b, D3DMATRIX& out) {
  D3DMATRIX r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    }
  }
  out = r;
}

// Copies the sixteen floats in Direct3D's row order without transposing; ApplyUniforms relies on
// this layout when it uploads with GL_FALSE.
void Store(const D3DMATRIX& m, float out[16]) { std::memcpy(out, &m, sizeof(float) * 16); }

void Value(const D3DCOLORVALUE& c, float out[4]) {
  out[0] = c.r;
  out[1] = c.g;
  out[2] = c.b;
  out[3] = c.a;
}

// Table fog by eye distance when the projection keeps the eye depth in w.
bool EyeFog(const D3DMATRIX& projection) { return projection._34 != 0.0f; }

}  // namespace

// ---- fixed states ----------------------------------------------------------------------

void GlBackend::ApplyFixedStates(DeviceState& state) {
  const DWORD* rs = state.renderStates;
  // The bit is only read here. It must survive until ApplyUniforms, which derives the screen and
  // pixel scales from the same viewport. MinZ and MaxZ may have changed with it, so the remembered
  // depth range is marked unknown and set again below.
  if (state.dirty & kDirtyViewport) {
    const D3DVIEWPORT9& vp = state.viewport;
    gl.Viewport(static_cast<GLint>(vp.X), static_cast<GLint>(vp.Y), static_cast<GLsizei>(vp.Width),
                static_cast<GLsizei>(vp.Height));
    ++frame.stateChanges;
    m_DepthRangeRhw = -1;
  }
  // Pre-transformed depth is used as given; transformed depth goes through MinZ..MaxZ.
  const int rhw = m_Pretransformed ? 1 : 0;
  // m_Pretransformed comes from BuildLayout, so the layout must be current before this runs.
  // Switching between pretransformed and transformed vertices changes the depth range even when
  // the viewport does not: with MinZ 0.5 and MaxZ 1, a pretransformed z of 0.2 has to stay 0.2 and
  // not become 0.6.
  if (m_DepthRangeRhw != rhw) {
    if (rhw) {
      gl.DepthRangef(0.0f, 1.0f);
    } else {
      gl.DepthRangef(state.viewport.MinZ, state.viewport.MaxZ);
    }
    m_DepthRangeRhw = rhw;
    ++frame.stateChanges;
  }
  // The enable flag is a render state and the rectangle is separate, so either dirty group leads
  // here. Widths and heights are clamped at 0 because GL rejects negative ones; an inverted
  // rectangle such as left 50, right 20 becomes empty and nothing is drawn. No y flip is needed,
  // as row 0 is the top row.
  if (state.dirty & (kDirtyScissor | kDirtyRaster)) {
    ++frame.stateChanges;
    if (rs[D3DRS_SCISSORTESTENABLE]) {
      const RECT& r = state.scissor;
      gl.Enable(GL_SCISSOR_TEST);
      gl.Scissor(r.left, r.top, std::max<LONG>(0, r.right - r.left), std::max<LONG>(0, r.bottom - r.top));
    } else {
      gl.Disable(GL_SCISSOR_TEST);
    }
  }
  if (state.dirty & kDirtyRaster) {
    ++frame.stateChanges;
    // Vertex stages flip y so that row 0 is the top. That mirrors the winding GL sees: a triangle
    // that is clockwise in Direct3D is counter-clockwise to GL, and so front-facing under GL's
    // default. Culling clockwise triangles therefore means culling GL_FRONT. Changing the flip
    // would require swapping these faces and the stencil faces below.
    switch (rs[D3DRS_CULLMODE]) {
      case D3DCULL_CW:
        gl.Enable(GL_CULL_FACE);
        gl.CullFace(GL_FRONT);
        break;
      case D3DCULL_CCW:
        gl.Enable(GL_CULL_FACE);
        gl.CullFace(GL_BACK);
        break;
      default:
        gl.Disable(GL_CULL_FACE);
        break;
    }
    const DWORD fill = rs[D3DRS_FILLMODE];
    gl.PolygonMode(GL_FRONT_AND_BACK, fill == D3DFILL_POINT ? GL_POINT : fill == D3DFILL_WIREFRAME ? GL_LINE : GL_FILL);
    // Both states hold the bits of a float in a DWORD, so they are reinterpreted and not
    // converted.
    const float bias = FloatOf(rs[D3DRS_DEPTHBIAS]);
    const float slope = FloatOf(rs[D3DRS_SLOPESCALEDEPTHBIAS]);
    // All three offset switches are kept together because GL picks one by polygon mode, and the
    // fill mode set above may be points or lines. As an example of the scaling, a bias of 0.00001
    // becomes about 168 steps of the depth buffer.
    if (bias != 0.0f || slope != 0.0f) {
      gl.Enable(GL_POLYGON_OFFSET_FILL);
      gl.Enable(GL_POLYGON_OFFSET_LINE);
      gl.Enable(GL_POLYGON_OFFSET_POINT);
      // Direct3D's bias is in depth units; GL's in steps of the 24-bit depth buffer.
      gl.PolygonOffset(slope, bias * 16777215.0f);
    } else {
      gl.Disable(GL_POLYGON_OFFSET_FILL);
      gl.Disable(GL_POLYGON_OFFSET_LINE);
      gl.Disable(GL_POLYGON_OFFSET_POINT);
    }
  }
  if (state.dirty & kDirtyBlend) {
    ++frame.stateChanges;
    if (rs[D3DRS_ALPHABLENDENABLE]) {
      gl.Enable(GL_BLEND);
      GLenum src;
      GLenum dst;
      BlendPair(rs[D3DRS_SRCBLEND], rs[D3DRS_DESTBLEND], &src, &dst);
      // Alpha follows the colour factors and operation unless separate alpha blending is on, when
      // all three are replaced together.
      GLenum srcAlpha = src;
      GLenum dstAlpha = dst;
      GLenum opAlpha = BlendOp(rs[D3DRS_BLENDOP]);
      if (rs[D3DRS_SEPARATEALPHABLENDENABLE]) {
        BlendPair(rs[D3DRS_SRCBLENDALPHA], rs[D3DRS_DESTBLENDALPHA], &srcAlpha, &dstAlpha);
        opAlpha = BlendOp(rs[D3DRS_BLENDOPALPHA]);
      }
      gl.BlendFuncSeparate(src, dst, srcAlpha, dstAlpha);
      gl.BlendEquationSeparate(BlendOp(rs[D3DRS_BLENDOP]), opAlpha);
      // The constant colour is set whenever blending is on, whether or not a factor reads it.
      // ColorFloats yields red, green, blue, alpha, the order GL expects.
      float factor[4];
      ColorFloats(rs[D3DRS_BLENDFACTOR], factor);
      gl.BlendColor(factor[0], factor[1], factor[2], factor[3]);
    } else {
      gl.Disable(GL_BLEND);
    }
    // Write masks apply even without blending, so they are set outside the branch above. Each
    // target has its own state, with bit 1 for red, 2 for green, 4 for blue and 8 for alpha: a
    // mask of 7 keeps the stored alpha.
    const DWORD masks[kMaxRenderTargets] = {rs[D3DRS_COLORWRITEENABLE], rs[D3DRS_COLORWRITEENABLE1],
                                            rs[D3DRS_COLORWRITEENABLE2], rs[D3DRS_COLORWRITEENABLE3]};
    for (GLuint i = 0; i < kMaxRenderTargets; ++i) {
      gl.ColorMaski(i, (masks[i] & 1) != 0, (masks[i] & 2) != 0, (masks[i] & 4) != 0, (masks[i] & 8) != 0);
    }
  }
  if (state.dirty & kDirtyDepthStencil) {
    ++frame.stateChanges;
    Surface* depth = state.depthStencil;
    // Without a depth surface the test is off whatever the render state says. GL writes no depth
    // while the test is disabled, so the depth mask can be left as it was in that branch.
    if (depth != nullptr && rs[D3DRS_ZENABLE] != D3DZB_FALSE) {
      gl.Enable(GL_DEPTH_TEST);
      gl.DepthFunc(Compare(rs[D3DRS_ZFUNC]));
      gl.DepthMask(rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    } else {
      gl.Disable(GL_DEPTH_TEST);
    }
    // The stencil test also needs a surface whose format has stencil bits. Reference, read mask
    // and write mask are cut to 8 bits.
    if (depth != nullptr && depth->Format().stencil && rs[D3DRS_STENCILENABLE]) {
      gl.Enable(GL_STENCIL_TEST);
      const GLint ref = static_cast<GLint>(rs[D3DRS_STENCILREF] & 0xff);
      const GLuint mask = rs[D3DRS_STENCILMASK] & 0xff;
      // Front faces in GL are Direct3D's clockwise triangles.
      gl.StencilFuncSeparate(GL_FRONT, Compare(rs[D3DRS_STENCILFUNC]), ref, mask);
      gl.StencilOpSeparate(GL_FRONT, StencilOp(rs[D3DRS_STENCILFAIL]), StencilOp(rs[D3DRS_STENCILZFAIL]),
                           StencilOp(rs[D3DRS_STENCILPASS]));
      // With two-sided mode off, the back faces get the same functions as the front ones. They
      // have to be written explicitly, or values from an earlier two-sided draw would still apply
      // to counter-clockwise triangles.
      if (rs[D3DRS_TWOSIDEDSTENCILMODE]) {
        gl.StencilFuncSeparate(GL_BACK, Compare(rs[D3DRS_CCW_STENCILFUNC]), ref, mask);
        gl.StencilOpSeparate(GL_BACK, StencilOp(rs[D3DRS_CCW_STENCILFAIL]), StencilOp(rs[D3DRS_CCW_STENCILZFAIL]),
                             StencilOp(rs[D3DRS_CCW_STENCILPASS]));
      } else {
        gl.StencilFuncSeparate(GL_BACK, Compare(rs[D3DRS_STENCILFUNC]), ref, mask);
        gl.StencilOpSeparate(GL_BACK, StencilOp(rs[D3DRS_STENCILFAIL]), StencilOp(rs[D3DRS_STENCILZFAIL]),
                             StencilOp(rs[D3DRS_STENCILPASS]));
      }
      gl.StencilMaskSeparate(GL_FRONT_AND_BACK, rs[D3DRS_STENCILWRITEMASK] & 0xff);
    } else {
      gl.Disable(GL_STENCIL_TEST);
    }
  }
}

// ---- vertex input ----------------------------------------------------------------------

void GlBackend::BuildLayout(const DeviceState& state) {
  std::vector<D3DVERTEXELEMENT9> elements =
      state.declaration != nullptr ? state.declaration->Elements() : FvfElements(state.fvf, nullptr);
  m_Layout.clear();
  m_LayoutStreams = 0;
  m_Pretransformed = false;
  bool used[kAttrCount] = {};
  for (const auto& e : elements) {
    const int location = LocationOf(e);
    // Three kinds of element are dropped: usages without an attribute location, types without a GL
    // form, and repeats of a location already taken. The first element for a location wins, so a
    // second POSITION cannot replace the first or change m_Pretransformed.
    if (location < 0 || used[location] || AttribOf(e.Type).size == 0) {
      continue;
    }
    used[location] = true;
    if (location == kAttrPosition && e.Usage == D3DDECLUSAGE_POSITIONT) {
      m_Pretransformed = true;
    }
    m_Layout.push_back({static_cast<uint8_t>(e.Stream), e.Offset, e.Type, static_cast<uint8_t>(location)});
    // One bit per stream that at least one kept element reads. ApplyVertexInput looks only at
    // those, so a declared stream whose elements were all dropped need not have a buffer bound.
    m_LayoutStreams |= 1u << e.Stream;
  }
  m_VaoFormatDirty = true;
}

// Points the vertex array at the draw's data and returns, through indexOffset, the byte offset at
// which its indices begin. It returns false when a stream the layout reads has no buffer, and the
// caller then drops the draw. Formats, stream buffers and the element buffer are cached apart, so
// switching between buffers of one format costs only the buffer calls.
bool GlBackend::ApplyVertexInput(DeviceState& state, const DrawCall& call, GLintptr* indexOffset) {
  if (m_VaoFormatDirty) {
    // Every attribute is switched off first, as the previous layout may have enabled locations
    // that this one lacks; they would otherwise keep reading through old bindings.
    for (GLuint i = 0; i < kAttrCount; ++i) {
      gl.DisableVertexArrayAttrib(m_Vao, i);
    }
    for (const auto& e : m_Layout) {
      const AttribFormat f = AttribOf(e.type);
      gl.EnableVertexArrayAttrib(m_Vao, e.location);
      gl.VertexArrayAttribFormat(m_Vao, e.location, f.size, f.type, f.normalized, e.offset);
      // The binding index is the stream number, which is why the loop below can change a stream's
      // buffer without touching attribute formats.
      gl.VertexArrayAttribBinding(m_Vao, e.location, e.stream);
    }
    m_VaoFormatDirty = false;
    ++frame.stateChanges;
  }
  for (int s = 0; s < kMaxStreams; ++s) {
    if ((m_LayoutStreams & (1u << s)) == 0) {
      continue;
    }
    GLuint name = 0;
    GLintptr offset = 0;
    GLsizei stride = 0;
    // Vertices passed with the call stand in for stream 0 only. They are copied into the ring
    // buffer, so the offset usually moves from draw to draw and the cache comparison below sends
    // it again.
    if (s == 0 && call.userVertices != nullptr) {
      name = m_UserVertices;
      offset = StreamData(m_UserVertices, m_UserVertexCapacity, m_UserVertexPos, call.userVertices, call.userVertexBytes, 16);
      stride = static_cast<GLsizei>(call.userStride);
    } else {
      const StreamBinding& binding = state.streams[s];
      if (binding.buffer == nullptr) {
        return false;
      }
      // SyncBuffer runs on every draw, and the name is taken from its result, before the cache is
      // consulted: a bound buffer can change its storage name through a discarding lock while the
      // stream binding stays the same.
      name = SyncBuffer(*binding.buffer)->m_Name;
      offset = binding.offset;
      stride = static_cast<GLsizei>(binding.stride);
    }
    // Name, offset and stride are compared together, since GL sets all three in one call. The
    // defaults of -1 for offset and stride match no ordinary binding, so the first use of a stream
    // is sent.
    StreamCache& cache = m_StreamCache[s];
    if (cache.buffer != name || cache.offset != offset || cache.stride != stride) {
      gl.VertexArrayVertexBuffer(m_Vao, static_cast<GLuint>(s), name, offset, stride);
      cache = {name, offset, stride};
      ++frame.stateChanges;
    }
  }
  *indexOffset = 0;
  if (call.indexed) {
    GLuint name = 0;
    if (call.userIndices != nullptr) {
      // For an indexed draw vertexCount is the number of indices: 300 indices of 16 bits copy 600
      // bytes. The alignment of 4 suits both index widths.
      const GLsizeiptr size = static_cast<GLsizeiptr>(call.vertexCount) *
                              (call.userIndexFormat == D3DFMT_INDEX32 ? 4 : 2);
      *indexOffset = StreamData(m_UserIndices, m_UserIndexCapacity, m_UserIndexPos, call.userIndices, size, 4);
      name = m_UserIndices;
    } else {
      // The start index is turned into bytes: starting at index 6 gives offset 12 with 16-bit
      // indices and 24 with 32-bit ones.
      name = SyncBuffer(*state.indices)->m_Name;
      *indexOffset = static_cast<GLintptr>(call.startIndex) * (state.indices->IndexFormat() == D3DFMT_INDEX32 ? 4 : 2);
    }
    // The element buffer belongs to the vertex array, so it stays bound between draws.
    // DrawLastPixels changes it too and keeps this cache in step.
    if (m_ElementBuffer != name) {
      gl.VertexArrayElementBuffer(m_Vao, name);
      m_ElementBuffer = name;
      ++frame.stateChanges;
    }
  }
  return true;
}

// ---- programs --------------------------------------------------------------------------

namespace {

bool WordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Every whole-word use of a name in GLSL text, renamed.
std::string Rename(const std::string& text, const std::string& from, const std::string& to) {
  // Copies the text in pieces, with done marking the end of what has been handled. A hit with a
  // word character on either side is left alone: renaming "Block" changes "Block {" but neither
  // "Block2" nor "myBlock". The name must not be empty, because the search moves on by its length;
  // EffectProgramOf calls this only for a non-empty block name.
  std::string out;
  size_t done = 0;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + from.size())) {
    const size_t end = at + from.size();
    if ((at > 0 && WordChar(text[at - 1])) || (end < text.size() && WordChar(text[end]))) {
      continue;
    }
    out.append(text, done, at - done);
    out += to;
    done = end;
  }
  out.append(text, done, std::string::npos);
  return out;
}

// An effect's vertex stage writes Direct3D clip space; a closing step moves it as the
// generated vertex stages do: y flipped (rows are stored top first) and half a pixel to
// Direct3D 9's pixel centres (u_pixel as there). Empty when the text has no main.
std::string WithClosingStep(const std::string& glsl, const std::string& position, const std::string& declarations = "",
                            const std::string& body = "") {
  // The entry point must be spelt exactly like this, and its first occurrence is the one renamed.
  // The new main is appended at the end, where the renamed function and the shader's outputs are
  // already declared.
  const std::string entry = "void main()";
  const size_t at = glsl.find(entry);
  if (at == std::string::npos) {
    return std::string();
  }
  std::string out = glsl.substr(0, at) + "void tzp_effect_main()" + glsl.substr(at + entry.size());
  out +=
      "\nuniform vec4 u_pixel;\n" + declarations +
      "void main()\n{\n"
      "  tzp_effect_main();\n" + body +
      "  vec4 clip = " + (position.empty() ? std::string("gl_Position") : position) + ";\n"
      "  gl_Position = vec4(clip.x + clip.w * (u_pixel.x + u_pixel.z), -clip.y + clip.w * (u_pixel.y + u_pixel.w), "
      "clip.z, clip.w);\n"
      "}\n";
  return out;
}

// Direct3D 9 applies the alpha test to the colour of every pixel shader: a closing step
// compares the alpha of colour output 0, in 8 bits, with u_tzpAlphaRef by u_tzpAlphaFunc
// (a D3DCMP value; 0 while the test is off). The text is unchanged when it has no main or
// no colour output at location 0.
std::string WithAlphaTest(const std::string& glsl) {
  // The clip-space step of the vertex stage has a counterpart here: the original main is renamed
  // and called first, and the test then reads the finished colour. Alpha is rounded before
  // comparing, so 0.5 becomes floor(127.5 + 0.5) = 128 and passes a reference of 128 under
  // "greater or equal". The reference has to be supplied on the same 0 to 255 scale.
  const std::string entry = "void main()";
  const size_t at = glsl.find(entry);
  const std::string marker = "layout(location = 0) out vec4 ";
  const size_t out = glsl.find(marker);
  if (at == std::string::npos || out == std::string::npos) {
    return glsl;
  }
  const size_t nameBegin = out + marker.size();
  size_t nameEnd = nameBegin;
  // Collects the identifier after the marker. If there is none, the text is returned as it came,
  // and its alpha uniforms are then simply not found after linking.
  while (nameEnd < glsl.size() && (std::isalnum(static_cast<unsigned char>(glsl[nameEnd])) || glsl[nameEnd] == '_')) {
    ++nameEnd;
  }
  if (nameEnd == nameBegin) {
    return glsl;
  }
  const std::string colour = glsl.substr(nameBegin, nameEnd - nameBegin);
  std::string text = glsl.substr(0, at) + "void tzp_effect_main()" + glsl.substr(at + entry.size());
  text +=
      "\nuniform int u_tzpAlphaFunc;\n"
      "uniform float u_tzpAlphaRef;\n"
      "void main()\n{\n"
      "  tzp_effect_main();\n"
      "  if (u_tzpAlphaFunc != 0) {\n"
      "    float a8 = floor(clamp(" + colour + ".a, 0.0, 1.0) * 255.0 + 0.5);\n"
      "    float r = u_tzpAlphaRef;\n"
      "    bool keep = u_tzpAlphaFunc == 1 ? false : u_tzpAlphaFunc == 2 ? a8 < r : u_tzpAlphaFunc == 3 ? a8 == r\n"
      "              : u_tzpAlphaFunc == 4 ? a8 <= r : u_tzpAlphaFunc == 5 ? a8 > r : u_tzpAlphaFunc == 6 ? a8 != r\n"
      "              : u_tzpAlphaFunc == 7 ? a8 >= r : true;\n"
      "    if (!keep) discard;\n"
      "  }\n"
      "}\n";
  return text;
}

// A vertex output widened to vec4 as Direct3D fills missing components (0, 0, 1).
std::string Widened(const EffectProgram::Varying& v) {
  switch (v.components) {
    case 1: return "vec4(" + v.name + ", 0.0, 0.0, 1.0)";
    case 2: return "vec4(" + v.name + ", 0.0, 1.0)";
    case 3: return "vec4(" + v.name + ", 1.0)";
    default: return v.name;
  }
}

// An effect's vertex shader feeding the generated pixel stage (a pass without a pixel
// shader): its colour and coordinate outputs become that stage's inputs; stage i reads
// TEXCOORDi.
std::string StageVertexSource(const EffectProgram& effect, const PixelKey& pixel) {
  // Looks up a vertex output by its semantic; null when the shader does not write it, in which
  // case a default value is substituted below.
  auto find = [&](const std::string& semantic) -> const EffectProgram::Varying* {
    for (const auto& v : effect.outputs) {
      if (v.semantic == semantic) {
        return &v;
      }
    }
    return nullptr;
  };
  // Flat shading is a qualifier on the varying itself, so both colour outputs get it from the key
  // of the pixel stage that will read them.
  const std::string flat = pixel.flat ? "flat " : "";
  std::string declarations = flat + "out vec4 v_diffuse;\n";
  const EffectProgram::Varying* diffuse = find("COLOR0");
  const EffectProgram::Varying* specular = find("COLOR1");
  // A shader that writes no COLOR0 yields opaque white. A missing COLOR1 yields zero, so that
  // adding specular changes nothing.
  std::string body = "  v_diffuse = " + (diffuse ? Widened(*diffuse) : std::string("vec4(1.0)")) + ";\n";
  // Only what the pixel stage reads, as the generated vertex stages write it.
  if (PixelReadsSpecular(pixel)) {
    declarations += flat + "out vec4 v_specular;\n";
    body += "  v_specular = " + (specular ? Widened(*specular) : std::string("vec4(0.0)")) + ";\n";
  }
  if (PixelReadsFog(pixel)) {
    declarations += "out float v_fog;\n";
    body += "  v_fog = 1.0;\n";
  }
  // Indexed by component count. Each coordinate is first widened to four components and then cut
  // to what the pixel stage declares, which covers outputs both shorter and longer than needed. A
  // two-component output read as three becomes vec4(uv, 0.0, 1.0).xyz, so the third value is 0.
  static const char* const kFirst[] = {"", ".x", ".xy", ".xyz", ""};
  for (int i = 0; i < pixel.texOutputs; ++i) {
    const int components = PixelTexComponents(pixel, i);
    // Zero components means the pixel stage does not read this coordinate, so no varying is
    // declared for it. Both sides use PixelTexComponents, which keeps their declarations matching.
    if (components == 0) {
      continue;
    }
    const std::string n = std::to_string(i);
    declarations += std::string("out ") + VaryingType(components) + " v_tex" + n + ";\n";
    const EffectProgram::Varying* t = find("TEXCOORD" + n);
    body += "  v_tex" + n + " = (" + (t ? Widened(*t) : std::string("vec4(0.0, 0.0, 0.0, 1.0)")) + ")" +
            kFirst[components] + ";\n";
  }
  // The copies are placed after the call of the shader's own main, because they read outputs which
  // that function writes.
  return WithClosingStep(effect.vertexGlsl, effect.vertexPosition, declarations, body);
}

// Returns 0 after logging the compiler's message when the source does not compile. Otherwise the
// caller owns the shader object and has to delete it, whether or not linking succeeds.
GLuint CompileEffectShader(GlApi& gl, GLenum type, const std::string& source) {
  const GLuint shader = gl.CreateShader(type);
  const char* text = source.c_str();
  gl.ShaderSource(shader, 1, &text, nullptr);
  gl.CompileShader(shader);
  GLint ok = 0;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[2048] = {};
    gl.GetShaderInfoLog(shader, sizeof(info) - 1, nullptr, info);
    Log(std::string("IDirect3DDevice9::Draw: effect shader does not compile: ") + info);
    gl.DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram* GlBackend::Program(const VertexKey& vertex, const PixelKey& pixel, const EffectProgram* effect) {
  // The raw bytes of both keys form the lookup string, so padding counts too. Callers must zero
  // the structures before filling them, as ApplyProgram does; otherwise equal states could give
  // different strings and the same program would be built again and again.
  std::string key(reinterpret_cast<const char*>(&vertex), sizeof(vertex));
  key.append(reinterpret_cast<const char*>(&pixel), sizeof(pixel));
  if (effect != nullptr) {
    // The generated pixel stage is already described by its key, so of the effect only the vertex
    // text has to be added to tell programs apart.
    key += effect->vertexGlsl;
  }
  auto it = m_Programs.find(key);
  if (it != m_Programs.end()) {
    return it->second.get();
  }
  auto compile = [&](GLenum type, const std::string& source) -> GLuint {
    const GLuint shader = gl.CreateShader(type);
    const char* text = source.c_str();
    gl.ShaderSource(shader, 1, &text, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
      char info[2048] = {};
      gl.GetShaderInfoLog(shader, sizeof(info) - 1, nullptr, info);
      Log(std::string("IDirect3DDevice9: generated shader does not compile: ") + info + "\n" + source);
      gl.DeleteShader(shader);
      return 0;
    }
    return shader;
  };
  auto program = std::make_unique<GlProgram>();
  const GLuint vs = compile(GL_VERTEX_SHADER, effect != nullptr ? StageVertexSource(*effect, pixel) : VertexSource(vertex));
  const GLuint fs = compile(GL_FRAGMENT_SHADER, PixelSource(pixel));
  if (vs != 0 && fs != 0) {
    const GLuint name = gl.CreateProgram();
    gl.AttachShader(name, vs);
    gl.AttachShader(name, fs);
    gl.LinkProgram(name);
    GLint ok = 0;
    gl.GetProgramiv(name, GL_LINK_STATUS, &ok);
    // Detaching lets the shader objects be freed by the deletions below; while attached to a
    // program they would only be marked for deletion. The linked program no longer needs them.
    gl.DetachShader(name, vs);
    gl.DetachShader(name, fs);
    if (ok) {
      program->name = name;
      if (effect != nullptr && !effect->vertexBlock.empty()) {
        const GLuint index = gl.GetUniformBlockIndex(name, effect->vertexBlock.c_str());
        if (index != GL_INVALID_INDEX) {
          // Binding point 0 is where ApplyProgram places the vertex uniforms of an effect.
          gl.UniformBlockBinding(name, index, 0);
        }
      }
    } else {
      char info[2048] = {};
      gl.GetProgramInfoLog(name, sizeof(info) - 1, nullptr, info);
      Log(std::string("IDirect3DDevice9: generated program does not link: ") + info);
      gl.DeleteProgram(name);
    }
  }
  if (vs != 0) {
    gl.DeleteShader(vs);
  }
  if (fs != 0) {
    gl.DeleteShader(fs);
  }
  GlProgram* p = program.get();
  if (p->name != 0) {
    // Uniforms that the generated source lacks or does not use come back as -1. GL ignores writes
    // to that location, so ApplyUniforms can set most of them without checking which ones a
    // program has.
    auto at = [&](const char* uniform) { return gl.GetUniformLocation(p->name, uniform); };
    p->wvp = at("u_wvp");
    p->wv = at("u_wv");
    p->screen = at("u_screen");
    p->pixel = at("u_pixel");
    p->fog = at("u_fog");
    p->texm = at("u_texm");
    p->tfactor = at("u_tfactor");
    p->constants = at("u_const");
    p->fogColor = at("u_fogColor");
    p->alphaRef = at("u_alphaRef");
    p->ambient = at("u_ambient");
    p->matDiffuse = at("u_matDiffuse");
    p->matAmbient = at("u_matAmbient");
    p->matSpecular = at("u_matSpecular");
    p->matEmissive = at("u_matEmissive");
    p->matPower = at("u_matPower");
    p->lightDiffuse = at("u_lightDiffuse");
    p->lightSpecular = at("u_lightSpecular");
    p->lightAmbient = at("u_lightAmbient");
    p->lightPos = at("u_lightPos");
    p->lightDir = at("u_lightDir");
    p->lightAtt = at("u_lightAtt");
    p->lightSpot = at("u_lightSpot");
  }
  // A program that failed is stored as well, with name 0. Later draws with the same state find it
  // and are skipped at once, and the error is not compiled and logged again on each draw. The map
  // owns the object, so the returned pointer stays valid while the entry exists.
  m_Programs[key] = std::move(program);
  return p;
}

GlEffectProgram* GlBackend::EffectProgramOf(const EffectProgram& effect) {
  std::string key = effect.vertexGlsl;
  // The separator keeps the boundary between the two texts in the key: without it, "ab" with "c"
  // and "a" with "bc" would give the same string.
  key += '\x01';
  key += effect.pixelGlsl;
  auto it = m_EffectPrograms.find(key);
  if (it != m_EffectPrograms.end()) {
    return it->second.get();
  }
  auto program = std::make_unique<GlEffectProgram>();
  // Both stages may name their blocks alike, with different members: the pixel one is
  // renamed so that the two link as separate blocks.
  const std::string pixelBlock = effect.pixelBlock.empty() ? std::string() : effect.pixelBlock + "_tzpPixel";
  const std::string vertexSource = WithClosingStep(effect.vertexGlsl, effect.vertexPosition);
  const std::string pixelSource =
      WithAlphaTest(pixelBlock.empty() ? effect.pixelGlsl : Rename(effect.pixelGlsl, effect.pixelBlock, pixelBlock));
  // An empty vertex source means the closing step found no main to wrap. The stage then counts as
  // failed without being compiled, and the link below is skipped.
  const GLuint vs = vertexSource.empty() ? 0 : CompileEffectShader(gl, GL_VERTEX_SHADER, vertexSource);
  const GLuint fs = CompileEffectShader(gl, GL_FRAGMENT_SHADER, pixelSource);
  if (vs != 0 && fs != 0) {
    const GLuint name = gl.CreateProgram();
    gl.AttachShader(name, vs);
    gl.AttachShader(name, fs);
    gl.LinkProgram(name);
    GLint ok = 0;
    gl.GetProgramiv(name, GL_LINK_STATUS, &ok);
    gl.DetachShader(name, vs);
    gl.DetachShader(name, fs);
    if (ok) {
      program->name = name;
      // Either alpha uniform is -1 when the pixel text was left without the alpha step;
      // ApplyEffect checks alphaFunc before setting the pair.
      program->pixel = gl.GetUniformLocation(name, "u_pixel");
      program->alphaFunc = gl.GetUniformLocation(name, "u_tzpAlphaFunc");
      program->alphaRef = gl.GetUniformLocation(name, "u_tzpAlphaRef");
      if (!effect.vertexBlock.empty()) {
        const GLuint index = gl.GetUniformBlockIndex(name, effect.vertexBlock.c_str());
        if (index != GL_INVALID_INDEX) {
          // Vertex block to binding 0, pixel block to binding 1: the same order as m_EffectBuffers
          // and the upload loop in ApplyEffect. The pixel block has to be looked up under its new
          // name.
          gl.UniformBlockBinding(name, index, 0);
        }
      }
      if (!pixelBlock.empty()) {
        const GLuint index = gl.GetUniformBlockIndex(name, pixelBlock.c_str());
        if (index != GL_INVALID_INDEX) {
          gl.UniformBlockBinding(name, index, 1);
        }
      }
    } else {
      char info[2048] = {};
      gl.GetProgramInfoLog(name, sizeof(info) - 1, nullptr, info);
      Log(std::string("IDirect3DDevice9::Draw: effect program does not link: ") + info);
      gl.DeleteProgram(name);
    }
  }
  if (vs != 0) {
    gl.DeleteShader(vs);
  }
  if (fs != 0) {
    gl.DeleteShader(fs);
  }
  GlEffectProgram* p = program.get();
  // Stored even with name 0, so a broken effect is compiled only once and ApplyEffect refuses it
  // from then on.
  m_EffectPrograms[key] = std::move(program);
  return p;
}

// Makes a pass with both shaders current and uploads its uniforms. A false result sends DrawNow to
// ApplyProgram. On the early exits nothing has been changed and kDirtyEffect is still set, which
// matters because ApplyProgram may have to upload the vertex uniforms of the same pass.
bool GlBackend::ApplyEffect(DeviceState& state, bool lines) {
  const EffectProgram& effect = *state.effect;
  if (effect.pixelGlsl.empty()) {
    return false;  // the texture stages shade it (ApplyProgram)
  }
  if (effect.vertexGlsl.empty()) {
    WarnOnce("IDirect3DDevice9::Draw: a pass with a pixel shader and no vertex shader is not drawn yet");
    return false;
  }
  GlEffectProgram* program = EffectProgramOf(effect);
  if (program->name == 0) {
    return false;
  }
  UseProgram(program->name);
  m_pProgram = nullptr;  // the fixed-function program is chosen again after the pass
  const D3DVIEWPORT9& vp = state.viewport;
  // A viewport side of 0 counts as 1 to avoid dividing by zero.
  const float w = static_cast<float>(std::max<DWORD>(vp.Width, 1));
  const float h = static_cast<float>(std::max<DWORD>(vp.Height, 1));
  // Clip space spans 2 units over the viewport, so one pixel is 2/w and 1/w is half a pixel. At
  // width 800 that is 0.00125. The second pair is the extra nudge for lines and points, 0.25/w or
  // an eighth of a pixel, which SetLineOffset supplies for generated programs.
  const float pixel[4] = {1.0f / w, 1.0f / h, lines ? 0.25f / w : 0.0f, lines ? 0.25f / h : 0.0f};
  gl.ProgramUniform4fv(program->name, program->pixel, 1, pixel);
  ++frame.stateChanges;
  if (program->alphaFunc >= 0) {
    // The device's alpha test, as the states stand at this draw (a pass's own included).
    const DWORD* rs = state.renderStates;
    // Zero means the test is off. Values outside the D3DCMP range 1 to 8 are sent as 8, which
    // keeps every pixel.
    const GLint func = rs[D3DRS_ALPHATESTENABLE] ? static_cast<GLint>(rs[D3DRS_ALPHAFUNC]) : 0;
    gl.ProgramUniform1i(program->name, program->alphaFunc, func == 0 || (func >= 1 && func <= 8) ? func : 8);
    gl.ProgramUniform1f(program->name, program->alphaRef, static_cast<float>(rs[D3DRS_ALPHAREF] & 0xff));
    ++frame.stateChanges;
  }
  // The blocks go up only when the pass or its values are marked as changed. The buffers are
  // shared by all effect programs, so a new program must come with this bit set; DrawNow relies on
  // the same bit to choose the program again.
  if (state.dirty & kDirtyEffect) {
    const std::vector<uint8_t>* blocks[2] = {&effect.vertexUniforms, &effect.pixelUniforms};
    for (GLuint i = 0; i < 2; ++i) {
      if (!blocks[i]->empty()) {
        const GLsizeiptr size = static_cast<GLsizeiptr>(blocks[i]->size());
        gl.NamedBufferData(m_EffectBuffers[i], size, blocks[i]->data(), GL_STREAM_DRAW);
        gl.BindBufferRange(GL_UNIFORM_BUFFER, i, m_EffectBuffers[i], 0, size);
        frame.bufferUploadBytes += static_cast<uint64_t>(size);
        ++frame.stateChanges;
      }
    }
    state.dirty &= ~kDirtyEffect;
  }
  // ApplyTextures binds textures for this many slots and unbinds the rest, so a pass takes its
  // count from its samplers instead of from the texture stage states.
  m_StageCount = static_cast<int>(std::min<UINT>(effect.samplers, kMaxStages));
  return true;
}

// Condenses the device state into a vertex key and a pixel key and makes the matching program
// current. Only state that changes the shader text belongs in the keys; plain values such as
// colours and matrices are uniforms, so changing them does not cause a new program. Returns false
// when that program could not be built, and the draw is then dropped.
bool GlBackend::ApplyProgram(DeviceState& state) {
  const uint64_t shaping = kDirtyVertexFormat | kDirtyVertexPipe | kDirtyPixelPipe;
  // With no shaping group dirty, the earlier choice stands, including the choice of a failed
  // program. ApplyEffect and DrawNow set m_pProgram to null precisely to get past this shortcut.
  if ((state.dirty & shaping) == 0 && m_pProgram != nullptr) {
    return m_pProgram->name != 0;
  }
  const DWORD* rs = state.renderStates;
  VertexKey v;
  PixelKey p;
  // Clears padding bytes as well as members, since Program compares the keys byte by byte.
  std::memset(&v, 0, sizeof(v));
  std::memset(&p, 0, sizeof(p));

  // Inputs.
  for (const auto& e : m_Layout) {
    if (e.location == kAttrNormal) {
      v.hasNormal = 1;
    } else if (e.location == kAttrColor0) {
      v.hasColor0 = 1;
    } else if (e.location == kAttrColor0 + 1) {
      v.hasColor1 = 1;
    } else if (e.location >= kAttrTexcoord0 && e.location < kAttrTexcoord0 + 8) {
      // Uses the real component count and not GL's size argument. The projection divisor below may
      // be taken from it.
      v.texcoordSize[e.location - kAttrTexcoord0] = AttribOf(e.type).components;
    }
  }
  v.pretransformed = m_Pretransformed ? 1 : 0;

  // Stages in use: up to the first disabled colour operation.
  int stages = 0;
  // A disabled stage ends the chain even if later ones are set up: MODULATE, DISABLE, ADD gives
  // one stage.
  while (stages < kMaxStages && state.stageStates[stages][D3DTSS_COLOROP] != D3DTOP_DISABLE) {
    ++stages;
  }
  m_StageCount = stages;
  p.stageCount = static_cast<uint8_t>(stages);
  p.texOutputs = static_cast<uint8_t>(stages);
  v.texOutputs = static_cast<uint8_t>(stages);
  for (int i = 0; i < stages; ++i) {
    const DWORD* t = state.stageStates[i];
    PixelStageKey& st = p.stages[i];
    st.colorOp = static_cast<uint8_t>(t[D3DTSS_COLOROP]);
    st.colorArg[0] = static_cast<uint8_t>(t[D3DTSS_COLORARG0]);
    st.colorArg[1] = static_cast<uint8_t>(t[D3DTSS_COLORARG1]);
    st.colorArg[2] = static_cast<uint8_t>(t[D3DTSS_COLORARG2]);
    st.alphaOp = static_cast<uint8_t>(t[D3DTSS_ALPHAOP]);
    st.alphaArg[0] = static_cast<uint8_t>(t[D3DTSS_ALPHAARG0]);
    st.alphaArg[1] = static_cast<uint8_t>(t[D3DTSS_ALPHAARG1]);
    st.alphaArg[2] = static_cast<uint8_t>(t[D3DTSS_ALPHAARG2]);
    st.resultTemp = t[D3DTSS_RESULTARG] == D3DTA_TEMP ? 1 : 0;
    BaseTexture* texture = state.textures[i];
    // 0 for no texture, 1 for a 2-D texture and 2 for a cube, recognised by its six faces. The
    // kind is part of the key because each needs its own GLSL sampler type.
    st.texture = texture == nullptr ? 0 : (texture->Faces() == 6 ? 2 : 1);
    const DWORD tci = t[D3DTSS_TEXCOORDINDEX];
    // The low bits name the coordinate set and bits 16 to 19 the way coordinates are generated. A
    // value of 0x20001 gives set 1 and generation mode 2.
    v.texIndex[i] = static_cast<uint8_t>(tci & 7);
    v.texGen[i] = static_cast<uint8_t>(std::min<DWORD>((tci >> 16) & 0xf, 4));
    const DWORD flags = t[D3DTSS_TEXTURETRANSFORMFLAGS];
    // The low byte is the component count, with the projected flag above it: 0x103 means three
    // components, projected. Pretransformed vertices skip the texture matrix, but the count still
    // serves the projection below.
    const uint8_t count = static_cast<uint8_t>(std::min<DWORD>(flags & 0xff, 4));
    v.texTransform[i] = m_Pretransformed ? 0 : count;
    if (flags & D3DTTFF_PROJECTED) {
      // The divisor is the last component in use. With no count given, it is the third one for
      // generated coordinates and otherwise the last one the vertex supplies. One component leaves
      // nothing to divide by it, so projection is then turned off.
      uint8_t divide = count;
      if (divide == 0) {
        divide = v.texGen[i] != 0 ? 3 : v.texcoordSize[v.texIndex[i]];
      }
      st.projected = divide > 1 ? divide : 0;
    }
  }

  // Lighting.
  if (rs[D3DRS_LIGHTING] && !m_Pretransformed) {
    v.lighting = 1;
    v.colorVertex = rs[D3DRS_COLORVERTEX] ? 1 : 0;
    v.diffuseSource = static_cast<uint8_t>(rs[D3DRS_DIFFUSEMATERIALSOURCE]);
    v.ambientSource = static_cast<uint8_t>(rs[D3DRS_AMBIENTMATERIALSOURCE]);
    v.specularSource = static_cast<uint8_t>(rs[D3DRS_SPECULARMATERIALSOURCE]);
    v.emissiveSource = static_cast<uint8_t>(rs[D3DRS_EMISSIVEMATERIALSOURCE]);
    v.localViewer = rs[D3DRS_LOCALVIEWER] ? 1 : 0;
    v.normalizeNormals = rs[D3DRS_NORMALIZENORMALS] ? 1 : 0;
    v.specular = rs[D3DRS_SPECULARENABLE] ? 1 : 0;
    int slot = 0;
    // Enabled lights take shader slots in the order of state.lights until the slots run out.
    // ApplyUniforms fills its light arrays by the same rule, and the two loops must stay alike, or
    // a light's type would be paired with another light's values.
    for (const auto& entry : state.lights) {
      if (entry.second.enabled && slot < kMaxActiveLights) {
        v.lightTypes[slot++] = static_cast<uint8_t>(entry.second.light.Type);
      }
    }
  }

  // Fog.
  uint8_t fog = kFogNone;
  if (rs[D3DRS_FOGENABLE]) {
    // Table fog takes precedence over vertex fog. Vertex fog needs untransformed vertices. With
    // neither mode set, the factor comes from the specular colour, which exists only if the
    // vertices carry a second colour or lighting computes one; otherwise fog stays off although it
    // is enabled.
    if (rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE) {
      fog = kFogTable;
      p.fogMode = static_cast<uint8_t>(rs[D3DRS_FOGTABLEMODE]);
      p.eyeFog = EyeFog(state.projection) ? 1 : 0;
      v.eyeFog = p.eyeFog;
    } else if (!m_Pretransformed && rs[D3DRS_FOGVERTEXMODE] != D3DFOG_NONE) {
      fog = kFogVertex;
      v.fogMode = static_cast<uint8_t>(rs[D3DRS_FOGVERTEXMODE]);
      v.rangeFog = rs[D3DRS_RANGEFOGENABLE] ? 1 : 0;
    } else if (v.hasColor1 || v.lighting) {
      fog = kFogSpecular;
    }
  }
  v.fog = fog;
  p.fog = fog;
  // Only the comparison is part of the key. The reference value is a uniform, so animating it does
  // not create programs.
  p.alphaFunc = rs[D3DRS_ALPHATESTENABLE] ? static_cast<uint8_t>(rs[D3DRS_ALPHAFUNC]) : 0;
  p.specularAdd = rs[D3DRS_SPECULARENABLE] ? 1 : 0;
  p.fixedTarget = m_FixedTarget ? 1 : 0;
  const uint8_t flat = rs[D3DRS_SHADEMODE] == D3DSHADE_FLAT ? 1 : 0;
  v.flat = flat;
  p.flat = flat;
  // The vertex stage writes only what the pixel stage reads.
  v.specularOut = PixelReadsSpecular(p) ? 1 : 0;
  v.fogOut = PixelReadsFog(p) ? 1 : 0;
  // Like the two flags above, this asks the pixel key what it reads, so the key has to be complete
  // by now: stages, fog and the specular switch. Both shaders then declare the same varyings.
  for (int i = 0; i < stages; ++i) {
    v.texComponents[i] = static_cast<uint8_t>(PixelTexComponents(p, i));
  }

  // A pass with a vertex shader and no pixel shader: the shader feeds the texture stages.
  const EffectProgram* effect = state.effect != nullptr && state.effect->pixelGlsl.empty() &&
                                        !state.effect->vertexGlsl.empty()
                                    ? state.effect.get()
                                    : nullptr;
  // This path is reached whenever the pass changed, since DrawNow has then cleared m_pProgram and
  // the shortcut at the top does not apply.
  if (effect != nullptr && !effect->vertexUniforms.empty()) {
    const GLsizeiptr size = static_cast<GLsizeiptr>(effect->vertexUniforms.size());
    gl.NamedBufferData(m_EffectBuffers[0], size, effect->vertexUniforms.data(), GL_STREAM_DRAW);
    gl.BindBufferRange(GL_UNIFORM_BUFFER, 0, m_EffectBuffers[0], 0, size);
    frame.bufferUploadBytes += static_cast<uint64_t>(size);
    ++frame.stateChanges;
  }
  state.dirty &= ~kDirtyEffect;
  GlProgram* program = Program(v, p, effect);
  // A failed program is remembered but not made current, so GL keeps the last usable one while the
  // draw is refused.
  if (program != m_pProgram) {
    m_pProgram = program;
    if (program->name != 0) {
      UseProgram(program->name);
    }
  }
  state.dirty &= ~shaping;
  return program->name != 0;
}

// Works in two steps. Dirty groups are first converted into the values in m_U, and the serial of
// each recomputed group goes up. The current program then receives the groups whose serial differs
// from the one it last took. A program that was idle during several changes thus catches up when
// next used, and switching between up-to-date programs uploads nothing. Requires the valid
// m_pProgram that ApplyProgram leaves.
void GlBackend::ApplyUniforms(DeviceState& state) {
  const DWORD* rs = state.renderStates;
  if (state.dirty & (kDirtyTransforms | kDirtyViewport)) {
    D3DMATRIX wv;
    D3DMATRIX wvp;
    // Row-vector order: world, then view, then projection. Only the first world matrix takes part.
    Multiply(state.world[0], state.view, wv);
    Multiply(wv, state.projection, wvp);
    Store(wvp, m_U.wvp);
    Store(wv, m_U.wv);
    for (int i = 0; i < kMaxStages; ++i) {
      Store(state.textureMatrices[i], m_U.texm[i]);
    }
    const D3DVIEWPORT9& vp = state.viewport;
    const float w = static_cast<float>(std::max<DWORD>(vp.Width, 1));
    const float h = static_cast<float>(std::max<DWORD>(vp.Height, 1));
    // Scale and origin for turning pretransformed pixel positions into clip space. With a 640 by
    // 480 viewport the scales are 0.003125 and about 0.004167 per pixel. Elements 2 and 3 of
    // m_U.pixel are not touched here, as they belong to SetLineOffset.
    m_U.screen[0] = 2.0f / w;
    m_U.screen[1] = 2.0f / h;
    m_U.screen[2] = static_cast<float>(vp.X);
    m_U.screen[3] = static_cast<float>(vp.Y);
    m_U.pixel[0] = 1.0f / w;
    m_U.pixel[1] = 1.0f / h;
    ++m_TransformSerial;
    // Needed because light positions and directions are stored in view space. It also means this
    // block has to come before the lighting block.
    state.dirty |= kDirtyLighting;  // lights follow the view
  }
  if (state.dirty & kDirtyPixelConstants) {
    ColorFloats(rs[D3DRS_TEXTUREFACTOR], m_U.tfactor);
    for (int i = 0; i < kMaxStages; ++i) {
      ColorFloats(state.stageStates[i][D3DTSS_CONSTANT], m_U.constants[i]);
    }
    ColorFloats(rs[D3DRS_FOGCOLOR], m_U.fogColor);
    // The three fog parameters are floats kept as DWORD bits.
    m_U.fog[0] = FloatOf(rs[D3DRS_FOGSTART]);
    m_U.fog[1] = FloatOf(rs[D3DRS_FOGEND]);
    m_U.fog[2] = FloatOf(rs[D3DRS_FOGDENSITY]);
    if (m_U.fog[1] == m_U.fog[0]) {
      m_U.fog[1] = m_U.fog[0] + 1e-6f;  // a zero fog range: everything past the start is fogged
    }
    // Kept on the 0 to 255 scale, not divided down to [0, 1].
    m_U.alphaRef = static_cast<float>(rs[D3DRS_ALPHAREF] & 0xff);
    ++m_ConstantSerial;
  }
  // Material and lights share one serial, so a change to either sends both again.
  if (state.dirty & kDirtyLighting) {
    ColorFloats(rs[D3DRS_AMBIENT], m_U.ambient);
    Value(state.material.Diffuse, m_U.matDiffuse);
    Value(state.material.Ambient, m_U.matAmbient);
    Value(state.material.Specular, m_U.matSpecular);
    Value(state.material.Emissive, m_U.matEmissive);
    m_U.matPower = state.material.Power;
    int slot = 0;
    const D3DMATRIX& view = state.view;
    for (const auto& entry : state.lights) {
      // Must select and number the lights exactly as the loop in ApplyProgram does.
      if (!entry.second.enabled || slot >= kMaxActiveLights) {
        continue;
      }
      const D3DLIGHT9& l = entry.second.light;
      Value(l.Diffuse, m_U.lightDiffuse[slot]);
      Value(l.Specular, m_U.lightSpecular[slot]);
      Value(l.Ambient, m_U.lightAmbient[slot]);
      const D3DVECTOR& p = l.Position;
      // Positions take the translation row of the view matrix; directions, further down, leave it
      // out. The fourth component, unused by a position, carries the light's range.
      for (int j = 0; j < 3; ++j) {
        m_U.lightPos[slot][j] = p.x * view.m[0][j] + p.y * view.m[1][j] + p.z * view.m[2][j] + view.m[3][j];
      }
      m_U.lightPos[slot][3] = l.Range;
      const D3DVECTOR& d = l.Direction;
      float dir[3];
      for (int j = 0; j < 3; ++j) {
        dir[j] = d.x * view.m[0][j] + d.y * view.m[1][j] + d.z * view.m[2][j];
      }
      // The view matrix may scale, so the direction is normalised after the transform. A direction
      // of zero length stays zero, which avoids dividing by zero and sending NaN.
      const float length = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
      for (int j = 0; j < 3; ++j) {
        m_U.lightDir[slot][j] = length > 0.0f ? dir[j] / length : 0.0f;
      }
      m_U.lightDir[slot][3] = l.Falloff;
      m_U.lightAtt[slot][0] = l.Attenuation0;
      m_U.lightAtt[slot][1] = l.Attenuation1;
      m_U.lightAtt[slot][2] = l.Attenuation2;
      m_U.lightAtt[slot][3] = 0.0f;
      // Theta and Phi are full cone angles, so the cosine of half of each is stored and the shader
      // can compare it with a dot product. A Phi of 60 degrees gives cos 30, about 0.866.
      m_U.lightSpot[slot][0] = std::cos(l.Theta / 2.0f);
      m_U.lightSpot[slot][1] = std::cos(l.Phi / 2.0f);
      ++slot;
    }
    ++m_LightSerial;
  }
  state.dirty &= ~(kDirtyTransforms | kDirtyViewport | kDirtyPixelConstants | kDirtyLighting);

  GlProgram* p = m_pProgram;
  const GLuint name = p->name;
  // New programs start with serial 0 while the backend's counters start at 1, so the first use of
  // a program uploads its groups.
  if (p->transformSerial != m_TransformSerial) {
    // GL_FALSE makes GL read the stored rows as columns. The matrix is thereby transposed in
    // effect, and matrix times column vector in GLSL equals Direct3D's row vector times matrix.
    gl.ProgramUniformMatrix4fv(name, p->wvp, 1, GL_FALSE, m_U.wvp);
    gl.ProgramUniformMatrix4fv(name, p->wv, 1, GL_FALSE, m_U.wv);
    if (p->texm >= 0) {
      gl.ProgramUniformMatrix4fv(name, p->texm, kMaxStages, GL_FALSE, &m_U.texm[0][0]);
    }
    gl.ProgramUniform4fv(name, p->screen, 1, m_U.screen);
    gl.ProgramUniform4fv(name, p->pixel, 1, m_U.pixel);
    p->transformSerial = m_TransformSerial;
    ++frame.stateChanges;
  }
  if (p->constantSerial != m_ConstantSerial) {
    gl.ProgramUniform4fv(name, p->tfactor, 1, m_U.tfactor);
    gl.ProgramUniform4fv(name, p->constants, kMaxStages, &m_U.constants[0][0]);
    gl.ProgramUniform4fv(name, p->fogColor, 1, m_U.fogColor);
    gl.ProgramUniform4fv(name, p->fog, 1, m_U.fog);
    gl.ProgramUniform1f(name, p->alphaRef, m_U.alphaRef);
    p->constantSerial = m_ConstantSerial;
    ++frame.stateChanges;
  }
  // A program without lighting has no active material colour, so its location is -1 and the whole
  // group is skipped. Its serial is then left behind, which costs no more than this comparison.
  if (p->lightSerial != m_LightSerial && p->matDiffuse >= 0) {
    gl.ProgramUniform4fv(name, p->ambient, 1, m_U.ambient);
    gl.ProgramUniform4fv(name, p->matDiffuse, 1, m_U.matDiffuse);
    gl.ProgramUniform4fv(name, p->matAmbient, 1, m_U.matAmbient);
    gl.ProgramUniform4fv(name, p->matSpecular, 1, m_U.matSpecular);
    gl.ProgramUniform4fv(name, p->matEmissive, 1, m_U.matEmissive);
    gl.ProgramUniform1f(name, p->matPower, m_U.matPower);
    gl.ProgramUniform4fv(name, p->lightDiffuse, 8, &m_U.lightDiffuse[0][0]);
    gl.ProgramUniform4fv(name, p->lightSpecular, 8, &m_U.lightSpecular[0][0]);
    gl.ProgramUniform4fv(name, p->lightAmbient, 8, &m_U.lightAmbient[0][0]);
    gl.ProgramUniform4fv(name, p->lightPos, 8, &m_U.lightPos[0][0]);
    gl.ProgramUniform4fv(name, p->lightDir, 8, &m_U.lightDir[0][0]);
    gl.ProgramUniform4fv(name, p->lightAtt, 8, &m_U.lightAtt[0][0]);
    gl.ProgramUniform4fv(name, p->lightSpot, 8, &m_U.lightSpot[0][0]);
    p->lightSerial = m_LightSerial;
    ++frame.stateChanges;
  }
}

// ---- textures --------------------------------------------------------------------------

void GlBackend::ApplySampler(const DeviceState& state, int slot) {
  const DWORD* ss = state.samplerStates[slot];
  const GLuint sampler = m_Samplers[slot];
  const DWORD mag = ss[D3DSAMP_MAGFILTER];
  const DWORD min = ss[D3DSAMP_MINFILTER];
  const DWORD mip = ss[D3DSAMP_MIPFILTER];
  gl.SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, mag == D3DTEXF_POINT || mag == D3DTEXF_NONE ? GL_NEAREST : GL_LINEAR);
  // Anisotropic and any other filter beyond point and none counts as linear, for magnification as
  // well.
  const bool linear = !(min == D3DTEXF_POINT || min == D3DTEXF_NONE);
  GLenum minFilter;
  // GL folds the choice within a level and between levels into one value. Without a mip filter the
  // plain forms are used, which read the base level only, so a texture without further levels
  // works too.
  if (mip == D3DTEXF_NONE) {
    minFilter = linear ? GL_LINEAR : GL_NEAREST;
  } else if (mip == D3DTEXF_POINT) {
    minFilter = linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
  } else {
    minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
  }
  gl.SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
  const bool anisotropic = min == D3DTEXF_ANISOTROPIC || mag == D3DTEXF_ANISOTROPIC;
  // Set to 1 when anisotropic filtering is not asked for, since the sampler object would otherwise
  // keep the value of an earlier state.
  const float anisotropy = anisotropic ? static_cast<float>(std::clamp<DWORD>(ss[D3DSAMP_MAXANISOTROPY], 1, 16)) : 1.0f;
  gl.SamplerParameterf(sampler, GL_TEXTURE_MAX_ANISOTROPY, anisotropy);
  gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(Address(ss[D3DSAMP_ADDRESSU])));
  gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(Address(ss[D3DSAMP_ADDRESSV])));
  gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_R, static_cast<GLint>(Address(ss[D3DSAMP_ADDRESSW])));
  float border[4];
  ColorFloats(ss[D3DSAMP_BORDERCOLOR], border);
  gl.SamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
  gl.SamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, FloatOf(ss[D3DSAMP_MIPMAPLODBIAS]));
  // Direct3D numbers the most detailed level allowed, which is GL's lower LOD limit: a value of 2
  // keeps levels 0 and 1 from being used.
  gl.SamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, static_cast<float>(ss[D3DSAMP_MAXMIPLEVEL]));
  ++frame.stateChanges;
}

// Visits every slot, not just the used ones, so textures left over from a draw with more stages
// are unbound. m_StageCount must already be set by ApplyEffect or ApplyProgram for this draw.
void GlBackend::ApplyTextures(DeviceState& state) {
  for (int i = 0; i < kMaxStages; ++i) {
    if (state.dirtySamplers & (1u << i)) {
      ApplySampler(state, i);
    }
    GLuint name = 0;
    if (i < m_StageCount && state.textures[i] != nullptr) {
      // Called for each used stage on every draw, even if the same texture is still bound, because
      // the GL name can only be compared after this call. A null result leaves the slot without a
      // texture.
      GlTexture* t = EnsureTexture(*state.textures[i]);
      name = t != nullptr ? t->m_Name : 0;
    }
    if (m_BoundTextures[i] != name) {
      gl.BindTextureUnit(static_cast<GLuint>(i), name);
      m_BoundTextures[i] = name;
      ++frame.textureBinds;
    }
    if (name != 0) {
      CountTexture(name);
    }
  }
  // Clears just the bits this loop has dealt with. For eight stages the mask is 0xff, and bits of
  // higher samplers stay set.
  state.dirtySamplers &= ~((1u << kMaxStages) - 1);
  state.dirtyTextures = 0;
  state.dirty &= ~(kDirtyTextures | kDirtySamplers);
}

// ---- draw ------------------------------------------------------------------------------

void GlBackend::Draw(DeviceState& state, const DrawCall& call) {
  // Building shader text and buffers allocates memory and may throw. The exception is stopped
  // here, costing this draw and a single warning, so that it does not travel into the
  // application's call.
  try {
    DrawNow(state, call);
  } catch (const std::exception& e) {
    WarnOnce(std::string("IDirect3DDevice9::Draw: ") + e.what());
  }
}

// Applies the changed state groups and issues the draw. The order matters: the layout decides the
// depth range and the program inputs, the program decides how many textures are bound, and
// uniforms go to the chosen program. Each step that cannot be completed drops the draw, and groups
// not yet applied keep their dirty bits for the next one.
void GlBackend::DrawNow(DeviceState& state, const DrawCall& call) {
  if (!MakeCurrent()) {
    return;
  }
  // Has to come before the framebuffer step, because copies and presents may have left a different
  // framebuffer bound and recorded that in m_Invalid.
  TakeInvalid(state);
  if (!ApplyFramebuffer(state)) {
    return;
  }
  if (state.dirty & kDirtyVertexFormat) {
    BuildLayout(state);
  }
  ApplyFixedStates(state);
  // The viewport bit stays for the uniforms.
  state.dirty &= ~(kDirtyScissor | kDirtyRaster | kDirtyBlend | kDirtyDepthStencil);
  // Points are nudged like lines; this flag does not decide about last pixels, which concern real
  // lines only.
  const bool lines = call.type == D3DPT_LINELIST || call.type == D3DPT_LINESTRIP || call.type == D3DPT_POINTLIST;
  if (state.dirty & kDirtyEffect) {
    m_pProgram = nullptr;  // the pass in force changed: the program is chosen again
  }
  const bool effect = state.effect != nullptr && ApplyEffect(state, lines);
  if (!effect) {
    if (!ApplyProgram(state)) {
      return;
    }
    // Runs on the generated path only. During effect draws the transform, constant and lighting
    // bits stay set, so the next generated program still receives those changes.
    ApplyUniforms(state);
  }
  ApplyTextures(state);
  GLintptr indexOffset = 0;
  if (!ApplyVertexInput(state, call, &indexOffset)) {
    return;
  }
  state.dirty &= ~(kDirtyStreams | kDirtyIndices);
  if (!effect) {
    // After ApplyUniforms by necessity, as SetLineOffset marks the program's transforms as up to
    // date. Effect programs get the same offset inside ApplyEffect.
    SetLineOffset(lines, state.viewport);
  }
  const GLenum mode = Primitive(call.type);
  const GLsizei count = static_cast<GLsizei>(call.vertexCount);
  if (!call.indexed) {
    // Vertices passed with the call were bound at their own offset in the ring buffer, so they are
    // counted from 0.
    gl.DrawArrays(mode, static_cast<GLint>(call.userVertices != nullptr ? 0 : call.startVertex), count);
    if ((call.type == D3DPT_LINELIST || call.type == D3DPT_LINESTRIP) && state.renderStates[D3DRS_LASTPIXEL]) {
      DrawLastPixels(state, call);
    }
    return;
  }
  const bool wide = call.userIndices != nullptr ? call.userIndexFormat == D3DFMT_INDEX32
                                                : state.indices->IndexFormat() == D3DFMT_INDEX32;
  // The index range the caller gave lets GL fetch only those vertices.
  const GLuint first = call.minIndex;
  // GL's range includes its end: minimum index 10 with 4 vertices gives 10 to 13. An empty range
  // is sent as a single index, because subtracting 1 would wrap below the start. Both limits refer
  // to index values before the base vertex is added.
  const GLuint last = call.numVertices > 0 ? call.minIndex + call.numVertices - 1 : call.minIndex;
  gl.DrawRangeElementsBaseVertex(mode, first, last, count, wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                 reinterpret_cast<const void*>(indexOffset),
                                 call.userIndices != nullptr ? 0 : static_cast<GLint>(call.baseVertex));
  if ((call.type == D3DPT_LINELIST || call.type == D3DPT_LINESTRIP) && state.renderStates[D3DRS_LASTPIXEL]) {
    DrawLastPixels(state, call);
  }
}

void GlBackend::SetLineOffset(bool lines, const D3DVIEWPORT9& vp) {
  // An eighth of a pixel right and down, in clip units of the viewport.
  const float x = lines ? 0.25f / static_cast<float>(std::max<DWORD>(vp.Width, 1)) : 0.0f;
  const float y = lines ? 0.25f / static_cast<float>(std::max<DWORD>(vp.Height, 1)) : 0.0f;
  // The offset changes only when a draw switches between lines and other primitives or the
  // viewport size changes. Raising the serial makes every other program fetch the new value when
  // it is next used. The current one gets it directly and is marked up to date, which is correct
  // only because ApplyUniforms has just sent it the rest of the group.
  if (m_U.pixel[2] != x || m_U.pixel[3] != y) {
    m_U.pixel[2] = x;
    m_U.pixel[3] = y;
    ++m_TransformSerial;
    GlProgram* p = m_pProgram;
    gl.ProgramUniform4fv(p->name, p->pixel, 1, m_U.pixel);
    p->transformSerial = m_TransformSerial;
    ++frame.stateChanges;
  }
}

// GL leaves out the last pixel of a line; Direct3D draws it while D3DRS_LASTPIXEL is on: the
// end vertices are drawn again as points (each line of a list, the end of a strip).
void GlBackend::DrawLastPixels(DeviceState& state, const DrawCall& call) {
  std::vector<uint32_t> ends;
  auto index = [&](UINT position) -> uint32_t {
    // Non-indexed positions become absolute vertex numbers, so the start vertex is added here and
    // the base vertex at the end is 0. Indexed positions are looked up in the caller's array or in
    // the memory copy of the index buffer, where memcpy reads values without assuming alignment.
    if (!call.indexed) {
      return (call.userVertices != nullptr ? 0 : call.startVertex) + position;
    }
    if (call.userIndices != nullptr) {
      return call.userIndexFormat == D3DFMT_INDEX32 ? static_cast<const uint32_t*>(call.userIndices)[position]
                                                    : static_cast<const uint16_t*>(call.userIndices)[position];
    }
    const uint8_t* data = state.indices->Data();
    if (state.indices->IndexFormat() == D3DFMT_INDEX32) {
      uint32_t value;
      std::memcpy(&value, data + (call.startIndex + position) * 4, 4);
      return value;
    }
    uint16_t value;
    std::memcpy(&value, data + (call.startIndex + position) * 2, 2);
    return value;
  };
  if (call.type == D3DPT_LINELIST) {
    // Line i of a list uses positions 2i and 2i + 1, so three lines end at 1, 3 and 5. A strip of
    // n lines has n + 1 vertices and a single open end, at position n.
    for (UINT i = 0; i < call.primitiveCount; ++i) {
      ends.push_back(index(i * 2 + 1));
    }
  } else {
    ends.push_back(index(call.primitiveCount));
  }
  const GLintptr offset = StreamData(m_UserIndices, m_UserIndexCapacity, m_UserIndexPos, ends.data(),
                                     static_cast<GLsizeiptr>(ends.size() * 4), 4);
  // The main draw's vertex bindings and program are reused as they stand; only the element buffer
  // changes. Recording it in m_ElementBuffer lets the next indexed draw bind its own again.
  if (m_ElementBuffer != m_UserIndices) {
    gl.VertexArrayElementBuffer(m_Vao, m_UserIndices);
    m_ElementBuffer = m_UserIndices;
    ++frame.stateChanges;
  }
  // Values read from the device's index buffer still lack the base vertex, so GL adds it here as
  // it did in the main draw. The collected list always has 32-bit entries, whatever the width of
  // the source indices.
  const GLint base = call.indexed && call.userIndices == nullptr ? static_cast<GLint>(call.baseVertex) : 0;
  gl.DrawElementsBaseVertex(GL_POINTS, static_cast<GLsizei>(ends.size()), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(offset), base);
}

}  // namespace d3d9
}  // namespace tzp
