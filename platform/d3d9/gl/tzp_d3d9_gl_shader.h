#pragma once
// The fixed-function pipeline as generated GLSL: a key describes what the device state asks
// of the vertex and pixel stages; each distinct key becomes one program.
//
// Conventions of the generated code (shared with the back end that feeds it):
//   - Render targets are stored top row first, so Direct3D's y (down) is GL's window y; the
//     vertex stage flips clip-space y and moves by half a pixel to Direct3D 9's pixel centres.
//   - Attribute locations by usage: position 0, blend weight 1, blend indices 2, normal 3,
//     point size 4, colour 0 and 1 at 5 and 6, texture coordinates 0..7 at 7..14.
//   - Matrices are uploaded as Direct3D stores them (rows), which GLSL reads transposed, so
//     "M * v" is Direct3D's "v × M".
//   - u_pixel.xy is half a pixel in clip units; u_pixel.zw a further offset that moves lines
//     and points off the pixel centres, where GL's line rule depends on the direction.
#include <cstdint>
#include <string>

namespace tzp {
namespace d3d9 {

enum AttributeLocation : uint8_t {
  kAttrPosition = 0,
  kAttrBlendWeight = 1,
  kAttrBlendIndices = 2,
  kAttrNormal = 3,
  kAttrPointSize = 4,
  kAttrColor0 = 5,
  kAttrColor1 = 6,
  kAttrTexcoord0 = 7,
  kAttrCount = 15,
};

enum FogKind : uint8_t {
  kFogNone = 0,
  kFogTable = 1,     // per pixel from depth or eye distance
  kFogVertex = 2,    // factor computed per vertex
  kFogSpecular = 3,  // factor from the specular alpha
};

#pragma pack(push, 1)
struct VertexKey {
  uint8_t pretransformed;
  uint8_t hasNormal;
  uint8_t hasColor0;
  uint8_t hasColor1;
  uint8_t texcoordSize[8];  // components of each input coordinate set, 0 when absent
  uint8_t lighting;
  uint8_t colorVertex;
  uint8_t diffuseSource;
  uint8_t ambientSource;
  uint8_t specularSource;
  uint8_t emissiveSource;
  uint8_t localViewer;
  uint8_t normalizeNormals;
  uint8_t specular;  // specular lighting
  uint8_t lightTypes[8];  // 0 for none, else D3DLIGHTTYPE
  uint8_t fog;        // FogKind
  uint8_t fogMode;    // D3DFOGMODE of vertex fog
  uint8_t rangeFog;
  uint8_t eyeFog;     // table fog by eye distance rather than depth
  uint8_t texOutputs;  // stages that receive a coordinate
  uint8_t texIndex[8];      // input set of each stage
  uint8_t texGen[8];        // 0 pass-through, 1 normal, 2 position, 3 reflection, 4 sphere map
  uint8_t texTransform[8];  // D3DTTFF count (0 = none)
  uint8_t flat;
  // What the pixel stage reads (PixelReads*): the other outputs are left out.
  uint8_t specularOut;
  uint8_t fogOut;
  uint8_t texComponents[8];  // components of each stage's coordinate output, 0 when unread
};

struct PixelStageKey {
  uint8_t colorOp;
  uint8_t colorArg[3];  // arg0, arg1, arg2
  uint8_t alphaOp;
  uint8_t alphaArg[3];
  uint8_t resultTemp;
  uint8_t texture;    // 0 none (reads as 1), 1 2-D, 2 cube
  uint8_t projected;  // divide by this component (1-based), 0 none
};

struct PixelKey {
  PixelStageKey stages[8];
  uint8_t stageCount;
  uint8_t alphaFunc;  // 0 no alpha test, else D3DCMPFUNC
  uint8_t fog;        // FogKind
  uint8_t fogMode;    // D3DFOGMODE of table fog
  uint8_t eyeFog;
  uint8_t specularAdd;
  uint8_t flat;
  uint8_t texOutputs;
  // Render target 0 stores fixed-point colour, which GL clamps to [0, 1] before blending and
  // storing: the last stage's result needs no clamp of its own when nothing follows it.
  uint8_t fixedTarget;
};
#pragma pack(pop)

// What a pixel stage reads of the vertex stage's outputs beside the diffuse colour: the
// specular colour, the fog value, and the components of each stage's coordinates (0 when
// its stage samples no texture; 2 for a plain 2-D look-up, 3 for a cube, 4 when projected).
bool PixelReadsSpecular(const PixelKey& key);
bool PixelReadsFog(const PixelKey& key);
int PixelTexComponents(const PixelKey& key, int stage);

// The GLSL type of a varying of 1 to 4 components.
const char* VaryingType(int components);

// GLSL 4.50 sources of a key.
std::string VertexSource(const VertexKey& key);
std::string PixelSource(const PixelKey& key);

}  // namespace d3d9
}  // namespace tzp
