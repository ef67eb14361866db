// Effect-file reader: a small tokenizer and a recursive walk over the top-level declarations.
#include "tzp_d3dx_effect_parse.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

namespace tzp {
namespace dx {
namespace {

// Offsets are half-open byte positions in the source text. The parser later uses them to blank or
// cut text, so they must match that text exactly. The text keeps its original case, number
// suffixes and string quotes.
struct Token {
  enum Kind { Ident, Number, String, Punct, End } kind = End;
  std::string text;
  size_t begin = 0, end = 0;
  int line = 0;
};

// Puts the line number in front of the message. ParseEffect catches it as std::exception and hands
// the text to its caller.
struct ParseError : std::runtime_error {
  ParseError(int line, const std::string& what) : std::runtime_error("line " + std::to_string(line) + ": " + what) {}
};

// The cast to unsigned char matters because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The result is never empty, because an End token always closes it, and Peek and Next rely on
// that. Punctuation is cut one character at a time, and a sign is not part of a number: "-1.5f"
// gives the tokens "-" and "1.5f".
std::vector<Token> Tokenize(const std::string& s) {
  std::vector<Token> out;
  size_t i = 0;
  int line = 1;
  // Stays true across leading whitespace and turns false at the first token of a line, so an
  // indented '#' still starts a directive while one after code becomes punctuation.
  bool lineStart = true;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '\n') {
      ++line;
      ++i;
      lineStart = true;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      i += 2;
      // Newlines inside the comment are counted here because the main loop never sees them;
      // otherwise the line numbers of later tokens would fall behind.
      while (i + 1 < s.size() && !(s[i] == '*' && s[i + 1] == '/')) {
        if (s[i] == '\n') ++line;
        ++i;
      }
      if (i + 1 >= s.size()) throw ParseError(line, "unterminated comment");
      i += 2;
      continue;
    }
    if (c == '#' && lineStart) {
      // Preprocessor lines belong to the shader compiler (continued lines included).
      while (i < s.size() && s[i] != '\n') {
        // A backslash before the newline continues the directive. This steps onto the newline and
        // the increment below steps past it, so the line has to be counted here.
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == '\n') {
          ++line;
          ++i;
        }
        ++i;
      }
      continue;
    }
    lineStart = false;
    Token t;
    t.begin = i;
    t.line = line;
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      while (i < s.size() && (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '_')) ++i;
      t.kind = Token::Ident;
    } else if (std::isdigit(static_cast<unsigned char>(c)) ||
               (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
      // Hex has to be tried before decimal, since the decimal scan of 0x1F would stop at the 'x'.
      // A trailing 'f' counts as a hex digit here, not as a suffix.
      if (c == '0' && i + 1 < s.size() && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        i += 2;
        while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]))) ++i;
      } else {
        while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.')) ++i;
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
          ++i;
          if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
          while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        }
      }
      // The suffix stays in the token text. NumberOf stops converting in front of it, so "1.5f"
      // reads as 1.5.
      while (i < s.size() && (s[i] == 'f' || s[i] == 'F' || s[i] == 'h' || s[i] == 'H' || s[i] == 'u' ||
                              s[i] == 'U' || s[i] == 'l' || s[i] == 'L'))
        ++i;
      t.kind = Token::Number;
    } else if (c == '"') {
      ++i;
      while (i < s.size() && s[i] != '"' && s[i] != '\n') {
        // Steps over the escaped character so that \" does not close the string. Unquote resolves
        // the escapes later.
        if (s[i] == '\\' && i + 1 < s.size()) ++i;
        ++i;
      }
      if (i >= s.size() || s[i] != '"') throw ParseError(line, "unterminated string");
      ++i;
      t.kind = Token::String;
    } else {
      ++i;
      t.kind = Token::Punct;
    }
    t.end = i;
    t.text = s.substr(t.begin, t.end - t.begin);
    out.push_back(std::move(t));
  }
  // An empty token at the end of the text, carrying the last line number so that errors about
  // missing closers have a line to report.
  Token end;
  end.kind = Token::End;
  end.begin = end.end = s.size();
  end.line = line;
  out.push_back(end);
  return out;
}

// ---- state names and values --------------------------------------------------------------

enum ValueKind { VBool, VNumber, VFloat, VBlend, VCmp, VCull, VFill, VShade, VBlendOp, VFilter, VAddress, VTexOp,
                 VTexArg, VStencilOp, VColorWrite };

// Names are lower case because lookups use the lowered identifier. The kind decides which words
// OneValue accepts as the state's value.
struct StateName {
  const char* name;
  DWORD state;
  ValueKind kind;
};

