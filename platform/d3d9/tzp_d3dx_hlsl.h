#pragma once
// Compiles one HLSL entry point of an effect to GLSL 4.50: glslang's HLSL front end (with
// Direct3D 9 semantics and samplers) to SPIR-V, then SPIRV-Cross to GLSL.
//
// What holds for the result:
//   - The effect's global numbers live in one uniform block (`blockName`, std140 layout);
//     `uniforms` gives each member's offset, size and strides, so that a caller can pack a
//     parameter store into the block's bytes.
//   - Vertex inputs take their locations from their semantics (VertexInputLocation);
//     samplers take bindings 0, 1, ... in the order `samplers` lists them.
//   - Calls are safe from any thread (the compiler runs one shader at a time).
#include <string>
#include <vector>

#include "d3d9types.h"

namespace tzp {
namespace dx {

struct HlslUniform {
  std::string name;
  UINT offset = 0, size = 0;
  UINT elements = 0;     // 0 when not an array
  UINT arrayStride = 0;  // bytes between array elements
  UINT matrixStride = 0; // bytes between the registers of a matrix (0 for non-matrices)
  UINT rows = 1, columns = 1;  // of the HLSL type (float4x3: 4 rows, 3 columns)
  bool rowRegisters = false;   // HLSL row r starts at r * matrixStride; otherwise column c does
};

struct HlslVertexInput {
  std::string semantic;  // upper-case, index appended ("TEXCOORD1"; "POSITION0")
  UINT location = 0;
};

struct HlslShader {
  bool pixel = false;
  std::string glsl;
  std::string blockName;  // empty when the shader reads no global numbers
  UINT blockSize = 0;
  std::vector<HlslUniform> uniforms;
  std::vector<std::string> samplers;  // by binding
  std::vector<HlslVertexInput> inputs;
  // The GLSL name of a vertex shader's POSITION output, which the compiler leaves a plain
  // output; empty when the shader writes gl_Position itself.
  std::string positionOutput;
  // A vertex shader's other outputs with their semantics ("COLOR0", "TEXCOORD1"), GLSL names
  // and components, for feeding the device's texture stages when a pass has no pixel shader.
  struct Output {
    std::string semantic, name;
    UINT components = 4;
  };
  std::vector<Output> outputs;
};

// Location of a vertex input: POSITION 0, BLENDWEIGHT 1, BLENDINDICES 2, NORMAL 3, PSIZE 4,
// COLOR 5 + index (2), TEXCOORD 7 + index (8), as the device draws them; anything else -1.
int VertexInputLocation(const std::string& semantic);

// False with the compiler's messages in `error` ("entry: message" lines).
bool CompileHlsl(const std::string& source, const std::string& entry, const std::string& profile, HlslShader& out,
                 std::string& error);

}  // namespace dx
}  // namespace tzp
