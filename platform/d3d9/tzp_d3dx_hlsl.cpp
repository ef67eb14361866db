// HLSL to GLSL through glslang (HLSL front end, SPIR-V) and SPIRV-Cross.
#include "tzp_d3dx_hlsl.h"

#include <algorithm>
#include <cctype>
#include <mutex>

// The installed glslang is built with its HLSL front end; its header hides the HLSL calls
// unless told so.
#ifndef ENABLE_HLSL
#define ENABLE_HLSL 1
#endif
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>
#include <spirv_cross/spirv_cross_c.h>

namespace tzp {
namespace dx {
namespace {

// SPV_GOOGLE_hlsl_functionality1: the HLSL semantic of an interface variable.
constexpr SpvDecoration kUserSemantic = static_cast<SpvDecoration>(5635);

// A function-local static is built on first use, and the language makes that thread-safe.
// CompileHlsl holds this lock only around its glslang half; the SPIRV-Cross half works on a
// context of its own.
std::mutex& CompileMutex() {
  static std::mutex m;
  return m;
}

void InitialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { glslang::InitializeProcess(); });
}

std::string Upper(std::string s) {
  // The casts matter: std::toupper is undefined for a negative char, which bytes above 127 can be.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// "TEXCOORD" → "TEXCOORD0"; "POSITION1" stays.
std::string NormaliseSemantic(const std::string& s) {
  std::string u = Upper(s);
  // Only the last character decides. An empty semantic becomes "0", which VertexInputLocation
  // rejects and the output loop in CompileHlsl takes to mean "no semantic".
  if (u.empty() || !std::isdigit(static_cast<unsigned char>(u.back()))) u += '0';
  return u;
}

// Destroying the context frees everything made from it: the compiler, the resource lists, the
// names and the GLSL text. Whatever outlives CompileHlsl must therefore be copied into the
// HlslShader first.
struct SpvcContext {
  spvc_context ctx = nullptr;
  ~SpvcContext() {
    if (ctx) spvc_context_destroy(ctx);
  }
};

// Fills the block fields of `out` and appends one HlslUniform per struct member. Names and
// decorations are looked up through base_type_id, because they belong to the struct type itself
// and not to the variable or pointer to it.
void ReflectBlock(spvc_compiler comp, const spvc_reflected_resource& res, HlslShader& out) {
  out.blockName = spvc_compiler_get_name(comp, res.id);
  spvc_type type = spvc_compiler_get_type_handle(comp, res.base_type_id);
  size_t size = 0;
  spvc_compiler_get_declared_struct_size(comp, type, &size);
  out.blockSize = static_cast<UINT>(size);
  const unsigned members = spvc_type_get_num_member_types(type);
  for (unsigned i = 0; i < members; ++i) {
    HlslUniform u;
    const char* name = spvc_compiler_get_member_name(comp, res.base_type_id, i);
    u.name = name ? name : "";
    unsigned offset = 0;
    spvc_compiler_type_struct_member_offset(comp, type, i, &offset);
    u.offset = offset;
    size_t memberSize = 0;
    spvc_compiler_get_declared_struct_member_size(comp, type, i, &memberSize);
    u.size = static_cast<UINT>(memberSize);
    spvc_type member = spvc_compiler_get_type_handle(comp, spvc_type_get_member_type(type, i));
    // The stride is asked for only here because a member that is not an array has none and the
    // query would fail. For other members elements and arrayStride keep their zeros.
    if (spvc_type_get_num_array_dimensions(member) > 0) {
      u.elements = spvc_type_get_array_dimension(member, 0);
      unsigned stride = 0;
      spvc_compiler_type_struct_member_array_stride(comp, type, i, &stride);
      u.arrayStride = stride;
    }
    const unsigned spvColumns = spvc_type_get_columns(member), spvRows = spvc_type_get_vector_size(member);
    if (spvColumns > 1) {
      // The HLSL front end turns floatRxC into a SPIR-V matrix of R columns of C
      // components and flips the major order, so an HLSL row is a SPIR-V column.
      u.rows = spvColumns;
      // For float4x3, spvColumns is 4 and spvRows is 3, which gives 4 rows and 3 columns as in the
      // HLSL source.
      u.columns = spvRows;
      unsigned stride = 0;
      spvc_compiler_type_struct_member_matrix_stride(comp, type, i, &stride);
      u.matrixStride = stride;
      // Because of the same flip, a member without RowMajor stores each SPIR-V column, and so each
      // HLSL row, in its own register.
      u.rowRegisters = !spvc_compiler_has_member_decoration(comp, res.base_type_id, i, SpvDecorationRowMajor);
    } else {
      // A scalar gives 1 and a float3 gives 3; rows stays 1 and matrixStride 0.
      u.columns = spvRows;
    }
    out.uniforms.push_back(u);
  }
}

}  // namespace

int VertexInputLocation(const std::string& semantic) {
  // After this the string ends in at least one digit, so the atoi below always has a number to
  // read.
  const std::string s = NormaliseSemantic(semantic);
  size_t digits = s.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(s[digits - 1]))) --digits;
  const std::string base = s.substr(0, digits);
  const int index = std::atoi(s.c_str() + digits);
  if (base == "POSITION" || base == "POSITIONT" || base == "SV_POSITION") return index == 0 ? 0 : -1;
  if (base == "BLENDWEIGHT") return index == 0 ? 1 : -1;
  if (base == "BLENDINDICES") return index == 0 ? 2 : -1;
  if (base == "NORMAL") return index == 0 ? 3 : -1;
  if (base == "PSIZE") return index == 0 ? 4 : -1;
  if (base == "COLOR") return index < 2 ? 5 + index : -1;
  // "texcoord7" splits into TEXCOORD and 7 and gives 14, the highest location; TEXCOORD8 gives -1.
  if (base == "TEXCOORD") return index < 8 ? 7 + index : -1;
  return -1;
}