// The numbers are the Direct3D 9 render state identifiers, stored as they are in FxState::state.
const StateName kRenderStates[] = {
    {"zenable", 7, VBool},          {"fillmode", 8, VFill},           {"shademode", 9, VShade},
    {"zwriteenable", 14, VBool},    {"alphatestenable", 15, VBool},   {"lastpixel", 16, VBool},
    {"srcblend", 19, VBlend},       {"destblend", 20, VBlend},        {"cullmode", 22, VCull},
    {"zfunc", 23, VCmp},            {"alpharef", 24, VNumber},        {"alphafunc", 25, VCmp},
    {"ditherenable", 26, VBool},    {"alphablendenable", 27, VBool},  {"fogenable", 28, VBool},
    {"specularenable", 29, VBool},  {"fogcolor", 34, VNumber},        {"fogtablemode", 35, VNumber},
    {"fogstart", 36, VFloat},       {"fogend", 37, VFloat},           {"fogdensity", 38, VFloat},
    {"rangefogenable", 48, VBool},  {"stencilenable", 52, VBool},     {"stencilfail", 53, VStencilOp},
    {"stencilzfail", 54, VStencilOp}, {"stencilpass", 55, VStencilOp}, {"stencilfunc", 56, VCmp},
    {"stencilref", 57, VNumber},    {"stencilmask", 58, VNumber},     {"stencilwritemask", 59, VNumber},
    {"texturefactor", 60, VNumber}, {"clipping", 136, VBool},         {"lighting", 137, VBool},
    {"ambient", 139, VNumber},      {"fogvertexmode", 140, VNumber},  {"colorvertex", 141, VBool},
    {"normalizenormals", 143, VBool}, {"pointsize", 154, VFloat},     {"pointspriteenable", 156, VBool},
    {"multisampleantialias", 161, VBool}, {"colorwriteenable", 168, VColorWrite}, {"blendop", 171, VBlendOp},
    {"scissortestenable", 174, VBool}, {"slopescaledepthbias", 175, VFloat}, {"depthbias", 195, VFloat},
    {"separatealphablendenable", 206, VBool}, {"srcblendalpha", 207, VBlend}, {"destblendalpha", 208, VBlend},
    {"blendopalpha", 209, VBlendOp},
};
// Used for sampler_state blocks, and for names in a pass that match neither a render state nor a
// stage state.
const StateName kSamplerStates[] = {
    {"addressu", 1, VAddress},    {"addressv", 2, VAddress},      {"addressw", 3, VAddress},
    {"bordercolor", 4, VNumber},  {"magfilter", 5, VFilter},      {"minfilter", 6, VFilter},
    {"mipfilter", 7, VFilter},    {"mipmaplodbias", 8, VFloat},   {"maxmiplevel", 9, VNumber},
    {"maxanisotropy", 10, VNumber}, {"srgbtexture", 11, VBool},
};
const StateName kStageStates[] = {
    {"colorop", 1, VTexOp},   {"colorarg1", 2, VTexArg},      {"colorarg2", 3, VTexArg},
    {"alphaop", 4, VTexOp},   {"alphaarg1", 5, VTexArg},      {"alphaarg2", 6, VTexArg},
    {"texcoordindex", 11, VNumber}, {"texturetransformflags", 24, VNumber}, {"colorarg0", 26, VTexArg},
    {"alphaarg0", 27, VTexArg}, {"resultarg", 28, VTexArg},
};

// Each kind needs its own table because the same word maps to different numbers: "zero" is 1 as a
// blend factor but 2 as a stencil operation, and "none" is 1 for culling but 0 for filters.
struct ValueName {
  const char* name;
  DWORD value;
};
const ValueName kBlend[] = {{"zero", 1}, {"one", 2}, {"srccolor", 3}, {"invsrccolor", 4}, {"srcalpha", 5},
                            {"invsrcalpha", 6}, {"destalpha", 7}, {"invdestalpha", 8}, {"destcolor", 9},
                            {"invdestcolor", 10}, {"srcalphasat", 11}, {"blendfactor", 14}, {"invblendfactor", 15}};
const ValueName kCmp[] = {{"never", 1}, {"less", 2}, {"equal", 3}, {"lessequal", 4}, {"greater", 5},
                          {"notequal", 6}, {"greaterequal", 7}, {"always", 8}};
const ValueName kCull[] = {{"none", 1}, {"cw", 2}, {"ccw", 3}};
const ValueName kFill[] = {{"point", 1}, {"wireframe", 2}, {"solid", 3}};
const ValueName kShade[] = {{"flat", 1}, {"gouraud", 2}, {"phong", 3}};
const ValueName kBlendOp[] = {{"add", 1}, {"subtract", 2}, {"revsubtract", 3}, {"min", 4}, {"max", 5}};
const ValueName kFilter[] = {{"none", 0}, {"point", 1}, {"linear", 2}, {"anisotropic", 3}};
const ValueName kAddress[] = {{"wrap", 1}, {"mirror", 2}, {"clamp", 3}, {"border", 4}, {"mirroronce", 5}};
const ValueName kTexOp[] = {{"disable", 1}, {"selectarg1", 2}, {"selectarg2", 3}, {"modulate", 4},
                            {"modulate2x", 5}, {"modulate4x", 6}, {"add", 7}, {"addsigned", 8},
                            {"addsigned2x", 9}, {"subtract", 10}, {"addsmooth", 11},
                            {"blenddiffusealpha", 12}, {"blendtexturealpha", 13}, {"blendfactoralpha", 14},
                            {"blendcurrentalpha", 16}, {"dotproduct3", 24}, {"multiplyadd", 25}, {"lerp", 26}};
const ValueName kTexArg[] = {{"diffuse", 0}, {"current", 1}, {"texture", 2}, {"tfactor", 3}, {"specular", 4},
                             {"temp", 5}, {"constant", 6}};
const ValueName kStencilOp[] = {{"keep", 1}, {"zero", 2}, {"replace", 3}, {"incrsat", 4}, {"decrsat", 5},
                                {"invert", 6}, {"incr", 7}, {"decr", 8}};
// These are bits, not consecutive numbers, so that Value can OR them together.
const ValueName kColorWrite[] = {{"red", 1}, {"green", 2}, {"blue", 4}, {"alpha", 8}};

// Compares exactly, so the name must already be lower case. On a miss the value is left untouched
// and false is returned.
template <size_t N>
bool FindValue(const ValueName (&table)[N], const std::string& name, DWORD& value) {
  for (const ValueName& v : table)
    if (name == v.name) {
      value = v.value;
      return true;
    }
  return false;
}

