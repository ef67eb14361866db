/*
 * Gives the rest of the back end its OpenGL entry points as plain function pointers instead of
 * linked symbols. A single macro list of type and name pairs drives everything: expanded in the
 * struct it declares one null pointer per function, and expanded again in Load it looks up and
 * stores each of them. Load has to return true before any pointer is called, since a failed load
 * leaves some of them unset. The constants ahead of the list fill in extension enums for GL
 * headers that lack them.
 */
#pragma once
// The OpenGL 4.5 core functions the back end calls, loaded per context.
#include <GL/glcorearb.h>

#ifndef GL_TEXTURE_MAX_ANISOTROPY
// Anisotropic filtering is not core in the GL version this header targets, so a core header of
// that age may lack the name. The value is the one the anisotropic filter extension uses. Defining
// it only makes the code compile: a context without the feature answers GL_INVALID_ENUM when it is
// set on a sampler or texture.
#define GL_TEXTURE_MAX_ANISOTROPY 0x84FE
#endif
#ifndef GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
// S3TC formats come from an extension, not from core GL. The guard tests this name alone and then
// defines all three, so it relies on a header providing them together. This is the RGBA form of
// DXT1: a block in three-colour mode can hold fully transparent texels, which the RGB form would
// show as opaque black. Each 4x4 block takes 8 bytes, so a 256x256 level is 64 x 64 x 8 = 32768
// bytes.
#define GL_COMPRESSED_RGBA_S3TC_DXT1_EXT 0x83F1
// DXT3 stores an explicit 4-bit alpha per texel beside the colour block, making 16 bytes per 4x4
// block, twice the size of DXT1.
#define GL_COMPRESSED_RGBA_S3TC_DXT3_EXT 0x83F2
// DXT5 also takes 16 bytes per block but interpolates alpha between two endpoints. Partial blocks
// count as whole ones: a 5x5 level needs 2 x 2 blocks, 64 bytes.
#define GL_COMPRESSED_RGBA_S3TC_DXT5_EXT 0x83F3
#endif