// Runs in two halves: glslang turns the source into SPIR-V under the lock, then SPIRV-Cross
// reflects it, rebinds and renames its interface, and prints GLSL. `out.glsl` is set last, so
// after a failure it is empty while other fields may already be filled.
bool CompileHlsl(const std::string& source, const std::string& entry, const std::string& profile, HlslShader& out,
                 std::string& error) {
  out = HlslShader{};
  error.clear();
  EShLanguage stage;
  // Only the prefix counts: "vs_2_0" and "vs_3_0" compile alike.
  if (profile.compare(0, 3, "vs_") == 0) {
    stage = EShLangVertex;
  } else if (profile.compare(0, 3, "ps_") == 0) {
    stage = EShLangFragment;
    out.pixel = true;
  } else {
    error = entry + ": unknown shader profile '" + profile + "'";
    return false;
  }
  std::vector<unsigned int> spirv;
  {
    std::lock_guard<std::mutex> lock(CompileMutex());
    InitialiseOnce();
    glslang::TShader shader(stage);
    const char* text = source.c_str();
    // The length is passed explicitly as an int, so the source size must fit one.
    const int length = static_cast<int>(source.size());
    const char* fileName = "effect";
    shader.setStringsWithLengthsAndNames(&text, &length, &fileName, 1);
    shader.setEntryPoint(entry.c_str());
    shader.setSourceEntryPoint(entry.c_str());
    shader.setEnvInput(glslang::EShSourceHlsl, stage, glslang::EShClientOpenGL, 100);
    shader.setEnvClient(glslang::EShClientOpenGL, glslang::EShTargetOpenGL_450);
    shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
    // Makes glslang write each semantic as the kUserSemantic decoration. Without it the lookups
    // below would find no semantics and every vertex input would be refused.
    shader.setEnvTargetHlslFunctionality1();
    shader.setAutoMapBindings(true);
    shader.setAutoMapLocations(true);
    const EShMessages messages =
        static_cast<EShMessages>(EShMsgReadHlsl | EShMsgHlslDX9Compatible | EShMsgHlslLegalization | EShMsgSpvRules);
    if (!shader.parse(GetDefaultResources(), 100, false, messages)) {
      error = entry + ": " + shader.getInfoLog();
      return false;
    }
    // Declared after the shader so that it is destroyed first; glslang requires a program to go
    // before the shaders added to it.
    glslang::TProgram program;
    program.addShader(&shader);
    if (!program.link(messages) || !program.mapIO()) {
      error = entry + ": " + program.getInfoLog();
      return false;
    }
    glslang::SpvOptions options;
    // The passes that legalise SPIR-V from HLSL are part of the optimiser, so turning it off would
    // drop them too.
    options.disableOptimizer = false;
    options.validate = false;
    glslang::GlslangToSpv(*program.getIntermediate(stage), spirv, &options);
    if (spirv.empty()) {
      error = entry + ": no SPIR-V produced";
      return false;
    }
  }

  SpvcContext context;
  spvc_parsed_ir ir = nullptr;
  spvc_compiler comp = nullptr;
  spvc_resources resources = nullptr;
  spvc_compiler_options options = nullptr;
  // The steps depend on each other, and the short circuit stops at the first failure. The compiler
  // takes ownership of the parsed IR.
  if (spvc_context_create(&context.ctx) != SPVC_SUCCESS ||
      spvc_context_parse_spirv(context.ctx, spirv.data(), spirv.size(), &ir) != SPVC_SUCCESS ||
      spvc_context_create_compiler(context.ctx, SPVC_BACKEND_GLSL, ir, SPVC_CAPTURE_MODE_TAKE_OWNERSHIP, &comp) !=
          SPVC_SUCCESS ||
      spvc_compiler_create_shader_resources(comp, &resources) != SPVC_SUCCESS) {
    error = entry + ": " + (context.ctx ? spvc_context_get_last_error_string(context.ctx) : "SPIR-V reader failed");
    return false;
  }
  const spvc_reflected_resource* list = nullptr;
  size_t count = 0;
  spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_UNIFORM_BUFFER, &list, &count);
  for (size_t i = 0; i < count; ++i) {
    if (!out.blockName.empty()) {
      error = entry + ": more than one uniform block";
      return false;
    }
    ReflectBlock(comp, list[i], out);
    // In OpenGL uniform blocks and samplers have separate binding points, so block 0 does not
    // clash with sampler 0.
    spvc_compiler_set_decoration(comp, list[i].id, SpvDecorationBinding, 0);
  }
  spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_SAMPLED_IMAGE, &list, &count);
  for (size_t i = 0; i < count; ++i) {
    // The binding is the list size before the push, which keeps binding and index in `samplers`
    // equal.
    spvc_compiler_set_decoration(comp, list[i].id, SpvDecorationBinding, static_cast<unsigned>(out.samplers.size()));
    out.samplers.push_back(list[i].name);
  }
  if (stage == EShLangVertex) {
    spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_STAGE_INPUT, &list, &count);
    for (size_t i = 0; i < count; ++i) {
      const char* semantic = spvc_compiler_get_decoration_string(comp, list[i].id, kUserSemantic);
      HlslVertexInput in;
      in.semantic = NormaliseSemantic(semantic ? semantic : "");
      const int location = VertexInputLocation(in.semantic);
      if (location < 0) {
        error = entry + ": vertex input '" + list[i].name + "' has unsupported semantic '" + in.semantic + "'";
        return false;
      }
      in.location = static_cast<UINT>(location);
      // Replaces the location glslang chose automatically. Vertex shader outputs and pixel shader
      // inputs keep theirs.
      spvc_compiler_set_decoration(comp, list[i].id, SpvDecorationLocation, in.location);
      out.inputs.push_back(in);
    }
    spvc_resources_get_resource_list_for_type(resources, SPVC_RESOURCE_TYPE_STAGE_OUTPUT, &list, &count);
    for (size_t i = 0; i < count; ++i) {
      const char* semantic = spvc_compiler_get_decoration_string(comp, list[i].id, kUserSemantic);
      const std::string name = NormaliseSemantic(semantic ? semantic : "");
      if (name == "POSITION0") {
        out.positionOutput = "tzp_position";
        spvc_compiler_set_name(comp, list[i].id, out.positionOutput.c_str());
      } else if (!name.empty() && name != "0") {
        HlslShader::Output o;
        o.semantic = name;
        // TEXCOORD1 becomes tzp_out_TEXCOORD1; the loop then replaces characters a GLSL identifier
        // cannot hold.
        o.name = "tzp_out_" + name;
        for (char& c : o.name)
          if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        o.components = spvc_type_get_vector_size(spvc_compiler_get_type_handle(comp, list[i].type_id));
        spvc_compiler_set_name(comp, list[i].id, o.name.c_str());
        out.outputs.push_back(o);
      }
    }
  }
  spvc_compiler_create_compiler_options(comp, &options);
  spvc_compiler_options_set_uint(options, SPVC_COMPILER_OPTION_GLSL_VERSION, 450);
  spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_ES, SPVC_FALSE);
  spvc_compiler_options_set_bool(options, SPVC_COMPILER_OPTION_GLSL_VULKAN_SEMANTICS, SPVC_FALSE);
  spvc_compiler_install_compiler_options(comp, options);
  const char* glsl = nullptr;
  // Must follow all the renaming and decorating above, since the text is printed from the
  // compiler's state at this call.
  if (spvc_compiler_compile(comp, &glsl) != SPVC_SUCCESS || !glsl) {
    error = entry + ": " + spvc_context_get_last_error_string(context.ctx);
    return false;
  }
  // Copies the text, which belongs to the context and is freed on return.
  out.glsl = glsl;
  return true;
}

}  // namespace dx
}  // namespace tzp