template <size_t N>
const StateName* FindState(const StateName (&table)[N], const std::string& name) {
  for (const StateName& s : table)
    if (name == s.name) return &s;
  return nullptr;
}

// Direct3D 9 takes float states as the raw bits in a DWORD: 1.0f becomes 0x3F800000. Copying the
// bytes avoids the aliasing problem of a pointer cast.
DWORD FloatBits(float f) {
  DWORD d;
  std::memcpy(&d, &f, 4);
  return d;
}

// A double holds every 32-bit integer exactly, so 0xFFFFFFFF survives the trip. A leading zero
// without 'x' does not mean octal: "010" reads as 10.
double NumberOf(const std::string& text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    return static_cast<double>(std::strtoul(text.c_str(), nullptr, 16));
  return std::strtod(text.c_str(), nullptr);
}

// ---- the walk --------------------------------------------------------------------------

class Parser {
public:
  // The shader text starts as an exact copy of the source, so token offsets are valid in both.
  // Tokenize can throw from here, which is why the parser must be constructed inside the caller's
  // try block. The output object must outlive the parser.
  Parser(const std::string& text, FxFile& out) : m_Out(out), m_Tokens(Tokenize(text)) { m_Out.hlsl = text; }

  void Run() {
    while (Peek().kind != Token::End) TopLevel();
  }

private:
  // Looking past the end gives the End token instead of running off the vector. The reference
  // stays valid after later calls to Next, because the token list does not change once it is
  // built.
  const Token& Peek(size_t ahead = 0) const {
    const size_t i = std::min(m_Pos + ahead, m_Tokens.size() - 1);
    return m_Tokens[i];
  }
  // Returns the current token and moves on, but never moves beyond End. Loops must therefore test
  // for End themselves, or they would spin there.
  const Token& Next() {
    const Token& t = Peek();
    if (m_Pos < m_Tokens.size() - 1) ++m_Pos;
    return t;
  }
  bool IsPunct(const char* p, size_t ahead = 0) const {
    const Token& t = Peek(ahead);
    return t.kind == Token::Punct && t.text == p;
  }
  // The comparison ignores case in the source only; the word passed in must be lower case.
  bool IsWord(const char* w, size_t ahead = 0) const {
    const Token& t = Peek(ahead);
    return t.kind == Token::Ident && Lower(t.text) == w;
  }
  const Token& Expect(const char* p) {
    if (!IsPunct(p)) Fail("expected '" + std::string(p) + "' but found '" + Describe(Peek()) + "'");
    return Next();
  }
  std::string ExpectIdent(const char* what) {
    if (Peek().kind != Token::Ident) Fail("expected " + std::string(what) + " but found '" + Describe(Peek()) + "'");
    return Next().text;
  }
  static std::string Describe(const Token& t) { return t.kind == Token::End ? "end of file" : t.text; }
  // Reports the line of the current token, so call it before moving past the token at fault.
  [[noreturn]] void Fail(const std::string& what) const { throw ParseError(Peek().line, what); }

  // Overwrites instead of erasing, and keeps newlines. Offsets recorded earlier, and the line
  // numbers the shader compiler reports, therefore stay correct.
  void Blank(size_t begin, size_t end) {
    for (size_t i = begin; i < end && i < m_Out.hlsl.size(); ++i)
      if (m_Out.hlsl[i] != '\n') m_Out.hlsl[i] = ' ';
  }

  // Skips a balanced group starting at the current opening token; returns the end offset.
  size_t SkipGroup(const char* open, const char* close) {
    // Only the given pair of brackets is counted. For "{ a { b } }" the depth goes 1, 2, 1, 0, and
    // the offset just after the last brace is returned.
    Expect(open);
    int depth = 1;
    while (depth > 0) {
      const Token& t = Next();
      if (t.kind == Token::End) throw ParseError(t.line, std::string("missing '") + close + "'");
      if (t.kind == Token::Punct && t.text == open) ++depth;
      if (t.kind == Token::Punct && t.text == close) --depth;
      if (depth == 0) return t.end;
    }
    return Peek().begin;
  }

  // `< type name = value; ... >` after a parameter, a technique or a pass.
  void Annotations(std::vector<FxParameter>& out) {
    // Annotations are optional: without '<' nothing is consumed and the list stays as it is. A
    // group that is present is also blanked, since its contents go into the list and not to the
    // shader compiler.
    if (!IsPunct("<")) return;
    const size_t begin = Peek().begin;
    Next();
    while (!IsPunct(">")) {
      if (Peek().kind == Token::End) Fail("missing '>' after annotations");
      FxParameter a;
      a.line = Peek().line;
      a.typeName = ExpectIdent("an annotation type");
      if (!ClassifyType(a)) Fail("unknown annotation type '" + a.typeName + "'");
      a.name = ExpectIdent("an annotation name");
      if (IsPunct("=")) {
        Next();
        while (!IsPunct(";")) {
          const Token& t = Peek();
          if (t.kind == Token::End || (t.kind == Token::Punct && t.text == ">"))
            Fail("missing ';' after annotation '" + a.name + "'");
          // Must run before Next, because InitialValue looks at the token before the current
          // position to find a minus sign.
          InitialValue(a, t);
          Next();
        }
      }
      Expect(";");
      // Names are compared with their case, so "Desc" and "desc" count as two annotations.
      for (const FxParameter& q : out)
        if (q.name == a.name) throw ParseError(a.line, "annotation '" + a.name + "' given twice");
      out.push_back(std::move(a));
    }
    const size_t end = Next().end;
    Blank(begin, end);
  }

