#pragma once
// The effect-file reader behind D3DXCreateEffect: global parameters (with array sizes,
// semantics and default values), textures, samplers with their sampler_state blocks, and
// techniques whose passes assign render, sampler and texture-stage states and name their
// shaders with `compile profile Entry(arguments)`, and the annotations of parameters,
// techniques and passes (`<string UIName = "Strength"; float UIMin = 0;>`).
//
// The HLSL handed to the shader compiler is the file with everything the compiler must not see
// (techniques, annotations, texture and string declarations, sampler_state blocks and
// parameter initialisers) blanked out by spaces, so that its line numbers stay those of the
// file. A compile statement with arguments binds them, in order, to the entry's parameters
// declared `uniform`: the reader appends a copy of the entry without those parameters, which
// starts by declaring them as locals initialised to the arguments, and names the copy as the
// function to compile (a `#line` directive keeps the copy's line numbers those of the entry).
#include <cstdint>
#include <string>
#include <vector>

#include "d3d9types.h"

namespace tzp {
namespace dx {

enum class FxValueType { Void, Bool, Int, Float, String, Texture, Texture1D, Texture2D, Texture3D, TextureCube,
                         Sampler, Sampler1D, Sampler2D, Sampler3D, SamplerCube };

// One state assignment. `state` is a D3DRENDERSTATETYPE, D3DSAMPLERSTATETYPE or
// D3DTEXTURESTAGESTATETYPE; Texture assignments name a texture parameter in `object`
// (sampler_state) or bind it to stage `index` (passes); Sampler assignments name a sampler.
struct FxState {
  enum Kind { Render, Sampler, Stage, Texture, SamplerObject } kind = Render;
  DWORD index = 0;
  DWORD state = 0;
  DWORD value = 0;
  std::string object;
  int line = 0;
};

struct FxShader {
  bool assigned = false;  // the pass names this shader (possibly as NULL)
  std::string profile;    // "vs_2_0"; empty for NULL
  std::string entry;
  std::vector<std::string> arguments;  // of the compile statement, as written
  // The function the compiler builds: `entry` itself, or the copy of it with the arguments
  // bound (the same copy for every statement with the same entry and arguments).
  std::string function;
  int line = 0;
};

struct FxParameter {
  std::string name, semantic, typeName;
  FxValueType type = FxValueType::Float;
  UINT rows = 1, columns = 1;  // 1 x 1 for scalars and objects
  UINT elements = 0;           // 0 when not an array
  bool isStatic = false;       // static globals belong to the shader, not to the parameter list
  std::vector<DWORD> defaults; // initial value as 32-bit words (floats for float types)
  std::string text;            // initial value of a string (escapes resolved)
  std::vector<FxParameter> annotations;
  std::vector<FxState> samplerStates;
  std::string texture;         // sampler_state's Texture
  int line = 0;
};

struct FxPass {
  std::string name;
  FxShader vertexShader, pixelShader;
  std::vector<FxState> states;
  std::vector<FxParameter> annotations;
};

struct FxTechnique {
  std::string name;
  std::vector<FxPass> passes;
  std::vector<FxParameter> annotations;
};

// A function defined in the file: offsets into the text of where its declaration, its name,
// its parameter list (the parentheses included) and its body (the braces included) lie.
struct FxFunction {
  std::string name;
  size_t begin = 0, nameBegin = 0, nameEnd = 0, paramsBegin = 0, paramsEnd = 0, bodyBegin = 0, bodyEnd = 0;
  int line = 0;
};

struct FxFile {
  std::string hlsl;
  std::vector<FxParameter> parameters;
  std::vector<FxTechnique> techniques;
  std::vector<FxFunction> functions;
};

// False with "line N: reason" for input the reader does not understand.
bool ParseEffect(const char* text, size_t size, FxFile& out, std::string& error);

// Number of 32-bit words one element of a parameter occupies (rows * columns for numbers,
// 1 for objects).
inline UINT WordsPerElement(const FxParameter& p) { return p.rows * p.columns; }

}  // namespace dx
}  // namespace tzp
