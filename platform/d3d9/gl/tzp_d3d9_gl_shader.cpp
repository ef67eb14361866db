// GLSL for the fixed-function pipeline: transform, lighting, texture coordinates and fog in
// the vertex stage; texture stages, specular, fog and alpha test in the pixel stage.
#include "tzp_d3d9_gl_shader.h"

#include "../d3d9types.h"

namespace tzp {
namespace d3d9 {

namespace {

// Builds GLSL text for the two fixed-function stages from a VertexKey and a PixelKey by appending
// strings; it calls no GL and keeps no state. Key fields decide at generation time which lines
// exist, while values such as matrices, lights and fog ranges stay uniforms. The stages meet in
// the v_ varyings: PixelSource derives its inputs from PixelReadsSpecular, PixelReadsFog and
// PixelTexComponents, while VertexSource trusts specularOut, fogOut and texComponents in its own
// key. Those fields have to hold the same answers for the paired PixelKey, or the two sources
// disagree on names or types and do not link.
std::string N(int i) { return std::to_string(i); }

// Vertex texture coordinate input padded as Direct3D pads it for a texture matrix: the
// first missing component is 1, the others 0.
std::string PaddedCoord(int size, int index) {
  const std::string a = "a_tex" + N(index);
  switch (size) {
    case 1:
      return "vec4(" + a + ".x, 1.0, 0.0, 0.0)";
    case 2:
      return "vec4(" + a + ".xy, 1.0, 0.0)";
    case 3:
      return "vec4(" + a + ".xyz, 1.0)";
    case 4:
      return a;
    default:
      return "vec4(0.0)";
  }
}

const char* FogFactor(int mode) {
  switch (mode) {
    case D3DFOG_EXP:
      return "exp(-u_fog.z * d)";
    case D3DFOG_EXP2:
      return "exp(-(u_fog.z * d) * (u_fog.z * d))";
    case D3DFOG_LINEAR:
      return "(u_fog.y - d) / (u_fog.y - u_fog.x)";
    default:
      return "1.0";
  }
}

// The swizzle that takes the first n components of a vec4.
const char* FirstComponents(int n) {
  switch (n) {
    case 1:
      return ".x";
    case 2:
      return ".xy";
    case 3:
      return ".xyz";
    default:
      return "";
  }
}

// The mask drops the modifier bits, so a complemented or alpha-replicated specular argument still
// counts.
bool ReadsSpecularArg(uint8_t arg) { return (arg & D3DTA_SELECTMASK) == D3DTA_SPECULAR; }

}  // namespace

// Errs on the side of yes: all three arguments are checked even if the operation uses fewer. A
// missed use would not fail to compile, since PixelSource would then feed zeros in place of the
// specular colour.
bool PixelReadsSpecular(const PixelKey& k) {
  if (k.specularAdd) {
    return true;
  }
  for (int i = 0; i < k.stageCount && i < 8; ++i) {
    const PixelStageKey& st = k.stages[i];
    for (int a = 0; a < 3; ++a) {
      if (ReadsSpecularArg(st.colorArg[a]) || (st.alphaOp != D3DTOP_DISABLE && ReadsSpecularArg(st.alphaArg[a]))) {
        return true;
      }
    }
  }
  return false;
}

// Table fog by depth needs no varying because the pixel stage takes gl_FragCoord.z; only its
// eye-distance form does.
bool PixelReadsFog(const PixelKey& k) {
  return k.fog == kFogVertex || k.fog == kFogSpecular || (k.fog == kFogTable && k.eyeFog);
}

// A stage outside any of the limits counts as sampling nothing, so PixelSource gives it white.
// Projection asks for all four components because the divisor may be any one of them.
int PixelTexComponents(const PixelKey& k, int stage) {
  if (stage < 0 || stage >= k.stageCount || stage >= k.texOutputs || stage >= 8) {
    return 0;
  }
  const PixelStageKey& st = k.stages[stage];
  if (st.texture == 0) {
    return 0;
  }
  if (st.projected) {
    return 4;
  }
  return st.texture == 1 ? 2 : 3;
}

const char* VaryingType(int components) {
  switch (components) {
    case 1:
      return "float";
    case 2:
      return "vec2";
    case 3:
      return "vec3";
    default:
      return "vec4";
  }
}

std::string VertexSource(const VertexKey& k) {
  std::string s = "#version 450 core\n";
  // Flat shading applies to the two colours only; fog and texture coordinates are still
  // interpolated.
  const std::string flat = k.flat ? "flat " : "";
  s += "layout(location = 0) in vec4 a_pos;\n";
  if (k.hasNormal) {
    s += "layout(location = 3) in vec3 a_normal;\n";
  }
  if (k.hasColor0) {
    s += "layout(location = 5) in vec4 a_color0;\n";
  }
  if (k.hasColor1) {
    s += "layout(location = 6) in vec4 a_color1;\n";
  }
  // The locations follow AttributeLocation, so set 3 is read from location 10.
  for (int i = 0; i < 8; ++i) {
    if (k.texcoordSize[i] != 0) {
      s += "layout(location = " + N(7 + i) + ") in vec4 a_tex" + N(i) + ";\n";
    }
  }
  s += "uniform mat4 u_wvp;\nuniform mat4 u_wv;\nuniform vec4 u_screen;\nuniform vec4 u_pixel;\nuniform vec4 u_fog;\n";
  s += "uniform mat4 u_texm[8];\n";
  // The light arrays are declared only if some slot holds a light; lighting without lights still
  // yields the emissive and ambient terms.
  bool anyLight = false;
  for (int i = 0; i < 8; ++i) {
    anyLight = anyLight || k.lightTypes[i] != 0;
  }
  if (k.lighting) {
    s += "uniform vec4 u_ambient;\nuniform vec4 u_matDiffuse;\nuniform vec4 u_matAmbient;\nuniform vec4 u_matSpecular;\n"
         "uniform vec4 u_matEmissive;\nuniform float u_matPower;\n";
    if (anyLight) {
      s += "uniform vec4 u_lightDiffuse[8];\nuniform vec4 u_lightSpecular[8];\nuniform vec4 u_lightAmbient[8];\n"
           "uniform vec4 u_lightPos[8];\nuniform vec4 u_lightDir[8];\nuniform vec4 u_lightAtt[8];\n"
           "uniform vec4 u_lightSpot[8];\n";
    }
  }
  s += flat + "out vec4 v_diffuse;\n";
  if (k.specularOut) {
    s += flat + "out vec4 v_specular;\n";
  }
  if (k.fogOut) {
    s += "out float v_fog;\n";
  }
  for (int i = 0; i < k.texOutputs; ++i) {
    if (k.texComponents[i] != 0) {
      s += std::string("out ") + VaryingType(k.texComponents[i]) + " v_tex" + N(i) + ";\n";
    }
  }
  // Both locals are assigned on every path below, even when no varying carries them. Specular fog
  // relies on this, as it reads specularColor.a whether or not v_specular is written.
  s += "void main() {\n  vec4 specularColor;\n  float fogValue;\n";
  // Here a_pos.w holds 1/w, with 0 treated as w = 1. Multiplying by w undoes GL's later division
  // and keeps interpolation perspective-correct: a_pos.w = 0.5 gives w = 2, so an ndc.x of 0.25 is
  // written as 0.5 and divides back to 0.25.
  if (k.pretransformed) {
    // Screen coordinates: pixel centres at integers, as Direct3D 9 has them.
    s += "  float w = a_pos.w == 0.0 ? 1.0 : 1.0 / a_pos.w;\n"
         "  vec2 ndc = (a_pos.xy + 0.5 - u_screen.zw) * u_screen.xy - 1.0 + u_pixel.zw;\n"
         "  gl_Position = vec4(ndc * w, a_pos.z * w, w);\n"
         "  vec3 eyePos = vec3(0.0);\n"
         "  vec3 eyeNormal = vec3(0.0, 0.0, 1.0);\n"
         "  float eyeDepth = w;\n";
  } else {
    // The offsets are multiplied by clip.w so that after the perspective division they are a
    // constant shift, whatever the vertex's depth.
    s += "  vec4 clip = u_wvp * a_pos;\n"
         "  gl_Position = vec4(clip.x + clip.w * (u_pixel.x + u_pixel.z), -clip.y + clip.w * (u_pixel.y + u_pixel.w), "
         "clip.z, clip.w);\n"
         "  vec3 eyePos = (u_wv * a_pos).xyz;\n"
         "  float eyeDepth = clip.w;\n";
    if (k.hasNormal) {
      // This takes the upper 3x3 of the world-view matrix, so any scale in it changes the normal's
      // length, and with it the light, unless normalizeNormals is set. The length test keeps a
      // zero normal from being divided by zero.
      s += "  vec3 eyeNormal = mat3(u_wv) * a_normal;\n";
      if (k.normalizeNormals) {
        s += "  eyeNormal = length(eyeNormal) > 0.0 ? normalize(eyeNormal) : eyeNormal;\n";
      }
    } else {
      // A zero normal makes every N·L zero, so lights add only their ambient part.
      s += "  vec3 eyeNormal = vec3(0.0);\n";
    }
  }
  // A missing colour 0 is opaque white and a missing colour 1 is all zeros. With kFogSpecular and
  // no lighting, that zero alpha is a fog factor of 0, which means full fog colour.
  const std::string color0 = k.hasColor0 ? "a_color0" : "vec4(1.0)";
  const std::string color1 = k.hasColor1 ? "a_color1" : "vec4(0.0)";
  // Pretransformed vertices take their colours unlit even when the lighting field is set.
  if (k.lighting && !k.pretransformed) {
    // Picks the vertex colour only if colorVertex is on and the vertex really has that colour;
    // otherwise the material uniform is used, so no undeclared attribute is ever named.
    auto source = [&](int which, const std::string& material) {
      if (k.colorVertex && which == D3DMCS_COLOR1 && k.hasColor0) {
        return std::string("a_color0");
      }
      if (k.colorVertex && which == D3DMCS_COLOR2 && k.hasColor1) {
        return std::string("a_color1");
      }
      return material;
    };
    s += "  vec4 mDiffuse = " + source(k.diffuseSource, "u_matDiffuse") + ";\n";
    s += "  vec4 mAmbient = " + source(k.ambientSource, "u_matAmbient") + ";\n";
    s += "  vec4 mSpecular = " + source(k.specularSource, "u_matSpecular") + ";\n";
    s += "  vec4 mEmissive = " + source(k.emissiveSource, "u_matEmissive") + ";\n";
    s += "  vec3 ambient = u_ambient.rgb;\n  vec3 diffuse = vec3(0.0);\n  vec3 specular = vec3(0.0);\n";
    s += k.localViewer ? "  vec3 toEye = length(eyePos) > 0.0 ? normalize(-eyePos) : vec3(0.0, 0.0, 1.0);\n"
                       : "  vec3 toEye = vec3(0.0, 0.0, 1.0);\n";
    for (int i = 0; i < 8; ++i) {
      const int type = k.lightTypes[i];
      if (type == 0) {
        continue;
      }
      const std::string n = N(i);
      // Each light gets its own block so that L, att and d can be declared again for the next
      // light, and d once more for fog in the outer scope.
      s += "  {\n    vec3 L;\n    float att = 1.0;\n";
      if (type == D3DLIGHT_DIRECTIONAL) {
        s += "    L = -u_lightDir[" + n + "].xyz;\n";
      } else {
        // Attenuation is 1 / (x + y·d + z·d²), cut to 0 beyond the range in u_lightPos.w. With x =
        // 1, y = 0.5, z = 0 and d = 2 it is 0.5. A denominator that is not positive counts as no
        // attenuation.
        s += "    vec3 toLight = u_lightPos[" + n + "].xyz - eyePos;\n"
             "    float d = length(toLight);\n"
             "    L = d > 0.0 ? toLight / d : vec3(0.0);\n"
             "    float denominator = u_lightAtt[" + n + "].x + u_lightAtt[" + n + "].y * d + u_lightAtt[" + n +
             "].z * d * d;\n"
             "    att = d > u_lightPos[" + n + "].w ? 0.0 : (denominator > 0.0 ? 1.0 / denominator : 1.0);\n";
        // The cone test compares cosines, so a larger rho is nearer the axis. With cosTheta = 0.9,
        // cosPhi = 0.7 and rho = 0.8 the ratio is 0.5, and an exponent of 2 makes it 0.25. The
        // 1e-6 floor avoids dividing by zero when both cones are equal, and max keeps the base of
        // pow from going negative, which GLSL leaves undefined.
        if (type == D3DLIGHT_SPOT) {
          s += "    float rho = dot(-L, u_lightDir[" + n + "].xyz);\n"
               "    float cosTheta = u_lightSpot[" + n + "].x;\n"
               "    float cosPhi = u_lightSpot[" + n + "].y;\n"
               "    float spot = rho > cosTheta ? 1.0 : (rho <= cosPhi ? 0.0 : "
               "pow(max((rho - cosPhi) / max(cosTheta - cosPhi, 1e-6), 0.0), u_lightDir[" + n + "].w));\n"
               "    att *= spot;\n";
        }
      }
      // A light's ambient part fades with att but does not depend on the normal.
      s += "    ambient += u_lightAmbient[" + n + "].rgb * att;\n"
           "    float nl = max(dot(eyeNormal, L), 0.0);\n"
           "    diffuse += u_lightDiffuse[" + n + "].rgb * nl * att;\n";
      // The nl test keeps highlights off surfaces turned away from the light, and the power test
      // avoids pow(0, 0), which is undefined in GLSL.
      if (k.specular) {
        s += "    vec3 h = normalize(L + toEye);\n"
             "    float nh = max(dot(eyeNormal, h), 0.0);\n"
             "    if (nl > 0.0 && u_matPower > 0.0) specular += u_lightSpecular[" + n +
             "].rgb * pow(nh, u_matPower) * att;\n";
      }
      s += "  }\n";
    }
    // Alpha comes from the diffuse source alone; lights never change it. Likewise specularColor.a
    // is the specular source's alpha, present even when specular lighting is off.
    s += "  v_diffuse = clamp(vec4(mEmissive.rgb + mAmbient.rgb * ambient + mDiffuse.rgb * diffuse, mDiffuse.a), "
         "0.0, 1.0);\n";
    s += "  specularColor = clamp(vec4(mSpecular.rgb * specular, mSpecular.a), 0.0, 1.0);\n";
  } else {
    s += "  v_diffuse = " + color0 + ";\n  specularColor = " + color1 + ";\n";
  }
  if (k.specularOut) {
    s += "  v_specular = specularColor;\n";
  }
  // This must follow the colour code, because specular fog reads specularColor. Vertex fog passes
  // on a finished factor, whereas table fog passes the eye distance and leaves the factor to the
  // pixel stage.
  switch (k.fog) {
    case kFogVertex:
      s += k.rangeFog ? "  float d = length(eyePos);\n" : "  float d = abs(eyePos.z);\n";
      s += std::string("  fogValue = clamp(") + FogFactor(k.fogMode) + ", 0.0, 1.0);\n";
      break;
    case kFogSpecular:
      s += "  fogValue = specularColor.a;\n";
      break;
    case kFogTable:
      s += k.eyeFog ? "  fogValue = eyeDepth;\n" : "  fogValue = 0.0;\n";
      break;
    default:
      s += "  fogValue = 1.0;\n";
      break;
  }
  if (k.fogOut) {
    s += "  v_fog = fogValue;\n";
  }
  for (int i = 0; i < k.texOutputs; ++i) {
    if (k.texComponents[i] == 0) {
      continue;  // the stage samples nothing
    }
    const std::string first = FirstComponents(k.texComponents[i]);
    // The mask keeps the set number within the eight entries of texcoordSize.
    const int index = k.texIndex[i] & 7;
    std::string coord;
    switch (k.texGen[i]) {
      case 1:
        coord = "vec4(eyeNormal, 1.0)";
        break;
      case 2:
        coord = "vec4(eyePos, 1.0)";
        break;
      case 3:
        coord = "vec4(reflect(length(eyePos) > 0.0 ? normalize(eyePos) : vec3(0.0, 0.0, 1.0), eyeNormal), 1.0)";
        break;
      case 4:
        coord = "vec4(0.0, 0.0, 0.0, 1.0)";
        break;
      default:
        coord = k.texcoordSize[index] != 0 ? PaddedCoord(k.texcoordSize[index], index) : "vec4(0.0)";
        break;
    }
    // The matrix belongs to the stage, not to the coordinate set, so two stages can transform one
    // set differently. Any nonzero count applies the whole matrix.
    if (k.texTransform[i] != 0) {
      coord = "(u_texm[" + N(i) + "] * " + coord + ")";
    }
    // For two components from a two-component set 0 with no matrix, stage 0 gets "v_tex0 =
    // (vec4(a_tex0.xy, 1.0, 0.0)).xy;". The outer parentheses let the swizzle apply to the whole
    // expression.
    s += "  v_tex" + N(i) + " = " + (first.empty() ? coord : "(" + coord + ")" + first) + ";\n";
  }
  s += "}\n";
  return s;
}

namespace {

// Yields a float expression for alpha and a vec3 for colour. The channel is chosen first and the
// complement applied last: a complemented texture argument in stage 1 becomes "(1.0 - tex1.rgb)"
// for colour and "(1.0 - tex1.a)" for alpha. The result is a single term or parenthesised, so
// Operation can join it with operators without changing precedence.
std::string Arg(DWORD arg, bool alpha, int stage) {
  std::string value;
  switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE:
      value = "diffuse";
      break;
    case D3DTA_CURRENT:
      value = "current";
      break;
    case D3DTA_TEXTURE:
      value = "tex" + N(stage);
      break;
    case D3DTA_TFACTOR:
      value = "u_tfactor";
      break;
    case D3DTA_SPECULAR:
      value = "specular";
      break;
    case D3DTA_TEMP:
      value = "temp";
      break;
    case D3DTA_CONSTANT:
      value = "u_const[" + N(stage) + "]";
      break;
    default:
      value = "vec4(0.0)";
      break;
  }
  if (alpha || (arg & D3DTA_ALPHAREPLICATE)) {
    value = alpha ? value + ".a" : "vec3(" + value + ".a)";
  } else {
    value += ".rgb";
  }
  if (arg & D3DTA_COMPLEMENT) {
    value = "(1.0 - " + value + ")";
  }
  return value;
}

// The expression of one texture operation; a0..a2 are its arguments (scalar for alpha).
std::string Operation(int op, const std::string& a0, const std::string& a1, const std::string& a2, int stage,
                      bool alpha) {
  // The text refers to locals of the generated main (diffuse, current, the stage's tex and
  // alpha1), so it is valid only inside a stage block of PixelSource. In the mix forms a weight of
  // 1 selects a1 and 0 selects a2.
  const std::string tex = "tex" + N(stage);
  switch (op) {
    case D3DTOP_SELECTARG1:
      return a1;
    case D3DTOP_SELECTARG2:
      return a2;
    case D3DTOP_MODULATE:
      return a1 + " * " + a2;
    case D3DTOP_MODULATE2X:
      return a1 + " * " + a2 + " * 2.0";
    case D3DTOP_MODULATE4X:
      return a1 + " * " + a2 + " * 4.0";
    case D3DTOP_ADD:
      return a1 + " + " + a2;
    case D3DTOP_ADDSIGNED:
      return a1 + " + " + a2 + " - 0.5";
    case D3DTOP_ADDSIGNED2X:
      return "(" + a1 + " + " + a2 + " - 0.5) * 2.0";
    case D3DTOP_SUBTRACT:
      return a1 + " - " + a2;
    // Equal to 1 - (1 - a1)(1 - a2): 0.5 and 0.5 give 0.75, and inputs within [0, 1] never exceed
    // 1.
    case D3DTOP_ADDSMOOTH:
      return a1 + " + " + a2 + " - " + a1 + " * " + a2;
    case D3DTOP_BLENDDIFFUSEALPHA:
      return "mix(" + a2 + ", " + a1 + ", diffuse.a)";
    case D3DTOP_BLENDTEXTUREALPHA:
      return "mix(" + a2 + ", " + a1 + ", " + tex + ".a)";
    case D3DTOP_BLENDFACTORALPHA:
      return "mix(" + a2 + ", " + a1 + ", u_tfactor.a)";
    case D3DTOP_BLENDCURRENTALPHA:
      return "mix(" + a2 + ", " + a1 + ", current.a)";
    case D3DTOP_BLENDTEXTUREALPHAPM:
      return a1 + " + " + a2 + " * (1.0 - " + tex + ".a)";
    case D3DTOP_MULTIPLYADD:
      return a0 + " + " + a1 + " * " + a2;
    case D3DTOP_LERP:
      return "mix(" + a2 + ", " + a1 + ", " + a0 + ")";
    default:
      break;
  }
  // These use alpha1, which PixelSource declares before the colour line. As alpha operations they
  // fall through to a1.
  if (!alpha) {
    // Colour-only operations: the arguments' alphas come from the raw arguments.
    switch (op) {
      case D3DTOP_MODULATEALPHA_ADDCOLOR:
        return a1 + " + alpha1 * " + a2;
      case D3DTOP_MODULATECOLOR_ADDALPHA:
        return a1 + " * " + a2 + " + alpha1";
      case D3DTOP_MODULATEINVALPHA_ADDCOLOR:
        return "(1.0 - alpha1) * " + a2 + " + " + a1;
      case D3DTOP_MODULATEINVCOLOR_ADDALPHA:
        return "(1.0 - " + a1 + ") * " + a2 + " + alpha1";
      // Both arguments are expanded from [0, 1] to [-1, 1], so 0.5 stands for 0: (1, 0.5, 0.5)
      // with itself becomes (1, 0, 0) and gives 1 in all three channels.
      case D3DTOP_DOTPRODUCT3:
        return "vec3(dot((" + a1 + " - 0.5) * 2.0, (" + a2 + " - 0.5) * 2.0))";
      default:
        break;
    }
  }
  return a1;
}

std::string Compare(int func, const std::string& a, const std::string& b) {
  switch (func) {
    case D3DCMP_NEVER:
      return "false";
    case D3DCMP_LESS:
      return a + " < " + b;
    case D3DCMP_EQUAL:
      return a + " == " + b;
    case D3DCMP_LESSEQUAL:
      return a + " <= " + b;
    case D3DCMP_GREATER:
      return a + " > " + b;
    case D3DCMP_NOTEQUAL:
      return a + " != " + b;
    case D3DCMP_GREATEREQUAL:
      return a + " >= " + b;
    default:
      return "true";
  }
}

}  // namespace

std::string PixelSource(const PixelKey& k) {
  std::string s = "#version 450 core\n";
  const std::string flat = k.flat ? "flat " : "";
  const bool readsSpecular = PixelReadsSpecular(k);
  s += flat + "in vec4 v_diffuse;\n";
  if (readsSpecular) {
    s += flat + "in vec4 v_specular;\n";
  }
  if (PixelReadsFog(k)) {
    s += "in float v_fog;\n";
  }
  for (int i = 0; i < k.texOutputs; ++i) {
    const int components = PixelTexComponents(k, i);
    if (components != 0) {
      s += std::string("in ") + VaryingType(components) + " v_tex" + N(i) + ";\n";
    }
  }
  // The sampler binding is the stage number, so stage i samples texture unit i.
  for (int i = 0; i < k.stageCount; ++i) {
    if (k.stages[i].texture == 1) {
      s += "layout(binding = " + N(i) + ") uniform sampler2D s" + N(i) + ";\n";
    } else if (k.stages[i].texture == 2) {
      s += "layout(binding = " + N(i) + ") uniform samplerCube s" + N(i) + ";\n";
    }
  }
  s += "uniform vec4 u_tfactor;\nuniform vec4 u_const[8];\nuniform vec4 u_fogColor;\nuniform vec4 u_fog;\n"
       "uniform float u_alphaRef;\n";
  s += "layout(location = 0) out vec4 o_color;\n";
  // Current starts as the diffuse colour, so with no stages the pixel is simply diffuse.
  s += std::string("void main() {\n  vec4 diffuse = v_diffuse;\n  vec4 specular = ") +
       (readsSpecular ? "v_specular" : "vec4(0.0)") + ";\n  vec4 current = diffuse;\n  vec4 temp = vec4(0.0);\n";
  for (int i = 0; i < k.stageCount; ++i) {
    const PixelStageKey& st = k.stages[i];
    const std::string n = N(i);
    // The stage's texel: an unbound texture reads as opaque white.
    if (PixelTexComponents(k, i) != 0) {
      std::string coord = "v_tex" + n;
      // The projected field counts from 1 but GLSL indexes from 0: a value of 3 gives "v_tex0.xy /
      // v_tex0[2]", which turns (2, 4, 4) into (0.5, 1).
      if (st.texture == 1) {
        coord = st.projected ? coord + ".xy / " + coord + "[" + N(st.projected - 1) + "]" : coord + ".xy";
      } else {
        coord = st.projected ? coord + ".xyz / " + coord + "[" + N(st.projected - 1) + "]" : coord + ".xyz";
      }
      s += "  vec4 tex" + n + " = texture(s" + n + ", " + coord + ");\n";
    } else {
      s += "  vec4 tex" + n + " = vec4(1.0);\n";
    }
    const std::string c0 = Arg(st.colorArg[0], false, i);
    const std::string c1 = Arg(st.colorArg[1], false, i);
    const std::string c2 = Arg(st.colorArg[2], false, i);
    // The result of the last stage goes straight to a fixed-point target (no specular sum,
    // no fog after it; the alpha test clamps what it compares): GL clamps it there.
    const bool clamped = !(k.fixedTarget && i == k.stageCount - 1 && !st.resultTemp && !k.specularAdd &&
                           k.fog == kFogNone && st.colorOp != D3DTOP_DOTPRODUCT3);
    // Clamping between stages matters for the next one: MODULATE4X of 0.8 and 0.5 is 1.6, and the
    // following stage has to see 1.0.
    auto clamp = [clamped](const std::string& value) {
      return clamped ? "clamp(" + value + ", 0.0, 1.0)" : value;
    };
    s += "  {\n";
    // Taken from the colour argument, not from alphaArg[1], because the colour operations that mix
    // in an alpha mean the alpha of their own first argument.
    s += "    float alpha1 = " + Arg(st.colorArg[1], true, i) + ";\n";
    s += "    vec3 color = " + clamp(Operation(st.colorOp, c0, c1, c2, i, false)) + ";\n";
    // A dot product fills alpha as well and overrides the stage's alpha operation. A disabled
    // alpha operation carries current's alpha on, even if the result goes to temp.
    if (st.colorOp == D3DTOP_DOTPRODUCT3) {
      s += "    float alpha = color.r;\n";
    } else if (st.alphaOp == D3DTOP_DISABLE) {
      s += "    float alpha = current.a;\n";
    } else {
      const std::string x0 = Arg(st.alphaArg[0], true, i);
      const std::string x1 = Arg(st.alphaArg[1], true, i);
      const std::string x2 = Arg(st.alphaArg[2], true, i);
      s += "    float alpha = " + clamp(Operation(st.alphaOp, x0, x1, x2, i, true)) + ";\n";
    }
    // Colour and alpha are both computed before this assignment, so the alpha operation still sees
    // the value current had on entry to the stage.
    s += st.resultTemp ? "    temp = vec4(color, alpha);\n" : "    current = vec4(color, alpha);\n";
    s += "  }\n";
  }
  // Added after all stages and before fog, so the highlight is fogged too; alpha is left as it
  // was.
  if (k.specularAdd) {
    s += "  current.rgb = clamp(current.rgb + specular.rgb, 0.0, 1.0);\n";
  }
  // A factor of 1 keeps the pixel's colour and 0 gives the fog colour; alpha is not fogged, so the
  // alpha test below sees the stages' value.
  switch (k.fog) {
    case kFogTable:
      s += k.eyeFog ? "  float d = v_fog;\n" : "  float d = gl_FragCoord.z;\n";
      s += std::string("  float f = clamp(") + FogFactor(k.fogMode) + ", 0.0, 1.0);\n";
      s += "  current.rgb = mix(u_fogColor.rgb, current.rgb, f);\n";
      break;
    case kFogVertex:
    case kFogSpecular:
      s += "  current.rgb = mix(u_fogColor.rgb, current.rgb, clamp(v_fog, 0.0, 1.0));\n";
      break;
    default:
      break;
  }
  if (k.alphaFunc != 0 && k.alphaFunc != D3DCMP_ALWAYS) {
    // Compared as Direct3D does: the alpha in 8 bits against the reference.
    s += "  float a8 = floor(clamp(current.a, 0.0, 1.0) * 255.0 + 0.5);\n";
    // The reference is on the 0 to 255 scale: an alpha of 0.5 becomes floor(127.5 + 0.5) = 128,
    // which passes GREATEREQUAL against 128 but not GREATER. Since a8 is a whole number, EQUAL can
    // match exactly.
    s += "  if (!(" + Compare(k.alphaFunc, "a8", "u_alphaRef") + ")) discard;\n";
  }
  // Only current is written out; a result left in temp is lost unless a later stage reads it.
  s += "  o_color = current;\n}\n";
  return s;
}

}  // namespace d3d9
}  // namespace tzp