  // One token of an initial value: numbers and true / false become words, strings text.
  void InitialValue(FxParameter& p, const Token& t) {
    // Other tokens, such as braces, commas and constructor names, fall through and add nothing.
    // Both {1, 0, 0, 1} and float4(1, 0, 0, 1) thus give the same four values in order.
    if (t.kind == Token::Number) {
      // The sign is a separate token. The current position must still be at this number, so that
      // the one before it is the possible "-".
      const bool negative = m_Pos > 0 && m_Tokens[m_Pos - 1].text == "-";
      AddDefault(p, negative ? -NumberOf(t.text) : NumberOf(t.text));
    } else if (t.kind == Token::Ident && (Lower(t.text) == "true" || Lower(t.text) == "false")) {
      AddDefault(p, Lower(t.text) == "true" ? 1.0 : 0.0);
    } else if (t.kind == Token::String) {
      // Appending joins adjacent string literals into one text.
      p.text += Unquote(t.text);
    }
  }

  static std::string Unquote(const std::string& quoted) {
    std::string out;
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
      char c = quoted[i];
      if (c == '\\' && i + 2 < quoted.size()) {
        c = quoted[++i];
        if (c == 'n') c = '\n';
        else if (c == 't') c = '\t';
      }
      out += c;
    }
    return out;
  }

  // Each call either consumes at least one token or throws, which is what lets the loop in Run
  // come to an end.
  void TopLevel() {
    if (IsPunct(";")) {
      Next();
      return;
    }
    if (IsWord("technique") || IsWord("technique9") || IsWord("technique10")) {
      Technique();
      return;
    }
    if (IsWord("struct") || IsWord("typedef") || IsWord("cbuffer")) {
      // Types and buffers are the compiler's: skip to the closing brace and semicolon.
      while (!IsPunct("{") && !IsPunct(";")) {
        if (Peek().kind == Token::End) Fail("unterminated declaration");
        Next();
      }
      // A typedef without a body has already stopped at its semicolon and skips no group. The text
      // of these declarations stays in the shader source, and variables named after the closing
      // brace are not recorded as parameters.
      if (IsPunct("{")) SkipGroup("{", "}");
      while (!IsPunct(";") && Peek().kind != Token::End) Next();
      if (IsPunct(";")) Next();
      return;
    }
    Declaration();
  }

  // Handles functions and variables alike, since they can be told apart only once the '(' after
  // the name is reached. The start offset is taken before the qualifiers, so that copying or
  // blanking covers them too.
  void Declaration() {
    const size_t begin = Peek().begin;
    FxParameter p;
    p.line = Peek().line;
    bool isConst = false;
    for (;;) {
      // Qualifiers may come in any order and the first other word ends the loop as the type. Only
      // static and const change what happens later; the others are skipped here but stay in the
      // shader text.
      const std::string w = Lower(Peek().text);
      if (Peek().kind != Token::Ident) break;
      if (w == "static") p.isStatic = true;
      else if (w == "const") isConst = true;
      else if (w != "uniform" && w != "extern" && w != "shared" && w != "volatile" && w != "row_major" &&
               w != "column_major" && w != "inline" && w != "precise")
        break;
      Next();
    }
    if (Peek().kind == Token::Punct && Peek().text == "[") SkipGroup("[", "]");  // function attributes
    p.typeName = ExpectIdent("a type");
    if (IsPunct("<")) SkipGroup("<", ">");  // matrix<float, 4, 4>
    if (IsPunct("(") || Peek().kind != Token::Ident) {
      Fail("unexpected '" + Describe(Peek()) + "' after '" + p.typeName + "'");
    }
    const Token& nameToken = Next();
    p.name = nameToken.text;
    // A function's return type is not classified, so it may be a struct. The name's offsets are
    // kept so that BindArguments can copy the function under another name. Prototypes are not
    // recorded.
    if (IsPunct("(")) {
      FxFunction f;
      f.name = p.name;
      f.line = p.line;
      f.begin = begin;
      f.nameBegin = nameToken.begin;
      f.nameEnd = nameToken.end;
      if (Function(f)) m_Out.functions.push_back(std::move(f));
      return;
    }
    // Reached by variables only, so a global whose type ClassifyType does not know stops the
    // parse.
    if (!ClassifyType(p)) Fail("unknown parameter type '" + p.typeName + "'");
    // Textures and strings exist only for the effect; samplers stay for the shaders.
    const bool blankAll = (p.type >= FxValueType::Texture && p.type <= FxValueType::TextureCube) ||
                          p.type == FxValueType::String;
    if (IsPunct("[")) {
      Next();
      // Only a literal size is accepted. Directives are not expanded here, so a macro name arrives
      // as an identifier and is rejected.
      if (Peek().kind != Token::Number) Fail("array size of '" + p.name + "' must be a number");
      const double n = NumberOf(Next().text);
      // The range is checked on the double, before the cast to UINT, where a negative or huge
      // value would not convert properly.
      if (n < 1 || n > 65536) Fail("array size of '" + p.name + "' out of range");
      p.elements = static_cast<UINT>(n);
      Expect("]");
    }
    // A semantic and a register binding may both appear, in either order. The binding is only
    // stepped over and remains in the text for the shader compiler; if several semantics are
    // given, the last one is kept.
    while (IsPunct(":")) {
      Next();
      if (IsWord("register")) {
        Next();
        SkipGroup("(", ")");
      } else {
        p.semantic = ExpectIdent("a semantic");
      }
    }
    Annotations(p.annotations);
    if (IsPunct("=")) {
      // Points at the '=' itself, so blanking removes it along with the value: "float x = 1.0;"
      // leaves "float x", spaces and ";".
      const size_t initBegin = Peek().begin;
      Next();
      if (IsWord("sampler_state")) {
        Next();
        Expect("{");
        while (!IsPunct("}")) {
          if (Peek().kind == Token::End) Fail("missing '}' in sampler_state of '" + p.name + "'");
          FxState s;
          // No pass is handed over, so shader assignments are not recognised inside a
          // sampler_state. The texture name is kept apart from the numeric states, and NULL leaves
          // it empty.
          if (Assignment(FxState::Sampler, s)) {
            if (s.kind == FxState::Texture)
              p.texture = s.object;
            else
              p.samplerStates.push_back(s);
          }
        }
        const size_t initEnd = Next().end;
        Blank(initBegin, initEnd);
      } else {
        size_t initEnd = initBegin;
        while (!IsPunct(";")) {
          const Token& t = Peek();
          if (t.kind == Token::End) Fail("missing ';' after '" + p.name + "'");
          InitialValue(p, t);
          initEnd = Next().end;
        }
        // Statics and constants keep their values in the shader; parameters get them from us.
        if (!p.isStatic && !isConst) Blank(initBegin, initEnd);
      }
    }
    const size_t end = Expect(";").end;
    // Covers the declaration from its first qualifier through the semicolon, so nothing of it
    // reaches the shader compiler.
    if (blankAll) Blank(begin, end);
    // A static is private to the shader and cannot be set from outside, so it is not listed. A
    // const that is not static is listed and also keeps its value in the text.
    if (!p.isStatic) {
      for (const FxParameter& q : m_Out.parameters)
        if (q.name == p.name) throw ParseError(p.line, "parameter '" + p.name + "' declared twice");
      m_Out.parameters.push_back(std::move(p));
    }
  }

  // Each default is one 32-bit word whose meaning depends on the parameter's type: 1.0 is stored
  // as 0x3F800000 for a float and as 1 for an int or bool. Going through int32_t makes -1 become
  // 0xFFFFFFFF, where converting a negative double straight to an unsigned type is undefined.
  void AddDefault(FxParameter& p, double v) {
    if (p.type == FxValueType::Float)
      p.defaults.push_back(FloatBits(static_cast<float>(v)));
    else
      p.defaults.push_back(static_cast<DWORD>(static_cast<int32_t>(v)));
  }

  // False for a prototype (no body).
  bool Function(FxFunction& f) {
    // Both ranges include their brackets: they begin at the opening one and end just past the
    // closing one. BindArguments depends on this when it cuts out the inside of the parameter list
    // and the body.
    f.paramsBegin = Peek().begin;
    f.paramsEnd = SkipGroup("(", ")");
    while (IsPunct(":")) {
      Next();
      ExpectIdent("a semantic");
    }
    if (IsPunct(";")) {
      Next();
      return false;
    }
    if (!IsPunct("{")) Fail("expected a function body");
    f.bodyBegin = Peek().begin;
    f.bodyEnd = SkipGroup("{", "}");
    return true;
  }

  static bool IsObject(FxValueType t) { return t >= FxValueType::Texture; }

  // Whole object names are tried first, then bare matrix and vector, then a base type with a size
  // suffix. Case is ignored. On false the type may already have been changed, so callers must give
  // up on the parameter.
  static bool ClassifyType(FxParameter& p) {
    const std::string t = Lower(p.typeName);
    struct Object {
      const char* name;
      FxValueType type;
    } objects[] = {{"texture", FxValueType::Texture},       {"texture1d", FxValueType::Texture1D},
                   {"texture2d", FxValueType::Texture2D},   {"texture3d", FxValueType::Texture3D},
                   {"texturecube", FxValueType::TextureCube}, {"sampler", FxValueType::Sampler},
                   {"sampler1d", FxValueType::Sampler1D},   {"sampler2d", FxValueType::Sampler2D},
                   {"sampler3d", FxValueType::Sampler3D},   {"samplercube", FxValueType::SamplerCube},
                   {"string", FxValueType::String}};
    for (const Object& o : objects)
      if (t == o.name) {
        p.type = o.type;
        return true;
      }
    if (t == "matrix") {
      p.type = FxValueType::Float;
      p.rows = p.columns = 4;
      return true;
    }
    if (t == "vector") {
      p.type = FxValueType::Float;
      p.columns = 4;
      return true;
    }
    const char* bases[] = {"float", "half", "double", "int", "uint", "bool", "dword"};
    for (const char* base : bases) {
      const size_t n = std::strlen(base);
      // No base name is a prefix of another, so the first match decides. "float5" matches "float",
      // fails on its suffix and is rejected without trying the rest.
      if (t.compare(0, n, base) != 0) continue;
      const std::string rest = t.substr(n);
      // The second letter separates "dword", an integer, from "double", which is stored as Float
      // like "half".
      p.type = (base[0] == 'b') ? FxValueType::Bool
               : (base[0] == 'i' || base[0] == 'u' || (base[0] == 'd' && base[1] == 'w')) ? FxValueType::Int
                                                                                      : FxValueType::Float;
      if (rest.empty()) return true;
      if (rest.size() == 1 && rest[0] >= '1' && rest[0] <= '4') {
        p.columns = static_cast<UINT>(rest[0] - '0');
        return true;
      }
      // Rows come first: "float4x3" leaves "4x3", giving 4 rows and 3 columns.
      if (rest.size() == 3 && rest[1] == 'x' && rest[0] >= '1' && rest[0] <= '4' && rest[2] >= '1' && rest[2] <= '4') {
        p.rows = static_cast<UINT>(rest[0] - '0');
        p.columns = static_cast<UINT>(rest[2] - '0');
        return true;
      }
      return false;
    }
    return false;
  }

  // One `Name[index] = value;` inside a pass or a sampler_state. Returns false for an
  // assignment that sets nothing (a shader set to NULL in a sampler, say).
  bool Assignment(FxState::Kind scope, FxState& s, FxPass* pass = nullptr) {
    s.line = Peek().line;
    const std::string name = Lower(ExpectIdent("a state name"));
    bool indexed = false;
    if (IsPunct("[")) {
      Next();
      if (Peek().kind != Token::Number) Fail("state index must be a number");
      s.index = static_cast<DWORD>(NumberOf(Next().text));
      Expect("]");
      indexed = true;
    }
    Expect("=");
    if (pass && (name == "vertexshader" || name == "pixelshader")) {
      FxShader& shader = name == "vertexshader" ? pass->vertexShader : pass->pixelShader;
      // Set for NULL as well, so a pass that sets the shader to NULL differs from one that does
      // not mention it.
      shader.assigned = true;
      if (IsWord("null")) {
        Next();
      } else if (IsWord("compile")) {
        Next();
        shader.profile = Lower(ExpectIdent("a shader profile"));
        shader.entry = ExpectIdent("a shader function");
        // Starts out as the entry itself; BindArguments replaces it with the name of a copy when
        // the statement has arguments.
        shader.function = shader.entry;
        shader.line = Peek().line;
        Expect("(");
        // Arguments split at the commas outside brackets, each kept as its tokens.
        std::string argument;
        // Depth keeps commas inside nested brackets from splitting: VS(2, float2(1, 0)) gives "2"
        // and "float2 ( 1 , 0 )". Joining tokens with single spaces also makes statements that
        // differ only in spacing produce equal arguments.
        int depth = 0;
        while (depth > 0 || !IsPunct(")")) {
          const Token& t = Peek();
          if (t.kind == Token::End || (depth == 0 && t.kind == Token::Punct && t.text == ";"))
            Fail("missing ')' after the arguments to '" + shader.entry + "'");
          if (depth == 0 && t.kind == Token::Punct && t.text == ",") {
            if (argument.empty()) Fail("empty argument to '" + shader.entry + "'");
            shader.arguments.push_back(argument);
            argument.clear();
          } else {
            if (t.kind == Token::Punct && (t.text == "(" || t.text == "{" || t.text == "[")) ++depth;
            if (t.kind == Token::Punct && (t.text == ")" || t.text == "}" || t.text == "]")) --depth;
            if (!argument.empty()) argument += ' ';
            argument += t.text;
          }
          Next();
        }
        // An empty last piece is fine for "VS()", which has no arguments at all, but after a
        // comma, as in "VS(1,)", it is an error.
        if (!argument.empty()) shader.arguments.push_back(argument);
        else if (!shader.arguments.empty()) Fail("empty argument to '" + shader.entry + "'");
        Expect(")");
      } else {
        Fail("expected 'compile' or NULL for " + name);
      }
      Expect(";");
      // The shader is already stored in the pass, so false tells the caller not to add a state for
      // it.
      return false;
    }
    if (name == "texture" || name == "sampler") {
      // <name>, (name) or name.
      const bool angle = IsPunct("<"), paren = IsPunct("(");
      if (angle || paren) Next();
      if (IsWord("null")) {
        Next();
        // An empty object name stands for NULL, and ParseEffect skips its name check for it.
        s.object.clear();
      } else {
        s.object = ExpectIdent("a texture or sampler name");
      }
      if (angle) Expect(">");
      if (paren) Expect(")");
      Expect(";");
      s.kind = name == "texture" ? FxState::Texture : FxState::SamplerObject;
      if (scope == FxState::Sampler && s.kind != FxState::Texture) Fail("a sampler_state cannot name a sampler");
      return true;
    }
    // In a pass the order is render, stage, then sampler states. An index rules out a render
    // state, so a render state name written with one ends up as unknown, since the other tables do
    // not contain it.
    const StateName* state = nullptr;
    if (scope == FxState::Sampler) {
      state = FindState(kSamplerStates, name);
      s.kind = FxState::Sampler;
    } else if ((state = FindState(kRenderStates, name)) != nullptr && !indexed) {
      s.kind = FxState::Render;
    } else if ((state = FindState(kStageStates, name)) != nullptr) {
      s.kind = FxState::Stage;
    } else if ((state = FindState(kSamplerStates, name)) != nullptr) {
      s.kind = FxState::Sampler;
    }
    if (!state) Fail("unknown state '" + name + "'");
    s.state = state->state;
    s.value = Value(state->kind, name);
    Expect(";");
    return true;
  }

  // Only the colour write mask may combine values: "Red | Green | Blue" is 1 | 2 | 4 = 7. For
  // other kinds a '|' is left over and fails at the expected semicolon.
  DWORD Value(ValueKind kind, const std::string& stateName) {
    DWORD value = 0;
    if (kind == VColorWrite) {
      // Red | Green | ... or a number.
      for (;;) {
        value |= OneValue(kind, stateName);
        if (!IsPunct("|")) break;
        Next();
      }
      return value;
    }
    return OneValue(kind, stateName);
  }

  DWORD OneValue(ValueKind kind, const std::string& stateName) {
    bool negative = false;
    if (IsPunct("-")) {
      Next();
      negative = true;
    }
    const Token& t = Peek();
    if (t.kind == Token::Number) {
      Next();
      const double v = negative ? -NumberOf(t.text) : NumberOf(t.text);
      if (kind == VFloat) return FloatBits(static_cast<float>(v));
      // int64_t holds both negative values and the full unsigned range, so -1 and 0xFFFFFFFF both
      // end up as 0xFFFFFFFF.
      return static_cast<DWORD>(static_cast<int64_t>(v));
    }
    if (t.kind != Token::Ident) Fail("bad value for state '" + stateName + "'");
    const std::string w = Lower(Next().text);
    if (w == "true") return 1;
    if (w == "false") return 0;
    DWORD value = 0;
    bool found = false;
    // Boolean, plain number and float states have no word table, so any word other than true or
    // false is an error for them.
    switch (kind) {
      case VBlend: found = FindValue(kBlend, w, value); break;
      case VCmp: found = FindValue(kCmp, w, value); break;
      case VCull: found = FindValue(kCull, w, value); break;
      case VFill: found = FindValue(kFill, w, value); break;
      case VShade: found = FindValue(kShade, w, value); break;
      case VBlendOp: found = FindValue(kBlendOp, w, value); break;
      case VFilter: found = FindValue(kFilter, w, value); break;
      case VAddress: found = FindValue(kAddress, w, value); break;
      case VTexOp: found = FindValue(kTexOp, w, value); break;
      case VTexArg: found = FindValue(kTexArg, w, value); break;
      case VStencilOp: found = FindValue(kStencilOp, w, value); break;
      case VColorWrite: found = FindValue(kColorWrite, w, value); break;
      default: break;
    }
    // Throws with the saved token's line, because the parser has already moved on and the current
    // token may be on a later line.
    if (!found) throw ParseError(t.line, "bad value '" + t.text + "' for state '" + stateName + "'");
    return value;
  }

  // The whole block, from the keyword to its closing brace, is blanked once read, because it is
  // effect syntax the shader compiler does not take. Names of techniques and passes are optional,
  // and only named techniques are checked for duplicates.
  void Technique() {
    const size_t begin = Peek().begin;
    Next();
    FxTechnique tech;
    if (Peek().kind == Token::Ident) tech.name = Next().text;
    Annotations(tech.annotations);
    Expect("{");
    while (!IsPunct("}")) {
      // This also ends the loop when the file stops early, as End is not the word "pass".
      if (!IsWord("pass")) Fail("expected 'pass' in technique '" + tech.name + "'");
      Next();
      FxPass pass;
      if (Peek().kind == Token::Ident) pass.name = Next().text;
      Annotations(pass.annotations);
      Expect("{");
      while (!IsPunct("}")) {
        if (Peek().kind == Token::End) Fail("missing '}' in pass '" + pass.name + "'");
        FxState s;
        // States are kept in the order written, repeated ones included.
        if (Assignment(FxState::Render, s, &pass)) pass.states.push_back(s);
      }
      Next();
      tech.passes.push_back(std::move(pass));
    }
    const size_t end = Next().end;
    Blank(begin, end);
    for (const FxTechnique& t : m_Out.techniques)
      if (!tech.name.empty() && t.name == tech.name) Fail("technique '" + tech.name + "' declared twice");
    m_Out.techniques.push_back(std::move(tech));
  }

  FxFile& m_Out;
  std::vector<Token> m_Tokens;
  // Index of the current token; it stays within the list because Next stops at End.
  size_t m_Pos = 0;
};


