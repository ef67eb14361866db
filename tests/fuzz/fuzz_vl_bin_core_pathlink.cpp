// libFuzzer target of the path links that dialog and chat texts carry: the link (UTF-16LE
// code units of the input) run by the automatic walk with no hero and empty tables, as a
// link from another player may arrive before the world is set up. Every link must end (the
// nesting is bounded) and open nothing but web pages.
#include <cstddef>
#include <cstdint>
#include <string>

#include "VLMClient_AutoWalk.h"
#include "tzp_browser.h"

namespace {
bool CheckPage(const std::string& url) {
  if (!tzp::IsWebUrl(url)) __builtin_trap();
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const tzp::UrlOpenHook s_Old = tzp::SetUrlOpenHook(CheckPage);
  (void)s_Old;
  std::wstring link;
  for (size_t i = 0; i + 1 < size; i += 2) link.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
  for (const std::wstring& token : CVLMClient_AutoWalk::Split(link, L'x')) {
    if (token.empty() || token.find(L'x') != std::wstring::npos) __builtin_trap();
  }
  CVLMClient_AutoWalk walk;
  walk.DoLink(link);
  if (walk.m_byState != CVLMClient_AutoWalk::STATE_IDLE) __builtin_trap();  // no hero: no walk
  return 0;
}