namespace tzp {
namespace d3d9 {

// Each entry pairs a pointer type with the GL name minus its "gl" prefix, which Load puts back:
// GetError is looked up as "glGetError". Load casts with reinterpret_cast, so a type that does not
// match its name still compiles and then calls with the wrong signature. Every entry is mandatory,
// so an optional extension function listed here would make Load fail where it is absent. Each line
// but the last needs its trailing backslash, and a // comment inside the list would swallow the
// entries after it.
#define TZ_GL_FUNCTIONS(X)                                                      \
  X(PFNGLGETERRORPROC, GetError)                                                \
  X(PFNGLGETSTRINGPROC, GetString)                                              \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                          \
  X(PFNGLENABLEPROC, Enable)                                                    \
  X(PFNGLDISABLEPROC, Disable)                                                  \
  X(PFNGLENABLEIPROC, Enablei)                                                  \
  X(PFNGLDISABLEIPROC, Disablei)                                                \
  X(PFNGLVIEWPORTPROC, Viewport)                                                \
  X(PFNGLSCISSORPROC, Scissor)                                                  \
  X(PFNGLDEPTHRANGEFPROC, DepthRangef)                                          \
  X(PFNGLCLIPCONTROLPROC, ClipControl)                                          \
  X(PFNGLCOLORMASKIPROC, ColorMaski)                                            \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                              \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                              \
  X(PFNGLSTENCILMASKSEPARATEPROC, StencilMaskSeparate)                          \
  X(PFNGLSTENCILFUNCSEPARATEPROC, StencilFuncSeparate)                          \
  X(PFNGLSTENCILOPSEPARATEPROC, StencilOpSeparate)                              \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                              \
  X(PFNGLBLENDEQUATIONSEPARATEPROC, BlendEquationSeparate)                      \
  X(PFNGLBLENDCOLORPROC, BlendColor)                                            \
  X(PFNGLCULLFACEPROC, CullFace)                                                \
  X(PFNGLFRONTFACEPROC, FrontFace)                                              \
  X(PFNGLPOLYGONMODEPROC, PolygonMode)                                          \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                      \
  X(PFNGLPROVOKINGVERTEXPROC, ProvokingVertex)                                  \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                          \
  X(PFNGLFLUSHPROC, Flush)                                                      \
  X(PFNGLFINISHPROC, Finish)                                                    \
  X(PFNGLREADBUFFERPROC, ReadBuffer)                                            \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                            \
  X(PFNGLCREATETEXTURESPROC, CreateTextures)                                    \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                    \
  X(PFNGLTEXTURESTORAGE2DPROC, TextureStorage2D)                                \
  X(PFNGLTEXTURESUBIMAGE2DPROC, TextureSubImage2D)                              \
  X(PFNGLTEXTURESUBIMAGE3DPROC, TextureSubImage3D)                              \
  X(PFNGLCOMPRESSEDTEXTURESUBIMAGE2DPROC, CompressedTextureSubImage2D)          \
  X(PFNGLCOMPRESSEDTEXTURESUBIMAGE3DPROC, CompressedTextureSubImage3D)          \
  X(PFNGLTEXTUREPARAMETERIPROC, TextureParameteri)                              \
  X(PFNGLTEXTUREPARAMETERIVPROC, TextureParameteriv)                            \
  X(PFNGLBINDTEXTUREUNITPROC, BindTextureUnit)                                  \
  X(PFNGLGETTEXTURESUBIMAGEPROC, GetTextureSubImage)                            \
  X(PFNGLCREATESAMPLERSPROC, CreateSamplers)                                    \
  X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)                                    \
  X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)                              \
  X(PFNGLSAMPLERPARAMETERFPROC, SamplerParameterf)                              \
  X(PFNGLSAMPLERPARAMETERFVPROC, SamplerParameterfv)                            \
  X(PFNGLBINDSAMPLERPROC, BindSampler)                                          \
  X(PFNGLCREATEBUFFERSPROC, CreateBuffers)                                      \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                      \
  X(PFNGLNAMEDBUFFERDATAPROC, NamedBufferData)                                  \
  X(PFNGLNAMEDBUFFERSTORAGEPROC, NamedBufferStorage)                            \
  X(PFNGLNAMEDBUFFERSUBDATAPROC, NamedBufferSubData)                            \
  X(PFNGLMAPNAMEDBUFFERRANGEPROC, MapNamedBufferRange)                          \
  X(PFNGLUNMAPNAMEDBUFFERPROC, UnmapNamedBuffer)                                \
  X(PFNGLCREATEVERTEXARRAYSPROC, CreateVertexArrays)                            \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                            \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                  \
  X(PFNGLENABLEVERTEXARRAYATTRIBPROC, EnableVertexArrayAttrib)                  \
  X(PFNGLDISABLEVERTEXARRAYATTRIBPROC, DisableVertexArrayAttrib)                \
  X(PFNGLVERTEXARRAYATTRIBFORMATPROC, VertexArrayAttribFormat)                  \
  X(PFNGLVERTEXARRAYATTRIBBINDINGPROC, VertexArrayAttribBinding)                \
  X(PFNGLVERTEXARRAYVERTEXBUFFERPROC, VertexArrayVertexBuffer)                  \
  X(PFNGLVERTEXARRAYELEMENTBUFFERPROC, VertexArrayElementBuffer)                \
  X(PFNGLCREATEFRAMEBUFFERSPROC, CreateFramebuffers)                            \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                            \
  X(PFNGLNAMEDFRAMEBUFFERTEXTUREPROC, NamedFramebufferTexture)                  \
  X(PFNGLNAMEDFRAMEBUFFERTEXTURELAYERPROC, NamedFramebufferTextureLayer)        \
  X(PFNGLNAMEDFRAMEBUFFERDRAWBUFFERSPROC, NamedFramebufferDrawBuffers)          \
  X(PFNGLNAMEDFRAMEBUFFERREADBUFFERPROC, NamedFramebufferReadBuffer)            \
  X(PFNGLCHECKNAMEDFRAMEBUFFERSTATUSPROC, CheckNamedFramebufferStatus)          \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                  \
  X(PFNGLBLITNAMEDFRAMEBUFFERPROC, BlitNamedFramebuffer)                        \
  X(PFNGLCLEARNAMEDFRAMEBUFFERFVPROC, ClearNamedFramebufferfv)                  \
  X(PFNGLCLEARNAMEDFRAMEBUFFERIVPROC, ClearNamedFramebufferiv)                  \
  X(PFNGLCLEARNAMEDFRAMEBUFFERFIPROC, ClearNamedFramebufferfi)                  \
  X(PFNGLCREATESHADERPROC, CreateShader)                                        \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                        \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                      \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                          \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                        \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                      \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                        \
  X(PFNGLDETACHSHADERPROC, DetachShader)                                        \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                          \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                        \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                              \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                      \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                            \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                            \
  X(PFNGLGETUNIFORMBLOCKINDEXPROC, GetUniformBlockIndex)                        \
  X(PFNGLUNIFORMBLOCKBINDINGPROC, UniformBlockBinding)                          \
  X(PFNGLBINDBUFFERRANGEPROC, BindBufferRange)                                  \
  X(PFNGLPROGRAMUNIFORM1IPROC, ProgramUniform1i)                                \
  X(PFNGLPROGRAMUNIFORM1FPROC, ProgramUniform1f)                                \
  X(PFNGLPROGRAMUNIFORM4FVPROC, ProgramUniform4fv)                              \
  X(PFNGLPROGRAMUNIFORMMATRIX4FVPROC, ProgramUniformMatrix4fv)                  \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                            \
  X(PFNGLDRAWELEMENTSBASEVERTEXPROC, DrawElementsBaseVertex)                    \
  X(PFNGLDRAWRANGEELEMENTSBASEVERTEXPROC, DrawRangeElementsBaseVertex)          \
  X(PFNGLFENCESYNCPROC, FenceSync)                                              \
  X(PFNGLCLIENTWAITSYNCPROC, ClientWaitSync)                                    \
  X(PFNGLDELETESYNCPROC, DeleteSync)

// Holds no GL objects and frees nothing. Load stops at the first name it cannot find: earlier
// pointers are set, that one is null, and later ones keep their previous value. The name it
// reports is a string literal, so the caller must not free it; on success *missing is not written.
// On Windows, wglGetProcAddress does not supply the oldest functions, such as glEnable, so a
// getProc built on it must also look in the system GL library.
struct GlApi {
// X(PFNGLENABLEPROC, Enable) becomes "PFNGLENABLEPROC Enable = nullptr;". The semicolon belongs to
// the macro because the list has no separators.
#define TZ_GL_MEMBER(type, name) type name = nullptr;
  // Members and lookups come from the same list, so a new entry is declared and loaded without
  // touching either expansion.
  TZ_GL_FUNCTIONS(TZ_GL_MEMBER)
#undef TZ_GL_MEMBER

  // Fills every pointer through getProc ("gl" + name); false with the missing name in
  // *missing when one cannot be found.
  bool Load(void* (*getProc)(const char* name), const char** missing);
};

}  // namespace d3d9
}  // namespace tzp