// ---- compile statements with arguments ------------------------------------------------------

// The pieces of a parameter list (without its parentheses) between the commas outside brackets.
std::vector<std::string> SplitParameters(const std::string& list) {
  // For "float2 uv : TEXCOORD0, uniform float k" this gives two pieces, the second with its
  // leading space. Semantics and default values stay in the pieces.
  std::vector<std::string> out;
  std::string piece;
  int depth = 0;
  for (char c : list) {
    if (c == '(' || c == '[' || c == '{' || c == '<') ++depth;
    if (c == ')' || c == ']' || c == '}' || c == '>') --depth;
    if (c == ',' && depth == 0) {
      out.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  // A blank list gives no pieces, so "()" has no parameters, but whatever follows a comma is kept
  // even when blank.
  if (piece.find_first_not_of(" \t\r\n") != std::string::npos || !out.empty()) out.push_back(piece);
  return out;
}

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Removes the standalone word from the text; true when it was there.
bool RemoveWord(std::string& text, const char* word) {
  // Neighbouring characters are checked so that "uniformScale" is left alone when removing
  // "uniform". Matches are replaced by as many spaces, which keeps the search position valid and
  // the words around them apart.
  const size_t n = std::strlen(word);
  bool found = false;
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const bool before = at == 0 || !IsWordChar(text[at - 1]);
    const bool after = at + n >= text.size() || !IsWordChar(text[at + n]);
    if (before && after) {
      text.replace(at, n, std::string(n, ' '));
      found = true;
    }
  }
  return found;
}

// The text of a uniform parameter as a local declaration: no semantic, no default value.
std::string LocalDeclaration(std::string parameter) {
  // Cuts at the first ':' or '=' outside brackets, so "float k : X = 0.5" becomes "float k " while
  // array sizes stay. The qualifier "in" must go as well, as it belongs to parameters and not to
  // local variables.
  int depth = 0;
  for (size_t i = 0; i < parameter.size(); ++i) {
    const char c = parameter[i];
    if (c == '(' || c == '[' || c == '{' || c == '<') ++depth;
    if (c == ')' || c == ']' || c == '}' || c == '>') --depth;
    if (depth == 0 && (c == ':' || c == '=')) {
      parameter.resize(i);
      break;
    }
  }
  RemoveWord(parameter, "in");
  return parameter;
}

// Gives every compile statement with arguments a copy of its entry with the entry's uniform
// parameters bound to them, appended to the shader text.
bool BindArguments(FxFile& fx, std::string& error) {
  // Shared by all techniques and passes, so compile statements with the same entry and arguments
  // use one copy.
  std::map<std::string, std::string> copies;  // "entry(arguments)" -> name of the copy
  // The function offsets refer to this text. Copies are cut from it, with the effect-only parts
  // already blanked, while the output grows at its end.
  const std::string source = fx.hlsl;
  for (FxTechnique& t : fx.techniques)
    for (FxPass& pass : t.passes)
      for (FxShader* shader : {&pass.vertexShader, &pass.pixelShader}) {
        if (shader->arguments.empty()) continue;
        const FxFunction* f = nullptr;
        // The name must match with its case, and the first function of that name is taken.
        for (const FxFunction& g : fx.functions)
          if (g.name == shader->entry) {
            f = &g;
            break;
          }
        const std::string where = "line " + std::to_string(shader->line) + ": ";
        if (!f) {
          error = where + "compile statement gives arguments to '" + shader->entry + "', which is not defined";
          return false;
        }
        std::string key = shader->entry + "(";
        for (const std::string& a : shader->arguments) key += a + ",";
        // A new key inserts an empty name, which marks the copy as not yet written. The map
        // already counts it by the time the name is built, so the first copy's suffix is 1.
        std::string& name = copies[key];
        if (name.empty()) {
          // Drops both parentheses: with the range 10 to 20 they sit at 10 and 19, leaving the 8
          // characters from 11.
          const std::vector<std::string> params =
              SplitParameters(source.substr(f->paramsBegin + 1, f->paramsEnd - f->paramsBegin - 2));
          std::string kept, locals;
          size_t bound = 0;
          // Arguments go to the uniform parameters in order, wherever they stand among the others.
          // Each piece is a copy, since RemoveWord edits it.
          for (std::string param : params) {
            if (RemoveWord(param, "uniform")) {
              if (bound < shader->arguments.size())
                locals += LocalDeclaration(param) + " = (" + shader->arguments[bound] + "); ";
              // Counts on even when the arguments have run out, so that the error below can state
              // how many uniform parameters there are.
              ++bound;
            } else {
              kept += (kept.empty() ? "" : ",") + param;
            }
          }
          // The counts must be equal; a default value in the parameter list does not stand in for
          // a missing argument.
          if (bound != shader->arguments.size()) {
            error = where + "compile statement gives " + std::to_string(shader->arguments.size()) +
                    " arguments to '" + shader->entry + "', which has " + std::to_string(bound) +
                    " uniform parameters";
            return false;
          }
          name = shader->entry + "_tzpBound" + std::to_string(copies.size());
          // Makes compiler messages about the copy point to the original function's line. The
          // leading newline is needed because a directive must start its own line.
          fx.hlsl += "\n#line " + std::to_string(f->line) + "\n";
          // With the argument 0.5, "float4 PS(float2 uv : TEXCOORD0, uniform float k) : COLOR {
          // return k; }" becomes "float4 PS_tzpBound1(float2 uv : TEXCOORD0) : COLOR { float k =
          // (0.5); return k; }", give or take spaces. The locals go right after the opening brace,
          // so the rest of the body can use them.
          fx.hlsl += source.substr(f->begin, f->nameBegin - f->begin) + name + "(" + kept + ")";
          fx.hlsl += source.substr(f->paramsEnd, f->bodyBegin + 1 - f->paramsEnd) + " " + locals;
          fx.hlsl += source.substr(f->bodyBegin + 1, f->bodyEnd - f->bodyBegin - 1) + "\n";
        }
        shader->function = name;
      }
  return true;
}

}  // namespace

