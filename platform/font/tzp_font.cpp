// Face lookup over fontconfig: the family and language go into a pattern, fontconfig's
// substitutions and its sorted list of candidates choose; only scalable faces whose file
// exists are returned.
#include "tzp_font.h"

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <mutex>

namespace {

std::mutex g_fontLock;

// fontconfig keeps its configuration until FcFini; it is released when the library unloads.
struct FontConfigLifetime {
  bool initialised = false;
  bool Init() { return initialised || (initialised = FcInit() != FcFalse); }
  ~FontConfigLifetime() {
    std::lock_guard<std::mutex> lock(g_fontLock);
    if (initialised) FcFini();
  }
} g_fontConfig;

bool IsRegularFile(const char* path) {
  struct stat st;
  return path && path[0] == '/' && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// Whether a candidate serves: scalable, a file we can read, and (for Chinese) claiming the
// language and holding the commonest characters.
bool Acceptable(FcPattern* font, bool cjk, std::string* file) {
  FcBool scalable = FcFalse;
  if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable) return false;
  FcChar8* path = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch) return false;
  if (!IsRegularFile(reinterpret_cast<const char*>(path))) return false;
  FcCharSet* chars = nullptr;
  const bool haveChars = FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) == FcResultMatch && chars;
  if (cjk) {
    FcLangSet* langs = nullptr;
    if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch || !langs) return false;
    if (FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangDifferentLang) return false;
    // 中 and 文 must be there whatever the language tag claims.
    if (!haveChars || !FcCharSetHasChar(chars, 0x4E2D) || !FcCharSetHasChar(chars, 0x6587)) return false;
  } else if (haveChars && !FcCharSetHasChar(chars, 'A')) {
    return false;
  }
  *file = reinterpret_cast<const char*>(path);
  return true;
}

}  // namespace

std::string tzp_FindFontFile(const char* family, bool cjk) {
  if (!family) family = "";
  std::lock_guard<std::mutex> lock(g_fontLock);
  if (!g_fontConfig.Init()) return std::string();
  FcConfig* config = FcConfigGetCurrent();
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::string();
  if (family[0]) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  if (cjk) {
    FcLangSet* langs = FcLangSetCreate();
    FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, langs);
    FcLangSetDestroy(langs);
  }
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);

  std::string file;
  FcResult result = FcResultNoMatch;
  // The single best match first: it honours the family's aliases exactly.
  if (FcPattern* best = FcFontMatch(config, pattern, &result)) {
    Acceptable(best, cjk, &file);
    FcPatternDestroy(best);
  }
  // Otherwise the first acceptable face in fontconfig's order of preference.
  if (file.empty()) {
    if (FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result)) {
      for (int i = 0; i < sorted->nfont && file.empty(); ++i) {
        if (FcPattern* font = FcFontRenderPrepare(config, pattern, sorted->fonts[i])) {
          Acceptable(font, cjk, &file);
          FcPatternDestroy(font);
        }
      }
      FcFontSetDestroy(sorted);
    }
  }
  FcPatternDestroy(pattern);
  return file;
}