// Reads the file, checks the names it refers to, then binds shader arguments. On any failure the
// output is reset to empty and the error is set; on success the error string is left as it was.
bool ParseEffect(const char* text, size_t size, FxFile& out, std::string& error) {
  out = FxFile{};
  if (!text) {
    error = "no effect text";
    return false;
  }
  // Text files arrive with a terminating zero; nothing after it belongs to the effect.
  const size_t length = strnlen(text, size);
  try {
    Parser parser(std::string(text, length), out);
    parser.Run();
  } catch (const std::exception& e) {
    // Parsing fills the output as it goes, so what was read before the error has to be thrown
    // away.
    out = FxFile{};
    error = e.what();
    return false;
  }
  // Samplers must name declared textures; passes must name declared samplers or textures.
  auto find = [&out](const std::string& name) -> const FxParameter* {
    for (const FxParameter& p : out.parameters)
      if (p.name == name) return &p;
    return nullptr;
  };
  // Checked only after the whole file is read, so a sampler may come before the texture it names.
  // A sampler without a texture passes.
  for (const FxParameter& p : out.parameters)
    if (!p.texture.empty() && (!find(p.texture) || find(p.texture)->type < FxValueType::Texture ||
                               find(p.texture)->type > FxValueType::TextureCube)) {
      error = "line " + std::to_string(p.line) + ": sampler '" + p.name + "' names unknown texture '" + p.texture + "'";
      out = FxFile{};
      return false;
    }
  for (const FxTechnique& t : out.techniques)
    for (const FxPass& pass : t.passes)
      for (const FxState& s : pass.states)
        if ((s.kind == FxState::Texture || s.kind == FxState::SamplerObject) && !s.object.empty() && !find(s.object)) {
          error = "line " + std::to_string(s.line) + ": pass '" + pass.name + "' names unknown parameter '" +
                  s.object + "'";
          out = FxFile{};
          return false;
        }
  // Must come after parsing, since it needs every function's offsets and the blanked text.
  if (!BindArguments(out, error)) {
    out = FxFile{};
    return false;
  }
  return true;
}

}  // namespace dx
}  // namespace tzp
